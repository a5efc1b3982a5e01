/*
 * Converts picture files held in memory to Bitmap32 and back through the stb libraries, without
 * touching the disc. Decoding packs stb's R, G, B, A bytes into 0xAARRGGBB words; Bytes undoes
 * that for the two encoders, whose output Append collects.
 */
#include "picture_io.h"

#include <cstring>

// Static, so that these copies never meet the menu's own stb_image in one link.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image.h>
#include <stb_image_write.h>

namespace kolomir::art {
namespace {

// The writer may call this many times for one picture, so the pieces are added at the end of the
// vector passed as context.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Shifting makes the order independent of the machine: 0x80102030 gives 10 20 30, followed by 80
// when channels is 4.
std::vector<unsigned char> Bytes(const Bitmap32& picture, int channels) {
  std::vector<unsigned char> bytes;
  bytes.reserve(picture.pixels.size() * channels);
  for (uint32_t p : picture.pixels) {
    bytes.push_back(static_cast<unsigned char>(p >> 16));
    bytes.push_back(static_cast<unsigned char>(p >> 8));
    bytes.push_back(static_cast<unsigned char>(p));
    if (channels == 4) bytes.push_back(static_cast<unsigned char>(p >> 24));
  }
  return bytes;
}

}  // namespace

std::optional<Bitmap32> DecodePicture(std::span<const unsigned char> file, std::string* problem) {
  auto fail = [&](const std::string& why) -> std::optional<Bitmap32> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  if (file.empty() || file.size() > static_cast<size_t>(INT32_MAX)) return fail("empty file");
  const int size = static_cast<int>(file.size());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(file.data(), size, &w, &h, &n))
    return fail("not a PNG, GIF, JPEG or BMP picture");
  // The product is taken in 64 bits. A picture of 8192 x 8192 just fits the pixel limit, while
  // 16384 x 16384 passes the side limit but fails this one.
  if (w <= 0 || h <= 0 || w > kMaxArtSide || h > kMaxArtSide || int64_t{w} * h > kMaxArtPixels)
    return fail(std::to_string(w) + " x " + std::to_string(h) + " pixels is too large");
  // The final 4 asks for RGBA whatever the file holds, so the loop below can step by four bytes; n
  // still reports the file's own channel count.
  unsigned char* rgba = stbi_load_from_memory(file.data(), size, &w, &h, &n, 4);
  if (!rgba) {
    const char* why = stbi_failure_reason();
    return fail(why && *why ? std::string("damaged picture (") + why + ")" : "damaged picture");
  }
  Bitmap32 out(w, h);
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const unsigned char* p = rgba + 4 * i;
    // Widened before the shift, since an alpha of 128 or more would not fit a signed int at bit
    // 24.
    out.pixels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
  stbi_image_free(rgba);
  return out;
}

std::vector<unsigned char> EncodePng(const Bitmap32& picture, bool withAlpha) {
  const int channels = withAlpha ? 4 : 3;
  const std::vector<unsigned char> bytes = Bytes(picture, channels);
  std::vector<unsigned char> out;
  stbi_write_png_to_func(Append, &out, picture.width, picture.height, channels, bytes.data(),
                         picture.width * channels);
  return out;
}

std::vector<unsigned char> EncodeJpeg(const Bitmap32& picture, int quality) {
  const std::vector<unsigned char> bytes = Bytes(picture, 3);
  std::vector<unsigned char> out;
  stbi_write_jpg_to_func(Append, &out, picture.width, picture.height, 3, bytes.data(), quality);
  return out;
}

}  // namespace kolomir::art
