// Damaged, truncated, binary and huge descriptions: each loads or raises one of the loader's
// errors, and the tables stay consistent.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "base/errors.h"
#include "menu_test_support.h"
#include "wave_images.h"

namespace kolomir::test {
namespace {

// Feeds the menu loader damaged versions of the worked example and checks the global MenuConfig
// after each load. SetUp reads the good description and copies its two sounds to the test disc;
// LoadSurvives then resets the state, writes the given bytes as menu.ini, loads them and checks
// counts and indexes whether or not an error came. The tests supply cut, mutated, random and huge
// descriptions, and finally sound files with false sizes that are played through the recorded
// player.
class DamagedInputTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    std::string fixtures = std::string(KOLOMIR_MENU_FIXTURES) + "/worked-example/cdmenu/";
    example = ReadBytes(fixtures + "menu.ini");
    disc.Write("cdmenu/click.wav", ReadBytes(fixtures + "click.wav"));
    disc.Write("cdmenu/whoosh.wav", ReadBytes(fixtures + "whoosh.wav"));
  }

  // Binary mode keeps CR, LF and Ctrl-Z bytes unchanged. A file that cannot be opened gives an
  // empty string, not an error.
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Loads bytes from a zero state; true when an error was raised. Any other outcome fails.
  bool LoadSurvives(const std::string& bytes) {
    // Clears what the previous load left; AppDir must be set again after this, since the reset
    // wipes it too.
    MenuConfig = TMenuConfig{};
    MenuConfig.AppDir = disc.dir();
    disc.Write("cdmenu/menu.ini", bytes);
    bool failed = false;
    try {
      LoadMenuConfig(MenuPath());
    } catch (const EConvertError&) {
      failed = true;
    } catch (const EInOutError&) {
      failed = true;
    } catch (const EFOpenError&) {
      failed = true;
    } catch (const EOutOfMemory&) {
      failed = true;
    }
    EXPECT_GE(MenuConfig.EntryCount, 0);
    EXPECT_LE(MenuConfig.EntryCount, MenuConfig.Entries.Capacity());
    EXPECT_LE(MenuConfig.SoundCount, MenuConfig.Sounds.Capacity());
    // Entries count from 1, and sound 0 means that the entry has none, so 0 is a valid value here.
    for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i) {
      EXPECT_GE(MenuConfig.Entries[i].Sound, 0);
      EXPECT_LE(MenuConfig.Entries[i].Sound, MenuConfig.SoundCount);
      // An error can leave an entry half filled, so a picture name is demanded only after a full
      // load.
      if (!failed) {
        EXPECT_FALSE(MenuConfig.Entries[i].PicName.empty());
      }
    }
    return failed;
  }

  std::string example;
};

TEST_F(DamagedInputTest, EveryTruncationOfTheExampleLoadsOrFailsCleanly) {
  int failures = 0;
  // The bound is inclusive, so lengths run from the empty file to the whole example.
  for (size_t length = 0; length <= example.size(); ++length)
    failures += LoadSurvives(example.substr(0, length));
  EXPECT_GT(failures, 0);  // cut before the placements: the conversion error
  EXPECT_FALSE(LoadSurvives(example));
  EXPECT_EQ(MenuConfig.EntryCount, 4);
}

