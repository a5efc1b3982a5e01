// Region mask files ("_1.msk"): a signed 32-bit length N, then N bytes of region data in the layout
// ExtCreateRegion takes. Reading checks every field against N and the file's size and never reads
// past either; data that cannot form a region is reported as such, never as an error, because the
// button then simply keeps the shape it has.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "button/region.h"

namespace kolomir::button {

enum class MaskKind {
  NoRegion,  // N = 0: the button keeps its region
  Region,    // rects holds the region
  Damaged,   // the data cannot form a region: nothing is applied
};

struct MaskRegion {
  MaskKind kind = MaskKind::NoRegion;
  // The non-empty rectangles of the file, in file order; empty unless kind is Region.
  std::vector<Rect> rects;
  // Why the data cannot form a region (for authors' tools); empty unless kind is Damaged.
  std::string problem;

  bool usable() const { return kind == MaskKind::Region; }
};

// Larger length fields are refused before anything is allocated (four million rectangles).
inline constexpr int64_t kMaxMaskDataBytes = 64 * 1024 * 1024;

// The N bytes of region data that follow the length.
MaskRegion ParseRegionData(std::span<const unsigned char> data);
// A whole mask file held in memory.
MaskRegion ParseMaskFile(std::span<const unsigned char> file);
// Reads a mask file named the Windows way; throws EFOpenError "Cannot open file %s" when it cannot
// be opened. Everything after the open, read failures included, ends in a MaskRegion.
MaskRegion ReadMaskFile(const std::string& path);

// The bytes of a mask file for these rectangles. No rectangles give N = 32 with a count of 0 (an
// empty region), not N = 0, which would leave the button rectangular.
std::vector<unsigned char> EncodeMaskFile(std::span<const Rect> rects);

}  // namespace kolomir::button
