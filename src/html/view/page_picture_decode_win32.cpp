// Decoding the pictures of a page into premultiplied 32-bit DIBs.
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/file.h"
#include "html/view/page_pictures_win32.h"
#include "ui/picture.h"

namespace kolomir::html {
namespace {

// Also keeps the byte count within an int, which FromStb needs for its cast to stb's length
// argument.
constexpr int64_t kMaxFileSize = 32ll * 1024 * 1024;
constexpr int kDefaultGifDelay = 100;  // ms, for frames that give none
constexpr int kMinGifDelay = 20;       // as browsers do: 0 or 10 ms would spin

// A missing, empty or oversized file gives an empty vector, which matches no signature in
// LoadPagePicture and so ends as nullptr. A short read keeps only the bytes that arrived.
std::vector<uint8_t> ReadLimited(const std::string& path) {
  InputFile file = InputFile::Open(path, InputFile::Sharing::Read);
  if (!file.IsOpen()) return {};
  int64_t size = file.Size();
  if (size <= 0 || size > kMaxFileSize) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  int64_t got = file.Read(bytes.data(), size);
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

// The size test must come first: memcmp would read past the end of a shorter file.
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
    // Only ever set, so one flag passed for several frames ends true if any of them has such a
    // pixel.
    if (a != 255) alpha = true;
    // Division truncates: a channel of 200 at alpha 128 becomes 25600 / 255 = 100.
    bits[i] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
  }
  return frame;
}

// Leaves alpha false and delays empty: the picture is opaque and has a single frame.
std::shared_ptr<PagePicture> FromFramework(const std::vector<uint8_t>& bytes, bool jpeg) {
  ui::TPicture decoded;
  if (jpeg) {
    ui::DecodeJpeg(bytes, decoded);
  } else {
    ui::DecodeBitmap(bytes, decoded);
  }
  auto picture = std::make_shared<PagePicture>();
  picture->width = decoded.Width();
  picture->height = decoded.Height();
  std::vector<uint32_t> pixels = decoded.Pixels();
  uint32_t* bits = nullptr;
  picture->frames.push_back(ui::CreateDib32(picture->width, picture->height, &bits));
  for (size_t i = 0; i < pixels.size(); ++i) bits[i] = pixels[i] | 0xFF000000u;
  return picture;
}

// Skips a chain of GIF data sub-blocks; the position after it, or npos when it is cut off.
size_t SkipSubBlocks(const std::vector<uint8_t>& bytes, size_t pos) {
  while (pos < bytes.size()) {
    size_t length = bytes[pos++];
    if (length == 0) return pos;
    // May step past the end; the loop test then turns that into npos.
    pos += length;
  }
  return std::string::npos;
}

// The top bit says a table follows, the low three bits its size: flags 0x87 give 3 << 8 = 768
// bytes, 0x07 gives none.
size_t SkipColorTable(uint8_t flags, size_t pos) {
  return (flags & 0x80) ? pos + (3u << ((flags & 7) + 1)) : pos;
}

// The frames of a GIF, counted from its block structure before stb allocates one per frame.
int CountGifFrames(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 13) return 0;
  // The signature and screen descriptor take 13 bytes, with the flags at byte 10.
  size_t pos = SkipColorTable(bytes[10], 13);
  int frames = 0;
  while (pos < bytes.size()) {
    uint8_t kind = bytes[pos++];
    if (kind == 0x21) {
      // The extra byte is the extension's label. An npos result ends the loop.
      pos = SkipSubBlocks(bytes, pos + 1);
    } else if (kind == 0x2C && pos + 10 <= bytes.size()) {
      // Past the separator come nine descriptor bytes, flags last, then an optional colour table
      // and the LZW code size byte. A frame whose data is cut off still counts.
      pos = SkipSubBlocks(bytes, SkipColorTable(bytes[pos + 8], pos + 9) + 1);
      ++frames;
    } else {
      break;
    }
  }
  return frames;
}

// What stb_image allocated, freed on every path: a frame that cannot become a bitmap raises.
struct StbFree {
  void operator()(void* p) const { stbi_image_free(p); }
};
using StbPixels = std::unique_ptr<stbi_uc, StbFree>;
using StbDelays = std::unique_ptr<int, StbFree>;

std::shared_ptr<PagePicture> FromStb(const std::vector<uint8_t>& bytes, bool gif) {
  int width = 0, height = 0, comp = 0;
  int length = static_cast<int>(bytes.size());
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &comp)) return nullptr;
  int frames = gif ? std::max(CountGifFrames(bytes), 1) : 1;
  // stb returns the frames stacked in one block, so ten frames of 100 x 80 are checked as 100 x
  // 800.
  ui::CheckPictureSize(width, int64_t{height} * frames, gif ? "GIF" : "PNG");
  int* gifDelays = nullptr;
  int depth = 1;
  StbPixels rgba(gif ? stbi_load_gif_from_memory(bytes.data(), length, &gifDelays, &width, &height,
                                                 &depth, &comp, 4)
                     : stbi_load_from_memory(bytes.data(), length, &width, &height, &comp, 4));
  StbDelays delays(gifDelays);
  if (!rgba) return nullptr;
  auto picture = std::make_shared<PagePicture>();
  picture->width = width;
  picture->height = height;
  size_t frameBytes = static_cast<size_t>(width) * height * 4;
  for (int i = 0; i < depth; ++i) {
    picture->frames.push_back(
        MakeFrame(rgba.get() + i * frameBytes, width, height, picture->alpha));
    // A delay under the minimum becomes the default rather than the minimum: 10 gives 100, while
    // 20 stays 20. A PNG has no delays and gets 100 too.
    int delay = delays && delays.get()[i] >= kMinGifDelay ? delays.get()[i] : kDefaultGifDelay;
    picture->delays.push_back(delay);
    picture->cycle += delay;
  }
  return picture;
}

}  // namespace

// Every failure, thrown or returned, reaches the caller as nullptr.
std::shared_ptr<PagePicture> LoadPagePicture(const std::string& path) {
  try {
    std::vector<uint8_t> bytes = ReadLimited(path);
    if (StartsWith(bytes, "BM")) return FromFramework(bytes, false);
    if (StartsWith(bytes, "\xFF\xD8")) return FromFramework(bytes, true);
    if (StartsWith(bytes, "\x89PNG")) return FromStb(bytes, false);
    if (StartsWith(bytes, "GIF8")) return FromStb(bytes, true);
  } catch (...) {
    // A broken picture is shown as a placeholder; the page goes on.
  }
  return nullptr;
}

// With delays 100, 50, 200 the cycle is 350: at 480 ms t is 130, the first frame takes off 100,
// and 30 < 50 picks index 1.
size_t PagePicture::FrameIndexAt(uint32_t elapsedMs) const {
  if (frames.size() < 2 || cycle <= 0) return 0;
  int t = static_cast<int>(elapsedMs % static_cast<uint32_t>(cycle));
  for (size_t i = 0; i < delays.size() && i < frames.size(); ++i) {
    if (t < delays[i]) return i;
    t -= delays[i];
  }
  return frames.size() - 1;
}

}  // namespace kolomir::html
