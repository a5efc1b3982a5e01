/*
 * Keeps a region as bands sorted from top to bottom, each a range of rows sharing one sorted list
 * of column spans. To take out a pixel, its row is split off as a band, the column is cut from
 * that band's spans, and the band is merged with neighbours that have become equal. Rasterise
 * turns rectangles into a pixel grid, so two lists that divide the same area differently can still
 * be compared.
 */
#include "pixel_subtraction.h"

#include <algorithm>

namespace kolomir::button::ref {
namespace {

// The right end is exclusive, as is a band's bottom. Equality is what decides whether two bands
// can merge.
struct Span {
  int left, right;
  friend bool operator==(const Span&, const Span&) = default;
};

struct Band {
  int top, bottom;
  std::vector<Span> spans;
};

class BandedRegion {
 public:
  BandedRegion(int width, int height) { bands_.push_back({0, height, {{0, width}}}); }

  // The row must be isolated first, or the column would vanish from every row of the band. A row
  // in no band has nothing left to remove.
  void SubtractPixel(int x, int y) {
    size_t i = Find(y);
    if (i == bands_.size()) return;
    i = Isolate(i, y);
    RemoveFromSpans(bands_[i].spans, x);
    Coalesce(i);
  }

  std::vector<Rect> Rects() const {
    std::vector<Rect> out;
    for (const Band& b : bands_)
      for (const Span& s : b.spans) out.push_back({s.left, b.top, s.right, b.bottom});
    return out;
  }

 private:
  // Finds the first band that ends below y, then checks that it has begun. Dropped bands leave
  // gaps: with bands 0-5 and 6-9, y = 5 finds the second, whose top is 6, so the row is absent.
  size_t Find(int y) const {
    auto it = std::upper_bound(bands_.begin(), bands_.end(), y,
                               [](int v, const Band& b) { return v < b.bottom; });
    return (it != bands_.end() && it->top <= y) ? static_cast<size_t>(it - bands_.begin())
                                                : bands_.size();
  }

  // Splits band i so that row y is a band of its own; returns its index.
  size_t Isolate(size_t i, int y) {
    // A copy, because the erase below destroys the original. Band 0-10 with y = 4 becomes 0-4, 4-5
    // and 5-10, and the index moves on by one.
    Band b = bands_[i];
    std::vector<Band> parts;
    if (b.top < y) parts.push_back({b.top, y, b.spans});
    parts.push_back({y, y + 1, b.spans});
    if (y + 1 < b.bottom) parts.push_back({y + 1, b.bottom, b.spans});
    bands_.erase(bands_.begin() + static_cast<long>(i));
    bands_.insert(bands_.begin() + static_cast<long>(i), parts.begin(), parts.end());
    return b.top < y ? i + 1 : i;
  }

  static void RemoveFromSpans(std::vector<Span>& spans, int x) {
    for (size_t k = 0; k < spans.size(); ++k) {
      Span s = spans[k];
      if (x < s.left || x >= s.right) continue;
      spans.erase(spans.begin() + static_cast<long>(k));
      // The right piece goes in first and the left one then lands before it, which keeps the
      // order: 0-10 without 4 gives 0-4, 5-10. A span one pixel wide leaves nothing.
      if (x + 1 < s.right) spans.insert(spans.begin() + static_cast<long>(k), {x + 1, s.right});
      if (s.left < x) spans.insert(spans.begin() + static_cast<long>(k), {s.left, x});
      return;
    }
  }

  // Merges band i with touching neighbours of the same spans and drops it when empty.
  void Coalesce(size_t i) {
    // The lower neighbour is merged first, while i still names the same band; merging upwards
    // moves it to i - 1. The empty check comes last and uses the adjusted index.
    if (i + 1 < bands_.size() && Mergeable(i, i + 1)) {
      bands_[i].bottom = bands_[i + 1].bottom;
      bands_.erase(bands_.begin() + static_cast<long>(i + 1));
    }
    if (i > 0 && Mergeable(i - 1, i)) {
      bands_[i - 1].bottom = bands_[i].bottom;
      bands_.erase(bands_.begin() + static_cast<long>(i));
      --i;
    }
    if (bands_[i].spans.empty()) bands_.erase(bands_.begin() + static_cast<long>(i));
  }

  bool Mergeable(size_t a, size_t b) const {
    // Equal spans are not enough: bands on either side of a gap must stay apart, or the removed
    // rows would return.
    return bands_[a].bottom == bands_[b].top && bands_[a].spans == bands_[b].spans;
  }

  std::vector<Band> bands_;
};

}  // namespace

std::vector<Rect> CropBySubtractingPixels(const PixelView& picture) {
  if (!picture.Valid()) return {};
  BandedRegion region(picture.width, picture.height);
  // The top left pixel sets the key, so the validity check has to come before it is read.
  const uint32_t key = picture.Colour(0, 0);
  for (int x = 0; x < picture.width; ++x)
    for (int y = 0; y < picture.height; ++y)
      if (picture.Colour(x, y) == key) region.SubtractPixel(x, y);
  return region.Rects();
}

// Rectangles are clipped to the area and may overlap, since a pixel is simply set again. The
// result runs row by row: in a width of 10, pixel (3, 2) is entry 23.
std::vector<bool> Rasterise(const std::vector<Rect>& rects, int width, int height) {
  std::vector<bool> inside(static_cast<size_t>(width) * height, false);
  for (const Rect& r : rects)
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y)
      for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x)
        inside[static_cast<size_t>(y) * width + x] = true;
  return inside;
}

}  // namespace kolomir::button::ref
