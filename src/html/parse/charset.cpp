/*
 * Turns the bytes of a page into UTF-16. DetectCharset scans the lower-cased head of the page for
 * a meta charset, CharsetFromLabel maps its label to a Charset, and DecodeBytes takes that value
 * to choose a decoder. UTF-8 is checked sequence by sequence; the single-byte sets go through a
 * table built for the call. No input is rejected: malformed UTF-8 becomes replacement characters
 * and an unknown label falls back to Windows-1250.
 */
#include "html/parse/charset.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/text1250.h"

namespace kolomir::html {
namespace {

// Where ISO-8859-2 differs from Windows-1250 (0xA0..0xBF); 0xC0..0xFF are the same in both.
constexpr char16_t kIso88592A0[32] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E,
    0x0164, 0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E,
    0x015B, 0x02C7, 0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C};

constexpr char16_t kWindows1252Hi[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The meta prescan looks this far: the head of any sane page.
constexpr size_t kPrescanLimit = 16 * 1024;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

char16_t DecodeSingle(unsigned char byte, Charset charset) {
  if (byte < 0x80) return byte;
  // From 0xA0 up a Windows-1252 byte equals its Unicode code point, so only 0x80..0x9F need the
  // table.
  if (charset == Charset::kWindows1252) return byte < 0xA0 ? kWindows1252Hi[byte - 0x80] : byte;
  if (charset == Charset::kIso88592) {
    if (byte < 0xA0) return byte;
    if (byte < 0xC0) return kIso88592A0[byte - 0xA0];
  }
  return Cp1250ToUnicode(byte);
}

}  // namespace

void AppendUtf16(uint32_t code, std::u16string& out) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
  } else {
    // U+1F600 leaves 0xF600 here: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200,
    // give 0xDE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  }
}

namespace {

// Malformed sequences become U+FFFD, one per bad byte.
void DecodeUtf8(std::string_view bytes, std::u16string& out) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char lead = bytes[i];
    int extra = lead < 0x80                   ? 0
                : lead >= 0xF0 && lead < 0xF5 ? 3
                : lead >= 0xE0                ? 2
                : lead >= 0xC2                ? 1
                                              : -1;
    // The chain above lets 0xF5..0xFF through its 0xE0 test with two extra bytes. No valid
    // sequence starts with them, so they are ruled out here.
    if (lead >= 0xF5) extra = -1;
    uint32_t code = extra == 0   ? lead
                    : extra == 1 ? lead & 0x1F
                    : extra == 2 ? lead & 0x0F
                                 : lead & 7;
    // A sequence cut off by the end of the input fails here, before the loop could read past it.
    bool ok = extra >= 0 && i + extra < bytes.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char next = bytes[i + k];
      ok = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (ok && (code > 0x10FFFF || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) ||
               (code >= 0xD800 && code <= 0xDFFF)))
      ok = false;  // overlong forms and encoded surrogates are malformed too
    if (!ok) {
      out.push_back(0xFFFD);
      // Just the lead is skipped, so decoding resumes at the very next byte: E2 82 41 gives U+FFFD
      // twice and then the letter A.
      ++i;
      continue;
    }
    i += extra + 1;
    AppendUtf16(code, out);
  }
}

}  // namespace

Charset CharsetFromLabel(std::string_view label) {
  std::string name = Lower(label);
  if (name == "utf-8" || name == "utf8") return Charset::kUtf8;
  if (name == "iso-8859-2" || name == "iso8859-2" || name == "latin2" || name == "l2")
    return Charset::kIso88592;
  // ISO-8859-1 agrees with Windows-1252 outside 0x80..0x9F, so the two share one decoder.
  if (name == "windows-1252" || name == "cp1252" || name == "iso-8859-1" || name == "iso8859-1" ||
      name == "latin1" || name == "us-ascii")
    return Charset::kWindows1252;
  return Charset::kWindows1250;
}

Charset DetectCharset(std::string_view bytes) {
  std::string head = Lower(bytes.substr(0, std::min(bytes.size(), kPrescanLimit)));
  size_t meta = 0;
  while ((meta = head.find("<meta", meta)) != std::string::npos) {
    size_t close = std::min(head.find('>', meta), head.size());
    // The search is not bounded by the tag. No hit means that no later meta can have one either,
    // which ends the loop; a hit beyond close lies outside this tag, so the next meta is tried.
    size_t key = head.find("charset", meta);
    meta += 5;
    if (key == std::string::npos) break;
    if (key > close) continue;
    size_t i = key + 7;
    while (i < close && (head[i] == ' ' || head[i] == '=' || head[i] == '"' || head[i] == '\''))
      ++i;
    size_t end = i;
    while (end < close && (std::isalnum(static_cast<unsigned char>(head[end])) ||
                           head[end] == '-' || head[end] == '_'))
      ++end;
    // An empty label settles nothing, and the search goes on with the next meta.
    if (end > i) return CharsetFromLabel(std::string_view(head).substr(i, end - i));
  }
  return Charset::kWindows1250;
}

std::u16string DecodeBytes(std::string_view bytes, Charset charset) {
  std::u16string out;
  // Enough for UTF-8 as well: sequences of one to three bytes give one unit, four bytes give two,
  // and a bad byte gives one.
  out.reserve(bytes.size());
  if (charset == Charset::kUtf8) {
    // Left in, the byte order mark would open the text as U+FEFF.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    DecodeUtf8(bytes, out);
    return out;
  }
  std::array<char16_t, 256> table;
  for (int byte = 0; byte < 256; ++byte) table[byte] = DecodeSingle(byte, charset);
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = table[static_cast<unsigned char>(bytes[i])];
  return out;
}

}  // namespace kolomir::html
