// Pictures of the page view: decoded once per page load from the files the page names, kept as
// 32-bit premultiplied DIBs ready for AlphaBlend. BMP and JPEG go through the framework's decoders,
// PNG and GIF (every frame of an animated one) through stb_image. A picture that cannot be read is
// simply absent: the layout shows a placeholder, nothing is raised.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/picture_budget.h"
#include "html/pictures.h"
#include "ui/gdi.h"

namespace kolomir::html {

struct PagePicture {
  int width = 0;
  int height = 0;
  bool alpha = false;              // some pixel is not fully opaque
  std::vector<ui::Bitmap> frames;  // one for a still picture
  std::vector<int> delays;         // milliseconds per frame, animated GIFs only
  int cycle = 0;                   // the sum of delays

  // The bytes of its frames (not counting the resampled ones).
  int64_t Bytes() const;
  // What the page's pictures hold together, resampled frames included (kPagePictureBytes at
  // most); none for a picture of no page.
  int64_t* pageBytes = nullptr;

  // The frame to show `elapsedMs` after the page was loaded.
  size_t FrameIndexAt(uint32_t elapsedMs) const;
  bool Animated() const { return frames.size() > 1; }

  // A frame resampled to width x height, made on first use; the frames are kept for the last
  // size asked (a page shows a picture at one size or few). nullptr when the frames at that size
  // would take too much memory, or the page's pictures would pass their budget: the caller then
  // stretches the frame itself.
  const ui::Bitmap* ScaledFrame(size_t index, int width, int height) const;

 private:
  mutable int scaledWidth_ = 0, scaledHeight_ = 0;
  mutable std::vector<ui::Bitmap> scaledFrames_;  // empty slots are not made yet
  mutable int64_t scaledBytes_ = 0;
};

// Decodes a picture file by its contents (not its name); nullptr when it is missing, damaged,
// of an unknown kind or past the picture budget (base/picture_budget.h) or `room` bytes. Never
// throws.
std::shared_ptr<PagePicture> LoadPagePicture(const std::string& path,
                                             int64_t room = kPictureBytes);

class PagePictures : public PictureSizes {
 public:
  // resolve turns a name written in the page into a file name; enabled false: no pictures.
  PagePictures(std::function<std::string(const std::string&)> resolve, bool enabled);
  std::optional<PictureSize> SizeOf(const std::string& src) override;
  // The picture of a name as written in the page, decoding it on first use; nullptr when absent.
  const PagePicture* Find(const std::string& src);
  bool AnyAnimated() const;

 private:
  std::function<std::string(const std::string&)> resolve_;
  bool enabled_;
  std::map<std::string, std::shared_ptr<PagePicture>> byName_;
  int64_t bytes_ = 0;  // of every picture above, resampled frames included
};

}  // namespace kolomir::html
