#include <gtest/gtest.h>

#include <filesystem>

#include "base/errors.h"
#include "base/file.h"
#include "menu_test_support.h"
#include "wave_images.h"

namespace kolomir::test {
namespace {

using SoundBankTest = MenuTest;

TEST_F(SoundBankTest, NamesMatchAfterLocaleUpperCasing) {
  disc.Write("cdmenu/klik.wav", "KLIK");
  disc.Write(u8"cdmenu/\u0141\u0105ka.wav", "LAKA");  // "Łąka" on disk
  EXPECT_EQ(AddSound("cdmenu\\klik.wav"), 1);
  EXPECT_EQ(AddSound("CDMENU\\KLIK.WAV"), 1);
  EXPECT_EQ(AddSound("cdmenu\\\xA3\xB9ka.wav"), 2);  // "Łąka" in Windows-1250
  EXPECT_EQ(AddSound("cdmenu\\\xB3\xA5KA.wav"), 2);  // "łĄKA": other case, same slot
  EXPECT_EQ(MenuConfig.SoundCount, 2);
  EXPECT_EQ(MenuConfig.Sounds[2].Name, "CDMENU\\\xA3\xA5KA.WAV");
  EXPECT_EQ(MenuConfig.Sounds[2].Size, 4);
}

TEST_F(SoundBankTest, LongNamesTakeANewSlotEachTime) {
  std::string longName = "cdmenu\\a-very-long-sound-name-x.wav";  // 35 characters
  disc.Write("cdmenu/a-very-long-sound-name-x.wav", "LONG");
  EXPECT_EQ(AddSound(longName), 1);
  EXPECT_EQ(AddSound(longName), 2);
  EXPECT_EQ(MenuConfig.Sounds[2].Name, "CDMENU\\A-VERY-LONG-SOUND-NAME-");
  EXPECT_EQ(MenuConfig.Sounds[2].Size, 4);
}

// One file reached again while the earlier closing is still held, as at start-up: a long name at
// every line, other spellings of one name, a sound that is also the background. Each line reads
// the file whole, and the background still opens afterwards.
TEST_F(SoundBankTest, AFileNamedAgainIsReadAgainAtEveryLine) {
  disc.Write("cdmenu/dzwieki/klikniecie_menu_glowne.wav", "LONG");
  disc.Write("cdmenu/dzwieki/klik.wav", "KLIK");
  disc.Write("cdmenu/menu.bmp", "BM");
  const char* sounds[] = {"cdmenu\\dzwieki\\klikniecie_menu_glowne.wav",  // 41 characters
                          "cdmenu\\dzwieki\\klikniecie_menu_glowne.wav",
                          "cdmenu\\dzwieki\\klik.wav",
                          "cdmenu/dzwieki/klik.wav",
                          ".\\cdmenu\\dzwieki\\klik.wav",
                          "cdmenu\\menu.bmp",
                          "cdmenu\\dzwieki\\klikniecie_menu_glowne.wav"};
  std::string body;
  for (const char* sound : sounds) body += "PIC=1 2 a\r\nSOUND=" + std::string(sound) + "\r\n\r\n";
  LoadFile(
      "[interface]\r\nback-image=cdmenu\\menu.bmp\r\ninfo-close-image=1 2 c\r\n"
      "info-install-image=3 4 i\r\ninfo-run-image=5 6 r\r\n[SECTIONS]\r\n" +
      body);
  ASSERT_EQ(MenuConfig.EntryCount, static_cast<int32_t>(std::size(sounds)));
  const std::string contents[] = {"LONG", "LONG", "KLIK", "KLIK", "KLIK", "BM", "LONG"};
  for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i) {
    SCOPED_TRACE(sounds[i - 1]);
    EXPECT_EQ(MenuConfig.Entries[i].Sound, i);  // no two spellings are the same name
    const SoundSlot& slot = MenuConfig.Sounds[i];
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot.Data.get()), slot.Size),
              contents[i - 1]);
  }
  EXPECT_TRUE(InputFile::Open(disc.dir() + MenuConfig.Interface.BackImage, InputFile::Sharing::Read)
                  .IsOpen());
}

