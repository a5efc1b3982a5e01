#include "info/info.h"

#include "menu/prefs.h"

namespace kolomir {

TfrmInfo* frmInfo = nullptr;

TfrmInfo::TfrmInfo()
    : TForm("frmInfo", 336, 169, 320, 450, ui::TPosition::poDesigned),
      imgBody(*this, 0, 0, 320, 450) {}

void TfrmInfo::FormCreate() {
  imgBody.LoadFromFile(MenuConfig.AppDir + MenuConfig.Interface.BackInfoImage);
  SetBounds(Left(), Top(), 320, 450);
  CloseButton = CreateInfoButton(MenuConfig.Interface.InfoCloseImage);
  InstallButton = CreateInfoButton(MenuConfig.Interface.InfoInstallImage);
  RunButton = CreateInfoButton(MenuConfig.Interface.InfoRunImage);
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

}  // namespace kolomir
