// The names screen readers give the menu's buttons: an entry is named by the title of its page
// when the page has one, else by its picture's base name made readable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolomir {

struct MenuEntry;

// The page's TITLE with its blanks collapsed and trimmed; empty when it has none.
std::u16string PageTitleName(std::string_view pageBytes);
// "cdmenu\gry_akcji" -> "Gry akcji": the name after the last folder, "_", "-" and "." read as
// blanks, blanks collapsed, the first letter upper-cased (Windows-1250 in, UTF-16 out).
std::u16string ReadableBaseName(std::string_view picName);
// The entry's name: the title of its page (the file appDir + Html, its first 64 KB) when the page
// can be read and has one, else its picture's base name made readable.
std::u16string EntryName(const std::string& appDir, const MenuEntry& entry);
// Just the title of the entry's page; empty when it has none or cannot be read.
std::u16string EntryPageTitle(const std::string& appDir, const MenuEntry& entry);

// What the pages' titles share ("Bitownik 12/2026: Gry", "Bitownik 12/2026: Programy"): the
// disc's name ("Bitownik 12/2026"), their common start up to its last separator (":", "-",
// "|", a dash, each followed by a blank), and the length of that start with the separator and
// its blanks, which the buttons' names leave out. Empty titles take no part; fewer than two
// titles, or no separator in their common start, share nothing.
struct SharedTitle {
  std::u16string name;
  size_t length = 0;
};
SharedTitle SharedTitleOf(const std::vector<std::u16string>& titles);
// A title less the shared start, when something is left of it.
std::u16string WithoutShared(const std::u16string& title, const SharedTitle& shared);

}  // namespace kolomir
