// A picture loaded by file extension, held as a 32-bit top-down DIB so that painting it is one
// blit: "bmp" (Windows bitmap), "jpg"/"jpeg" (libjpeg), "ico" (icon), "wmf"/"emf" (metafiles,
// played once at load). Icons and metafiles are drawn over the button-face colour.
// Errors: "Unknown picture file extension (.%s)" before the file is opened, "Cannot open file %s",
// then the decoder's own message for a damaged file.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/picture_budget.h"
#include "ui/gdi.h"

namespace kolomir::ui {

class TPicture {
 public:
  TPicture() = default;
  TPicture(const TPicture& other) { Assign(other); }
  TPicture& operator=(const TPicture& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  // Moving hands the bitmap over: no second copy of the pixels.
  TPicture(TPicture&& other) noexcept { *this = std::move(other); }
  TPicture& operator=(TPicture&& other) noexcept {
    bitmap_ = std::move(other.bitmap_);
    key_ = std::exchange(other.key_, 0);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    return *this;
  }

  void LoadFromFile(const std::string& path);  // Windows-1250 path
  // Shares the other's pixels: a picture's pixels never change once it holds them, so a shared
  // copy shows and behaves as a copy of its own would.
  void Assign(const TPicture& other);
  void Clear();

  bool Empty() const { return !bitmap_ || !*bitmap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  HBITMAP Handle() const { return bitmap_ ? bitmap_->get() : nullptr; }
  // The pixels, 0x00RRGGBB, top row first (empty when there is no picture).
  std::vector<uint32_t> Pixels() const;
  void Draw(HDC dc, int x, int y) const;

  uint64_t ShareKey() const { return key_; }
  // The picture made earlier from `key` while some picture still holds it; else false.
  bool FindShared(uint64_t key);
  // Lets later pictures made from `key` share this one's pixels.
  void KeepShared(uint64_t key);

  // Takes a decoded picture (used by the decoders and tests).
  void SetBitmap(Bitmap bitmap, int width, int height);
  // The bitmap, handed over when no other picture shares it (a picture just decoded); else none.
  Bitmap TakeBitmap();

 private:
  std::shared_ptr<Bitmap> bitmap_;
  // A hash of what the pixels were made from (the file's bytes, then any scaling): pictures made
  // again from the same share them. 0: made otherwise, never shared.
  uint64_t key_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// A 32-bit top-down DIB section of the given size; `bits` receives its pixels.
Bitmap CreateDib32(int width, int height, uint32_t** bits);

// Decoders over the file's bytes; each throws EInvalidGraphic with its own message.
void DecodeBitmap(const std::vector<uint8_t>& bytes, TPicture& out);
void DecodeJpeg(const std::vector<uint8_t>& bytes, TPicture& out);
void DecodeIcon(const std::vector<uint8_t>& bytes, TPicture& out);
void DecodeEnhMetafile(const std::vector<uint8_t>& bytes, TPicture& out);
void DecodeWinMetafile(const std::vector<uint8_t>& bytes, TPicture& out);

// The key of a picture made from bytes (with a scaling, when given).
uint64_t ShareKeyOf(const uint8_t* bytes, size_t size, uint64_t from = 14695981039346656037ull);

// The extension of a file name without its dot ("" when none), as the name spells it.
std::string PictureExtension(const std::string& path);

}  // namespace kolomir::ui
