/*
 * Recognises .iso names on Windows but refuses to open the images: RunXorriso and Extract only
 * give a reason and fail, so no ExtractedImage comes into being here and the destructor has
 * nothing to remove.
 */
#include "iso_image.h"

namespace kolomir::check {

bool IsIsoName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == ".iso";
}

int RunXorriso(const std::vector<std::string>&, std::string* output) {
  if (output) *output = "xorriso is a Linux tool";
  return -1;
}

std::optional<ExtractedImage> ExtractedImage::Extract(const std::string&, std::string* problem) {
  *problem =
      "this build cannot open ISO images: check the image with the Linux kolomir-check, "
      "or check the folder it was made from";
  return std::nullopt;
}

ExtractedImage::~ExtractedImage() = default;

}  // namespace kolomir::check
