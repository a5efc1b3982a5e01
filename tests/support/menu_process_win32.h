// Windows end-to-end tests: a small disc folder with a copy of the real kolomir.exe, started as its
// own process, with its windows and message boxes found from outside.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kolomir::test {

class DiscFolder {
 public:
  // A new folder below the temporary folder, with kolomir.exe copied in; with a name, the disc is
  // a folder of that name inside the new one.
  explicit DiscFolder(const std::wstring& name = L"");
  ~DiscFolder();
  DiscFolder(const DiscFolder&) = delete;
  DiscFolder& operator=(const DiscFolder&) = delete;

  const std::wstring& path() const { return path_; }  // ends in "\"
  void Write(const std::wstring& relative, const std::string& bytes) const;
  void Write(const std::wstring& relative, const std::vector<uint8_t>& bytes) const;
  // Every file below the folder, relative names, sorted.
  std::vector<std::wstring> Files() const;

 private:
  std::wstring root_;
  std::wstring path_;
};

// Moves the real pointer to a point of the screen and clicks the left button there, as a user does.
void ClickAt(POINT screen);
// Presses and releases a key as the user does, with a modifier (VK_SHIFT, VK_MENU) held when given.
void PressKey(WORD vk, WORD modifier = 0);

class MenuProcess {
 public:
  explicit MenuProcess(const DiscFolder& disc, const std::wstring& arguments = L"");
  ~MenuProcess();  // ends the process if it still runs
  MenuProcess(const MenuProcess&) = delete;
  MenuProcess& operator=(const MenuProcess&) = delete;

  DWORD id() const { return info_.dwProcessId; }
  // A top-level window of the process with this text (visible ones only when asked), or null.
  HWND FindWindowByText(const std::wstring& text, bool visibleOnly) const;
  HWND WaitForWindow(const std::wstring& text, DWORD timeoutMs = 15000,
                     bool visibleOnly = true) const;
  // The window of the taskbar button (class TApplication; error boxes share its text).
  HWND TaskbarWindow(DWORD timeoutMs = 15000) const;
  // The exit code, or STILL_ACTIVE when it did not end in time.
  DWORD WaitForExit(DWORD timeoutMs = 15000) const;

 private:
  PROCESS_INFORMATION info_{};
};

std::wstring KolomirExe();
RECT WindowRect(HWND hwnd);
// Puts the pointer in the screen's corner, away from where a menu opens. Wine moves the real
// pointer only when the position it knows changes, and a fresh desktop knows (0, 0) wherever the
// pointer is: a step away first makes the move to the corner real.
void PointerToTheCorner();
// Presses the left button at `from`, moves the pointer by (dx, dy) in four steps, releases it.
void DragWithMouse(POINT from, int dx, int dy);
COLORREF ScreenPixel(int x, int y);

}  // namespace kolomir::test
