// The structure of a RIFF WAVE file as the system's player needs it: a RIFF header of kind WAVE,
// a "fmt " chunk of a format the player takes and a "data" chunk, all within the file. A small
// function of its own so that it can give way to a shared one of the sound bank.
#pragma once

#include <span>
#include <string>

namespace kolomir::check {

// "" when the bytes are a WAVE file the player takes; otherwise why not, in English.
std::string WaveProblem(std::span<const unsigned char> bytes);

}  // namespace kolomir::check
