#include "wav_check.h"

#include <cstdint>
#include <cstring>

namespace kolomir::check {
namespace {

uint32_t U16(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8;
}
uint32_t U32(const unsigned char* p) {
  return U16(p) | U16(p + 2) << 16;
}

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

std::string FormatProblem(const unsigned char* fmt, uint32_t size) {
  if (size < 16) return "its \"fmt \" chunk is too short";
  const uint32_t tag = U16(fmt), channels = U16(fmt + 2), rate = U32(fmt + 4);
  const uint32_t align = U16(fmt + 12);
  if (!PlayableFormat(tag))
    return "its sound format " + std::to_string(tag) + " is not one Windows plays";
  if (channels == 0 || channels > 8) return std::to_string(channels) + " channels";
  if (rate < 1000 || rate > 384000) return "a sample rate of " + std::to_string(rate) + " Hz";
  if (align == 0) return "a block size of 0";
  return "";
}

}  // namespace

std::string WaveProblem(std::span<const unsigned char> b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return "not a RIFF WAVE file";
  const uint64_t riffEnd = uint64_t{U32(b.data() + 4)} + 8;
  if (riffEnd > b.size()) return "the file is shorter than its RIFF header says";
  bool haveFormat = false;
  for (uint64_t at = 12; at + 8 <= riffEnd;) {
    const unsigned char* chunk = b.data() + at;
    const uint64_t size = U32(chunk + 4);
    if (at + 8 + size > riffEnd)
      return "the chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) +
             "\" is cut off";
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      std::string problem = FormatProblem(chunk + 8, static_cast<uint32_t>(size));
      if (!problem.empty()) return problem;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      return haveFormat ? "" : "the \"data\" chunk comes before any \"fmt \" chunk";
    }
    at += 8 + size + (size & 1);
  }
  return haveFormat ? "it has no \"data\" chunk" : "it has no \"fmt \" chunk";
}

}  // namespace kolomir::check
