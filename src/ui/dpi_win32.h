// The screen's scale for our windows. The program declares itself aware of each monitor's DPI
// (the manifest), so Windows does not stretch it: it draws at the monitor's real resolution,
// pictures resampled and lengths scaled by dpi / 96, and re-scales on WM_DPICHANGED.
#pragma once

#include <windows.h>

#include "ui/picture.h"

namespace kolomir::ui {

// The dots per inch of the monitor the window is on; systems before Windows 10 have one for all.
int WindowDpi(HWND hwnd);
// The picture resampled to `to` / `from` of its size (a copy when they are equal).
TPicture ScaledPicture(const TPicture& picture, int to, int from);

// A step of re-scaling for a new DPI: a monitor crossing shows no box, so a step that fails
// (a file gone since start-up, no memory) leaves what it did not reach as it was.
template <typename Step>
void RescaleQuietly(Step&& step) noexcept {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace kolomir::ui
