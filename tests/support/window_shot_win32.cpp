/*
 * Copies the part of the screen a window occupies into a Bitmap32, and saves such pictures as
 * 24-bit BMP files.
 */
#include "support/window_shot_win32.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/bmp.h"
#include "ui/gdi.h"
#include "ui/picture.h"

namespace kolomir::test {

Bitmap32 CaptureWindow(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  Bitmap32 shot(r.right - r.left, r.bottom - r.top);
  // An empty rectangle returns before a bitmap without area is requested.
  if (shot.width <= 0 || shot.height <= 0) return shot;
  uint32_t* bits = nullptr;
  ui::Bitmap dib = ui::CreateDib32(shot.width, shot.height, &bits);
  ui::MemoryDC memory;
  {
    ui::Selection select(memory.get(), dib.get());
    // The screen, not the window DC: it holds what was really shown, frame and scroll bar too.
    HDC screen = GetDC(nullptr);
    BitBlt(memory.get(), 0, 0, shot.width, shot.height, screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  }
  // GDI may batch drawing calls; the flush completes the BitBlt before its bits are read directly.
  GdiFlush();
  // Clears the unused top byte, so that pixels compare by colour alone.
  for (size_t i = 0; i < shot.pixels.size(); ++i) shot.pixels[i] = bits[i] & 0xFFFFFF;
  return shot;
}

bool SaveBmp(const Bitmap32& picture, const std::wstring& path) {
  std::vector<unsigned char> bytes = EncodeBmp24(picture);
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream in a failed state, which converts to false.
  return static_cast<bool>(out);
}

}  // namespace kolomir::test
