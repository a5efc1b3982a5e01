/*
 * Builds the rectangles first and encodes the file from that same list, so both results describe
 * one region.
 */
#include "button/mask_maker.h"

#include "button/crop.h"
#include "button/mask_file.h"

namespace kolomir::button {

MaskOfPicture MakeMask(const Bitmap32& picture, uint32_t key) {
  MaskOfPicture mask;
  mask.rects = RegionOfNonKeyPixels(ViewOf(picture), key);
  mask.file = EncodeMaskFile(mask.rects);
  return mask;
}

}  // namespace kolomir::button
