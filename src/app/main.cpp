#include "app/main.h"

#include <utility>
#include <vector>

#include "app/app_dir.h"
#include "app/entry_name.h"
#include "app/module_folder_win32.h"
#include "app/panel_placement.h"
#include "base/errors.h"
#include "base/text1250.h"
#include "html/view/htmlLite.h"
#include "info/info.h"
#include "menu/prefs.h"
#include "menu/sound_bank.h"
#include "menu/text_rules.h"
#include "ui/application.h"
#include "ui/dpi_win32.h"
#include "ui/keyboard_win32.h"
#include "ui/launch.h"

namespace kolomir {

TfrmMain* frmMain = nullptr;

namespace {

// How long after its first paint the menu is surely on the screen.
constexpr unsigned kOnScreenMs = 50;

// The panel's creation stopped before its view or buttons were made: without its Close button a
// modal panel could never be closed again, so it is not shown.
// Our own text, Polish like the missing-file box (Windows-1250): "the info panel is incomplete".
constexpr const char* kPanelIncomplete = "Panel informacji jest niekompletny";

// A Run or Install button shows, and can be pressed, exactly when its value is not blank.
void ShowForValue(button::TEzRgnBtn* button, const std::string& value) {
  if (!button || !frmInfo->CloseButton) throw Exception(kPanelIncomplete);
  button->SetVisible(!IsBlank(value));
  button->SetEnabled(!IsBlank(value));
}

// The names screen readers give the menu and its buttons, read from the pages when first asked
// for (the description is loaded once).
struct MenuNames {
  std::vector<std::u16string> titles;  // per entry, from 1
  SharedTitle shared;
};

MenuNames ReadNames() {
  MenuNames names{std::vector<std::u16string>(MenuConfig.EntryCount + 1), {}};
  for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i)
    names.titles[i] = EntryPageTitle(MenuConfig.AppDir, MenuConfig.Entries[i]);
  names.shared = SharedTitleOf(names.titles);
  return names;
}

const MenuNames& Names() {
  static const MenuNames names = ReadNames();
  return names;
}

std::wstring Wide(const std::u16string& text) {
  return std::wstring(text.begin(), text.end());
}

}  // namespace

TfrmMain::TfrmMain()
    : TForm("frmMain", 0, 0, 678, 490, ui::TPosition::poScreenCenter),
      imgBody(*this, 0, 0, 129, 105) {}

std::u16string TfrmMain::AccessibleName() const {
  return Names().shared.name;  // none: the application's title
}

void TfrmMain::FormCreate() {
  MenuConfig.AppDir = ModuleFolder();
  LoadMenuConfig(MenuConfig.AppDir + "cdmenu\\menu.ini");
  MenuConfig.Interface.HtmlRoot = MenuConfig.AppDir + MenuConfig.Interface.HtmlRoot;
  imgBody.LoadFromFile(MenuConfig.AppDir + MenuConfig.Interface.BackImage);
  ScaleBackground(ui::WindowDpi(handle()));
  SetSize(imgBody.Width(), imgBody.Height());
  ui::Application.HintPause = 0;
}

// The entry count is read once; the first button that cannot be made ends the showing, so the
// entries after it get no button.
void TfrmMain::FormShow() {
  // The hand cursor, which the first hover would otherwise wait for, is readied once the menu is
  // on the screen. A painted window reaches the screen once the program waits for messages, so
  // this waits a little past the paint.
  afterFirstPaint_.SetInterval(1);
  afterFirstPaint_.OnTimer = [this] {
    afterFirstPaint_.SetEnabled(false);
    onScreen_.SetEnabled(true);
  };
  onScreen_.SetInterval(kOnScreenMs);
  onScreen_.OnTimer = [this] {
    onScreen_.SetEnabled(false);
    LoadCursorW(nullptr, IDC_HAND);
  };
  afterFirstPaint_.SetEnabled(true);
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
  const bool sound = MenuConfig.Entries[Index].Sound != 0;
  made->OnMouseEnter = [this, sound](button::TWMMouse&) { GetReadySoon(sound); };
  made->AccessibleName = [Index] {
    const MenuNames& names = Names();
    const std::u16string& title = names.titles[Index];
    return Wide(title.empty() ? ReadableBaseName(MenuConfig.Entries[Index].PicName)
                              : WithoutShared(title, names.shared));
  };
}

// Every test runs whatever the earlier steps did: EXIT closes the menu (the sounds stop and the
// application is asked to end) yet an entry's page still opens, and its panel closes at once.
void TfrmMain::MenuButtonClick(button::TEzRgnBtn* Sender) {
  const MenuEntry entry = MenuConfig.Entries[Sender->Tag];
  if (entry.Sound != 0) PlayBankSound(entry.Sound);
  const std::string reserved = UpperCaseLocale(entry.Run);  // untrimmed: " EXIT" is a file
  if (reserved == "EXIT") Close();
  if (reserved == "MINIMIZE") ui::Application.Minimize();
  if (entry.Html.empty()) return;
  switch (ShowEntryPage(entry)) {
    case 1:
      LaunchFile(MenuConfig.AppDir + entry.Run);
      break;
    case 2:
      LaunchFile(MenuConfig.AppDir + entry.Install);
      break;
  }
}

