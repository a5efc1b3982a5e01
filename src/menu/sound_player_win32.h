// Windows: the sound bank's player, PlaySoundA on the bank's memory.
#pragma once

#include "menu/sound_bank.h"

namespace kolomir {

// The one Win32 player; hand it to SetSoundPlayer at start-up.
SoundPlayer& Win32SoundPlayer();

}  // namespace kolomir
