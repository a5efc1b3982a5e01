// Whether a picture decodes the way the menu will decode it. On Windows the menu's own decoders
// run (the framework's pictures, the page view's pictures); elsewhere the same decoders and the
// same rules without GDI (picture_decode.h). Both hold every picture to the menu's picture budget
// (base/picture_budget.h), and in both a JPEG is decoded to its last row, so that one whose data
// end early is found.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kolomir::check {

struct PictureCheck {
  std::string problem;  // "" when the picture is good
  bool cutOff = false;  // decodes, but its data end early: the rest shows grey
  int width = 0;
  int height = 0;
  // 0x00RRGGBB, top row first, when asked for and the picture could give them.
  std::shared_ptr<const std::vector<uint32_t>> pixels;
  bool ok() const { return problem.empty(); }
};

inline PictureCheck Refused(std::string why) {
  PictureCheck out;
  out.problem = std::move(why);
  return out;
}
inline PictureCheck Sized(int width, int height) {
  PictureCheck out;
  out.width = width;
  out.height = height;
  return out;
}

// A picture that the framework loads by its extension: backgrounds (BMP, JPEG, ICO, WMF, EMF) and
// the buttons' BMP pictures. An unknown extension gives the framework's own message.
PictureCheck CheckFrameworkPicture(const std::string& path, bool wantPixels);
// A picture in a page, taken by its contents: BMP, JPEG, PNG or GIF.
PictureCheck CheckPagePicture(const std::string& path);
// "a WebP picture", ...: a file of a kind no decoder of the menu reads, "" for any other.
std::string ForeignPictureKind(const std::string& path);
// "a BMP picture", "a JPEG picture", "a PNG picture", "a GIF picture", "an icon", ... by the file's
// first bytes; "" for none of the kinds the menu reads somewhere.
std::string PictureKindOf(const std::string& path);

}  // namespace kolomir::check
