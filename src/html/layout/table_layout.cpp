// Table layout: width from the columns, then rows top to bottom; each cell is its own flow for
// floats, laid out once at its final width and moved down afterwards for vertical alignment.
#include <algorithm>

#include "html/layout/table_grid.h"

namespace kolomir::html {
namespace {

enum class VAlign { kTop, kMiddle, kBottom };

VAlign VAlignOf(const Document& doc, int cell) {
  for (int node : {cell, doc.At(cell).parent}) {
    if (std::optional<Attribute> v = doc.Find(node, "valign")) {
      std::u16string_view value = Trim(v->value);
      if (EqualsIgnoreCase(value, "top") || EqualsIgnoreCase(value, "baseline"))
        return VAlign::kTop;
      if (EqualsIgnoreCase(value, "bottom")) return VAlign::kBottom;
      return VAlign::kMiddle;
    }
  }
  return VAlign::kMiddle;
}

DisplayItem Fill(const Rect& box, uint32_t paint) {
  DisplayItem item;
  item.kind = ItemKind::kFill;
  item.box = box;
  item.paint = paint;
  return item;
}

DisplayItem Frame(const Rect& box, int width, bool sunken, uint32_t paint) {
  DisplayItem item;
  item.kind = ItemKind::kBorder;
  item.variant = sunken ? 1 : 0;
  item.box = box;
  item.paint = paint;
  item.width = width;
  return item;
}

}  // namespace

class TableLayout {
 public:
  TableLayout(Layouter& layouter, int node, BlockBox& box)
      : lay_(layouter),
        page_(layouter.Out()),
        doc_(layouter.Doc()),
        node_(node),
        box_(box),
        grid_(BuildGrid(layouter, node)) {}

  void Run() {
    ColumnLimits limits = MeasureColumns(lay_, grid_);
    Place(limits);
    std::vector<int> widths = DistributeColumns(limits, width_ - grid_.Overhead());
    colX_.assign(grid_.cols + 1, x_ + grid_.FrameSide(3) + grid_.spacing);
    for (int c = 0; c < grid_.cols; ++c) colX_[c + 1] = colX_[c] + widths[c] + grid_.spacing;
    if (grid_.caption != kNoNode) {
      BlockBox caption{x_, x_ + width_, top_, 0, box_.flow, grid_.caption};
      lay_.LayoutFlow(grid_.caption, caption);
      top_ = caption.y;
    }
    // Slots only for what will be drawn: a large table has many cells.
    const Style& style = lay_.StyleOf(node_);
    size_t fill = style.hasBackground ? lay_.Reserve() : 0;
    const size_t tiles = lay_.ReserveTiles(node_);
    size_t frame = grid_.border > 0 || grid_.styleFrame ? lay_.Reserve() : 0;
    int bottom = Rows() + grid_.FrameSide(2);
    Rect table{x_, top_, x_ + width_, bottom};
    if (style.hasBackground && !style.invisible)
      page_.items_[fill] = Fill(table, lay_.PaintIndex({0, style.background}));
    lay_.PutTiles(style.invisible ? Layouter::kNoTiles : tiles, table, node_);
    if (style.invisible)
      page_.items_[frame] = DisplayItem{};
    else if (grid_.styleFrame)
      page_.items_[frame] = lay_.Edges(table, node_, grid_.frame);
    else if (grid_.border > 0)
      page_.items_[frame] = Frame(table, grid_.border, false, lay_.PaintIndex({0, kFrameLight}));
    if (!floating_) {
      box_.y = bottom;
      return;
    }
    // align=left or right: text after the table flows beside it, as beside a picture.
    box_.flow->floats.push_back({table, where_ == Align::kLeft});
    box_.flow->bottom = std::max(box_.flow->bottom, bottom);
  }

