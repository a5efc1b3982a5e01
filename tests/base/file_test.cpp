#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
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

// A held file stays open until the held ones are closed: nobody else may move it meanwhile. Past
// the limit, closings are not held.
TEST(InputFile, HeldClosingsHappenTogetherLater) {
#ifndef _WIN32
  GTEST_SKIP() << "POSIX holds no closings";
#endif
  TempDir disc;
  auto name = [&](int i) { return disc.dir() + "f" + std::to_string(i); };
  for (int i = 0; i <= kMaxHeldFiles; ++i) disc.Write("f" + std::to_string(i), "x");
  // Renaming needs the file closed everywhere (it is not open with delete sharing).
  auto movable = [&](int i) {
    std::error_code error;
    std::filesystem::rename(name(i), name(i) + ".moved", error);
    if (error) return false;
    std::filesystem::rename(name(i) + ".moved", name(i));
    return true;
  };

  HoldFileClosings();
  for (int i = 0; i <= kMaxHeldFiles; ++i) {
    InputFile f = InputFile::Open(name(i), InputFile::Sharing::Read);
    ASSERT_TRUE(f.IsOpen());
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(f.IsOpen());
  }
  EXPECT_FALSE(movable(0));
  EXPECT_FALSE(movable(kMaxHeldFiles - 1));
  EXPECT_TRUE(movable(kMaxHeldFiles));  // one too many: closed at once

  CloseHeldFiles();
  EXPECT_TRUE(movable(0));
  EXPECT_TRUE(movable(kMaxHeldFiles - 1));
  {
    InputFile f = InputFile::Open(name(0), InputFile::Sharing::Read);
  }
  EXPECT_TRUE(movable(0));  // nothing is held any more
}

// What an open sees does not depend on held closings: a file read before, whichever sharing either
// open asked for, opens again (the held ones are closed for that); a file that is really open
// still refuses to be opened alone.
TEST(InputFile, AHeldClosingNeverRefusesALaterOpen) {
  using Sharing = InputFile::Sharing;
  TempDir disc;
  disc.Write("cdmenu/dzwieki/klik.wav", "RIFF");
  disc.Write("cdmenu/menu.bmp", "BM");
  const std::string klik = disc.dir() + "cdmenu\\dzwieki\\klik.wav";
  struct Case {
    Sharing first;
    std::string again;
    Sharing then;
  } cases[] = {
      {Sharing::Exclusive, klik, Sharing::Exclusive},
      {Sharing::Exclusive, disc.dir() + "cdmenu/dzwieki/klik.wav", Sharing::Exclusive},
      {Sharing::Exclusive, disc.dir() + ".\\cdmenu\\dzwieki\\KLIK.WAV", Sharing::Read},
      {Sharing::Read, klik, Sharing::Exclusive},
      {Sharing::Read, klik, Sharing::Read},
  };
  HoldFileClosings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.again);
    {
      InputFile other = InputFile::Open(disc.dir() + "cdmenu\\menu.bmp", Sharing::Read);
    }  // held too
    InputFile first = InputFile::Open(klik, c.first);
    ASSERT_TRUE(first.IsOpen());
    first.Close();
    InputFile again = InputFile::Open(c.again, c.then);
    EXPECT_TRUE(again.IsOpen()) << again.error();
    char buf[8] = {};
    EXPECT_EQ(again.Read(buf, sizeof buf), 4);
  }
#ifdef _WIN32  // POSIX has no sharing to refuse
  InputFile open = InputFile::Open(klik, Sharing::Read);
  ASSERT_TRUE(open.IsOpen());
  InputFile alone = InputFile::Open(klik, Sharing::Exclusive);
  EXPECT_FALSE(alone.IsOpen());
  EXPECT_EQ(alone.error(), 32);  // ERROR_SHARING_VIOLATION
#endif
  CloseHeldFiles();
}

TEST(FileExists, AnswersFalseForFolders) {
  TempDir disc;
  disc.Write("games/setup.exe", "MZ");
  EXPECT_TRUE(FileExists(disc.dir() + "GAMES\\SETUP.EXE"));
  EXPECT_FALSE(FileExists(disc.dir() + "games"));
  EXPECT_FALSE(FileExists(disc.dir() + "games\\setup.exe /s"));
  EXPECT_TRUE(FolderExists(disc.dir() + "Games\\"));
}

// A careless burn dates every file 1970, and clocks gone wrong date them far ahead: a file is a
// file whatever its date, outside the years 1980 to 2107 that DOS dates can hold too.
TEST(FileExists, FindsAndOpensFilesOfAnyDate) {
  using std::chrono::hours;
  TempDir disc;
  const auto now = std::filesystem::last_write_time(disc.Write("now.htm", "x"));
  const struct {
    const char* name;
    std::filesystem::file_time_type when;
  } cases[] = {
      {"1970.htm", now - hours(24 * 365 * 57)},
      {"1979.htm", now - hours(24 * 365 * 48)},
      {"2108.htm", now + hours(24 * 365 * 82)},
      {"2200.htm", now + hours(24 * 365 * 175)},
  };
  for (const auto& c : cases) {
    std::error_code error;
    std::filesystem::last_write_time(disc.Write(c.name, "page"), c.when, error);
    ASSERT_FALSE(error) << c.name << ": " << error.message();
    EXPECT_TRUE(FileExists(disc.dir() + c.name)) << c.name;
    InputFile file = InputFile::Open(disc.dir() + c.name, InputFile::Sharing::Read);
    ASSERT_TRUE(file.IsOpen()) << c.name;
    EXPECT_EQ(file.Size(), 4) << c.name;
  }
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
