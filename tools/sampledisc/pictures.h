// The sample disc's pictures, drawn procedurally.
#pragma once

#include <string>

#include "base/bitmap.h"

namespace kolomir::sampledisc {

// Outside a button's outline its pictures hold this colour, which the mask leaves out.
inline constexpr uint32_t kKeyColour = 0xFF00FF;

Bitmap32 MenuBackground();   // 640 x 480
Bitmap32 PanelBackground();  // 320 x 450

// A menu entry's picture at (x, y) of the background: idle or lit. The soft outline is blended
// with the background beneath, so the shaped button sits on it without a seam.
Bitmap32 MenuButton(const Bitmap32& background, int x, int y, const std::string& label, bool lit);
// One of the info panel's three buttons at (x, y) of the panel.
Bitmap32 PanelButton(const Bitmap32& panel, int x, int y, const std::string& label, bool lit);

}  // namespace kolomir::sampledisc
