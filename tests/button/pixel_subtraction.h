// The crop region computed the slow, literal way: start from the picture's rectangle and subtract
// every key-coloured pixel one at a time, column by column, from a banded region that merges equal
// neighbouring bands as a window system's region code does. Tests compare the row-run code with it
// and the benchmark measures both.
#pragma once

#include <ostream>
#include <vector>

#include "button/crop.h"

namespace kolomir::button {

// Readable rectangles in test failures.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

}  // namespace kolomir::button

namespace kolomir::button::ref {

std::vector<Rect> CropBySubtractingPixels(const PixelView& picture);

// Whether each pixel of a width x height area lies in the union of the rectangles.
std::vector<bool> Rasterise(const std::vector<Rect>& rects, int width, int height);

}  // namespace kolomir::button::ref
