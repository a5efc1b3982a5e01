#include <gtest/gtest.h>

#include <string>

#include "base/file.h"
#include "support/temp_dir.h"

namespace kolomir {
namespace {

using test::TempDir;

TEST(InputFile, FindsPartsOfWindowsNamesWithoutRegardToLetterCase) {
  TempDir disc;
  disc.Write("CdMenu/Sounds/Klik.WAV", "RIFF");
  disc.Write(u8"CdMenu/\u0141\u0105ka.txt", "ok");  // "Łąka" on disk

  for (const char* name : {"cdmenu\\sounds\\klik.wav", "CDMENU\\SOUNDS\\KLIK.WAV",
                           "CdMenu/Sounds/Klik.WAV"}) {
    InputFile f = InputFile::Open(disc.dir() + name, InputFile::Sharing::Read);
    ASSERT_TRUE(f.IsOpen()) << name;
    char buf[8] = {};
    EXPECT_EQ(f.Size(), 4);
    EXPECT_EQ(f.Read(buf, sizeof buf), 4);
    EXPECT_EQ(std::string(buf), "RIFF");
  }
  // The same name in Windows-1250 and in lower case: "łąka.txt".
  EXPECT_TRUE(FileExists(disc.dir() + "cdmenu\\\xB3\xB9ka.txt"));
}

TEST(InputFile, FailuresCarryWindowsErrorNumbers) {
  TempDir disc;
  disc.Write("cdmenu/menu.ini", "x");
  struct Case {
    const char* name;
    int error;
  } cases[] = {
      {"cdmenu\\missing.ini", 2},
      {"nofolder\\menu.ini", 3},
      {"cdmenu", 5},  // a folder cannot be opened as a file
  };
  for (const auto& c : cases) {
    InputFile f = InputFile::Open(disc.dir() + c.name, InputFile::Sharing::Exclusive);
    EXPECT_FALSE(f.IsOpen()) << c.name;
    EXPECT_EQ(f.error(), c.error) << c.name;
  }
}

// A held file stays open (nobody may open it alone) until the held ones are closed; past the
// limit, closings are not held.
TEST(InputFile, HeldClosingsHappenTogetherLater) {
#ifndef _WIN32
  GTEST_SKIP() << "POSIX holds no closings";
#endif
  TempDir disc;
  auto name = [&](int i) { return disc.dir() + "f" + std::to_string(i); };
  for (int i = 0; i <= kMaxHeldFiles; ++i) disc.Write("f" + std::to_string(i), "x");
  auto openAlone = [&](int i) {
    return InputFile::Open(name(i), InputFile::Sharing::Exclusive).IsOpen();
  };

  HoldFileClosings();
  for (int i = 0; i <= kMaxHeldFiles; ++i) {
    InputFile f = InputFile::Open(name(i), InputFile::Sharing::Read);
    ASSERT_TRUE(f.IsOpen());
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(f.IsOpen());
  }
  EXPECT_FALSE(openAlone(0));
  EXPECT_FALSE(openAlone(kMaxHeldFiles - 1));
  EXPECT_TRUE(openAlone(kMaxHeldFiles));  // one too many: closed at once

  CloseHeldFiles();
  EXPECT_TRUE(openAlone(0));
  EXPECT_TRUE(openAlone(kMaxHeldFiles - 1));
  {
    InputFile f = InputFile::Open(name(0), InputFile::Sharing::Read);
  }
  EXPECT_TRUE(openAlone(0));  // nothing is held any more
}

TEST(FileExists, AnswersFalseForFolders) {
  TempDir disc;
  disc.Write("games/setup.exe", "MZ");
  EXPECT_TRUE(FileExists(disc.dir() + "GAMES\\SETUP.EXE"));
  EXPECT_FALSE(FileExists(disc.dir() + "games"));
  EXPECT_FALSE(FileExists(disc.dir() + "games\\setup.exe /s"));
  EXPECT_TRUE(FolderExists(disc.dir() + "Games\\"));
}

// Windows drops the blanks and dots that end a name, so "setup.exe " opens setup.exe.
TEST(FileExists, IgnoresBlanksAndDotsEndingTheName) {
  TempDir disc;
  disc.Write("games/setup.exe", "MZ");
  for (const char* name : {"games\\setup.exe ", "games\\setup.exe.", "games\\setup.exe . "})
    EXPECT_TRUE(FileExists(disc.dir() + name)) << name;
  EXPECT_FALSE(FileExists(disc.dir() + "games\\setup.ex"));
  EXPECT_TRUE(FolderExists(disc.dir() + "games\\.."));
  EXPECT_TRUE(FolderExists(disc.dir() + "games "));
}

}  // namespace
}  // namespace kolomir
