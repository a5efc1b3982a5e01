/*
 * Turns a page's bytes into a Document and reads its attributes back. Parse cuts the bytes, picks
 * the charset, decodes, and feeds the tokenizer's tokens to a TreeBuilder that fills the document.
 * Keep packs an attribute into the shared text as offsets and lengths, and View makes string views
 * of them again for Find and LinkTarget. Because nodes and attributes refer to the text by index,
 * the buffers may be reallocated at the end of parsing without anything to mend.
 */
#include "html/parse/document.h"

#include <algorithm>
#include <vector>

#include "base/text1250.h"
#include "html/parse/tree_builder.h"

namespace kolomir::html {

Document Document::Parse(std::string_view bytes) {
  // Cut before decoding, so that the 24-bit counts and 32-bit offsets kept later are enough.
  bytes = bytes.substr(0, std::min(bytes.size(), kMaxPageBytes));
  Document doc;
  doc.charset_ = DetectCharset(bytes);
  std::u16string page = DecodeBytes(bytes, doc.charset_);
  Tokenizer tokenizer(page);
  // Room at once for the text a page of text has, so that it is not copied as it grows.
  doc.text_.reserve(page.size());
  TreeBuilder builder(doc);
  Token token;
  for (tokenizer.Next(token); token.kind != Token::Kind::kEnd; tokenizer.Next(token))
    builder.Add(token);
  doc.doctype_ = tokenizer.Doctype();
  // The flag is passed beside the text because an empty doctype_ does not tell whether the page
  // had one.
  doc.quirks_ = QuirksDoctype(tokenizer.HasDoctype(), doc.doctype_);
  // A page of many tags used little of that room, and the attributes' list may have grown to
  // twice what it holds; the layout that follows needs the memory.
  if (doc.text_.capacity() - doc.text_.size() > doc.text_.capacity() / 8) doc.text_.shrink_to_fit();
  // Copied only when more than an eighth is spare: with room for 800, 700 entries stay and 699 are
  // copied. Old and new list exist together for a moment.
  if (doc.attributes_.capacity() - doc.attributes_.size() > doc.attributes_.capacity() / 8)
    doc.attributes_ = std::vector<StoredAttribute>(doc.attributes_.begin(), doc.attributes_.end());
  return doc;
}

// The names table holds offsets into text_, so it must be used with one document only. Characters
// go in as name (if not kept already), value, then raw text if it differs.
Document::StoredAttribute Document::Keep(const TokenAttribute& attribute, KeptNames& names) {
  StoredAttribute stored;
  // No attribute the engine reads has a longer name; a longer one never matches.
  const size_t nameLength = std::min<size_t>(attribute.name.size(), 255);
  const std::string_view name(attribute.name.data(), nameLength);
  // For "href" this is 4 * 7 + 104 * 3 + 102 = 442, slot 58 of 64. Names that fall on one slot
  // push each other out, which costs room but never gives a wrong name, since the characters are
  // compared below.
  const size_t hash = nameLength == 0 ? 0
                                      : nameLength * 7 + static_cast<unsigned char>(name[0]) * 3 +
                                            static_cast<unsigned char>(name.back());
  KeptName& kept = names[hash % names.size()];
  auto same = [&](char c, char16_t d) { return static_cast<unsigned char>(c) == d; };
  if (kept.length != nameLength || nameLength == 0 ||
      !std::equal(name.begin(), name.end(), text_.begin() + kept.start, same)) {
    // The start is taken before the characters are added, while the size of text_ is still where
    // the name will begin.
    kept = {static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(nameLength)};
    for (char c : name) text_.push_back(static_cast<unsigned char>(c));
  }
  stored.nameStart = kept.start;
  stored.nameLength = static_cast<uint32_t>(nameLength);
  // The largest length the 24-bit fields hold; a longer one would lose its high bits.
  constexpr size_t kMostLength = (1u << 24) - 1;
  stored.start = static_cast<uint32_t>(text_.size());
  stored.valueLength = static_cast<uint32_t>(std::min(attribute.value.size(), kMostLength));
  text_.append(attribute.value, 0, stored.valueLength);
  stored.ownRaw = attribute.raw != attribute.value;
  stored.rawLength = static_cast<uint32_t>(std::min(attribute.raw.size(), kMostLength));
  if (stored.ownRaw) text_.append(attribute.raw, 0, stored.rawLength);
  stored.quoted = attribute.quoted;
  return stored;
}

// With start 100, value "a&b" and raw "a&amp;b", the raw view begins at 103 and is 7 long; when
// both are equal they share the characters at 100. The views break once text_ grows.
Attribute Document::View(const StoredAttribute& a) const {
  std::u16string_view text(text_);
  return Attribute{text.substr(a.nameStart, a.nameLength), text.substr(a.start, a.valueLength),
                   text.substr(a.ownRaw ? a.start + a.valueLength : a.start, a.rawLength),
                   static_cast<bool>(a.quoted)};
}

std::span<const Document::StoredAttribute> Document::AttributesOf(int node) const {
  if (node == kBody) return bodyAttributes_;
  const Node& n = nodes_[node];
  // A text node's start and count point into text_, and would pick unrelated entries of the
  // attribute list.
  if (n.tag == Tag::kText) return {};
  return std::span<const StoredAttribute>(attributes_).subspan(n.start, n.Count());
}

// The first attribute of that name wins. Stored names are lower case and compared exactly, so name
// must be lower case too.
std::optional<Attribute> Document::Find(int node, std::string_view name) const {
  for (const StoredAttribute& a : AttributesOf(node)) {
    if (a.nameLength != name.size()) continue;
    if (!name.empty() && text_[a.nameStart] != static_cast<unsigned char>(name[0])) continue;
    if (std::equal(name.begin(), name.end(), text_.begin() + a.nameStart,
                   [](char c, char16_t d) { return static_cast<unsigned char>(c) == d; }))
      return View(a);
  }
  return std::nullopt;
}

std::string Document::BackgroundPicture() const {
  std::optional<Attribute> background = Find(kBody, "background");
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
    // Text of blanks only has no first position, and substr would throw on it.
    target = first == std::u16string::npos ? u"" : target.substr(first, last - first + 1);
    return Utf16ToCp1250(target);
  }
  std::string raw = Utf16ToCp1250(href.raw);
  if (!raw.empty() && ((raw[0] >= '0' && raw[0] <= '9') || raw[0] == '+' || raw[0] == '-'))
    return UpperCaseLocale(raw);
  return raw;
}

}  // namespace kolomir::html
