// The page's tree. Nodes live in one list and link to each other by index, so that walking a
// deep tree needs no recursion; a parent always comes before its children. Node 0 is the body:
// everything shown hangs below it. A node is small and owns nothing: the characters of all text
// nodes and attributes share one buffer and the attributes of all elements one list, so that a
// page of many megabytes costs few allocations and little memory per node.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "html/chunked_list.h"
#include "html/parse/charset.h"
#include "html/parse/tag_table.h"
#include "html/parse/tokenizer.h"

namespace kolomir::html {

constexpr int kNoNode = -1;

// The largest page the engine reads (the view refuses larger files, the parser cuts them): far
// beyond any page a disc carries, and the densest page of this size lays out in 512 MB.
constexpr size_t kMaxPageBytes = 16 * 1024 * 1024;

// Sixteen bytes: a node's first child, when it has one, is the node right after it (the tree is
// built in document order), and a count needs 24 bits.
struct Node {
  static constexpr uint32_t kMaxCount = (1u << 24) - 1;
  Tag tag = Tag::kText;
  uint8_t countHigh = 0;
  uint16_t countLow = 0;
  int parent = kNoNode;
  int next = kNoNode;
  // A text node's characters in the document's text; an element's attributes in its list (a
  // reopened element shares those of the one it continues).
  uint32_t start = 0;
  uint32_t Count() const { return uint32_t{countHigh} << 16 | countLow; }
  void SetCount(uint32_t count) {
    countHigh = static_cast<uint8_t>(count >> 16);
    countLow = static_cast<uint16_t>(count);
  }
};
static_assert(sizeof(Node) <= 16);

// An attribute of an element: views of the document's characters, valid while it lives.
struct Attribute {
  std::u16string_view name;   // lower case
  std::u16string_view value;  // references decoded
  std::u16string_view raw;    // as written (between the quotes when quoted)
  bool quoted = false;
};

// A style sheet of the page, in document order: the text of a style element, or a sheet linked by
// a link element, whose text the style stage reads through the view (empty until read). A text
// that begins with kSheetMark is pieces of the mark, a media list, the mark, a sheet: a media
// list with conditions, answered at layout, and the sheets a sheet imports (style_sheets.h).
// No sheet holds the mark: it is no character.
constexpr char16_t kSheetMark = 0xFFFF;
struct StyleSource {
  std::u16string text;
  std::string href;  // linked sheets: the name as written, Windows-1250
  bool linked = false;
};

class Document {
 public:
  // Never fails: any bytes give a tree.
  static Document Parse(std::string_view bytes);

  const ChunkedList<Node>& Nodes() const { return nodes_; }
  const Node& At(int index) const { return nodes_[index]; }
  int FirstChild(int node) const {
    size_t next = static_cast<size_t>(node) + 1;
    return next < nodes_.size() && nodes_[next].parent == node ? static_cast<int>(next) : kNoNode;
  }
  static constexpr int kBody = 0;
  // The characters of a text node, references decoded.
  std::u16string_view TextOf(int node) const {
    return std::u16string_view(text_).substr(nodes_[node].start, nodes_[node].Count());
  }
  // The characters of all text nodes together.
  size_t TextLength() const { return textLength_; }
  // The attribute of an element, or nothing.
  std::optional<Attribute> Find(int node, std::string_view name) const;
  // Calls visit with each attribute of an element, its own or those it shares.
  template <typename Visit>
  void ForEachAttribute(int node, Visit&& visit) const {
    for (const StoredAttribute& a : AttributesOf(node)) visit(View(a));
  }

  Charset PageCharset() const { return charset_; }
  const std::u16string& Title() const { return title_; }
  // The href of a base element, Windows-1250, blanks trimmed; empty when there is none.
  const std::string& BaseHref() const { return baseHref_; }
  // The body's background picture as written (Windows-1250); the painter tiles it.
  std::string BackgroundPicture() const;

  const std::vector<StyleSource>& StyleSources() const { return styleSources_; }
  // Drawn as the browsers of the time drew pages (doctype.cpp): no doctype, or an old one.
  bool Quirks() const { return quirks_; }
  // What the page's doctype says after the keyword; empty when it has none.
  const std::u16string& Doctype() const { return doctype_; }
  // The text of a linked sheet, once read.
  void SetLinkedSheet(size_t index, std::u16string text) {
    styleSources_[index].text = std::move(text);
  }

  // The tree as indented text, one node a line; tests compare it.
  std::string Dump() const;

 private:
  friend class TreeBuilder;
  // An attribute's characters stand in text_: its value, then what was written when that
  // differs from the value; its name where the name was first kept. A sixth of what owning
  // strings would cost. A value is shorter than the page, which has at most 1 << 24 characters.
  struct StoredAttribute {
    uint32_t nameStart = 0;
    uint32_t start = 0;
    uint32_t valueLength : 24 = 0;
    uint32_t nameLength : 8 = 0;
    uint32_t rawLength : 24 = 0;
    uint32_t quoted : 1 = 0;
    uint32_t ownRaw : 1 = 0;
  };
  static_assert(sizeof(StoredAttribute) <= 16);
  // Pages repeat a few names thousands of times: names met lately, by their length and their
  // first and last letters, are kept once (one that lost its place is kept again).
  struct KeptName {
    uint32_t start = 0;
    uint32_t length = 0;  // 0: none yet
  };
  using KeptNames = std::array<KeptName, 64>;
  StoredAttribute Keep(const TokenAttribute& attribute, KeptNames& names);
  Attribute View(const StoredAttribute& stored) const;
  std::span<const StoredAttribute> AttributesOf(int node) const;

  ChunkedList<Node> nodes_;
  std::u16string text_;  // the characters of text nodes and of attributes
  size_t textLength_ = 0;
  std::vector<StoredAttribute> attributes_;
  std::vector<StoredAttribute> bodyAttributes_;  // gathered from every body tag of the page
  Charset charset_ = Charset::kWindows1250;
  std::u16string title_;
  std::string baseHref_;
  std::vector<StyleSource> styleSources_;
  std::u16string doctype_;
  bool quirks_ = true;
};

bool QuirksDoctype(bool hasDoctype, std::u16string_view doctype);

// A link's target as the view hands it out: quoted values keep what stands between the quotes
// (references decoded, line breaks dropped, blanks trimmed); unquoted ones what stands up to the
// next blank, upper-cased when they begin with a digit or a sign. Windows-1250.
std::string LinkTarget(const Attribute& href);

}  // namespace kolomir::html
