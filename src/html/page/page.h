// A page laid out to one width: what the view paints, and the questions it asks while the user
// points, clicks, selects and follows anchors. Built by LayoutPage; laid out again only when the
// document or the width changes, never while painting.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "html/chunked_list.h"
#include "html/fonts.h"
#include "html/page/display_list.h"
#include "html/parse/document.h"
#include "html/pictures.h"
#include "html/style/style.h"

namespace kolomir::html {

// A caret position: before character `offset` of text item `item`.
struct TextPosition {
  int item = -1;
  int offset = 0;
  bool operator==(const TextPosition&) const = default;
  bool Valid() const { return item >= 0; }
};

struct Anchor {
  std::u16string name;
  int y = 0;
};

class Page {
 public:
  int Width() const { return width_; }    // at least the layout width; more when content overflows
  int Height() const { return height_; }  // the scrolling height, margins included
  const ChunkedList<DisplayItem>& Items() const { return items_; }
  // A text item's characters; a broken picture's ALT text.
  std::u16string_view TextOf(const DisplayItem& item) const;
  const std::u16string& Text() const { return text_; }
  // Link targets as the view hands them out (Windows-1250); Paint::link indexes them.
  const std::vector<std::string>& Links() const { return links_; }
  // Picture names as written in the page (Windows-1250); DisplayItem::picture indexes them.
  const std::vector<std::string>& Pictures() const { return pictures_; }
  Color Background() const { return background_; }
  // The body's background picture to tile under everything, or empty.
  const std::string& BackgroundPicture() const { return backgroundPicture_; }
  // Where one tile of it stands on the page, empty when it cannot be read; how it repeats (1
  // across, 2 down).
  const Rect& BackgroundTile() const { return backgroundTile_; }
  int BackgroundRepeat() const { return backgroundRepeat_; }
  const std::vector<Tiling>& Tilings() const { return tilings_; }

  // An item's font, colour and link.
  Paint PaintOf(const DisplayItem& item) const {
    const size_t at = size_t{item.paint} * kPaintWords;
    if (at + kPaintWords > paints_.size()) return {};
    const uint32_t color = paints_[at + 2];
    return {static_cast<FontId>(paints_[at]),
            {static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
             static_cast<uint8_t>(color >> 16)},
            static_cast<int>(paints_[at + 1])};
  }
  FontId FontOf(const DisplayItem& item) const { return PaintOf(item).font; }
  Color ColorOf(const DisplayItem& item) const { return PaintOf(item).color; }
  int LinkOf(const DisplayItem& item) const { return PaintOf(item).link; }
  // The line item `index` stands on, counted through the page; -1 when it is no selectable text.
  int LineOf(size_t index) const;

  // Where a text item's characters stand.
  int BaselineOf(const DisplayItem& item) const {
    size_t font = static_cast<size_t>(FontOf(item));
    return item.box.top + (font < ascents_.size() ? ascents_[font] : 0);
  }

  // The items that meet a box, in painting order: what painting it must draw.
  std::vector<int> ItemsMeeting(const Rect& box) const;

  // The top of the named anchor (a name= or id=), compared exactly, then ignoring ASCII case.
  std::optional<int> AnchorY(std::u16string_view name) const;
  // The link under a point, -1 for none.
  int LinkAt(Point p) const;
  // The boxes of one link, for a hover look.
  std::vector<Rect> LinkBoxes(int link) const;
  // The caret position nearest to a point: on the line under it, else the nearest line after it.
  TextPosition PositionAt(Point p, FontMetrics& metrics) const;
  // The text between two positions in either order; "\r\n" where lines break.
  std::u16string SelectedText(TextPosition a, TextPosition b) const;
  // The boxes to highlight for a selection.
  std::vector<Rect> SelectionBoxes(TextPosition a, TextPosition b, FontMetrics& metrics) const;

  // Every item as a line of text, for layout tests.
  std::string Dump() const;

 private:
  friend class Layouter;
  friend class LineBuilder;
  friend class TableLayout;
  friend Page LayoutPage(const Document&, const PageSettings&, FontMetrics&, PictureSizes&, int);
  void Finish();
  // The index of a paint, added when the page has none like it; `slots` hash the paints.
  uint32_t PaintIndex(const Paint& paint, std::vector<uint32_t>& slots);
  // The free slot for a paint's words, or the one holding them.
  size_t PaintSlot(const uint32_t* words, const std::vector<uint32_t>& slots) const;
  // Called where a line starts, before its items.
  void StartLine() {
    const uint32_t first = static_cast<uint32_t>(items_.size());
    lineStarts_.push_back(first);
  }
  // Items indexed by bands of the page, so that painting and pointing cost little on long pages.
  // Level 0 has bands 1 << bandShift_ pixels high; each next level's bands are 32 times higher.
  // An item is listed once per band it meets, on the lowest level where it meets at most 32.
  struct BandLevel {
    // An entry with this bit starts a run of items listed together: it and the next entry are
    // the run's first and last item. Most items follow each other down the page.
    static constexpr uint32_t kRun = 0x80000000u;
    int shift = 0;
    // The items of band b are in items[starts[b] .. starts[b + 1]), in painting order.
    std::vector<uint32_t> starts;
    std::vector<uint32_t> items;
    int BandOf(int y) const { return y < 0 ? 0 : y >> shift; }
    int Count() const { return static_cast<int>(starts.size()) - 1; }
  };
  void IndexBands();
  // The items listed in a band that meets the rows [top, bottom], in no order; an item may come
  // more than once.
  std::vector<int> ItemsNear(int top, int bottom) const;

  int width_ = 0;
  int height_ = 0;
  ChunkedList<DisplayItem> items_;
  std::u16string text_;
  std::vector<std::string> links_;
  std::vector<std::string> pictures_;
  std::vector<uint32_t> altStarts_;  // per picture: where its ALT text starts in text_
  // Paints as words: font, link, colour.
  static constexpr size_t kPaintWords = 3;
  std::vector<uint32_t> paints_;
  // Line n's items are items_[lineStarts_[n] .. lineStarts_[n + 1]).
  ChunkedList<uint32_t> lineStarts_;
  std::vector<Anchor> anchors_;
  std::vector<int> ascents_;  // per FontId the items use: from a text item's top to its baseline
  Color background_;
  std::string backgroundPicture_;
  std::vector<BandLevel> bands_;
  Rect backgroundTile_;
  int backgroundRepeat_ = 3;
  std::vector<Tiling> tilings_;
};

Page LayoutPage(const Document& doc, const PageSettings& settings, FontMetrics& metrics,
                PictureSizes& pictures, int width);

}  // namespace kolomir::html
