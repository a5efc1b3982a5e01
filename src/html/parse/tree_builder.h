// Builds the tree from tokens the way browsers of the time did: implicit ends of p, li, dt, dd,
// td, th and tr, cells and rows implied inside tables, misnested formatting tags reopened, stray
// end tags and unknown tags dropped. The depth is capped so that no later stage can overflow the
// stack, whatever the nesting of the page.
#pragma once

#include <initializer_list>
#include <vector>

#include "html/parse/document.h"

namespace kolomir::html {

constexpr size_t kMaxTreeDepth = 160;

class TreeBuilder {
 public:
  explicit TreeBuilder(Document& document);
  void Add(Token& token);

 private:
  void StartTag(Token& token);
  void EndTag(const Token& token);
  void Text(std::u16string& text);
  bool HeadElement(Token& token);
  void StyleSheet(Tag tag, const std::vector<TokenAttribute>& attributes);
  bool PrepareTableContext(Tag tag);
  void CloseImplied(Tag tag);
  int Append(Tag tag, const std::vector<TokenAttribute>& attributes);
  void Open(Tag tag, const std::vector<TokenAttribute>& attributes);
  // Index in the stack of the nearest open element of that tag not beyond a scope boundary.
  int FindOpen(Tag tag, std::initializer_list<Tag> bounds) const;
  void PopTo(size_t stackIndex, bool reopenFormatting);
  // Whether an element that is not text-level stands above that index in the stack.
  bool BlockAbove(size_t stackIndex) const;
  Tag Current() const;
  // The rules of forms (tree_builder_forms.cpp); false when the tag is to be dropped.
  bool FormStartTag(Tag tag);
  bool FormEndTag(Tag tag);

  Document& doc_;
  Document::KeptNames names_;
  std::vector<int> stack_;  // open elements; stack_[0] is the body
  // Per open element, its last child: only open elements get children.
  std::vector<int> lastChild_;
  bool afterPreStart_ = false;
  bool inTitle_ = false;
  bool inStyle_ = false;       // the next text is a style element's sheet
  bool keepingStyle_ = false;  // ... and it is one for the screen
  bool sawSelect_ = false;     // a select was opened: only then do tags look for one
};

}  // namespace kolomir::html
