// TEzRgnBtn: choosing and drawing the picture, and the pictures from an image list.
#include "button/actBtn.h"
#include "button/picture_choice.h"
#include "ui/gdi.h"
#include "ui/system_dll.h"

namespace kolomir::button {
namespace {

class WindowDC {
 public:
  explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// The picture over whatever dc shows, leaving it where the picture has its pixel (0, 0)'s colour.
// gdi32's own entry: msimg32's TransparentBlt only forwards to it, and importing msimg32 would
// load it before the menu is first drawn.
void DrawKeyed(HDC dc, HDC source, int width, int height) {
  COLORREF key = GetPixel(source, 0, 0);
  GdiTransparentBlt(dc, 0, 0, width, height, source, 0, 0, width, height, key);
}

}  // namespace

const ui::TPicture* TEzRgnBtn::ChosenPicture() const {
  ButtonState state{enabled_, mouseInside_ || (ShowsFocus() && !PointerOverAButton()), pressed_};
  PicturesHeld held{!picIdle_.Empty(), !picDown_.Empty(), !picUp_.Empty(), !picDsbld_.Empty()};
  switch (ChoosePicture(state, held)) {
    case ButtonPicture::PicIdle:
      return &picIdle_;
    case ButtonPicture::PicDown:
      return &picDown_;
    case ButtonPicture::PicUp:
      return &picUp_;
    case ButtonPicture::PicDsbld:
      return &picDsbld_;
    case ButtonPicture::None:
      break;
  }
  return nullptr;
}

// A state or picture change: the button takes the chosen picture's size (its top-left corner
// stays) and draws it at once, without waiting for WM_PAINT. A button not on the screen (its
// window or one of its parents is hidden) has nothing to draw on: showing it repaints it whole.
void TEzRgnBtn::Paint() {
  const ui::TPicture* picture = ChosenPicture();
  if (!picture || !handle()) return;
  PaintLockHold hold(paintLock_);
  if (!hold.Taken()) {  // asked for under the lock: the face is drawn once it is free
    InvalidateRect(handle(), nullptr, FALSE);
    return;
  }
  if (Width() != picture->Width() || Height() != picture->Height())
    SetWindowPos(handle(), nullptr, 0, 0, picture->Width(), picture->Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!IsWindowVisible(handle())) return;
  WindowDC dc(handle());
  DrawPicture(dc.get(), *picture, false);
}

// WM_PAINT: the system asks for the face again (uncovered, resized, new region).
void TEzRgnBtn::PaintRequested() {
  // A region change or resize under the lock may ask for a repaint before it ends; the face then
  // stays invalid and WM_PAINT comes back once the lock is free, instead of waiting for ever.
  if (paintLock_.Held()) return;
  ui::PaintScope paint(handle());
  DrawWholeFace(paint.dc());
}

// WM_PRINTCLIENT: the face as WM_PAINT draws it, into the parent's paint (its device context set
// to the button's corner), within the button's shape. Not under the lock: the face is then left
// to WM_PAINT.
bool TEzRgnBtn::PrintFace(HDC dc) {
  if (paintLock_.Held()) return false;
  ui::Region shape(CreateRectRgn(0, 0, 0, 0));
  if (shape && CopyShape(shape.get())) {
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    OffsetRgn(shape.get(), origin.x, origin.y);  // the clip is in device units
    ExtSelectClipRgn(dc, shape.get(), RGN_AND);
  }
  DrawWholeFace(dc);
  return true;
}

// The whole face as the system asks for it: the chosen picture, or the button-face colour when
// there is none.
void TEzRgnBtn::DrawWholeFace(HDC dc) {
  const ui::TPicture* picture = ChosenPicture();
  if (!picture) {
    RECT client;
    GetClientRect(handle(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  PaintLockHold hold(paintLock_);
  DrawPicture(dc, *picture, true);
}

// pmTransparent keeps what the window showed under the key colour: the previous picture after a
// state change, the button-face background after a system repaint (composed off screen, so the
// face never shows bare).
void TEzRgnBtn::DrawPicture(HDC dc, const ui::TPicture& picture, bool systemRepaint) {
  DrawFace(dc, picture, systemRepaint);
  if (ShowsFocus()) DrawFocusOutline(dc);
}

void TEzRgnBtn::DrawFace(HDC dc, const ui::TPicture& picture, bool systemRepaint) {
  const int width = picture.Width(), height = picture.Height();
  ui::MemoryDC source;
  ui::Selection selectSource(source.get(), picture.Handle());
  if (paintMode_ != pmTransparent) {
    BitBlt(dc, 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
    return;
  }
  if (!systemRepaint) {
    DrawKeyed(dc, source.get(), width, height);
    return;
  }
  ui::MemoryDC back;
  ui::Bitmap backBitmap(CreateCompatibleBitmap(dc, width, height));
  ui::Selection selectBack(back.get(), backBitmap.get());
  RECT all{0, 0, width, height};
  FillRect(back.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
  DrawKeyed(back.get(), source.get(), width, height);
  BitBlt(dc, 0, 0, width, height, back.get(), 0, 0, SRCCOPY);
}

void TEzRgnBtn::SetImageList(HIMAGELIST list) {
  if (list == imageList_) return;
  imageList_ = list;
  if (list) CopyImageListPictures();
}

// Images 0 to 3 of the list become PicIdle, PicUp, PicDown and PicDsbld, as far as it has them.
// They are copied once: later changes to the list do not reach the button.
void TEzRgnBtn::CopyImageListPictures() {
  static auto* getCount = ui::SystemFunction<decltype(ImageList_GetImageCount)>(
      L"comctl32.dll", "ImageList_GetImageCount");
  static auto* getSize =
      ui::SystemFunction<decltype(ImageList_GetIconSize)>(L"comctl32.dll", "ImageList_GetIconSize");
  static auto* draw =
      ui::SystemFunction<decltype(ImageList_Draw)>(L"comctl32.dll", "ImageList_Draw");
  if (!getCount || !getSize || !draw) return;
  int count = getCount(imageList_);
  int width = 0, height = 0;
  if (count <= 0 || !getSize(imageList_, &width, &height) || width <= 0 || height <= 0) return;
  ui::TPicture* targets[] = {&picIdle_, &picUp_, &picDown_, &picDsbld_};
  for (int i = 0; i < count && i < 4; ++i) {
    uint32_t* bits = nullptr;
    ui::Bitmap bitmap = ui::CreateDib32(width, height, &bits);
    ui::MemoryDC dc;
    {
      ui::Selection select(dc.get(), bitmap.get());
      RECT all{0, 0, width, height};
      FillRect(dc.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
      draw(imageList_, i, dc.get(), 0, 0, ILD_NORMAL);
    }
    ui::TPicture picture;
    picture.SetBitmap(std::move(bitmap), width, height);
    AssignPicture(*targets[i], picture);
  }
}

}  // namespace kolomir::button
