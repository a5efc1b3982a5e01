#include "info/info.h"

#include "base/scale.h"
#include "info/link_command.h"
#include "menu/prefs.h"
#include "ui/dpi_win32.h"
#include "ui/launch.h"

namespace kolomir {

TfrmInfo* frmInfo = nullptr;

TfrmInfo::TfrmInfo()
    : TForm("frmInfo", 336, 169, 320, 450, ui::TPosition::poDesigned),
      imgBody(*this, 0, 0, 320, 450) {}

void TfrmInfo::FormCreate() {
  const int dpi = ui::WindowDpi(handle());
  CreatePageView(dpi);
  imgBody.LoadFromFile(MenuConfig.AppDir + MenuConfig.Interface.BackInfoImage);
  ScaleBackground(dpi);
  SetBounds(Left(), Top(), ScaleToDpi(320, dpi), ScaleToDpi(450, dpi));
  CloseButton = CreateInfoButton(MenuConfig.Interface.InfoCloseImage);
  InstallButton = CreateInfoButton(MenuConfig.Interface.InfoInstallImage);
  RunButton = CreateInfoButton(MenuConfig.Interface.InfoRunImage);
}

// The view comes first: it needs no file, so it exists however the rest of the creation goes.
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

button::TEzRgnBtn* TfrmInfo::CreateInfoButton(const ButtonPlacement& placement) {
  button::TEzRgnBtn* made = button::DressButton(*this, placement.X, placement.Y, placement.Name);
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
