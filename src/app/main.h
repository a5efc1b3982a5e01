// The main menu window: the background picture as its whole face, dragged by pressing anywhere
// on it; its creation finds the program's folder and loads the menu description, its closing
// silences and releases the sounds. Its first showing puts one shaped button per menu entry on it.
#pragma once

#include <cstdint>
#include <string>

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

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose(ui::TCloseAction& action) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int32_t ShowEntryPage(const MenuEntry& entry);
  ui::TTimer afterFirstPaint_;  // timer messages come after every pending paint
};

extern TfrmMain* frmMain;

// The folder of the running executable, ending in "\".
std::string ModuleFolder();

}  // namespace kolomir
