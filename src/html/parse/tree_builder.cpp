#include "html/parse/tree_builder.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "base/text1250.h"

namespace kolomir::html {
namespace {

constexpr size_t kMaxReopened = 8;  // bounds the work a run of misnested tags can cause
constexpr std::initializer_list<Tag> kCellBounds = {Tag::kTable, Tag::kTd, Tag::kTh, Tag::kCaption};
constexpr std::initializer_list<Tag> kListBounds = {Tag::kUl,    Tag::kOl, Tag::kMenu, Tag::kDir,
                                                    Tag::kTable, Tag::kTd, Tag::kTh};

bool AllSpace(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
  });
}

}  // namespace

// The document must come in without nodes: the body pushed here has to get the index
// Document::kBody, and lastChild_ has to stay parallel to nodes_.
TreeBuilder::TreeBuilder(Document& document) : doc_(document) {
  Node body;
  body.tag = Tag::kBody;
  doc_.nodes_.push_back(std::move(body));
  lastChild_.push_back(kNoNode);
  stack_.push_back(Document::kBody);
}

Tag TreeBuilder::Current() const {
  return doc_.nodes_[stack_.back()].tag;
}

void TreeBuilder::Add(Token& token) {
  // Cleared before the dispatch, so that a flag set while a start tag is handled lasts until the
  // text right after it.
  if (token.kind != Token::Kind::kText) inStyle_ = false;
  if (token.kind == Token::Kind::kText) Text(token.text);
  if (token.kind == Token::Kind::kStartTag) StartTag(token);
  if (token.kind == Token::Kind::kEndTag) EndTag(token);
}

int TreeBuilder::Append(Tag tag, const std::vector<TokenAttribute>& attributes) {
  int index = static_cast<int>(doc_.nodes_.size());
  int parent = stack_.back();
  Node node;
  node.tag = tag;
  node.parent = parent;
  node.start = static_cast<uint32_t>(doc_.attributes_.size());
  node.SetCount(static_cast<uint32_t>(attributes.size()));
  for (const TokenAttribute& a : attributes) doc_.attributes_.push_back(doc_.Keep(a, names_));
  doc_.nodes_.push_back(node);
  int& last = lastChild_.back();
  if (last != kNoNode) doc_.nodes_[last].next = index;
  last = index;
  return index;
}

void TreeBuilder::Open(Tag tag, const std::vector<TokenAttribute>& attributes) {
  stack_.push_back(Append(tag, attributes));
  lastChild_.push_back(kNoNode);
}

void TreeBuilder::Text(std::u16string& text) {
  if (inStyle_) {
    if (keepingStyle_) {
      std::u16string& sheet = doc_.styleSources_.back().text;
      size_t at = sheet.size();
      sheet += text;
      std::replace(sheet.begin() + static_cast<std::ptrdiff_t>(at), sheet.end(), kSheetMark, u' ');
    }
    return;
  }
  if (inTitle_) {
    doc_.title_ += text;
    return;
  }
  if (afterPreStart_) {
    afterPreStart_ = false;
    if (text.starts_with(u"\r\n"))
      text.erase(0, 2);
    else if (text.starts_with(u"\n"))
      text.erase(0, 1);
  }
  if (text.empty()) return;
  if (Current() == Tag::kTable || Current() == Tag::kTr) {
    if (AllSpace(text)) return;
    PrepareTableContext(Tag::kText);
  }
  std::u16string& all = doc_.text_;
  int last = lastChild_.back();
  if (last != kNoNode && doc_.nodes_[last].tag == Tag::kText &&
      doc_.nodes_[last].Count() + text.size() <= Node::kMaxCount) {
    Node& node = doc_.nodes_[last];
    // Text joins the text before it; that text moves to the end of the buffer first in the
    // rare case that other text came after it.
    if (node.start + node.Count() != all.size()) {
      std::u16string earlier = all.substr(node.start, node.Count());
      node.start = static_cast<uint32_t>(all.size());
      all += earlier;
    }
    all += text;
    node.SetCount(node.Count() + static_cast<uint32_t>(text.size()));
    doc_.textLength_ += text.size();
    return;
  }
  // Text longer than a node can count goes into several nodes side by side.
  for (size_t from = 0; from < text.size(); from += Node::kMaxCount) {
    size_t count = std::min<size_t>(text.size() - from, Node::kMaxCount);
    int index = Append(Tag::kText, {});
    doc_.nodes_[index].start = static_cast<uint32_t>(all.size());
    doc_.nodes_[index].SetCount(static_cast<uint32_t>(count));
    all.append(text, from, count);
  }
  doc_.textLength_ += text.size();
}

