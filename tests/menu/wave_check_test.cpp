// The chunk check that stands between the sound bank and the platform's player.
#include "menu/wave_check.h"

#include <gtest/gtest.h>

#include "wave_images.h"

namespace kolomir::test {
namespace {

WaveFault Check(const std::string& bytes) {
  // The length comes from the string, so zero bytes inside an image don't cut it short.
  return CheckWave(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(WaveCheck, AcceptsWellFormedImagesAndRefusesLyingOnes) {
  const std::string fmt = Chunk("fmt ", PcmFormat()), data = Chunk("data", std::string(16, 'x'));
  // The RIFF size leaves out the 8 bytes of its own header, so a whole image of N bytes carries N
  // - 8 and N - 7 is one too many. A size of 3 is too small even for the four letters WAVE that it
  // has to cover.
  struct Case {
    const char* name;
    // 0xFFFFFFF8 plus the 8 header bytes of a chunk is 0 in 32 bits, so a check that adds before
    // comparing would let it pass. In "a chunk past a shorter RIFF size" the RIFF ends 10 bytes
    // after fmt: room for the data header and 2 of its 16 bytes. The rest is in the buffer, but
    // the RIFF size is the limit that counts.
    std::string bytes;
    // The non-PCM rows append a 16-bit count of extra bytes to the format. A count of 2 followed
    // by "ex" fits; a count of 100 with nothing behind it runs past the fmt chunk and is
    // kBadFormat.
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
       Riff(Chunk("fmt ", PcmFormat(1, 8000, 1, 2) + Le16(2) + "ex") + data), WaveFault::kNone},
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

TEST(WaveCheck, EveryTruncationOfAGoodImageIsRefused) {
  std::string good = GoodWave();
  // The loop stops one byte short of the full image, which is accepted. Below 12 bytes the RIFF
  // and WAVE marks are incomplete; from there on the RIFF size claims more than is left.
  for (size_t length = 0; length < good.size(); ++length)
    EXPECT_NE(Check(good.substr(0, length)), WaveFault::kNone) << length;
  // With no bytes at all the check must answer before it reads through the pointer.
  EXPECT_EQ(CheckWave(nullptr, 0), WaveFault::kNotRiffWave);
}

TEST(WaveCheck, ManyTinyChunksAreWalkedToTheEnd) {
  std::string chunks = Chunk("fmt ", PcmFormat());
  // An empty chunk is just its 8-byte header, so the walk has to move on by the header even when
  // the size is 0. The 100000 chunks make about 800000 bytes.
  for (int i = 0; i < 100000; ++i) chunks += Chunk("pad ", "");
  EXPECT_EQ(Check(Riff(chunks + Chunk("data", "x"))), WaveFault::kNone);
  // With no data chunk behind the padding, the walk must reach the end and report that, not give
  // up earlier or run on.
  EXPECT_EQ(Check(Riff(chunks)), WaveFault::kNoData);
}

}  // namespace
}  // namespace kolomir::test
