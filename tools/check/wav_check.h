// Why a sound file will stay silent: the menu's own check before it plays a sound (the chunk
// structure, and a format the player is known to play safely) says what the menu refuses.
#pragma once

#include <span>
#include <string>

namespace kolomir::check {

// "" when the bytes are a WAVE file the menu hands to the player; otherwise why not, in English.
std::string WaveProblem(std::span<const unsigned char> bytes);

}  // namespace kolomir::check