// Fills the info panel for the entry beside the menu, shows it modally and returns its
// InfoResult. A missing page raises the view's error before the panel shows.
int32_t TfrmMain::ShowEntryPage(const MenuEntry& entry) {
  TfrmInfo& panel = *frmInfo;
  panel.HandleNeeded();
  PlaceInfoPanel();
  if (!panel.htmlInfo) throw Exception(kPanelIncomplete);
  panel.htmlInfo->SetServerRoot(MenuConfig.Interface.HtmlRoot);
  panel.htmlInfo->LoadPage(MenuConfig.AppDir, entry.Html);  // a "#" in AppDir is no anchor
  ShowForValue(panel.RunButton, entry.Run);
  ShowForValue(panel.InstallButton, entry.Install);
  panel.InfoResult = 0;
  panel.EntryTitle = ReadableBaseName(entry.PicName);
  // A reader starts on the page, and the scrolling keys reach it at once.
  panel.SetActiveControl(panel.htmlInfo->handle());
  panel.ShowModal();  // ends at once when the application is ending
  return panel.InfoResult;
}

// Where the panel opens for the pointer's place now (Left, Top, Width of the menu as it stands),
// within the work area of the menu's monitor.
void TfrmMain::PlaceInfoPanel() {
  POINT pointer{};
  GetCursorPos(&pointer);
  PanelPosition at =
      PanelPlacement({Left(), Top(), Width()}, pointer.x, MenuConfig.Interface.MouseHipHop);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(handle(), MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    at = KeepInside(at, frmInfo->Width(), frmInfo->Height(),
                    {work.left, work.top, work.right, work.bottom});
  }
  frmInfo->SetBounds(at.left, at.top, frmInfo->Width(), frmInfo->Height());
}

bool TfrmMain::DialogKey(WPARAM key) {
  std::vector<HWND> stops;
  for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i)
    if (auto* made = static_cast<button::TEzRgnBtn*>(MenuConfig.Entries[i].Button))
      stops.push_back(made->handle());
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  HWND next = nullptr;
  switch (key) {
    case VK_ESCAPE:
      Close();
      return true;
    case VK_TAB:
      next = ui::NextStop(stops, GetFocus(), !shift);
      break;
    case VK_RIGHT:
    case VK_LEFT:
      next = ui::NearestStop(stops, GetFocus(), key == VK_RIGHT ? 1 : -1, 0);
      break;
    case VK_DOWN:
    case VK_UP:
      next = ui::NearestStop(stops, GetFocus(), 0, key == VK_DOWN ? 1 : -1);
      break;
    case VK_HOME:
    case VK_END:
      next = ui::NextStop(stops, nullptr, key == VK_HOME);
      break;
    default:
      return false;
  }
  if (next) {
    SetFocus(next);
    GetReadySoon(true);
  }
  return true;
}

// What the first click would otherwise wait for, and a menu only looked at never needs, is readied
// once the user turns to the menu: the pointer first crosses its face or enters an entry, or a key
// first moves the focus. It is done after that message, and a hand on its way finds it ready:
// - the page view's fonts: the menu shows no text, so the first text measured also loads the
//   system's font list, and the fonts take a megabyte or two;
// - the sound output, when the entry has a sound (or, from the face or a key, any may): opening it
//   loads the audio libraries, a few megabytes, and takes about a tenth of a second.
void TfrmMain::GetReadySoon(bool withSound) {
  bool more = false;
  if (!warmUpAsked_) warmUpAsked_ = warmUpDue_ = more = true;
  if (withSound && !soundAsked_) soundAsked_ = soundDue_ = more = true;
  if (!more) return;
  getReady_.SetInterval(1);
  getReady_.OnTimer = [this] {
    getReady_.SetEnabled(false);
    if (std::exchange(soundDue_, false)) PrepareSoundOutput();  // on the sound thread
    if (std::exchange(warmUpDue_, false) && frmInfo) {
      // Moved now while hidden, the panel mostly opens where it already is: its first showing
      // then needs no move, which under Wine also asks the screen's layout again and again.
      PlaceInfoPanel();
      frmInfo->HandleNeeded();
      if (frmInfo->htmlInfo) frmInfo->htmlInfo->WarmUp();
    }
  };
  getReady_.SetEnabled(true);
}

void TfrmMain::FormClose(ui::TCloseAction&) {
  StopSounds();
  FreeSounds();
}

LRESULT TfrmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DPICHANGED) {
    Rescale(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  if (message == WM_NCMOUSEMOVE) GetReadySoon(true);  // the face answers HTCAPTION
  if (message == WM_NCHITTEST) {
    DefaultHandler(message, wParam, lParam);
    return HTCAPTION;  // the whole face drags the window; buttons are windows of their own
  }
  return TForm::HandleMessage(message, wParam, lParam);
}

}  // namespace kolomir
