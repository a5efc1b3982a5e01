#include "wav_check.h"

#include <cstdint>

#include "menu/wave_check.h"

namespace kolomir::check {
namespace {

// Wave format tags that Windows plays through its installed codecs.
bool PlayableFormat(uint32_t tag) {
  switch (tag) {
    case 0x0001:  // PCM
    case 0x0002:  // Microsoft ADPCM
    case 0x0003:  // IEEE float
    case 0x0006:  // A-law
    case 0x0007:  // mu-law
    case 0x0011:  // IMA ADPCM
    case 0x0031:  // GSM 6.10
    case 0x0055:  // MPEG layer 3
    case 0xFFFE:  // extensible
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string WaveProblem(std::span<const unsigned char> b) {
  // The menu's own check first: a sound it refuses plays nothing.
  uint16_t tag = 0;
  switch (CheckWave(b.data(), b.size(), &tag)) {
    case WaveFault::kNotRiffWave: return "not a RIFF WAVE file";
    case WaveFault::kRiffPastEnd: return "the file is shorter than its RIFF header says";
    case WaveFault::kChunkPastEnd: return "a chunk is cut off";
    case WaveFault::kNoFormat: return "it has no \"fmt \" chunk";
    case WaveFault::kBadFormat: return "its \"fmt \" chunk is damaged";
    case WaveFault::kNoData: return "it has no \"data\" chunk";
    case WaveFault::kNone: break;
  }
  if (!PlayableFormat(tag))
    return "its sound format " + std::to_string(tag) + " is not one Windows plays";
  return "";
}

}  // namespace kolomir::check
