// Helpers for the page engine's tests: pages laid out on the fake font (every character is half
// the font size wide; 16 px text is 8 px a character and 16 px a line) with pictures of known size.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "html/fake_font.h"
#include "html/page/page.h"
#include "html/style/style_sheets.h"

namespace kolomir::html::testing {

class FakePictures : public PictureSizes {
 public:
  FakePictures() {
    sizes_["pic.gif"] = {40, 30};
    sizes_["css/bg.gif"] = {10, 8};
  }
  std::optional<PictureSize> SizeOf(const std::string& src) override {
    auto found = sizes_.find(src);
    if (found == sizes_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, PictureSize> sizes_;
};

struct Laid {
  FakeFontMetrics metrics;
  FakePictures pictures;
  Document doc;
  Page page;
};

// Page settings with no body margin, so positions in tests are plain.
inline PageSettings NoMargin() {
  PageSettings settings;
  settings.marginPx = 0;
  return settings;
}

inline std::unique_ptr<Laid> Lay(std::string_view html, int width,
                                 PageSettings settings = NoMargin()) {
  auto laid = std::make_unique<Laid>();
  laid->doc = Document::Parse(html);
  laid->page = LayoutPage(laid->doc, settings, laid->metrics, laid->pictures, width);
  return laid;
}

// Linked style sheets by name, as the view would read them from the disc.
class FakeSheetFiles : public StyleSheetFiles {
 public:
  explicit FakeSheetFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  std::optional<std::string> Read(const std::string& href) override {
    auto found = files_.find(href);
    if (found == files_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, std::string> files_;
};

inline std::unique_ptr<Laid> LayWithSheets(std::string_view html, int width,
                                           std::map<std::string, std::string> sheets,
                                           PageSettings settings = NoMargin()) {
  auto laid = std::make_unique<Laid>();
  laid->doc = Document::Parse(html);
  FakeSheetFiles files(std::move(sheets));
  ReadLinkedStyleSheets(laid->doc, files);
  laid->page = LayoutPage(laid->doc, settings, laid->metrics, laid->pictures, width);
  return laid;
}

inline std::u16string U16(std::string_view ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// The first text item whose text is exactly `text`.
inline const DisplayItem* FindText(const Page& page, std::string_view text) {
  for (const DisplayItem& item : page.Items()) {
    if (item.kind == ItemKind::kText && page.TextOf(item) == U16(text)) return &item;
  }
  return nullptr;
}

// The font, colour and link of the text item of exactly `text`.
inline Paint TextPaint(const Page& page, std::string_view text);

// The text item of exactly `text`; a test failure and an empty item when there is none.
inline DisplayItem Text(const Page& page, std::string_view text) {
  const DisplayItem* item = FindText(page, text);
  if (!item) {
    ADD_FAILURE() << "no text item \"" << text << "\"";
    return {};
  }
  return *item;
}

inline Paint TextPaint(const Page& page, std::string_view text) {
  return page.PaintOf(Text(page, text));
}

inline std::vector<const DisplayItem*> Items(const Page& page, ItemKind kind) {
  std::vector<const DisplayItem*> found;
  for (const DisplayItem& item : page.Items()) {
    if (item.kind == kind) found.push_back(&item);
  }
  return found;
}

// A small page laid out at a width, and the whole dump it must give.
struct DumpCase {
  const char* page;
  int width;
  const char* dump;
};

inline void ExpectDumps(std::span<const DumpCase> cases) {
  for (const DumpCase& c : cases) {
    EXPECT_EQ(Lay(c.page, c.width)->page.Dump(), c.dump) << c.page;
  }
}

}  // namespace kolomir::html::testing
