// Inside the layout: the state shared by block, inline, list and table layout. Recursion happens
// only from a block to the blocks inside it, which the tree's depth cap bounds.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "base/scale.h"
#include "html/page/page.h"
#include "html/style/values.h"

namespace kolomir::html {

struct FloatBox {
  Rect box;
  bool left = true;
};

// The floats of one formatting context: the body or a table cell.
struct Flow {
  std::vector<FloatBox> floats;
  int bottom = 0;   // lowest float bottom
  int lastTop = 0;  // a float never goes above an earlier one
  // Left and right edges free of floats for the band [y, y + height).
  std::pair<int, int> Edges(int y, int height, int left, int right) const;
  // The lowest bottom of the floats on one side (or both), for clear.
  int ClearY(int y, bool left, bool right) const;
  // The nearest float bottom below y among the floats in the band, or -1.
  int NextBottom(int y, int height) const;
  // Forgets the floats that end above y; lines only move down, so they matter no more.
  void Prune(int y);
  // Floats met before any line or box of their flow: they go where the next content starts,
  // below the margins that collapse before it, as browsers place them.
  std::vector<int> waiting;
};

// Where a block's content goes.
// Positions stop growing here, so that no page, however hostile, overflows an int.
constexpr int kMaxPageY = 1 << 26;

struct BlockBox {
  int left = 0;
  int right = 0;
  int y = 0;              // top of the next line
  int pendingMargin = 0;  // vertical margin not yet added (adjacent margins collapse)
  Flow* flow = nullptr;
  int node = 0;  // the element whose style sets the lines' alignment and minimum height
  // At the top of the body or of a table cell, before anything is placed: the default margins
  // of blocks are dropped there, margins a style gives are kept (the quirk of the browsers of
  // the time, which pages rely on).
  bool atQuirkTop = false;
  int pendingAuthorMargin = 0;  // the part of pendingMargin that a style gave
  int firstIndent = 0;          // text-indent of the next line, the block's first
  void AddMargin(int margin, bool fromStyle = false) {
    if (fromStyle) pendingAuthorMargin = std::max(pendingAuthorMargin, margin);
    if (!atQuirkTop || fromStyle) pendingMargin = std::max(pendingMargin, margin);
  }
  void ResolveMargin() {
    y = std::min(y + pendingMargin, kMaxPageY);
    pendingMargin = 0;
    pendingAuthorMargin = 0;
    atQuirkTop = false;
  }
};

struct MinMax {
  int min = 0;
  int max = 0;
};

class Layouter {
 public:
  Layouter(const Document& doc, const StyleSet& styles, const PageSettings& settings,
           FontMetrics& metrics, PictureSizes& pictures, Page& page);
  void Run(int width);

  // Block flow (layout.cpp).
  void LayoutFlow(int container, BlockBox& box);
  void LayoutBlock(int node, BlockBox& box);
  // Tables (table_layout.cpp).
  void LayoutTable(int node, BlockBox& box);
  // Smallest and widest content widths of an element, cached (measure.cpp).
  MinMax Measure(int node);
  MinMax MeasureTable(int node);

