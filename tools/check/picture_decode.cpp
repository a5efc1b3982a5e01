#include "picture_decode.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "base/bmp.h"
#include "base/errors.h"
#include "base/jpeg_decode.h"
#include "base/picture_budget.h"
#include "base/picture_layout.h"
#include "base/stb_decode.h"
#include "picture_headers.h"

namespace kolomir::check {
namespace {

using Bytes = std::span<const unsigned char>;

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

// The menu's size check within the picture budget: "... image is not valid" or "... image is too
// large (W x H pixels)".
std::string SizeProblem(int64_t width, int64_t height, const char* kind, int64_t frames = 1) {
  try {
    CheckPictureFits(width, height, kind, frames);
    return "";
  } catch (const Exception& e) {
    return e.Message();
  }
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

// The menu's bitmap checks (every format GDI draws: palettes, bit fields, RLE); the pixels come
// from the portable reader where it reads the format.
DecodedPicture Bitmap(Bytes b, bool wantPixels) {
  BitmapLayout layout;
  try {
    layout = CheckBitmapLayout(b);
  } catch (const Exception& e) {
    return Refused(e.Message());
  }
  DecodedPicture out = Sized(layout.width, layout.height, "Bitmap");
  if (wantPixels)
    if (std::optional<Bitmap32> decoded = DecodeBmp(b, nullptr))
      out.pixels = std::move(decoded->pixels);
  return out;
}

// Takes the rows and forgets them: only whether they decode matters here.
struct DiscardingSink final : PixelSink {
  uint32_t* Pixels(int w, int h) override {
    pixels.assign(static_cast<size_t>(w) * h, 0);
    width = w;
    height = h;
    return pixels.data();
  }
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
};

// The menu's JPEG decoder, to the last row and within the budget; it pads a file that ends early
// and says so.
DecodedPicture Jpeg(Bytes b) {
  DecodedPicture out;
  try {
    DiscardingSink sink;
    DecodeBudget budget;
    out.cutOff = DecodeJpegPixels(b, sink, budget);
    out.width = sink.width;
    out.height = sink.height;
  } catch (const Exception& e) {
    return Refused(e.Message());
  }
  return out;
}

// The first image of the icon file, as the framework takes it; the system reads it as a bitmap
// (a BITMAPINFOHEADER) or a PNG.
DecodedPicture Icon(Bytes b) {
  const DecodedPicture invalid = Refused("Icon image is not valid");
  IconLayout layout;
  try {
    layout = CheckIconLayout(b);
  } catch (const Exception& e) {
    return Refused(e.Message());
  }
  const Bytes image = b.subspan(layout.offset, layout.size);
  const bool png = image.size() >= 8 && std::memcmp(image.data(), "\x89PNG\r\n\x1A\n", 8) == 0;
  const bool dib = image.size() >= 40 && U32(image, 0) == 40;
  if (!png && !dib) return invalid;
  return Sized(layout.width, layout.height, "Icon");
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

// PNG and GIF as the view reads them, through its decoder: stb's header first, the budget, then
// every frame.
DecodedPicture Stb(Bytes b, bool gif) {
  const char* kind = gif ? "GIF" : "PNG";
  int width = 0, height = 0, comp = 0;
  if (b.size() > INT32_MAX ||
      !stbi_info_from_memory(b.data(), static_cast<int>(b.size()), &width, &height, &comp))
    return Refused(std::string("the ") + kind + " header is damaged or " + kind + " sides over " +
                   std::to_string(kMaxStbSide) + " pixels");
  const int frames = gif ? std::max(CountGifFrames(b), 1) : 1;
  if (std::string problem = SizeProblem(width, height, kind, frames); !problem.empty())
    return Refused(problem);
  DecodeBudget budget;
  if (!DecodePngOrGif(b, budget))
    return Refused(std::string("the ") + kind + " data are damaged or cut off");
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

DecodedPicture DecodeForPage(Bytes bytes, int64_t fileSize) {
  if (fileSize > kPictureFileBytes)
    return Refused("the page view reads no picture file over " +
                   std::to_string(kPictureFileBytes >> 20) + " MB");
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
