// The chunk structure of a RIFF WAVE image checked against the bytes it came in. The platform's
// player trusts the sizes in the header, so a sound whose chunks claim more than the file holds
// would be read past its end: such an image is refused and plays nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kolomir {

enum class WaveFault {
  kNone,          // safe to hand to the player
  kNotRiffWave,   // shorter than a RIFF header, or not "RIFF" ... "WAVE"
  kRiffPastEnd,   // the RIFF size claims more bytes than there are
  kChunkPastEnd,  // a chunk's size runs past the end of the RIFF
  kNoFormat,      // no "fmt " chunk
  kBadFormat,     // "fmt " too short, no channels, no rate, no block size or extra bytes lying
  kNoData,        // no "data" chunk
};

// Checks size bytes at data (null when size is 0). Walks the chunks once; never reads outside.
// formatTag, when given, receives the "fmt " chunk's format tag of a sound that passes.
WaveFault CheckWave(const unsigned char* data, size_t size, uint16_t* formatTag = nullptr);

}  // namespace kolomir
