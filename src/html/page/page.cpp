#include "html/page/page.h"

#include <algorithm>

#include "html/layout/layout.h"

namespace kolomir::html {
namespace {

constexpr int kMaxLayoutWidth = 100000;
constexpr int kMaxBands = 65536;
constexpr int kMaxBandsPerItem = 32;
constexpr int kLevelStep = 5;  // 1 << kLevelStep == kMaxBandsPerItem

// The page stays shown for long: a list that grew well past its size gives the rest back. A
// little room reserved and never used is left alone; copying the list would cost more.
template <typename List>
void GiveBackSpareRoom(List& list) {
  if (list.capacity() - list.size() > list.capacity() / 8) list.shrink_to_fit();
}

}  // namespace

std::u16string_view Page::TextOf(const DisplayItem& item) const {
  size_t start = item.textStart;
  if (item.kind == ItemKind::kPicture) {
    size_t picture = static_cast<size_t>(item.picture);
    if (picture >= altStarts_.size()) return {};
    start = altStarts_[picture];
  } else if (item.kind != ItemKind::kText) {
    return {};
  }
  return std::u16string_view(text_).substr(std::min(start, text_.size()), item.textLength);
}

int Page::LineOf(size_t index) const {
  if (index >= items_.size() || items_[index].kind != ItemKind::kText || items_[index].variant)
    return -1;
  auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), index);
  return static_cast<int>(after - lineStarts_.begin()) - 1;
}

uint32_t Page::PaintIndex(const Paint& paint) {
  if (!paints_.empty() && paints_.back() == paint) return static_cast<uint32_t>(paints_.size() - 1);
  // The free slot for a paint, or the one holding it.
  auto slotOf = [this](const Paint& p) {
    const size_t mask = paintSlots_.size() - 1;
    size_t slot = (static_cast<size_t>(p.font) * 0x9E3779B1u ^
                   (p.color.r | p.color.g << 8 | p.color.b << 16) * 0x85EBCA77u ^
                   static_cast<size_t>(p.link) * 0xC2B2AE3Du) &
                  mask;
    while (paintSlots_[slot] && !(paints_[paintSlots_[slot] - 1] == p)) slot = (slot + 1) & mask;
    return slot;
  };
  if (paints_.size() * 2 >= paintSlots_.size()) {
    paintSlots_.assign(std::max<size_t>(64, paintSlots_.size() * 2), 0);
    for (size_t i = 0; i < paints_.size(); ++i)
      paintSlots_[slotOf(paints_[i])] = static_cast<uint32_t>(i + 1);
  }
  size_t slot = slotOf(paint);
  if (paintSlots_[slot]) return paintSlots_[slot] - 1;
  paints_.push_back(paint);
  paintSlots_[slot] = static_cast<uint32_t>(paints_.size());
  return static_cast<uint32_t>(paints_.size() - 1);
}

void Page::Finish() {
  // Lines start at new places once the empty slots are gone.
  size_t line = 0, dropped = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    for (; line < lineStarts_.size() && lineStarts_[line] == i; ++line)
      lineStarts_[line] -= static_cast<uint32_t>(dropped);
    dropped += items_[i].kind == ItemKind::kNone;
  }
  for (; line < lineStarts_.size(); ++line) lineStarts_[line] -= static_cast<uint32_t>(dropped);
  items_.EraseIf([](const DisplayItem& item) { return item.kind == ItemKind::kNone; });
  std::vector<uint32_t>().swap(paintSlots_);
  GiveBackSpareRoom(paints_);
  GiveBackSpareRoom(lineStarts_);
  GiveBackSpareRoom(text_);
  for (const DisplayItem& item : items_) {
    width_ = std::max(width_, item.box.right);
    height_ = std::max(height_, item.box.bottom);
  }
  // A name after the last content (or at the end of a cell's dropped margin) scrolls to the end.
  for (Anchor& anchor : anchors_) anchor.y = std::clamp(anchor.y, 0, height_);
  IndexBands();
}

