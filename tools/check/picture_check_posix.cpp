// Pictures checked with the portable decoding (see picture_check.h).
#include "base/picture_budget.h"
#include "base/text1250.h"
#include "file_bytes.h"
#include "picture_check.h"
#include "picture_decode.h"

namespace kolomir::check {
namespace {

// The last dot, backslash, colon or slash decides, so a dot in a folder name starts no extension:
// "a.b/logo" gives "" and "logo.old.JPG" gives "JPG".
std::string Extension(const std::string& path) {
  const size_t cut = path.find_last_of(".\\:/");
  if (cut == std::string::npos || path[cut] != '.') return "";
  return path.substr(cut + 1);
}

PictureCheck From(DecodedPicture&& d) {
  PictureCheck out{std::move(d.problem), d.cutOff, d.width, d.height, nullptr};
  // The pointer stays null when no pixels were decoded, so a reader has to test it first.
  if (!d.pixels.empty())
    out.pixels = std::make_shared<const std::vector<uint32_t>>(std::move(d.pixels));
  return out;
}

}  // namespace

PictureCheck CheckFrameworkPicture(const std::string& path, bool wantPixels) {
  const std::string ext = Extension(path);
  // Capitals serve the comparison only; the refusal below quotes the extension as written.
  const std::string kind = UpperCaseAscii(ext);
  Decoder decoder;
  if (kind == "BMP")
    decoder = Decoder::Bitmap;
  else if (kind == "JPG" || kind == "JPEG")
    decoder = Decoder::Jpeg;
  else if (kind == "ICO")
    decoder = Decoder::Icon;
  else if (kind == "EMF")
    decoder = Decoder::EnhMetafile;
  else if (kind == "WMF")
    decoder = Decoder::WinMetafile;
  else
    return Refused("Unknown picture file extension (." + ext + ")");
  std::optional<FileBytes> file = ReadFileBytes(path, kPictureFileBytes);
  if (!file) return Refused("Cannot open file " + path);
  // Tested here because DecodeFramework gets the bytes without the file's size and could not apply
  // this limit itself.
  if (file->size > kPictureFileBytes) return Refused("Out of memory");
  return From(DecodeFramework(file->bytes, decoder, wantPixels));
}

PictureCheck CheckPagePicture(const std::string& path) {
  std::optional<FileBytes> file = ReadFileBytes(path, kPictureFileBytes);
  if (!file) return Refused("the file cannot be read");
  // The size goes along because DecodeForPage refuses files over the limit itself, with its own
  // message.
  return From(DecodeForPage(file->bytes, file->size));
}

std::string ForeignPictureKind(const std::string& path) {
  // ForeignKind looks no further than the first 256 bytes, so the start is enough. An unreadable
  // file gives "", just as an unrecognised one does.
  std::optional<FileBytes> file = ReadFileBytes(path, 4096);
  return file ? ForeignKind(file->bytes) : "";
}

std::string PictureKindOf(const std::string& path) {
  std::optional<FileBytes> file = ReadFileBytes(path, 4096);
  return file ? KnownKind(file->bytes) : "";
}

}  // namespace kolomir::check
