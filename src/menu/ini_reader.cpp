#include "menu/ini_reader.h"

#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "base/text1250.h"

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

// The file's characters as Windows-1250 bytes, decoded after a byte-order mark if there is one.
class IniText {
 public:
  explicit IniText(std::string_view bytes) : bytes_(bytes) { DetectEncoding(); }

  // The next character, or -1 at the end (or when reading fails).
  int Next() {
    if (pendingSecondHalf_) {
      pendingSecondHalf_ = false;
      return '?';
    }
    switch (encoding_) {
      case Encoding::kUtf8:
        return NextUtf8();
      case Encoding::kUtf16Le:
        return NextUtf16(false);
      case Encoding::kUtf16Be:
        return NextUtf16(true);
      default:
        return NextByte();
    }
  }

 private:
  enum class Encoding { kAnsi, kUtf8, kUtf16Le, kUtf16Be };

  int NextByte() {
    if (pos_ == bytes_.size()) return -1;
    return static_cast<unsigned char>(bytes_[pos_++]);
  }
  int PeekByte() {
    int b = NextByte();
    if (b >= 0) --pos_;
    return b;
  }

  void DetectEncoding() {
    int b0 = NextByte(), b1 = NextByte(), b2 = NextByte();
    if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) {
      encoding_ = Encoding::kUtf8;
      return;
    }
    size_t keep = b0 == 0xFF && b1 == 0xFE ? 2 : b0 == 0xFE && b1 == 0xFF ? 2 : 0;
    if (keep) encoding_ = b0 == 0xFF ? Encoding::kUtf16Le : Encoding::kUtf16Be;
    // Give back what is not part of a mark (at most 3 bytes).
    size_t read = (b0 >= 0) + (b1 >= 0) + (b2 >= 0);
    pos_ -= read - keep;
  }

  static int ToCp1250(char32_t c) {
    int byte = UnicodeToCp1250(c);
    return byte < 0 ? '?' : byte;
  }

  int NextUtf8() {
    int lead = NextByte();
    if (lead < 0x80) return lead;  // ASCII, or -1 at the end
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) return '?';
    char32_t c = static_cast<char32_t>(lead & (0x3F >> extra));
    for (int k = 0; k < extra; ++k) {
      int next = PeekByte();
      if (next < 0 || (next & 0xC0) != 0x80) return '?';
      NextByte();
      c = (c << 6) | static_cast<char32_t>(next & 0x3F);
    }
    if (c < 0x10000) return ToCp1250(c);
    pendingSecondHalf_ = true;  // a pair of UTF-16 units: two characters
    return '?';
  }

  int NextUtf16(bool bigEndian) {
    int a = NextByte();
    int b = NextByte();
    if (a < 0 || b < 0) return -1;  // an odd last byte is no character
    char32_t unit =
        bigEndian ? static_cast<char32_t>(a << 8 | b) : static_cast<char32_t>(b << 8 | a);
    return ToCp1250(unit);
  }

  std::string_view bytes_;
  size_t pos_ = 0;
  Encoding encoding_ = Encoding::kAnsi;
  bool pendingSecondHalf_ = false;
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

IniFile::IniFile(const std::string& path) {
  InputFile file = InputFile::Open(path, InputFile::Sharing::Read);
  if (!file.IsOpen()) {
    readable_ = file.error() == kFileNotFound;
    return;
  }
  readable_ = true;
  try {
    std::vector<char> chunk(64 * 1024);
    for (int64_t got; (got = file.Read(chunk.data(), int64_t(chunk.size()))) > 0;)
      bytes_.append(chunk.data(), size_t(got));  // a read that fails ends the text there
  } catch (const std::bad_alloc&) {
    bytes_.clear();  // a file too big to hold reads as an empty one
    bytes_.shrink_to_fit();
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
    IniText text(bytes_);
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
