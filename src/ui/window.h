// One base class for every window of ours. `this` arrives through CreateWindowExW's last argument,
// is listed with its handle at WM_NCCREATE and taken off the list at WM_NCDESTROY; HandleMessage
// dispatches to handlers. The list is the program's own: storing `this` in the window would be a
// call into the system for every window made.
// The window procedure is a boundary that Windows calls: an error escaping a handler is caught
// there and shown in the application's error report, and the message loop goes on.
#pragma once

#include <windows.h>

#include <vector>

namespace kolomir::ui {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND handle() const { return hwnd_; }

  // The child windows of ours that `parent` has, in no particular order.
  static std::vector<HWND> ChildrenOf(HWND parent);

 protected:
  // Registers the class once per name and creates the window with this object attached. A window
  // without text gets none: setting even an empty one is a call into the system.
  void CreateHandle(const wchar_t* className, const wchar_t* text, DWORD exStyle, DWORD style, int x, int y, int width,
                    int height, HWND parentOrOwner, UINT classStyle = CS_DBLCLKS);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
  // Called when the window is being destroyed by Windows (not by our destructor).
  virtual void OnHandleDestroyed() {}

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static Window* Find(HWND hwnd);
  HWND hwnd_ = nullptr;
};

}  // namespace kolomir::ui