 private:
  // A cell laid out and waiting for the end of its last row. Only these are kept: a large table
  // has many cells, and where one stands comes from its columns.
  struct CellPlace {
    GridCell cell;
    int top = 0;             // of its first row
    uint32_t slotBegin = 0;  // its fill's and frame's slots, when it has them, then its items
    uint32_t itemEnd = 0;
    uint32_t anchorBegin = 0;
    uint32_t anchorEnd = 0;
    int height = 0;  // what its content needs, frame and padding included
    int LastRow() const { return cell.row + cell.rowSpan - 1; }
  };
  int CellLeft(const GridCell& cell) const { return colX_[cell.col]; }
  int CellRight(const GridCell& cell) const {
    return colX_[cell.col + cell.colSpan] - grid_.spacing;
  }
  int Tiled(const GridCell& cell) const {
    return lay_.Styles().backdrops.empty() || !lay_.Styles().BackdropOf(cell.node) ? 0 : 1;
  }
  size_t SlotsOf(const GridCell& cell) const {
    return (lay_.StyleOf(cell.node).hasBackground ? 1 : 0) + Tiled(cell) +
           (grid_.CellFrame() || (lay_.BoxOf(cell.node).flags & BoxStyle::kBorderSet) ? 1 : 0);
  }

  // The table's width and left edge, below the floats when it does not fit beside them.
  void Place(const ColumnLimits& limits) {
    box_.ResolveMargin();
    auto [left, right] = box_.flow->Edges(box_.y, 1, box_.left, box_.right);
    int min = limits.SumMin() + grid_.Overhead();
    int avail = right - left;
    width_ = std::max(min, std::min(limits.SumMax() + grid_.Overhead(), avail));
    if (grid_.width && grid_.width->value > 0) {
      width_ = std::max(
          min, grid_.width->percent ? avail * grid_.width->value / 100 : grid_.width->value);
    }
    if (width_ > avail && (left != box_.left || right != box_.right)) {
      box_.y = box_.flow->ClearY(box_.y, true, true);
      left = box_.left;
      right = box_.right;
    }
    std::optional<Attribute> align = doc_.Find(node_, "align");
    where_ = lay_.StyleOf(doc_.At(node_).parent).align;  // <center><table> centres the table
    const Style& own = lay_.StyleOf(node_);
    if (own.marginLeft == Style::kAutoMargin)
      where_ = own.marginRight == Style::kAutoMargin ? Align::kCenter : Align::kRight;
    if (align) {
      std::u16string_view value = Trim(align->value);
      where_ = EqualsIgnoreCase(value, "center")  ? Align::kCenter
               : EqualsIgnoreCase(value, "right") ? Align::kRight
                                                  : Align::kLeft;
      floating_ = where_ != Align::kCenter;
    }
    if (own.floatSide) {  // a style's float: text beside it, as beside align=left or right
      where_ = own.floatSide == 2 ? Align::kRight : Align::kLeft;
      floating_ = true;
    }
    int room = right - left - width_;
    x_ = std::max(left, left + (where_ == Align::kCenter  ? room / 2
                                : where_ == Align::kRight ? room
                                                          : 0));
    top_ = box_.y;
    std::optional<Attribute> id = doc_.Find(node_, "id");
    if (id) lay_.AddAnchor(id->value, top_);
  }

  // Lays out every row; returns the y below the last one (and its spacing). Cells are finished
  // at the end of their last row.
  int Rows() {
    std::vector<CellPlace> open;  // in row order
    GridWalk walk(lay_, grid_);
    GridCell cell;
    bool more = walk.Next(cell);
    int y = top_ + grid_.FrameSide(0) + grid_.spacing;
    for (int r = 0; r < grid_.rows; ++r) {
      int rowHeight = 0;
      for (; more && cell.row == r; more = walk.Next(cell)) {
        open.push_back(LayoutCell(cell, y));
        if (cell.rowSpan == 1) rowHeight = std::max(rowHeight, open.back().height);
      }
      // Cells spanning down to this row make it tall enough for what they hold.
      for (const CellPlace& place : open) {
        if (place.cell.rowSpan > 1 && place.LastRow() == r)
          rowHeight += std::max(0, place.height - (y + rowHeight - place.top));
      }
      y = std::min(y + rowHeight + grid_.spacing, kMaxPageY);
      std::erase_if(open, [&](const CellPlace& place) {
        if (place.LastRow() != r) return false;
        FinishCell(place, y - grid_.spacing);
        return true;
      });
    }
    return y;
  }

