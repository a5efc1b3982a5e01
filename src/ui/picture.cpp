#include "ui/picture.h"

#include <cstring>
#include <map>

#include "base/errors.h"
#include "base/file.h"
#include "base/text1250.h"

namespace kolomir::ui {
namespace {

std::vector<uint8_t> ReadPictureFile(const std::string& path) {
  InputFile file = InputFile::Open(path, InputFile::Sharing::Read);
  if (!file.IsOpen()) throw CannotOpenFile(path);
  int64_t size = file.Size();
  if (size < 0) throw CannotOpenFile(path);
  if (size > kPictureFileBytes) throw OutOfMemory();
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

// Pictures by what they were made from; weak, so a picture nothing shows any more is freed.
struct Shelved {
  std::weak_ptr<Bitmap> bitmap;
  int width, height;
};
std::map<uint64_t, Shelved>& Shelf() {
  static std::map<uint64_t, Shelved> shelf;
  return shelf;
}

}  // namespace

// FNV-1a: a changed file gets another key than the one a shared picture was made from.
uint64_t ShareKeyOf(const uint8_t* bytes, size_t size, uint64_t hash) {
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash | 1;  // never 0
}

bool TPicture::FindShared(uint64_t key) {
  auto found = Shelf().find(key);
  if (found == Shelf().end()) return false;
  std::shared_ptr<Bitmap> bitmap = found->second.bitmap.lock();
  if (!bitmap) {
    Shelf().erase(found);
    return false;
  }
  bitmap_ = std::move(bitmap);
  width_ = found->second.width;
  height_ = found->second.height;
  key_ = key;
  return true;
}

void TPicture::KeepShared(uint64_t key) {
  key_ = key;
  if (bitmap_) Shelf()[key] = Shelved{bitmap_, width_, height_};
}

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
  Decoder decode = kind == "BMP"                    ? DecodeBitmap
                   : kind == "JPG" || kind == "JPEG" ? DecodeJpeg
                   : kind == "ICO"                  ? DecodeIcon
                   : kind == "EMF"                  ? DecodeEnhMetafile
                   : kind == "WMF"                  ? DecodeWinMetafile
                                                    : nullptr;
  if (!decode) throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
  const std::vector<uint8_t> bytes = ReadPictureFile(path);
  // Bitmaps and JPEG depend on their bytes alone (icons and metafiles also on the system's
  // colours): the same file gives the same picture, held once however many buttons show it.
  const bool shareable = decode == DecodeBitmap || decode == DecodeJpeg;
  const uint64_t key = shareable ? ShareKeyOf(bytes.data(), bytes.size()) : 0;
  TPicture loaded;
  if (shareable && loaded.FindShared(key)) {
    *this = std::move(loaded);
    return;
  }
  decode(bytes, loaded);
  ClearFourthByte(loaded);
  if (shareable) loaded.KeepShared(key);
  *this = std::move(loaded);
}

void TPicture::SetBitmap(Bitmap bitmap, int width, int height) {
  bitmap_ = bitmap ? std::make_shared<Bitmap>(std::move(bitmap)) : nullptr;
  key_ = 0;
  width_ = width;
  height_ = height;
}

void TPicture::Clear() { SetBitmap(Bitmap(), 0, 0); }

void TPicture::Assign(const TPicture& other) {
  bitmap_ = other.bitmap_;
  key_ = other.key_;
  width_ = other.width_;
  height_ = other.height_;
}

Bitmap TPicture::TakeBitmap() {
  Bitmap taken;
  if (bitmap_ && bitmap_.use_count() == 1) taken = std::move(*bitmap_);
  Clear();
  return taken;
}

std::vector<uint32_t> TPicture::Pixels() const {
  std::vector<uint32_t> pixels;
  if (Empty()) return pixels;
  DIBSECTION dib{};
  if (GetObjectW(Handle(), sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits) {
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
  Selection select(source.get(), Handle());
  BitBlt(dc, x, y, width_, height_, source.get(), 0, 0, SRCCOPY);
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
