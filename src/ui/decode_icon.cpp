// Icons: the first image of the icon file, drawn over the button-face colour.
#include "base/errors.h"
#include "ui/picture.h"

namespace kolomir::ui {
namespace {

[[noreturn]] void Invalid() { throw EInvalidGraphic("Icon image is not valid"); }

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Destroys the icon on every way out of DecodeIcon, exceptions included.
struct IconHandle {
  HICON icon;
  ~IconHandle() { if (icon) DestroyIcon(icon); }
};

}  // namespace

void DecodeIcon(const std::vector<uint8_t>& bytes, TPicture& out) {
  // ICONDIR: reserved 0, type 1, count; then 16-byte entries.
  if (bytes.size() < 22 || bytes[0] || bytes[1] || bytes[2] != 1 || bytes[3]) Invalid();
  if ((bytes[4] | bytes[5] << 8) == 0) Invalid();
  // The directory stores each side in one byte, where 0 stands for 256.
  int width = bytes[6] ? bytes[6] : 256;
  int height = bytes[7] ? bytes[7] : 256;
  uint32_t size = U32(bytes, 14), offset = U32(bytes, 18);
  // Checking the offset first keeps the subtraction from wrapping: in a 1000-byte file an image at
  // 900 may have at most 100 bytes.
  if (offset > bytes.size() || size == 0 || size > bytes.size() - offset) Invalid();
  std::vector<uint8_t> image(bytes.begin() + offset, bytes.begin() + offset + size);
  IconHandle icon{CreateIconFromResourceEx(image.data(), size, TRUE, 0x00030000, width, height,
                                           LR_DEFAULTCOLOR)};
  if (!icon.icon) Invalid();
  uint32_t* dest = nullptr;
  Bitmap bitmap = CreateDib32(width, height, &dest);
  MemoryDC dc;
  Selection select(dc.get(), bitmap.get());
  RECT all{0, 0, width, height};
  // The fill must come before the icon, since DI_NORMAL leaves the background showing wherever the
  // icon's mask is transparent.
  FillRect(dc.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
  DrawIconEx(dc.get(), 0, 0, icon.icon, width, height, 0, nullptr, DI_NORMAL);
  // GDI may batch drawing calls; the flush completes them before the pixels are read directly from
  // memory.
  GdiFlush();
  out.SetBitmap(std::move(bitmap), width, height);
}

}  // namespace kolomir::ui
