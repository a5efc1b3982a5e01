// Page pictures resampled to the size the page shows them at, for screens above 96 dots per inch:
// GDI's stretching blurs or drops pixels, the resampler keeps edges sharp.
#include <cstring>

#include "base/picture_budget.h"
#include "base/scale.h"
#include "html/view/page_pictures_win32.h"
#include "ui/picture.h"

namespace kolomir::html {
namespace {

constexpr int64_t kMaxScaledPixels = 16 << 20;  // every frame at the new size: 64 MB at most

}  // namespace

const ui::Bitmap* PagePicture::ScaledFrame(size_t index, int toWidth, int toHeight) const {
  if (index >= frames.size() || toWidth <= 0 || toHeight <= 0 || width <= 0 || height <= 0)
    return nullptr;
  if (int64_t{toWidth} * toHeight * static_cast<int64_t>(frames.size()) > kMaxScaledPixels)
    return nullptr;
  if (toWidth != scaledWidth_ || toHeight != scaledHeight_) {
    if (pageBytes) *pageBytes -= scaledBytes_;
    scaledBytes_ = 0;
    scaledFrames_.clear();
    scaledFrames_.resize(frames.size());
    scaledWidth_ = toWidth;
    scaledHeight_ = toHeight;
  }
  ui::Bitmap& scaled = scaledFrames_[index];
  if (scaled) return &scaled;
  const int64_t frameBytes = int64_t{toWidth} * toHeight * 4;
  if (pageBytes && *pageBytes + frameBytes > kPagePictureBytes) return nullptr;
  DIBSECTION section{};
  if (GetObjectW(frames[index].get(), sizeof section, &section) != sizeof section ||
      !section.dsBm.bmBits)
    return nullptr;
  try {
    Bitmap32 source(width, height);
    std::memcpy(source.pixels.data(), section.dsBm.bmBits, source.pixels.size() * sizeof(uint32_t));
    const Bitmap32 out = ResamplePremultiplied(source, toWidth, toHeight);
    uint32_t* bits = nullptr;
    ui::Bitmap made = ui::CreateDib32(toWidth, toHeight, &bits);
    std::memcpy(bits, out.pixels.data(), out.pixels.size() * sizeof(uint32_t));
    scaled = std::move(made);
    scaledBytes_ += frameBytes;
    if (pageBytes) *pageBytes += frameBytes;
  } catch (...) {
    return nullptr;  // out of memory: the frame is stretched as it is
  }
  return &scaled;
}

}  // namespace kolomir::html
