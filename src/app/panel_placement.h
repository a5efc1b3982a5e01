// Where the info panel opens beside the menu: on the half of the menu away from the pointer (when
// the menu asks for that) or always on its right half, level with the menu's top; then moved into
// the work area of the menu's monitor, so that a menu dragged to an edge never puts the panel's
// buttons out of reach (the panel is modal: without Close the menu could not be used again).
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

// Screen pixels; right and bottom lie just outside.
struct ScreenArea {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// pointerX is in screen pixels, like the menu's bounds.
PanelPosition PanelPlacement(const MenuBounds& menu, int32_t pointerX, bool mouseHipHop);

// A panel of width x height at `at`, moved in by the least needed to lie inside area. A panel
// larger than the area keeps its left and top edges inside.
PanelPosition KeepInside(PanelPosition at, int32_t width, int32_t height, const ScreenArea& area);

}  // namespace kolomir
