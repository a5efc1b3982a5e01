/*
 * Turns a ButtonFiles description into an encoded mask and two plain pictures of the same size,
 * one per button state.
 */
#include "support/button_files_win32.h"

#include "button/mask_file.h"
#include "support/picture_files_win32.h"

namespace kolomir::test {

void WriteButtonFiles(const DiscFolder& disc, const std::wstring& base, const ButtonFiles& files) {
  std::vector<button::Rect> shape = files.shape;
  // Without a shape one rectangle covers the picture: {0, 0, 80, 40} at the default size.
  if (shape.empty()) shape.push_back({0, 0, files.width, files.height});
  std::vector<unsigned char> mask = button::EncodeMaskFile(shape);
  disc.Write(base + L"_1.msk", std::string(mask.begin(), mask.end()));
  disc.Write(base + L"_0.bmp", MakeBmp(files.width, files.height, files.idle));
  disc.Write(base + L"_1.bmp", MakeBmp(files.width, files.height, files.lit));
}

}  // namespace kolomir::test
