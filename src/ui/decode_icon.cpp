// Icons: the first image of the icon file, drawn over the button-face colour.
#include "base/errors.h"
#include "base/picture_layout.h"
#include "ui/picture.h"

namespace kolomir::ui {
namespace {

[[noreturn]] void Invalid() { throw EInvalidGraphic("Icon image is not valid"); }

// Frees the icon on each way out of DecodeIcon, including an exception thrown after the icon is
// made.
struct IconHandle {
  HICON icon;
  ~IconHandle() { if (icon) DestroyIcon(icon); }
};

}  // namespace

void DecodeIcon(const std::vector<uint8_t>& bytes, TPicture& out) {
  const IconLayout layout = CheckIconLayout(bytes);
  const int width = layout.width, height = layout.height;
  const uint32_t size = static_cast<uint32_t>(layout.size);
  // CreateIconFromResourceEx takes a pointer to non-const bytes, so the image is copied out of the
  // const input; the range relies on CheckIconLayout having run first.
  std::vector<uint8_t> image(bytes.begin() + layout.offset, bytes.begin() + layout.offset + size);
  IconHandle icon{CreateIconFromResourceEx(image.data(), size, TRUE, 0x00030000, width, height,
                                           LR_DEFAULTCOLOR)};
  if (!icon.icon) Invalid();
  uint32_t* dest = nullptr;
  Bitmap bitmap = CreateDib32(width, height, &dest);
  MemoryDC dc;
  Selection select(dc.get(), bitmap.get());
  RECT all{0, 0, width, height};
  // The fill has to come before DrawIconEx, which leaves the icon's transparent pixels as they
  // were.
  FillRect(dc.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
  DrawIconEx(dc.get(), 0, 0, icon.icon, width, height, 0, nullptr, DI_NORMAL);
  // GDI may batch drawing calls; the flush completes them before the DIB's pixels are read
  // directly.
  GdiFlush();
  out.SetBitmap(std::move(bitmap), width, height);
}

}  // namespace kolomir::ui
