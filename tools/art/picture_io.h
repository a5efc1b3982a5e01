// Picture files for the art tools: PNG (with alpha), GIF, JPEG and BMP read through stb_image, and
// PNG and JPEG written through stb_image_write. Sizes are checked before any pixel is decoded.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/bitmap.h"

namespace kolomir::art {

inline constexpr int kMaxArtSide = 16384;
inline constexpr int64_t kMaxArtPixels = int64_t{1} << 26;

// The picture as 0xAARRGGBB with straight alpha (opaque for formats without one), or nothing
// with the reason in *problem.
std::optional<Bitmap32> DecodePicture(std::span<const unsigned char> file, std::string* problem);

// PNG of the picture: with its alpha channel when withAlpha, else opaque RGB.
std::vector<unsigned char> EncodePng(const Bitmap32& picture, bool withAlpha);
// Baseline JPEG of the colours (quality 1 to 100).
std::vector<unsigned char> EncodeJpeg(const Bitmap32& picture, int quality);

}  // namespace kolomir::art
