// kolomir-bare: the benchmark's yardstick, the least a Win32 program can do for the same screens
// as the menu. It loads a BMP and shows it centred in a borderless window; over one rectangle
// it shows a second BMP (the lit button), and a click there opens a popup with a third BMP at a
// given place on the screen (the panel), closed by a click on it. Only the first BMP is loaded at
// start-up, as a program that shows one picture would; each of the others when first needed.
//
//   kolomir-bare BACK.bmp [HOVER.bmp X Y PANEL.bmp X Y]   (X Y: screen coordinates)
#include <windows.h>

#include <cstdlib>

namespace {

struct Picture {
  HBITMAP bitmap = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
};

Picture back, hover, panel;
const char* hoverPath = nullptr;  // loaded into hover on the first pointer move
const char* panelPath = nullptr;  // loaded into panel on the first click on the lit rectangle
bool lit = false;

Picture Load(const char* path, int x = 0, int y = 0) {
  Picture p;
  p.bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!p.bitmap) {
    MessageBoxA(nullptr, path, "cannot load", MB_OK);
    std::exit(1);
  }
  BITMAP info;
  GetObject(p.bitmap, sizeof info, &info);
  p.x = x, p.y = y, p.w = info.bmWidth, p.h = info.bmHeight;
  return p;
}

void Blit(HDC dc, const Picture& p, int x, int y) {
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, p.bitmap);
  BitBlt(dc, x, y, p.w, p.h, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

RECT HoverRect(HWND hwnd) {
  POINT at{hover.x, hover.y};
  ScreenToClient(hwnd, &at);
  return RECT{at.x, at.y, at.x + hover.w, at.y + hover.h};
}

void Paint(HWND hwnd, HDC dc) {
  Blit(dc, back, 0, 0);
  if (lit) {
    RECT r = HoverRect(hwnd);
    Blit(dc, hover, r.left, r.top);
  }
}

void SetLit(HWND hwnd, bool on) {
  if (on == lit) return;
  lit = on;
  HDC dc = GetDC(hwnd);
  Paint(hwnd, dc);
  ReleaseDC(hwnd, dc);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Blit(dc, panel, 0, 0);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONUP:
      DestroyWindow(hwnd);
      return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!hoverPath) return 0;
      if (!hover.bitmap) hover = Load(hoverPath, hover.x, hover.y);
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
      TrackMouseEvent(&track);
      RECT r = HoverRect(hwnd);
      SetLit(hwnd, PtInRect(&r, POINT{short(LOWORD(lParam)), short(HIWORD(lParam))}));
      return 0;
    }
    case WM_MOUSELEAVE:
      SetLit(hwnd, false);
      return 0;
    case WM_LBUTTONUP:
      if (lit && panelPath) {
        if (!panel.bitmap) panel = Load(panelPath, panel.x, panel.y);
        HWND popup = CreateWindowExA(0, "BarePanel", "bare panel", WS_POPUP, panel.x, panel.y,
                                     panel.w, panel.h, hwnd, nullptr, nullptr, nullptr);
        ShowWindow(popup, SW_SHOW);
        UpdateWindow(popup);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (__argc < 2) return 2;
  back = Load(__argv[1]);
  if (__argc >= 8) {
    hoverPath = __argv[2], hover.x = std::atoi(__argv[3]), hover.y = std::atoi(__argv[4]);
    panelPath = __argv[5], panel.x = std::atoi(__argv[6]), panel.y = std::atoi(__argv[7]);
  }
  WNDCLASSA main{0,       MainProc, 0,         0, instance, nullptr, LoadCursor(nullptr, IDC_ARROW),
                 nullptr, nullptr,  "BareMain"};
  WNDCLASSA popup{
      0,       PanelProc, 0,          0, instance, nullptr, LoadCursor(nullptr, IDC_ARROW),
      nullptr, nullptr,   "BarePanel"};
  RegisterClassA(&main);
  RegisterClassA(&popup);
  int x = (GetSystemMetrics(SM_CXSCREEN) - back.w) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - back.h) / 2;
  HWND hwnd = CreateWindowExA(0, "BareMain", "bare", WS_POPUP, x, y, back.w, back.h, nullptr,
                              nullptr, instance, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
