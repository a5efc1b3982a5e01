// Quirks or standards: browsers draw a page without a doctype, or with the doctype of an old
// HTML, as the browsers of its time did; an HTML5, strict or XHTML doctype asks for the
// standards. Transitional 4.01 with the address of its DTD is drawn almost as the standards,
// which is the standards here.
#include <string>

#include "html/parse/document.h"

namespace kolomir::html {
namespace {

constexpr std::u16string_view kQuirkyPublic[] = {
    u"-//w3c//dtd html 2",
    u"-//w3c//dtd html 3",
    u"-//w3c//dtd html 4.0 transitional//",
    u"-//w3c//dtd html 4.0 frameset//",
    u"-//w3c//dtd html experimental",
    u"-//w3c//dtd w3 html",
    u"-//w3o//",
    u"-//ietf//",
    u"-//netscape",
    u"-//microsoft",
    u"-//softquad",
    u"-//sq//",
    u"-//spyglass",
    u"-//webtechs",
    u"-//metrius",
    u"-//o'reilly",
    u"-//as//",
    u"-//advasoft",
    u"-//sun microsystems",
};

// The quoted strings after the word, at most two: the public and the system identifier.
int Quoted(std::u16string_view text, std::u16string_view* out) {
  int count = 0;
  for (size_t i = 0; i < text.size() && count < 2; ++i) {
    if (text[i] != '"' && text[i] != '\'') continue;
    size_t close = text.find(text[i], i + 1);
    if (close == std::u16string_view::npos) close = text.size();
    out[count++] = text.substr(i + 1, close - i - 1);
    i = close;
  }
  return count;
}

}  // namespace

bool QuirksDoctype(bool hasDoctype, std::u16string_view doctype) {
  if (!hasDoctype) return true;
  std::u16string lower(doctype);
  for (char16_t& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
  }
  std::u16string_view rest = lower;
  while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\n' || rest[0] == '\r'))
    rest.remove_prefix(1);
  if (!rest.starts_with(u"html") ||
      (rest.size() > 4 && rest[4] != ' ' && rest[4] != '\t' && rest[4] != '\n' && rest[4] != '\r'))
    return true;
  size_t publicAt = rest.find(u"public");
  if (publicAt == std::u16string_view::npos) return false;  // <!DOCTYPE html> and SYSTEM ones
  std::u16string_view ids[2];
  int count = Quoted(rest.substr(publicAt + 6), ids);
  if (count == 0) return false;
  for (std::u16string_view prefix : kQuirkyPublic) {
    if (ids[0].starts_with(prefix)) return true;
  }
  bool transitional401 = ids[0].starts_with(u"-//w3c//dtd html 4.01 transitional//") ||
                         ids[0].starts_with(u"-//w3c//dtd html 4.01 frameset//");
  return transitional401 && count < 2;
}

}  // namespace kolomir::html
