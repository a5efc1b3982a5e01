#include "info/info.h"

#include "menu/prefs.h"

namespace kolomir {

TfrmInfo* frmInfo = nullptr;

TfrmInfo::TfrmInfo()
    : TForm("frmInfo", 336, 169, 320, 450, ui::TPosition::poDesigned),
      imgBody(*this, 0, 0, 320, 450) {}

void TfrmInfo::FormCreate() {
  imgBody.LoadFromFile(MenuConfig.AppDir + MenuConfig.Interface.BackInfoImage);
  frmInfo->SetBounds(Left(), Top(), 320, 450);
}

}  // namespace kolomir
