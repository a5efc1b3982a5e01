// TEzRgnBtn: the window region, from a mask file or from the idle picture.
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

// The window takes ownership of a region it accepts; one it refuses is released here.
void GiveRegion(HWND window, ui::Region region) {
  if (region && SetWindowRgn(window, region.get(), TRUE)) region.Release();
}

}  // namespace

void SetCropRegion(HWND window, const ui::TPicture& picture) {
  std::vector<uint32_t> pixels = picture.Pixels();
  PixelView view{picture.Width(), picture.Height(), pixels};
  GiveRegion(window, RegionOf(CropRegion(view)));
}

void SetRectRegion(HWND window, const ui::TPicture& picture) {
  GiveRegion(window, ui::Region(CreateRectRgn(0, 0, picture.Width(), picture.Height())));
}

void TEzRgnBtn::LoadRegionFile(const std::string& fileName) {
  MaskRegion mask = ReadMaskFile(fileName);
  if (!mask.usable()) return;  // no region (N = 0) or data that cannot form one: keep the shape
  SetShape(mask.rects);
}

void TEzRgnBtn::SetShape(std::span<const Rect> rects) {
  GiveRegion(handle(), RegionOf(rects));
}

void TEzRgnBtn::ApplyCrop() {
  if (paintMode_ != pmCrop || cropApplied_ || picIdle_.Empty()) return;
  {
    PaintLockHold hold(paintLock_);
    SetCropRegion(handle(), picIdle_);
  }
  cropApplied_ = true;
}

void TEzRgnBtn::RemoveCrop() {
  {
    PaintLockHold hold(paintLock_);
    // Without an idle picture there is no rectangle to give: the window goes back to its own.
    if (picIdle_.Empty())
      SetWindowRgn(handle(), nullptr, TRUE);
    else
      SetRectRegion(handle(), picIdle_);
  }
  cropApplied_ = false;
}

}  // namespace kolomir::button
