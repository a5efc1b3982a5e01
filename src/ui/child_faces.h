// A form's paint that draws its children's faces too. A child window that can draw itself into
// another device context answers WM_PRINTCLIENT with 1; when the form's paint covers such a child
// whole, and no sibling overlaps it, the form draws it there and then and the child needs no paint
// of its own. Under Wine each paint of a window costs a dozen calls to the server, so a menu of
// many buttons reaches the screen sooner drawn in one piece.
#pragma once

#include <windows.h>

namespace kolomir::ui {

// Draws those children of `form` lying inside `dirty` (client coordinates), bottom first, and
// takes them off the list of windows to paint.
void DrawChildFaces(HWND form, const RECT& dirty);

}  // namespace kolomir::ui
