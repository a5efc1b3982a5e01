#include "menu/ini_reader.h"

#include <gtest/gtest.h>

#include "ini_cases.h"
#include "support/temp_dir.h"

namespace kolomir {
namespace {

TEST(IniReader, FollowsThePlatformReadersRules) {
  for (const auto& c : test::IniCases()) {
    test::TempDir dir;
    if (c.fileExists) dir.Write("menu.ini", c.bytes);
    EXPECT_EQ(ReadIniString(dir.dir() + "menu.ini", c.section, c.key, ""), c.expected) << c.name;
  }
}

TEST(IniReader, TheDefaultLosesTrailingSpacesAndQuotes) {
  test::TempDir dir;
  dir.Write("menu.ini", "[s]\r\nkey=1\r\n");
  std::string path = dir.dir() + "menu.ini";
  EXPECT_EQ(ReadIniString(path, "s", "other", "dflt  "), "dflt");
  EXPECT_EQ(ReadIniString(path, "s", "other", "\"q\""), "q");
  EXPECT_EQ(ReadIniString(dir.dir() + "none.ini", "s", "key", "d "), "d");
  EXPECT_EQ(ReadIniString(path, "s", "key", "dflt"), "1");
}

}  // namespace
}  // namespace kolomir
