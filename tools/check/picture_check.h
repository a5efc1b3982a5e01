// Whether a picture decodes the way the menu will decode it. On Windows the menu's own decoders
// run (the framework's pictures, the page view's pictures). Elsewhere the portable readers run:
// BMP, JPEG, PNG and GIF pictures are decoded fully with the menu's own decoders and limits
// (base/picture_budget.h); ICO, WMF and EMF files are checked by their signature and the size in
// their header, held to the same limits.
#pragma once

#include <string>

namespace kolomir::check {

struct PictureCheck {
  std::string problem;  // "" when the picture is good
  int width = 0;
  int height = 0;
  bool ok() const { return problem.empty(); }
};

// A picture that the framework loads by its extension: backgrounds (BMP, JPEG, ICO, WMF, EMF) and
// the buttons' BMP pictures. An unknown extension gives the framework's own message.
PictureCheck CheckFrameworkPicture(const std::string& path);
// A picture in a page, taken by its contents: BMP, JPEG, PNG or GIF.
PictureCheck CheckPagePicture(const std::string& path);
// What this build checks, for the report.
const char* PictureCheckDepth();

}  // namespace kolomir::check
