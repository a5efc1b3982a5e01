/*
 * Puts the mark into BMP and JPEG files and finds it again. IsMarked looks at the very offsets
 * MarkBmp and MarkJpeg write, so the three must change together.
 */
#include "ownership.h"

#include <algorithm>
#include <cstring>

namespace kolomir::art {
namespace {

constexpr unsigned char kBmpMark[4] = {'k', 'a', 'r', 't'};
constexpr char kJpegComment[] = "kolomir-art";
constexpr size_t kJpegCommentLength = sizeof kJpegComment - 1;

}  // namespace

void MarkBmp(std::vector<unsigned char>& bmp) {
  if (bmp.size() >= 10) std::copy(kBmpMark, kBmpMark + 4, bmp.begin() + 6);
}

void MarkJpeg(std::vector<unsigned char>& jpeg) {
  if (jpeg.size() < 2) return;
  // The length counts its own two bytes but not the marker: 2 + 11 characters is 13, so the high
  // byte stays 0.
  std::vector<unsigned char> segment = {0xFF, 0xFE, 0,
                                        static_cast<unsigned char>(2 + kJpegCommentLength)};
  segment.insert(segment.end(), kJpegComment, kJpegComment + kJpegCommentLength);
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
}

bool IsMarked(std::span<const unsigned char> file) {
  if (file.size() >= 10 && file[0] == 'B' && file[1] == 'M')
    return std::equal(kBmpMark, kBmpMark + 4, file.begin() + 6);
  // Start, marker and length take two bytes each, so the text runs from 6 to 17.
  const size_t end = 6 + kJpegCommentLength;
  return file.size() >= end && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF &&
         file[3] == 0xFE && std::memcmp(file.data() + 6, kJpegComment, kJpegCommentLength) == 0;
}

}  // namespace kolomir::art
