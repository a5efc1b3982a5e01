// Keyboard help shared by the windows: whether focus cues are shown yet, the focus outline's
// colours and moving the focus along a list of windows.
//
// Focus cues follow the Windows convention for mouse users: nothing shows a focus until the
// first key press of the run; from then on the focused control draws its outline.
#pragma once

#include <windows.h>

#include <vector>

namespace kolomir::ui {

bool KeyboardCuesShown();
// Called for every key press the application's loops see.
void KeyPressed();

// The two colours of a focus outline: an outer and an inner ring, so that it shows on any
// picture. They are the system's window text and window colours: black and white normally, the
// theme's own pair when a high-contrast theme is on.
struct FocusColours {
  COLORREF outer;
  COLORREF inner;
};
FocusColours FocusOutlineColours();
// Draws the outline just inside the edge of `region` (device coordinates of dc), each ring
// `width` pixels wide: one pixel at 96 DPI, scaled with the screen.
void DrawFocusOutline(HDC dc, HRGN region, int width = 1);

// The stop after (or before) `current` among the visible windows of `stops`, wrapping round;
// from a window that is not a stop it is the first (or last). Null when none is visible.
HWND NextStop(const std::vector<HWND>& stops, HWND current, bool forward);
// The visible stop nearest to `current` in the direction (dx, dy) (one of them 1 or -1, the
// other 0), a stop straight that way before one off to the side; `current` when none lies that
// way. From a window that is not a stop it is NextStop's.
HWND NearestStop(const std::vector<HWND>& stops, HWND current, int dx, int dy);

}  // namespace kolomir::ui
