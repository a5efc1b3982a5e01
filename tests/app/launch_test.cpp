// LaunchFile and ExploreFolder, in process: a real program started in its own folder, missing
// files reported in Polish, and exactly what is handed to the shell.
#include "ui/launch.h"

#include <gtest/gtest.h>
#include <windows.h>
// shlwapi.h needs windows.h first.
#include <shlwapi.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "base/wide.h"
#include "support/menu_process_win32.h"
#include "support/message_boxes_win32.h"
#include "ui/application.h"

namespace kolomir::test {
namespace {

namespace fs = std::filesystem;

std::wstring MarkerAppExe() {
  std::wstring path = L"Z:";
  for (char c : std::string(MARKER_APP_EXE)) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

std::string Utf8(const std::wstring& text) {
  return Cp1250ToUtf8(Narrow(text));
}

// Waits for the marker program's file; "" when it did not come.
std::wstring ReadMarker(const fs::path& file) {
  for (int i = 0; i < 200 && !fs::exists(file); ++i) Sleep(25);
  Sleep(100);  // written in one call: let it finish
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
}

TEST(LaunchFile, StartsTheProgramInItsOwnFolderWithoutArguments) {
  DiscFolder disc;
  const std::wstring folder = disc.path() + L"gry\\zażółć";
  fs::create_directories(folder);
  ASSERT_TRUE(CopyFileW(MarkerAppExe().c_str(), (folder + L"\\gra.exe").c_str(), FALSE));
  ui::Application.Initialize();
  BoxWatcher boxes;
  LaunchFile(Narrow(folder + L"\\gra.exe"));
  EXPECT_EQ(Utf8(ReadMarker(folder + L"\\marker.txt")), Utf8(folder + L"\n"));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(LaunchFile, WhatIsNoFileIsReportedMissingInPolish) {
  DiscFolder disc;
  disc.Write(L"setup.exe", std::string("MZ"));
  fs::create_directories(disc.path() + L"dane.exe");
  const std::wstring cases[] = {
      disc.path() + L"setup.exe /s",  // arguments are part of the name
      disc.path() + L"dane.exe",      // a folder
      disc.path() + L"brak\\łódź.exe",
      disc.path(),
  };
  ui::Application.Initialize();
  std::vector<ShellRequest> handed;
  SetShellHandler([&](const ShellRequest& r) { handed.push_back(r); });
  BoxWatcher boxes;
  for (const std::wstring& path : cases) LaunchFile(Narrow(path));
  SetShellHandler(nullptr);
  ASSERT_TRUE(boxes.WaitFor(4));
  const std::vector<BoxInfo> shown = boxes.Boxes();
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const BoxInfo& box = shown[i];
    // Compared as UTF-8: gtest cannot print wide strings here.
    EXPECT_EQ(Utf8(box.text), Utf8(L"Brak pliku \"" + cases[i] + L"\""));
    EXPECT_EQ(Utf8(box.caption), "Błąd");
    EXPECT_TRUE(box.errorIcon);
  }
  EXPECT_TRUE(handed.empty());
}

TEST(Shell, OpenGetsEmptyParametersAndTheFolderExploreGetsNeither) {
  DiscFolder disc;
  disc.Write(L"extras\\viewer.exe", std::string("MZ"));
  std::vector<ShellRequest> handed;
  SetShellHandler([&](const ShellRequest& r) { handed.push_back(r); });
  const std::string file = Narrow(disc.path()) + "extras\\viewer.exe";
  LaunchFile(file);
  ExploreFolder("D:\\no such\\folder");
  ExploreFolder("D:\\extras\\");
  SetShellHandler(nullptr);
  ASSERT_EQ(handed.size(), 3u);
  EXPECT_EQ(handed[0].verb, "open");
  EXPECT_EQ(handed[0].file, file);
  EXPECT_EQ(handed[0].parameters, std::optional<std::string>(""));
  EXPECT_EQ(handed[0].directory, Narrow(disc.path()) + "extras\\");
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(handed[i].verb, "explore");
    EXPECT_FALSE(handed[i].parameters.has_value());
    EXPECT_FALSE(handed[i].directory.has_value());
  }
  EXPECT_EQ(handed[1].file, "D:\\no such\\folder");
  EXPECT_EQ(handed[2].file, "D:\\extras\\");
}

// The sample disc's Run buttons and RUN! links open text files: the Wine prefix that ./dev
// prepares for the tests and the demo knows how to open them, as any Windows does.
TEST(Shell, TheTestPrefixHasAnOpenCommandForTextFiles) {
  wchar_t command[MAX_PATH] = {};
  DWORD length = MAX_PATH;
  EXPECT_EQ(AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_COMMAND, L".txt", L"open", command, &length),
            S_OK);
  EXPECT_NE(std::wstring(command).find(L"%1"), std::wstring::npos) << command;
}

// A thread that hands something to the shell is a single-threaded COM apartment by then, as
// the shell asks; a later wish for the multithreaded kind is refused.
TEST(Shell, TheCallingThreadIsASingleThreadedApartmentBeforeTheShellIsCalled) {
  std::thread([] {
    std::vector<ShellRequest> handed;
    SetShellHandler([&](const ShellRequest& r) { handed.push_back(r); });
    ExploreFolder("D:\\extras\\");
    SetShellHandler(nullptr);
    EXPECT_EQ(handed.size(), 1u);
    HRESULT again = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    EXPECT_EQ(again, RPC_E_CHANGED_MODE);
    if (SUCCEEDED(again)) CoUninitialize();
  }).join();
}

}  // namespace
}  // namespace kolomir::test
