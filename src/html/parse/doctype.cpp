// Quirks or standards: browsers draw a page without a doctype, or with the doctype of an old
// HTML, as the browsers of its time did; an HTML5, strict or XHTML doctype asks for the
// standards. Transitional 4.01 with the address of its DTD is drawn almost as the standards,
// which is the standards here.
#include <string>

#include "html/parse/document.h"

namespace kolomir::html {
namespace {

// The public identifiers of old HTML, as they begin, after "-//".
constexpr std::string_view kQuirkyPublic[] = {
    "w3c//dtd html 2",
    "w3c//dtd html 3",
    "w3c//dtd html 4.0 transitional//",
    "w3c//dtd html 4.0 frameset//",
    "w3c//dtd html experimental",
    "w3c//dtd w3 html",
    "w3o//",
    "ietf//",
    "netscape",
    "microsoft",
    "softquad",
    "sq//",
    "spyglass",
    "webtechs",
    "metrius",
    "o'reilly",
    "as//",
    "advasoft",
    "sun microsystems",
};

}  // namespace

bool QuirksDoctype(bool hasDoctype, std::u16string_view doctype) {
  if (!hasDoctype) return true;
  // Lower case, blanks as spaces, quotes as one kind.
  std::string text;
  for (char16_t c : doctype) {
    char a = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32)
             : c < 0x80           ? static_cast<char>(c)
                                  : '?';
    text += a == '\t' || a == '\n' || a == '\r' ? ' ' : a == '\'' ? '"' : a;
  }
  size_t name = text.find_first_not_of(' ');
  if (name == std::string::npos || text.compare(name, 4, "html") != 0 ||
      (text.size() > name + 4 && text[name + 4] != ' '))
    return true;
  size_t open = text.find('"', text.find(" public", name));
  if (text.find(" public", name) == std::string::npos || open == std::string::npos)
    return false;  // <!DOCTYPE html> and SYSTEM ones
  size_t close = std::min(text.find('"', open + 1), text.size());
  std::string_view id = std::string_view(text).substr(open + 1, close - open - 1);
  bool system = text.find('"', close + 1) != std::string::npos;
  if (id.starts_with("-//")) {
    for (std::string_view prefix : kQuirkyPublic) {
      if (id.substr(3).starts_with(prefix)) return true;
    }
  }
  return !system && (id.starts_with("-//w3c//dtd html 4.01 transitional//") ||
                     id.starts_with("-//w3c//dtd html 4.01 frameset//"));
}

}  // namespace kolomir::html
