#include "html/page/page.h"

#include <algorithm>

#include "html/layout/layout.h"

namespace kolomir::html {
namespace {

constexpr int kMaxLayoutWidth = 100000;
constexpr int kMaxBands = 65536;
constexpr int kMaxBandsPerItem = 32;

}  // namespace

std::u16string_view Page::TextOf(const DisplayItem& item) const {
  if (item.kind != ItemKind::kText && item.kind != ItemKind::kPicture) return {};
  return std::u16string_view(text_).substr(item.textStart, item.textLength);
}

void Page::Finish() {
  std::erase_if(items_, [](const DisplayItem& item) { return item.kind == ItemKind::kNone; });
  for (const DisplayItem& item : items_) {
    width_ = std::max(width_, item.box.right);
    height_ = std::max(height_, item.box.bottom);
  }
  // At most kMaxBands bands, and no item in more than kMaxBandsPerItem: bounded memory on any page.
  bandHeight_ = std::max(64, height_ / kMaxBands + 1);
  bands_.assign(static_cast<size_t>(height_ / bandHeight_ + 1), {});
  for (size_t i = 0; i < items_.size(); ++i) {
    const DisplayItem& item = items_[i];
    if (item.kind != ItemKind::kText && item.link < 0) continue;
    int first = std::max(0, item.box.top) / bandHeight_;
    int last = std::max(0, item.box.bottom - 1) / bandHeight_;
    if (last - first >= kMaxBandsPerItem) {
      tallItems_.push_back(static_cast<int>(i));
      continue;
    }
    for (int b = first; b <= last && b < static_cast<int>(bands_.size()); ++b)
      bands_[b].push_back(static_cast<int>(i));
  }
}

const std::vector<int>* Page::Band(int y) const {
  if (y < 0 || y / bandHeight_ >= static_cast<int>(bands_.size())) return nullptr;
  return &bands_[y / bandHeight_];
}

Page LayoutPage(const Document& doc, const PageSettings& settings, FontMetrics& metrics,
                PictureSizes& pictures, int width) {
  Page page;
  StyleSet styles = ComputeStyles(doc, settings);
  Layouter(doc, styles, settings, metrics, pictures, page)
      .Run(std::clamp(width, 1, kMaxLayoutWidth));
  page.Finish();
  return page;
}

}  // namespace kolomir::html
