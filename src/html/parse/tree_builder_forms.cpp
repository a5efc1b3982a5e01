// The tree builder's rules for forms, as browsers read them: an option ends the option before
// it, a select holds only options and their groups, a button does not nest.
#include <initializer_list>

#include "html/parse/tree_builder.h"

namespace kolomir::html {
namespace {

constexpr std::initializer_list<Tag> kBounds = {Tag::kTable, Tag::kTd, Tag::kTh, Tag::kCaption};
constexpr std::initializer_list<Tag> kOptionBounds = {Tag::kSelect, Tag::kTable, Tag::kTd, Tag::kTh,
                                                      Tag::kCaption};

}  // namespace

bool TreeBuilder::FormStartTag(Tag tag) {
  if (int select = sawSelect_ ? FindOpen(Tag::kSelect, kBounds) : -1; select >= 0) {
    // A select, input or text area start ends the select; other tags inside it are dropped,
    // their text kept.
    if (tag == Tag::kSelect || tag == Tag::kInput || tag == Tag::kTextarea) {
      PopTo(select, false);
      return tag != Tag::kSelect;
    }
    if (tag != Tag::kOption && tag != Tag::kOptgroup) return false;
  }
  if (tag == Tag::kOption || tag == Tag::kOptgroup) {
    if (int open = FindOpen(Tag::kOption, kOptionBounds); open >= 0) PopTo(open, false);
    if (tag == Tag::kOptgroup) {
      if (int open = FindOpen(Tag::kOptgroup, kOptionBounds); open >= 0) PopTo(open, false);
    }
  }
  if (tag == Tag::kSelect) sawSelect_ = true;
  if (tag == Tag::kButton) {
    if (int open = FindOpen(Tag::kButton, kBounds); open >= 0) PopTo(open, false);
  }
  return true;
}

// Inside a select only its own end tags and those of the table around it count.
bool TreeBuilder::FormEndTag(Tag tag) {
  if (!sawSelect_ || FindOpen(Tag::kSelect, kBounds) < 0) return true;
  return tag == Tag::kSelect || tag == Tag::kOption || tag == Tag::kOptgroup ||
         tag == Tag::kTable || tag == Tag::kTr || tag == Tag::kTd || tag == Tag::kTh ||
         tag == Tag::kCaption;
}

}  // namespace kolomir::html
