// The info panel: a borderless 320 x 450 window beside the menu with the entry's page and its
// Close, Install and Run buttons, shown modally by the menu's click handler.
#pragma once

#include <cstdint>

#include "button/actBtn.h"
#include "menu/menu_config.h"
#include "ui/form.h"
#include "ui/image.h"

namespace kolomir {

class TfrmInfo : public ui::TForm {
 public:
  TfrmInfo();
  ui::TImage imgBody;
  // Owned by the panel's window; null when FormCreate stopped before making them.
  button::TEzRgnBtn* CloseButton = nullptr;
  button::TEzRgnBtn* InstallButton = nullptr;
  button::TEzRgnBtn* RunButton = nullptr;
  int32_t InfoResult = 0;  // 0 close, 1 run, 2 install

  button::TEzRgnBtn* CreateInfoButton(const ButtonPlacement& placement);
  // Leaves the code of the button clicked in InfoResult and closes the panel.
  void InfoButtonClick(button::TEzRgnBtn* Sender);

 protected:
  void FormCreate() override;
};

extern TfrmInfo* frmInfo;

}  // namespace kolomir
