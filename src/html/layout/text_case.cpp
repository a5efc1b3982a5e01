#include "html/layout/text_case.h"

namespace kolomir::html {
namespace {

// In Latin Extended-A the capital of a pair comes first, its small letter after it; in
// 0x139-0x148 and 0x179-0x17E the pairs start one later.
bool OddPairs(char16_t c) {
  return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

bool IsUpper(char16_t c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
  if (c == 0x178) return true;
  if (c >= 0x100 && c <= 0x17E && c != 0x138 && c != 0x149)
    return OddPairs(c) ? (c & 1) != 0 : (c & 1) == 0;
  return false;
}

bool IsLower(char16_t c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 0xDF && c <= 0xFF) return c != 0xF7;
  if (c >= 0x100 && c <= 0x17F) return !IsUpper(c) && c != 0x178;
  return false;
}

char16_t Upper(char16_t c) {
  if (!IsLower(c) || c == 0xDF || c == 0x138 || c == 0x149 || c == 0x17F) return c;
  if (c == 0xFF) return 0x178;
  if (c < 0x100) return static_cast<char16_t>(c - 0x20);
  return static_cast<char16_t>(c - 1);
}

char16_t Lower(char16_t c) {
  if (!IsUpper(c)) return c;
  if (c == 0x178) return 0xFF;
  if (c < 0x100) return static_cast<char16_t>(c + 0x20);
  return static_cast<char16_t>(c + 1);
}

}  // namespace

char16_t TransformCase(char16_t c, TextTransform transform, bool& afterLetter) {
  bool letter = IsUpper(c) || IsLower(c) || (c >= '0' && c <= '9');
  bool wasAfter = afterLetter;
  // An apostrophe inside a word ("don't") does not start a new one.
  afterLetter = letter || (afterLetter && (c == '\'' || c == 0x2019));
  switch (transform) {
    case TextTransform::kUppercase:
      return Upper(c);
    case TextTransform::kLowercase:
      return Lower(c);
    case TextTransform::kCapitalize:
      return letter && !wasAfter ? Upper(c) : c;
    default:
      return c;
  }
}

}  // namespace kolomir::html
