#include "app/panel_placement.h"

namespace kolomir {

PanelPosition PanelPlacement(const MenuBounds& menu, int32_t pointerX, bool mouseHipHop) {
  const int32_t dx = pointerX - menu.left;
  const int32_t half = menu.width / 2;  // rounds toward zero
  // Pointer left of the middle: the panel covers the right half, and the other way round.
  const bool rightHalf = !mouseHipHop || half > dx;
  return {rightHalf ? menu.left + half : menu.left, menu.top};
}

}  // namespace kolomir
