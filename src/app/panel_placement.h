// Where the info panel opens beside the menu: on the half of the menu away from the pointer (when
// the menu asks for that) or always on its right half, level with the menu's top. The panel is not
// kept on the screen: a menu near the edge may push it partly off.
#pragma once

#include <cstdint>

namespace kolomir {

constexpr int32_t kPanelWidth = 320;
constexpr int32_t kPanelHeight = 450;

struct PanelPosition {
  int32_t left = 0;
  int32_t top = 0;
  bool operator==(const PanelPosition&) const = default;
};

struct MenuBounds {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
};

// pointerX is in screen pixels, like the menu's bounds.
PanelPosition PanelPlacement(const MenuBounds& menu, int32_t pointerX, bool mouseHipHop);

}  // namespace kolomir
