// Where the values of menu.ini stand: the line of each interface key and of each entry's keys,
// found with the loader's own line and word rules, so that a problem can name its line.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kolomir::check {

struct KeyLine {
  int line = 0;       // 0: the key is not in the file
  std::string value;  // as written
};

struct EntryLines {
  KeyLine pic, html, run, install, sound;  // the line that set each field last
  int first = 0;                           // the block's first line
};

// A character of a description saved in UTF-8 or UTF-16 that Windows-1250 has no form for; the
// menu reads "?" in its place.
struct ForeignCharacter {
  int line = 0;
  int column = 0;     // in characters, from 1
  char32_t code = 0;  // U+FFFD for a byte that is no UTF-8
};

struct DescriptionLines {
  std::map<std::string, KeyLine> interfaceKeys;  // lower-case key -> its line in [interface]
  std::vector<EntryLines> entries;               // entries[0] is entry 1
  std::vector<ForeignCharacter> foreign;
};

// Never throws: a file that cannot be read gives what was found so far.
DescriptionLines LocateLines(const std::string& path);

}  // namespace kolomir::check
