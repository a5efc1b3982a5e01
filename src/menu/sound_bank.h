// The sound bank: each distinct sound file of the description read once, whole, into memory, and
// played from there on a click. The player sits behind SoundPlayer so that the core stays
// portable (Win32: PlaySoundA from memory) and tests can record what was played.
#pragma once

#include <cstdint>
#include <string>

namespace kolomir {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts playing a complete RIFF WAVE image from memory and returns at once, replacing what this
  // program plays. No data (size 0) plays nothing but still stops the current sound.
  virtual void Play(const void* data, int32_t size) = 0;
  // Stops whatever this program plays.
  virtual void Stop() = 0;
  // Opens the sound output ahead of the first sound, without waiting for it; nothing is heard.
  virtual void Prepare() {}
};

// The bank's player; nullptr gives the silent one. The player must live while the bank uses it.
void SetSoundPlayer(SoundPlayer* player);

// The slot of MenuConfig.AppDir + name, read on first use; names match after locale-aware
// upper-casing (only the first 30 characters are kept, so a longer name is read again each time).
// Raises EFOpenError "Cannot open file %s" and EOutOfMemory "Out of memory".
int32_t AddSound(const std::string& name);
// Starts playing slot index. Does nothing for an index outside 1..SoundCount or after FreeSounds.
// A slot that is no sound CheckWave accepts (an empty file too) stops the sound and plays nothing.
void PlayBankSound(int32_t index);
void StopSounds();
// Readies the player's output when the bank holds a sound, so that the first click's sound does
// not open the device; nothing after FreeSounds.
void PrepareSoundOutput();
// Releases the sounds' memory; the bank plays nothing after this.
void FreeSounds();

}  // namespace kolomir
