// Windows BMP files: uncompressed 1, 4, 8, 24 and 32 bits per pixel (32 also with bit-field masks),
// bottom-up or top-down. Every offset and size is checked against the file before it is used, and
// dimensions past the limits are refused before any pixel memory is allocated.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/bitmap.h"

namespace kolomir {

inline constexpr int kMaxBmpSide = 32767;
inline constexpr int64_t kMaxBmpPixels = int64_t{1} << 25;  // 128 MB of 32-bit pixels

// The picture, or nothing with the reason in *problem (when given).
std::optional<Bitmap32> DecodeBmp(std::span<const unsigned char> file, std::string* problem);

// Reads a BMP file named the Windows way. Throws EFOpenError "Cannot open file %s" when it cannot
// be opened and EInvalidGraphic "Bitmap image is not valid" when it is not a picture we can read.
Bitmap32 ReadBmpFile(const std::string& path);

// A bottom-up 24-bit BMP file of the picture.
std::vector<unsigned char> EncodeBmp24(const Bitmap32& picture);

}  // namespace kolomir
