// Pictures checked with the menu's own decoders: the framework's pictures by extension and the
// page view's pictures by contents.
#include "base/errors.h"
#include "html/view/page_pictures_win32.h"
#include "picture_check.h"
#include "ui/picture.h"

namespace kolomir::check {

PictureCheck CheckFrameworkPicture(const std::string& path) {
  try {
    ui::TPicture picture;
    picture.LoadFromFile(path);
    return {"", picture.Width(), picture.Height()};
  } catch (const Exception& e) {
    return {e.Message(), 0, 0};
  } catch (const std::exception&) {
    return {"the picture cannot be decoded", 0, 0};
  }
}

PictureCheck CheckPagePicture(const std::string& path) {
  std::shared_ptr<html::PagePicture> picture = html::LoadPagePicture(path);
  if (!picture) return {"the page view cannot decode it", 0, 0};
  return {"", picture->width, picture->height};
}

const char* PictureCheckDepth() {
  return "every picture decoded by the menu's own decoders";
}

}  // namespace kolomir::check
