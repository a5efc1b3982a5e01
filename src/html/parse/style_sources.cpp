// Style and link elements as the page's style sheets. Only sheets for the screen count: a page
// often carries a print sheet beside the one it is shown with.
#include <algorithm>

#include "html/parse/tree_builder.h"

namespace kolomir::html {
namespace {

constexpr size_t kMaxStyleSources = 32;

const std::u16string* Value(const std::vector<TokenAttribute>& attributes, std::string_view name) {
  for (const TokenAttribute& a : attributes) {
    if (a.name == name) return &a.value;
  }
  return nullptr;
}

// Whether a blank- or comma-separated list holds the word, ignoring ASCII case.
bool HasWord(std::u16string_view list, std::u16string_view word) {
  std::u16string lower(list);
  for (char16_t& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
    if (c == ',' || c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  std::u16string_view rest = lower;
  while (!rest.empty()) {
    size_t end = std::min(rest.find(' '), rest.size());
    if (rest.substr(0, end) == word) return true;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return false;
}

bool ForTheScreen(const std::vector<TokenAttribute>& attributes) {
  auto blank = [](const std::u16string* v) {
    return !v || v->find_first_not_of(u" \t\r\n") == std::u16string::npos;
  };
  const std::u16string* type = Value(attributes, "type");
  if (!blank(type) && !HasWord(*type, u"text/css")) return false;
  const std::u16string* media = Value(attributes, "media");
  // A list with conditions is answered when the view's width is known (media.h).
  return blank(media) || HasWord(*media, u"screen") || HasWord(*media, u"all") ||
         media->find('(') != std::u16string::npos;
}

// A media list with conditions goes before the sheet's text, for the style stage to answer.
std::u16string MediaConditions(const std::vector<TokenAttribute>& attributes) {
  const std::u16string* media = Value(attributes, "media");
  std::u16string text;
  if (media && media->find('(') != std::u16string::npos) {
    text = *media;
    text.insert(text.begin(), kSheetMark);
    text += kSheetMark;
  }
  return text;
}

}  // namespace

void TreeBuilder::StyleSheet(Tag tag, const std::vector<TokenAttribute>& attributes) {
  bool wanted = ForTheScreen(attributes) && doc_.styleSources_.size() < kMaxStyleSources;
  if (tag == Tag::kStyle) {
    inStyle_ = true;
    keepingStyle_ = wanted;
    if (wanted) doc_.styleSources_.emplace_back().text = MediaConditions(attributes);
    return;
  }
  const std::u16string* rel = Value(attributes, "rel");
  if (!wanted || !rel || !HasWord(*rel, u"stylesheet") || HasWord(*rel, u"alternate")) return;
  for (const TokenAttribute& a : attributes) {
    if (a.name != "href") continue;
    StyleSource linked;
    linked.href = LinkTarget(Attribute{{}, a.value, a.value, true});
    linked.linked = true;
    linked.text = MediaConditions(attributes);
    if (!linked.href.empty()) doc_.styleSources_.push_back(std::move(linked));
    return;
  }
}

}  // namespace kolomir::html
