// A table's cells placed on a grid (rowspan and colspan honoured), and its column widths from the
// cells' smallest and widest content, fixed and percentage widths.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "html/layout/layout.h"
#include "html/style/values.h"

namespace kolomir::html {

// Columns and spans are at most 1000.
struct GridCell {
  int node = 0;
  int row = 0;
  uint16_t col = 0;
  uint16_t rowSpan = 1;
  uint16_t colSpan = 1;
};

struct TableGrid {
  int table = kNoNode;
  int rows = 0;
  int cols = 0;  // counted by MeasureColumns
  int caption = kNoNode;
  // Lengths at the screen's resolution, like the layout's.
  int border = 0;     // the table's frame; cells get a one-pixel frame when it is not 0
  int cellFrame = 1;  // one page pixel
  int padding = 1;
  int spacing = 2;
  std::optional<Length> width;
  std::vector<std::optional<Length>> colWidths;  // from col and colgroup, by column
  // A style's border around the table replaces its frame (top, right, bottom, left).
  bool styleFrame = false;
  std::array<int, 4> frame{};
  bool collapse = false;  // border-collapse: no spacing, a line between two cells drawn once
  int CellFrame() const { return border > 0 ? cellFrame : 0; }
  int FrameSide(int side) const { return styleFrame ? frame[side] : border; }
  // A cell's border or frame on each side (top, right, bottom, left); when borders collapse the
  // cell before it, above it or the table's border draws the shared line.
  std::array<int, 4> CellEdges(const Layouter& layouter, const GridCell& cell) const;
  // Whether the cell's frame is drawn as a style's border: a style gave one, or borders collapse.
  bool StyleEdges(const Layouter& layouter, const GridCell& cell) const {
    return (layouter.BoxOf(cell.node).flags & BoxStyle::kBorderSet) ||
           (collapse && CellFrame() > 0);
  }
  // A cell's frame and padding on each side: cellpadding unless a style gives the cell padding.
  std::array<int, 4> Insets(const Layouter& layouter, const GridCell& cell) const;
  int Overhead() const { return (cols + 1) * spacing + FrameSide(1) + FrameSide(3); }
};

TableGrid BuildGrid(const Layouter& layouter, int table);

// The cells of a table in row order, placed on the grid as they come. A table of a whole page has
// millions of cells: they are walked again where needed rather than kept.
class GridWalk {
 public:
  GridWalk(const Layouter& layouter, const TableGrid& grid)
      : lay_(layouter),
        doc_(layouter.Doc()),
        rows_(grid.rows),
        child_(doc_.FirstChild(grid.table)) {
    busyUntil_.reserve(16);  // most tables have fewer columns: one allocation per walk
  }
  // The next cell, false after the last. Row spans end at the table's last row; hidden rows
  // and cells (display: none) are not on the grid.
  bool Next(GridCell& cell);
  int Columns() const { return static_cast<int>(busyUntil_.size()); }

 private:
  const Layouter& lay_;
  const Document& doc_;
  int rows_;
  int child_;  // the table's next child to look at for a row
  int cell_ = kNoNode;
  int row_ = -1;
  int col_ = 0;
  std::vector<int> busyUntil_;  // per column: the row below the cells that cover it
};
// The widths a col or colgroup element gives its columns (table_columns.cpp); they draw nothing.
void ReadColumns(const Document& doc, int element, TableGrid& grid);

struct ColumnLimits {
  std::vector<int> min;
  std::vector<int> max;
  std::vector<int> fixed;    // pixels, 0 none
  std::vector<int> percent;  // 0 none
  int SumMin() const;
  int SumMax() const;
};

// Also counts the grid's columns.
ColumnLimits MeasureColumns(Layouter& layouter, TableGrid& grid);
// Column widths from col elements, after the cells: they count as widths given to the cells.
void ApplyColumnWidths(const TableGrid& grid, ColumnLimits& limits);
// Widths of the columns filling `inner` pixels (the table's width less spacing and frame).
std::vector<int> DistributeColumns(const ColumnLimits& limits, int inner);

}  // namespace kolomir::html
