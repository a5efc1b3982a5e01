// RIFF WAVE images made in memory for the sound tests: a good one and the damaged shapes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kolomir::test {

inline std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}
inline std::string Le16(uint16_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8)};
}

inline std::string Chunk(const std::string& id, const std::string& body) {
  return id + Le32(static_cast<uint32_t>(body.size())) + body;
}
// A chunk whose size field says `claimed` whatever its body holds.
inline std::string LyingChunk(const std::string& id, uint32_t claimed, const std::string& body) {
  return id + Le32(claimed) + body;
}

// PCM, mono, 8 kHz, 8 bits, unless told otherwise.
inline std::string PcmFormat(uint16_t channels = 1, uint32_t rate = 8000, uint16_t blockAlign = 1,
                             uint16_t tag = 1) {
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) + Le16(blockAlign) +
         Le16(8);
}

// Any format block: the PCMWAVEFORMAT fields, then cbSize and the extra bytes when given.
inline std::string FormatBlock(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t byteRate,
                               uint16_t blockAlign, uint16_t bits,
                               std::optional<std::string> extra = std::nullopt) {
  std::string block = Le16(tag) + Le16(channels) + Le32(rate) + Le32(byteRate) +
                      Le16(blockAlign) + Le16(bits);
  if (extra) block += Le16(static_cast<uint16_t>(extra->size())) + *extra;
  return block;
}

// Uncompressed samples with every field agreeing.
inline std::string LinearFormat(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                                std::optional<std::string> extra = std::nullopt) {
  const uint16_t blockAlign = static_cast<uint16_t>(channels * (bits / 8));
  return FormatBlock(tag, channels, rate, rate * blockAlign, blockAlign, bits, extra);
}

inline std::string Riff(const std::string& chunks) {
  return "RIFF" + Le32(static_cast<uint32_t>(chunks.size() + 4)) + "WAVE" + chunks;
}

// A whole image around a format block, with a little sound.
inline std::string WaveWith(const std::string& format) {
  return Riff(Chunk("fmt ", format) + Chunk("data", std::string(64, '\x40')));
}

inline std::string GoodWave() {
  return Riff(Chunk("fmt ", PcmFormat()) + Chunk("data", std::string(16, '\x80')));
}

// 168 bytes whose RIFF, "fmt " and "data" sizes all say 0x7FFFFFFF.
inline std::string LyingKlikWave() {
  std::string bytes = "RIFF" + Le32(0x7FFFFFFF) + "WAVE" +
                      LyingChunk("fmt ", 0x7FFFFFFF, PcmFormat()) +
                      LyingChunk("data", 0x7FFFFFFF, "");
  bytes.resize(168, '\x80');
  return bytes;
}

}  // namespace kolomir::test
