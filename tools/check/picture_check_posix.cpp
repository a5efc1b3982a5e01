// Pictures checked with the portable readers (see picture_check.h).
#include <cstdlib>

#include "base/errors.h"
#include "base/jpeg_decode.h"
#include "base/picture_budget.h"
#include "base/picture_layout.h"
#include "base/stb_decode.h"
#include "base/text1250.h"
#include "file_bytes.h"
#include "picture_check.h"
#include "picture_headers.h"

namespace kolomir::check {
namespace {

struct DiscardingSink final : PixelSink {
  uint32_t* Pixels(int width, int height) override {
    pixels.assign(static_cast<size_t>(width) * height, 0);
    return pixels.data();
  }
  std::vector<uint32_t> pixels;
};

// The menu's own decoders and limits, where they run here: JPEG, PNG and GIF decoded in full
// within the picture budget, the size of the others held to it. "" when the menu shows it.
std::string MenuRefusal(const std::vector<unsigned char>& bytes, const PictureHeader& header,
                        bool page) {
  try {
    DecodeBudget budget;
    switch (header.kind) {
      case PictureKind::Jpeg: {
        DiscardingSink sink;
        DecodeJpegPixels(bytes, sink, budget);
        return "";
      }
      case PictureKind::Png:
      case PictureKind::Gif:
        return DecodePngOrGif(bytes, budget) ? "" : "the page view cannot decode it";
      case PictureKind::Icon:
        CheckIconLayout(bytes);
        return "";
      default:
        if (header.width > 0)
          CheckPictureFits(header.width, header.height,
                           header.kind == PictureKind::Bmp ? "Bitmap" : "Metafile");
        return "";
    }
  } catch (const Exception& e) {
    return page ? "the page view cannot decode it" : e.Message();
  }
}

std::string Extension(const std::string& path) {
  const size_t cut = path.find_last_of(".\\:/");
  if (cut == std::string::npos || path[cut] != '.') return "";
  return path.substr(cut + 1);
}

PictureKind KindOfExtension(const std::string& upper) {
  if (upper == "BMP") return PictureKind::Bmp;
  if (upper == "JPG" || upper == "JPEG") return PictureKind::Jpeg;
  if (upper == "ICO") return PictureKind::Icon;
  if (upper == "WMF") return PictureKind::Wmf;
  if (upper == "EMF") return PictureKind::Emf;
  return PictureKind::Unknown;
}

const char* KindName(PictureKind kind) {
  switch (kind) {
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
      return "a Windows metafile";
    case PictureKind::Emf:
      return "an enhanced metafile";
    default:
      return "no picture";
  }
}

// The menu decodes compressed (RLE) bitmaps through Windows; the portable reader does not, so only
// their header is checked here.
PictureHeader Header(const std::vector<unsigned char>& bytes) {
  PictureHeader header = ReadPictureHeader(bytes);
  if (header.kind == PictureKind::Bmp &&
      header.problem == "compressed BMP files are not supported" && bytes.size() >= 34) {
    const auto le32 = [&](size_t at) {
      return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                  static_cast<uint32_t>(bytes[at + 3]) << 24);
    };
    const uint32_t compression = static_cast<uint32_t>(le32(30));
    if (compression == 1 || compression == 2)
      return {PictureKind::Bmp, "", le32(18), std::abs(le32(22))};
  }
  return header;
}

PictureCheck Check(const std::string& path, PictureKind expected, bool anyPageKind) {
  std::optional<FileBytes> file = ReadFileBytes(path, kPictureFileBytes);
  if (!file) return {"the file cannot be read", 0, 0};
  if (file->size > kPictureFileBytes) return {"the file is too large to be a picture", 0, 0};
  const PictureHeader header = Header(file->bytes);
  const bool kindOk = anyPageKind
                          ? header.kind == PictureKind::Bmp || header.kind == PictureKind::Jpeg ||
                                header.kind == PictureKind::Png || header.kind == PictureKind::Gif
                          : header.kind == expected;
  if (!kindOk) {
    if (header.kind == PictureKind::Unknown) return {"not a picture file", 0, 0};
    return {std::string("the file is ") + KindName(header.kind) + ", which " +
                (anyPageKind ? "pages cannot show" : "its extension does not say"),
            0, 0};
  }
  if (!header.problem.empty()) return {header.problem, 0, 0};
  const std::string refusal = MenuRefusal(file->bytes, header, anyPageKind);
  if (!refusal.empty()) return {refusal, 0, 0};
  return {"", header.width, header.height};
}

}  // namespace

PictureCheck CheckFrameworkPicture(const std::string& path) {
  const std::string ext = Extension(path);
  const PictureKind kind = KindOfExtension(UpperCaseAscii(ext));
  if (kind == PictureKind::Unknown) return {"Unknown picture file extension (." + ext + ")", 0, 0};
  return Check(path, kind, false);
}

PictureCheck CheckPagePicture(const std::string& path) {
  return Check(path, PictureKind::Unknown, true);
}

const char* PictureCheckDepth() {
  return "BMP, JPEG, PNG and GIF pictures decoded in full with the menu's limits; ICO, WMF and EMF "
         "by signature and header";
}

}  // namespace kolomir::check
