// The info panel: a borderless 320 x 450 window beside the menu with the entry's page and its
// Close, Install and Run buttons, shown modally by the menu's click handler.
#pragma once

#include <cstdint>

#include "ui/form.h"
#include "ui/image.h"

namespace kolomir {

class TfrmInfo : public ui::TForm {
 public:
  TfrmInfo();
  ui::TImage imgBody;
  int32_t InfoResult = 0;  // 0 close, 1 run, 2 install

 protected:
  void FormCreate() override;
};

extern TfrmInfo* frmInfo;

}  // namespace kolomir
