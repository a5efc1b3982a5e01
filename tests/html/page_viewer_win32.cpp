// kolomir-pageview: opens one page in the page view at a given size and saves what it shows as a
// BMP file. For people comparing renderings and for the tests; never shipped on a disc.
//   kolomir-pageview <page> <width> <height> <out.bmp> [scroll]
#include <windows.h>

// CommandLineToArgvW lives in shellapi.h, which needs windows.h first.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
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
  if (argc > 5) view->SetScrollPosition(_wtoi(argv[5]));
  UpdateWindow(view->handle());
  Pump(300);
  return test::SaveBmp(test::CaptureWindow(view->handle()), argv[4]) ? 0 : 1;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  return Run(argc, argv);
}
