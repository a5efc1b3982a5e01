/*
 * Keeps one flag that the first key press sets and nothing here clears, draws a two-ring outline
 * by framing a region and then a shrunken copy of it, and picks the window a focus move should go
 * to. The pickers only return a window, leaving the focus itself to the caller. Visibility and
 * position are read afresh at each call, so a list may hold hidden windows.
 */
#include "ui/keyboard_win32.h"

#include <algorithm>
#include <cstdlib>

#include "ui/gdi.h"

namespace kolomir::ui {
namespace {

bool cuesShown = false;

// The region less a band of `width` pixels along its edges.
Region Shrunk(HRGN region, int width) {
  Region inner(CreateRectRgn(0, 0, 0, 0));
  CombineRgn(inner.get(), region, nullptr, RGN_COPY);
  // A point stays only if the region also holds the points `width` away on all four sides. For a
  // span of 0 to 10 and width 1, the copies at 1 to 11 and -1 to 9 leave 1 to 9.
  const POINT steps[] = {{width, 0}, {-width, 0}, {0, width}, {0, -width}};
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

void DrawFocusOutline(HDC dc, HRGN region, int width) {
  const FocusColours colours = FocusOutlineColours();
  Brush outer(CreateSolidBrush(colours.outer));
  Brush inner(CreateSolidBrush(colours.inner));
  FrameRgn(dc, region, outer.get(), width, width);
  Region rest = Shrunk(region, width);
  FrameRgn(dc, rest.get(), inner.get(), width, width);
}

HWND NextStop(const std::vector<HWND>& stops, HWND current, bool forward) {
  const int count = static_cast<int>(stops.size());
  auto at = std::find(stops.begin(), stops.end(), current);
  // Starting just outside the list makes the first step land on its first or last entry.
  int index = at == stops.end() ? (forward ? -1 : count) : static_cast<int>(at - stops.begin());
  for (int step = 1; step <= count; ++step) {
    // The remainder of a negative number is negative in C++, hence the added count: from 0
    // backward among 4, -1 becomes 3.
    int next = ((index + (forward ? step : -step)) % count + count) % count;
    if (stops[next] && IsWindowVisible(stops[next])) return stops[next];
  }
  return nullptr;
}

HWND NearestStop(const std::vector<HWND>& stops, HWND current, int dx, int dy) {
  if (std::find(stops.begin(), stops.end(), current) == stops.end())
    return NextStop(stops, current, dx + dy > 0);
  auto centre = [](HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  const POINT from = centre(current);
  HWND best = current;
  long bestScore = 0;
  for (HWND stop : stops) {
    if (stop == current || !IsWindowVisible(stop)) continue;
    const POINT to = centre(stop);
    const long along = (to.x - from.x) * dx + (to.y - from.y) * dy;
    const long aside = std::labs((to.x - from.x) * dy) + std::labs((to.y - from.y) * dx);
    // Distance aside counts double: going right, a stop 100 away straight on scores 100 and beats
    // one 40 right and 40 down, which scores 120.
    const long score = along + 2 * aside;
    if (along > 0 && (best == current || score < bestScore)) {
      best = stop;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace kolomir::ui
