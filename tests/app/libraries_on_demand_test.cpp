// The real kolomir.exe and the system libraries it loads: the menu starts with none of those that
// only a click, a sound or a screen reader needs; the sound output's come when the pointer first
// crosses the menu's face or enters an entry with a sound, or a key first moves the focus.
#include <gtest/gtest.h>
#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "menu/wave_images.h"
#include "support/button_files_win32.h"
#include "support/menu_process_win32.h"
#include "support/picture_files_win32.h"

namespace kolomir::test {
namespace {

// A 400 x 300 menu: entry 1 at (20, 20) has a sound, entry 2 at (20, 70) has none.
void WriteDisc(const DiscFolder& disc) {
  disc.Write(L"cdmenu\\menu.ini",
             "[interface]\r\nback-image=cdmenu\\menu.bmp\r\nback-info-image=cdmenu\\panel.bmp\r\n"
             "info-close-image=236 404 cdmenu\\b1\r\ninfo-install-image=16 404 cdmenu\\b1\r\n"
             "info-run-image=126 404 cdmenu\\b1\r\n\r\n[SECTIONS]\r\n"
             "PIC=20 20 cdmenu\\b1\r\nSOUND=cdmenu\\klik.wav\r\n\r\n"
             "PIC=20 70 cdmenu\\b2\r\n\r\n");
  WriteButtonFiles(disc, L"cdmenu\\b1", ButtonFiles{});
  WriteButtonFiles(disc, L"cdmenu\\b2", ButtonFiles{});
  disc.Write(L"cdmenu\\menu.bmp", MakeBmp(400, 300, 0x406080));
  disc.Write(L"cdmenu\\panel.bmp", MakeBmp(320, 450, 0x303030));
  disc.Write(L"cdmenu\\klik.wav", GoodWave());
}

// The lower-case names of the DLLs the process has loaded.
std::vector<std::wstring> LoadedDlls(DWORD processId) {
  std::vector<std::wstring> names;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (!process) return names;
  HMODULE modules[512];
  DWORD bytes = 0;
  if (EnumProcessModules(process, modules, sizeof modules, &bytes)) {
    for (DWORD i = 0; i < std::min<DWORD>(bytes / sizeof(HMODULE), 512); ++i) {
      wchar_t name[MAX_PATH] = {};
      if (!GetModuleBaseNameW(process, modules[i], name, MAX_PATH)) continue;
      std::wstring lower(name);
      for (wchar_t& c : lower) c = static_cast<wchar_t>(towlower(c));
      names.push_back(lower);
    }
  }
  CloseHandle(process);
  return names;
}

bool Loaded(DWORD processId, const std::wstring& dll) {
  std::vector<std::wstring> names = LoadedDlls(processId);
  return std::find(names.begin(), names.end(), dll) != names.end();
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  for (DWORD waited = 0; waited < timeoutMs && !done(); waited += 20) Sleep(20);
  return done();
}

// Puts the pointer at (x, y) of the menu.
std::function<void(HWND main)> PointerAt(int x, int y) {
  return [x, y](HWND main) {
    RECT m = WindowRect(main);
    SetCursorPos(m.left + x, m.top + y);
  };
}

void PressTab() {
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_TAB;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

TEST(LibrariesOnDemand, TheSoundOutputComesWithThePointerOnTheMenuOrAKeyNotBefore) {
  struct Case {
    const char* what;
    std::function<void(HWND main)> act;
    bool soundOutput;
  } cases[] = {
      {"nothing", [](HWND) {}, false},
      {"pointer on the entry without a sound", PointerAt(60, 90), false},
      {"pointer on the menu's face, away from the entries", PointerAt(300, 250), true},
      {"pointer on the entry with a sound", PointerAt(60, 40), true},
      {"Tab", [](HWND) { PressTab(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointerToTheCorner();
    DiscFolder disc;
    WriteDisc(disc);
    MenuProcess menu(disc);
    HWND main = menu.WaitForWindow(L"frmMain");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, 5000));
    Sleep(500);                                     // the menu is drawn and idle
    ASSERT_TRUE(Loaded(menu.id(), L"user32.dll"));  // the listing itself works
    for (const wchar_t* dll : {L"winmm.dll", L"msacm32.dll", L"oleacc.dll", L"oleaut32.dll",
                               L"msimg32.dll", L"comctl32.dll", L"shell32.dll"})
      EXPECT_FALSE(Loaded(menu.id(), dll)) << dll << " at start-up";
    c.act(main);
    const bool loaded = WaitUntil([&] { return Loaded(menu.id(), L"winmm.dll"); }, 1500);
    EXPECT_EQ(loaded, c.soundOutput);
    SetCursorPos(0, 0);
    PostMessageW(menu.TaskbarWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(menu.WaitForExit(), 0u);
  }
}

}  // namespace
}  // namespace kolomir::test
