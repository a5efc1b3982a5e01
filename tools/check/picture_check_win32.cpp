// Pictures checked with the menu's own decoders: the framework's pictures by extension and the
// page view's pictures by contents; a JPEG is also decoded to its last row, as GDI never says
// that one ended early.
#include "base/errors.h"
#include "base/picture_budget.h"
#include "base/text1250.h"
#include "file_bytes.h"
#include "html/view/page_pictures_win32.h"
#include "picture_check.h"
#include "picture_decode.h"
#include "ui/picture.h"

namespace kolomir::check {
namespace {

bool IsJpeg(const std::string& path) {
  const std::string kind = UpperCaseAscii(ui::PictureExtension(path));
  return kind == "JPG" || kind == "JPEG";
}

bool CutOff(const std::string& path) {
  std::optional<FileBytes> file = ReadFileBytes(path, kPictureFileBytes);
  return file && file->bytes.size() >= 2 && file->bytes[0] == 0xFF && file->bytes[1] == 0xD8 &&
         JpegCutOff(file->bytes);
}

}  // namespace

PictureCheck CheckFrameworkPicture(const std::string& path, bool wantPixels) {
  try {
    ui::TPicture picture;
    picture.LoadFromFile(path);
    PictureCheck out{"", IsJpeg(path) && CutOff(path), picture.Width(), picture.Height(), nullptr};
    if (wantPixels) out.pixels = std::make_shared<const std::vector<uint32_t>>(picture.Pixels());
    return out;
  } catch (const Exception& e) {
    return Refused(e.Message());
  } catch (const std::exception&) {
    return Refused("the picture cannot be decoded");
  }
}

PictureCheck CheckPagePicture(const std::string& path) {
  std::shared_ptr<html::PagePicture> picture = html::LoadPagePicture(path);
  if (!picture) return Refused("the page view cannot decode it");
  PictureCheck out = Sized(picture->width, picture->height);
  out.cutOff = CutOff(path);
  return out;
}

std::string ForeignPictureKind(const std::string& path) {
  std::optional<FileBytes> file = ReadFileBytes(path, 4096);
  return file ? ForeignKind(file->bytes) : "";
}

std::string PictureKindOf(const std::string& path) {
  std::optional<FileBytes> file = ReadFileBytes(path, 4096);
  return file ? KnownKind(file->bytes) : "";
}

}  // namespace kolomir::check
