// Windows tests: what a window shows on the screen, as pixels, and saved as a BMP file.
#pragma once

#include <windows.h>

#include <string>

#include "base/bitmap.h"

namespace kolomir::test {

// The whole window (frame included) as it stands on the screen; Wine copies what a window drew
// to the screen from its message loop, so pump messages first.
Bitmap32 CaptureWindow(HWND hwnd);
bool SaveBmp(const Bitmap32& picture, const std::wstring& path);

}  // namespace kolomir::test
