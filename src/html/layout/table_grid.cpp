#include "html/layout/table_grid.h"

#include <algorithm>
#include <numeric>

namespace kolomir::html {
namespace {

constexpr int kMaxSpan = 1000;
constexpr int kMaxColumns = 1000;

// A cell's rowspan and colspan in one look at its attributes (the first of a name counts):
// cells are walked more than once.
std::pair<int, int> Spans(const Document& doc, int node) {
  std::optional<int> spans[2];
  doc.ForEachAttribute(node, [&](const Attribute& a) {
    for (int i = 0; i < 2; ++i) {
      if (!spans[i] && a.name == (i == 0 ? u"rowspan" : u"colspan"))
        spans[i] = ParseInt(a.value).value_or(1);
    }
  });
  return {std::clamp(spans[0].value_or(1), 1, kMaxSpan),
          std::clamp(spans[1].value_or(1), 1, kMaxSpan)};
}

// Spreads `extra` over columns [first, first + count) in proportion to weights (evenly if all 0).
void Spread(std::vector<int>& target, int first, int count, int extra,
            const std::vector<int>& weights) {
  // The total is taken first and each weight is read before its column is written, so target and
  // weights may be the same vector, as MeasureColumns passes for max.
  long long total = 0;
  for (int c = first; c < first + count; ++c) total += weights[c];
  int given = 0;
  for (int c = first; c < first + count; ++c) {
    int share = total > 0 ? static_cast<int>(static_cast<long long>(extra) * weights[c] / total)
                          : extra / count;
    // The last column takes what rounding left over, so exactly `extra` is handed out: 10 over
    // three equal weights gives 3, 3 and 4.
    if (c == first + count - 1) share = extra - given;
    target[c] += share;
    given += share;
  }
}

}  // namespace

bool GridWalk::Next(GridCell& cell) {
  for (;;) {
    while (cell_ == kNoNode) {
      if (child_ == kNoNode) return false;
      int child = child_;
      child_ = doc_.At(child).next;
      if (doc_.At(child).tag != Tag::kTr || lay_.StyleOf(child).hidden) continue;
      ++row_;
      col_ = 0;
      cell_ = doc_.FirstChild(child);
    }
    const int node = cell_;
    cell_ = doc_.At(node).next;
    if ((doc_.At(node).tag != Tag::kTd && doc_.At(node).tag != Tag::kTh) ||
        lay_.StyleOf(node).hidden)
      continue;
    while (col_ < Columns() && busyUntil_[col_] > row_) ++col_;
    if (col_ >= kMaxColumns) {  // the rest of the row is dropped
      cell_ = kNoNode;
      continue;
    }
    const auto [rowSpan, spanned] = Spans(doc_, node);
    const int colSpan = std::min(spanned, kMaxColumns - col_);
    if (Columns() < col_ + colSpan) busyUntil_.resize(col_ + colSpan, 0);
    for (int c = col_; c < col_ + colSpan; ++c) busyUntil_[c] = row_ + rowSpan;
    cell = {node, row_, static_cast<uint16_t>(col_),
            static_cast<uint16_t>(std::min(rowSpan, rows_ - row_)), static_cast<uint16_t>(colSpan)};
    col_ += colSpan;
    return true;
  }
}

TableGrid BuildGrid(const Layouter& layouter, int table) {
  const Document& doc = layouter.Doc();
  TableGrid grid;
  auto number = [&](std::string_view name, int fallback) {
    std::optional<Attribute> a = doc.Find(table, name);
    if (!a) return fallback;
    if (a->value.empty() && name == "border") return 1;  // a bare "border" means 1
    return std::clamp(ParseInt(a->value).value_or(fallback), 0, 100);
  };
  grid.border = layouter.Px(number("border", 0));
  grid.cellFrame = layouter.Px(1);
  grid.padding = layouter.Px(number("cellpadding", 1));
  grid.spacing = layouter.Px(number("cellspacing", 2));
  if (std::optional<Attribute> w = doc.Find(table, "width"))
    grid.width = layouter.Px(ParseLength(w->value));
  const Style& style = layouter.StyleOf(table);
  if (style.width != 0)
    grid.width = Length{style.width < 0 ? -style.width : layouter.Px(style.width), style.width < 0};
  const BoxStyle& box = layouter.BoxOf(table);
  if (box.flags & BoxStyle::kBorderSet) {
    grid.styleFrame = true;
    grid.frame = layouter.BorderWidths(table);
  }
  if (box.flags & BoxStyle::kCollapse) {
    grid.collapse = true;
    grid.spacing = 0;
    if (!grid.styleFrame && grid.border > 0) {  // the frame and the cells' share solid lines
      grid.styleFrame = true;
      grid.frame.fill(grid.border);
    }
  }
  grid.table = table;
  for (int child = doc.FirstChild(table); child != kNoNode; child = doc.At(child).next) {
    if (doc.At(child).tag == Tag::kCaption && grid.caption == kNoNode) grid.caption = child;
    if (doc.At(child).tag == Tag::kTr && !layouter.StyleOf(child).hidden) ++grid.rows;
    if (doc.At(child).tag == Tag::kCol || doc.At(child).tag == Tag::kColgroup)
      ReadColumns(doc, child, grid);
  }
  for (std::optional<Length>& width : grid.colWidths) width = layouter.Px(width);
  return grid;
}

// Summed wide and kept within the page's coordinates: a thousand huge columns overflow an int.
int ColumnLimits::SumMin() const {
  // The 0LL start makes the sum run in 64 bits; with a plain 0 it would be added up as int before
  // the limit applies.
  return static_cast<int>(
      std::min<long long>(std::accumulate(min.begin(), min.end(), 0LL), kMaxPageY));
}
int ColumnLimits::SumMax() const {
  return static_cast<int>(
      std::min<long long>(std::accumulate(max.begin(), max.end(), 0LL), kMaxPageY));
}

std::array<int, 4> TableGrid::CellEdges(const Layouter& layouter, const GridCell& cell) const {
  std::array<int, 4> edges;
  edges.fill(CellFrame());
  if (!StyleEdges(layouter, cell)) return edges;
  if (layouter.BoxOf(cell.node).flags & BoxStyle::kBorderSet)
    edges = layouter.BorderWidths(cell.node);
  if (collapse) {
    if (cell.row > 0 || frame[0] > 0) edges[0] = 0;
    if (cell.col > 0 || frame[3] > 0) edges[3] = 0;
    if (cell.col + cell.colSpan >= cols && frame[1] > 0) edges[1] = 0;
    if (cell.row + cell.rowSpan >= rows && frame[2] > 0) edges[2] = 0;
  }
  return edges;
}

std::array<int, 4> TableGrid::Insets(const Layouter& layouter, const GridCell& cell) const {
  const Style& style = layouter.StyleOf(cell.node);
  std::array<int, 4> insets = CellEdges(layouter, cell);
  for (size_t i = 0; i < 4; ++i)
    insets[i] += style.paddingSet ? layouter.Px(style.padding[i]) : padding;
  return insets;
}

namespace {

void Resize(ColumnLimits& limits, size_t columns) {
  for (auto* v : {&limits.min, &limits.max, &limits.fixed, &limits.percent}) v->resize(columns, 0);
}

// A cell's smallest and widest content widen the columns it stands in where they need more.
void Widen(Layouter& layouter, const TableGrid& grid, const GridCell& cell, ColumnLimits& limits) {
  MinMax content = layouter.Measure(cell.node);
  std::array<int, 4> insets = grid.Insets(layouter, cell);
  int extra = insets[1] + insets[3];
  int min = content.min + extra;
  int max = std::max(content.max + extra, min);
  std::optional<Attribute> w = layouter.Doc().Find(cell.node, "width");
  auto width = layouter.Px(w ? ParseLength(w->value) : std::nullopt);
  // A cell's width is its content's: its frame and padding come on top. A nowrap cell keeps it
  // when the room is short.
  if (width && !width->percent && width->value > 0) {
    width->value += extra;
    if (layouter.Doc().Find(cell.node, "nowrap")) min = std::max(min, width->value);
    max = std::max(min, width->value);
  }
  if (cell.colSpan == 1) {
    limits.min[cell.col] = std::max(limits.min[cell.col], min);
    limits.max[cell.col] = std::max(limits.max[cell.col], max);
    if (width && width->percent)
      limits.percent[cell.col] = std::max(limits.percent[cell.col], width->value);
    if (width && !width->percent)
      limits.fixed[cell.col] = std::max(limits.fixed[cell.col], width->value);
    return;
  }
  int gaps = (cell.colSpan - 1) * grid.spacing;
  int haveMin = gaps, haveMax = gaps;
  for (int c = cell.col; c < cell.col + cell.colSpan; ++c) {
    haveMin += limits.min[c];
    haveMax += limits.max[c];
  }
  if (min > haveMin) Spread(limits.min, cell.col, cell.colSpan, min - haveMin, limits.max);
  if (max > haveMax) Spread(limits.max, cell.col, cell.colSpan, max - haveMax, limits.max);
  for (int c = cell.col; c < cell.col + cell.colSpan; ++c)
    limits.max[c] = std::max(limits.max[c], limits.min[c]);
}

}  // namespace

ColumnLimits MeasureColumns(Layouter& layouter, TableGrid& grid) {
  ColumnLimits limits;
  // Single cells first, then spanning cells (kept aside: few tables have many) widen the
  // columns they cover where they need more. The columns are counted on the way.
  std::vector<GridCell> later;  // spanning cells, and all cells of a collapsed table
  GridWalk walk(layouter, grid);
  for (GridCell cell; walk.Next(cell);) {
    if (walk.Columns() > static_cast<int>(limits.min.size()))  // room for more at once
      Resize(limits, std::max<size_t>(walk.Columns(), 2 * limits.min.size() + 4));
    // Collapsed borders depend on the last column, known at the end: those cells wait too.
    if (cell.colSpan > 1 || grid.collapse) {
      later.push_back(cell);
    } else {
      Widen(layouter, grid, cell, limits);
    }
  }
  grid.cols = walk.Columns();
  Resize(limits, grid.cols);
  for (int pass = 0; pass < 2; ++pass) {  // single cells before spanning ones
    for (const GridCell& cell : later) {
      if ((cell.colSpan > 1) == (pass == 1)) Widen(layouter, grid, cell, limits);
    }
  }
  ApplyColumnWidths(grid, limits);
  return limits;
}

std::vector<int> DistributeColumns(const ColumnLimits& limits, int inner) {
  std::vector<int> widths = limits.min;
  int n = static_cast<int>(widths.size());
  int extra = inner - limits.SumMin();
  auto grow = [&](int c, int target) {
    int add = std::clamp(target - widths[c], 0, std::max(extra, 0));
    widths[c] += add;
    extra -= add;
  };
  for (int c = 0; c < n; ++c) {
    if (limits.percent[c] > 0) grow(c, inner * limits.percent[c] / 100);
  }
  // Fixed columns short of room share it in proportion to what each lacks, so that all of
  // them shrink alike, as in browsers.
  std::vector<int> want(n, 0);
  long long wanted = 0;
  for (int c = 0; c < n; ++c) {
    if (limits.fixed[c] > 0 && limits.percent[c] == 0)
      wanted += want[c] = std::max(0, limits.fixed[c] - widths[c]);
  }
  if (long long rest = std::min<long long>(std::max(extra, 0), wanted); rest > 0) {
    extra -= static_cast<int>(rest);
    for (int c = 0; c < n; ++c) {
      if (want[c] == 0) continue;
      int share = static_cast<int>(rest * want[c] / wanted);  // the last one takes what is left
      wanted -= want[c];
      rest -= share;
      widths[c] += share;
    }
  }
  // Auto columns grow toward their widest content in proportion to how much they lack.
  std::vector<int> lack(n, 0), autoMax(n, 0);
  int totalLack = 0;
  for (int c = 0; c < n; ++c) {
    if (limits.fixed[c] > 0 || limits.percent[c] > 0) continue;
    lack[c] = std::max(0, limits.max[c] - widths[c]);
    autoMax[c] = limits.max[c];
    totalLack += lack[c];
  }
  if (extra > 0 && totalLack > 0) {
    int give = std::min(extra, totalLack);
    Spread(widths, 0, n, give, lack);
    extra -= give;
  }
  // Room left over goes to the auto columns by their width, or to all columns when none is auto.
  if (extra > 0 && n > 0) {
    bool anyAuto = std::any_of(autoMax.begin(), autoMax.end(), [](int v) { return v > 0; });
    std::vector<int> weights = anyAuto ? autoMax : widths;
    Spread(widths, 0, n, extra, weights);
  }
  return widths;
}

}  // namespace kolomir::html