TEST_F(DamagedInputTest, MutatedAndBinaryFilesNeverCrash) {
  // The fixed seed repeats the same files on each run. The raw generator with % is used because
  // library distributions may differ between implementations.
  std::mt19937 random(2024);
  const char interesting[] = {'\r', '\n', '=', ' ', '\x1A', '[', ']', '\0', '$', '-', 'x', '9'};
  for (int round = 0; round < 300; ++round) {
    std::string bytes = example;
    int edits = 1 + static_cast<int>(random() % 12);
    for (int k = 0; k < edits; ++k) {
      // The position may equal the size, which is valid for an insertion but not for an overwrite.
      size_t at = random() % (bytes.size() + 1);
      char c = random() % 2 ? interesting[random() % sizeof interesting]
                            : static_cast<char>(random() % 256);
      if (random() % 2 && at < bytes.size())
        bytes[at] = c;
      else
        bytes.insert(at, 1, c);
    }
    LoadSurvives(bytes);
  }
  for (int round = 0; round < 50; ++round) {
    std::string noise(random() % 4096, '\0');
    for (char& c : noise) c = static_cast<char>(random() % 256);
    EXPECT_TRUE(LoadSurvives(noise));  // no placements: the conversion error
    // Puts the noise after the first 400 bytes; substr would throw if the example were shorter
    // than that.
    LoadSurvives(example.substr(0, 400) + noise + example.substr(400));
  }
}

TEST_F(DamagedInputTest, HugeLinesLoad) {
  std::string huge(8 << 20, 'a');
  // Keeps the interface section, whose placements are needed for a load without error.
  std::string header = example.substr(0, example.find("[SECTIONS]"));
  EXPECT_FALSE(LoadSurvives(header + "[SECTIONS]\r\nPIC=1 2 " + huge + "\r\nRUN=" + huge));
  ASSERT_EQ(MenuConfig.EntryCount, 1);
  // Names are cut to 30 characters and commands to 100, however long the line is.
  EXPECT_EQ(MenuConfig.Entries[1].PicName, std::string(30, 'a'));
  EXPECT_EQ(MenuConfig.Entries[1].Run, std::string(100, 'a'));

  EXPECT_TRUE(LoadSurvives("back-image=" + huge));  // no section, no placements
  EXPECT_TRUE(LoadSurvives(header + "[SECTIONS]\r\nPIC=" + huge + " 2 p\r\n"));
}

// The loader keeps sound files as they are; a click on an entry whose sound lies about its chunk
// sizes must hand the player nothing (it trusts the header and would read past the file).
TEST_F(DamagedInputTest, SoundsWithLyingChunkSizesLoadAndPlayNothing) {
  const std::string good =
      ReadBytes(std::string(KOLOMIR_MENU_FIXTURES) + "/worked-example/cdmenu/click.wav");
  std::string wrapped = good;
  // Offset 4 holds the RIFF size. The next two edits add 4 to skip a chunk's tag and reach its
  // size.
  wrapped.replace(4, 4, Le32(0xFFFFFFFF));
  std::string longData = good;
  longData.replace(good.find("data") + 4, 4, Le32(0x7FFFFFFF));
  std::string longFormat = good;
  longFormat.replace(good.find("fmt ") + 4, 4, Le32(0x7FFFFFF0));
  // Losing one byte makes the data run past the end; 20 bytes hold only the RIFF header and one
  // chunk header.
  const std::string damaged[] = {
      LyingKlikWave(),   wrapped, longData, longFormat, good.substr(0, good.size() - 1),
      good.substr(0, 20)};
  for (const std::string& bytes : damaged) {
    disc.Write("cdmenu/click.wav", bytes);
    ASSERT_FALSE(LoadSurvives(example));
    int32_t click = MenuConfig.Entries[1].Sound, whoosh = 0;
    for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i)
      if (MenuConfig.Entries[i].Sound && MenuConfig.Entries[i].Sound != click)
        whoosh = MenuConfig.Entries[i].Sound;
    ASSERT_GT(click, 0);
    ASSERT_GT(whoosh, 0);
    // The stored size is that of the file on disc, not the one its header claims.
    EXPECT_EQ(MenuConfig.Sounds[click].Size, static_cast<int32_t>(bytes.size()));
    player.calls.clear();
    PlayBankSound(click);
    PlayBankSound(whoosh);
    ASSERT_EQ(player.calls.size(), 2u);
    EXPECT_EQ(player.calls[0], "play none");
    EXPECT_NE(player.calls[1], "play none");  // the good sound beside it still plays
  }
}

}  // namespace
}  // namespace kolomir::test
