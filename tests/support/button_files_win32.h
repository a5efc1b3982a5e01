// Windows test fixtures: the three files of a dressed button (base_1.msk, base_0.bmp, base_1.bmp)
// in a disc folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "button/region.h"
#include "support/menu_process_win32.h"

namespace kolomir::test {

struct ButtonFiles {
  int width = 80, height = 40;
  uint32_t idle = 0xC02020, lit = 0x20C020;
  std::vector<button::Rect> shape;  // none: the whole picture
};

// base is disc-relative, without the suffixes ("cdmenu\\b1").
void WriteButtonFiles(const DiscFolder& disc, const std::wstring& base, const ButtonFiles& files);

}  // namespace kolomir::test
