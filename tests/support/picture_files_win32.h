// Windows test fixtures: picture files of every kind the menu reads, made by the test itself
// (BMP by our writer, JPEG by libjpeg, icons by hand, metafiles by GDI).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kolomir::test {

std::vector<uint8_t> MakeBmp(int width, int height, uint32_t rgb);
std::vector<uint8_t> MakeJpeg(int width, int height, uint32_t rgb);
std::vector<uint8_t> MakeIcon(int size, uint32_t rgb);  // one 32-bit image
std::vector<uint8_t> MakeEmf(int widthPx, int heightPx);
std::vector<uint8_t> MakePlaceableWmf(int widthPx, int heightPx);

// The bytes of a picture named by extension ("bmp", "jpg", "jpeg", "ico", "wmf", "emf").
std::vector<uint8_t> MakePicture(const std::string& extension, int width, int height);

void WriteFileBytes(const std::wstring& path, const std::vector<uint8_t>& bytes);

}  // namespace kolomir::test