  // Shared services.
  // A length in the page's pixels at the screen's resolution; percentages stay as they are.
  int Px(int pagePx) const { return ScaleToDpi(pagePx, dpi_); }
  std::optional<Length> Px(std::optional<Length> length) const;
  const Document& Doc() const { return doc_; }
  const Style& StyleOf(int node) const { return styles_.Of(node); }
  Display DisplayOf(int node) const { return html::DisplayOf(doc_, styles_, node); }
  // How far vertical-align raises the node above the baseline of its parent (layout_parts.cpp).
  int BaselineShift(int node);
  const std::vector<FontDescription>& Fonts() const { return styles_.fonts; }
  const StyleSet& Styles() const { return styles_; }
  FontId Font(int fontIndex) {
    return fontIds_[fontIndex] >= 0 ? fontIds_[fontIndex] : MakeFont(fontIndex);
  }
  FontInfo Info(FontId font) { return metrics_.Info(font); }
  FontMetrics& Metrics() { return metrics_; }
  Page& Out() { return page_; }
  uint32_t PaintIndex(const Paint& paint);
  // An img element's box: its size from the attributes, else from the picture itself.
  struct ImageBox {
    int width = 0;
    int height = 0;
    int hspace = 0;
    int vspace = 0;
    int border = 0;
    bool broken = false;
    bool altSized = false;  // missing and sized to its ALT text, which sits on the baseline
    int narrowest = 0;      // ... and then the width of its widest word and the gap
    int OuterWidth() const { return width + 2 * (hspace + border); }
    int OuterHeight() const { return height + 2 * (vspace + border); }
  };
  ImageBox ImageBoxOf(int node, int availWidth);
  // Emits the picture (and its border) with its outer box's top left corner at x, y.
  void PlacePicture(int node, const ImageBox& image, int x, int y);
  void AddAltText(int node, DisplayItem& item, Paint& paint);
  // A left or right aligned picture at y or below, where it fits beside the floats (floats.cpp).
  void PlaceFloat(int node, int y, BlockBox& box);
  // The flow's waiting floats, at the box's top once its margin is resolved.
  void PlaceWaitingFloats(BlockBox& box);
  void NextLine() { page_.StartLine(); }
  size_t Reserve();  // an empty slot to fill later with what must be painted under what follows
  // A style's background picture: a slot for it when the node has one (else kNoTiles), then
  // the picture across box in it (tiles.cpp).
  static constexpr size_t kNoTiles = SIZE_MAX;
  size_t ReserveTiles(int node) {
    return styles_.backdrops.empty() || !styles_.BackdropOf(node) ? kNoTiles : Reserve();
  }
  void PutTiles(size_t slot, const Rect& box, int node);
  // Where one tile of the picture stands in area; empty when it cannot be read.
  Rect TileOf(const Backdrop& backdrop, const Rect& area);
  void AddAnchor(std::u16string_view name, int y) {
    page_.anchors_.push_back({std::u16string(name), y});
  }
  // The list marker waiting for the first line of its item.
  void EmitMarker(int baseline);
  bool MarkerPending() const { return marker_.has_value(); }
  // A style's border widths at the screen's resolution (top, right, bottom, left), and the item
  // that draws them around box (boxes.cpp).
  const BoxStyle& BoxOf(int node) const { return styles_.BoxOf(node); }
  std::array<int, 4> BorderWidths(int node) const;
  DisplayItem Edges(const Rect& box, int node, const std::array<int, 4>& widths);
  // A margin a style gave: auto as 0, a percentage of the containing block's width.
  int MarginPx(int16_t margin, int containing) const;
  // A height or min-height: a percentage only of a parent with a height in pixels; 0 none.
  int HeightPx(int16_t height, int node) const;
  // Form controls (form_controls.cpp): a control's outer box with its baseline `ascent` below
  // its top, and its items with that box's top left corner at x, y.
  struct ControlBox {
    int width = 0;
    int height = 0;
    int ascent = 0;
  };
  ControlBox ControlBoxOf(int node, int availWidth) {
    return Control(node, availWidth, 0, 0, false);
  }
  void PlaceControl(int node, int availWidth, int x, int y) {
    Control(node, availWidth, x, y, true);
  }
  ControlBox Control(int node, int availWidth, int x, int y, bool place);
  // Text of a control with its baseline at y, cut to what fits before `right`; it is not
  // selectable.
  void AddControlText(int node, int x, int baseline, int right, std::u16string_view text);
  void AddControlPiece(const Rect& box, ControlLook look, int sides = 0);
  // A field set: an etched frame around its content (form_fieldset.cpp).
  void LayoutFieldset(int node, BlockBox& box);

 private:
  FontId MakeFont(int fontIndex);
  struct Marker {
    int node;
    int ordinal;
    int contentLeft;
  };
  void LayoutRule(int node, BlockBox& box);
  void StartListItem(int node, const BlockBox& inner);
  struct Margins {
    int top = 0, bottom = 0, left = 0, right = 0;
    bool topFromStyle = false, bottomFromStyle = false;
    bool autoLeft = false, autoRight = false;
    int listIndent = 0;  // the part of left that is a list's own indent, inside its border
  };
  int ContentWidth(const Style& style, int room) const;
  void LayoutFloatBlock(int node, const Margins& margins, int width, BlockBox& box);
  Margins BlockMargins(int node, int containing = 0);
  void IdAnchor(int node, int y);
  MinMax MeasureFlow(int container);

  const Document& doc_;
  const StyleSet& styles_;
  const PageSettings& settings_;
  FontMetrics& metrics_;
  PictureSizes& pictureSizes_;
  Page& page_;
  std::vector<uint32_t> paintSlots_;  // the page's paints hashed, index + 1, 0 free
  Paint lastPaint_{-1, Color{}, -1};  // font ids count from 0: matches no paint
  uint32_t lastPaintIndex_ = 0;
  std::vector<FontId> fontIds_;  // per StyleSet font, -1 until made
  // Per node, once a table inside a measured cell is met; and the measurements under way.
  std::vector<MinMax> measured_;
  int measuring_ = 0;
  std::vector<int> counters_;  // list item numbers of the open lists
  std::optional<Marker> marker_;
  int dpi_;
};

}  // namespace kolomir::html
