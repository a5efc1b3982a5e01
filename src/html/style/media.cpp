#include "html/style/media.h"

#include <algorithm>
#include <optional>
#include <string>

#include "html/style/declarations.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

enum class Answer { kNo, kYes, kUnknown };

Answer Of(bool yes) {
  return yes ? Answer::kYes : Answer::kNo;
}

// "(min-width: 600px)", "(max-width: 40em)", "(prefers-color-scheme: light)".
Answer Feature(std::u16string_view feature, const MediaView& view) {
  size_t colon = feature.find(':');
  if (colon == std::u16string_view::npos) return Answer::kUnknown;  // "(color)", "(width > 1px)"
  std::u16string_view name = Trim(feature.substr(0, colon));
  std::u16string_view value = Trim(feature.substr(colon + 1));
  if (name == u"prefers-color-scheme") return Of(value == u"light");
  int sign = name.starts_with(u"min-") ? 1 : name.starts_with(u"max-") ? -1 : 0;
  if (sign != 0) name.remove_prefix(4);
  std::optional<int> px = CssLengthPx(value, 16, 0);
  if (name != u"width" || view.width <= 0 || !px || value.ends_with(u"%")) return Answer::kUnknown;
  return Of(sign > 0 ? view.width >= *px : sign < 0 ? view.width <= *px : view.width == *px);
}

// One query: [not|only] type [and (feature)]..., or (feature) [and (feature)]...
Answer Query(std::u16string_view query, const MediaView& view) {
  std::u16string lower = LowerAscii(Trim(query));
  std::u16string_view rest = lower;
  bool negate = false;
  if (rest.starts_with(u"not ")) {
    negate = true;
    rest = Trim(rest.substr(4));
  } else if (rest.starts_with(u"only ")) {
    rest = Trim(rest.substr(5));
  }
  Answer answer = Answer::kYes;
  bool first = true;
  while (!rest.empty()) {
    if (!first) {
      if (!rest.starts_with(u"and")) return Answer::kUnknown;
      rest = Trim(rest.substr(3));
    }
    if (rest.starts_with(u"(")) {
      size_t close = rest.find(')');
      if (close == std::u16string_view::npos) return Answer::kUnknown;
      Answer a = Feature(rest.substr(1, close - 1), view);
      if (a == Answer::kUnknown) return a;
      if (a == Answer::kNo) answer = Answer::kNo;
      rest = Trim(rest.substr(close + 1));
    } else if (first) {
      size_t end = std::min(rest.find_first_of(u" \t\n\r("), rest.size());
      std::u16string_view type = rest.substr(0, end);
      if (type != u"screen" && type != u"all") answer = Answer::kNo;
      rest = Trim(rest.substr(end));
    } else {
      return Answer::kUnknown;
    }
    first = false;
  }
  if (first) return Answer::kUnknown;
  return negate ? Of(answer == Answer::kNo) : answer;
}

}  // namespace

bool MediaMatches(std::u16string_view list, const MediaView& view) {
  list = Trim(list);
  if (list.empty()) return true;
  while (!list.empty()) {
    size_t comma = std::min(list.find(','), list.size());
    if (Query(list.substr(0, comma), view) == Answer::kYes) return true;
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return false;
}

}  // namespace kolomir::html
