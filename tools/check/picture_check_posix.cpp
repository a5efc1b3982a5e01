// Pictures checked with the portable readers (see picture_check.h).
#include <cstdlib>

#include "base/text1250.h"
#include "file_bytes.h"
#include "picture_check.h"
#include "picture_headers.h"

namespace kolomir::check {
namespace {

// A file of exactly this size still passes the size test in Check; one byte more is refused.
constexpr int64_t kMaxPictureBytes = 256ll * 1024 * 1024;

// The extension without its dot, spelled as in the path. Separators are searched along with the
// dot, so a dot in a folder name does not count: "old.pics/back" gives "", and "back.old.bmp"
// gives "bmp".
std::string Extension(const std::string& path) {
  const size_t cut = path.find_last_of(".\\:/");
  if (cut == std::string::npos || path[cut] != '.') return "";
  return path.substr(cut + 1);
}

// Expects upper case, which CheckFrameworkPicture sees to. PNG and GIF are left out on purpose of
// the result: their extensions give Unknown and are refused before the file is read.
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
  // The case is told by the text of the BMP reader's message, so this string must stay the same as
  // the one the reader gives; otherwise compressed bitmaps are reported as problems. The 34 bytes
  // cover the last field read below, at 30 to 33.
  if (header.kind == PictureKind::Bmp &&
      header.problem == "compressed BMP files are not supported" && bytes.size() >= 34) {
    const auto le32 = [&](size_t at) {
      return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                  static_cast<uint32_t>(bytes[at + 3]) << 24);
    };
    const uint32_t compression = static_cast<uint32_t>(le32(30));
    // 1 and 2 are the run-length codings for 8 and 4 bits a pixel; with other values the reader's
    // problem stands. The stored height may be negative, so -480 is returned as 480.
    if (compression == 1 || compression == 2)
      return {PictureKind::Bmp, "", le32(18), std::abs(le32(22))};
  }
  return header;
}

// With anyPageKind set, expected is not looked at.
PictureCheck Check(const std::string& path, PictureKind expected, bool anyPageKind) {
  std::optional<FileBytes> file = ReadFileBytes(path, kMaxPictureBytes);
  if (!file) return {"the file cannot be read", 0, 0};
  if (file->size > kMaxPictureBytes) return {"the file is too large to be a picture", 0, 0};
  const PictureHeader header = Header(file->bytes);
  const bool kindOk = anyPageKind
                          ? header.kind == PictureKind::Bmp || header.kind == PictureKind::Jpeg ||
                                header.kind == PictureKind::Png || header.kind == PictureKind::Gif
                          : header.kind == expected;
  // The kind is judged before the header's own problem, so a damaged PNG named .bmp is reported as
  // a PNG and not as damaged.
  if (!kindOk) {
    if (header.kind == PictureKind::Unknown) return {"not a picture file", 0, 0};
    return {std::string("the file is ") + KindName(header.kind) + ", which " +
                (anyPageKind ? "pages cannot show" : "its extension does not say"),
            0, 0};
  }
  if (!header.problem.empty()) return {header.problem, 0, 0};
  return {"", header.width, header.height};
}

}  // namespace

PictureCheck CheckFrameworkPicture(const std::string& path) {
  const std::string ext = Extension(path);
  const PictureKind kind = KindOfExtension(UpperCaseAscii(ext));
  // The message quotes the extension as written, not the upper-case form used for the lookup; a
  // path without one gives "(.)".
  if (kind == PictureKind::Unknown) return {"Unknown picture file extension (." + ext + ")", 0, 0};
  return Check(path, kind, false);
}

PictureCheck CheckPagePicture(const std::string& path) {
  return Check(path, PictureKind::Unknown, true);
}

const char* PictureCheckDepth() {
  return "BMP pictures decoded in full; JPEG, PNG, GIF, ICO, WMF and EMF by signature and header";
}

}  // namespace kolomir::check
