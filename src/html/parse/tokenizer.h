// A tolerant tokenizer over the decoded page: tags with their attributes, text with character
// references decoded, comments and declarations skipped. Any input yields tokens; every scan moves
// forward, so the time is linear in the page size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "html/parse/tag_table.h"

namespace kolomir::html {

// An attribute as read; the document keeps its characters in its own text (document.h).
struct TokenAttribute {
  std::string name;      // lower case
  std::u16string value;  // references decoded
  std::u16string raw;    // as written (between the quotes when quoted)
  bool quoted = false;
};

struct Token {
  enum class Kind { kText, kStartTag, kEndTag, kEnd };
  Kind kind = Kind::kEnd;
  std::string name;               // lower-case tag name
  const TagInfo* info = nullptr;  // tags: what the tag table says of the name
  std::vector<TokenAttribute> attributes;
  std::u16string text;  // kText: decoded text
};

class Tokenizer {
 public:
  explicit Tokenizer(std::u16string_view page) : page_(page) {}
  // The next token; kEnd once the page is used up. Reading into the same token again and again
  // reuses its room.
  void Next(Token& token);
  // What the page's first <!DOCTYPE ...> says after the keyword, at most 512 characters; empty
  // when it has none.
  const std::u16string& Doctype() const { return doctype_; }
  bool HasDoctype() const { return hasDoctype_; }

 private:
  bool ReadMarkup(Token& token);
  void ReadTag(Token& token, bool end);
  void ReadAttributes(Token& token);
  void ReadAttributeValue(TokenAttribute& attribute);
  void SkipTo(std::u16string_view marker);
  void ReadText(Token& token);
  void ReadRawContent(Token& token);

  std::u16string_view page_;
  size_t pos_ = 0;
  std::string rawEndTag_;  // inside script, style, title...: the tag that ends the content
  bool rawKeepText_ = false;
  // Title and textarea decode references; a style sheet is kept as written.
  bool rawDecode_ = false;
  std::u16string doctype_;
  bool hasDoctype_ = false;
};

}  // namespace kolomir::html
