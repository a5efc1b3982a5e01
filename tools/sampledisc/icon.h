// An icon file (.ico) of one 32-bit picture, for the disc's autorun.inf.
#pragma once

#include <vector>

#include "base/bitmap.h"

namespace kolomir::sampledisc {

// Pixels of colour 0 are transparent, every other pixel opaque.
std::vector<unsigned char> EncodeIcon(const Bitmap32& picture);

}  // namespace kolomir::sampledisc
