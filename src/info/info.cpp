#include "info/info.h"

#include "info/link_command.h"
#include "menu/prefs.h"
#include "ui/launch.h"

namespace kolomir {

TfrmInfo* frmInfo = nullptr;

TfrmInfo::TfrmInfo()
    : TForm("frmInfo", 336, 169, 320, 450, ui::TPosition::poDesigned),
      imgBody(*this, 0, 0, 320, 450) {}

void TfrmInfo::FormCreate() {
  CreatePageView();
  imgBody.LoadFromFile(MenuConfig.AppDir + MenuConfig.Interface.BackInfoImage);
  SetBounds(Left(), Top(), 320, 450);
  CloseButton = CreateInfoButton(MenuConfig.Interface.InfoCloseImage);
  InstallButton = CreateInfoButton(MenuConfig.Interface.InfoInstallImage);
  RunButton = CreateInfoButton(MenuConfig.Interface.InfoRunImage);
}

// The view comes first: it needs no file, so it exists however the rest of the creation goes.
void TfrmInfo::CreatePageView() {
  htmlInfo = html::ThtmlLite::Create(handle(), 9, 12, 302, 387);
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
  return made;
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

// The panel keeps its focused control while hidden: once the page has been clicked, the view
// takes "r" at later showings too. Nothing is focused before that, so keys go to the panel.
LRESULT TfrmInfo::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE) {
    if (LOWORD(wParam) == WA_INACTIVE) {
      HWND focus = GetFocus();
      focused_ = focus && IsChild(handle(), focus) ? focus : nullptr;
    } else if (focused_ && IsWindow(focused_)) {
      SetFocus(focused_);
      return 0;
    }
  }
  return TForm::HandleMessage(message, wParam, lParam);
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
