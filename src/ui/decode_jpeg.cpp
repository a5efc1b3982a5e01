// JPEG through libjpeg. libjpeg's fatal errors would end the process: error_exit is replaced by a
// longjmp back here (the only way known safe on i686), and its warnings are not printed.
#include <csetjmp>
#include <cstdio>
#include <string>

#include "base/errors.h"
#include "ui/picture.h"

extern "C" {
#include <jpeglib.h>
}

namespace kolomir::ui {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  err->base.format_message(info, err->message);
  longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr, int) {}

// Inverted CMYK as Adobe writes it, to 0x00RRGGBB.
uint32_t CmykToRgb(const JSAMPLE* p) {
  unsigned k = p[3];
  unsigned r = p[0] * k / 255, g = p[1] * k / 255, b = p[2] * k / 255;
  return r << 16 | g << 8 | b;
}

}  // namespace

void DecodeJpeg(const std::vector<uint8_t>& bytes, TPicture& out) {
  jpeg_decompress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.emit_message = OnMessage;
  // Everything that must be released after a longjmp lives outside this frame's locals below.
  Bitmap bitmap;
  std::vector<JSAMPLE> row;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    throw EInvalidGraphic(std::string("JPEG image is not valid: ") + err.message);
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  int64_t width = info.image_width, height = info.image_height;
  if (width <= 0 || height <= 0 || width * height > kMaxPicturePixels || width > 65535 ||
      height > 65535) {
    jpeg_destroy_decompress(&info);
    CheckPictureSize(width, height, "JPEG");
  }
  jpeg_start_decompress(&info);
  uint32_t* dest = nullptr;
  bitmap = CreateDib32(static_cast<int>(width), static_cast<int>(height), &dest);
  row.resize(static_cast<size_t>(width) * 4);
  while (info.output_scanline < info.output_height) {
    uint32_t* line = dest + static_cast<size_t>(info.output_scanline) * width;
    JSAMPROW target = cmyk ? row.data() : reinterpret_cast<JSAMPROW>(line);
    jpeg_read_scanlines(&info, &target, 1);
    if (cmyk)
      for (int64_t x = 0; x < width; ++x) line[x] = CmykToRgb(&row[x * 4]);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  out.SetBitmap(std::move(bitmap), static_cast<int>(width), static_cast<int>(height));
}

}  // namespace kolomir::ui
