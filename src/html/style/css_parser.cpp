#include "html/style/css_parser.h"

#include <algorithm>
#include <string>

#include "html/style/values.h"

namespace kolomir::html {
namespace {

bool IsBlank(char16_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

class SheetReader {
 public:
  SheetReader(std::u16string_view text, ParsedSheets& into, const MediaView& media, int depth = 0)
      : text_(text), into_(into), media_(media), depth_(depth) {}

  void Run() {
    while (pos_ < text_.size() && into_.rules.size() < kMaxStyleRules) {
      // Each branch moves pos_ forward by at least one character, which is what makes the loop end
      // on broken text.
      if (SkipFiller()) continue;
      if (text_[pos_] == '@') {
        SkipAtRule();
      } else if (text_[pos_] == '}' || text_[pos_] == ';') {
        ++pos_;  // left over from a broken rule
      } else {
        ReadRule();
      }
    }
  }

 private:
  // Blanks, comments and the markers of a hidden sheet; true when something was skipped.
  bool SkipFiller() {
    std::u16string_view rest = text_.substr(pos_);
    if (IsBlank(rest[0])) {
      ++pos_;
    } else if (rest.starts_with(u"/*")) {
      size_t end = text_.find(u"*/", pos_ + 2);
      pos_ = end == std::u16string_view::npos ? text_.size() : end + 2;
    } else if (rest.starts_with(u"<!--")) {
      pos_ += 4;
    } else if (rest.starts_with(u"-->")) {
      pos_ += 3;
    } else {
      return false;
    }
    return true;
  }

  // The position after the block that opens at `open`, braces nested and strings skipped.
  size_t BlockEnd(size_t open) const {
    // The scan starts on the opening brace, so depth is 1 before a closing one can be met: in
    // "{a{}}" it goes 1, 2, 1, 0 and the result is 5. An unclosed string, comment or block
    // swallows the rest of the text.
    int depth = 0;
    for (size_t i = open; i < text_.size(); ++i) {
      char16_t c = text_[i];
      if (c == '"' || c == '\'') {
        size_t close = text_.find(c, i + 1);
        if (close == std::u16string_view::npos) return text_.size();
        i = close;
      } else if (c == '/' && i + 1 < text_.size() && text_[i + 1] == '*') {
        size_t close = text_.find(u"*/", i + 2);
        if (close == std::u16string_view::npos) return text_.size();
        i = close + 1;
      } else if (c == '{') {
        ++depth;
      } else if (c == '}' && --depth == 0) {
        return i + 1;
      }
    }
    return text_.size();
  }

  void SkipAtRule() {
    size_t stop = AtRuleStop();
    if (stop == std::u16string_view::npos) {
      pos_ = text_.size();
      return;
    }
    if (text_[stop] == ';') {
      pos_ = stop + 1;
      return;
    }
    std::u16string_view prelude = text_.substr(pos_ + 1, stop - pos_ - 1);
    size_t end = BlockEnd(stop);
    if (depth_ < 4 && prelude.starts_with(u"media") && MediaMatches(prelude.substr(5), media_)) {
      size_t inner = end > stop + 1 && text_[end - 1] == '}' ? end - 1 : end;
      SheetReader(text_.substr(stop + 1, inner - stop - 1), into_, media_, depth_ + 1).Run();
    }
    pos_ = end;
  }

  // Where an at-rule's prelude ends: its ";" or "{", not one in quotes (@import url('?a;b')).
  size_t AtRuleStop() const {
    for (size_t i = pos_; i < text_.size(); ++i) {
      char16_t c = text_[i];
      if (c == '"' || c == '\'') i = std::min(text_.find(c, i + 1), text_.size());
      if (c == ';' || c == '{') return i;
    }
    return std::u16string_view::npos;
  }

  void ReadRule() {
    size_t open = text_.find('{', pos_);
    if (open == std::u16string_view::npos) {
      pos_ = text_.size();
      return;
    }
    std::u16string_view prelude = text_.substr(pos_, open - pos_);
    size_t end = BlockEnd(open);
    size_t bodyEnd = end > open + 1 && text_[end - 1] == '}' ? end - 1 : end;
    std::u16string_view body = text_.substr(open + 1, bodyEnd - open - 1);
    pos_ = end;
    // Kept between rules, so that a rule costs no new list.
    std::vector<Selector>& selectors = selectors_;
    selectors.clear();
    // Selectors count against the cap as they are read: a list of millions is never kept.
    while (!prelude.empty() && into_.rules.size() + selectors.size() < kMaxStyleRules) {
      size_t comma = ListComma(prelude);
      if (auto selector = ParseSelector(prelude.substr(0, comma), into_.atoms))
        selectors.push_back(std::move(*selector));
      prelude.remove_prefix(std::min(comma + 1, prelude.size()));
    }
    if (selectors.empty()) return;
    // Most blocks hold no comment: read them in place, not copied.
    std::vector<Declaration> declarations = body.find(u"/*") == std::u16string_view::npos
                                                ? ParseDeclarations(body)
                                                : ParseDeclarations(WithoutComments(body));
    if (declarations.empty()) return;
    uint32_t block = static_cast<uint32_t>(into_.blocks.size());
    into_.blocks.push_back(std::move(declarations));
    for (Selector& selector : selectors) {
      if (into_.rules.size() >= kMaxStyleRules) break;
      into_.rules.push_back({std::move(selector), block});
    }
  }

  // The first comma of a selector list, not one within :not(...), [...] or quotes.
  static size_t ListComma(std::u16string_view prelude) {
    int depth = 0;
    char16_t quote = 0;
    for (size_t i = 0; i < prelude.size(); ++i) {
      char16_t c = prelude[i];
      if (quote) {
        quote = c == quote ? 0 : quote;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '(' || c == '[') {
        ++depth;
      } else if ((c == ')' || c == ']') && depth > 0) {
        --depth;
      } else if (c == ',' && depth == 0) {
        return i;
      }
    }
    return prelude.size();
  }

  static std::u16string WithoutComments(std::u16string_view body) {
    std::u16string out;
    while (!body.empty()) {
      size_t open = body.find(u"/*");
      // With no comment left, open is npos and substr takes all that remains.
      out += body.substr(0, open);
      if (open == std::u16string_view::npos) break;
      size_t close = body.find(u"*/", open + 2);
      body.remove_prefix(close == std::u16string_view::npos ? body.size() : close + 2);
    }
    return out;
  }

  std::u16string_view text_;
  ParsedSheets& into_;
  const MediaView& media_;
  int depth_;
  size_t pos_ = 0;
  std::vector<Selector> selectors_;
};

}  // namespace

void ParseStyleSheet(std::u16string_view text, ParsedSheets& into, const MediaView& media) {
  // Pieces of a media list between marks and a sheet, imported ones first; a text without the
  // mark is one sheet for every medium.
  do {
    std::u16string_view list;
    if (text.starts_with(kSheetMark)) {
      size_t end = std::min(text.find(kSheetMark, 1), text.size());
      list = text.substr(1, end - 1);
      text.remove_prefix(std::min(end + 1, text.size()));
    }
    size_t next = std::min(text.find(kSheetMark), text.size());
    if (MediaMatches(list, media)) SheetReader(text.substr(0, next), into, media).Run();
    text.remove_prefix(next);
  } while (!text.empty());
}

}  // namespace kolomir::html
