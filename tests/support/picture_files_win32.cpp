/*
 * Makes small picture files in memory, one maker per format, and MakePicture chooses among them by
 * extension. Icons and the WMF header are put together field by field through Put16 and Put32, low
 * byte first. Both metafile kinds start from the same GDI drawing, whose colour is fixed, while
 * the other makers take the colour as 0xRRGGBB.
 */
#include "support/picture_files_win32.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "base/bmp.h"

extern "C" {
#include <jpeglib.h>
}

namespace kolomir::test {

std::vector<uint8_t> MakeBmp(int width, int height, uint32_t rgb) {
  return EncodeBmp24(Bitmap32(width, height, rgb));
}

std::vector<uint8_t> MakeJpeg(int width, int height, uint32_t rgb) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  // Set before jpeg_create_compress, which may already need the error handler. The standard
  // handler ends the program on a fatal error.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the buffer and may replace it as the data grows, so out and size count only
  // after jpeg_finish_compress. The buffer is ours to free.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space set beforehand, as the defaults depend on it.
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
  // One row of R, G, B triples serves the whole picture: 0x2060A0 gives 0x20, 0x60, 0xA0.
  for (int x = 0; x < width; ++x) {
    row[x * 3] = (rgb >> 16) & 0xFF;
    row[x * 3 + 1] = (rgb >> 8) & 0xFF;
    row[x * 3 + 2] = rgb & 0xFF;
  }
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&info);
  free(out);
  return bytes;
}

namespace {
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// Low half first: 0x11223344 is stored as 44 33 22 11.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
}  // namespace

std::vector<uint8_t> MakeIcon(int size, uint32_t rgb) {
  // Header, pixels and mask in a row: size 32 gives 40 + 4096 + 128 = 4264 bytes.
  std::vector<uint8_t> image;
  Put32(image, 40);
  Put32(image, size);
  Put32(image, size * 2);  // colour and mask
  Put16(image, 1);
  Put16(image, 32);
  for (int i = 0; i < 6; ++i) Put32(image, 0);
  // The top byte is alpha; 0xFF makes each pixel opaque.
  for (int i = 0; i < size * size; ++i) Put32(image, 0xFF000000u | rgb);
  // Mask rows hold one bit per pixel, padded to 4 bytes: size 16 takes 4 bytes a row, size 48
  // takes 8. Zero bits let the picture show.
  int maskStride = ((size + 31) / 32) * 4;
  image.insert(image.end(), static_cast<size_t>(maskStride) * size, 0);
  std::vector<uint8_t> file;
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, 1);
  // Width and height have one byte each; 256 becomes 0, which is how the format writes 256.
  file.push_back(static_cast<uint8_t>(size));
  file.push_back(static_cast<uint8_t>(size));
  file.push_back(0);
  file.push_back(0);
  Put16(file, 1);
  Put16(file, 32);
  Put32(file, static_cast<uint32_t>(image.size()));
  // The image starts after the 6-byte file header and this single 16-byte entry.
  Put32(file, 22);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

namespace {
// A width of 96 pixels gives a frame of 2540 units, or 25.4 mm. The caller must delete the
// returned handle.
HENHMETAFILE DrawMetafile(int widthPx, int heightPx) {
  HDC screen = GetDC(nullptr);
  // The frame in 0.01 mm at 96 pixels per inch.
  RECT frame{0, 0, widthPx * 2540 / 96, heightPx * 2540 / 96};
  HDC dc = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
  ReleaseDC(nullptr, screen);
  HBRUSH brush = CreateSolidBrush(RGB(200, 30, 30));
  RECT all{0, 0, widthPx, heightPx};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  return CloseEnhMetaFile(dc);
}
}  // namespace

std::vector<uint8_t> MakeEmf(int widthPx, int heightPx) {
  HENHMETAFILE metafile = DrawMetafile(widthPx, heightPx);
  // The call without a buffer returns the size needed; the next one fills it.
  std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(metafile);
  return bytes;
}

std::vector<uint8_t> MakePlaceableWmf(int widthPx, int heightPx) {
  HENHMETAFILE metafile = DrawMetafile(widthPx, heightPx);
  HDC screen = GetDC(nullptr);
  // Asks for the size first, then converts. The screen DC serves both calls, so it is released
  // after them.
  std::vector<uint8_t> records(GetWinMetaFileBits(metafile, 0, nullptr, MM_ANISOTROPIC, screen));
  GetWinMetaFileBits(metafile, static_cast<UINT>(records.size()), records.data(), MM_ANISOTROPIC,
                     screen);
  ReleaseDC(nullptr, screen);
  DeleteEnhMetaFile(metafile);
  // The placeable header: key, handle, bounding box in units of 1/96 inch, checksum.
  std::vector<uint8_t> file;
  Put32(file, 0x9AC6CDD7u);
  Put16(file, 0);
  Put16(file, 0);
  Put16(file, 0);
  Put16(file, widthPx);
  Put16(file, heightPx);
  Put16(file, 96);
  Put32(file, 0);
  uint16_t sum = 0;
  // XOR of the ten 16-bit words written so far; the checksum then completes the 22-byte header.
  for (size_t i = 0; i < 20; i += 2) sum ^= static_cast<uint16_t>(file[i] | file[i + 1] << 8);
  Put16(file, sum);
  file.insert(file.end(), records.begin(), records.end());
  return file;
}

std::vector<uint8_t> MakePicture(const std::string& extension, int width, int height) {
  std::string ext;
  for (char c : extension) ext += static_cast<char>(tolower(c));
  if (ext == "bmp") return MakeBmp(width, height, 0x2060A0);
  if (ext == "jpg" || ext == "jpeg") return MakeJpeg(width, height, 0x2060A0);
  // Icons are square here: the height is ignored.
  if (ext == "ico") return MakeIcon(width, 0x2060A0);
  if (ext == "emf") return MakeEmf(width, height);
  if (ext == "wmf") return MakePlaceableWmf(width, height);
  throw std::invalid_argument("no picture maker for " + extension);
}

void WriteFileBytes(const std::wstring& path, const std::vector<uint8_t>& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write test file");
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
}

}  // namespace kolomir::test
