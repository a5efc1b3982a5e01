// The main menu window: the background picture as its whole face, dragged by pressing anywhere
// on it; its creation finds the program's folder and loads the menu description, its closing
// silences and releases the sounds.
#pragma once

#include "ui/form.h"
#include "ui/image.h"

namespace kolomir {

class TfrmMain : public ui::TForm {
 public:
  TfrmMain();
  ui::TImage imgBody;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose(ui::TCloseAction& action) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

extern TfrmMain* frmMain;

// The folder of the running executable, ending in "\".
std::string ModuleFolder();

}  // namespace kolomir
