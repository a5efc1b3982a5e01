/*
 * Answers a media query list for a page view: the list is lowered and split at commas, each query
 * gives a yes, no or unknown from its type and its bracketed features, and the first query that
 * holds ends the search. An unknown answer makes its query fail, negated or not.
 */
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
  // An em is 16 pixels here whatever the page's font: (max-width: 40em) is 640, so a view of 600
  // answers yes. A percentage has no base to go by, so the next test makes it unknown.
  std::optional<int> px = CssLengthPx(value, 16, 0);
  if (name != u"width" || view.width <= 0 || !px || value.ends_with(u"%")) return Answer::kUnknown;
  return Of(sign > 0 ? view.width >= *px : sign < 0 ? view.width <= *px : view.width == *px);
}

}  // namespace

// Each query: [not|only] type [and (feature)]..., or (feature) [and (feature)]...
bool MediaMatches(std::u16string_view list, const MediaView& view) {
  if (Trim(list).empty()) return true;
  std::u16string lower = LowerAscii(list);
  std::u16string_view rest = lower;
  while (!rest.empty()) {
    size_t comma = std::min(rest.find(','), rest.size());
    std::u16string_view query = Trim(rest.substr(0, comma));
    rest.remove_prefix(std::min(comma + 1, rest.size()));
    bool negate = query.starts_with(u"not ");
    if (negate || query.starts_with(u"only ")) query = Trim(query.substr(query.find(' ')));
    Answer answer =
        query.empty() ? Answer::kUnknown
        : query.starts_with(u"screen") || query.starts_with(u"all") || query.starts_with(u"(")
            ? Answer::kYes
            : Answer::kNo;
    for (size_t open = query.find('('); open != std::u16string_view::npos;
         open = query.find('(', open + 1)) {
      size_t close = query.find(')', open);
      Answer a = close == std::u16string_view::npos
                     ? Answer::kUnknown
                     : Feature(query.substr(open + 1, close - open - 1), view);
      // Features join as "and": a no survives a later yes, while an unknown replaces either and
      // ends the query.
      if (a == Answer::kUnknown || answer == Answer::kYes) answer = a;
      if (answer == Answer::kUnknown) break;
    }
    // With "not", a plain no is needed: "not print" holds, while "not (color)" stays unknown and
    // fails.
    if (answer != Answer::kUnknown && (answer == Answer::kYes) != negate) return true;
  }
  return false;
}

}  // namespace kolomir::html
