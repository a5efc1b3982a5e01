/*
 * Checks that the folder part keeps the separator it is cut after, so "D:START.EXE" gives "D:",
 * and that a bare file name gives an empty string.
 */
#include <gtest/gtest.h>

#include "app/app_dir.h"

namespace kolomir {
namespace {

TEST(ExtractFilePath, CutsAfterTheLastBackslashOrColon) {
  struct Case {
    const char* path;
    const char* folder;
  } cases[] = {{"D:\\START.EXE", "D:\\"},
               {"Z:\\tmp\\disc\\kolomir.exe", "Z:\\tmp\\disc\\"},
               {"D:START.EXE", "D:"},
               {"\\\\server\\share\\menu.exe", "\\\\server\\share\\"},
               {"menu.exe", ""}};
  for (const auto& c : cases) EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
}

}  // namespace
}  // namespace kolomir
