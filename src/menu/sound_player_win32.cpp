// Windows: plays the bank's sounds with PlaySoundA straight from memory.
#include "menu/sound_player_win32.h"

#include <windows.h>
// mmsystem.h needs the types of windows.h first.
#include <mmsystem.h>

namespace kolomir {
namespace {

class Win32Player : public SoundPlayer {
 public:
  // Asynchronous, from memory, and without waiting when the device is busy (0x2005). No data
  // stops this program's sound. The result is ignored: a sound that cannot play is no error.
  void Play(const void* data, int32_t) override {
    PlaySoundA(static_cast<LPCSTR>(data), nullptr, SND_ASYNC | SND_MEMORY | SND_NOWAIT);
  }
  // SND_PURGE | SND_MEMORY (0x44) with no sound stops whatever this program plays.
  void Stop() override { PlaySoundA(nullptr, nullptr, SND_PURGE | SND_MEMORY); }
};

}  // namespace

SoundPlayer& Win32SoundPlayer() {
  static Win32Player player;
  return player;
}

}  // namespace kolomir
