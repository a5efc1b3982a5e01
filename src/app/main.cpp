#include "app/main.h"

#include "app/app_dir.h"
#include "base/wide.h"
#include "menu/prefs.h"
#include "ui/application.h"

namespace kolomir {

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain()
    : TForm("frmMain", 0, 0, 678, 490, ui::TPosition::poScreenCenter),
      imgBody(*this, 0, 0, 129, 105) {}

std::string ModuleFolder() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return ExtractFilePath(Narrow(path));
}

void TfrmMain::FormCreate() {
  MenuConfig.AppDir = ModuleFolder();
  LoadMenuConfig(MenuConfig.AppDir + "cdmenu\\menu.ini");
  MenuConfig.Interface.HtmlRoot = MenuConfig.AppDir + MenuConfig.Interface.HtmlRoot;
  imgBody.LoadFromFile(MenuConfig.AppDir + MenuConfig.Interface.BackImage);
  SetBounds(Left(), Top(), imgBody.Width(), imgBody.Height());
  ui::Application.HintPause = 0;
}

void TfrmMain::FormShow() {}

void TfrmMain::FormClose(ui::TCloseAction&) {
  StopSounds();
  FreeSounds();
}

LRESULT TfrmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) {
    DefaultHandler(message, wParam, lParam);
    return HTCAPTION;  // the whole face drags the window; buttons are windows of their own
  }
  return TForm::HandleMessage(message, wParam, lParam);
}

}  // namespace kolomir
