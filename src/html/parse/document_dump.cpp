// Document::Dump, for tests: in a file of its own, so the exe, which never calls it, leaves it out.
#include <vector>

#include "html/parse/document.h"
#include "html/parse/tag_table.h"

namespace kolomir::html {
namespace {

// Writes one to four bytes for a character, by its size: U+0105 becomes C4 85.
std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    // A high surrogate that ends the text has no partner to read, and is written by itself as
    // three bytes.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The ++i consumes the second half, so
      // the loop does not write it again.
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

// Keeps a node on one line of the dump. Testing single bytes after the conversion is enough,
// because the bytes of a longer UTF-8 sequence are 0x80 or above and cannot look like a line break
// or a tab.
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
    out += '"';
    out += Escaped(doc.TextOf(index));
    out += "\"\n";
    return;
  }
  // An unknown element has an empty name, so its line shows only the indent and its attributes.
  out += std::string(InfoOf(node.tag).name);
  doc.ForEachAttribute(index, [&](const Attribute& a) {
    out += ' ';
    for (char16_t c : a.name) out += static_cast<char>(c);  // names are ASCII
    out += "=\"";
    out += Escaped(a.value);
    out += '"';
  });
  out += "\n";
}

}  // namespace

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
    // Siblings are linked forwards only, so they are gathered first and then pushed from last to
    // first. With children 1 and 4, 4 is pushed before 1, and 1 with its whole subtree is written
    // before 4 is popped.
    for (int c = FirstChild(index); c != kNoNode; c = nodes_[c].next) children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      pending.push_back({*it, depth + 1});
  }
  return out;
}

}  // namespace kolomir::html
