/*
 * Replaces character references with the characters they stand for. DecodeReferences copies the
 * text between ampersands and calls DecodeReference at each one, which hands on to the numeric or
 * the named decoder. Both append to the output and return how much input they used; 0 means that
 * nothing was appended and the ampersand is copied as it is. Names are found by binary search,
 * which relies on kNamedEntities being in strcmp order.
 */
#include "html/parse/entities.h"

#include <algorithm>
#include <cstring>

#include "html/parse/charset.h"

namespace kolomir::html {
namespace {

constexpr size_t kLongestName = 8;  // "thetasym"

// Windows-1252 meanings of numeric references 128..159, which old pages use for dashes and quotes.
constexpr char16_t kC1Fixes[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                   0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

bool IsAsciiAlnum(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int HexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendCodePoint(uint32_t code, std::u16string& out) {
  // Zero, surrogates and values past U+10FFFF have no character of their own. The step below then
  // handles the old numbers: 150 takes entry 22, the en dash U+2013.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code >= 128 && code < 160) code = kC1Fixes[code - 128];
  AppendUtf16(code, out);
}

size_t DecodeNumeric(std::u16string_view text, size_t pos, std::u16string& out) {
  size_t i = pos + 2;  // past "&#"
  bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  size_t start = i;
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    int digit = hex ? HexValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) break;
    // Once past U+10FFFF the value stays at the cap however many digits follow, and
    // AppendCodePoint turns it into U+FFFD.
    value = std::min<uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);  // no overflow
  }
  // No digits, as in "&#;", so this is plain text.
  if (i == start) return 0;
  AppendCodePoint(value, out);
  if (i < text.size() && text[i] == ';') ++i;
  return i - pos;
}

size_t DecodeNamed(std::u16string_view text, size_t pos, bool inAttribute, std::u16string& out) {
  size_t end = pos + 1;
  while (end < text.size() && end - pos - 1 < kLongestName + 1 && IsAsciiAlnum(text[end])) ++end;
  std::u16string_view name = text.substr(pos + 1, end - pos - 1);
  // With its ";" a known name is decoded in attributes too. An unknown one falls through to the
  // search for a shorter name.
  if (end < text.size() && text[end] == ';') {
    if (char16_t c = LookupEntity(name)) {
      out.push_back(c);
      return end - pos + 1;
    }
  }
  // Without ";": the longest entity name that the text starts with.
  for (size_t len = std::min(name.size(), kLongestName); len >= 2; --len) {
    // For "&nbspfoo" this tries nbspfoo, nbspfo and nbspf before nbsp matches; five characters are
    // used up and foo stays text.
    char16_t c = LookupEntity(name.substr(0, len));
    if (c == 0) continue;
    size_t after = pos + 1 + len;
    // In a link with "?a=1&copy=2" the "=" after copy marks a query parameter. Shorter names are
    // not tried after that.
    if (inAttribute && after < text.size() && (IsAsciiAlnum(text[after]) || text[after] == '='))
      return 0;
    out.push_back(c);
    return len + 1;
  }
  return 0;
}

}  // namespace

char16_t LookupEntity(std::u16string_view name) {
  if (name.empty() || name.size() > kLongestName) return 0;
  // One byte more than the longest name, zeroed, so that key stays terminated for strcmp.
  char key[kLongestName + 1] = {};
  for (size_t i = 0; i < name.size(); ++i) {
    // Tested before the narrowing below, which would turn 0x0161 into 0x61, the letter a.
    if (name[i] > 127) return 0;
    key[i] = static_cast<char>(name[i]);
  }
  const NamedEntity* begin = kNamedEntities;
  const NamedEntity* end = kNamedEntities + kNamedEntityCount;
  auto found = std::lower_bound(begin, end, key, [](const NamedEntity& e, const char* k) {
    return std::strcmp(e.name, k) < 0;
  });
  return found != end && std::strcmp(found->name, key) == 0 ? found->code : 0;
}

size_t DecodeReference(std::u16string_view text, size_t pos, bool inAttribute,
                       std::u16string& out) {
  if (pos + 1 >= text.size()) return 0;
  if (text[pos + 1] == '#') return DecodeNumeric(text, pos, out);
  return DecodeNamed(text, pos, inAttribute, out);
}

std::u16string DecodeReferences(std::u16string_view text, bool inAttribute) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t amp = std::min(text.find(u'&', i), text.size());
    out.append(text.substr(i, amp - i));
    if ((i = amp) == text.size()) break;
    // Decoded characters are not scanned again: "&amp;lt;" yields the text "&lt;" and not "<".
    if (size_t used = DecodeReference(text, i, inAttribute, out)) {
      i += used;
      continue;
    }
    out.push_back(text[i++]);
  }
  return out;
}

}  // namespace kolomir::html