// At most kMaxBands bands on level 0 and no item in more than kMaxBandsPerItem bands of its
// level: bounded memory on any page. Bands are a power of two high, so that finding an item's
// bands takes a shift.
void Page::IndexBands() {
  int shift = 6;
  while ((height_ >> shift) >= kMaxBands) ++shift;
  // The bands an item meets on a level: an item of no height meets the band of its top.
  auto range = [&](const BandLevel& level, const Rect& box) {
    int first = level.BandOf(box.top);
    return std::pair{first, std::max(first, level.BandOf(box.bottom - 1))};
  };
  // An item's level: the lowest where it meets at most kMaxBandsPerItem bands, or the last.
  const int firstShift = shift;
  auto levelOf = [&](const Rect& box) {
    size_t level = 0;
    for (int s = firstShift;; s += kLevelStep, ++level) {
      int first = box.top < 0 ? 0 : box.top >> s;
      int last = std::max(first, box.bottom - 1 < 0 ? 0 : (box.bottom - 1) >> s);
      if (last - first < kMaxBandsPerItem || (height_ >> s) + 1 <= kMaxBandsPerItem) return level;
    }
  };
  bands_.clear();
  for (size_t placed = 0; placed < items_.size(); shift += kLevelStep) {
    BandLevel& level = bands_.emplace_back();
    level.shift = shift;
    const int count = (height_ >> shift) + 1;
    const size_t here = bands_.size() - 1;
    // Two passes, counting then filling, so that the index takes no more room than it needs.
    // Per band: its last item, and how many items its last entry lists.
    std::vector<uint32_t> lastOf(static_cast<size_t>(count), BandLevel::kRun);
    std::vector<uint32_t> runOf(static_cast<size_t>(count), 0);
    level.starts.assign(static_cast<size_t>(count) + 1, 0);
    for (uint32_t i = 0; i < items_.size(); ++i) {
      if (levelOf(items_[i].box) != here) continue;
      ++placed;
      auto [first, last] = range(level, items_[i].box);
      for (int b = first; b <= std::min(last, count - 1); ++b) {
        bool next = lastOf[b] + 1 == i;
        if (!next || runOf[b] == 1) ++level.starts[b + 1];  // a new entry or a run's last
        runOf[b] = next ? runOf[b] + 1 : 1;
        lastOf[b] = i;
      }
    }
    for (int b = 0; b < count; ++b) level.starts[b + 1] += level.starts[b];
    level.items.resize(level.starts[count]);
    std::vector<uint32_t> filled(level.starts.begin(), level.starts.end() - 1);
    std::fill(lastOf.begin(), lastOf.end(), BandLevel::kRun);
    for (uint32_t i = 0; i < items_.size(); ++i) {
      if (levelOf(items_[i].box) != here) continue;
      auto [first, last] = range(level, items_[i].box);
      for (int b = first; b <= std::min(last, count - 1); ++b) {
        bool next = lastOf[b] + 1 == i;
        if (next && runOf[b] == 1) {
          level.items[filled[b] - 1] |= BandLevel::kRun;
          level.items[filled[b]++] = i;
        } else if (next) {
          level.items[filled[b] - 1] = i;
        } else {
          level.items[filled[b]++] = i;
        }
        runOf[b] = next ? runOf[b] + 1 : 1;
        lastOf[b] = i;
      }
    }
  }
}

std::vector<int> Page::ItemsMeeting(const Rect& box) const {
  std::vector<int> found;
  // A box of no height still meets the items across its top, as Rect::Intersects has it.
  ForEachNear(std::min(box.top, box.bottom - 1), std::max(box.top, box.bottom - 1), [&](int i) {
    if (items_[i].box.Intersects(box)) found.push_back(i);
  });
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

Page LayoutPage(const Document& doc, const PageSettings& settings, FontMetrics& metrics,
                PictureSizes& pictures, int width) {
  Page page;
  // About what most pages need; Finish gives back what stays largely unused.
  page.text_.reserve(doc.TextLength() + 64);
  StyleSet styles = ComputeStyles(doc, settings);
  Layouter(doc, styles, settings, metrics, pictures, page)
      .Run(std::clamp(width, 1, kMaxLayoutWidth));
  page.Finish();
  return page;
}

}  // namespace kolomir::html
