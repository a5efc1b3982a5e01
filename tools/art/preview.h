// kolomir-art --preview: the menu at start-up as the menu will draw it (the background and every
// idle button within its shape), each entry's lit button and the panel with its buttons and the
// page view's place, labelled, at 96 and at 192 dots per inch. Everything comes from the files
// the menu reads, chosen, scaled and cut by the menu's own portable code.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "button/region.h"

namespace kolomir::art {

// One button as the menu draws it at a DPI: its position and picture there, and its shape.
struct DrawnButton {
  int left = 0, top = 0;
  Bitmap32 idle, lit;
  std::optional<std::vector<button::Rect>> shape;  // nothing: the whole picture
};

// The button of base name N at (x, y) on a screen of `dpi`; nothing (with *problem) when its
// files cannot be read as the menu reads them.
std::optional<DrawnButton> DrawButtonFiles(const std::string& root, const std::string& N, int x,
                                           int y, int dpi, std::string* problem);

// Draws the button's chosen picture onto the window's picture, within its shape and the window.
void DrawWithin(Bitmap32& window, const DrawnButton& button, const Bitmap32& face);

// MenuConfig is loaded. Returns the number of problems (a preview is still written when it can).
int WritePreview(const std::string& root, const std::string& output, std::ostream& out,
                 std::ostream& err);

}  // namespace kolomir::art
