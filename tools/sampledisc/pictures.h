// The sample disc's pictures, drawn procedurally.
#pragma once

#include <string>

#include "base/bitmap.h"

namespace kolomir::sampledisc {

Bitmap32 MenuBackground();   // 640 x 480
Bitmap32 PanelBackground();  // 320 x 450

// A menu entry's art, idle or lit: 0xAARRGGBB with a soft outline in its alpha, drawn on nothing
// (kolomir-art lays it over the background at the entry's place).
Bitmap32 MenuButton(const std::string& label, bool lit);
// The art of one of the info panel's three buttons.
Bitmap32 PanelButton(const std::string& label, bool lit);

}  // namespace kolomir::sampledisc
