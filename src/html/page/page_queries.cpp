// What the view asks of a laid-out page while the user points, clicks and selects.
#include <algorithm>
#include <climits>

#include "html/page/page.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

// Text with another variant takes no part in hit testing or copying, though it is still drawn.
bool Selectable(const DisplayItem& item) {
  return item.kind == ItemKind::kText && item.variant == 0;
}

// Lets a selection be dragged backwards: the earlier position comes first, by item and then by
// offset.
std::pair<TextPosition, TextPosition> Ordered(TextPosition a, TextPosition b) {
  if (b.item < a.item || (b.item == a.item && b.offset < a.offset)) std::swap(a, b);
  return {a, b};
}

}  // namespace

std::optional<int> Page::AnchorY(std::u16string_view name) const {
  for (const Anchor& anchor : anchors_) {
    if (anchor.name == name) return anchor.y;
  }
  // Only when no anchor matches exactly is ASCII letter case ignored, so "Top" and "top" can both
  // be reached on one page.
  std::u16string lower = LowerAscii(name);
  for (const Anchor& anchor : anchors_) {
    if (LowerAscii(anchor.name) == lower) return anchor.y;
  }
  return std::nullopt;
}

int Page::LinkAt(Point p) const {
  int top = -1;  // the item painted last wins
  if (p.y >= 0) {
    // ItemsNear only narrows the search; Contains decides, and the highest index wins whatever
    // order the candidates come in.
    for (int i : ItemsNear(p.y, p.y)) {
      if (i > top && LinkOf(items_[i]) >= 0 && items_[i].box.Contains(p)) top = i;
    }
  }
  return top < 0 ? -1 : LinkOf(items_[top]);
}

std::vector<Rect> Page::LinkBoxes(int link) const {
  std::vector<Rect> boxes;
  for (const DisplayItem& item : items_) {
    // Items outside links have a negative link too, so without the first test a call with -1 would
    // return their boxes.
    if (link >= 0 && LinkOf(item) == link) boxes.push_back(item.box);
  }
  return boxes;
}

// Tries three things in turn: the nearest text on the point's own height, the start of the next
// text below, and the end of the last text on the page.
TextPosition Page::PositionAt(Point p, FontMetrics& metrics) const {
  if (p.y >= 0) {
    int best = -1, bestDistance = INT_MAX;
    for (int i : ItemsNear(p.y, p.y)) {
      const DisplayItem& item = items_[i];
      if (!Selectable(item) || p.y < item.box.top || p.y >= item.box.bottom) continue;
      // Zero inside the box, whose right edge is exclusive: for a box from 10 to 50, x = 7 gives
      // 3, x = 49 gives 0 and x = 50 gives 1.
      int distance =
          p.x < item.box.left ? item.box.left - p.x : std::max(0, p.x - item.box.right + 1);
      // On a tie the lower index wins, so the answer does not depend on the order of the
      // candidates.
      if (distance < bestDistance || (distance == bestDistance && i < best)) {
        best = i;
        bestDistance = distance;
      }
    }
    if (best >= 0) {
      const DisplayItem& item = items_[best];
      return {best,
              static_cast<int>(metrics.OffsetAt(FontOf(item), TextOf(item), p.x - item.box.left))};
    }
  }
  // Between lines: the start of the first line below the point.
  if (!bands_.empty()) {
    const BandLevel& fine = bands_.front();
    // Goes down band by band and stops at the first with a match. With a shift of 5, band 2 covers
    // 64 to 95. Requiring the item's top to lie in the band leaves text that starts lower to its
    // own band.
    for (int b = fine.BandOf(p.y); b < fine.Count(); ++b) {
      int found = INT_MAX;
      int top = std::max(p.y, b << fine.shift), bottom = ((b + 1) << fine.shift) - 1;
      for (int i : ItemsNear(top, bottom)) {
        if (Selectable(items_[i]) && items_[i].box.top > p.y && items_[i].box.top <= bottom)
          found = std::min(found, i);
      }
      if (found != INT_MAX) return {found, 0};
    }
  }
  for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
    if (Selectable(items_[i])) return {i, static_cast<int>(items_[i].textLength)};
  }
  // No selectable text at all: the default position.
  return {};
}

std::u16string Page::SelectedText(TextPosition a, TextPosition b) const {
  std::u16string out;
  if (!a.Valid() || !b.Valid()) return out;
  auto [from, to] = Ordered(a, b);
  int line = -1;
  for (int i = from.item; i <= to.item && i < static_cast<int>(items_.size()); ++i) {
    const DisplayItem& item = items_[i];
    if (!Selectable(item)) continue;
    std::u16string_view text = TextOf(item);
    // The offsets count only in the first and last item; items between are taken whole. Clamping
    // keeps substr within the text.
    size_t start = i == from.item ? std::min<size_t>(from.offset, text.size()) : 0;
    size_t end = i == to.item ? std::min<size_t>(to.offset, text.size()) : text.size();
    int itemLine = LineOf(i);
    // One break per change of line, added even when nothing of the new line is taken, so a
    // selection ending at offset 0 of the next line still copies the break.
    if (line >= 0 && itemLine != line) out += u"\r\n";
    line = itemLine;
    if (end > start) out += text.substr(start, end - start);
  }
  return out;
}

std::vector<Rect> Page::SelectionBoxes(TextPosition a, TextPosition b, FontMetrics& metrics) const {
  std::vector<Rect> boxes;
  if (!a.Valid() || !b.Valid()) return boxes;
  auto [from, to] = Ordered(a, b);
  for (int i = from.item; i <= to.item && i < static_cast<int>(items_.size()); ++i) {
    const DisplayItem& item = items_[i];
    if (!Selectable(item)) continue;
    std::u16string_view text = TextOf(item);
    size_t start = i == from.item ? std::min<size_t>(from.offset, text.size()) : 0;
    size_t end = i == to.item ? std::min<size_t>(to.offset, text.size()) : text.size();
    if (end <= start) continue;
    Rect box = item.box;
    // Both edges are measured from the start of the text: if the first 2 characters are 15 wide
    // and the first 5 are 40, offsets 2 to 5 in an item at x = 100 give 115 to 140.
    box.left = item.box.left + metrics.TextWidth(FontOf(item), text.substr(0, start));
    box.right = item.box.left + metrics.TextWidth(FontOf(item), text.substr(0, end));
    boxes.push_back(box);
  }
  return boxes;
}

}  // namespace kolomir::html
