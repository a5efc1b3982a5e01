// TEzRgnBtn: the shaped picture button, a child window whose face is one of four state pictures
// and whose outline is a window region (from a mask file, or the crop of its idle picture).
//
// Ownership: a button is made with Create and belongs to its parent window, which deletes it when
// it is destroyed (as every child window goes); deleting a button earlier is allowed.
// Every state change repaints at once and synchronously; the hover picture is a blit of a bitmap
// already in memory (no file access, no region work). The pointer-over notifications are messages
// CM_MOUSEENTER / CM_MOUSELEAVE that the button sends itself when the window under the pointer
// changes, so the shape, not the rectangle, decides what "over the button" means.
#pragma once

#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "button/region.h"
#include "ui/accessible_win32.h"
#include "ui/gdi.h"
#include "ui/picture.h"
#include "ui/timer.h"
#include "ui/window.h"

namespace kolomir::button {

enum TPaintMode : uint8_t { pmNormal = 0, pmCrop = 1, pmTransparent = 2 };

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crHandPoint = -21;

constexpr UINT CM_MOUSEENTER = 0xB013;
constexpr UINT CM_MOUSELEAVE = 0xB014;

// A mouse message as the button's events see it: x and y relative to the button.
struct TWMMouse {
  UINT Msg = 0;
  WPARAM Keys = 0;
  int16_t XPos = 0;
  int16_t YPos = 0;
  LRESULT Result = 0;
};

// The button's paint lock: one holder at a time, so a repaint and a region change never overlap.
// Only the user-interface thread takes it, so it never waits and needs no kernel object (which
// would cost a call into the system on every repaint). A taking while it is held can only come
// from work done under it on the same thread; waiting would hang, so that taking is refused.
class PaintLock {
 public:
  bool TryTake() { return !std::exchange(held_, true); }
  void Free() { held_ = false; }
  bool Held() const { return held_; }

 private:
  bool held_ = false;
};

// Holds the lock for its lifetime, when it could take it.
class PaintLockHold {
 public:
  explicit PaintLockHold(PaintLock& lock) : lock_(lock), taken_(lock.TryTake()) {}
  ~PaintLockHold() {
    if (taken_) lock_.Free();
  }
  PaintLockHold(const PaintLockHold&) = delete;
  PaintLockHold& operator=(const PaintLockHold&) = delete;
  bool Taken() const { return taken_; }

 private:
  PaintLock& lock_;
  bool taken_;
};

class TEzRgnBtn;
using TOnMouseEvent = std::function<void(TWMMouse& Msg)>;
using TNotifyEvent = std::function<void(TEzRgnBtn* Sender)>;
using TMouseMoveEvent = std::function<void(TEzRgnBtn* Sender, WPARAM keys, int x, int y)>;

class TEzRgnBtn : public ui::Window {
 public:
  // A new 15 x 15 button at (0, 0) of parent, owned by the parent window.
  static TEzRgnBtn* Create(HWND parent);
  // The same, made at (left, top) of parent at once.
  static TEzRgnBtn* Create(HWND parent, int left, int top);
  // Made at (left, top) with the given size, for a picture known before the window is made.
  static TEzRgnBtn* Create(HWND parent, int left, int top, int width, int height);
  ~TEzRgnBtn() override;

  int Tag = 0;
  TCursor Cursor = crDefault;
  bool AutoRepeat = false;  // takes effect at the next press, enter or leave
  TOnMouseEvent OnMouseDown, OnMouseUp, OnMouseEnter, OnMouseLeave;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnClick;
  // The name screen readers say for the button, asked each time they want it (UTF-16).
  std::function<std::wstring()> AccessibleName;
  // Every file of its base name was read when it was made: only then is it read again for a DPI.
  bool FilesRead = false;

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetPosition(int left, int top);  // both in one move
  bool Visible() const { return IsWindowVisible(handle()); }
  void SetVisible(bool visible);

  bool Enabled() const { return enabled_; }
  bool Disabled() const { return !enabled_; }
  void SetEnabled(bool enabled);
  TPaintMode PaintMode() const { return paintMode_; }
  void SetPaintMode(TPaintMode mode);
  HIMAGELIST ImageList() const { return imageList_; }
  void SetImageList(HIMAGELIST list);

  // The four pictures; each setter copies the given picture, or takes it when it is given up (an
  // empty one clears), and repaints.
  const ui::TPicture& PicIdle() const { return picIdle_; }
  const ui::TPicture& PicDown() const { return picDown_; }
  const ui::TPicture& PicUp() const { return picUp_; }
  const ui::TPicture& PicDsbld() const { return picDsbld_; }
  void SetPicIdle(const ui::TPicture& picture) { AssignPicture(picIdle_, picture); }
  void SetPicDown(const ui::TPicture& picture) { AssignPicture(picDown_, picture); }
  void SetPicUp(const ui::TPicture& picture) { AssignPicture(picUp_, picture); }
  void SetPicDsbld(const ui::TPicture& picture) { AssignPicture(picDsbld_, picture); }
  void SetPicIdle(ui::TPicture&& picture) { TakePicture(picIdle_, std::move(picture)); }
  void SetPicDown(ui::TPicture&& picture) { TakePicture(picDown_, std::move(picture)); }
  void SetPicUp(ui::TPicture&& picture) { TakePicture(picUp_, std::move(picture)); }
  void SetPicDsbld(ui::TPicture&& picture) { TakePicture(picDsbld_, std::move(picture)); }