  CellPlace LayoutCell(const GridCell& cell, int y) {
    CellPlace place{cell, y};
    const std::array<int, 4> inset = grid_.Insets(lay_, cell);
    place.slotBegin = static_cast<uint32_t>(page_.items_.size());
    for (size_t slots = SlotsOf(cell); slots > 0; --slots) lay_.Reserve();
    place.anchorBegin = static_cast<uint32_t>(page_.anchors_.size());
    Flow flow;
    int left = CellLeft(cell) + inset[3];
    BlockBox content{
        left, std::max(left, CellRight(cell) - inset[1]), y + inset[0], 0, &flow, cell.node};
    content.atQuirkTop = lay_.Doc().Quirks();
    content.firstIndent = lay_.Px(lay_.StyleOf(cell.node).textIndent);
    lay_.LayoutFlow(cell.node, content);
    if (!flow.waiting.empty()) {
      content.ResolveMargin();
      lay_.PlaceWaitingFloats(content);
    }
    place.itemEnd = static_cast<uint32_t>(page_.items_.size());
    place.anchorEnd = static_cast<uint32_t>(page_.anchors_.size());
    // In quirks the last block's default bottom margin is dropped; one a style gives is kept. A
    // name that stood after the content is at its end, not below the cell.
    const int kept = lay_.Doc().Quirks() ? content.pendingAuthorMargin : content.pendingMargin;
    const int contentBottom = std::max(content.y + kept, flow.bottom);
    for (size_t k = place.anchorBegin; k < place.anchorEnd; ++k)
      page_.anchors_[k].y = std::min(page_.anchors_[k].y, contentBottom);
    place.height = contentBottom - y + inset[2];
    std::optional<Attribute> h = doc_.Find(cell.node, "height");
    auto height = h ? ParseLength(h->value) : std::nullopt;
    if (height && !height->percent)
      place.height = std::max(place.height, lay_.Px(std::min(height->value, 100000)));
    const BoxStyle& box = lay_.BoxOf(cell.node);  // a style's height counts the content only
    for (int16_t given : {box.height, box.minHeight}) {
      if (given > 0) place.height = std::max(place.height, lay_.Px(given) + inset[0] + inset[2]);
    }
    return place;
  }

  // Moves the cell's content for its vertical alignment and paints its background and frame.
  void FinishCell(const CellPlace& place, int bottom) {
    const GridCell& cell = place.cell;
    int height = bottom - place.top;
    int room = std::max(0, height - place.height);
    VAlign valign = VAlignOf(doc_, cell.node);
    int dy = valign == VAlign::kMiddle ? room / 2 : valign == VAlign::kBottom ? room : 0;
    for (size_t k = place.slotBegin + SlotsOf(cell); k < place.itemEnd && dy > 0; ++k) {
      page_.items_[k].box.top += dy;
      page_.items_[k].box.bottom += dy;
    }
    for (size_t k = place.anchorBegin; k < place.anchorEnd && dy > 0; ++k)
      page_.anchors_[k].y += dy;
    Rect box{CellLeft(cell), place.top, CellRight(cell), place.top + height};
    const Style& style = lay_.StyleOf(cell.node);
    size_t slot = place.slotBegin;
    if (style.invisible) return;  // its slots stay empty
    if (style.hasBackground)
      page_.items_[slot++] = Fill(box, lay_.PaintIndex({0, style.background}));
    if (Tiled(cell)) lay_.PutTiles(slot++, box, cell.node);
    if (grid_.StyleEdges(lay_, cell))
      page_.items_[slot] = lay_.Edges(box, cell.node, grid_.CellEdges(lay_, cell));
    else if (grid_.CellFrame())
      page_.items_[slot] = Frame(box, grid_.CellFrame(), true, lay_.PaintIndex({0, kFrameLight}));
  }

  Layouter& lay_;
  Page& page_;
  const Document& doc_;
  int node_;
  BlockBox& box_;
  TableGrid grid_;
  Align where_ = Align::kLeft;
  bool floating_ = false;
  int x_ = 0;
  int width_ = 0;
  int top_ = 0;
  std::vector<int> colX_;
};

void Layouter::LayoutTable(int node, BlockBox& box) {
  TableLayout(*this, node, box).Run();
}

}  // namespace kolomir::html
