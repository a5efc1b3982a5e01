// Decoding the pictures of a page into premultiplied 32-bit DIBs.
#include <cstring>
#include <memory>

#include "base/file.h"
#include "base/jpeg_decode.h"
#include "base/picture_layout.h"
#include "base/stb_decode.h"
#include "html/view/page_pictures_win32.h"
#include "ui/picture.h"

namespace kolomir::html {
namespace {

constexpr int kDefaultGifDelay = 100;  // ms, for frames that give none
constexpr int kMinGifDelay = 20;       // as browsers do: 0 or 10 ms would spin

// A missing, empty or oversized file gives an empty vector, which no signature in LoadPagePicture
// matches through StartsWith.
std::vector<uint8_t> ReadLimited(const std::string& path) {
  InputFile file = InputFile::Open(path, InputFile::Sharing::Read);
  if (!file.IsOpen()) return {};
  int64_t size = file.Size();
  if (size <= 0 || size > kPictureFileBytes) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  int64_t got = file.Read(bytes.data(), size);
  // A short read keeps only the bytes that arrived; a failed one keeps none.
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

bool StartsWith(const std::vector<uint8_t>& bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// One frame from RGBA rows, premultiplied for AlphaBlend.
ui::Bitmap MakeFrame(const uint8_t* rgba, int width, int height, bool& alpha) {
  uint32_t* bits = nullptr;
  ui::Bitmap frame = ui::CreateDib32(width, height, &bits);
  size_t count = static_cast<size_t>(width) * height;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = rgba + 4 * i;
    uint32_t a = p[3];
    // The flag is only ever set here, so passing the same one for each frame tells whether any
    // frame has transparency.
    if (a != 255) alpha = true;
    // The division rounds down: RGBA 200, 100, 0 at alpha 128 gives 100, 50, 0 and is stored as
    // 0x80643200.
    bits[i] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
  }
  return frame;
}

// Lets the JPEG decoder write straight into the DIB that becomes the picture; the pointer handed
// out is good only while that bitmap lives.
struct DibSink final : PixelSink {
  uint32_t* Pixels(int width, int height) override {
    uint32_t* bits = nullptr;
    picture.SetBitmap(ui::CreateDib32(width, height, &bits), width, height);
    return bits;
  }
  ui::TPicture picture;
};

// BMP and JPEG through the framework's decoders, made opaque in place: no second copy.
std::shared_ptr<PagePicture> FromFramework(const std::vector<uint8_t>& bytes, bool jpeg,
                                           int64_t room) {
  ui::TPicture decoded;
  if (jpeg) {
    DibSink sink;
    DecodeBudget budget(room);
    DecodeJpegPixels(bytes, sink, budget);
    decoded = std::move(sink.picture);
  } else {
    const BitmapLayout layout = CheckBitmapLayout(bytes);
    // The size is checked before DecodeBitmap runs; the JPEG branch hands its decoder a budget
    // instead.
    if (!PictureFits(layout.width, layout.height, 1, room)) return nullptr;
    ui::DecodeBitmap(bytes, decoded);
  }
  auto picture = std::make_shared<PagePicture>();
  picture->width = decoded.Width();
  picture->height = decoded.Height();
  ui::Bitmap frame = decoded.TakeBitmap();
  // GetObjectW fills a whole DIBSECTION only for a DIB section. Any other bitmap returns a smaller
  // size and is refused, since its pixels cannot be reached through a pointer.
  DIBSECTION dib{};
  if (!frame || GetObjectW(frame.get(), sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits)
    return nullptr;
  // GDI may batch its drawing, so it must finish before the pixels are touched directly.
  GdiFlush();
  auto* bits = static_cast<uint32_t*>(dib.dsBm.bmBits);
  const size_t count = static_cast<size_t>(picture->width) * picture->height;
  // AlphaBlend would take a zero alpha byte as transparent. At alpha 255 premultiplied and plain
  // colours are equal, so 0x00112233 just becomes 0xFF112233.
  for (size_t i = 0; i < count; ++i) bits[i] |= 0xFF000000u;
  picture->frames.push_back(std::move(frame));
  return picture;
}

std::shared_ptr<PagePicture> FromStb(const std::vector<uint8_t>& bytes, int64_t room) {
  DecodeBudget budget(room);
  std::optional<StbPicture> decoded = DecodePngOrGif(bytes, budget);
  if (!decoded) return nullptr;
  auto picture = std::make_shared<PagePicture>();
  picture->width = decoded->width;
  picture->height = decoded->height;
  // The frames lie one after another in a single buffer: at 10 x 10 each takes 400 bytes, so frame
  // 2 starts at byte 800.
  const size_t frameBytes = static_cast<size_t>(decoded->width) * decoded->height * 4;
  const int* delays = decoded->delays.get();
  for (int i = 0; i < decoded->frames; ++i) {
    picture->frames.push_back(MakeFrame(decoded->rgba.get() + i * frameBytes, decoded->width,
                                        decoded->height, picture->alpha));
    // A delay below the minimum gets the default, not the minimum: 10 becomes 100, while 20 stays
    // 20.
    int delay = delays && delays[i] >= kMinGifDelay ? delays[i] : kDefaultGifDelay;
    picture->delays.push_back(delay);
    picture->cycle += delay;
  }
  return picture;
}

}  // namespace

int64_t PagePicture::Bytes() const {
  return int64_t{width} * height * 4 * static_cast<int64_t>(frames.size());
}

std::shared_ptr<PagePicture> LoadPagePicture(const std::string& path, int64_t room) {
  try {
    std::vector<uint8_t> bytes = ReadLimited(path);
    if (StartsWith(bytes, "BM")) return FromFramework(bytes, false, room);
    if (StartsWith(bytes, "\xFF\xD8")) return FromFramework(bytes, true, room);
    if (IsPng(bytes) || IsGif(bytes)) return FromStb(bytes, room);
  } catch (...) {
    // A broken picture is shown as a placeholder; the page goes on.
  }
  return nullptr;
}

size_t PagePicture::FrameIndexAt(uint32_t elapsedMs) const {
  if (frames.size() < 2 || cycle <= 0) return 0;
  // With delays 100, 50 and 200 the cycle is 350: at 480 ms t is 130, less 100 leaves 30, which is
  // under 50, so frame 1 shows.
  int t = static_cast<int>(elapsedMs % static_cast<uint32_t>(cycle));
  for (size_t i = 0; i < delays.size() && i < frames.size(); ++i) {
    if (t < delays[i]) return i;
    t -= delays[i];
  }
  return frames.size() - 1;
}

}  // namespace kolomir::html
