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

// Samples of whole bytes, one of each channel per block, and a byte rate that says so.
bool Linear(const Format& f, uint16_t maxChannels) {
  return f.channels <= maxChannels && f.bits % 8 == 0 &&
         f.blockAlign == f.channels * (f.bits / 8) &&
         f.byteRate == uint64_t{f.rate} * f.blockAlign;
}

bool Pcm(const Format& f) {
  return (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32) && Linear(f, kMaxChannels);
}
bool Float(const Format& f) {
  return (f.bits == 32 || f.bits == 64) && Linear(f, kMaxChannels);
}

// IMA ADPCM blocks: a 4-byte header per channel, then 4-byte words of eight 4-bit samples.
bool Ima(const Format& f) {
  const uint32_t header = 4u * f.channels;
  return f.channels <= 2 && f.bits == 4 && f.extraSize >= 2 && f.blockAlign > header &&
         f.blockAlign % header == 0 &&
         U16(f.extra) == (f.blockAlign - header) * 2 / f.channels + 1;
}

// MS ADPCM blocks: a 7-byte header per channel, then 4-bit samples; the coefficient table follows
// the samples per block and holds at least the seven standard pairs.
bool MsAdpcm(const Format& f) {
  const uint32_t header = 7u * f.channels;
  if (f.channels > 2 || f.bits != 4 || f.extraSize < 4 || f.blockAlign <= header) return false;
  const uint16_t coefficients = U16(f.extra + 2);
  return coefficients >= 7 && f.extraSize == 4 + 4u * coefficients &&
         U16(f.extra) == (f.blockAlign - header) * 2 / f.channels + 2;
}

// GSM 6.10: mono blocks of 65 bytes holding 320 samples.
bool Gsm(const Format& f) {
  return f.channels == 1 && f.blockAlign == 65 && f.extraSize >= 2 && U16(f.extra) == 320;
}

// WAVEFORMATEXTENSIBLE: valid bits, channel mask, then the sub-format's GUID, which for the
// classic formats is the tag followed by a fixed tail.
WaveFault Extensible(Format f) {
  static const unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  if (f.extraSize < 22) return WaveFault::kBadFormat;
  const uint16_t validBits = U16(f.extra);
  if (std::memcmp(f.extra + 8, kGuidTail, sizeof kGuidTail) != 0) return WaveFault::kUnknownFormat;
  f.tag = U16(f.extra + 6);
  if (f.tag != kPcm && f.tag != kFloat) return WaveFault::kUnknownFormat;
  if (validBits == 0 || validBits > f.bits) return WaveFault::kBadFormat;
  return (f.tag == kPcm ? Pcm(f) : Float(f)) ? WaveFault::kNone : WaveFault::kBadFormat;
}

bool Known(uint16_t tag) {
  switch (tag) {
    case kPcm: case kMsAdpcm: case kFloat: case kALaw: case kMuLaw: case kImaAdpcm: case kGsm:
    case kExtensible:
      return true;
  }
  return false;
}

// Whether the player can be handed this format: the kinds it is known to play safely, each with
// fields that agree with one another. Anything else plays nothing.
WaveFault CheckFormat(const unsigned char* fmt, uint32_t size) {
  if (size < kMinFormat) return WaveFault::kBadFormat;
  Format f{U16(fmt), U16(fmt + 2), U16(fmt + 12), U16(fmt + 14), U32(fmt + 4), U32(fmt + 8),
           0, fmt + kFormatExtra};
  if (!Known(f.tag)) return WaveFault::kUnknownFormat;
  // Beyond PCM the player reads cbSize and the bytes it announces.
  if (f.tag != kPcm) {
    if (size < kFormatExtra || kFormatExtra + U16(fmt + 16) > size) return WaveFault::kBadFormat;
    f.extraSize = U16(fmt + 16);
  }
  const bool rates = f.rate >= kMinRate && f.rate <= kMaxRate && f.byteRate != 0;
  bool good = false;
  switch (f.tag) {
    case kPcm: good = Pcm(f); break;
    case kFloat: good = Float(f); break;
    case kALaw:
    case kMuLaw: good = f.bits == 8 && Linear(f, 2); break;
    case kImaAdpcm: good = Ima(f); break;
    case kMsAdpcm: good = MsAdpcm(f); break;
    case kGsm: good = Gsm(f); break;
    default: return rates && f.channels != 0 ? Extensible(f) : WaveFault::kBadFormat;
  }
  return rates && f.channels != 0 && good ? WaveFault::kNone : WaveFault::kBadFormat;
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
