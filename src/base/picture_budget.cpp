/*
 * Tests whether a picture's 32-bit pixels fit the room given, and turns a misfit into an error
 * worded for its cause.
 */
#include "base/picture_budget.h"

#include <string>

#include "base/errors.h"

namespace kolomir {

bool PictureFits(int64_t width, int64_t height, int64_t frames, int64_t room) {
  if (width <= 0 || height <= 0 || frames <= 0 || room <= 0) return false;
  // Bounded before multiplying: sides under 2^16 and at most 2^24 frames keep the product below
  // inside int64_t.
  if (width > kMaxPictureSide || height > kMaxPictureSide || frames > kMaxPicturePixels)
    return false;
  return width * height * frames * 4 <= room;  // below 2^58: no overflow
}

void CheckPictureFits(int64_t width, int64_t height, const char* kind, int64_t frames,
                      int64_t room) {
  if (width <= 0 || height <= 0) throw EInvalidGraphic(std::string(kind) + " image is not valid");
  if (!PictureFits(width, height, frames, room))
    throw EInvalidGraphic(std::string(kind) + " image is too large (" + std::to_string(width) +
                          " x " + std::to_string(height) + " pixels)");
}

}  // namespace kolomir
