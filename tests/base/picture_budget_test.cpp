// Pictures from a disc are decoded within one budget: hostile files are refused before their
// canvas is allocated, or when the decoder asks for more than the budget; good ones decode. The
// memory is what the decoders asked for, counted at their allocation hooks.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "base/errors.h"
#include "base/jpeg_decode.h"
#include "base/picture_budget.h"
#include "base/stb_decode.h"
#include "support/hostile_pictures.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

extern "C" {
#include <jpeglib.h>
}

namespace kolomir {
namespace {

using Bytes = test::PictureBytes;

struct VectorSink final : PixelSink {
  uint32_t* Pixels(int w, int h) override {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h, 0);
    return pixels.data();
  }
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

struct Outcome {
  bool decoded = false;
  int64_t peak = 0;
  std::string problem;
};

Outcome Decode(const Bytes& bytes, int64_t room = kPictureBytes) {
  DecodeBudget budget(room);
  Outcome out;
  if (bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
    VectorSink sink;
    try {
      DecodeJpegPixels(bytes, sink, budget);
      out.decoded = true;
    } catch (const EInvalidGraphic& e) {
      out.problem = e.Message();
    }
  } else {
    out.decoded = DecodePngOrGif(bytes, budget).has_value();
  }
  out.peak = budget.Peak();
  return out;
}

Bytes EncodeJpeg(int width, int height, bool progressive) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
  for (int x = 0; x < width; ++x) row[x * 3] = 200, row[x * 3 + 1] = 30, row[x * 3 + 2] = 30;
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

Bytes EncodePng(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0x80);
  int length = 0;
  unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &length);
  Bytes bytes(png, png + length);
  STBIW_FREE(png);
  return bytes;
}

TEST(PictureBudget, HostilePicturesAreRefusedWithinTheBudget) {
  for (const test::HostilePicture& picture : test::HostilePictures()) {
    const Outcome got = Decode(picture.bytes);
    EXPECT_FALSE(got.decoded) << picture.name;
    EXPECT_LE(got.peak, kDecoderBytes) << picture.name;
  }
}

// Refused on the header: nothing near the canvas's size was ever asked for.
TEST(PictureBudget, HugeCanvasesAreRefusedBeforeAllocating) {
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"gif without a frame", test::MakeGif(9552, 6734, 0)},
      {"gif frames past the budget", test::MakeGif(4000, 4000, 5)},
      {"png idat longer than the file", test::MakePng(64, 64, 8, 6, 1u << 30, 100)},
      {"png 64 M pixels", test::MakePng(16384, 4096, 16, 6, 200, 200)},
      {"png side past stb's fence", test::MakePng(16385, 16, 8, 6, 200, 200)},
      {"jpeg 64 M pixels", test::MakeProgressiveJpeg(8192, 8192, 3, 10)},
      {"jpeg 9000 x 9000", test::MakeProgressiveJpeg(9000, 9000, 3, 1)},
  };
  for (const auto& c : cases) {
    const Outcome got = Decode(c.bytes);
    EXPECT_FALSE(got.decoded) << c.name;
    EXPECT_LT(got.peak, 1 << 20) << c.name;
  }
}

// Headers that pass, but the decoder's own requests pass the budget: refused at the hook.
TEST(PictureBudget, DecoderRequestsPastTheBudgetFail) {
  const Bytes deep = test::MakePng(4096, 4096, 16, 6, 200, 200);  // 128 MB of 16-bit rows
  const Bytes cmyk = test::MakeProgressiveJpeg(4096, 4096, 4, 2);  // 128 MB of coefficients
  for (const Bytes* bytes : {&deep, &cmyk}) {
    const Outcome got = Decode(*bytes);
    EXPECT_FALSE(got.decoded);
    EXPECT_LE(got.peak, kDecoderBytes);
    // With a larger limit the same requests are granted: the limit is what stopped them.
    DecodeBudget roomy(kPictureBytes, int64_t{1} << 30);
    if ((*bytes)[0] == 0xFF) {
      VectorSink sink;
      try {
        DecodeJpegPixels(*bytes, sink, roomy);
      } catch (const EInvalidGraphic&) {
      }
    } else {
      DecodePngOrGif(*bytes, roomy);
    }
    EXPECT_GT(roomy.Peak(), kDecoderBytes);
  }
}

