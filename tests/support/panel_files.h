// Test fixture: the info panel's files in a folder: panel.bmp (320 x 450) and the Close, Install and
// Run buttons (close, install, run: 30 x 20 rectangles with their two pictures).
#pragma once

#include <string>
#include <vector>

#include "base/bmp.h"
#include "button/mask_file.h"
#include "support/temp_dir.h"

namespace kolomir::test {

inline void WritePanelFiles(const TempDir& folder) {
  auto bytes = [](const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()); };
  folder.Write("panel.bmp", bytes(EncodeBmp24(Bitmap32(320, 450, 0x303030))));
  for (const std::string base : {"close", "install", "run"}) {
    folder.Write(base + "_1.msk",
                 bytes(button::EncodeMaskFile(std::vector<button::Rect>{{0, 0, 30, 20}})));
    folder.Write(base + "_0.bmp", bytes(EncodeBmp24(Bitmap32(30, 20, 0x808080))));
    folder.Write(base + "_1.bmp", bytes(EncodeBmp24(Bitmap32(30, 20, 0xFFFFFF))));
  }
}

}  // namespace kolomir::test
