// Selectors of the kinds pages of the time use: a type, "*", classes and an id, a:link (any
// link: the view keeps no history, so a:visited never matches) and :root, joined by descendant ("
// ") and child (">") combinators. Class and id names are compared ignoring ASCII case, as browsers
// do for pages without a doctype. Any other selector (attributes, siblings, other pseudo-classes)
// is not read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "html/parse/tag_table.h"

namespace kolomir::html {

// Class and id names as small numbers, so that matching compares integers.
class Atoms {
 public:
  int Intern(std::u16string_view name);
  // The number of a name already interned, or -1.
  int Find(std::u16string_view name) const;

 private:
  std::unordered_map<std::u16string, int> numbers_;
};

struct Compound {
  bool anyTag = true;
  Tag tag = Tag::kUnknown;
  int id = -1;
  std::vector<int> classes;
  bool link = false;
  bool root = false;         // :root, the html element
  bool childOfNext = false;  // the compound on its left is the parent, not any ancestor
};

struct Selector {
  std::vector<Compound> compounds;  // the rightmost (the element itself) first
  uint32_t specificity = 0;         // ids, classes and types in base 256 digits
};

// Nothing when the text is not a selector we read, or longer than we care to match.
std::optional<Selector> ParseSelector(std::u16string_view text, Atoms& atoms);

}  // namespace kolomir::html
