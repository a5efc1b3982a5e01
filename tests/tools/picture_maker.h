// Picture files for the checker's tests, made here: JPEG through libjpeg, PNG with stored
// (uncompressed) zlib blocks, BMP variants the portable writer does not make.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "disc_maker.h"

namespace kolomir::test {

inline std::string Jpeg(int w, int h) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) row[x * 3] = static_cast<JSAMPLE>(x * 7 + y), row[x * 3 + 1] = 90;
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<char*>(out), size);
  free(out);
  return bytes;
}

// The same JPEG whose frame header gives another size.
inline std::string JpegSaying(int w, int h) {
  std::string j = Jpeg(16, 16);
  const size_t sof = j.find("\xFF\xC0");
  j[sof + 5] = static_cast<char>(h >> 8), j[sof + 6] = static_cast<char>(h);
  j[sof + 7] = static_cast<char>(w >> 8), j[sof + 8] = static_cast<char>(w);
  return j;
}

inline uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return ~crc;
}

inline std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
  return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

// An RGB PNG of one colour.
inline std::string Png(int w, int h) {
  std::string raw;
  for (int y = 0; y < h; ++y) raw += '\0' + std::string(static_cast<size_t>(w) * 3, '\x40');
  std::string z = "\x78\x01";
  for (size_t at = 0; at < raw.size(); at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z += static_cast<char>(at + n == raw.size());
    z += static_cast<char>(n), z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n), z += static_cast<char>(~n >> 8);
    z += raw.substr(at, n);
  }
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
  z += Be32(b << 16 | a);
  const std::string ihdr = Be32(static_cast<uint32_t>(w)) + Be32(static_cast<uint32_t>(h)) +
                           std::string("\x08\x02\0\0\0", 5);
  return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", ihdr) + PngChunk("IDAT", z) + PngChunk("IEND", "");
}

inline void Put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

// A 16-bit (5-5-5) BMP of one colour: GDI draws it; the portable reader does not read it.
inline std::string Bmp16(int w, int h) {
  const uint32_t stride = (static_cast<uint32_t>(w) * 2 + 3) / 4 * 4;
  std::string b(54, '\0');
  b[0] = 'B', b[1] = 'M';
  Put32(b, 2, 54 + stride * h), Put32(b, 10, 54), Put32(b, 14, 40), Put32(b, 18, w),
      Put32(b, 22, h);
  b[26] = 1, b[28] = 16;
  for (int y = 0; y < h; ++y) {
    std::string row(stride, '\0');
    for (int x = 0; x < w; ++x) row[x * 2] = '\x1F';
    b += row;
  }
  return b;
}

// An 8-bit RLE BMP whose data end the picture at once: a few bytes whatever its size.
inline std::string RleBmp(int w, int h) {
  std::string b(58, '\0');
  b[0] = 'B', b[1] = 'M';
  Put32(b, 2, 60), Put32(b, 10, 58), Put32(b, 14, 40), Put32(b, 18, w), Put32(b, 22, h);
  b[26] = 1, b[28] = 8, b[30] = 1;
  Put32(b, 34, 2), Put32(b, 46, 1);
  return b + std::string("\0\1", 2);
}

// A button picture with a background of the key colour round a drawing in its middle.
inline std::string KeyedBmp(int w, int h) {
  Bitmap32 picture(w, h, 0xFFFFFF);
  for (int y = h / 4; y < h - h / 4; ++y)
    for (int x = w / 4; x < w - w / 4; ++x) picture.At(x, y) = 0x336699;
  return Bytes(EncodeBmp24(picture));
}

}  // namespace kolomir::test
