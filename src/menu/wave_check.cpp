#include "menu/wave_check.h"

#include <cstring>

namespace kolomir {
namespace {

constexpr size_t kRiffHeader = 12;     // "RIFF", size, "WAVE"
constexpr size_t kChunkHeader = 8;     // id, size
constexpr uint32_t kMinFormat = 16;    // PCMWAVEFORMAT
constexpr uint32_t kFormatExtra = 18;  // WAVEFORMATEX with its cbSize

enum Tag : uint16_t {
  kPcm = 0x0001,
  kMsAdpcm = 0x0002,
  kFloat = 0x0003,
  kALaw = 0x0006,
  kMuLaw = 0x0007,
  kImaAdpcm = 0x0011,
  kGsm = 0x0031,
  kExtensible = 0xFFFE,
};

// Rates a sound card of any age offers; a byte rate of rate * block size then fits 32 bits.
constexpr uint32_t kMinRate = 1000, kMaxRate = 384000;
constexpr uint16_t kMaxChannels = 8;

uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
bool Is(const unsigned char* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

struct Format {
  uint16_t tag, channels, blockAlign, bits;
  uint32_t rate, byteRate;
  uint16_t extraSize;           // cbSize, within the chunk; 0 for a bare PCMWAVEFORMAT
  const unsigned char* extra;   // the bytes after cbSize
};

// Samples of whole bytes, one of each channel per block, and a byte rate that says so. The bits
// allowed are a mask of bytes per sample (bit 2: 16 bits).
bool Linear(const Format& f, uint16_t maxChannels, uint32_t bytesMask) {
  return f.channels <= maxChannels && f.bits <= 64 && f.bits % 8 == 0 &&
         (bytesMask >> (f.bits / 8) & 1) &&
         f.blockAlign == f.channels * (f.bits / 8) &&
         f.byteRate == uint64_t{f.rate} * f.blockAlign;
}
constexpr uint32_t kPcmBytes = 0b11110, kFloatBytes = 0b100010000;

// ADPCM blocks of mono or stereo: a header per channel (which holds the first samples), then
// 4-bit samples; the samples per block, the first of the extra fields, must match.
bool Adpcm(const Format& f, uint32_t headerBytes, uint32_t headerSamples) {
  const uint32_t header = headerBytes * f.channels;
  return f.channels <= 2 && f.bits == 4 && f.extraSize >= 2 && f.blockAlign > header &&
         U16(f.extra) == (f.blockAlign - header) * 2 / f.channels + headerSamples;
}

// Whether the player can be handed this format: the kinds it is known to play safely, each with
// fields that agree with one another. Anything else plays nothing.
WaveFault CheckFormat(const unsigned char* fmt, uint32_t size) {
  static const unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  if (size < kMinFormat) return WaveFault::kBadFormat;
  Format f{U16(fmt), U16(fmt + 2), U16(fmt + 12), U16(fmt + 14), U32(fmt + 4), U32(fmt + 8),
           0, fmt + kFormatExtra};
  switch (f.tag) {
    case kPcm: case kMsAdpcm: case kFloat: case kALaw: case kMuLaw: case kImaAdpcm: case kGsm:
    case kExtensible:
      break;
    default:
      return WaveFault::kUnknownFormat;
  }
  // Beyond PCM the player reads cbSize and the bytes it announces.
  if (f.tag != kPcm) {
    if (size < kFormatExtra || kFormatExtra + U16(fmt + 16) > size) return WaveFault::kBadFormat;
    f.extraSize = U16(fmt + 16);
  }
  // WAVEFORMATEXTENSIBLE: valid bits, channel mask, then the sub-format's GUID, which for the
  // classic formats is their tag followed by a fixed tail.
  if (f.tag == kExtensible) {
    if (f.extraSize < 22) return WaveFault::kBadFormat;
    f.tag = U16(f.extra + 6);
    if (std::memcmp(f.extra + 8, kGuidTail, sizeof kGuidTail) != 0 ||
        (f.tag != kPcm && f.tag != kFloat))
      return WaveFault::kUnknownFormat;
    const uint16_t validBits = U16(f.extra);
    if (validBits == 0 || validBits > f.bits) return WaveFault::kBadFormat;
  }
  if (f.rate < kMinRate || f.rate > kMaxRate || f.byteRate == 0 || f.channels == 0)
    return WaveFault::kBadFormat;
  bool good = false;
  switch (f.tag) {
    case kPcm: good = Linear(f, kMaxChannels, kPcmBytes); break;
    case kFloat: good = Linear(f, kMaxChannels, kFloatBytes); break;
    case kALaw:
    case kMuLaw: good = Linear(f, 2, 0b10); break;
    // IMA ADPCM: 4 header bytes a channel, then 4-byte words of eight samples.
    case kImaAdpcm: good = Adpcm(f, 4, 1) && f.blockAlign % (4u * f.channels) == 0; break;
    // MS ADPCM: 7 header bytes a channel; after the samples per block, a coefficient table of
    // at least the seven standard pairs.
    case kMsAdpcm:
      good = Adpcm(f, 7, 2) && f.extraSize >= 4 && U16(f.extra + 2) >= 7 &&
             f.extraSize == 4 + 4u * U16(f.extra + 2);
      break;
    // GSM 6.10: mono blocks of 65 bytes holding 320 samples.
    case kGsm:
      good = f.channels == 1 && f.blockAlign == 65 && f.extraSize >= 2 && U16(f.extra) == 320;
      break;
  }
  return good ? WaveFault::kNone : WaveFault::kBadFormat;
}

}  // namespace

WaveFault CheckWave(const unsigned char* data, size_t size, uint16_t* formatTag) {
  if (!data || size < kRiffHeader || !Is(data, "RIFF") || !Is(data + 8, "WAVE"))
    return WaveFault::kNotRiffWave;
  uint64_t riffEnd = uint64_t{U32(data + 4)} + 8;
  if (riffEnd > size || riffEnd < kRiffHeader) return WaveFault::kRiffPastEnd;
  bool format = false, sound = false;
  size_t at = kRiffHeader;
  while (riffEnd - at >= kChunkHeader) {
    const unsigned char* chunk = data + at;
    uint32_t chunkSize = U32(chunk + 4);
    uint64_t body = at + kChunkHeader;
    if (chunkSize > riffEnd - body) return WaveFault::kChunkPastEnd;
    if (Is(chunk, "fmt ") && !format) {
      if (formatTag && chunkSize >= 2) *formatTag = U16(chunk + kChunkHeader);
      const WaveFault fault = CheckFormat(chunk + kChunkHeader, chunkSize);
      if (fault != WaveFault::kNone) return fault;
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
  return WaveFault::kNone;
}

}  // namespace kolomir
