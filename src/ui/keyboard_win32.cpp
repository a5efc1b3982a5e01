/*
 * Holds one flag for the whole program that KeyPressed sets and nothing here clears, draws the
 * two-ring focus outline and searches a list of windows for the next stop. The outer ring is
 * framed on the region itself; the inner one is framed on what Shrunk leaves, so the rings touch
 * without overlapping.
 */
#include "ui/keyboard_win32.h"

#include <algorithm>

#include "ui/gdi.h"

namespace kolomir::ui {
namespace {

bool cuesShown = false;

// The region less a band of one pixel along its edges.
Region Shrunk(HRGN region) {
  Region inner(CreateRectRgn(0, 0, 0, 0));
  CombineRgn(inner.get(), region, nullptr, RGN_COPY);
  const POINT steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // A pixel survives only if its four neighbours lie in the region too: columns 0 to 9 become 1 to
  // 8.
  for (POINT step : steps) {
    Region moved(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(moved.get(), region, nullptr, RGN_COPY);
    OffsetRgn(moved.get(), step.x, step.y);
    CombineRgn(inner.get(), inner.get(), moved.get(), RGN_AND);
  }
  return inner;
}

}  // namespace

bool KeyboardCuesShown() {
  return cuesShown;
}

void KeyPressed() {
  cuesShown = true;
}

FocusColours FocusOutlineColours() {
  return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)};
}

void DrawFocusOutline(HDC dc, HRGN region) {
  const FocusColours colours = FocusOutlineColours();
  Brush outer(CreateSolidBrush(colours.outer));
  Brush inner(CreateSolidBrush(colours.inner));
  FrameRgn(dc, region, outer.get(), 1, 1);
  Region rest = Shrunk(region);
  FrameRgn(dc, rest.get(), inner.get(), 1, 1);
}

HWND NextStop(const std::vector<HWND>& stops, HWND current, bool forward) {
  const int count = static_cast<int>(stops.size());
  auto at = std::find(stops.begin(), stops.end(), current);
  int index = at == stops.end() ? (forward ? -1 : count) : static_cast<int>(at - stops.begin());
  for (int step = 1; step <= count; ++step) {
    // The remainder can be negative, hence the added count: back from 0 of 3 gives (-1 + 3) % 3 =
    // 2. The last step returns to the starting stop itself.
    int next = ((index + (forward ? step : -step)) % count + count) % count;
    if (stops[next] && IsWindowVisible(stops[next])) return stops[next];
  }
  return nullptr;
}

}  // namespace kolomir::ui