// Elements of the head and the document's frame: they set the document's properties and never
// enter the tree.
bool TreeBuilder::HeadElement(Token& token) {
  const Tag tag = token.info->tag;
  if (tag == Tag::kBody) {
    auto& own = doc_.bodyAttributes_;
    for (const TokenAttribute& a : token.attributes) {
      if (!doc_.Find(Document::kBody, a.name)) own.push_back(doc_.Keep(a, names_));
    }
    return true;
  }
  if (tag == Tag::kTitle) inTitle_ = true;
  if (tag == Tag::kStyle || tag == Tag::kLink) StyleSheet(tag, token.attributes);
  if (tag == Tag::kBase && doc_.baseHref_.empty()) {
    for (const TokenAttribute& a : token.attributes) {
      if (a.name == "href") doc_.baseHref_ = LinkTarget(Attribute{{}, a.value, a.value, true});
    }
  }
  return tag == Tag::kHtml || tag == Tag::kHead || tag == Tag::kTitle || tag == Tag::kMeta ||
         tag == Tag::kBase || tag == Tag::kLink || tag == Tag::kStyle || tag == Tag::kScript;
}

void TreeBuilder::StartTag(Token& token) {
  afterPreStart_ = false;
  if (HeadElement(token)) return;
  const TagInfo& info = *token.info;
  if (info.tag == Tag::kUnknown || (info.flags & kTransparent)) return;
  if (!FormStartTag(info.tag)) return;
  if (!PrepareTableContext(info.tag)) return;
  CloseImplied(info.tag);
  if (info.flags & kVoid) {
    Append(info.tag, token.attributes);
    return;
  }
  // A table keeps room for the row and cell that its content implies.
  if (stack_.size() + (info.tag == Tag::kTable ? 3 : 1) > kMaxTreeDepth) return;
  Open(info.tag, token.attributes);
  if (info.flags & kPreformatted) afterPreStart_ = true;
}

// Rows and cells need their table; anything else standing in a table outside a cell gets a cell
// of its own, so that its content shows. False when the tag is to be dropped.
bool TreeBuilder::PrepareTableContext(Tag tag) {
  int table = FindOpen(Tag::kTable, {});
  if (tag == Tag::kTd || tag == Tag::kTh) {
    if (table < 0) return false;
    int row = FindOpen(Tag::kTr, {Tag::kTable});
    // Keeps the row and closes the cell still open in it. Without a row, everything above the
    // table is closed, such as a caption, and a row is opened. The search for the row stops at the
    // innermost table, so an outer table's row is never taken.
    PopTo(row >= 0 ? row + 1 : table + 1, false);
    if (row < 0) Open(Tag::kTr, {});
    return true;
  }
  if (tag == Tag::kTr || tag == Tag::kCaption || tag == Tag::kColgroup || tag == Tag::kCol) {
    if (table < 0) return false;
    // A new row closes the previous one with its cell. A col inside an open colgroup is the
    // exception and stays there.
    if (tag != Tag::kCol || Current() != Tag::kColgroup) PopTo(table + 1, false);
    return true;
  }
  Tag current = Current();
  if (current != Tag::kTable && current != Tag::kTr) return true;
  if (tag == Tag::kForm) return false;  // forms between rows are common and hold nothing shown
  if (current == Tag::kTable) Open(Tag::kTr, {});
  Open(Tag::kTd, {});
  return true;
}

