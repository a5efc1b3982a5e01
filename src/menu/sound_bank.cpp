#include "menu/sound_bank.h"

#include <limits>
#include <new>

#include "base/errors.h"
#include "base/file.h"
#include "base/text1250.h"
#include "menu/menu_config.h"
#include "menu/wave_check.h"

namespace kolomir {
namespace {

class SilentPlayer : public SoundPlayer {
 public:
  void Play(const void*, int32_t) override {}
  void Stop() override {}
};

SilentPlayer silentPlayer;
SoundPlayer* currentPlayer = &silentPlayer;

// Reads the whole file into the slot. A short read is not an error: the slot keeps the size.
void ReadSound(InputFile& file, const std::string& path, SoundSlot& slot) {
  int64_t size = file.Size();
  if (size < 0) throw CannotOpenFile(path);
  if (size > std::numeric_limits<int32_t>::max()) throw OutOfMemory();
  std::unique_ptr<unsigned char[]> data;
  if (size > 0) {
    data.reset(new (std::nothrow) unsigned char[static_cast<size_t>(size)]);
    if (!data) throw OutOfMemory();
    int64_t done = 0;
    while (done < size) {
      int64_t got = file.Read(data.get() + done, size - done);
      if (got <= 0) break;
      done += got;
    }
  }
  slot.Data = std::move(data);
  slot.Size = static_cast<int32_t>(size);
}

int32_t AddSoundUnguarded(const std::string& name) {
  TMenuConfig& config = MenuConfig;
  std::string upper = UpperCaseLocale(name);
  for (int32_t i = 1; i <= config.SoundCount; ++i)
    if (config.Sounds[i].Name == upper) return i;

  config.Sounds.Reach(config.SoundCount + 1);
  int32_t index = ++config.SoundCount;
  SoundSlot& slot = config.Sounds[index];
  std::string path = config.AppDir + name;
  InputFile file = InputFile::Open(path, InputFile::Sharing::Exclusive);
  if (!file.IsOpen()) throw CannotOpenFile(path);
  ReadSound(file, path, slot);
  slot.Name = upper.substr(0, kNameLength);
  return index;  // the file closes here; a failure to close is of no consequence
}

}  // namespace

void SetSoundPlayer(SoundPlayer* player) {
  currentPlayer = player ? player : &silentPlayer;
}

int32_t AddSound(const std::string& name) {
  try {
    return AddSoundUnguarded(name);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory();
  }
}

void PlayBankSound(int32_t index) {
  const TMenuConfig& config = MenuConfig;
  // A click can still arrive after shutdown released the bank: its memory must not be played.
  if (config.SoundsReleased || index < 1 || index > config.SoundCount) return;
  const SoundSlot& slot = config.Sounds[index];
  // The player trusts the header: a sound whose chunks lie about their sizes plays nothing, as
  // an empty one does. The bank keeps the file as it was read.
  const unsigned char* data = slot.Data.get();
  size_t size = slot.Size > 0 ? static_cast<size_t>(slot.Size) : 0;
  if (CheckWave(data, size) != WaveFault::kNone) {
    currentPlayer->Play(nullptr, 0);
    return;
  }
  currentPlayer->Play(data, slot.Size);
}

void StopSounds() {
  currentPlayer->Stop();
}

void PrepareSoundOutput() {
  const TMenuConfig& config = MenuConfig;
  if (!config.SoundsReleased && config.SoundCount > 0) currentPlayer->Prepare();
}

void FreeSounds() {
  TMenuConfig& config = MenuConfig;
  for (int32_t i = 1; i <= config.SoundCount; ++i) {
    SoundSlot& slot = config.Sounds[i];
    if (slot.Data && slot.Size > 0) slot.Data.reset();
  }
  config.SoundsReleased = true;
}

}  // namespace kolomir
