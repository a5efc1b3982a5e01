// The names screen readers give the menu's buttons: an entry is named by the title of its page
// when the page has one, else by its picture's base name made readable.
#pragma once

#include <string>
#include <string_view>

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

}  // namespace kolomir