// Scans are counted, and so are the coefficients they cover: a scan costs a pass over those
// however few bytes it holds.
TEST(PictureBudget, JpegScansAreLimited) {
  const struct {
    int dcScans, acScans;
    bool decoded;
  } cases[] = {{10, 0, true},  {kMaxJpegScans, 0, true}, {kMaxJpegScans + 1, 0, false},
               {2006, 0, false}, {1, 3, true},            {1, 4, true},
               {1, 5, false},   {60, 4, false}};
  for (const auto& c : cases) {
    const Outcome got = Decode(test::MakeProgressiveJpeg(256, 256, 1, c.dcScans, c.acScans));
    EXPECT_EQ(got.decoded, c.decoded) << c.dcScans << " + " << c.acScans << ": " << got.problem;
    if (!c.decoded) {
      EXPECT_NE(got.problem.find("scans"), std::string::npos) << got.problem;
    }
  }
}

TEST(PictureBudget, GoodPicturesDecodeAndAreCounted) {
  const struct {
    const char* name;
    Bytes bytes;
    int width, height, frames;
  } cases[] = {
      {"png", EncodePng(300, 200), 300, 200, 1},
      {"gif, three frames", test::MakeGif(40, 30, 3), 40, 30, 3},
      {"baseline jpeg", EncodeJpeg(300, 200, false), 300, 200, 1},
      {"progressive jpeg", EncodeJpeg(1024, 768, true), 1024, 768, 1},
  };
  for (const auto& c : cases) {
    DecodeBudget budget;
    int width = 0, height = 0, frames = 0;
    int64_t kept = 0;  // stb's picture counts until it is freed
    if (c.bytes[0] == 0xFF) {
      VectorSink sink;
      DecodeJpegPixels(c.bytes, sink, budget);
      width = sink.width, height = sink.height, frames = 1;
      const uint32_t p = sink.pixels[0];
      EXPECT_GT((p >> 16) & 0xFF, 180u) << c.name;  // red, as encoded
      EXPECT_LT(p & 0xFF, 60u) << c.name;
    } else {
      std::optional<StbPicture> got = DecodePngOrGif(c.bytes, budget);
      ASSERT_TRUE(got) << c.name;
      width = got->width, height = got->height, frames = got->frames;
      kept = int64_t{width} * height * 4 * frames + (got->delays ? frames * sizeof(int) : 0);
    }
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
    EXPECT_EQ(frames, c.frames) << c.name;
    EXPECT_GT(budget.Peak(), 0) << c.name;
    EXPECT_EQ(budget.Used(), kept) << c.name << ": the decoder gave back all else it took";
  }
}

// A frame disposed by "restore previous" gives the next frame the canvas from before it.
TEST(PictureBudget, GifFramesShowWhatTheirDisposalLeaves) {
  for (int disposal : {0, 1, 3}) {
    const Bytes gif = test::MakeGif(4, 4, {{0, 0, 4, 4, 1, 0}, {0, 0, 4, 4, 2, disposal},
                                          {0, 0, 1, 1, 3, 0}});
    DecodeBudget budget;
    std::optional<StbPicture> got = DecodePngOrGif(gif, budget);
    ASSERT_TRUE(got) << disposal;
    ASSERT_EQ(got->frames, 3);
    const uint8_t* third = got->rgba.get() + 2 * 4 * 4 * 4;
    const uint8_t* corner = third + (3 * 4 + 3) * 4;  // untouched by the third frame
    const bool restored = disposal == 3;
    EXPECT_EQ(corner[0], restored ? 255 : 0) << disposal;  // red as the first frame, or blue
    EXPECT_EQ(corner[2], restored ? 0 : 255) << disposal;
    EXPECT_EQ(third[0], 255) << disposal;  // the third frame's own white pixel
    EXPECT_EQ(third[1], 255) << disposal;
  }
}

// What a page has left bounds the next picture: a picture that fits alone is refused.
TEST(PictureBudget, RoomLeftByThePageIsRespected) {
  const Bytes png = EncodePng(300, 200);
  const Bytes jpeg = EncodeJpeg(300, 200, false);
  const int64_t needs = 300 * 200 * 4;
  for (const Bytes* bytes : {&png, &jpeg}) {
    EXPECT_TRUE(Decode(*bytes, needs).decoded);
    EXPECT_FALSE(Decode(*bytes, needs - 1).decoded);
  }
}

TEST(PictureBudget, FitsCountsFramesAndSides) {
  const struct {
    int64_t width, height, frames;
    bool fits;
  } cases[] = {{4096, 4096, 1, true}, {4096, 4097, 1, false}, {4096, 2048, 2, true},
               {4096, 2048, 3, false}, {65535, 256, 1, true},  {65536, 1, 1, false},
               {0, 10, 1, false},      {10, 10, 0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(PictureFits(c.width, c.height, c.frames), c.fits)
        << c.width << " x " << c.height << " x " << c.frames;
}

}  // namespace
}  // namespace kolomir
