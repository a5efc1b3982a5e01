// The info panel: a borderless 320 x 450 window beside the menu with the entry's page and its
// Close, Install and Run buttons, shown modally by the menu's click handler.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/scale.h"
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
  // Owned by the panel's window; null until the window is made, and when FormCreate stopped
  // before reading their files.
  button::TEzRgnBtn* CloseButton = nullptr;
  button::TEzRgnBtn* InstallButton = nullptr;
  button::TEzRgnBtn* RunButton = nullptr;
  int32_t InfoResult = 0;  // 0 close, 1 run, 2 install
  // Screen readers name the panel by its page's title, else by this: the entry's name.
  std::u16string EntryTitle;

  // Reads the files of one of the panel's buttons; the button is made with the panel's window.
  void ReadInfoButton(std::optional<button::ButtonFiles>& files, const ButtonPlacement& placement);
  // Makes the button from what was read (nothing when its reading never began).
  button::TEzRgnBtn* CreateInfoButton(std::optional<button::ButtonFiles>& files);
  // Leaves the code of the button clicked in InfoResult and closes the panel.
  void InfoButtonClick(button::TEzRgnBtn* Sender);
  // "r" or "R" reads the page shown again; other keys pass unchanged.
  void htmlInfoKeyPress(html::ThtmlLite* Sender, char& Key);
  // Runs the command a link carries (RUN!, E!, BACK); the view then follows the link as usual.
  // A bad %-escape raises the conversion error, which also stops the view's own handling.
  void htmlInfoHotSpotClick(html::ThtmlLite* Sender, const std::string& SRC, bool& Handled);
  // Lays the panel out again for a monitor of another DPI: size, background, view and buttons.
  void Rescale(int dpi);
  // Its page's title, else EntryTitle.
  std::u16string AccessibleName() const override;

 protected:
  void FormCreate() override;
  void CreateControls() override;
  bool DialogKey(WPARAM key) override;

 private:
  int PanelDpi() const;
  void CreatePageView(int dpi);
  void MoveFocus(bool forward);  // info_keyboard.cpp
  std::wstring InfoButtonName(const button::TEzRgnBtn* button) const;
  void ScaleBackground(int dpi);  // info_dpi.cpp

  int dpi_ = kDefaultDpi;  // the DPI the files were read for
  // Read by FormCreate in the order Close, Install, Run: a reading that stopped at a bad file
  // keeps what came before it, and the buttons after it are not read at all.
  std::optional<button::ButtonFiles> closeFiles_, installFiles_, runFiles_;
};

extern TfrmInfo* frmInfo;

}  // namespace kolomir
