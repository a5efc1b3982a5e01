// col and colgroup: widths for the columns they stand for, taken like widths given to cells.
#include <algorithm>

#include "html/layout/table_grid.h"

namespace kolomir::html {
namespace {

constexpr int kMaxColumns = 1000;

int Span(const Document& doc, int node) {
  std::optional<Attribute> a = doc.Find(node, "span");
  auto value = a ? ParseInt(a->value) : std::nullopt;
  return std::clamp(value.value_or(1), 1, kMaxColumns);
}

std::optional<Length> Width(const Document& doc, int node) {
  std::optional<Attribute> a = doc.Find(node, "width");
  if (!a || a->value.find('*') != std::u16string::npos) return std::nullopt;  // relative: "2*"
  return ParseLength(a->value);
}

void Add(TableGrid& grid, int span, std::optional<Length> width) {
  for (int i = 0; i < span && grid.colWidths.size() < kMaxColumns; ++i)
    grid.colWidths.push_back(width);
}

}  // namespace

void ReadColumns(const Document& doc, int element, TableGrid& grid) {
  std::optional<Length> width = Width(doc, element);
  if (doc.At(element).tag == Tag::kCol) return Add(grid, Span(doc, element), width);
  bool hasCols = false;
  for (int col = doc.FirstChild(element); col != kNoNode; col = doc.At(col).next) {
    if (doc.At(col).tag != Tag::kCol) continue;
    hasCols = true;
    Add(grid, Span(doc, col), Width(doc, col) ? Width(doc, col) : width);
  }
  if (!hasCols) Add(grid, Span(doc, element), width);  // a colgroup's span counts only alone
}

void ApplyColumnWidths(const TableGrid& grid, ColumnLimits& limits) {
  size_t count = std::min(grid.colWidths.size(), static_cast<size_t>(grid.cols));
  for (size_t c = 0; c < count; ++c) {
    const std::optional<Length>& width = grid.colWidths[c];
    if (!width || width->value <= 0) continue;
    // A given width is the column's widest wish, however wide its content: it wraps.
    if (width->percent) {
      limits.percent[c] = std::max(limits.percent[c], width->value);
    } else {
      limits.fixed[c] = std::max(limits.fixed[c], width->value);
      limits.max[c] = std::max(limits.min[c], limits.fixed[c]);
    }
  }
}

}  // namespace kolomir::html
