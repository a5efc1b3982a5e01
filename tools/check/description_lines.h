// Where the values of menu.ini stand: the line of each interface key and of each entry's keys,
// found with the loader's own line and word rules, so that a problem can name its line. On the way
// it notes the lines the loader passes over in silence: keys it does not match, blocks that merge,
// line ends it does not see.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kolomir::check {

struct KeyLine {
  int line = 0;       // 0: the key is not in the file
  std::string value;  // as written
};

// A line whose key the loader matches with nothing, though it looks meant for a key.
struct IgnoredLine {
  enum class Why { BlankInKey, Misspelt, NoEquals };
  Why why = Why::Misspelt;
  int line = 0;
  std::string text;  // the line as written
  std::string key;   // the key it looks meant for, upper case ("PIC", "back-image", ...)
};

struct EntryLines {
  KeyLine pic, html, run, install, sound;            // the line that set each field last
  int first = 0;                                     // the block's first line
  std::vector<int> picLines;                         // every PIC line that went into this entry
  std::map<std::string, std::vector<int>> keyLines;  // every line of each other key
  std::vector<IgnoredLine> ignored;                  // lines meant for a key, passed over
  std::vector<int> otherLines;                       // comments and other lines that match no key

  struct MergedPic {
    int first = 0, second = 0;  // two PIC lines with no blank line between them
    int comment = 0;            // a line between them that matches no key, or 0
  };
  std::vector<MergedPic> mergedPics;
  struct Pictureless {
    int first = 0;            // the block's first line
    int picLine = 0;          // its PIC line without a name, or 0
    bool ignoredPic = false;  // it had a PIC line the loader passed over
    bool keys = false;        // it sets a key of the entry (a block of comments changes nothing)
  };
  std::vector<Pictureless> pictureless;  // blocks without a picture that merged into this entry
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
  std::vector<IgnoredLine> interfaceIgnored;     // misspelt keys of [interface]
  bool interfaceSection = false;                 // the file has an [interface] section
  int markerLine = 0;                            // the "[SECTIONS]" line the loader found, or 0
  int markerInLineFeeds = 0;  // a "[SECTIONS]" the loader missed inside a line with LFs in it
  int lineFeedLine = 0;       // the first entry line that holds a LF the loader does not end at
  std::vector<EntryLines> entries;              // entries[0] is entry 1
  EntryLines::Pictureless trailingPictureless;  // a last block without a picture (dropped)
  std::vector<ForeignCharacter> foreign;        // characters read as "?"
};

// Never throws: a file that cannot be read gives what was found so far.
DescriptionLines LocateLines(const std::string& path);

// The keys of an entry block and of [interface], as the loader knows them.
inline constexpr const char* kEntryKeys[] = {"PIC", "HTML", "RUN", "INSTALL", "SOUND"};
inline constexpr const char* kInterfaceKeys[] = {
    "back-image",         "back-info-image", "mouse-hip-hop", "info-close-image",
    "info-install-image", "info-run-image",  "html-root"};

}  // namespace kolomir::check
