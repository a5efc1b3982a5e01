// The worked example through the Windows file functions, played with the Win32 player.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/errors.h"
#include "menu/prefs.h"
#include "menu/sound_player_win32.h"

namespace kolomir {
namespace {

TEST(MenuOnWindows, LoadsTheWorkedExampleAndPlaysItsSounds) {
  MenuConfig = TMenuConfig{};
  MenuConfig.AppDir = KOLOMIR_MENU_FIXTURES_WIN "\\worked-example\\";
  LoadMenuConfig(MenuConfig.AppDir + "cdmenu\\menu.ini");
  EXPECT_EQ(MenuConfig.EntryCount, 4);
  ASSERT_EQ(MenuConfig.SoundCount, 2);
  EXPECT_EQ(MenuConfig.Sounds[1].Size, 60);

  // The load needs no player; one is set only now, before the first sound is played.
  SetSoundPlayer(&Win32SoundPlayer());
  DWORD start = GetTickCount();
  PlayBankSound(1);  // asynchronous: returns at once
  PlayBankSound(2);
  StopSounds();
  FreeSounds();
  // The data was released by FreeSounds, so this call must return without playing anything.
  PlayBankSound(1);
  // The unsigned difference stays right even if the tick counter wraps to zero between the two
  // readings.
  EXPECT_LT(GetTickCount() - start, 2000u);
  EXPECT_EQ(MenuConfig.Sounds[1].Data, nullptr);
  // The player is a global setting, so it is cleared for whatever test runs next in the same
  // process.
  SetSoundPlayer(nullptr);
}

TEST(MenuOnWindows, AMissingDescriptionIsTheEmptyConversionError) {
  MenuConfig = TMenuConfig{};
  // The folder does not exist, so the settings come back as empty defaults and the first placement
  // number fails to convert.
  MenuConfig.AppDir = KOLOMIR_MENU_FIXTURES_WIN "\\no-such-disc\\";
  try {
    LoadMenuConfig(MenuConfig.AppDir + "cdmenu\\menu.ini");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'' is not a valid integer value");
  }
}

}  // namespace
}  // namespace kolomir
