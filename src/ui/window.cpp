#include "ui/window.h"

#include <algorithm>
#include <utility>

#include "ui/application.h"

namespace kolomir::ui {
namespace {

// Every window of ours alive, with the object it belongs to: a dozen or so, so a list will do. It
// is never destroyed: the application's window belongs to a global object, which goes after the
// function's own statics when the program ends, and its destruction still looks itself up here.
std::vector<std::pair<HWND, Window*>>& Windows() {
  static auto* windows = new std::vector<std::pair<HWND, Window*>>;
  return *windows;
}

void Forget(HWND hwnd) {
  auto& windows = Windows();
  windows.erase(std::remove_if(windows.begin(), windows.end(),
                               [hwnd](const auto& entry) { return entry.first == hwnd; }),
                windows.end());
}

}  // namespace

Window::~Window() {
  if (hwnd_) {
    Forget(hwnd_);
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
  }
}

std::vector<HWND> Window::ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (const auto& [hwnd, window] : Windows())
    if (GetParent(hwnd) == parent && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
      children.push_back(hwnd);
  return children;
}

Window* Window::Find(HWND hwnd) {
  for (const auto& [known, window] : Windows())
    if (known == hwnd) return window;
  return nullptr;
}

void Window::CreateHandle(const wchar_t* className, const wchar_t* text, DWORD exStyle, DWORD style, int x, int y,
                          int width, int height, HWND parentOrOwner, UINT classStyle) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(instance, className, &wc)) {
    // Loaded once for every class: each load asks the system for the screen's metrics again.
    static const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = arrow;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
  }
  CreateWindowExW(exStyle, className, text, style, x, y, width, height, parentOrOwner, nullptr,
                  instance, this);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandler(message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* self;
  if (message == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    try {
      Windows().emplace_back(hwnd, self);
    } catch (...) {
      return FALSE;  // no memory to list it: the window is not made
    }
    self->hwnd_ = hwnd;
  } else {
    self = Find(hwnd);
  }
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    Forget(hwnd);
    self->hwnd_ = nullptr;
    self->OnHandleDestroyed();
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    // Never let an error unwind through Windows' frames: report it and go on with the loop.
    Application.HandleException(std::current_exception());
    return 0;
  }
}

}  // namespace kolomir::ui
