// TEzRgnBtn: the window region, from a mask file or from the idle picture. The button keeps a copy
// of the region it gives its window, so that drawing within the shape asks the window nothing.
#include "button/actBtn.h"
#include "button/crop.h"
#include "button/mask_file.h"
#include "ui/gdi.h"

namespace kolomir::button {
namespace {

// One region call for the whole list, however many rectangles it has.
ui::Region RegionOf(std::span<const Rect> rects) {
  if (rects.empty()) return ui::Region(CreateRectRgn(0, 0, 0, 0));
  std::vector<unsigned char> data = RgnDataBytes(rects);
  return ui::Region(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                    reinterpret_cast<const RGNDATA*>(data.data())));
}

}  // namespace

ui::Region CropShape(const ui::TPicture& picture) {
  std::vector<uint32_t> pixels = picture.Pixels();
  PixelView view{picture.Width(), picture.Height(), pixels};
  return RegionOf(CropRegion(view));
}

ui::Region RectShape(const ui::TPicture& picture) {
  return ui::Region(CreateRectRgn(0, 0, picture.Width(), picture.Height()));
}

// The window takes ownership of a region it accepts; one it refuses is released here. A hidden
// button is not redrawn for it: showing it paints it whole.
void TEzRgnBtn::GiveShape(ui::Region region) {
  if (!region) return;
  ui::Region copy(CreateRectRgn(0, 0, 0, 0));
  if (copy && CombineRgn(copy.get(), region.get(), nullptr, RGN_COPY) == ERROR) copy.Reset();
  if (!SetWindowRgn(handle(), region.get(), IsWindowVisible(handle()))) return;
  region.Release();
  shape_ = std::move(copy);
  shapeKept_ = static_cast<bool>(shape_);
}

void TEzRgnBtn::DropShape() {
  SetWindowRgn(handle(), nullptr, IsWindowVisible(handle()));
  shape_.Reset();
  shapeKept_ = true;
}

bool TEzRgnBtn::CopyShape(HRGN into) const {
  if (!shapeKept_) return GetWindowRgn(handle(), into) != ERROR;  // no copy could be made
  return shape_ && CombineRgn(into, shape_.get(), nullptr, RGN_COPY) != ERROR;
}

void TEzRgnBtn::LoadRegionFile(const std::string& fileName) {
  MaskRegion mask = ReadMaskFile(fileName);
  if (!mask.usable()) return;  // no region (N = 0) or data that cannot form one: keep the shape
  SetShape(mask.rects);
}

void TEzRgnBtn::SetShape(std::span<const Rect> rects) { GiveShape(RegionOf(rects)); }

void TEzRgnBtn::ApplyCrop() {
  if (paintMode_ != pmCrop || cropApplied_ || picIdle_.Empty()) return;
  {
    PaintLockHold hold(paintLock_);
    GiveShape(CropShape(picIdle_));
  }
  cropApplied_ = true;
}

void TEzRgnBtn::RemoveCrop() {
  {
    PaintLockHold hold(paintLock_);
    // Without an idle picture there is no rectangle to give: the window goes back to its own.
    if (picIdle_.Empty())
      DropShape();
    else
      GiveShape(RectShape(picIdle_));
  }
  cropApplied_ = false;
}

}  // namespace kolomir::button
