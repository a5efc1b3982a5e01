// Windows: plays the bank's sounds with PlaySoundA straight from memory.
#include "menu/sound_player_win32.h"

#include <windows.h>
// mmsystem.h needs the types of windows.h first.
#include <mmsystem.h>

#include <cstdint>
#include <cstring>

#include "ui/system_dll.h"

namespace kolomir {
namespace {

// 20 ms of 8-bit mono silence at 11025 Hz: opening the output costs far more than playing it.
struct SilentWave {
  char riff[4] = {'R', 'I', 'F', 'F'};
  uint32_t riffSize = 36 + 220;
  char wave[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  uint32_t fmtSize = 16;
  uint16_t format = WAVE_FORMAT_PCM, channels = 1;
  uint32_t rate = 11025, byteRate = 11025;
  uint16_t blockAlign = 1, bits = 8;
  char data[4] = {'d', 'a', 't', 'a'};
  uint32_t dataSize = 220;
  uint8_t samples[220];
  SilentWave() { std::memset(samples, 0x80, sizeof samples); }
};
static_assert(sizeof(SilentWave) == 44 + 220, "a RIFF WAVE image has no padding");

// winmm is loaded when the first sound plays or the output is prepared, after the first paint.
BOOL PlaySoundLazily(LPCSTR sound, DWORD flags) {
  static auto* playSound = ui::SystemFunction<decltype(PlaySoundA)>(L"winmm.dll", "PlaySoundA");
  return playSound && playSound(sound, nullptr, flags);
}

class Win32Player : public SoundPlayer {
 public:
  // Asynchronous, from memory, and without waiting when the device is busy (0x2005). No data
  // stops this program's sound. The result is ignored: a sound that cannot play is no error.
  void Play(const void* data, int32_t) override {
    PlaySoundLazily(static_cast<LPCSTR>(data), SND_ASYNC | SND_MEMORY | SND_NOWAIT);
  }
  // SND_PURGE | SND_MEMORY (0x44) with no sound stops whatever this program plays.
  void Stop() override { PlaySoundLazily(nullptr, SND_PURGE | SND_MEMORY); }
  // The first sound loads the audio driver and opens the device; done here on PlaySound's own
  // thread, it is no longer inside the first click.
  void Prepare() override {
    static const SilentWave silence;
    Play(&silence, sizeof silence);
  }
};

}  // namespace

SoundPlayer& Win32SoundPlayer() {
  static Win32Player player;
  return player;
}

}  // namespace kolomir
