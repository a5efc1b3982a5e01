// Quirks or standards: browsers draw a page without a doctype, or with the doctype of an old
// HTML, as the browsers of its time did; an HTML5, strict or XHTML doctype asks for the
// standards. Transitional 4.01 with the address of its DTD is drawn almost as the standards,
// which is the standards here.
#include "html/parse/document.h"

namespace kolomir::html {
namespace {

// The public identifiers of the HTML that browsers draw by the standards, as they begin, in
// lower case: any other (HTML 2 and 3.2, 4.0 transitional, the vendors' own) is drawn in quirks.
constexpr const char* kStandardPublic[] = {"-//w3c//dtd xhtml", "-//w3c//dtd html 4.01",
                                           "-//w3c//dtd html 4.0//", nullptr};

bool StartsWith(std::u16string_view text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    char16_t c = text[i] >= 'A' && text[i] <= 'Z' ? text[i] + 32 : text[i];
    if (c != static_cast<unsigned char>(prefix[i])) return false;
  }
  return true;
}

}  // namespace

bool QuirksDoctype(bool hasDoctype, std::u16string_view doctype) {
  if (!hasDoctype) return true;
  size_t name = doctype.find_first_not_of(u" \t\r\n");
  doctype.remove_prefix(std::min(name, doctype.size()));
  if (!StartsWith(doctype, "html") || (doctype.size() > 4 && doctype[4] > ' ')) return true;
  // The public identifier, then whether the DTD's address follows it.
  size_t open = doctype.find_first_of(u"\"'");
  std::u16string_view rest =
      doctype.substr(std::min(doctype.find_first_not_of(u" \t\r\n", 4), doctype.size()));
  if (open == std::u16string_view::npos || !StartsWith(rest, "public"))
    return false;  // <!DOCTYPE html> and SYSTEM ones
  size_t close = std::min(doctype.find(doctype[open], open + 1), doctype.size());
  std::u16string_view id = doctype.substr(open + 1, close - open - 1);
  bool system = doctype.find_first_of(u"\"'", close + 1) != std::u16string_view::npos;
  bool standard = false;
  for (const char* const* prefix = kStandardPublic; *prefix; ++prefix)
    standard |= StartsWith(id, *prefix);
  // 4.01 transitional or frameset without its DTD's address is drawn as old browsers did.
  return !standard || (!system && StartsWith(id, "-//w3c//dtd html 4.01 "));
}

}  // namespace kolomir::html
