#include <gtest/gtest.h>

#include <vector>

#include "app/main.h"
#include "menu/prefs.h"

namespace kolomir {
namespace {

class RecordingPlayer : public SoundPlayer {
 public:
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

TEST(AppDir, IsTheExecutablesFolderWithItsSeparator) {
  std::string folder = ModuleFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
}

}  // namespace
}  // namespace kolomir
