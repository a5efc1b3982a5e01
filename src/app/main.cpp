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

// The entry count is read once; the first button that cannot be made ends the showing, so the
// entries after it get no button.
void TfrmMain::FormShow() {
  const int32_t count = MenuConfig.EntryCount;
  for (int32_t i = 1; i <= count; ++i) {
    const MenuEntry& entry = MenuConfig.Entries[i];
    CreateMenuButton(i, entry.PicName, entry.X, entry.Y);
  }
}

// A failed dressing leaves the button half made, with Tag 0 and no click handler.
void TfrmMain::CreateMenuButton(int32_t Index, const std::string& Name, int32_t X, int32_t Y) {
  button::TEzRgnBtn* made = button::DressButton(*this, X, Y, Name);
  MenuConfig.Entries[Index].Button = made;
  made->Tag = Index;
  made->OnClick = [this](button::TEzRgnBtn* sender) { MenuButtonClick(sender); };
}

// The entry's actions (sound, EXIT, MINIMIZE, the info panel) are not built yet: a click on a
// menu button does nothing so far.
void TfrmMain::MenuButtonClick(button::TEzRgnBtn*) {}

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
