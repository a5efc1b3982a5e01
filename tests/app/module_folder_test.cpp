// AppDir from a folder's real (UTF-16) name: Windows-1250 where it can hold the name, short names
// for the parts it cannot, so that AppDir + a disc's own name still opens the file.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "app/module_folder_win32.h"
#include "base/file.h"
#include "base/wide.h"

namespace kolomir::test {
namespace {

namespace fs = std::filesystem;

TEST(NarrowPath, EveryFolderNameStillOpensItsFiles) {
  const fs::path temp = fs::temp_directory_path() / L"kolomir-narrow-test";
  struct Case {
    const wchar_t* name;
    bool keptAsItIs;  // Windows-1250 holds the whole name
  } cases[] = {{L"płyta zażółć", true}, {L"Диск", false},         {L"Ñandú", false},
               {L"ディスク 2", false},  {L"Δίσκος\\Łódź", false}, {L"a\\Фото\\b", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    const std::wstring folder = (temp / c.name).wstring() + L"\\";
    fs::create_directories(folder);
    std::ofstream(fs::path(folder + L"menu.ini")) << "x";
    std::string narrow = NarrowPath(folder);
    EXPECT_EQ(narrow.back(), '\\');
    EXPECT_EQ(narrow.find('?'), std::string::npos) << narrow;
    EXPECT_TRUE(FileExists(narrow + "menu.ini")) << narrow;
    EXPECT_EQ(narrow == Narrow(folder), c.keptAsItIs) << narrow;
  }
  fs::remove_all(temp);
}

}  // namespace
}  // namespace kolomir::test
