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
//   The menu's description also reads a file without a mark as UTF-8 when it is valid UTF-8
//   with a multi-byte sequence, as editors save it today (the platform reader would not).
// A missing file, section or key gives the default (with trailing spaces and quotes removed).
#pragma once

#include <string>

namespace kolomir {

// An INI file read once, for reading several values: each value is what ReadIniString gives.
class IniFile {
 public:
  // How a file without a byte-order mark is read.
  enum class Unmarked { kWindows1250, kUtf8WhenValid };
  explicit IniFile(const std::string& path, Unmarked unmarked = Unmarked::kWindows1250);
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;

  // The file's text as Windows-1250; converted when it was saved in UTF-8 or UTF-16.
  const std::string& Text() const { return text_; }
  bool Converted() const { return converted_; }
  // The error of the read that ended the text early, else 0.
  int ReadError() const { return readError_; }

 private:
  std::string text_;
  bool readable_ = false;  // opened, or missing (read as an empty file)
  bool converted_ = false;
  int readError_ = 0;
};

std::string ReadIniString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& defaultValue);

}  // namespace kolomir
