// Pictures decoded whole with the decoders the menu uses (base/jpeg_decode.h, base/stb_decode.h)
// and its rules for what it refuses (the framework's bitmap, icon and metafile checks, the picture
// budget of base/picture_budget.h), so that a cut-off or damaged file is found on any platform.
// The menu's own decoders draw through GDI; this is the part of them that needs no window.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kolomir::check {

struct DecodedPicture {
  std::string problem;  // "" when it decodes; else the menu's message (or why the view refuses)
  bool cutOff = false;  // it decodes, but its data end early: the menu shows the rest grey
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first; filled for BMP files when asked
};

enum class Decoder { Bitmap, Jpeg, Icon, EnhMetafile, WinMetafile };

// The framework's decoder for a picture loaded by its extension.
DecodedPicture DecodeFramework(std::span<const unsigned char> bytes, Decoder decoder,
                               bool wantPixels);
// What the page view does with a file named as a picture: taken by its contents; `fileSize` is the
// whole file's (bytes holds at most the picture budget's file size of it).
DecodedPicture DecodeForPage(std::span<const unsigned char> bytes, int64_t fileSize);

// Only the JPEG decoding, for a build whose framework decodes the rest: true when the scan data
// end before the picture does.
bool JpegCutOff(std::span<const unsigned char> bytes);

// "a WebP picture", "a TIFF picture", ...: a kind no decoder of the menu reads; "" for others.
std::string ForeignKind(std::span<const unsigned char> bytes);
// "a BMP picture", "a JPEG picture", "a PNG picture", "a GIF picture", "an icon", "a metafile":
// the kinds some decoder of the menu reads; "" for others.
std::string KnownKind(std::span<const unsigned char> bytes);

}  // namespace kolomir::check
