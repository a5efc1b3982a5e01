#include "ui/dpi_win32.h"

#include <cstring>

#include "base/scale.h"

namespace kolomir::ui {

// GetDpiForWindow came with Windows 10: looked up at run time so the program still starts on
// older systems, where the screen's one DPI applies.
int WindowDpi(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow && hwnd) {
    if (UINT dpi = getDpiForWindow(hwnd)) return static_cast<int>(dpi);
  }
  // Without a window, the system's DPI (Windows 10 too), which asks no device context for it.
  using GetDpiForSystemFn = UINT(WINAPI*)();
  static const auto getDpiForSystem = reinterpret_cast<GetDpiForSystemFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForSystem")));
  if (getDpiForSystem && !hwnd) {
    if (UINT dpi = getDpiForSystem()) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDefaultDpi;
}

TPicture ScaledPicture(const TPicture& picture, int to, int from) {
  TPicture scaled;
  if (picture.Empty() || to == from) {
    scaled.Assign(picture);
    return scaled;
  }
  const int width = ScaledSide(picture.Width(), to, from);
  const int height = ScaledSide(picture.Height(), to, from);
  // A picture within the budget may be shown at 200 %: four times its pixels.
  CheckPictureFits(width, height, "Bitmap", 1, 4 * kPictureBytes);
  // A picture shared by many buttons is scaled once for them all.
  const int scale[] = {to, from};
  const uint64_t key = picture.ShareKey() ? ShareKeyOf(reinterpret_cast<const uint8_t*>(scale),
                                                       sizeof scale, picture.ShareKey())
                                          : 0;
  if (key && scaled.FindShared(key)) return scaled;
  Bitmap32 source(picture.Width(), picture.Height());
  source.pixels = picture.Pixels();
  Bitmap32 out = Resample(source, width, height);
  uint32_t* bits = nullptr;
  Bitmap dib = CreateDib32(width, height, &bits);
  std::memcpy(bits, out.pixels.data(), out.pixels.size() * sizeof(uint32_t));
  scaled.SetBitmap(std::move(dib), width, height);
  if (key) scaled.KeepShared(key);
  return scaled;
}

}  // namespace kolomir::ui
