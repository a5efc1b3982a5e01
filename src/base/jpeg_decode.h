// JPEG pictures through libjpeg, within the picture budget (base/picture_budget.h): the size is
// checked on the header, every allocation of libjpeg goes through this file's memory manager and
// is counted against the budget, and a file with more than kMaxJpegScans scans is refused.
#pragma once

#include <cstdint>
#include <span>

#include "base/picture_budget.h"

namespace kolomir {

// Where the decoded pixels go: memory for width x height pixels, top row first, each written as
// the bytes B, G, R and a fourth byte of no meaning. May throw; the decoder cleans up.
class PixelSink {
 public:
  virtual uint32_t* Pixels(int width, int height) = 0;

 protected:
  ~PixelSink() = default;
};

// Throws EInvalidGraphic "JPEG image is not valid: <libjpeg's reason>", or CheckPictureFits's
// errors for a size past the budget. Pixels are asked for only once the header has passed.
// Returns true when the scan data end before the picture does (libjpeg fills the rest grey); a
// file that lacks only its end marker is whole.
bool DecodeJpegPixels(std::span<const uint8_t> bytes, PixelSink& sink, DecodeBudget& budget);

}  // namespace kolomir
