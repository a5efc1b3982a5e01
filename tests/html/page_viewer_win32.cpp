// kolomir-pageview: opens one page in the page view at a given size and saves what it shows as a
// BMP file. For people comparing renderings and for the tests; never shipped on a disc.
//   kolomir-pageview <page> <width> <height> <out.bmp> [scroll | full]
// With "full" it saves the whole page (up to kFullPageLimit pixels high), one screen at a time,
// and prints the height it saved, so that a browser can be shot at the same height.
#include <windows.h>

// CommandLineToArgvW lives in shellapi.h, which needs windows.h first.
#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/errors.h"
#include "base/wide.h"
#include "html/view/htmlLite.h"
#include "support/window_shot_win32.h"
#include "ui/application.h"
#include "ui/form.h"
#include "support/message_pump_win32.h"

namespace {

using kolomir::test::Pump;

constexpr int kFullPageLimit = 6000;

// Scrolls through the page a screen at a time; each shot's client rows go where they stand on
// the page, so the picture is what a reader scrolling down sees, scroll bar included.
kolomir::Bitmap32 ShootWholePage(kolomir::html::ThtmlLite* view) {
  using namespace kolomir;
  HWND hwnd = view->handle();
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  const int top = origin.y - window.top, screen = client.bottom;
  view->SetScrollPosition(INT_MAX / 2);
  const int last = view->ScrollPosition();
  const int total = std::min(last + screen, kFullPageLimit);
  Bitmap32 page(window.right - window.left, std::max(total, 1), 0xFFFFFF);
  for (int y = 0; screen > 0; y += screen) {
    view->SetScrollPosition(y);
    UpdateWindow(hwnd);
    Pump(150);
    const int at = view->ScrollPosition();
    Bitmap32 shot = test::CaptureWindow(hwnd);
    for (int row = 0; row < screen && at + row < total && top + row < shot.height; ++row) {
      std::memcpy(&page.pixels[static_cast<size_t>(at + row) * page.width],
                  &shot.pixels[static_cast<size_t>(top + row) * shot.width],
                  sizeof(uint32_t) * static_cast<size_t>(std::min(page.width, shot.width)));
    }
    if (at >= last || at + screen >= total) break;
  }
  return page;
}

int Run(int argc, wchar_t** argv) {
  using namespace kolomir;
  if (argc < 5) {
    std::fprintf(stderr, "usage: kolomir-pageview <page> <width> <height> <out.bmp> [scroll]\n");
    return 2;
  }
  int width = _wtoi(argv[2]), height = _wtoi(argv[3]);
  ui::Application.Initialize();
  ui::TForm form("frmView", 10, 10, width, height, ui::TPosition::poDesigned);
  form.CreateWindowHandle(ui::Application.handle());
  form.Show();
  html::ThtmlLite* view = html::ThtmlLite::Create(form.handle(), 0, 0, width, height);
  try {
    view->LoadPage(Narrow(argv[1]));
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", Cp1250ToUtf8(e.Message()).c_str());
    return 1;
  }
  const bool full = argc > 5 && std::wstring(argv[5]) == L"full";
  if (argc > 5 && !full) view->SetScrollPosition(_wtoi(argv[5]));
  UpdateWindow(view->handle());
  Pump(300);
  if (full) {
    Bitmap32 page = ShootWholePage(view);
    std::printf("%d\n", page.height);
    return test::SaveBmp(page, argv[4]) ? 0 : 1;
  }
  return test::SaveBmp(test::CaptureWindow(view->handle()), argv[4]) ? 0 : 1;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  return Run(argc, argv);
}
