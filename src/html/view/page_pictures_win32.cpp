/*
 * Decodes each picture a page names on first request and caches it by that name, charging all of
 * them to one byte budget; SizeOf goes through Find, so asking for a size already decodes.
 */
#include "html/view/page_pictures_win32.h"

#include "base/picture_budget.h"

namespace kolomir::html {

PagePictures::PagePictures(std::function<std::string(const std::string&)> resolve, bool enabled)
    : resolve_(std::move(resolve)), enabled_(enabled) {}

const PagePicture* PagePictures::Find(const std::string& src) {
  if (!enabled_) return nullptr;
  auto found = byName_.find(src);
  if (found == byName_.end()) {
    // Past the page's budget a picture is shown missing, as one that cannot be read.
    std::shared_ptr<PagePicture> picture =
        LoadPagePicture(resolve_(src), kPagePictureBytes - bytes_);
    if (picture) {
      bytes_ += picture->Bytes();
      // ScaledFrame updates bytes_ through this pointer, so this object must stay in place while
      // its pictures are used.
      picture->pageBytes = &bytes_;
    }
    // Failures are stored as null too, so a bad file is not tried again.
    found = byName_.emplace(src, std::move(picture)).first;
  }
  return found->second.get();
}

std::optional<PictureSize> PagePictures::SizeOf(const std::string& src) {
  const PagePicture* picture = Find(src);
  if (!picture) return std::nullopt;
  return PictureSize{picture->width, picture->height};
}

bool PagePictures::AnyAnimated() const {
  for (const auto& [name, picture] : byName_) {
    if (picture && picture->Animated()) return true;
  }
  return false;
}

}  // namespace kolomir::html
