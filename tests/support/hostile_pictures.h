// Picture files made byte by byte for the tests: tiny files whose headers ask for huge canvases,
// PNG chunks whose lengths lie, JPEG files with many scans, and small good pictures to compare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kolomir::test {

using PictureBytes = std::vector<uint8_t>;

// A GIF of that canvas with `frames` 1 x 1 frames (0: none at all).
PictureBytes MakeGif(int width, int height, int frames);
// A GIF of frames of one colour each, with their disposal method (0 to 3); the colours are
// 0 black, 1 red, 2 blue, 3 white.
struct GifFrame {
  int x, y, width, height, color, disposal;
};
PictureBytes MakeGif(int width, int height, const std::vector<GifFrame>& frames);
// A PNG with IHDR (depth and colour type as PNG numbers them), one IDAT of `idat` bytes of
// zeros whose length field says `idatLength`, and IEND.
PictureBytes MakePng(uint32_t width, uint32_t height, int depth, int colorType, uint32_t idatLength,
              size_t idat);
// A progressive JPEG of `components` components (1:1 sampling) with `scans` DC scans, then
// `acScans` scans of the first component's coefficients 1 to 63, each of a few bytes of data:
// libjpeg pads the rest of every scan, so each scan costs a pass over what it covers.
PictureBytes MakeProgressiveJpeg(int width, int height, int components, int scans,
                                 int acScans = 0);

struct HostilePicture {
  std::string name;
  PictureBytes bytes;
};
// The pictures a page must show as missing within the picture budget.
std::vector<HostilePicture> HostilePictures();

}  // namespace kolomir::test
