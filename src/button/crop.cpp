/*
 * Scans each row into runs of non-key pixels, joins consecutive rows with equal runs into a band,
 * and turns each band into one rectangle per run.
 */
#include "button/crop.h"

namespace kolomir::button {
namespace {

struct Run {
  int32_t left;
  int32_t right;
  friend bool operator==(const Run&, const Run&) = default;
};

// Right ends are exclusive: with key K, the row K A A K B gives {1, 3} and {4, 5}.
void RowRuns(const PixelView& picture, int y, uint32_t key, std::vector<Run>& runs) {
  runs.clear();
  int x = 0;
  while (x < picture.width) {
    while (x < picture.width && picture.Colour(x, y) == key) ++x;
    if (x == picture.width) break;
    const int left = x;
    while (x < picture.width && picture.Colour(x, y) != key) ++x;
    runs.push_back({left, x});
  }
}

// Closes the band of rows [top, bottom) that shares the runs.
void EmitBand(const std::vector<Run>& runs, int top, int bottom, std::vector<Rect>& out) {
  for (const Run& r : runs) out.push_back({r.left, top, r.right, bottom});
}

}  // namespace

std::vector<Rect> RegionOfNonKeyPixels(const PixelView& picture, uint32_t key) {
  std::vector<Rect> out;
  if (!picture.Valid()) return out;
  // Colour() drops the top byte; a key that kept a nonzero one would match no pixel.
  key &= 0xFFFFFF;
  std::vector<Run> band, row;
  int bandTop = 0;
  for (int y = 0; y < picture.height; ++y) {
    RowRuns(picture, y, key, row);
    if (row == band) continue;  // the band grows by this row
    EmitBand(band, bandTop, y, out);
    band.swap(row);
    bandTop = y;
  }
  // No later row closes the last band; if it has no runs, this adds nothing.
  EmitBand(band, bandTop, picture.height, out);
  return out;
}

std::vector<Rect> CropRegion(const PixelView& picture) {
  if (!picture.Valid()) return {};
  return RegionOfNonKeyPixels(picture, picture.Colour(0, 0));
}

}  // namespace kolomir::button
