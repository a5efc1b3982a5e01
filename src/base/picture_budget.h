// The memory a picture from a disc may take, one rule for every decoder, the menu and
// kolomir-check. A picture keeps at most kPictureBytes as 32-bit pixels (all its frames together);
// its decoder holds at most kDecoderBytes while it works, counted at the decoder's own allocation
// (stb_image's and libjpeg's memory hooks), so a header that lies is caught when the memory is
// asked for, not after; its file is read only up to kPictureFileBytes. The pictures of one page
// keep at most kPagePictureBytes together. A JPEG gets at most kMaxJpegScans scans, which cover
// its coefficients at most kMaxJpegPasses times together: each scan is another pass over what it
// covers however few bytes it has, and real files have about ten scans covering it three times.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kolomir {

inline constexpr int64_t kPictureBytes = int64_t{64} << 20;
inline constexpr int64_t kMaxPicturePixels = kPictureBytes / 4;
inline constexpr int64_t kDecoderBytes = int64_t{128} << 20;
inline constexpr int64_t kPictureFileBytes = kPictureBytes + (int64_t{1} << 16);  // and headers
inline constexpr int64_t kPagePictureBytes = int64_t{256} << 20;
inline constexpr int kMaxPictureSide = 65535;
inline constexpr int kMaxJpegScans = 100;
inline constexpr int kMaxJpegPasses = 4;

// What one decoder holds, counted at its allocation hook. A request past the limit is refused
// (the decoder then fails as it does when memory runs out). `room` is what the finished picture
// may take, kPictureBytes or less (what a page has left).
class DecodeBudget {
 public:
  explicit DecodeBudget(int64_t room = kPictureBytes, int64_t limit = kDecoderBytes)
      : limit_(limit), room_(room < kPictureBytes ? room : kPictureBytes) {}
  bool Take(size_t bytes) {
    if (bytes > static_cast<uint64_t>(limit_ - used_)) return false;
    used_ += static_cast<int64_t>(bytes);
    if (used_ > peak_) peak_ = used_;
    return true;
  }
  void Give(size_t bytes) {
    used_ = static_cast<int64_t>(bytes) > used_ ? 0 : used_ - static_cast<int64_t>(bytes);
  }
  int64_t Used() const { return used_; }
  int64_t Peak() const { return peak_; }
  int64_t Room() const { return room_; }
  int64_t Limit() const { return limit_; }

 private:
  int64_t limit_;
  int64_t room_;
  int64_t used_ = 0;
  int64_t peak_ = 0;
};

// Whether width x height pixels in that many frames fit `room` (at 4 bytes a pixel) and the
// largest side.
bool PictureFits(int64_t width, int64_t height, int64_t frames = 1,
                 int64_t room = kPictureBytes);
// Throws EInvalidGraphic "<kind> image is not valid" for no pixels and "<kind> image is too large
// (W x H pixels)" past PictureFits.
void CheckPictureFits(int64_t width, int64_t height, const char* kind, int64_t frames = 1,
                      int64_t room = kPictureBytes);

}  // namespace kolomir
