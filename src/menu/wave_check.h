// The chunk structure and the sound format of a RIFF WAVE image checked against the bytes it came
// in. The platform's player trusts the header: chunks that claim more than the file holds are read
// past its end, and a format whose fields disagree (65535 channels in a 2-byte block) overruns
// the player's own buffers. Only an image that is sound on both counts is handed to the player;
// any other plays nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kolomir {

enum class WaveFault {
  kNone,           // safe to hand to the player
  kNotRiffWave,    // shorter than a RIFF header, or not "RIFF" ... "WAVE"
  kRiffPastEnd,    // the RIFF size claims more bytes than there are
  kChunkPastEnd,   // a chunk's size runs past the end of the RIFF
  kNoFormat,       // no "fmt " chunk
  // "fmt " too short for its kind, its extra bytes past the chunk, or its channels, bits, block
  // size, rates or codec fields out of range or disagreeing
  kBadFormat,
  kUnknownFormat,  // a format tag the player is not known to play safely
  kNoData,         // no "data" chunk
};

// Checks size bytes at data (null when size is 0). Walks the chunks once; never reads outside.
// formatTag, when given, receives the "fmt " chunk's format tag once a "fmt " chunk is read.
WaveFault CheckWave(const unsigned char* data, size_t size, uint16_t* formatTag = nullptr);

}  // namespace kolomir