  bool Pressed() const { return pressed_; }
  bool MouseInside() const { return mouseInside_; }
  // The button has the keyboard focus and the user has used the keys: it shows its hover
  // picture and a focus outline along its shape.
  bool ShowsFocus() const;
  bool CropApplied() const { return cropApplied_; }

  // Reads a region mask file and gives its region to the window; "Cannot open file %s" when it
  // cannot be opened. A length of 0 or data that cannot form a region change nothing.
  void LoadRegionFile(const std::string& fileName);
  // Gives the window the region of these rectangles (in the window's coordinates).
  void SetShape(std::span<const Rect> rects);
  void ApplyCrop();
  void RemoveCrop();

  // Raises OnClick when the button is enabled.
  virtual void Click();
  // Draws the chosen picture straight onto the window.
  void Paint();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnHandleDestroyed() override;

 private:
  TEzRgnBtn(HWND parent, int left, int top, int width, int height);
  void AssignPicture(ui::TPicture& own, const ui::TPicture& given);
  void TakePicture(ui::TPicture& own, ui::TPicture&& given);
  void PictureChanged() { Paint(); }
  void UpdateRepeatTimer();
  void RepeatTimerTick() { Click(); }
  const ui::TPicture* ChosenPicture() const;
  void DrawPicture(HDC dc, const ui::TPicture& picture, bool systemRepaint);
  void DrawFace(HDC dc, const ui::TPicture& picture, bool systemRepaint);
  void PaintRequested();
  bool PrintFace(HDC dc);
  void DrawWholeFace(HDC dc);
  void CopyImageListPictures();
  void GiveShape(ui::Region region);
  void DropShape();
  // Copies the window's region into `into`; false when the window has none.
  bool CopyShape(HRGN into) const;

  // Keyboard (button_keyboard_win32.cpp): focus changes, Enter and Space.
  bool HandleKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void DrawFocusOutline(HDC dc) const;
  // Screen readers (button_accessible_win32.cpp): WM_GETOBJECT and the action they start.
  bool HandleAccessibleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  friend class ButtonAccessible;

  void CMMouseEnter(TWMMouse& msg);
  void CMMouseLeave(TWMMouse& msg);
  void WMLButtonDown(TWMMouse& msg);
  void WMLButtonUp(TWMMouse& msg);
  void WMMouseMove(TWMMouse& msg);
  void TrackPointer(POINT client);
  void CheckPointerLeft();
  bool SetCursorShape();
  void WatchPointer(bool watch);
  static LRESULT CALLBACK PointerHook(int code, WPARAM wParam, LPARAM lParam);
  // While the pointer is over a button, that one alone is lit: the focused button keeps its
  // outline but shows its hover picture again only once the pointer has left.
  static bool PointerOverAButton();
  void RepaintFocusedSibling() const;

  PaintLock paintLock_;
  // A copy of the window's region (none: the window has none), unless no copy could be made.
  ui::Region shape_;
  bool shapeKept_ = true;
  bool cropApplied_ = false;
  ui::TTimer repeatTimer_;
  TPaintMode paintMode_ = pmNormal;
  bool pressed_ = false;
  bool mouseInside_ = false;
  bool enabled_ = true;
  bool clickPending_ = false;  // a press on the button waits for its release
  bool hasFocus_ = false;
  bool spacePending_ = false;  // Space went down on the button: its release clicks
  bool destroying_ = false;
  ui::TPicture picIdle_, picDown_, picDsbld_, picUp_;
  HIMAGELIST imageList_ = nullptr;
  std::unique_ptr<ui::AccessibleSource> accessibleSource_;
  ui::AccessibleHost accessible_;
};

// The crop region of the picture: every pixel but those of pixel (0, 0)'s colour.
ui::Region CropShape(const ui::TPicture& picture);
// The rectangle (0, 0, picture width, picture height).
ui::Region RectShape(const ui::TPicture& picture);

// A button's files as DressButton reads them from the base name N: AppDir + N + "_1.msk" (the
// shape), "_0.bmp" (idle) and "_1.bmp" (lit), in that order, each scaled for the DPI. A bad file
// ends the reading with its error and leaves what was read before it.
struct ButtonFiles {
  int left = 0, top = 0;  // on the window, scaled
  std::optional<std::vector<Rect>> shape;  // none: the mask gives no region, the shape stays
  ui::TPicture idle, up;
  bool whole = false;  // every file was read
};
// On a screen above 100 % the position, shape and pictures are scaled by dpi; from 150 % on,
// N + "@2x_0.bmp", "@2x_1.bmp" and "@2x_1.msk" are used instead where the disc has them.
void ReadButtonFiles(ButtonFiles& files, int x, int y, const std::string& N, int dpi);
// A button on parent, with the hand cursor, made from what was read.
TEzRgnBtn* MakeButton(HWND parent, ButtonFiles&& files);

// Makes a button on W at (x, y) from the base name N's files, for W's DPI. A failing file ends it
// with that file's error; the button then stays on W as far as it was made.
TEzRgnBtn* DressButton(ui::Window& W, int x, int y, const std::string& N);
// Dresses an existing button again for another DPI (the window moved to another monitor). It
// raises nothing: a button whose files failed when it was made is only moved, and one whose
// files fail now keeps its pictures.
void DressForDpi(TEzRgnBtn& button, int x, int y, const std::string& N, int dpi) noexcept;

}  // namespace kolomir::button
