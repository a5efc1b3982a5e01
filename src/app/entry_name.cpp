/*
 * Names a menu entry from its page's title or, when that comes back empty, from its picture's file
 * name. An entry without a page, an unreadable page and a page without a title all give the same
 * empty string, so testing for emptiness is enough. The shared start is measured in the titles as
 * passed in, so its length fits only those same strings.
 */
#include "app/entry_name.h"

#include "base/file.h"
#include "base/text1250.h"
#include "html/parse/document.h"
#include "menu/menu_config.h"
#include "menu/text_rules.h"

namespace kolomir {
namespace {

bool Blank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0;
}

std::u16string Collapsed(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (!Blank(c))
      out += c;
    else if (!out.empty() && out.back() != u' ')
      out += u' ';
  }
  if (!out.empty() && out.back() == u' ') out.pop_back();
  return out;
}

constexpr int64_t kTitleSearchBytes = 64 * 1024;  // a title stands in the page's head

std::string PageStart(const std::string& path) {
  InputFile file = InputFile::Open(path, InputFile::Sharing::Read);
  if (!file.IsOpen()) return {};
  std::string bytes(kTitleSearchBytes, '\0');
  int64_t got = file.Read(bytes.data(), kTitleSearchBytes);
  // A failed read leaves an empty string, and a file shorter than the buffer loses the zero
  // padding.
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

}  // namespace

std::u16string PageTitleName(std::string_view pageBytes) {
  return Collapsed(html::Document::Parse(pageBytes).Title());
}

std::u16string ReadableBaseName(std::string_view picName) {
  size_t slash = picName.find_last_of("\\/");
  std::string base(slash == std::string_view::npos ? picName : picName.substr(slash + 1));
  for (char& c : base)
    if (c == '_' || c == '-' || c == '.') c = ' ';
  std::u16string name = Collapsed(Cp1250ToUtf16(base));
  if (!name.empty()) {
    // UpperCaseLocale is given Windows-1250 bytes here, so the first letter is converted there and
    // back.
    std::string first = Utf16ToCp1250(name.substr(0, 1));
    name.replace(0, 1, Cp1250ToUtf16(UpperCaseLocale(first)));
  }
  return name;
}

std::u16string EntryPageTitle(const std::string& appDir, const MenuEntry& entry) {
  return IsBlank(entry.Html) ? std::u16string() : PageTitleName(PageStart(appDir + entry.Html));
}

std::u16string EntryName(const std::string& appDir, const MenuEntry& entry) {
  std::u16string title = EntryPageTitle(appDir, entry);
  return title.empty() ? ReadableBaseName(entry.PicName) : title;
}

SharedTitle SharedTitleOf(const std::vector<std::u16string>& titles) {
  const std::u16string* first = nullptr;
  size_t common = 0, count = 0;
  for (const std::u16string& title : titles) {
    if (title.empty()) continue;
    if (!first) {
      first = &title;
      common = title.size();
    }
    size_t i = 0;
    while (i < common && i < title.size() && title[i] == (*first)[i]) ++i;
    common = i;
    ++count;
  }
  if (count < 2) return {};
  size_t cut = 0;  // just past the last separator followed by a blank
  // The blank after the separator must be shared too, hence i + 1 < common. For "Bitownik 12/2026:
  // Gry" and "Bitownik 12/2026: Programy" common is 18, the colon is at 16 and cut becomes 17. The
  // name is then the first 16 characters, and length moves past the blank to 18.
  for (size_t i = 0; i + 1 < common; ++i) {
    const char16_t c = (*first)[i];
    const bool separator = c == u':' || c == u'-' || c == u'|' || c == 0x2013 || c == 0x2014;
    if (separator && (*first)[i + 1] == u' ') cut = i + 1;
  }
  if (cut == 0) return {};
  SharedTitle shared{Collapsed(first->substr(0, cut - 1)), cut};
  while (shared.length < common && (*first)[shared.length] == u' ') ++shared.length;
  if (shared.name.empty()) return {};
  return shared;
}

std::u16string WithoutShared(const std::u16string& title, const SharedTitle& shared) {
  // A title no longer than the shared start is returned whole, not as an empty name.
  return shared.length && title.size() > shared.length ? title.substr(shared.length) : title;
}

}  // namespace kolomir