void TreeBuilder::CloseImplied(Tag tag) {
  int open = -1;
  if (HasFlag(tag, kClosesP)) {
    open = FindOpen(Tag::kP, kCellBounds);
    if (open >= 0) PopTo(open, true);
  }
  // The list itself is a bound, so the first li of a nested list does not close the outer li that
  // holds it.
  if (tag == Tag::kLi) open = FindOpen(Tag::kLi, kListBounds);
  if (tag == Tag::kDt || tag == Tag::kDd) {
    // FindOpen gives -1 or a stack index that grows with depth, so the larger of the two is the
    // innermost open dt or dd.
    open = std::max(FindOpen(Tag::kDt, {Tag::kDl, Tag::kTable}),
                    FindOpen(Tag::kDd, {Tag::kDl, Tag::kTable}));
  }
  if (tag == Tag::kA) open = FindOpen(Tag::kA, kCellBounds);  // links do not nest
  if (open >= 0) PopTo(open, tag == Tag::kA);
}

int TreeBuilder::FindOpen(Tag tag, std::initializer_list<Tag> bounds) const {
  // Goes from the innermost element outwards and stops before the body, which is therefore never
  // found. The tag is compared before the bounds, so a tag that is itself a bound can still be
  // found.
  for (size_t i = stack_.size() - 1; i > 0; --i) {
    Tag here = doc_.nodes_[stack_[i]].tag;
    if (here == tag) return static_cast<int>(i);
    if (std::find(bounds.begin(), bounds.end(), here) != bounds.end()) return -1;
  }
  return -1;
}

void TreeBuilder::PopTo(size_t stackIndex, bool reopenFormatting) {
  if (stackIndex == 0 || stackIndex >= stack_.size()) return;
  std::vector<int> reopen;
  for (size_t i = stackIndex + 1; i < stack_.size() && reopenFormatting; ++i) {
    if (HasFlag(doc_.nodes_[stack_[i]].tag, kFormatting) && reopen.size() < kMaxReopened)
      reopen.push_back(stack_[i]);
  }
  stack_.resize(stackIndex);
  lastChild_.resize(stackIndex);
  for (int node : reopen) {
    if (stack_.size() >= kMaxTreeDepth) break;
    Open(doc_.nodes_[node].tag, {});
    // Shared, not copied: a long attribute reopened again and again would multiply the page.
    doc_.nodes_[stack_.back()].start = doc_.nodes_[node].start;
    doc_.nodes_[stack_.back()].SetCount(doc_.nodes_[node].Count());
  }
}

void TreeBuilder::EndTag(const Token& token) {
  const Tag tag = token.info->tag;
  if (tag == Tag::kTitle) inTitle_ = false;
  if (tag == Tag::kBr) {  // </br> breaks the line, as browsers read it
    Append(Tag::kBr, {});
    return;
  }
  if (tag == Tag::kUnknown || HasFlag(tag, kTransparent) || HasFlag(tag, kVoid) ||
      tag == Tag::kBody || tag == Tag::kTitle) {
    return;
  }
  if (!FormEndTag(tag)) return;
  int open;
  if (tag == Tag::kTable) {
    open = FindOpen(tag, {});
  } else if (tag == Tag::kTd || tag == Tag::kTh || tag == Tag::kTr || tag == Tag::kCaption) {
    open = FindOpen(tag, {Tag::kTable});
  } else {
    open = FindOpen(tag, kCellBounds);
  }
  if (open < 0 && tag == Tag::kP && Current() != Tag::kTable && Current() != Tag::kTr) {
    Append(Tag::kP, {});  // </p> alone makes an empty paragraph, as browsers read it
    return;
  }
  // A select's options and a button's content are its own: their end tag always ends them.
  const bool control = tag == Tag::kSelect || tag == Tag::kButton;
  if (open >= 0 && !control && InfoOf(tag).display == Display::kInline && BlockAbove(open)) {
    // Text-level end tag with a list or other block opened inside the element: the block stays
    // open. A formatting element stops taking children; the block keeps its looks until it ends.
    if (HasFlag(tag, kFormatting)) {
      stack_.erase(stack_.begin() + open);
      lastChild_.erase(lastChild_.begin() + open);
    }
    return;
  }
  if (open >= 0) PopTo(open, HasFlag(tag, kFormatting));
}

bool TreeBuilder::BlockAbove(size_t stackIndex) const {
  for (size_t i = stackIndex + 1; i < stack_.size(); ++i) {
    if (InfoOf(doc_.nodes_[stack_[i]].tag).display != Display::kInline) return true;
  }
  return false;
}

}  // namespace kolomir::html
