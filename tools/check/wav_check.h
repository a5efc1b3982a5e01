// Why a sound file will not play: the menu's own structure check (a sound it refuses plays
// nothing), then whether Windows has a codec for its format.
#pragma once

#include <span>
#include <string>

namespace kolomir::check {

// "" when the bytes are a WAVE file the player takes; otherwise why not, in English.
std::string WaveProblem(std::span<const unsigned char> bytes);

}  // namespace kolomir::check
