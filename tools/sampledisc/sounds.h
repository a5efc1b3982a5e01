// Short synthesised click sounds, as complete RIFF WAVE files (16-bit mono PCM).
#pragma once

#include <vector>

namespace kolomir::sampledisc {

std::vector<unsigned char> ClickSound();     // a soft tick for ordinary entries
std::vector<unsigned char> WhooshSound();    // a falling swish for minimising
std::vector<unsigned char> FarewellSound();  // two falling notes for leaving

}  // namespace kolomir::sampledisc
