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

uint32_t Page::PaintIndex(const Paint& paint, std::vector<uint32_t>& slots) {
  const uint32_t words[kPaintWords] = {
      static_cast<uint32_t>(paint.font), static_cast<uint32_t>(paint.link),
      uint32_t{paint.color.r} | uint32_t{paint.color.g} << 8 | uint32_t{paint.color.b} << 16};
  const uint32_t count = static_cast<uint32_t>(paints_.size() / kPaintWords);
  if (count * 2 >= slots.size()) {
    const size_t size = std::max<size_t>(64, slots.size() * 2);
    slots.clear();
    slots.resize(size);
    for (uint32_t i = 0; i < count; ++i) slots[PaintSlot(&paints_[i * kPaintWords], slots)] = i + 1;
  }
  size_t slot = PaintSlot(words, slots);
  if (slots[slot]) return slots[slot] - 1;
  paints_.resize(paints_.size() + kPaintWords);
  std::copy(words, words + kPaintWords, paints_.end() - kPaintWords);
  slots[slot] = count + 1;
  return count;
}

size_t Page::PaintSlot(const uint32_t* words, const std::vector<uint32_t>& slots) const {
  const size_t mask = slots.size() - 1;
  size_t slot = (words[0] * 0x9E3779B1u ^ words[1] * 0x85EBCA77u ^ words[2] * 0xC2B2AE3Du) & mask;
  while (slots[slot] &&
         !std::equal(words, words + kPaintWords, &paints_[(slots[slot] - 1) * kPaintWords]))
    slot = (slot + 1) & mask;
  return slot;
}

void Page::Finish() {
  // The empty slots go; lines start where their items went.
  size_t line = 0, kept = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    for (; line < lineStarts_.size() && lineStarts_[line] == i; ++line)
      lineStarts_[line] = static_cast<uint32_t>(kept);
    if (items_[i].kind == ItemKind::kNone) continue;
    if (kept != i) items_[kept] = items_[i];
    ++kept;
  }
  for (; line < lineStarts_.size(); ++line) lineStarts_[line] = static_cast<uint32_t>(kept);
  items_.Truncate(kept);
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
    // Per band: one past its last item, and how many items its last entry lists.
    std::vector<uint32_t> lastOf, runOf;
    lastOf.resize(static_cast<size_t>(count));
    runOf.resize(static_cast<size_t>(count));
    level.starts.resize(static_cast<size_t>(count) + 1);
    for (uint32_t i = 0; i < items_.size(); ++i) {
      if (levelOf(items_[i].box) != here) continue;
      ++placed;
      auto [first, last] = range(level, items_[i].box);
      for (int b = first; b <= std::min(last, count - 1); ++b) {
        bool next = i > 0 && lastOf[b] == i;
        if (!next || runOf[b] == 1) ++level.starts[b + 1];  // a new entry or a run's last
        runOf[b] = next ? runOf[b] + 1 : 1;
        lastOf[b] = i + 1;
      }
    }
    for (int b = 0; b < count; ++b) level.starts[b + 1] += level.starts[b];
    level.items.resize(level.starts[count]);
    std::vector<uint32_t> filled(level.starts.begin(), level.starts.end() - 1);
    std::fill(lastOf.begin(), lastOf.end(), 0);
    for (uint32_t i = 0; i < items_.size(); ++i) {
      if (levelOf(items_[i].box) != here) continue;
      auto [first, last] = range(level, items_[i].box);
      for (int b = first; b <= std::min(last, count - 1); ++b) {
        bool next = i > 0 && lastOf[b] == i;
        if (next && runOf[b] == 1) {
          level.items[filled[b] - 1] |= BandLevel::kRun;
          level.items[filled[b]++] = i;
        } else if (next) {
          level.items[filled[b] - 1] = i;
        } else {
          level.items[filled[b]++] = i;
        }
        runOf[b] = next ? runOf[b] + 1 : 1;
        lastOf[b] = i + 1;
      }
    }
  }
}

std::vector<int> Page::ItemsNear(int top, int bottom) const {
  std::vector<int> found;
  for (const BandLevel& level : bands_) {
    for (int b = level.BandOf(top), last = std::min(level.BandOf(bottom), level.Count() - 1);
         b <= last; ++b) {
      for (uint32_t k = level.starts[b], end = level.starts[b + 1]; k < end; ++k) {
        uint32_t first = level.items[k] & ~BandLevel::kRun;
        uint32_t final = level.items[k] & BandLevel::kRun ? level.items[++k] : first;
        for (int i = static_cast<int>(first); i <= static_cast<int>(final); ++i) found.push_back(i);
      }
    }
  }
  return found;
}

std::vector<int> Page::ItemsMeeting(const Rect& box) const {
  std::vector<int> found;
  // A box of no height still meets the items across its top, as Rect::Intersects has it.
  for (int i : ItemsNear(std::min(box.top, box.bottom - 1), std::max(box.top, box.bottom - 1))) {
    if (items_[i].box.Intersects(box)) found.push_back(i);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

Page LayoutPage(const Document& doc, const PageSettings& settings, FontMetrics& metrics,
                PictureSizes& pictures, int width) {
  Page page;
  // About what most pages need; Finish gives back what stays largely unused.
  page.text_.reserve(doc.TextLength() + 64);
  {
    // The styles go before the page is finished: its index is made while they would be held.
    StyleSet styles = ComputeStyles(doc, settings, std::clamp(width, 1, kMaxLayoutWidth));
    Layouter(doc, styles, settings, metrics, pictures, page)
        .Run(std::clamp(width, 1, kMaxLayoutWidth));
  }
  page.Finish();
  return page;
}

}  // namespace kolomir::html
