// Picture files recognised by their signature, with the size their header gives: what a file is,
// for the messages. BMP files go through the portable BMP reader in full.
#pragma once

#include <span>
#include <string>

namespace kolomir::check {

enum class PictureKind { Unknown, Bmp, Jpeg, Png, Gif, Icon, Wmf, Emf };

struct PictureHeader {
  PictureKind kind = PictureKind::Unknown;
  std::string problem;  // "" when the header is sound
  int width = 0;
  int height = 0;
};

PictureHeader ReadPictureHeader(std::span<const unsigned char> bytes);

}  // namespace kolomir::check
