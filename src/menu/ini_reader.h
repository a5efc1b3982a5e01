// Reads one value of an INI file by the documented rules of the platform's INI reader
// (GetPrivateProfileStringA with a buffer of 2048 characters), so that the program reads the same
// values on every platform:
// - lines end at any run of CR and LF; blanks (tab, LF, VT, FF, CR, Ctrl-Z, space) around lines,
//   section names, key names and values are dropped;
// - "[name]" starts a section (the name runs to the last "]"); a line starting with "[" without a
//   "]" is an ordinary line;
// - a key line is name "=" value, split at the first "="; a line without "=" is a key without
// value;
// - section and key names match without regard to letter case; only the first section of the name
//   is searched, and there the first line with the key wins (a key without value gives the
//   default);
// - one pair of matching quotes (' or ") around the value is removed;
// - the value is cut to 2047 characters;
// - a UTF-8 or UTF-16 byte-order mark makes the file text in that encoding (returned as
//   Windows-1250, "?" for characters outside it); otherwise the bytes are Windows-1250 text.
// A missing file, section or key gives the default (with trailing spaces and quotes removed).
#pragma once

#include <string>

namespace kolomir {

// An INI file read once, for reading several values: each value is what ReadIniString gives.
class IniFile {
 public:
  explicit IniFile(const std::string& path);
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;

 private:
  std::string bytes_;
  bool readable_ = false;  // opened, or missing (read as an empty file)
};

std::string ReadIniString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& defaultValue);

}  // namespace kolomir
