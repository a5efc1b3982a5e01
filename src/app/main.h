// The main menu window: the background picture as its whole face, dragged by pressing anywhere
// on it; its creation finds the program's folder and loads the menu description, its closing
// silences and releases the sounds. Its first showing puts one shaped button per menu entry on it.
#pragma once

#include <cstdint>
#include <string>

#include "base/scale.h"
#include "button/actBtn.h"
#include "menu/menu_config.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/timer.h"

namespace kolomir {

class TfrmMain : public ui::TForm {
 public:
  TfrmMain();
  ui::TImage imgBody;

  // Dresses entry Index's button from its base name at (X, Y); its Tag is Index.
  void CreateMenuButton(int32_t Index, const std::string& Name, int32_t X, int32_t Y);
  // The entry's sound, EXIT and MINIMIZE, then its page in the info panel and the file chosen.
  void MenuButtonClick(button::TEzRgnBtn* Sender);
  // The disc's name: what its pages' titles share.
  std::u16string AccessibleName() const override;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose(ui::TCloseAction& action) override;
  void CreateControls() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Tab and Shift+Tab move the focus among the buttons in entry order, the arrows to the nearest
  // button that way, Home and End to the first and last; Esc closes the menu as Alt+F4 does.
  bool DialogKey(WPARAM key) override;

 private:
  int32_t ShowEntryPage(const MenuEntry& entry);
  void PlaceInfoPanel();
  // Scaling for the monitor's DPI (main_dpi.cpp): the loaded background, then on a move to a
  // monitor of another DPI the background, the window and every button, and the info panel.
  void ScaleBackground(int dpi);
  void Rescale(int dpi, const RECT& suggested);
  int backgroundDpi_ = kDefaultDpi;  // the DPI the background was scaled for
  void GetReadySoon(bool withSound);
  ui::TTimer afterFirstPaint_;  // timer messages come after every pending paint
  ui::TTimer onScreen_;         // started after the first paint
  ui::TTimer getReady_;
  bool warmUpAsked_ = false, warmUpDue_ = false;
  bool soundAsked_ = false, soundDue_ = false;
};

extern TfrmMain* frmMain;

}  // namespace kolomir
