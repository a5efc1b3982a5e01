// Our INI reader against the platform's GetPrivateProfileStringA on the same files.
#include <gtest/gtest.h>
#include <windows.h>

#include "ini_cases.h"
#include "menu/ini_reader.h"
#include "support/temp_dir.h"

namespace kolomir {
namespace {

std::string PlatformRead(const std::string& path, const std::string& section,
                         const std::string& key, const std::string& defaultValue) {
  char buffer[2048];
  GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer,
                           sizeof buffer, path.c_str());
  return buffer;
}

TEST(IniDifferential, AgreesWithThePlatformReader) {
  for (const auto& c : test::IniCases()) {
    test::TempDir dir;  // a new file name each time: the platform caches what it read
    // When fileExists is false nothing is written, so both readers are handed the path of a file
    // that isn't there.
    if (c.fileExists) dir.Write("menu.ini", c.bytes);
    std::string path = dir.dir() + "menu.ini";
    std::string platform = PlatformRead(path, c.section, c.key, "");
    // The first check ties our reader to the platform; the second ties the shared table to it, so
    // a wrong expectation in IniCases shows up here instead of looking like a reader error.
    EXPECT_EQ(ReadIniString(path, c.section, c.key, ""), platform) << c.name;
    EXPECT_EQ(platform, c.expected) << c.name;
  }
}

TEST(IniDifferential, DefaultsAgreeToo) {
  test::TempDir dir;
  dir.Write("menu.ini", "[s]\r\nkey=1\r\n");
  // Four rows fall back to the default: three for a key that is absent, one for a file that is
  // absent. The row asking for key in menu.ini finds 1, so dflt must not appear.
  struct Case {
    const char* file;
    const char* key;
    const char* defaultValue;
  } cases[] = {
      {"menu.ini", "other", "dflt  "}, {"menu.ini", "other", "\"q\""}, {"menu.ini", "other", " "},
      {"menu.ini", "key", "dflt"},     {"none.ini", "key", "'d'  "},
  };
  for (const auto& c : cases) {
    std::string path = dir.dir() + c.file;
    EXPECT_EQ(ReadIniString(path, "s", c.key, c.defaultValue),
              PlatformRead(path, "s", c.key, c.defaultValue))
        << c.file << " " << c.key << " [" << c.defaultValue << "]";
  }
}

}  // namespace
}  // namespace kolomir
