/*
 * Picks words out of text, reads integers and trims or cuts fields. TryStrToInt skips leading
 * spaces, chooses by prefix between ParseHex and ParseDecimal, and StrToInt only turns its failure
 * into an exception. Both parsers write the result after the last digit has passed, so a refused
 * text leaves the caller's value untouched.
 */
#include "menu/text_rules.h"

#include "base/errors.h"

namespace kolomir {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHex(std::string_view digits, int32_t& value) {
  if (digits.empty()) return false;
  uint64_t v = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0) return false;
    v = v * 16 + static_cast<uint64_t>(d);
    if (v > 0xFFFFFFFFu) return false;  // leading zeros are fine, a 33rd bit is not
  }
  // The 32 bits are reinterpreted, not range-checked: FFFFFFFF gives -1.
  value = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

bool ParseDecimal(std::string_view text, int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  // The negative side reaches one further: -2147483648 passes, 2147483648 does not.
  const uint64_t limit = negative ? 2147483648u : 2147483647u;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
    // Testing after each digit keeps v far below 64-bit overflow, however long the text is.
    if (v > limit) return false;
  }
  value = negative ? static_cast<int32_t>(-static_cast<int64_t>(v)) : static_cast<int32_t>(v);
  return true;
}

}  // namespace

// For word 2 of "10  20" split at spaces, the first word ends at 2, the search resumes there,
// skips to 4 and returns "20". An n below 1 matches no word and gives the empty text.
std::string ExtractWord(int n, std::string_view text, std::string_view delimiters) {
  size_t pos = 0;
  for (int word = 1;; ++word) {
    pos = text.find_first_not_of(delimiters, pos);
    if (pos == std::string_view::npos) return {};
    size_t end = text.find_first_of(delimiters, pos);
    if (end == std::string_view::npos) end = text.size();
    if (word == n) return std::string(text.substr(pos, end - pos));
    pos = end;
  }
}

bool TryStrToInt(std::string_view word, int32_t& value) {
  size_t start = word.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  std::string_view rest = word.substr(start);
  if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') return ParseHex(rest.substr(1), value);
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
    return ParseHex(rest.substr(2), value);
  // A sign is taken here only, so "-$10" fails at the "$".
  return ParseDecimal(rest, value);
}

int32_t StrToInt(const std::string& word) {
  int32_t value = 0;
  if (!TryStrToInt(word, value)) throw InvalidInteger(word);
  return value;
}

std::string_view TrimControl(std::string_view text) {
  // Without the cast, bytes from 128 up would be negative where char is signed, and accented
  // letters would be trimmed.
  auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && isControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && isControl(text.back())) text.remove_suffix(1);
  return text;
}

bool IsBlank(std::string_view text) {
  return TrimControl(text).empty();
}

std::string CutTo(std::string_view text, size_t limit) {
  return std::string(text.substr(0, limit));
}

}  // namespace kolomir
