// The info panel: a borderless 320 x 450 window beside the menu with the entry's page and its
// Close, Install and Run buttons, shown modally by the menu's click handler.
#pragma once

#include <cstdint>
#include <string>

#include "button/actBtn.h"
#include "html/view/htmlLite.h"
#include "menu/menu_config.h"
#include "ui/form.h"
#include "ui/image.h"

namespace kolomir {

class TfrmInfo : public ui::TForm {
 public:
  TfrmInfo();
  html::ThtmlLite* htmlInfo = nullptr;  // owned by the panel's window
  ui::TImage imgBody;
  // Owned by the panel's window; null when FormCreate stopped before making them.
  button::TEzRgnBtn* CloseButton = nullptr;
  button::TEzRgnBtn* InstallButton = nullptr;
  button::TEzRgnBtn* RunButton = nullptr;
  int32_t InfoResult = 0;  // 0 close, 1 run, 2 install

  button::TEzRgnBtn* CreateInfoButton(const ButtonPlacement& placement);
  // Leaves the code of the button clicked in InfoResult and closes the panel.
  void InfoButtonClick(button::TEzRgnBtn* Sender);
  // "r" or "R" reads the page shown again; other keys pass unchanged.
  void htmlInfoKeyPress(html::ThtmlLite* Sender, char& Key);
  // Runs the command a link carries (RUN!, E!, BACK); the view then follows the link as usual.
  // A bad %-escape raises the conversion error, which also stops the view's own handling.
  void htmlInfoHotSpotClick(html::ThtmlLite* Sender, const std::string& SRC, bool& Handled);
  // Lays the panel out again for a monitor of another DPI: size, background, view and buttons.
  void Rescale(int dpi);

 protected:
  void FormCreate() override;
  bool DialogKey(WPARAM key) override;

 private:
  void CreatePageView(int dpi);
  void MoveFocus(bool forward);  // info_keyboard.cpp
  std::wstring InfoButtonName(const button::TEzRgnBtn* button) const;
  void ScaleBackground(int dpi);  // info_dpi.cpp
};

extern TfrmInfo* frmInfo;

}  // namespace kolomir
