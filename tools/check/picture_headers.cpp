/*
 * Recognises a picture by its first bytes and reads its size without decoding it, except for BMP,
 * which is decoded in full. ReadPictureHeader picks the reader for the format, and that reader
 * relies on the signature and length already tested there. Sizes from the other formats go through
 * Sized, which sets the limits they share; a plain metafile has no size to give.
 */
#include "picture_headers.h"

#include <cstdint>
#include <cstring>

#include "base/bmp.h"

namespace kolomir::check {
namespace {

using Bytes = std::span<const unsigned char>;

// These four readers do not check bounds, so a caller must know that the bytes are there. Putting
// the number together byte by byte makes it independent of the host's byte order and alignment.
uint32_t Le16(Bytes b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8;
}
uint32_t Le32(Bytes b, size_t at) {
  return Le16(b, at) | Le16(b, at + 2) << 16;
}
uint32_t Be16(Bytes b, size_t at) {
  return uint32_t{b[at]} << 8 | b[at + 1];
}
uint32_t Be32(Bytes b, size_t at) {
  return Be16(b, at) << 16 | Be16(b, at + 2);
}

// The length is passed in because a signature may hold zero bytes, as the icon's does, where
// strlen would stop short.
bool Starts(Bytes b, const char* magic, size_t n) {
  return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
}

// Takes 64-bit numbers so that a PNG width above the int range or a negative metafile extent
// arrives unchanged and is refused here, before the narrowing to int.
PictureHeader Sized(PictureKind kind, int64_t w, int64_t h) {
  PictureHeader out{kind, "", 0, 0};
  if (w <= 0 || h <= 0)
    out.problem = "the picture has no pixels";
  else if (w > 65535 || h > 65535)
    out.problem = "the picture is too large";
  else
    out.width = static_cast<int>(w), out.height = static_cast<int>(h);
  return out;
}

PictureHeader Bad(PictureKind kind, const char* why) {
  return {kind, why, 0, 0};
}

// The range C0 to CF also holds three markers that are not frame headers: C4 (Huffman tables), C8
// (reserved) and CC (arithmetic coding conditions).
bool IsFrameMarker(unsigned char m) {
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Walks the segments up to the frame header, which holds the size.
PictureHeader Jpeg(Bytes b) {
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return Bad(PictureKind::Jpeg, "the JPEG segments are damaged");
    const unsigned char marker = b[at + 1];
    // A marker may be preceded by extra FF bytes, so move on by one and look again.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // These markers stand alone, with no length after them.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += 2;
      continue;
    }
    const size_t length = Be16(b, at + 2);
    if (length < 2) return Bad(PictureKind::Jpeg, "the JPEG segments are damaged");
    if (IsFrameMarker(marker)) {
      // The height is at offset 5 from the marker and the width at 7, so 9 bytes must be present.
      if (at + 9 > b.size() || length < 7) break;
      return Sized(PictureKind::Jpeg, Be16(b, at + 7), Be16(b, at + 5));
    }
    if (marker == 0xDA || marker == 0xD9)
      return Bad(PictureKind::Jpeg, "the JPEG file has no frame header");
    // The length counts its own two bytes but not the marker's two: a length of 16 moves on by 18.
    at += 2 + length;
  }
  return Bad(PictureKind::Jpeg, "the JPEG file is cut off");
}

PictureHeader Png(Bytes b) {
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return Bad(PictureKind::Png, "the PNG header is missing or cut off");
  return Sized(PictureKind::Png, Be32(b, 16), Be32(b, 20));
}

PictureHeader Gif(Bytes b) {
  if (b.size() < 13) return Bad(PictureKind::Gif, "the GIF header is cut off");
  return Sized(PictureKind::Gif, Le16(b, 6), Le16(b, 8));
}

PictureHeader Icon(Bytes b) {
  const uint32_t count = Le16(b, 4);
  if (count == 0 || 6 + 16 * uint64_t{count} > b.size())
    return Bad(PictureKind::Icon, "the icon directory is empty or cut off");
  // The size has one byte a side, so 256 is stored as 0. Only the first image in the directory is
  // looked at.
  const int w = b[6] ? b[6] : 256, h = b[7] ? b[7] : 256;
  // Summed in 64 bits, since an offset and a size near 4 GiB would wrap in 32 and pass the test.
  const uint64_t end = uint64_t{Le32(b, 6 + 12)} + Le32(b, 6 + 8);
  if (end > b.size()) return Bad(PictureKind::Icon, "the icon's image is cut off");
  return Sized(PictureKind::Icon, w, h);
}

PictureHeader Wmf(Bytes b) {
  if (Starts(b, "\xD7\xCD\xC6\x9A", 4)) {
    if (b.size() < 22 + 18) return Bad(PictureKind::Wmf, "the metafile is cut off");
    // The bounds are signed: left -100 and right 200 make a width of 300.
    const auto s = [&](size_t at) { return static_cast<int16_t>(Le16(b, at)); };
    return Sized(PictureKind::Wmf, s(10) - s(6), s(12) - s(8));
  }
  if (b.size() < 18) return Bad(PictureKind::Wmf, "the metafile is cut off");
  return {PictureKind::Wmf, "", 0, 0};  // a plain metafile carries no size
}

PictureHeader Emf(Bytes b) {
  const auto s = [&](size_t at) { return static_cast<int64_t>(static_cast<int32_t>(Le32(b, at))); };
  // The bounds include their last row and column, so 0 to 99 is 100 pixels.
  return Sized(PictureKind::Emf, s(16) - s(8) + 1, s(20) - s(12) + 1);
}

PictureHeader Bmp(Bytes b) {
  std::string why;
  std::optional<Bitmap32> picture = DecodeBmp(b, &why);
  if (!picture) return {PictureKind::Bmp, why, 0, 0};
  return {PictureKind::Bmp, "", picture->width, picture->height};
}

}  // namespace

PictureHeader ReadPictureHeader(Bytes b) {
  if (Starts(b, "BM", 2)) return Bmp(b);
  if (Starts(b, "\xFF\xD8\xFF", 3)) return Jpeg(b);
  if (Starts(b, "\x89PNG\r\n\x1A\n", 8)) return Png(b);
  if (Starts(b, "GIF87a", 6) || Starts(b, "GIF89a", 6)) return Gif(b);
  if (Starts(b, "\0\0\1\0", 4) && b.size() >= 6) return Icon(b);
  // A plain metafile has no signature, so it is known by its header fields: type 1 or 2 and a
  // header length of 9 words.
  if (Starts(b, "\xD7\xCD\xC6\x9A", 4) ||
      (b.size() >= 18 && (Le16(b, 0) == 1 || Le16(b, 0) == 2) && Le16(b, 2) == 9))
    return Wmf(b);
  if (b.size() >= 44 && Le32(b, 0) == 1 && std::memcmp(b.data() + 40, " EMF", 4) == 0)
    return Emf(b);
  return Bad(PictureKind::Unknown, "not a picture file");
}

}  // namespace kolomir::check
