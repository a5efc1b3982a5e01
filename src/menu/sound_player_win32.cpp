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

// winmm is loaded when the first sound plays or the output is prepared, not with the program.
BOOL PlaySoundLazily(LPCSTR sound, DWORD flags) {
  static auto* playSound = ui::SystemFunction<decltype(PlaySoundA)>(L"winmm.dll", "PlaySoundA");
  return playSound && playSound(sound, nullptr, flags);
}

// PlaySound waits while the sound before it still opens the output device, which the first sound
// does for about a tenth of a second; so the calls are made on a thread of their own and a click
// never waits for them. A request replaces one not yet taken: each call replaces the sound playing
// anyway. Without the thread the calls are made where they are asked for.
class SoundThread {
 public:
  SoundThread() { InitializeCriticalSection(&lock_); }
  // Hands the call over; with wait, returns once it and every call before it are made.
  void Send(LPCSTR sound, DWORD flags, bool wait) {
    if (!Started()) {
      PlaySoundLazily(sound, flags);
      return;
    }
    EnterCriticalSection(&lock_);
    sound_ = sound;
    flags_ = flags;
    const uint64_t ticket = ++sent_;
    LeaveCriticalSection(&lock_);
    SetEvent(wake_);
    while (wait && Done() < ticket) WaitForSingleObject(made_, INFINITE);
  }

 private:
  bool Started() {
    if (thread_) return true;
    if (failed_) return false;
    wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    made_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (wake_ && made_) thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    failed_ = !thread_;
    return thread_ != nullptr;
  }
  uint64_t Done() {
    EnterCriticalSection(&lock_);
    const uint64_t done = done_;
    LeaveCriticalSection(&lock_);
    return done;
  }
  static DWORD WINAPI Run(void* self) {
    auto& me = *static_cast<SoundThread*>(self);
    while (WaitForSingleObject(me.wake_, INFINITE) == WAIT_OBJECT_0) {
      EnterCriticalSection(&me.lock_);
      const LPCSTR sound = me.sound_;
      const DWORD flags = me.flags_;
      const uint64_t ticket = me.sent_;
      LeaveCriticalSection(&me.lock_);
      if (ticket == me.Done()) continue;  // taken already, after an earlier wake
      PlaySoundLazily(sound, flags);
      EnterCriticalSection(&me.lock_);
      me.done_ = ticket;
      LeaveCriticalSection(&me.lock_);
      SetEvent(me.made_);
    }
    return 0;
  }

  CRITICAL_SECTION lock_;
  HANDLE wake_ = nullptr, made_ = nullptr, thread_ = nullptr;
  bool failed_ = false;
  LPCSTR sound_ = nullptr;
  DWORD flags_ = 0;
  uint64_t sent_ = 0, done_ = 0;  // requests handed over, and the last one made
};

class Win32Player : public SoundPlayer {
 public:
  // Asynchronous, from memory, and without waiting when the device is busy (0x2005). No data
  // stops this program's sound. The result is ignored: a sound that cannot play is no error.
  void Play(const void* data, int32_t) override {
    used_ = true;
    thread_.Send(static_cast<LPCSTR>(data), SND_ASYNC | SND_MEMORY | SND_NOWAIT, false);
  }
  // SND_PURGE | SND_MEMORY (0x44) with no sound stops whatever this program plays; once this
  // returns, no sound reads the bank's memory any more.
  void Stop() override {
    used_ = true;
    thread_.Send(nullptr, SND_PURGE | SND_MEMORY, true);
  }
  // The first sound loads the audio driver and opens the device; done here with silence, it is no
  // longer inside the first click. Once a sound was played or stopped there is nothing to ready,
  // and silence would cut that sound short.
  void Prepare() override {
    static const SilentWave silence;
    if (!used_) Play(&silence, sizeof silence);
  }

 private:
  SoundThread thread_;
  bool used_ = false;
};

}  // namespace

SoundPlayer& Win32SoundPlayer() {
  static Win32Player player;
  return player;
}

}  // namespace kolomir
