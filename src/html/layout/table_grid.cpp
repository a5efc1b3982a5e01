#include "html/layout/table_grid.h"

#include <algorithm>
#include <numeric>

namespace kolomir::html {
namespace {

constexpr int kMaxSpan = 1000;
constexpr int kMaxColumns = 1000;

int SpanAttribute(const Document& doc, int node, std::string_view name) {
  std::optional<Attribute> a = doc.Find(node, name);
  auto value = a ? ParseInt(a->value) : std::nullopt;
  return std::clamp(value.value_or(1), 1, kMaxSpan);
}

void PlaceRow(const Layouter& layouter, int tr, int row, std::vector<int>& busyUntil,
              TableGrid& grid) {
  const Document& doc = layouter.Doc();
  int col = 0;
  for (int cell = doc.FirstChild(tr); cell != kNoNode; cell = doc.At(cell).next) {
    Tag tag = doc.At(cell).tag;
    if ((tag != Tag::kTd && tag != Tag::kTh) || layouter.StyleOf(cell).hidden) continue;
    while (col < static_cast<int>(busyUntil.size()) && busyUntil[col] > row) ++col;
    if (col >= kMaxColumns) return;
    GridCell placed{
        cell, row, static_cast<uint16_t>(col),
        static_cast<uint16_t>(SpanAttribute(doc, cell, "rowspan")),
        static_cast<uint16_t>(std::min(SpanAttribute(doc, cell, "colspan"), kMaxColumns - col))};
    if (busyUntil.size() < static_cast<size_t>(col + placed.colSpan))
      busyUntil.resize(col + placed.colSpan, 0);
    for (int c = col; c < col + placed.colSpan; ++c) busyUntil[c] = row + placed.rowSpan;
    grid.cells.push_back(placed);
    col += placed.colSpan;
  }
}

// Spreads `extra` over columns [first, first + count) in proportion to weights (evenly if all 0).
void Spread(std::vector<int>& target, int first, int count, int extra,
            const std::vector<int>& weights) {
  long long total = 0;
  for (int c = first; c < first + count; ++c) total += weights[c];
  int given = 0;
  for (int c = first; c < first + count; ++c) {
    int share = total > 0 ? static_cast<int>(static_cast<long long>(extra) * weights[c] / total)
                          : extra / count;
    if (c == first + count - 1) share = extra - given;
    target[c] += share;
    given += share;
  }
}

}  // namespace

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
  // Room for every cell at once: a table of a whole page has millions.
  size_t cells = 0;
  for (int row = doc.FirstChild(table); row != kNoNode; row = doc.At(row).next) {
    if (doc.At(row).tag != Tag::kTr) continue;
    for (int cell = doc.FirstChild(row); cell != kNoNode; cell = doc.At(cell).next)
      cells += doc.At(cell).tag == Tag::kTd || doc.At(cell).tag == Tag::kTh;
  }
  grid.cells.reserve(cells);
  std::vector<int> busyUntil;
  for (int child = doc.FirstChild(table); child != kNoNode; child = doc.At(child).next) {
    if (doc.At(child).tag == Tag::kCaption && grid.caption == kNoNode) grid.caption = child;
    if (doc.At(child).tag == Tag::kTr && !layouter.StyleOf(child).hidden)
      PlaceRow(layouter, child, grid.rows++, busyUntil, grid);
    if (doc.At(child).tag == Tag::kCol || doc.At(child).tag == Tag::kColgroup)
      ReadColumns(doc, child, grid);
  }
  for (std::optional<Length>& width : grid.colWidths) width = layouter.Px(width);
  grid.cols = static_cast<int>(busyUntil.size());
  for (GridCell& cell : grid.cells)
    cell.rowSpan = static_cast<uint16_t>(std::min<int>(cell.rowSpan, grid.rows - cell.row));
  return grid;
}

// Summed wide and kept within the page's coordinates: a thousand huge columns overflow an int.
int ColumnLimits::SumMin() const {
  return static_cast<int>(
      std::min<long long>(std::accumulate(min.begin(), min.end(), 0LL), kMaxPageY));
}
int ColumnLimits::SumMax() const {
  return static_cast<int>(
      std::min<long long>(std::accumulate(max.begin(), max.end(), 0LL), kMaxPageY));
}

std::array<int, 4> TableGrid::Insets(const Layouter& layouter, int cell) const {
  const Style& style = layouter.StyleOf(cell);
  std::array<int, 4> insets;
  for (size_t i = 0; i < 4; ++i)
    insets[i] = CellFrame() + (style.paddingSet ? layouter.Px(style.padding[i]) : padding);
  return insets;
}

ColumnLimits MeasureColumns(Layouter& layouter, const TableGrid& grid) {
  ColumnLimits limits;
  for (auto* v : {&limits.min, &limits.max, &limits.fixed, &limits.percent})
    v->assign(grid.cols, 0);
  // Single cells first, then spanning cells widen the columns they cover where they need more.
  for (int pass = 0; pass < 2; ++pass) {
    for (const GridCell& cell : grid.cells) {
      if ((cell.colSpan > 1) != (pass == 1)) continue;
      MinMax content = layouter.Measure(cell.node);
      std::array<int, 4> insets = grid.Insets(layouter, cell.node);
      int extra = insets[1] + insets[3];
      int min = content.min + extra;
      int max = std::max(content.max + extra, min);
      std::optional<Attribute> w = layouter.Doc().Find(cell.node, "width");
      auto width = layouter.Px(w ? ParseLength(w->value) : std::nullopt);
      if (width && !width->percent && width->value > 0) max = std::max(min, width->value);
      if (cell.colSpan == 1) {
        limits.min[cell.col] = std::max(limits.min[cell.col], min);
        limits.max[cell.col] = std::max(limits.max[cell.col], max);
        if (width && width->percent)
          limits.percent[cell.col] = std::max(limits.percent[cell.col], width->value);
        if (width && !width->percent)
          limits.fixed[cell.col] = std::max(limits.fixed[cell.col], width->value);
        continue;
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
  for (int c = 0; c < n; ++c) {
    if (limits.fixed[c] > 0 && limits.percent[c] == 0) grow(c, limits.fixed[c]);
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
