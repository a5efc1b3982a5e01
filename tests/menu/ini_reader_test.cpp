/*
 * Runs our INI reader on the shared case table and on small fixed files, without asking the
 * platform. Files go into a temporary folder and are read back either by ReadIniString, which
 * takes a path, or through an IniFile that is built once and then asked for several keys.
 */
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
  // none.ini is never written, so the default is trimmed for a missing file just as for a missing
  // key.
  EXPECT_EQ(ReadIniString(dir.dir() + "none.ini", "s", "key", "d "), "d");
  EXPECT_EQ(ReadIniString(path, "s", "key", "dflt"), "1");
}

// The menu's settings come from one reading of the file, whatever the file holds afterwards.
TEST(IniReader, OneReadingAnswersEveryKey) {
  test::TempDir dir;
  dir.Write("menu.ini", "[interface]\r\nback-image=tlo.bmp\r\nhtml-root=html\\\r\n");
  const IniFile ini(dir.dir() + "menu.ini");
  // The new content changes back-image and drops html-root, so going back to the file would give
  // other.bmp and an empty string below.
  dir.Write("menu.ini", "[interface]\r\nback-image=other.bmp\r\n");
  EXPECT_EQ(ini.ReadString("interface", "back-image", ""), "tlo.bmp");
  EXPECT_EQ(ini.ReadString("Interface", "HTML-ROOT", ""), "html\\");
  EXPECT_EQ(ini.ReadString("interface", "missing", "d"), "d");
}

}  // namespace
}  // namespace kolomir
