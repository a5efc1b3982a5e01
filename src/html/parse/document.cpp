#include "html/parse/document.h"

#include <algorithm>
#include <vector>

#include "base/text1250.h"
#include "html/parse/tree_builder.h"

namespace kolomir::html {
namespace {

// Larger pages are cut here: far beyond any page a disc carries, and it bounds memory.
constexpr size_t kMaxPageBytes = 32 * 1024 * 1024;

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string Escaped(std::u16string_view text) {
  std::string out;
  for (char c : Utf16ToUtf8(text)) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else
      out.push_back(c);
  }
  return out;
}

void DumpNode(const Document& doc, int index, int depth, std::string& out) {
  const Node& node = doc.At(index);
  out.append(static_cast<size_t>(depth) * 2, ' ');
  if (node.tag == Tag::kText) {
    out += "\"" + Escaped(node.text) + "\"\n";
    return;
  }
  out += std::string(InfoOf(node.tag).name);
  for (const Attribute& a : doc.Attributes(index))
    out += " " + a.name + "=\"" + Escaped(a.value) + "\"";
  out += "\n";
}

}  // namespace

Document Document::Parse(std::string_view bytes) {
  bytes = bytes.substr(0, std::min(bytes.size(), kMaxPageBytes));
  Document doc;
  doc.charset_ = DetectCharset(bytes);
  std::u16string page = DecodeBytes(bytes, doc.charset_);
  Tokenizer tokenizer(page);
  TreeBuilder builder(doc);
  for (Token token = tokenizer.Next(); token.kind != Token::Kind::kEnd; token = tokenizer.Next())
    builder.Add(token);
  return doc;
}

const std::vector<Attribute>& Document::Attributes(int node) const {
  int owner = nodes_[node].attributesOf;
  return nodes_[owner == kNoNode ? node : owner].attributes;
}

const Attribute* Document::Find(int node, std::string_view name) const {
  for (const Attribute& a : Attributes(node)) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

std::string Document::BackgroundPicture() const {
  const Attribute* background = Find(kBody, "background");
  return background ? LinkTarget(*background) : std::string();
}

// Depth-first without recursion: the depth of a node is known from its parent chain length,
// kept on a small stack of (node, depth).
std::string Document::Dump() const {
  std::string out;
  std::vector<std::pair<int, int>> pending = {{kBody, 0}};
  while (!pending.empty()) {
    auto [index, depth] = pending.back();
    pending.pop_back();
    DumpNode(*this, index, depth, out);
    std::vector<int> children;
    for (int c = nodes_[index].firstChild; c != kNoNode; c = nodes_[c].next) children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      pending.push_back({*it, depth + 1});
  }
  return out;
}

std::string LinkTarget(const Attribute& href) {
  std::u16string target;
  if (href.quoted) {
    for (char16_t c : href.value) {
      if (c != '\r' && c != '\n') target.push_back(c);
    }
    size_t first = target.find_first_not_of(u" \t");
    size_t last = target.find_last_not_of(u" \t");
    target = first == std::u16string::npos ? u"" : target.substr(first, last - first + 1);
    return Utf16ToCp1250(target);
  }
  std::string raw = Utf16ToCp1250(href.raw);
  if (!raw.empty() && ((raw[0] >= '0' && raw[0] <= '9') || raw[0] == '+' || raw[0] == '-'))
    return UpperCaseLocale(raw);
  return raw;
}

}  // namespace kolomir::html
