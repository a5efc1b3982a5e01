#include "picture_decode.h"

#include <stb_image.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

#include "base/bmp.h"
#include "picture_headers.h"

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace kolomir::check {
namespace {

using Bytes = std::span<const unsigned char>;

// The menu's limits: pictures with more pixels, or a side over 65535, are refused before decoding;
// the page view reads no picture file over 32 MB and stb no side over 16384.
constexpr int64_t kMaxPicturePixels = 64ll * 1024 * 1024;
constexpr size_t kMaxPageFileSize = 32ull * 1024 * 1024;
constexpr int kMaxStbSide = 16384;

uint32_t U16(Bytes b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8;
}
uint32_t U32(Bytes b, size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

DecodedPicture Refused(std::string why) {
  DecodedPicture out;
  out.problem = std::move(why);
  return out;
}

// The framework's size check: "... image is not valid" or "... image is too large (W x H pixels)".
std::string SizeProblem(int64_t width, int64_t height, const char* kind) {
  if (width <= 0 || height <= 0) return std::string(kind) + " image is not valid";
  if (width * height > kMaxPicturePixels || width > 65535 || height > 65535)
    return std::string(kind) + " image is too large (" + std::to_string(width) + " x " +
           std::to_string(height) + " pixels)";
  return "";
}

DecodedPicture Sized(int64_t width, int64_t height, const char* kind) {
  DecodedPicture out;
  out.problem = SizeProblem(width, height, kind);
  if (out.problem.empty()) {
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
  }
  return out;
}

// The framework's bitmap header checks (every format GDI draws: palettes, bit fields, RLE); the
// pixels come from the portable reader where it reads the format.
DecodedPicture Bitmap(Bytes b, bool wantPixels) {
  const DecodedPicture invalid = Refused("Bitmap image is not valid");
  constexpr size_t kFileHeader = 14;
  if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M') return invalid;
  const uint32_t size = U32(b, kFileHeader);
  int64_t width, height;
  uint32_t bits, compression = 0, colorsUsed = 0, sizeImage = 0;
  if (size == 12) {
    width = U16(b, 18), height = U16(b, 20), bits = U16(b, 24);
  } else {
    if (size < 40 || size > 124 || b.size() < kFileHeader + size) return invalid;
    width = static_cast<int32_t>(U32(b, 18));
    height = static_cast<int32_t>(U32(b, 22));
    if (U16(b, 26) != 1) return invalid;
    bits = U16(b, 28), compression = U32(b, 30), sizeImage = U32(b, 34), colorsUsed = U32(b, 46);
  }
  constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return invalid;
  if ((compression == kRle8 && bits != 8) || (compression == kRle4 && bits != 4)) return invalid;
  if (compression == kBitfields && bits != 16 && bits != 32) return invalid;
  if (compression > kBitfields) return invalid;
  if (width <= 0 || height == 0) return invalid;
  if (height < 0 && compression != kRgb && compression != kBitfields) return invalid;
  const int64_t rows = height < 0 ? -height : height;
  if (std::string problem = SizeProblem(width, rows, "Bitmap"); !problem.empty())
    return Refused(problem);
  const uint64_t entry = size == 12 ? 3 : 4;
  const uint64_t colors = bits <= 8 ? (colorsUsed ? colorsUsed : 1u << bits) : colorsUsed;
  if (bits <= 8 && colors > (1u << bits)) return invalid;
  const uint64_t masks = (compression == kBitfields && size == 40) ? 12 : 0;
  const uint64_t infoSize = size + masks + colors * entry;
  uint64_t offBits = U32(b, 10);
  if (offBits == 0 || offBits < 14 + infoSize) offBits = 14 + infoSize;
  const uint64_t pixelBytes =
      compression == kRle8 || compression == kRle4
          ? sizeImage
          : ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4 * static_cast<uint64_t>(rows);
  if ((compression == kRle8 || compression == kRle4) && sizeImage == 0) return invalid;
  if (offBits > b.size() || pixelBytes > b.size() - offBits) return invalid;
  DecodedPicture out = Sized(width, rows, "Bitmap");
  if (wantPixels)
    if (std::optional<Bitmap32> decoded = DecodeBmp(b, nullptr))
      out.pixels = std::move(decoded->pixels);
  return out;
}

struct JpegErrors {
  jpeg_error_mgr base;
  jmp_buf jump;
  bool ended;
  bool cutOff;
  char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegErrors*>(info->err);
  err->base.format_message(info, err->message);
  longjmp(err->jump, 1);
}

// A file that ends early: libjpeg finds no more data (and adds an end marker) and then runs into
// that marker inside the scan data. A whole file that lacks only its end marker gives the first
// warning alone.
void OnJpegMessage(j_common_ptr info, int level) {
  auto* err = reinterpret_cast<JpegErrors*>(info->err);
  if (level >= 0) return;
  if (err->base.msg_code == JWRN_JPEG_EOF) err->ended = true;
  if (err->base.msg_code == JWRN_HIT_MARKER && err->ended) err->cutOff = true;
}

// libjpeg decodes every row, as the menu does; it pads a file that ends early and says so.
DecodedPicture Jpeg(Bytes b) {
  jpeg_decompress_struct info{};
  JpegErrors err{};
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnJpegError;
  err.base.emit_message = OnJpegMessage;
  std::vector<JSAMPLE> row;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return Refused(std::string("JPEG image is not valid: ") + err.message);
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, b.data(), static_cast<unsigned long>(b.size()));
  jpeg_read_header(&info, TRUE);
  const int64_t width = info.image_width, height = info.image_height;
  if (std::string problem = SizeProblem(width, height, "JPEG"); !problem.empty()) {
    jpeg_destroy_decompress(&info);
    return Refused(problem);
  }
  info.out_color_space = JCS_RGB;
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
    info.out_color_space = JCS_CMYK;
  jpeg_start_decompress(&info);
  row.resize(static_cast<size_t>(info.output_width) * info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW target = row.data();
    jpeg_read_scanlines(&info, &target, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  DecodedPicture out = Sized(width, height, "JPEG");
  out.cutOff = err.cutOff;
  return out;
}

// The first image of the icon file, as the framework takes it; the system reads it as a bitmap
// (a BITMAPINFOHEADER) or a PNG.
DecodedPicture Icon(Bytes b) {
  const DecodedPicture invalid = Refused("Icon image is not valid");
  if (b.size() < 22 || b[0] || b[1] || b[2] != 1 || b[3]) return invalid;
  if (U16(b, 4) == 0) return invalid;
  const int width = b[6] ? b[6] : 256, height = b[7] ? b[7] : 256;
  const uint32_t size = U32(b, 14), offset = U32(b, 18);
  if (offset > b.size() || size == 0 || size > b.size() - offset) return invalid;
  const Bytes image = b.subspan(offset, size);
  const bool png = image.size() >= 8 && std::memcmp(image.data(), "\x89PNG\r\n\x1A\n", 8) == 0;
  const bool dib = image.size() >= 40 && U32(image, 0) == 40;
  if (!png && !dib) return invalid;
  return Sized(width, height, "Icon");
}

int64_t HundredthsOfMmToPixels(int64_t value) {
  return (value * 96 + 1270) / 2540;
}

DecodedPicture EnhMetafile(Bytes b) {
  const DecodedPicture invalid = Refused("Metafile is not valid");
  if (b.size() < 88 || U32(b, 0) != 1 || U32(b, 40) != 0x464D4520) return invalid;
  if (U32(b, 48) > b.size()) return invalid;
  const auto frame = [&](size_t at) {
    return static_cast<int64_t>(static_cast<int32_t>(U32(b, at)));
  };
  return Sized(HundredthsOfMmToPixels(frame(32) - frame(24)),
               HundredthsOfMmToPixels(frame(36) - frame(28)), "Metafile");
}

// Only placeable metafiles state their size, so only they are read.
DecodedPicture WinMetafile(Bytes b) {
  const DecodedPicture invalid = Refused("Metafile is not valid");
  constexpr size_t kPlaceable = 22;
  if (b.size() < kPlaceable + 18 || U32(b, 0) != 0x9AC6CDD7u) return invalid;
  const auto s16 = [&](size_t at) {
    return static_cast<int64_t>(static_cast<int16_t>(U16(b, at)));
  };
  const int64_t inch = U16(b, 14);
  if (inch == 0) return invalid;
  // The metafile proper: a header of 9 words, type 1 or 2.
  const Bytes body = b.subspan(kPlaceable);
  if ((U16(body, 0) != 1 && U16(body, 0) != 2) || U16(body, 2) != 9) return invalid;
  return Sized((std::abs(s16(10) - s16(6)) * 96 + inch / 2) / inch,
               (std::abs(s16(12) - s16(8)) * 96 + inch / 2) / inch, "Metafile");
}

// Skips a chain of GIF data sub-blocks; the position after it, or npos when it is cut off.
size_t SkipSubBlocks(Bytes b, size_t pos) {
  while (pos < b.size()) {
    const size_t length = b[pos++];
    if (length == 0) return pos;
    pos += length;
  }
  return std::string::npos;
}

size_t SkipColorTable(unsigned char flags, size_t pos) {
  return (flags & 0x80) ? pos + (3u << ((flags & 7) + 1)) : pos;
}

int CountGifFrames(Bytes b) {
  if (b.size() < 13) return 0;
  size_t pos = SkipColorTable(b[10], 13);
  int frames = 0;
  while (pos < b.size()) {
    const unsigned char kind = b[pos++];
    if (kind == 0x21) {
      pos = SkipSubBlocks(b, pos + 1);
    } else if (kind == 0x2C && pos + 10 <= b.size()) {
      pos = SkipSubBlocks(b, SkipColorTable(b[pos + 8], pos + 9) + 1);
      ++frames;
    } else {
      break;
    }
  }
  return frames;
}

struct StbFree {
  void operator()(void* p) const { stbi_image_free(p); }
};

// PNG and GIF as the view reads them: stb's header first, the size limits, then every frame.
DecodedPicture Stb(Bytes b, bool gif) {
  const char* kind = gif ? "GIF" : "PNG";
  const int length = static_cast<int>(b.size());
  int width = 0, height = 0, comp = 0;
  if (!stbi_info_from_memory(b.data(), length, &width, &height, &comp))
    return Refused(std::string("the ") + kind + " header is damaged or " + kind + " sides over " +
                   std::to_string(kMaxStbSide) + " pixels");
  const int frames = gif ? std::max(CountGifFrames(b), 1) : 1;
  if (std::string problem = SizeProblem(width, int64_t{height} * frames, kind); !problem.empty())
    return Refused(problem);
  int* delays = nullptr;
  int depth = 1;
  std::unique_ptr<stbi_uc, StbFree> pixels(
      gif ? stbi_load_gif_from_memory(b.data(), length, &delays, &width, &height, &depth, &comp, 4)
          : stbi_load_from_memory(b.data(), length, &width, &height, &comp, 4));
  std::unique_ptr<int, StbFree> freeDelays(delays);
  if (!pixels) return Refused(std::string("the ") + kind + " data are damaged or cut off");
  return Sized(width, height, kind);
}

bool Starts(Bytes b, const char* magic, size_t n) {
  return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
}

}  // namespace

DecodedPicture DecodeFramework(Bytes bytes, Decoder decoder, bool wantPixels) {
  switch (decoder) {
    case Decoder::Bitmap:
      return Bitmap(bytes, wantPixels);
    case Decoder::Jpeg:
      return Jpeg(bytes);
    case Decoder::Icon:
      return Icon(bytes);
    case Decoder::EnhMetafile:
      return EnhMetafile(bytes);
    default:
      return WinMetafile(bytes);
  }
}

DecodedPicture DecodeForPage(Bytes bytes) {
  if (bytes.size() > kMaxPageFileSize)
    return Refused("the page view reads no picture file over 32 MB");
  if (Starts(bytes, "BM", 2)) return Bitmap(bytes, false);
  if (Starts(bytes, "\xFF\xD8", 2)) return Jpeg(bytes);
  if (Starts(bytes, "\x89PNG", 4)) return Stb(bytes, false);
  if (Starts(bytes, "GIF8", 4)) return Stb(bytes, true);
  return Refused("not a BMP, JPEG, PNG or GIF picture");
}

bool JpegCutOff(Bytes bytes) {
  return Jpeg(bytes).cutOff;
}

std::string KnownKind(Bytes b) {
  switch (ReadPictureHeader(b).kind) {
    case PictureKind::Bmp:
      return "a BMP picture";
    case PictureKind::Jpeg:
      return "a JPEG picture";
    case PictureKind::Png:
      return "a PNG picture";
    case PictureKind::Gif:
      return "a GIF picture";
    case PictureKind::Icon:
      return "an icon";
    case PictureKind::Wmf:
    case PictureKind::Emf:
      return "a metafile";
    default:
      return "";
  }
}

std::string ForeignKind(Bytes b) {
  if (b.size() >= 12 && Starts(b, "RIFF", 4) && std::memcmp(b.data() + 8, "WEBP", 4) == 0)
    return "a WebP picture";
  if (Starts(b, "II*\0", 4) || Starts(b, "MM\0*", 4)) return "a TIFF picture";
  if (Starts(b, "8BPS", 4)) return "a Photoshop file";
  if (b.size() >= 12 && std::memcmp(b.data() + 4, "ftyp", 4) == 0) {
    const std::string brand(reinterpret_cast<const char*>(b.data()) + 8, 4);
    if (brand == "avif" || brand == "avis") return "an AVIF picture";
    if (brand.starts_with("hei") || brand.starts_with("mif") || brand == "heix")
      return "a HEIF picture";
  }
  if (Starts(b, "%PDF", 4)) return "a PDF document";
  std::string_view head(reinterpret_cast<const char*>(b.data()), std::min<size_t>(b.size(), 256));
  if (head.find("<svg") != std::string_view::npos) return "an SVG drawing";
  return "";
}

}  // namespace kolomir::check
