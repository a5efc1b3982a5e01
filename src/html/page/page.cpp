#include "html/page/page.h"

#include <algorithm>

#include "html/layout/layout.h"

namespace kolomir::html {
namespace {

constexpr int kMaxLayoutWidth = 100000;
constexpr int kMaxBands = 65536;
constexpr int kMaxBandsPerItem = 32;

// The page stays shown for long: a list that grew well past its size gives the rest back. A
// little room reserved and never used is left alone; copying the list would cost more.
template <typename List>
void GiveBackSpareRoom(List& list) {
  if (list.capacity() - list.size() > list.capacity() / 8) list.shrink_to_fit();
}

}  // namespace

std::u16string_view Page::TextOf(const DisplayItem& item) const {
  if (item.kind != ItemKind::kText && item.kind != ItemKind::kPicture) return {};
  return std::u16string_view(text_).substr(item.textStart, item.textLength);
}

void Page::Finish() {
  std::erase_if(items_, [](const DisplayItem& item) { return item.kind == ItemKind::kNone; });
  GiveBackSpareRoom(items_);
  GiveBackSpareRoom(text_);
  for (const DisplayItem& item : items_) {
    width_ = std::max(width_, item.box.right);
    height_ = std::max(height_, item.box.bottom);
  }
  // At most kMaxBands bands, and no item in more than kMaxBandsPerItem: bounded memory on any page.
  // Bands are a power of two high, so that finding an item's bands takes a shift.
  bandShift_ = 6;
  while ((height_ >> bandShift_) >= kMaxBands) ++bandShift_;
  const int bands = (height_ >> bandShift_) + 1;
  // Two passes, counting then filling, so that the index takes no more room than it needs.
  auto tall = [&](const Rect& box) {
    return BandOf(box.bottom - 1) - BandOf(box.top) >= kMaxBandsPerItem;
  };
  auto eachBandOf = [&](size_t i, auto&& visit) {
    const Rect& box = items_[i].box;
    if (tall(box)) return;
    for (int b = BandOf(box.top), last = std::min(BandOf(box.bottom - 1), bands - 1); b <= last;
         ++b)
      visit(b);
  };
  bandStarts_.assign(static_cast<size_t>(bands) + 1, 0);
  for (size_t i = 0; i < items_.size(); ++i) eachBandOf(i, [&](int b) { ++bandStarts_[b + 1]; });
  for (int b = 0; b < bands; ++b) bandStarts_[b + 1] += bandStarts_[b];
  bandItems_.resize(bandStarts_[bands]);
  std::vector<uint32_t> filled(bandStarts_.begin(), bandStarts_.end() - 1);
  for (size_t i = 0; i < items_.size(); ++i) {
    if (tall(items_[i].box)) tallItems_.push_back(static_cast<int>(i));
    eachBandOf(i, [&](int b) { bandItems_[filled[b]++] = static_cast<int>(i); });
  }
}

std::span<const int> Page::Band(int band) const {
  if (band < 0 || band >= BandCount()) return {};
  return std::span<const int>(bandItems_)
      .subspan(bandStarts_[band], bandStarts_[band + 1] - bandStarts_[band]);
}

std::vector<int> Page::ItemsMeeting(const Rect& box) const {
  std::vector<int> found;
  // A box of no height still meets the items across its top, as Rect::Intersects has it.
  int first = BandOf(std::min(box.top, box.bottom - 1));
  int last = std::min(BandOf(std::max(box.top, box.bottom - 1)), BandCount() - 1);
  for (int b = first; b <= last; ++b) {
    for (int i : Band(b)) {
      if (items_[i].box.Intersects(box)) found.push_back(i);
    }
  }
  for (int i : tallItems_) {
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
  page.items_.reserve(doc.Nodes().size());
  page.text_.reserve(doc.TextLength() + 64);
  StyleSet styles = ComputeStyles(doc, settings);
  Layouter(doc, styles, settings, metrics, pictures, page)
      .Run(std::clamp(width, 1, kMaxLayoutWidth));
  page.Finish();
  return page;
}

}  // namespace kolomir::html
