/*
 * Writes the reader tree as indented text, one element a line, taking order and depth from Walk.
 * Elements that Finish unhooked do not appear, as Walk follows only the child lists.
 */
#include "html/page/reader_tree.h"

namespace kolomir::html {

std::string ReaderTree::Dump() const {
  // Indexed by ReaderRole, so a role added to the enum needs its name at the same place here.
  static const char* const kRoles[] = {"document", "heading", "paragraph", "list",
                                       "item",     "table",   "row",       "cell",
                                       "header",   "link",    "picture"};
  std::string out;
  Walk([&](int i, int depth) {
    const ReaderElement& e = elements_[i];
    out += std::string(2 * depth, ' ') + kRoles[static_cast<int>(e.role)];
    // Level 0 means none, so a second-level heading reads "heading2" and other roles get no
    // number.
    if (e.level) out += std::to_string(e.level);
    if (e.link >= 0) out += " #" + std::to_string(e.link);
    out += " \"";
    for (char16_t c : e.name) {  // UTF-8
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    out += "\"\n";
  });
  return out;
}

}  // namespace kolomir::html
