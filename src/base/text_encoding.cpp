/*
 * Works out from a text's bytes how they are encoded and turns them into UTF-16 or Windows-1250.
 * Detection looks for a byte-order mark first and scans the whole text as UTF-8 only without one.
 * The scan and the decoder share one strict sequence reader, so they agree on what is malformed.
 * Detection's result, mark size included, then drives the conversion. Nothing is kept between
 * calls.
 */
#include "base/text_encoding.h"

#include "base/text1250.h"

namespace kolomir {
namespace {

// The length of the well-formed UTF-8 sequence at bytes[i] with its code point, or 0.
size_t Utf8Sequence(std::string_view bytes, size_t i, uint32_t& code) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // Leads 0xC0 and 0xC1 could only start overlong forms and 0xF5 upwards would pass U+10FFFF, so
  // they get 0 here, as stray continuation bytes do; two-byte forms then need no overlong test
  // below.
  const size_t extra = lead >= 0xF0 && lead < 0xF5   ? 3
                       : lead >= 0xE0 && lead < 0xF0 ? 2
                       : lead >= 0xC2 && lead < 0xE0 ? 1
                                                     : 0;
  // A sequence cut off by the end of the text is malformed, and this test keeps the loop below
  // inside bytes.
  if (extra == 0 || i + extra >= bytes.size()) return 0;
  // The mask keeps the lead's payload bits: E2 82 AC has extra 2, mask 0x0F, and gives 0x2, then
  // 0x82, then 0x20AC.
  code = lead & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(bytes[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, encoded surrogates and values past U+10FFFF are malformed too.
  if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
      (code >= 0xD800 && code <= 0xDFFF))
    return 0;
  return extra + 1;
}

}  // namespace

DetectedEncoding ByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return {TextEncoding::kUtf8, 3};
  if (bytes.starts_with("\xFF\xFE")) return {TextEncoding::kUtf16Le, 2};
  if (bytes.starts_with("\xFE\xFF")) return {TextEncoding::kUtf16Be, 2};
  return {};
}

namespace {

// 0: malformed; 1: valid, ASCII only; 2: valid with a multi-byte sequence.
int Utf8Kind(std::string_view bytes) {
  bool multibyte = false;
  uint32_t code = 0;
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t length = Utf8Sequence(bytes, i, code);
    if (length == 0) return 0;
    multibyte |= length > 1;
    i += length;
  }
  // Empty text ends here with 1: valid, but not multi-byte.
  return multibyte ? 2 : 1;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  return Utf8Kind(bytes) != 0;
}
bool IsMultibyteUtf8(std::string_view bytes) {
  return Utf8Kind(bytes) == 2;
}

DetectedEncoding DetectTextEncoding(std::string_view bytes, bool utf8WithoutMark) {
  const DetectedEncoding mark = ByteOrderMark(bytes);
  // Without a mark, the value returned here is the default, Windows-1250 with markSize 0.
  if (mark.markSize || !utf8WithoutMark || !IsMultibyteUtf8(bytes)) return mark;
  return {TextEncoding::kUtf8, 0};
}

void AppendUtf16(uint32_t code, std::u16string& out) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
  } else {
    // U+1F600 leaves 0xF600: the upper bits 0x3D give 0xD83D, the lower ten 0x200 give 0xDE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  }
}

std::u16string DecodeText(std::string_view bytes, TextEncoding encoding) {
  std::u16string out;
  if (encoding == TextEncoding::kWindows1250) return Cp1250ToUtf16(bytes);
  if (encoding == TextEncoding::kUtf8) {
    out.reserve(bytes.size());
    uint32_t code = 0;
    for (size_t i = 0; i < bytes.size();) {
      // Runs of ASCII, most of a page and all of most style sheets, go over at once.
      size_t ascii = i;
      while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
      out.append(bytes.begin() + i, bytes.begin() + ascii);
      if ((i = ascii) == bytes.size()) break;
      const size_t length = Utf8Sequence(bytes, i, code);
      AppendUtf16(length ? code : 0xFFFD, out);
      // Stepping one byte past a malformed one keeps the loop moving and lets a valid sequence
      // right after it still be read.
      i += length ? length : 1;
    }
    return out;
  }
  const bool big = encoding == TextEncoding::kUtf16Be;
  out.resize(bytes.size() / 2);
  for (size_t k = 0; k < out.size(); ++k) {
    const auto a = static_cast<unsigned char>(bytes[2 * k]);
    const auto b = static_cast<unsigned char>(bytes[2 * k + 1]);
    out[k] = static_cast<char16_t>(big ? a << 8 | b : b << 8 | a);
  }
  return out;
}

std::string TextToCp1250(std::string_view bytes, DetectedEncoding detected) {
  if (detected.encoding == TextEncoding::kWindows1250) return std::string(bytes);
  // substr throws when markSize exceeds the text, so detected must come from these same bytes.
  return Utf16ToCp1250(DecodeText(bytes.substr(detected.markSize), detected.encoding));
}

}  // namespace kolomir
