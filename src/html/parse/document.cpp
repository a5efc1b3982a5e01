#include "html/parse/document.h"

#include <algorithm>
#include <vector>

#include "base/text1250.h"
#include "html/parse/tree_builder.h"

namespace kolomir::html {
namespace {

// Larger pages are cut here: far beyond any page a disc carries, and it bounds memory.
constexpr size_t kMaxPageBytes = 32 * 1024 * 1024;

}  // namespace

Document Document::Parse(std::string_view bytes) {
  bytes = bytes.substr(0, std::min(bytes.size(), kMaxPageBytes));
  Document doc;
  doc.charset_ = DetectCharset(bytes);
  std::u16string page = DecodeBytes(bytes, doc.charset_);
  Tokenizer tokenizer(page);
  // Room at once for what a dense page needs, so that the lists are not copied as they grow.
  // Room never used costs no memory: the system gives a page of memory only once it is written.
  doc.text_.reserve(page.size());
  doc.nodes_.reserve(page.size() / 12);
  TreeBuilder builder(doc);
  Token token;
  for (tokenizer.Next(token); token.kind != Token::Kind::kEnd; tokenizer.Next(token))
    builder.Add(token);
  return doc;
}

std::span<const Attribute> Document::Attributes(int node) const {
  if (node == kBody) return bodyAttributes_;
  const Node& n = nodes_[node];
  if (n.tag == Tag::kText) return {};
  return std::span<const Attribute>(attributes_).subspan(n.start, n.count);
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
