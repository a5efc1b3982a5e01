#include "menu/ini_reader.h"

#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "base/text1250.h"
#include "base/text_encoding.h"

namespace kolomir {
namespace {

constexpr size_t kBufferSize = 2048;  // the reader's buffer, terminator included
constexpr int kFileNotFound = 2;

bool IsIniSpace(unsigned char c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == 0x20;
}

std::string_view TrimIni(std::string_view s) {
  while (!s.empty() && IsIniSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && IsIniSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Names and values are kept as C strings: a NUL byte ends them.
std::string_view UpToNul(std::string_view s) {
  return s.substr(0, s.find('\0'));
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UpperCaseLocale(a) == UpperCaseLocale(b);
}

// Copies a value into the reader's buffer: one pair of matching quotes goes, the rest is cut to
// fit. The closing quote is dropped only when the quoted text fits the buffer whole, as the
// platform reader does; so a quoted value of exactly 2048 characters also loses its last one.
std::string CopyEntry(std::string_view value) {
  bool quoted = false;
  if (value.size() > 1 && (value[0] == '\'' || value[0] == '"') && value.back() == value[0]) {
    quoted = true;
    value.remove_prefix(1);
  }
  std::string out(value.substr(0, kBufferSize - 1));
  if (quoted && kBufferSize >= value.size()) out.pop_back();
  return out;
}

// The file's characters, one by one.
class IniText {
 public:
  explicit IniText(std::string_view text) : text_(text) {}
  // The next character, or -1 at the end.
  int Next() { return pos_ == text_.size() ? -1 : static_cast<unsigned char>(text_[pos_++]); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Searches the open file; the value found, or nothing when the default applies.
std::optional<std::string> FindValue(IniText& text, std::string_view section,
                                     std::string_view key) {
  bool inSection = section.empty();  // keys before the first header form a section without name
  std::string line;
  for (int c = text.Next(); c >= 0;) {
    line.clear();
    for (; c >= 0 && c != '\r' && c != '\n'; c = text.Next()) line += static_cast<char>(c);
    for (; c == '\r' || c == '\n'; c = text.Next()) {
    }
    std::string_view s = TrimIni(line);
    if (s.empty()) continue;
    size_t close = s[0] == '[' ? s.rfind(']') : std::string_view::npos;
    if (close != std::string_view::npos) {
      if (inSection) return std::nullopt;  // only the first section of the name counts
      inSection = SameName(UpToNul(TrimIni(s.substr(1, close - 1))), section);
      continue;
    }
    if (!inSection) continue;
    size_t eq = s.find('=');
    std::string_view name = TrimIni(s.substr(0, eq));
    if (!SameName(UpToNul(name), key)) continue;
    if (eq == std::string_view::npos) return std::nullopt;  // a key without "=" has no value
    return std::string(UpToNul(TrimIni(s.substr(eq + 1))));
  }
  return std::nullopt;
}

}  // namespace

IniFile::IniFile(const std::string& path, Unmarked unmarked) {
  InputFile file = InputFile::Open(path, InputFile::Sharing::Read);
  if (!file.IsOpen()) {
    readable_ = file.error() == kFileNotFound;
    return;
  }
  readable_ = true;
  try {
    std::vector<char> chunk(64 * 1024);
    int64_t got;
    while ((got = file.Read(chunk.data(), int64_t(chunk.size()))) > 0)
      text_.append(chunk.data(), size_t(got));
    if (got < 0) readError_ = file.error();  // a read that fails ends the text there
    const DetectedEncoding detected =
        DetectTextEncoding(text_, unmarked == Unmarked::kUtf8WhenValid);
    if (detected.encoding != TextEncoding::kWindows1250) {
      converted_ = true;
      text_ = TextToCp1250(text_, detected);
    }
  } catch (const std::bad_alloc&) {
    text_.clear();  // a file too big to hold reads as an empty one
    text_.shrink_to_fit();
    converted_ = false;
  }
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  // Trailing spaces of the default go, but never its first character.
  std::string_view def = UpToNul(defaultValue);
  while (def.size() > 1 && def.back() == ' ') def.remove_suffix(1);
  // A file that could not be opened for another reason gives the default untouched.
  if (!readable_) return std::string(def.substr(0, kBufferSize - 1));
  std::optional<std::string> value;
  try {
    IniText text(text_);
    value = FindValue(text, UpToNul(TrimIni(section)), UpToNul(TrimIni(key)));
  } catch (const std::bad_alloc&) {
    value.reset();  // a line too long to hold gives the default
  }
  return CopyEntry(value ? std::string_view(*value) : def);
}

std::string ReadIniString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& defaultValue) {
  return IniFile(path).ReadString(section, key, defaultValue);
}

}  // namespace kolomir