TEST_F(SoundBankTest, PlayStopAndFree) {
  disc.Write("a.wav", GoodWave());
  disc.Write("empty.wav", "");
  ASSERT_EQ(AddSound("a.wav"), 1);
  ASSERT_EQ(AddSound("empty.wav"), 2);
  EXPECT_EQ(MenuConfig.Sounds[2].Data, nullptr);
  PlayBankSound(1);
  PlayBankSound(2);  // an empty file stops the sound and plays nothing
  PlayBankSound(3);  // no such slot
  PlayBankSound(0);
  StopSounds();
  FreeSounds();
  EXPECT_EQ(MenuConfig.Sounds[1].Data, nullptr);
  EXPECT_EQ(MenuConfig.Sounds[1].Size,
            static_cast<int32_t>(GoodWave().size()));  // names and sizes stay
  PlayBankSound(1);  // a click after shutdown must not play released memory
  EXPECT_EQ(player.calls, (std::vector<std::string>{"play " + GoodWave(), "play none", "stop"}));
}

// The player trusts the header; the bank keeps the file as read but hands over only checked
// images: a damaged one plays nothing and stops the sound, like an empty file.
TEST_F(SoundBankTest, SoundsWithLyingChunksPlayNothingAndStayAsRead) {
  const std::string files[] = {LyingKlikWave(), "AAAA", GoodWave().substr(0, 40),
                               GoodWave().replace(4, 4, Le32(0x7FFFFFFF))};
  for (size_t i = 0; i < std::size(files); ++i) {
    std::string name = "bad" + std::to_string(i) + ".wav";
    disc.Write(name, files[i]);
    int32_t slot = AddSound(name);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(MenuConfig.Sounds[slot].Data.get()),
                          MenuConfig.Sounds[slot].Size),
              files[i]);
    player.calls.clear();
    PlayBankSound(slot);
    EXPECT_EQ(player.calls, std::vector<std::string>{"play none"}) << i;
  }
}

TEST_F(SoundBankTest, FreeSoundsOnAnEmptyBankDoesNothing) {
  FreeSounds();
  StopSounds();
  EXPECT_EQ(player.calls, std::vector<std::string>{"stop"});
}

// The output is opened ahead of the first click only for a bank that has something to play.
TEST_F(SoundBankTest, TheOutputIsPreparedOnlyWhileTheBankHoldsSounds) {
  PrepareSoundOutput();
  EXPECT_TRUE(player.calls.empty());
  disc.Write("a.wav", "AAAA");
  ASSERT_EQ(AddSound("a.wav"), 1);
  PrepareSoundOutput();
  FreeSounds();
  PrepareSoundOutput();
  EXPECT_EQ(player.calls, std::vector<std::string>{"prepare"});
}

TEST_F(SoundBankTest, MissingFilesFailWithTheFullPath) {
  struct Case {
    const char* name;
    std::string message;
  } cases[] = {
      {"cdmenu\\missing.wav", "Cannot open file " + disc.dir() + "cdmenu\\missing.wav"},
      {"", "Cannot open file " + disc.dir()},  // the folder itself is no file
  };
  for (const auto& c : cases) {
    MenuConfig = TMenuConfig{};
    MenuConfig.AppDir = disc.dir();
    try {
      AddSound(c.name);
      ADD_FAILURE() << c.name;
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(MenuConfig.SoundCount, 1);  // the counted slot stays empty
    EXPECT_EQ(MenuConfig.Sounds[1].Name, "");
  }
}

TEST_F(SoundBankTest, ASoundLineWithAMissingFileStopsTheLoad) {
  disc.Write("cdmenu/menu.ini", WithInterface("PIC=1 2 a\r\nSOUND=gone.wav\r\nRUN=x\r\n"));
  try {
    LoadMenuConfig(MenuPath());
    ADD_FAILURE();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file " + disc.dir() + "gone.wav");
  }
  EXPECT_EQ(MenuConfig.EntryCount, 1);
  EXPECT_EQ(MenuConfig.Entries[1].Sound, 0);
  EXPECT_EQ(MenuConfig.Entries[1].Run, "");
  EXPECT_EQ(MenuConfig.SoundCount, 1);
}

TEST_F(SoundBankTest, AFileOverTwoGigabytesIsOutOfMemory) {
  auto path = disc.Write("big.wav", "");
  std::filesystem::resize_file(path, (uint64_t{1} << 31));  // sparse: takes no disk space
  try {
    AddSound("big.wav");
    ADD_FAILURE();
  } catch (const EOutOfMemory& e) {
    EXPECT_EQ(e.Message(), "Out of memory");
  }
}

}  // namespace
}  // namespace kolomir::test
