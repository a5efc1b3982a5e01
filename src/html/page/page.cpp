#include "html/page/page.h"

#include <algorithm>
#include <cstdio>

#include "html/layout/layout.h"

namespace kolomir::html {
namespace {

constexpr int kMaxLayoutWidth = 100000;
constexpr int kMaxBands = 65536;
constexpr int kMaxBandsPerItem = 32;

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string Hex(Color c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
  return buffer;
}

const char* KindName(ItemKind kind) {
  switch (kind) {
    case ItemKind::kFill:
      return "fill";
    case ItemKind::kText:
      return "text";
    case ItemKind::kPicture:
      return "picture";
    case ItemKind::kRule:
      return "rule";
    case ItemKind::kBorder:
      return "border";
    case ItemKind::kBullet:
      return "bullet";
    default:
      return "none";
  }
}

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

std::string Page::Dump() const {
  std::string out = "page " + std::to_string(width_) + "x" + std::to_string(height_) + "\n";
  for (const DisplayItem& item : items_) {
    const Rect& b = item.box;
    out += std::string(KindName(item.kind)) + " " + std::to_string(b.left) + "," +
           std::to_string(b.top) + " " + std::to_string(b.Width()) + "x" +
           std::to_string(b.Height());
    if (item.kind == ItemKind::kText) {
      out += " line=" + std::to_string(item.line) + " \"" + Utf8(TextOf(item)) + "\"";
    } else if (item.kind == ItemKind::kPicture) {
      out += " \"" + pictures_[item.picture] + "\"" + (item.variant ? " broken" : "");
    } else {
      out += " " + Hex(item.color) + (item.variant ? " v" + std::to_string(item.variant) : "");
    }
    if (item.link >= 0) out += " link=" + std::to_string(item.link);
    out += "\n";
  }
  for (const Anchor& anchor : anchors_)
    out += "anchor \"" + Utf8(anchor.name) + "\" " + std::to_string(anchor.y) + "\n";
  return out;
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
