/*
 * Cuts the page into text, start tag and end tag tokens, one for each call of Next, with one
 * position that moves through a view of the page. Markup that yields no token, such as a comment,
 * leaves the kind at kEnd, which tells Next to go on reading. A start tag whose content is not
 * markup leaves its name in rawEndTag_, and the following call takes everything up to that end tag
 * in one piece. The end tag itself is then read as an ordinary tag. The page is only viewed, so
 * its characters must outlive the tokenizer.
 */
#include "html/parse/tokenizer.h"

#include "html/parse/entities.h"
#include "html/parse/tag_table.h"

namespace kolomir::html {
namespace {

bool IsSpace(char16_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsAsciiLetter(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char ToLowerAscii(char16_t c) {
  // Anything outside ASCII becomes '?', so names fit in plain chars and such a letter cannot match
  // one in the tag table.
  return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : (c < 128 ? c : '?'));
}

// Position of the first case-insensitive "</name" at or after from, or npos.
size_t FindEndTag(std::u16string_view page, size_t from, std::string_view name) {
  for (size_t i = page.find(u"</", from); i != std::u16string_view::npos;
       i = page.find(u"</", i + 2)) {
    size_t k = 0;
    // The bound on the page comes before the read, as the page may stop in the middle of the name.
    while (k < name.size() && i + 2 + k < page.size() && ToLowerAscii(page[i + 2 + k]) == name[k])
      ++k;
    if (k == name.size()) return i;
  }
  return std::u16string_view::npos;
}

}  // namespace

void Tokenizer::Next(Token& token) {
  token.kind = Token::Kind::kEnd;
  token.name.clear();
  token.info = nullptr;
  token.attributes.clear();
  token.text.clear();
  while (pos_ < page_.size()) {
    if (!rawEndTag_.empty()) {
      ReadRawContent(token);
      // Skipped or empty content gives no token, but rawEndTag_ is clear by now, so the next round
      // reads the end tag as markup.
      if (token.kind == Token::Kind::kText) return;
      continue;
    }
    if (page_[pos_] == '<' && ReadMarkup(token)) {
      if (token.kind != Token::Kind::kEnd) return;
      continue;
    }
    ReadText(token);
    return;
  }
  return;
}

// At "<": a tag, a comment or a declaration. False when the "<" is plain text.
bool Tokenizer::ReadMarkup(Token& token) {
  std::u16string_view rest = page_.substr(pos_);
  if (rest.size() >= 2 && IsAsciiLetter(rest[1])) {
    ReadTag(token, false);
  } else if (rest.size() >= 3 && rest[1] == '/' && IsAsciiLetter(rest[2])) {
    ReadTag(token, true);
  } else if (rest.substr(0, 4) == u"<!--") {
    // Stepping over the opening first keeps its own dashes from counting as part of the closing
    // marker.
    pos_ += 4;
    SkipTo(u"-->");  // an unterminated comment runs to the end of the page
  } else if (rest.size() >= 2 && (rest[1] == '!' || rest[1] == '?' || rest[1] == '/')) {
    size_t start = pos_;
    SkipTo(u">");  // <!DOCTYPE ...>, <?xml ...?>, </ >
    std::u16string_view keyword = rest.substr(0, std::min<size_t>(rest.size(), 9));
    bool doctype = keyword.size() == 9;
    for (size_t i = 0; doctype && i < 9; ++i) doctype = ToLowerAscii(keyword[i]) == "<!doctype"[i];
    if (doctype && !hasDoctype_) {
      hasDoctype_ = true;
      // The closing ">" is left out when there is one. For <!DOCTYPE html> at 0, pos_ is 15 and
      // end is 14, so " html" is kept with its leading space.
      size_t end = pos_ > start + 9 && page_[pos_ - 1] == '>' ? pos_ - 1 : pos_;
      if (end > start + 9)
        doctype_ = page_.substr(start + 9, std::min<size_t>(end - start - 9, 512));
    }
  } else {
    return false;
  }
  return true;
}

void Tokenizer::SkipTo(std::u16string_view marker) {
  size_t found = page_.find(marker, pos_);
  pos_ = found == std::u16string_view::npos ? page_.size() : found + marker.size();
}

void Tokenizer::ReadTag(Token& token, bool end) {
  pos_ += end ? 2 : 1;
  // A slash ends the name too, so <br/> is read as br.
  while (pos_ < page_.size() && !IsSpace(page_[pos_]) && page_[pos_] != '>' && page_[pos_] != '/')
    token.name.push_back(ToLowerAscii(page_[pos_++]));
  if (token.name.size() > 32) token.name.resize(32);  // no tag is that long; keeps lookups cheap
  token.kind = end ? Token::Kind::kEndTag : Token::Kind::kStartTag;
  // An end tag's attributes are read as well, because that is what moves past its ">", even when a
  // quoted value holds another one.
  ReadAttributes(token);
  if (end) token.attributes.clear();
  const TagInfo& info = LookupTag(token.name);
  token.info = &info;
  if (!end && (info.flags & (kRawText | kRcData))) {
    // Set only after the attributes are read, when pos_ already stands at the first character of
    // the content.
    rawEndTag_ = token.name;
    rawDecode_ = (info.flags & kRcData) != 0;
    rawKeepText_ = rawDecode_ || info.tag == Tag::kStyle;
  }
}

void Tokenizer::ReadAttributes(Token& token) {
  while (pos_ < page_.size()) {
    char16_t c = page_[pos_];
    if (c == '>') {
      ++pos_;
      return;
    }
    if (IsSpace(c) || c == '/') {
      ++pos_;
      continue;
    }
    TokenAttribute attribute;
    while (pos_ < page_.size() && !IsSpace(page_[pos_]) && page_[pos_] != '>' &&
           page_[pos_] != '=' && (page_[pos_] != '/' || attribute.name.empty()))
      attribute.name.push_back(ToLowerAscii(page_[pos_++]));
    while (pos_ < page_.size() && IsSpace(page_[pos_])) ++pos_;
    if (pos_ < page_.size() && page_[pos_] == '=') {
      ++pos_;
      while (pos_ < page_.size() && IsSpace(page_[pos_])) ++pos_;
      ReadAttributeValue(attribute);
    }
    // Attributes beyond the 64th are still scanned, so that the position reaches the end of the
    // tag, but they are not stored.
    if (token.attributes.size() < 64) token.attributes.push_back(std::move(attribute));
  }
}

void Tokenizer::ReadAttributeValue(TokenAttribute& attribute) {
  if (pos_ >= page_.size()) return;
  char16_t quote = page_[pos_];
  size_t end;
  if (quote == '"' || quote == '\'') {
    size_t close = page_.find(quote, pos_ + 1);
    // A quote never closed: the value ends at the tag's end, as old browsers read it.
    if (close == std::u16string_view::npos) close = page_.find('>', pos_ + 1);
    if (close == std::u16string_view::npos) close = page_.size();
    attribute.raw = page_.substr(pos_ + 1, close - pos_ - 1);
    attribute.quoted = true;
    // With a closing ">" in place of the quote, the position stays on it, so that ReadAttributes
    // sees the end of the tag.
    end = close < page_.size() && page_[close] == quote ? close + 1 : close;
  } else {
    // A slash does not end an unquoted value, so href=a/b stays whole.
    size_t stop = pos_;
    while (stop < page_.size() && !IsSpace(page_[stop]) && page_[stop] != '>') ++stop;
    attribute.raw = page_.substr(pos_, stop - pos_);
    end = stop;
  }
  attribute.value = DecodeReferences(attribute.raw, true);
  pos_ = end;
}

void Tokenizer::ReadText(Token& token) {
  size_t start = pos_;
  // The search starts one further on, since the first character may be a "<" that ReadMarkup
  // refused; otherwise the text would be empty and Next would never advance. "a < b" gives two
  // text tokens, "a " and "< b".
  size_t stop = page_.find('<', pos_ + 1);
  if (stop == std::u16string_view::npos) stop = page_.size();
  pos_ = stop;
  token.kind = Token::Kind::kText;
  token.text = DecodeReferences(page_.substr(start, stop - start), false);
}

// Inside script (skipped), style (kept as written) or title and textarea (references decoded).
void Tokenizer::ReadRawContent(Token& token) {
  size_t stop = FindEndTag(page_, pos_, rawEndTag_);
  if (stop == std::u16string_view::npos) stop = page_.size();
  if (rawKeepText_ && stop > pos_) {
    token.kind = Token::Kind::kText;
    std::u16string_view raw = page_.substr(pos_, stop - pos_);
    token.text = rawDecode_ ? DecodeReferences(raw, false) : std::u16string(raw);
  }
  pos_ = stop;
  rawEndTag_.clear();
}

}  // namespace kolomir::html
