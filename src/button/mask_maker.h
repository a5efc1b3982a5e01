// Making a region mask file from a picture: the pixels that do not have the key colour form the
// region, in as few rectangles as row runs allow. Shared by the mask tool and the sample disc.
#pragma once

#include <vector>

#include "base/bitmap.h"
#include "button/region.h"

namespace kolomir::button {

struct MaskOfPicture {
  std::vector<Rect> rects;
  std::vector<unsigned char> file;  // the bytes of the "_1.msk" file
};

MaskOfPicture MakeMask(const Bitmap32& picture, uint32_t key);

}  // namespace kolomir::button
