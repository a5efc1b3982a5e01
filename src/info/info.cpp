#include "info/info.h"

#include "base/scale.h"
#include "info/link_command.h"
#include "menu/prefs.h"
#include "ui/application.h"
#include "ui/dpi_win32.h"
#include "ui/launch.h"

namespace kolomir {

TfrmInfo* frmInfo = nullptr;

TfrmInfo::TfrmInfo()
    : TForm("frmInfo", 336, 169, 320, 450, ui::TPosition::poDesigned),
      imgBody(*this, 0, 0, 320, 450) {
  AccessibleRole = ROLE_SYSTEM_DIALOG;
}

std::u16string TfrmInfo::AccessibleName() const {
  std::u16string title = htmlInfo ? htmlInfo->PageTitle() : std::u16string();
  return title.empty() ? EntryTitle : title;
}

// The files are read now, so their errors come at start-up in their order; the windows are made
// with the panel's window (CreateControls), which waits until the panel is needed.
void TfrmInfo::FormCreate() {
  dpi_ = PanelDpi();
  imgBody.LoadFromFile(MenuConfig.AppDir + MenuConfig.Interface.BackInfoImage);
  ScaleBackground(dpi_);
  SetBounds(Left(), Top(), ScaleToDpi(320, dpi_), ScaleToDpi(450, dpi_));
  ReadInfoButton(closeFiles_, MenuConfig.Interface.InfoCloseImage);
  ReadInfoButton(installFiles_, MenuConfig.Interface.InfoInstallImage);
  ReadInfoButton(runFiles_, MenuConfig.Interface.InfoRunImage);
}

// The view comes first: it needs no file, so it exists however the reading went.
void TfrmInfo::CreateControls() {
  CreatePageView(dpi_);
  CloseButton = CreateInfoButton(closeFiles_);
  InstallButton = CreateInfoButton(installFiles_);
  RunButton = CreateInfoButton(runFiles_);
}

// The panel's own window tells its DPI; before it has one, the menu's does: the panel shows
// beside the menu and is scaled with it.
int TfrmInfo::PanelDpi() const {
  if (handle()) return ui::WindowDpi(handle());
  const ui::TForm* menu = ui::Application.MainForm();
  return ui::WindowDpi(menu && menu != this ? menu->handle() : nullptr);
}

void TfrmInfo::CreatePageView(int dpi) {
  htmlInfo = html::ThtmlLite::Create(handle(), ScaleToDpi(9, dpi), ScaleToDpi(12, dpi),
                                     ScaleToDpi(302, dpi), ScaleToDpi(387, dpi));
  htmlInfo->SetDpi(dpi);
  htmlInfo->ViewImages = true;
  htmlInfo->DefBackground = RGB(255, 253, 161);
  htmlInfo->BorderStyle = html::THtmlBorderStyle::htSingle;
  htmlInfo->HistoryMaxCount = 0;
  htmlInfo->DefFontName = "Times New Roman";
  htmlInfo->DefPreFontName = "Courier New";
  htmlInfo->NoSelect = false;
  htmlInfo->OnHotSpotClick = [this](html::ThtmlLite* sender, const std::string& src,
                                    bool& handled) { htmlInfoHotSpotClick(sender, src, handled); };
  htmlInfo->OnKeyPress = [this](html::ThtmlLite* sender, char& key) {
    htmlInfoKeyPress(sender, key);
  };
}

void TfrmInfo::ReadInfoButton(std::optional<button::ButtonFiles>& files,
                              const ButtonPlacement& placement) {
  files.emplace();
  button::ReadButtonFiles(*files, placement.X, placement.Y, placement.Name, dpi_);
}

button::TEzRgnBtn* TfrmInfo::CreateInfoButton(std::optional<button::ButtonFiles>& files) {
  if (!files) return nullptr;
  button::TEzRgnBtn* made = button::MakeButton(handle(), std::move(*files));
  files.reset();
  made->OnClick = [this](button::TEzRgnBtn* sender) { InfoButtonClick(sender); };
  made->AccessibleName = [this, made] { return InfoButtonName(made); };
  return made;
}

// Screen readers name the panel's buttons by their role.
std::wstring TfrmInfo::InfoButtonName(const button::TEzRgnBtn* button) const {
  if (button == CloseButton) return L"Zamknij";
  if (button == RunButton) return L"Uruchom";
  if (button == InstallButton) return L"Instaluj";
  return {};
}

void TfrmInfo::InfoButtonClick(button::TEzRgnBtn* Sender) {
  int32_t code;
  if (Sender == CloseButton)
    code = 0;
  else if (Sender == RunButton)
    code = 1;
  else if (Sender == InstallButton)
    code = 2;
  else
    return;
  InfoResult = code;
  Close();
}

void TfrmInfo::htmlInfoKeyPress(html::ThtmlLite* Sender, char& Key) {
  if (Key == 'r' || Key == 'R') Sender->ReloadPage();
}

void TfrmInfo::htmlInfoHotSpotClick(html::ThtmlLite* Sender, const std::string& SRC, bool&) {
  const LinkCommand command = ParseLinkCommand(UnescapeLink(SRC), MenuConfig.AppDir);
  switch (command.kind) {
    case LinkCommand::Kind::Run:
      LaunchFile(command.path);
      break;
    case LinkCommand::Kind::Explore:
      ExploreFolder(command.path);
      break;
    case LinkCommand::Kind::Back:
      // The panel's view keeps no history, so this changes nothing here.
      if (!Sender->PageHistory().empty())
        Sender->SetPageHistoryIndex(Sender->PageHistoryIndex() + 1);
      break;
    case LinkCommand::Kind::None:
      break;
  }
}

}  // namespace kolomir
