// The layout needs only a picture's size; decoding and drawing belong to the view, which
// implements this interface (and may cache what it decoded for painting).
#pragma once

#include <optional>
#include <string>

namespace kolomir::html {

struct PictureSize {
  int width = 0;
  int height = 0;
};

class PictureSizes {
 public:
  virtual ~PictureSizes() = default;
  // src is the picture's name as written in the page (Windows-1250); nothing when it cannot be
  // read, which the layout shows as a placeholder.
  virtual std::optional<PictureSize> SizeOf(const std::string& src) = 0;
};

}  // namespace kolomir::html
