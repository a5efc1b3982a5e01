// The sound bank and the Win32 player with a sound output that plays for real: the test's ALSA
// device writes what it plays to a file. A sound whose format fields disagree (65535 channels in a
// block of 2 bytes) ended the process once the player took it; it plays nothing now, and the
// formats the player is known to take still play.
#include <gtest/gtest.h>
#include <windows.h>
// mmsystem.h needs the types of windows.h first.
#include <mmsystem.h>

#include <optional>

#include "menu/prefs.h"
#include "menu/sound_player_win32.h"
#include "menu/wave_images.h"
#include "support/temp_dir.h"

namespace kolomir::test {
namespace {

const wchar_t* const kPlayed = L"" KOLOMIR_PLAYED_WIN;
constexpr DWORD kQuietMs = 500;  // how long a sound that plays nothing is listened to

std::optional<DWORD> PlayedBytes() {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(kPlayed, GetFileExInfoStandard, &data)) return std::nullopt;
  return data.nFileSizeLow;
}

// The output is opened when a sound starts; what it plays reaches the file soon after.
bool PlaysSoon() {
  for (int waited = 0; waited < 5000; waited += 10) {
    if (PlayedBytes().value_or(0) > 0) return true;
    Sleep(10);
  }
  return false;
}

std::string Sound(const std::string& format) {
  return Riff(Chunk("fmt ", format) + Chunk("data", std::string(4096, '\0')));
}

TEST(SoundOutput, FormatsThePlayerCannotTakePlayNothingAndTheOthersPlay) {
  ASSERT_GT(waveOutGetNumDevs(), 0u) << "no sound output: the test's ALSA device is not set up";
  std::string coefficients;
  for (int16_t c : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232})
    coefficients += Le16(static_cast<uint16_t>(c));
  const std::string pcmGuid = Le16(1) + std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
  const struct {
    const char* name;
    std::string format;
    bool plays;
  } cases[] = {
      {"PCM mono", LinearFormat(1, 1, 8000, 8), true},
      {"65535 channels in a block of 2", FormatBlock(1, 65535, 8000, 16000, 2, 16), false},
      {"1000 channels in a block of 2000", FormatBlock(1, 1000, 8000, 16000000, 2000, 16), false},
      {"extensible PCM of 65535 channels",
       FormatBlock(0xFFFE, 65535, 8000, 16000, 2, 16, Le16(16) + Le32(3) + pcmGuid), false},
      {"PCM, 8 channels of 32 bits at 384 kHz", LinearFormat(1, 8, 384000, 32), true},
      {"IMA ADPCM stereo", FormatBlock(0x11, 2, 22050, 22140, 1024, 4, Le16(1017)), true},
      {"MS ADPCM", FormatBlock(2, 1, 22050, 11155, 256, 4, Le16(500) + Le16(7) + coefficients),
       true},
      {"extensible PCM", LinearFormat(0xFFFE, 2, 44100, 16, Le16(16) + Le32(3) + pcmGuid), true},
  };
  TempDir disc;
  MenuConfig = TMenuConfig{};
  MenuConfig.AppDir = disc.dir();
  int32_t index = 0;
  for (const auto& c : cases) {
    std::string name = std::to_string(++index);
    name += ".wav";
    disc.Write(name, Sound(c.format));
    ASSERT_EQ(AddSound(name), index);
  }
  SetSoundPlayer(&Win32SoundPlayer());
  index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteFileW(kPlayed);
    PlayBankSound(++index);
    if (c.plays) {
      EXPECT_TRUE(PlaysSoon());
    } else {
      // A sound handed to the player reaches the output within a few milliseconds; one whose
      // format overruns the player ends the process there.
      Sleep(kQuietMs);
      EXPECT_FALSE(PlayedBytes());
      PlayBankSound(1);
      EXPECT_TRUE(PlaysSoon());
    }
    StopSounds();
  }
  FreeSounds();
  SetSoundPlayer(nullptr);
}

}  // namespace
}  // namespace kolomir::test
