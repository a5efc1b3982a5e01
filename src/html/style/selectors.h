// Selectors of the kinds pages use: a type, "*", classes and an id, attributes, a:link (any link:
// the view keeps no history, so a:visited never matches), :root, :first-child, :last-child,
// :nth-child() and :not(), joined by descendant (" ") and child (">") combinators. Class and id
// names are compared ignoring ASCII case, as browsers do for pages without a doctype. Other
// pseudo-classes (:hover...) never match; siblings, other functions and pseudo-elements are not
// read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "html/parse/tag_table.h"

namespace kolomir::html {

// Class and id names as small numbers, so that matching compares integers. Names are taken
// ignoring ASCII case.
class Atoms {
 public:
  int Intern(std::u16string_view name);
  // The number of a name already interned, or -1.
  int Find(std::u16string_view name) const;

 private:
  const std::u16string& Lowered(std::u16string_view name) const;

  std::unordered_map<std::u16string, int> numbers_;
  mutable std::u16string lowered_;
};

// [name], [name=value], [name^=value] (begins), $= (ends), *= (contains).
// Views of the sheet's text, which outlives its selectors.
struct AttributeTest {
  std::u16string_view name;
  std::u16string_view value;
  char16_t op = 0;  // 0: present
};

struct Compound {
  bool anyTag = true;
  Tag tag = Tag::kUnknown;
  int id = -1;
  std::vector<int> classes;
  bool link = false;
  bool root = false;         // :root, the html element
  bool childOfNext = false;  // the compound on its left is the parent, not any ancestor
  bool never = false;        // :hover, :visited, :focus...: the view shows none of them
  bool lastChild = false;
  uint8_t attributeBegin = 0, attributeCount = 0;  // in the selector's attributes
  int8_t negated = -1;  // :not(x): x in the selector's negated, which must not match
  // :nth-child(a n + b), :first-child as (0, 1); a = b = 0 is none.
  int nthA = 0, nthB = 0;
};

struct Selector {
  std::vector<Compound> compounds;  // the rightmost (the element itself) first
  uint32_t specificity = 0;         // ids, classes and types in base 256 digits
  std::vector<AttributeTest> attributes;
  std::vector<Compound> negated;
};

// Nothing when the text is not a selector we read, or longer than we care to match.
std::optional<Selector> ParseSelector(std::u16string_view text, Atoms& atoms);

}  // namespace kolomir::html
