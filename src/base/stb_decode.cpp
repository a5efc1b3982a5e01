#include "base/stb_decode.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace kolomir {
namespace {

// The budget of the decoding under way; nothing is counted outside one.
DecodeBudget* current = nullptr;

// Each block carries its size in front, as STBI_FREE is given none.
constexpr size_t kHeader = alignof(std::max_align_t);

size_t SizeOf(void* p) {
  size_t size = 0;
  std::memcpy(&size, static_cast<unsigned char*>(p) - kHeader, sizeof size);
  return size;
}

}  // namespace
}  // namespace kolomir

// stb_image's allocation (stb_image.c).
extern "C" {
void* KolomirStbAllocate(size_t size) noexcept {
  using kolomir::current;
  if (size > SIZE_MAX - kolomir::kHeader || (current && !current->Take(size))) return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(size + kolomir::kHeader));
  if (!block) {
    if (current) current->Give(size);
    return nullptr;
  }
  std::memcpy(block, &size, sizeof size);
  return block + kolomir::kHeader;
}

void KolomirStbRelease(void* p) noexcept {
  if (!p) return;
  if (kolomir::current) kolomir::current->Give(kolomir::SizeOf(p));
  std::free(static_cast<unsigned char*>(p) - kolomir::kHeader);
}

// The old block still counts until the new one is made: the peak is both.
void* KolomirStbReallocate(void* p, size_t size) noexcept {
  if (!p) return KolomirStbAllocate(size);
  void* fresh = KolomirStbAllocate(size);
  if (!fresh) return nullptr;
  const size_t old = kolomir::SizeOf(p);
  std::memcpy(fresh, p, old < size ? old : size);
  KolomirStbRelease(p);
  return fresh;
}
}

#include <stb_image.h>

extern "C" stbi_uc* KolomirLoadGif(stbi_uc const* buffer, int len, int** delays, int* x, int* y,
                                   int* z);

namespace kolomir {
namespace {

uint32_t Be32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Every chunk up to IEND lies inside the file, and IHDR gives a canvas that fits. An empty IDAT
// before any data is refused too: stb would read it into a buffer it does not have yet (a null
// pointer), which the compiler may take to mean the buffer exists and drop stb's later test for
// a picture without data. No encoder writes one.
bool PngFits(std::span<const uint8_t> b, int64_t room) {
  if (b.size() < 33 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
  if (!PictureFits(Be32(b, 16), Be32(b, 20), 1, room)) return false;
  size_t at = 8;
  bool data = false;
  while (b.size() - at >= 12) {
    const uint64_t length = Be32(b, at);
    if (length > b.size() - at - 12) return false;
    if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0) return true;
    if (std::memcmp(b.data() + at + 4, "IDAT", 4) == 0) {
      if (length == 0 && !data) return false;
      data = true;
    }
    at += 12 + static_cast<size_t>(length);
  }
  return false;
}

size_t SkipSubBlocks(std::span<const uint8_t> bytes, size_t pos) {
  while (pos < bytes.size()) {
    size_t length = bytes[pos++];
    if (length == 0) return pos;
    pos += length;
  }
  return SIZE_MAX;
}

size_t SkipColorTable(uint8_t flags, size_t pos) {
  return (flags & 0x80) ? pos + (3u << ((flags & 7) + 1)) : pos;
}

// stb keeps the canvas, its background and its history (9 bytes a pixel) besides the frames.
bool GifFits(std::span<const uint8_t> b, int64_t room) {
  const int frames = CountGifFrames(b);
  const int64_t width = b[6] | b[7] << 8, height = b[8] | b[9] << 8;
  return frames > 0 && PictureFits(width, height, frames, room) &&
         width * height * (9 + 4 * int64_t{frames}) <= kDecoderBytes;
}

struct Decoding {
  explicit Decoding(DecodeBudget& budget) { current = &budget; }
  ~Decoding() { current = nullptr; }
};

}  // namespace

void StbFree::operator()(void* p) const { stbi_image_free(p); }

int CountGifFrames(std::span<const uint8_t> bytes) {
  if (bytes.size() < 13) return 0;
  size_t pos = SkipColorTable(bytes[10], 13);
  int frames = 0;
  while (pos < bytes.size()) {
    uint8_t kind = bytes[pos++];
    if (kind == 0x21) {
      pos = SkipSubBlocks(bytes, pos + 1);
    } else if (kind == 0x2C && pos + 10 <= bytes.size()) {
      pos = SkipSubBlocks(bytes, SkipColorTable(bytes[pos + 8], pos + 9) + 1);
      ++frames;
    } else {
      break;
    }
  }
  return frames;
}

bool IsPng(std::span<const uint8_t> b) {
  return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1A\n", 8) == 0;
}

bool IsGif(std::span<const uint8_t> b) {
  return b.size() >= 13 && std::memcmp(b.data(), "GIF8", 4) == 0;
}

std::optional<StbPicture> DecodePngOrGif(std::span<const uint8_t> bytes, DecodeBudget& budget) {
  const bool gif = IsGif(bytes);
  if (gif ? !GifFits(bytes, budget.Room()) : !IsPng(bytes) || !PngFits(bytes, budget.Room()))
    return std::nullopt;
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  Decoding decoding(budget);
  const int length = static_cast<int>(bytes.size());
  StbPicture picture;
  int comp = 0, depth = 1;  // frames
  int* delays = nullptr;
  picture.rgba.reset(gif ? KolomirLoadGif(bytes.data(), length, &delays, &picture.width,
                                          &picture.height, &depth)
                         : stbi_load_from_memory(bytes.data(), length, &picture.width,
                                                 &picture.height, &comp, 4));
  picture.delays.reset(delays);
  if (!picture.rgba || !PictureFits(picture.width, picture.height, depth, budget.Room()))
    return std::nullopt;
  picture.frames = depth;
  return picture;
}

}  // namespace kolomir
