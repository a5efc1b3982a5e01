// Character references: the HTML 4 named set and numeric ones, with and without the closing ";".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kolomir::html {

struct NamedEntity {
  const char* name;
  char16_t code;
};
extern const NamedEntity kNamedEntities[];
extern const size_t kNamedEntityCount;

// The character of an exact entity name (case-sensitive), or 0.
char16_t LookupEntity(std::u16string_view name);

// Decodes the reference that starts at text[pos] == '&' and appends its characters to out.
// Returns the number of input characters consumed, or 0 when this is no reference (the "&" then
// stands for itself). In attribute values a reference without ";" followed by a letter, a digit or
// "=" is left alone, so query strings survive.
size_t DecodeReference(std::u16string_view text, size_t pos, bool inAttribute, std::u16string& out);

// Every reference of text decoded.
std::u16string DecodeReferences(std::u16string_view text, bool inAttribute);

}  // namespace kolomir::html
