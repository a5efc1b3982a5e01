/*
 * Puts the verdict of the menu's CheckWave into an English phrase for a report, with "" standing
 * for a playable file.
 */
#include "wav_check.h"

#include <cstdint>

#include "menu/wave_check.h"

namespace kolomir::check {

std::string WaveProblem(std::span<const unsigned char> b) {
  uint16_t tag = 0;
  // The tag is read only for kUnknownFormat, where the message quotes the format number.
  switch (CheckWave(b.data(), b.size(), &tag)) {
    case WaveFault::kNotRiffWave: return "not a RIFF WAVE file";
    case WaveFault::kRiffPastEnd: return "the file is shorter than its RIFF header says";
    case WaveFault::kChunkPastEnd: return "a chunk is cut off";
    case WaveFault::kNoFormat: return "it has no \"fmt \" chunk";
    case WaveFault::kBadFormat:
      return "its \"fmt \" chunk is damaged or its fields disagree (1 to 8 channels; block "
             "size, byte rate and the codec's own fields must match the format)";
    case WaveFault::kUnknownFormat:
      return "its sound format " + std::to_string(tag) +
             " is not one the menu plays (PCM, IEEE float, A-law, mu-law, IMA or MS ADPCM, "
             "GSM 6.10)";
    case WaveFault::kNoData: return "it has no \"data\" chunk";
    // Leaves the switch for the "" below. With no default case, compilers can warn when a new
    // WaveFault is not handled.
    case WaveFault::kNone: break;
  }
  return "";
}

}  // namespace kolomir::check
