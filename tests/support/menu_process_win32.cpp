/*
 * Runs a copy of the program in a throwaway folder and drives it through the desktop. A DiscFolder
 * comes first and must outlive the MenuProcess started from it, because its destructor deletes the
 * folder the program runs from. MenuProcess owns the process handles; its searches go through the
 * top-level windows and filter by process id, and the waiting versions repeat them until a
 * deadline or the end of the process. The pointer, key and pixel functions act on the shared
 * desktop, not on a given process.
 */
#include "support/menu_process_win32.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace kolomir::test {

// /build/a.exe becomes Z:\build\a.exe. Characters are widened one by one, so the path must be
// ASCII.
std::wstring KolomirExe() {
  std::string unixPath = KOLOMIR_EXE;  // the build tree's path, as Wine sees it on drive Z:
  std::wstring path = L"Z:";
  for (char c : unixPath) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

// root_ is what the destructor removes, path_ is the disc itself; they differ only when a name is
// given. The random number keeps test runs out of each other's folders.
DiscFolder::DiscFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::random_device rd;
  root_ = std::wstring(temp) + L"kolomir-disc-" + std::to_wstring(rd()) + L"\\";
  path_ = name.empty() ? root_ : root_ + name + L"\\";
  std::filesystem::create_directories(path_ + L"cdmenu");
  if (!CopyFileW(KolomirExe().c_str(), (path_ + L"kolomir.exe").c_str(), FALSE))
    throw std::runtime_error("cannot copy kolomir.exe");
}

DiscFolder::~DiscFolder() {
  std::error_code ec;
  // Errors go to ec: a file that cannot be removed leaves the folder behind, where an exception
  // from a destructor would end the test program.
  std::filesystem::remove_all(root_, ec);
}

void DiscFolder::Write(const std::wstring& relative, const std::string& bytes) const {
  std::filesystem::path file = path_ + relative;
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps "\n" from being written as "\r\n".
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void DiscFolder::Write(const std::wstring& relative, const std::vector<uint8_t>& bytes) const {
  Write(relative, std::string(bytes.begin(), bytes.end()));
}

std::vector<std::wstring> DiscFolder::Files() const {
  std::vector<std::wstring> files;
  // path_ ends in a separator, so cutting its length leaves a relative name. The iterator yields
  // folders too, so cdmenu itself is in the list.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_))
    files.push_back(entry.path().wstring().substr(path_.size()));
  std::sort(files.begin(), files.end());
  return files;
}

MenuProcess::MenuProcess(const DiscFolder& disc, const std::wstring& arguments) {
  std::wstring exe = disc.path() + L"kolomir.exe";
  // Quoted because the temporary folder or the disc name may hold spaces.
  std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Started from another folder: the program must find its files from its own location. Under
  // Wine a start has failed once in a long run for no reason of the program's: one more try.
  DWORD error = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // CreateProcessW may write into the command line, so it gets the buffer of a local string.
    if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &info_))
      return;
    // Read before Sleep, as a later call may change the last error.
    error = GetLastError();
    Sleep(200);
  }
  throw std::runtime_error("cannot start kolomir.exe (error " + std::to_string(error) + ")");
}

MenuProcess::~MenuProcess() {
  // A wait of 0 ms only asks whether the process has ended. TerminateProcess returns before the
  // process is gone, hence the second wait: Windows does not delete an executable that still runs.
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

namespace {
// Goes through EnumWindows as the LPARAM: the query, and the answer in found. text is borrowed;
// TaskbarWindow leaves it null because its callback does not read it.
struct WindowSearch {
  DWORD processId;
  const std::wstring* text;
  bool visibleOnly;
  HWND found = nullptr;
};

// TRUE goes on to the next window, FALSE stops at the first match. The whole text must be equal,
// and the buffer holds 255 characters, so a longer text is not found.
BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != search->processId || (search->visibleOnly && !IsWindowVisible(hwnd))) return TRUE;
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  if (*search->text != text) return TRUE;
  search->found = hwnd;
  return FALSE;
}
BOOL CALLBACK MatchTaskbarWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  if (pid != search->processId || std::wstring(name) != L"TApplication") return TRUE;
  search->found = hwnd;
  return FALSE;
}
}  // namespace

// The window comes once the menu is on the screen: it is waited for.
HWND MenuProcess::TaskbarWindow(DWORD timeoutMs) const {
  DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick count wraps to 0.
  while (GetTickCount() - start < timeoutMs) {
    WindowSearch search{info_.dwProcessId, nullptr, false};
    EnumWindows(MatchTaskbarWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (WaitForSingleObject(info_.hProcess, 20) == WAIT_OBJECT_0) return nullptr;
  }
  return nullptr;
}

HWND MenuProcess::FindWindowByText(const std::wstring& text, bool visibleOnly) const {
  WindowSearch search{info_.dwProcessId, &text, visibleOnly};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND MenuProcess::WaitForWindow(const std::wstring& text, DWORD timeoutMs,
                                bool visibleOnly) const {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    if (HWND hwnd = FindWindowByText(text, visibleOnly)) return hwnd;
    // Waiting on the process serves as the 20 ms pause between searches and ends the wait early
    // when the program exits.
    if (WaitForSingleObject(info_.hProcess, 20) == WAIT_OBJECT_0) return nullptr;
  }
  return nullptr;
}

DWORD MenuProcess::WaitForExit(DWORD timeoutMs) const {
  WaitForSingleObject(info_.hProcess, timeoutMs);
  // A running process reports STILL_ACTIVE (259), so a program that exits with 259 looks the same.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

RECT WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

void PointerToTheCorner() {
  SetCursorPos(1, 1);
  SetCursorPos(0, 0);
}

void DragWithMouse(POINT from, int dx, int dy) {
  SetCursorPos(from.x, from.y);
  Sleep(100);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &input, sizeof input);
  Sleep(100);
  // Pointer moves alone: mixing them with absolute input moves counts some steps twice.
  for (int step = 1; step <= 4; ++step) {
    // Counted from the start, so rounding does not add up: a dx of 10 gives 2, 5, 7 and exactly
    // 10.
    SetCursorPos(from.x + dx * step / 4, from.y + dy * step / 4);
    Sleep(60);
  }
  input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof input);
  Sleep(200);
}

// A COLORREF has red in its low byte (0x00BBGGRR), the reverse of the 0xRRGGBB colours in the
// fixtures.
COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  COLORREF c = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return c;
}

void ClickAt(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  Sleep(100);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  // Sent in one call, so no other input can come between press and release.
  SendInput(2, input, sizeof(INPUT));
  Sleep(80);
}

void PressKey(WORD vk, WORD modifier) {
  std::vector<INPUT> keys;
  auto add = [&](WORD key, DWORD flags) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.dwFlags = flags;
    keys.push_back(in);
  };
  // The modifier goes down first and up last, so it is held during the whole key press.
  if (modifier) add(modifier, 0);
  add(vk, 0);
  add(vk, KEYEVENTF_KEYUP);
  if (modifier) add(modifier, KEYEVENTF_KEYUP);
  SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

}  // namespace kolomir::test
