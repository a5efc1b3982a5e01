#include "menu/wave_check.h"

#include <cstring>

namespace kolomir {
namespace {

constexpr size_t kRiffHeader = 12;     // "RIFF", size, "WAVE"
constexpr size_t kChunkHeader = 8;     // id, size
constexpr uint32_t kMinFormat = 16;    // PCMWAVEFORMAT
constexpr uint32_t kFormatExtra = 18;  // WAVEFORMATEX with its cbSize
constexpr uint16_t kPcm = 1;

uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
bool Is(const unsigned char* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

// The fields the player divides by or reads beyond: channels, rate, block size and, for formats
// other than PCM, the extra bytes that WAVEFORMATEX announces.
bool FormatIsSound(const unsigned char* fmt, uint32_t size) {
  if (size < kMinFormat) return false;
  uint16_t tag = U16(fmt), channels = U16(fmt + 2), blockAlign = U16(fmt + 12);
  uint32_t rate = U32(fmt + 4);
  if (channels == 0 || rate == 0 || blockAlign == 0) return false;
  if (tag != kPcm && size >= kFormatExtra && kFormatExtra + U16(fmt + 16) > size) return false;
  return true;
}

}  // namespace

WaveFault CheckWave(const unsigned char* data, size_t size, uint16_t* formatTag) {
  if (!data || size < kRiffHeader || !Is(data, "RIFF") || !Is(data + 8, "WAVE"))
    return WaveFault::kNotRiffWave;
  uint64_t riffEnd = uint64_t{U32(data + 4)} + 8;
  if (riffEnd > size || riffEnd < kRiffHeader) return WaveFault::kRiffPastEnd;
  bool format = false, sound = false;
  uint16_t tag = 0;
  size_t at = kRiffHeader;
  while (riffEnd - at >= kChunkHeader) {
    const unsigned char* chunk = data + at;
    uint32_t chunkSize = U32(chunk + 4);
    uint64_t body = at + kChunkHeader;
    if (chunkSize > riffEnd - body) return WaveFault::kChunkPastEnd;
    if (Is(chunk, "fmt ") && !format) {
      if (!FormatIsSound(chunk + kChunkHeader, chunkSize)) return WaveFault::kBadFormat;
      tag = U16(chunk + kChunkHeader);
      format = true;
    } else if (Is(chunk, "data")) {
      sound = true;
    }
    // Chunks start on even offsets; a pad byte after the last one may be missing.
    at = static_cast<size_t>(body + chunkSize + (chunkSize & 1));
    if (at >= riffEnd) break;
  }
  if (!format) return WaveFault::kNoFormat;
  if (!sound) return WaveFault::kNoData;
  if (formatTag) *formatTag = tag;
  return WaveFault::kNone;
}

}  // namespace kolomir
