/*
 * Finds the visible dialog boxes of a process, reads their text, caption and icon, and answers
 * them with OK. BoxWatcher does this from its own thread, because a modal box holds up the thread
 * that shows it. Watch records a box under the mutex before it presses OK, so code that runs on
 * after the box can already find it in Boxes(). The destructor sets stop_ and joins, so the thread
 * never outlives the members it uses.
 */
#include "support/message_boxes_win32.h"

namespace kolomir::test {
namespace {

struct Search {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectBox(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  wchar_t cls[16] = {};
  GetClassNameW(hwnd, cls, 16);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == search->processId && IsWindowVisible(hwnd) && std::wstring(cls) == L"#32770")
    search->found.push_back(hwnd);
  // Goes on after a match, since a process can show several boxes at once.
  return TRUE;
}

// The icon drawn on white, as pixels: system icons are compared by looks, since each process
// loads its own copy.
std::vector<COLORREF> IconPixels(HICON icon) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible with it
  // would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 32, 32};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) pixels.push_back(GetPixel(dc, x, y));
  // The bitmap must be out of the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

std::wstring WindowText(HWND hwnd) {
  wchar_t buffer[2048] = {};
  GetWindowTextW(hwnd, buffer, 2048);
  return buffer;
}

}  // namespace

std::vector<HWND> FindBoxes(DWORD processId) {
  Search search{processId, {}};
  EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BoxInfo ReadBox(HWND box) {
  BoxInfo info;
  wchar_t text[2048] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 2048);
  info.text = text;
  info.caption = WindowText(box);
  // The icon static of a message box holds the shared system icon it was given.
  HWND icon = GetDlgItem(box, 0x0440);
  HICON shown = icon ? reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)) : nullptr;
  info.hasIcon = shown != nullptr;
  // Icon handles of another process cannot be drawn here: compare only our own boxes.
  DWORD pid = 0;
  GetWindowThreadProcessId(box, &pid);
  info.errorIcon = shown && pid == GetCurrentProcessId() &&
                   IconPixels(shown) == IconPixels(LoadIconW(nullptr, IDI_HAND));
  return info;
}

void PressOk(HWND box) {
  // Posted, not sent, so the caller does not wait for the box to close.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

// thread_ is the last member declared, so everything Watch uses is built before the thread starts.
BoxWatcher::BoxWatcher(DWORD processId) : processId_(processId), thread_([this] { Watch(); }) {}

BoxWatcher::~BoxWatcher() {
  stop_ = true;
  thread_.join();
}

void BoxWatcher::Watch() {
  std::vector<HWND> answered;
  while (!stop_) {
    for (HWND box : FindBoxes(processId_)) {
      bool seen = false;
      // The posted OK may take effect after the next round has begun; a box still open and already
      // answered is not recorded twice.
      for (HWND a : answered) seen = seen || a == box;
      if (seen && IsWindow(box)) continue;
      BoxInfo info = ReadBox(box);
      {
        std::lock_guard lock(mutex_);
        boxes_.push_back(info);
      }
      answered.push_back(box);
      PressOk(box);
    }
    Sleep(25);
  }
}

std::vector<BoxInfo> BoxWatcher::Boxes() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, since Watch may append as soon as the lock is released.
  return boxes_;
}

bool BoxWatcher::WaitFor(size_t count, DWORD timeoutMs) const {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    if (Boxes().size() >= count) return true;
    Sleep(20);
  }
  // A last look counts boxes recorded during the final sleep, and makes a timeout of 0 a plain
  // check.
  return Boxes().size() >= count;
}

}  // namespace kolomir::test
