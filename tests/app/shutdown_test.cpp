/*
 * Runs TfrmMain in process with a sound player that only records its calls, to check that closing
 * the form and clicking an EXIT entry both stop the sound and release the bank. The sound tests
 * share the global MenuConfig and the installed player, so they fill slot 1 and clear
 * SoundsReleased before acting. They also set the player back to null while their RecordingPlayer,
 * a local, still exists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/main.h"
#include "app/module_folder_win32.h"
#include "menu/prefs.h"
#include "ui/application.h"

namespace kolomir {
namespace {

class RecordingPlayer : public SoundPlayer {
 public:
  // Keeps the pointer and not the bytes, so once the bank is released only the number of records
  // may be relied on.
  void Play(const void* data, int32_t size) override { played.push_back({data, size}); }
  void Stop() override { ++stops; }
  std::vector<std::pair<const void*, int32_t>> played;
  int stops = 0;
};

TEST(Shutdown, ClosingTheMainWindowStopsAndReleasesTheSounds) {
  RecordingPlayer player;
  SetSoundPlayer(&player);
  MenuConfig.Sounds[1].Data = std::make_unique<unsigned char[]>(4);
  MenuConfig.Sounds[1].Size = 4;
  MenuConfig.SoundCount = 1;
  MenuConfig.SoundsReleased = false;
  PlayBankSound(1);
  ASSERT_EQ(player.played.size(), 1u);

  TfrmMain form;
  form.Close();  // runs FormClose
  EXPECT_EQ(player.stops, 1);
  EXPECT_EQ(MenuConfig.Sounds[1].Data, nullptr);

  // A click that still reaches a button before the loop ends plays nothing released.
  PlayBankSound(1);
  EXPECT_EQ(player.played.size(), 1u);
  SetSoundPlayer(nullptr);
}

// The entry's sound starts first; EXIT in any letter case then stops it and releases the bank.
TEST(Shutdown, ExitInAnyCaseStopsTheSoundItsClickStarted) {
  struct Case {
    const char* run;
    bool exits;
  } cases[] = {{"exit", true}, {"Exit", true}, {"EXIT", true}, {" EXIT", false}, {"EXIT.", false}};
  ui::Application.Initialize();
  button::TEzRgnBtn* button = button::TEzRgnBtn::Create(ui::Application.handle());
  // The click finds its entry through the button's Tag, so 1 leads to Entries[1].
  button->Tag = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    RecordingPlayer player;
    SetSoundPlayer(&player);
    MenuConfig.Sounds[1].Data = std::make_unique<unsigned char[]>(4);
    MenuConfig.Sounds[1].Size = 4;
    MenuConfig.SoundCount = 1;
    MenuConfig.SoundsReleased = false;
    // A fresh entry, so that nothing set by the case before it remains.
    MenuConfig.Entries[1] = MenuEntry{};
    MenuConfig.Entries[1].Run = c.run;
    MenuConfig.Entries[1].Sound = 1;
    TfrmMain form;
    form.MenuButtonClick(button);
    EXPECT_EQ(player.played.size(), 1u);
    EXPECT_EQ(player.stops, c.exits ? 1 : 0);
    EXPECT_EQ(MenuConfig.SoundsReleased, c.exits);
    SetSoundPlayer(nullptr);
  }
}

TEST(AppDir, IsTheExecutablesFolderWithItsSeparator) {
  std::string folder = ModuleFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
}

}  // namespace
}  // namespace kolomir
