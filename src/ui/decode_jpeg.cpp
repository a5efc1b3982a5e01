// JPEG through the portable decoder, straight into the picture's DIB.
#include "base/jpeg_decode.h"
#include "ui/picture.h"

namespace kolomir::ui {
namespace {

struct DibSink final : PixelSink {
  uint32_t* Pixels(int w, int h) override {
    uint32_t* bits = nullptr;
    bitmap = CreateDib32(w, h, &bits);
    width = w;
    height = h;
    return bits;
  }
  Bitmap bitmap;
  int width = 0, height = 0;
};

}  // namespace

void DecodeJpeg(const std::vector<uint8_t>& bytes, TPicture& out) {
  DibSink sink;
  DecodeBudget budget;
  DecodeJpegPixels(bytes, sink, budget);
  out.SetBitmap(std::move(sink.bitmap), sink.width, sink.height);
}

}  // namespace kolomir::ui
