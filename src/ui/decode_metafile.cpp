// Metafiles, played once at load over the button-face colour. The size is the one the file
// states, at 96 pixels per inch: an enhanced metafile's frame (in 0.01 mm), a placeable Windows
// metafile's bounding box and units per inch.
#include <algorithm>

#include "base/errors.h"
#include "ui/picture.h"

namespace kolomir::ui {
namespace {

[[noreturn]] void Invalid() { throw EInvalidGraphic("Metafile is not valid"); }

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
int16_t S16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int16_t>(b[at] | b[at + 1] << 8);
}

struct MetafileHandle {
  HENHMETAFILE handle;
  ~MetafileHandle() { if (handle) DeleteEnhMetaFile(handle); }
};

void Play(HENHMETAFILE metafile, int64_t width, int64_t height, TPicture& out) {
  CheckPictureFits(width, height, "Metafile");
  uint32_t* dest = nullptr;
  Bitmap bitmap = CreateDib32(static_cast<int>(width), static_cast<int>(height), &dest);
  MemoryDC dc;
  Selection select(dc.get(), bitmap.get());
  RECT all{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  FillRect(dc.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
  PlayEnhMetaFile(dc.get(), metafile, &all);
  GdiFlush();
  out.SetBitmap(std::move(bitmap), static_cast<int>(width), static_cast<int>(height));
}

int64_t HundredthsOfMmToPixels(int64_t value) { return (value * 96 + 1270) / 2540; }

}  // namespace

void DecodeEnhMetafile(const std::vector<uint8_t>& bytes, TPicture& out) {
  // ENHMETAHEADER: type 1, its size, bounds, frame, signature " EMF" at 40, file size at 48.
  if (bytes.size() < 88 || U32(bytes, 0) != EMR_HEADER || U32(bytes, 40) != ENHMETA_SIGNATURE)
    Invalid();
  if (U32(bytes, 48) > bytes.size()) Invalid();
  auto frame = [&](size_t at) { return static_cast<int64_t>(static_cast<int32_t>(U32(bytes, at))); };
  int64_t width = HundredthsOfMmToPixels(frame(32) - frame(24));
  int64_t height = HundredthsOfMmToPixels(frame(36) - frame(28));
  MetafileHandle metafile{SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data())};
  if (!metafile.handle) Invalid();
  Play(metafile.handle, width, height, out);
}

void DecodeWinMetafile(const std::vector<uint8_t>& bytes, TPicture& out) {
  // Only placeable metafiles state their size: a 22-byte header with the key 9AC6CDD7.
  constexpr size_t kPlaceable = 22;
  if (bytes.size() < kPlaceable + 18 || U32(bytes, 0) != 0x9AC6CDD7u) Invalid();
  int64_t left = S16(bytes, 6), top = S16(bytes, 8), right = S16(bytes, 10), bottom = S16(bytes, 12);
  int64_t inch = bytes[14] | bytes[15] << 8;
  if (inch == 0) Invalid();
  int64_t width = (std::abs(right - left) * 96 + inch / 2) / inch;
  int64_t height = (std::abs(bottom - top) * 96 + inch / 2) / inch;
  METAFILEPICT picture{MM_ANISOTROPIC, static_cast<LONG>(width * 2540 / 96),
                       static_cast<LONG>(height * 2540 / 96), nullptr};
  MetafileHandle metafile{SetWinMetaFileBits(static_cast<UINT>(bytes.size() - kPlaceable),
                                             bytes.data() + kPlaceable, nullptr, &picture)};
  if (!metafile.handle) Invalid();
  Play(metafile.handle, width, height, out);
}

}  // namespace kolomir::ui
