/*
 * Turns picture files into 32-bit DIB sections and copies, reads and blits them. LoadFromFile
 * chooses a decoder by extension, reads the whole file and decodes it into a local picture, which
 * replaces the current one only at the end, so an exception on the way leaves the old picture as
 * it was. SetBitmap is where a bitmap and its size are stored together. Code that touches pixels
 * directly calls GdiFlush first, because GDI may still hold batched drawing.
 */
#include "ui/picture.h"

#include <cstring>

#include "base/errors.h"
#include "base/file.h"
#include "base/text1250.h"

namespace kolomir::ui {
namespace {

// Pictures larger than this are refused before they are read into memory.
constexpr int64_t kMaxPictureFileSize = 256ll * 1024 * 1024;

// A file of exactly the limit is accepted. A short read cuts the buffer to the bytes that came,
// and a read that yields nothing gives an empty vector, which still goes to the decoder.
std::vector<uint8_t> ReadPictureFile(const std::string& path) {
  InputFile file = InputFile::Open(path, InputFile::Sharing::Read);
  if (!file.IsOpen()) throw CannotOpenFile(path);
  int64_t size = file.Size();
  if (size < 0) throw CannotOpenFile(path);
  if (size > kMaxPictureFileSize) throw OutOfMemory();
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  int64_t got = size ? file.Read(bytes.data(), size) : 0;
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

// A decoder may leave the fourth byte of a pixel set; a loaded picture holds 0x00RRGGBB, as a
// copy of it would.
void ClearFourthByte(const TPicture& picture) {
  DIBSECTION dib{};
  // GetObjectW fills a whole DIBSECTION only for a DIB section; for another kind of bitmap it
  // returns a smaller size, and there are no pixels to reach.
  if (picture.Empty() || GetObjectW(picture.Handle(), sizeof dib, &dib) != sizeof dib ||
      !dib.dsBm.bmBits)
    return;
  GdiFlush();
  auto* bits = static_cast<uint32_t*>(dib.dsBm.bmBits);
  // One run over width times height is enough: rows of 32-bit pixels need no padding.
  const size_t count = static_cast<size_t>(picture.Width()) * picture.Height();
  for (size_t i = 0; i < count; ++i) bits[i] &= 0x00FFFFFF;
}

}  // namespace

std::string PictureExtension(const std::string& path) {
  // The path separators are in the set so that a dot in a folder name does not count:
  // "C:\old.pics\logo" stops at the backslash and has no extension, while "a.b.jpg" gives "jpg".
  size_t cut = path.find_last_of(".\\:/");
  if (cut == std::string::npos || path[cut] != '.') return "";
  return path.substr(cut + 1);
}

void TPicture::LoadFromFile(const std::string& path) {
  std::string ext = PictureExtension(path);
  std::string kind = UpperCaseAscii(ext);
  using Decoder = void (*)(const std::vector<uint8_t>&, TPicture&);
  // Compared in upper case, so "Photo.Jpeg" is decoded as JPEG; the error below quotes the
  // extension as it was spelled.
  Decoder decode = kind == "BMP"                    ? DecodeBitmap
                   : kind == "JPG" || kind == "JPEG" ? DecodeJpeg
                   : kind == "ICO"                  ? DecodeIcon
                   : kind == "EMF"                  ? DecodeEnhMetafile
                   : kind == "WMF"                  ? DecodeWinMetafile
                                                    : nullptr;
  if (!decode) throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
  TPicture loaded;
  decode(ReadPictureFile(path), loaded);
  ClearFourthByte(loaded);
  *this = std::move(loaded);
}

void TPicture::SetBitmap(Bitmap bitmap, int width, int height) {
  bitmap_ = std::move(bitmap);
  width_ = width;
  height_ = height;
}

void TPicture::Clear() { SetBitmap(Bitmap(), 0, 0); }

// The copy is complete before SetBitmap drops the old bitmap, so a failed allocation leaves this
// picture unchanged.
void TPicture::Assign(const TPicture& other) {
  if (other.Empty()) {
    Clear();
    return;
  }
  uint32_t* bits = nullptr;
  Bitmap copy = CreateDib32(other.width_, other.height_, &bits);
  std::vector<uint32_t> pixels = other.Pixels();
  std::memcpy(bits, pixels.data(), pixels.size() * sizeof(uint32_t));
  SetBitmap(std::move(copy), other.width_, other.height_);
}

std::vector<uint32_t> TPicture::Pixels() const {
  std::vector<uint32_t> pixels;
  if (Empty()) return pixels;
  DIBSECTION dib{};
  if (GetObjectW(bitmap_.get(), sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits) {
    auto* bits = static_cast<const uint32_t*>(dib.dsBm.bmBits);
    GdiFlush();
    pixels.assign(bits, bits + static_cast<size_t>(width_) * height_);
  }
  for (uint32_t& p : pixels) p &= 0x00FFFFFF;
  return pixels;
}

void TPicture::Draw(HDC dc, int x, int y) const {
  if (Empty()) return;
  MemoryDC source;
  Selection select(source.get(), bitmap_.get());
  BitBlt(dc, x, y, width_, height_, source.get(), 0, 0, SRCCOPY);
}

void CheckPictureSize(int64_t width, int64_t height, const char* kind) {
  if (width <= 0 || height <= 0)
    throw EInvalidGraphic(std::string(kind) + " image is not valid");
  // 8192 x 8192 is exactly the pixel limit and passes. The side limit works separately: 65536 x 1
  // is refused in spite of its few pixels.
  if (width * height > kMaxPicturePixels || width > 65535 || height > 65535)
    throw EInvalidGraphic(std::string(kind) + " image is too large (" + std::to_string(width) +
                          " x " + std::to_string(height) + " pixels)");
}

Bitmap CreateDib32(int width, int height, uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!bitmap || !pixels) throw OutOfMemory();
  *bits = static_cast<uint32_t*>(pixels);
  return Bitmap(bitmap);
}

}  // namespace kolomir::ui
