// The chunk check that stands between the sound bank and the platform's player.
#include "menu/wave_check.h"

#include <gtest/gtest.h>

#include "wave_images.h"

namespace kolomir::test {
namespace {

// The length comes from the string itself, because the images hold zero bytes that would cut a C
// string short.
WaveFault Check(const std::string& bytes) {
  return CheckWave(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The accepted rows show what the check must tolerate: chunks in another order, chunks it has no
// use for, a missing pad byte at the very end, empty data and bytes after the RIFF. The refused
// rows pin the fault as well, so refusing for the wrong reason also fails.
TEST(WaveCheck, AcceptsWellFormedImagesAndRefusesLyingOnes) {
  // Each of these two chunks is 24 bytes, an 8-byte header and 16 bytes of body. Chunk adds no pad
  // byte, so the row with an odd chunk in the middle adds its own.
  const std::string fmt = Chunk("fmt ", PcmFormat()), data = Chunk("data", std::string(16, 'x'));
  // GoodWave is 60 bytes with a RIFF size of 52, so size() - 7 gives 53, one past the end. In the
  // wrapping row the data body starts at offset 44, and 44 + 0xFFFFFFF8 in 32 bits is 36, the
  // start of that same chunk, so an end computed in 32 bits would look valid. The shorter RIFF
  // size is 4 + 24 + 10 = 38, which ends the RIFF 2 bytes into the data body although the bytes
  // are there.
  struct Case {
    const char* name;
    std::string bytes;
    WaveFault fault;
  } cases[] = {
      {"good", GoodWave(), WaveFault::kNone},
      {"data before fmt, a LIST chunk between", Riff(data + Chunk("LIST", "info") + fmt),
       WaveFault::kNone},
      {"odd chunk with its pad byte",
       Riff(fmt + Chunk("junk", "abc") + std::string(1, '\0') + data), WaveFault::kNone},
      {"odd last chunk without its pad", Riff(fmt + Chunk("data", "abc")), WaveFault::kNone},
      {"empty data", Riff(fmt + Chunk("data", "")), WaveFault::kNone},
      {"bytes after the RIFF", GoodWave() + "trailing", WaveFault::kNone},
      {"non-PCM with its extra bytes",
       Riff(Chunk("fmt ", FormatBlock(0x11, 1, 8000, 4055, 256, 4, Le16(505))) + data),
       WaveFault::kNone},
      {"nothing", "", WaveFault::kNotRiffWave},
      {"11 bytes", GoodWave().substr(0, 11), WaveFault::kNotRiffWave},
      {"RIFX", "RIFX" + GoodWave().substr(4), WaveFault::kNotRiffWave},
      {"AVI ", GoodWave().replace(8, 4, "AVI "), WaveFault::kNotRiffWave},
      {"RIFF size 0x7FFFFFFF", GoodWave().replace(4, 4, Le32(0x7FFFFFFF)), WaveFault::kRiffPastEnd},
      {"RIFF size 0xFFFFFFFF", GoodWave().replace(4, 4, Le32(0xFFFFFFFF)), WaveFault::kRiffPastEnd},
      {"RIFF size below WAVE", GoodWave().replace(4, 4, Le32(3)), WaveFault::kRiffPastEnd},
      {"RIFF size one too many", GoodWave().replace(4, 4, Le32(GoodWave().size() - 7)),
       WaveFault::kRiffPastEnd},
      {"data size 0x7FFFFFFF", Riff(fmt + LyingChunk("data", 0x7FFFFFFF, "xxxx")),
       WaveFault::kChunkPastEnd},
      {"data size wraps a 32-bit offset", Riff(fmt + LyingChunk("data", 0xFFFFFFF8, "xxxx")),
       WaveFault::kChunkPastEnd},
      {"data one byte too long", Riff(fmt + LyingChunk("data", 5, "xxxx")),
       WaveFault::kChunkPastEnd},
      {"fmt size 0x7FFFFFFF", Riff(LyingChunk("fmt ", 0x7FFFFFFF, PcmFormat()) + data),
       WaveFault::kChunkPastEnd},
      {"a chunk past a shorter RIFF size",
       (Riff(fmt + data)).replace(4, 4, Le32(static_cast<uint32_t>(4 + fmt.size() + 10))),
       WaveFault::kChunkPastEnd},
      {"no fmt", Riff(data), WaveFault::kNoFormat},
      {"fmt of 14 bytes", Riff(Chunk("fmt ", PcmFormat().substr(0, 14)) + data),
       WaveFault::kBadFormat},
      {"no channels", Riff(Chunk("fmt ", PcmFormat(0)) + data), WaveFault::kBadFormat},
      {"no sample rate", Riff(Chunk("fmt ", PcmFormat(1, 0)) + data), WaveFault::kBadFormat},
      {"no block size", Riff(Chunk("fmt ", PcmFormat(1, 8000, 0)) + data), WaveFault::kBadFormat},
      {"non-PCM extra bytes past fmt",
       Riff(Chunk("fmt ", PcmFormat(1, 8000, 1, 2) + Le16(100)) + data), WaveFault::kBadFormat},
      {"no data", Riff(fmt + Chunk("LIST", "info")), WaveFault::kNoData},
      {"the 168-byte klik.wav", LyingKlikWave(), WaveFault::kRiffPastEnd},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.bytes), c.fault) << c.name;
}

// What the player is handed: the kinds it plays safely, with fields that agree. A format whose
// fields disagree overruns the player's buffers (65535 channels in a 2-byte block ended the
// process on a click), so it plays nothing.
TEST(WaveCheck, HandsThePlayerOnlyFormatsItPlaysSafely) {
  // The kinds up to kGsm, and kExtensible around PCM or float, have rows that must pass. kMp3 is
  // refused both on its own and inside an extensible format.
  const uint16_t kPcm = 1, kMsAdpcm = 2, kFloat = 3, kALaw = 6, kMuLaw = 7, kIma = 0x11,
                 kGsm = 0x31, kMp3 = 0x55, kExtensible = 0xFFFE;
  // Seven pairs of 16-bit coefficients, 28 bytes in all. A negative one is stored as two's
  // complement: -256 becomes 0xFF00, the bytes 00 FF.
  std::string coefficients;
  for (int16_t c : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232})
    coefficients += Le16(static_cast<uint16_t>(c));
  // A mono block of 256 bytes holds 500 samples: a 7-byte header carrying 2 of them, then 249
  // bytes of two samples each. The count and the table are separate arguments so that a row can
  // claim more pairs than it brings.
  auto msAdpcm = [&](uint16_t samplesPerBlock, uint16_t count, const std::string& table) {
    return FormatBlock(kMsAdpcm, 1, 22050, 11155, 256, 4,
                       Le16(samplesPerBlock) + Le16(count) + table);
  };
  // The length is given because the text starts with zero bytes; without it the string would be
  // empty. The 2-byte sub format goes in front and completes the 16-byte GUID.
  const std::string guidTail("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
  // The extra part is 2 + 4 + 2 + 14 = 22 bytes. Block size and byte rate follow from bits, not
  // from valid: 24 valid bits in 32 give a stereo block of 8 bytes.
  auto extensible = [&](uint16_t channels, uint16_t bits, uint16_t valid, uint16_t sub,
                        const std::string& tail) {
    return LinearFormat(kExtensible, channels, 44100, bits,
                        Le16(valid) + Le32(3) + Le16(sub) + tail);
  };
  // kBadFormat is expected for a known kind whose fields are wrong, kUnknownFormat for a tag or
  // GUID that is not taken at all. Limits are tested from both sides: 8 channels pass and 9 fail,
  // 1000 Hz passes and 999 fails, 384000 Hz passes and 384001 fails.
  struct Case {
    const char* name;
    // An empty extra part still writes a cbSize of 0, making 18 bytes; leaving it out ends the
    // block at 16. PCM must pass either way, float only with the field.
    std::string format;
    WaveFault fault;
  } cases[] = {
      {"PCM, 8 channels of 32 bits at 384 kHz", LinearFormat(kPcm, 8, 384000, 32), WaveFault::kNone},
      {"PCM, stereo 24 bits at 1 kHz", LinearFormat(kPcm, 2, 1000, 24), WaveFault::kNone},
      {"PCM with an empty cbSize", LinearFormat(kPcm, 2, 44100, 16, ""), WaveFault::kNone},
      {"float stereo", LinearFormat(kFloat, 2, 44100, 32, ""), WaveFault::kNone},
      {"float of 64 bits", LinearFormat(kFloat, 1, 48000, 64, ""), WaveFault::kNone},
      {"A-law", LinearFormat(kALaw, 1, 8000, 8, ""), WaveFault::kNone},
      {"mu-law stereo", LinearFormat(kMuLaw, 2, 8000, 8, ""), WaveFault::kNone},
      {"IMA ADPCM stereo", FormatBlock(kIma, 2, 22050, 22140, 1024, 4, Le16(1017)),
       WaveFault::kNone},
      {"MS ADPCM", msAdpcm(500, 7, coefficients), WaveFault::kNone},
      {"GSM 6.10", FormatBlock(kGsm, 1, 8000, 1625, 65, 0, Le16(320)), WaveFault::kNone},
      {"extensible PCM, 24 bits in 32", extensible(2, 32, 24, kPcm, guidTail), WaveFault::kNone},
      {"extensible float", extensible(6, 32, 32, kFloat, guidTail), WaveFault::kNone},

      {"65535 channels, block of 2", FormatBlock(kPcm, 65535, 8000, 16000, 2, 16),
       WaveFault::kBadFormat},
      {"1000 channels, block of 2000", FormatBlock(kPcm, 1000, 8000, 16000000, 2000, 16),
       WaveFault::kBadFormat},
      {"9 channels", LinearFormat(kPcm, 9, 8000, 16), WaveFault::kBadFormat},
      {"stereo 16 bits in a block of 2", FormatBlock(kPcm, 2, 44100, 88200, 2, 16),
       WaveFault::kBadFormat},
      {"byte rate one short", FormatBlock(kPcm, 1, 8000, 15999, 2, 16), WaveFault::kBadFormat},
      {"12 bits", FormatBlock(kPcm, 1, 8000, 16000, 2, 12), WaveFault::kBadFormat},
      {"999 Hz", LinearFormat(kPcm, 1, 999, 8), WaveFault::kBadFormat},
      {"384001 Hz", LinearFormat(kPcm, 1, 384001, 8), WaveFault::kBadFormat},
      {"rate 0xFFFFFFFF", FormatBlock(kPcm, 1, 0xFFFFFFFF, 0xFFFFFFFF, 1, 8),
       WaveFault::kBadFormat},
      {"float of 16 bits", LinearFormat(kFloat, 1, 8000, 16, ""), WaveFault::kBadFormat},
      {"float without cbSize", LinearFormat(kFloat, 1, 8000, 32), WaveFault::kBadFormat},
      {"A-law of 3 channels", LinearFormat(kALaw, 3, 8000, 8, ""), WaveFault::kBadFormat},
      {"mu-law of 16 bits", LinearFormat(kMuLaw, 1, 8000, 16, ""), WaveFault::kBadFormat},
      {"IMA ADPCM claiming 60000 samples a block",
       FormatBlock(kIma, 1, 22050, 11100, 512, 4, Le16(60000)), WaveFault::kBadFormat},
      {"IMA ADPCM of 8 channels", FormatBlock(kIma, 8, 22050, 11100, 512, 4, Le16(57)),
       WaveFault::kBadFormat},
      {"IMA ADPCM block not of whole words", FormatBlock(kIma, 1, 22050, 11100, 510, 4, Le16(1013)),
       WaveFault::kBadFormat},
      {"IMA ADPCM without its samples per block", FormatBlock(kIma, 1, 22050, 11100, 512, 4, ""),
       WaveFault::kBadFormat},
      {"MS ADPCM claiming 2000 samples a block", msAdpcm(2000, 7, coefficients),
       WaveFault::kBadFormat},
      {"MS ADPCM with 6 coefficient pairs", msAdpcm(500, 6, coefficients.substr(0, 24)),
       WaveFault::kBadFormat},
      {"MS ADPCM claiming 1000 pairs in a table of 7", msAdpcm(500, 1000, coefficients),
       WaveFault::kBadFormat},
      {"GSM claiming 321 samples a block", FormatBlock(kGsm, 1, 8000, 1625, 65, 0, Le16(321)),
       WaveFault::kBadFormat},
      {"extensible cut short", LinearFormat(kExtensible, 2, 44100, 16, Le16(16) + Le32(3)),
       WaveFault::kBadFormat},
      {"extensible PCM of 65535 channels",
       FormatBlock(kExtensible, 65535, 8000, 16000, 2, 16,
                   Le16(16) + Le32(3) + Le16(kPcm) + guidTail),
       WaveFault::kBadFormat},
      {"extensible with more valid bits than bits", extensible(2, 16, 20, kPcm, guidTail),
       WaveFault::kBadFormat},
      {"extensible MP3", extensible(2, 16, 16, kMp3, guidTail), WaveFault::kUnknownFormat},
      {"extensible of a foreign GUID", extensible(2, 16, 16, kPcm, std::string(14, 'g')),
       WaveFault::kUnknownFormat},
      {"MPEG layer 3", FormatBlock(kMp3, 1, 44100, 16000, 1, 0, std::string(12, '\1')),
       WaveFault::kUnknownFormat},
      {"format 0x50", FormatBlock(0x50, 1, 8000, 8000, 1, 8, ""), WaveFault::kUnknownFormat},
  };
  for (const auto& c : cases) {
    // No row has tag 0, so a check that leaves the tag unwritten fails.
    uint16_t tag = 0;
    // The 64 bytes of data are less than one 1024-byte block of the stereo IMA row, which must
    // pass all the same, so the check cannot ask for whole blocks.
    const std::string wave = WaveWith(c.format);
    EXPECT_EQ(CheckWave(reinterpret_cast<const unsigned char*>(wave.data()), wave.size(), &tag),
              c.fault)
        << c.name;
    // The tag is expected for refused formats too, and for an extensible one it is 0xFFFE, not the
    // sub format. Where char is signed, the byte 0xFE would widen to -2 without the cast and spoil
    // the result.
    EXPECT_EQ(tag, static_cast<uint8_t>(c.format[0]) | static_cast<uint8_t>(c.format[1]) << 8) << c.name;
  }
}

TEST(WaveCheck, EveryTruncationOfAGoodImageIsRefused) {
  std::string good = GoodWave();
  // The RIFF size stays 52 while the image is cut to between 0 and 59 bytes, so it claims more
  // than there is. Which fault comes back is left open.
  for (size_t length = 0; length < good.size(); ++length)
    EXPECT_NE(Check(good.substr(0, length)), WaveFault::kNone) << length;
  // The length must be looked at before anything is read through the pointer.
  EXPECT_EQ(CheckWave(nullptr, 0), WaveFault::kNotRiffWave);
}

TEST(WaveCheck, ManyTinyChunksAreWalkedToTheEnd) {
  std::string chunks = Chunk("fmt ", PcmFormat());
  // These chunks have no body, so a walk that forgot to step over the 8-byte header would stay in
  // place for ever. The 800,000 bytes of them also catch a walk that recurses once per chunk.
  for (int i = 0; i < 100000; ++i) chunks += Chunk("pad ", "");
  EXPECT_EQ(Check(Riff(chunks + Chunk("data", "x"))), WaveFault::kNone);
  // Running out of chunks exactly at the end means missing data, not a chunk past the end.
  EXPECT_EQ(Check(Riff(chunks)), WaveFault::kNoData);
}

}  // namespace
}  // namespace kolomir::test
