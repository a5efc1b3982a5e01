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

// "(min-width: 600px)", "(width <= 40em)", "(prefers-color-scheme: light)".
Answer Feature(std::u16string_view feature, const MediaView& view) {
  feature = Trim(feature);
  size_t colon = feature.find(':');
  std::u16string_view name, value;
  char op = '=';
  bool orEqual = true;
  if (colon != std::u16string_view::npos) {
    name = Trim(feature.substr(0, colon));
    value = Trim(feature.substr(colon + 1));
    if (name.starts_with(u"min-")) op = '>';
    if (name.starts_with(u"max-")) op = '<';
    if (op != '=') name.remove_prefix(4);
  } else if (size_t at = feature.find_first_of(u"<>="); at != std::u16string_view::npos) {
    name = Trim(feature.substr(0, at));  // the level 4 form: "width >= 600px"
    op = static_cast<char>(feature[at]);
    size_t rest = at + 1;
    orEqual = op == '=';
    if (rest < feature.size() && feature[rest] == '=') {
      orEqual = true;
      ++rest;
    }
    value = Trim(feature.substr(rest));
  } else {
    return Answer::kUnknown;  // a bare "(color)" or "(hover)"
  }
  if (EqualsIgnoreCase(name, "prefers-color-scheme")) return Of(EqualsIgnoreCase(value, "light"));
  if (EqualsIgnoreCase(name, "prefers-reduced-motion"))
    return Of(EqualsIgnoreCase(value, "no-preference"));
  if (!EqualsIgnoreCase(name, "width") || view.width <= 0) return Answer::kUnknown;
  std::optional<int> px = CssLengthPx(value, 16, 0);
  if (!px || value.ends_with(u"%")) return Answer::kUnknown;
  if (op == '>') return Of(orEqual ? view.width >= *px : view.width > *px);
  if (op == '<') return Of(orEqual ? view.width <= *px : view.width < *px);
  return Of(view.width == *px);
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
