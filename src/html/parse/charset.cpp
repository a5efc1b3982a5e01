/*
 * Works out which charset a page or a style sheet is in from its raw bytes, and turns those bytes
 * into UTF-16. DetectCharset takes its hint from a meta element, SheetCharset from the page, and
 * both leave the verdict to Choose, which weighs the hint against the byte-order mark and the
 * bytes themselves. DecodeBytes is a separate, later step that relies on the charset it is given.
 * Nothing is remembered between calls.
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

// Indexed by byte - 0x80, for 0x80..0x9F only. Bytes without a character, such as 0x81, stand for
// their own number, so a lookup needs no error case.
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

// Whatever is neither Windows-1252 nor ISO-8859-2 is read as Windows-1250, and so are the bytes of
// ISO-8859-2 from 0xC0 up. For example 0xB1 in ISO-8859-2 takes entry 17 of its table, U+0105.
char16_t DecodeSingle(unsigned char byte, Charset charset) {
  if (byte < 0x80) return byte;
  if (charset == Charset::kWindows1252) return byte < 0xA0 ? kWindows1252Hi[byte - 0x80] : byte;
  if (charset == Charset::kIso88592) {
    if (byte < 0xA0) return byte;
    if (byte < 0xC0) return kIso88592A0[byte - 0xA0];
  }
  return Cp1250ToUnicode(byte);
}

}  // namespace

// The whole label must match, whatever its case: blanks around it are not trimmed here. UTF-16
// labels give nothing, so only a byte-order mark can lead to UTF-16.
std::optional<Charset> CharsetFromLabel(std::string_view label) {
  std::string name = Lower(label);
  if (name == "utf-8" || name == "utf8") return Charset::kUtf8;
  if (name == "iso-8859-2" || name == "iso8859-2" || name == "latin2" || name == "l2")
    return Charset::kIso88592;
  // The ISO-8859-1 names share Windows-1252, which differs only in 0x80..0x9F, where ISO-8859-1
  // has control characters.
  if (name == "windows-1252" || name == "cp1252" || name == "iso-8859-1" || name == "iso8859-1" ||
      name == "latin1" || name == "us-ascii")
    return Charset::kWindows1252;
  if (name == "windows-1250" || name == "cp1250" || name == "x-cp1250")
    return Charset::kWindows1250;
  return std::nullopt;
}

namespace {

// The charset a meta element names ("charset=" inside it), if it names one we know.
std::optional<Charset> MetaCharset(std::string_view bytes) {
  std::string head = Lower(bytes.substr(0, std::min(bytes.size(), kPrescanLimit)));
  size_t meta = 0;
  while ((meta = head.find("<meta", meta)) != std::string::npos) {
    // A tag without ">" in the part searched ends where that part ends.
    size_t close = std::min(head.find('>', meta), head.size());
    size_t key = head.find("charset", meta);
    // Steps past this "<meta" before the continue below, or the search would find the same tag for
    // ever.
    meta += 5;
    if (key == std::string::npos) break;
    if (key > close) continue;
    // Seven is the length of "charset". In <meta charset="utf-8"> the key is at 6, the skipping
    // goes from 13 to 15, and the label is 15..19.
    size_t i = key + 7;
    while (i < close && (head[i] == ' ' || head[i] == '=' || head[i] == '"' || head[i] == '\''))
      ++i;
    size_t end = i;
    while (end < close && (std::isalnum(static_cast<unsigned char>(head[end])) ||
                           head[end] == '-' || head[end] == '_'))
      ++end;
    // The first label that is not empty settles the search, known or not; after an empty one the
    // next meta element is tried.
    if (end > i) return CharsetFromLabel(std::string_view(head).substr(i, end - i));
  }
  return std::nullopt;
}

std::optional<Charset> MarkCharset(std::string_view bytes) {
  switch (ByteOrderMark(bytes).encoding) {
    case TextEncoding::kUtf8:
      return Charset::kUtf8;
    case TextEncoding::kUtf16Le:
      return Charset::kUtf16Le;
    case TextEncoding::kUtf16Be:
      return Charset::kUtf16Be;
    default:
      return std::nullopt;
  }
}

// The mark wins; a declared charset holds unless it is UTF-8 that the bytes contradict; else the
// bytes decide.
Charset Choose(std::string_view bytes, std::optional<Charset> declared) {
  if (std::optional<Charset> mark = MarkCharset(bytes)) return *mark;
  // Only UTF-8 can be disproved by the bytes, since a single-byte charset gives some character for
  // any byte.
  if (declared && (*declared != Charset::kUtf8 || IsValidUtf8(bytes))) return *declared;
  return IsMultibyteUtf8(bytes) ? Charset::kUtf8 : Charset::kWindows1250;
}

}  // namespace

Charset DetectCharset(std::string_view bytes) {
  return Choose(bytes, MetaCharset(bytes));
}

Charset SheetCharset(std::string_view bytes, Charset page) {
  // Without the hint a sheet can still come out as UTF-16, by its own mark, which Choose looks at
  // first.
  const bool wide = page == Charset::kUtf16Le || page == Charset::kUtf16Be;
  return Choose(bytes, wide ? std::nullopt : std::optional<Charset>(page));
}

std::u16string DecodeBytes(std::string_view bytes, Charset charset) {
  if (charset == Charset::kUtf8 || charset == Charset::kUtf16Le || charset == Charset::kUtf16Be) {
    const TextEncoding encoding = charset == Charset::kUtf8      ? TextEncoding::kUtf8
                                  : charset == Charset::kUtf16Le ? TextEncoding::kUtf16Le
                                                                 : TextEncoding::kUtf16Be;
    const DetectedEncoding mark = ByteOrderMark(bytes);
    // A mark of another encoding stays, as its size says nothing about this one.
    if (mark.encoding == encoding) bytes.remove_prefix(mark.markSize);
    return DecodeText(bytes, encoding);
  }
  std::u16string out;
  // One lookup per byte value, then a plain index per byte. A byte always gives one UTF-16 unit,
  // so the size of the result is known beforehand.
  std::array<char16_t, 256> table;
  for (int byte = 0; byte < 256; ++byte) table[byte] = DecodeSingle(byte, charset);
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = table[static_cast<unsigned char>(bytes[i])];
  return out;
}

}  // namespace kolomir::html
