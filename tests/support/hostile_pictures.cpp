/*
 * Builds GIF, PNG and JPEG files in memory, byte by byte, with no encoder library. The helpers in
 * the unnamed namespace append to a byte vector: big-endian numbers, chunks and segments for PNG
 * and JPEG, little-endian numbers for GIF. The Make functions start with the signature, append
 * header, image data and end marker in file order and return the vector, so nothing is shared
 * between calls. HostilePictures calls them with canvas sizes, a length field and scan counts that
 * ask far more of a reader than the size of the file suggests.
 */
#include "support/hostile_pictures.h"

#include <algorithm>

namespace kolomir::test {
namespace {

void Be32(PictureBytes& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
}
void Be16(PictureBytes& b, int v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void Le16(PictureBytes& b, int v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// CRC-32 one bit at a time, as PNG uses it: 0u - (c & 1) is all ones when the low bit is set and 0
// otherwise, so the polynomial is applied without a branch.
uint32_t Crc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// The length field is passed apart from the data so that it can lie. The CRC covers the type and
// the bytes really present, whatever the length says.
void Chunk(PictureBytes& b, const char* type, const PictureBytes& data, uint32_t length) {
  Be32(b, length);
  const size_t start = b.size();
  b.insert(b.end(), type, type + 4);
  b.insert(b.end(), data.begin(), data.end());
  Be32(b, Crc(b.data() + start, b.size() - start));
}

void Segment(PictureBytes& b, uint8_t marker, const PictureBytes& data) {
  b.push_back(0xFF);
  b.push_back(marker);
  // A JPEG length field counts its own two bytes: 65 bytes of data are stored as 67.
  Be16(b, static_cast<int>(data.size()) + 2);
  b.insert(b.end(), data.begin(), data.end());
}

}  // namespace

PictureBytes MakeGif(int width, int height, int frames) {
  PictureBytes b{'G', 'I', 'F', '8', '9', 'a'};
  Le16(b, width);
  Le16(b, height);
  b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF});  // two colours: black, white
  for (int i = 0; i < frames; ++i) {
    b.push_back(0x2C);
    Le16(b, 0);
    Le16(b, 0);
    Le16(b, 1);
    Le16(b, 1);
    b.push_back(0);
    // LZW, minimum code size 2: clear, index 1, end.
    b.insert(b.end(), {0x02, 0x02, 0x4C, 0x01, 0x00});
  }
  b.push_back(0x3B);
  return b;
}

PictureBytes MakeGif(int width, int height, const std::vector<GifFrame>& frames) {
  PictureBytes b{'G', 'I', 'F', '8', '9', 'a'};
  Le16(b, width);
  Le16(b, height);
  b.push_back(0x81);  // four colours
  b.push_back(0);
  b.push_back(0);
  for (uint8_t c : {0, 0, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255}) b.push_back(c);
  for (const GifFrame& f : frames) {
    // Graphic control extension: the disposal method sits above the two lowest bits of the packed
    // byte, so method 2 is stored as 8.
    for (int v : {0x21, 0xF9, 4, f.disposal << 2, 10, 0, 0, 0}) b.push_back(static_cast<uint8_t>(v));
    b.push_back(0x2C);
    Le16(b, f.x);
    Le16(b, f.y);
    Le16(b, f.width);
    Le16(b, f.height);
    b.push_back(0);
    // LZW, minimum code size 2, three bits a code: a clear code before every pixel keeps them so.
    PictureBytes data;
    uint32_t bits = 0;
    int count = 0;
    // Codes fill a byte from its low bits up. For one red pixel the codes 4, 1 and 5 make 0x14C:
    // 0x4C is written once eight bits are there, and 0x01 is left for the partial byte after the
    // end code.
    auto put = [&](uint32_t code) {
      bits |= code << count;
      count += 3;
      while (count >= 8) {
        data.push_back(static_cast<uint8_t>(bits));
        bits >>= 8;
        count -= 8;
      }
    };
    for (int i = 0; i < f.width * f.height; ++i) {
      put(4);
      put(static_cast<uint32_t>(f.color));
    }
    put(5);
    if (count) data.push_back(static_cast<uint8_t>(bits));
    b.push_back(2);
    // GIF data goes in sub-blocks of at most 255 bytes, each behind its length: 300 bytes become
    // 255 and 45. The zero after the loop ends the list.
    for (size_t at = 0; at < data.size(); at += 255) {
      const size_t n = std::min<size_t>(255, data.size() - at);
      b.push_back(static_cast<uint8_t>(n));
      b.insert(b.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
    }
    b.push_back(0);
  }
  b.push_back(0x3B);
  return b;
}

PictureBytes MakePng(uint32_t width, uint32_t height, int depth, int colorType, uint32_t idatLength,
              size_t idat) {
  PictureBytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PictureBytes header;
  Be32(header, width);
  Be32(header, height);
  header.insert(header.end(), {static_cast<uint8_t>(depth), static_cast<uint8_t>(colorType), 0, 0,
                               0});
  Chunk(b, "IHDR", header, 13);
  PictureBytes data(idat, 0);
  if (idat >= 2) data[0] = 0x78, data[1] = 0x01;  // a zlib header
  Chunk(b, "IDAT", data, idatLength);
  Chunk(b, "IEND", {}, 0);
  return b;
}

PictureBytes MakeProgressiveJpeg(int width, int height, int components, int scans,
                                 int acScans) {
  PictureBytes b{0xFF, 0xD8};
  PictureBytes quant(65, 1);  // table 0, 8 bits: every step 1
  quant[0] = 0;
  Segment(b, 0xDB, quant);
  PictureBytes frame{8};
  Be16(frame, height);
  Be16(frame, width);
  frame.push_back(static_cast<uint8_t>(components));
  for (int c = 1; c <= components; ++c) frame.insert(frame.end(), {static_cast<uint8_t>(c), 0x11, 0});
  Segment(b, 0xC2, frame);
  // One byte of class and table number, sixteen counts by code length, then the single symbol 0:
  // 18 bytes.
  PictureBytes huffman(18, 0);  // DC table 0: one code of one bit, for difference 0
  huffman[1] = 1;
  Segment(b, 0xC4, huffman);
  huffman[0] = 0x10;  // AC table 0: the same code, for the end of the block
  Segment(b, 0xC4, huffman);
  for (int s = 0; s < scans; ++s) {
    PictureBytes scan(1 + 2 * components + 3, 0);  // DC only, first pass: Ss, Se, Ah/Al 0
    scan[0] = static_cast<uint8_t>(components);
    for (int c = 1; c <= components; ++c) scan[2 * c - 1] = static_cast<uint8_t>(c);
    Segment(b, 0xDA, scan);
    // The table's one code is a zero bit, so these bytes are 32 valid codes.
    b.insert(b.end(), 4, 0);
  }
  for (int s = 0; s < acScans; ++s) {
    // A progressive scan of AC coefficients may hold one component only, hence component 1 alone,
    // whatever the frame has.
    Segment(b, 0xDA, PictureBytes{1, 1, 0x00, 1, 63, 0});
    b.insert(b.end(), 4, 0);
  }
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

// For scale: 16384 x 4096 pixels of four 16-bit channels unpack to 512 MB, and the file brings 200
// bytes of IDAT for them.
std::vector<HostilePicture> HostilePictures() {
  return {
      {"gif canvas 9552 x 6734, no frame", MakeGif(9552, 6734, 0)},
      {"gif canvas 4000 x 4000, five frames", MakeGif(4000, 4000, 5)},
      {"png idat length 1 GB", MakePng(64, 64, 8, 6, 1u << 30, 100)},
      {"png 16-bit 16384 x 4096", MakePng(16384, 4096, 16, 6, 200, 200)},
      {"png 16-bit 4096 x 4096", MakePng(4096, 4096, 16, 6, 200, 200)},
      {"jpeg progressive 8192 x 8192 4:4:4", MakeProgressiveJpeg(8192, 8192, 3, 10)},
      {"jpeg progressive 4096 x 4096 cmyk", MakeProgressiveJpeg(4096, 4096, 4, 10)},
      {"jpeg progressive 2006 scans", MakeProgressiveJpeg(1024, 1024, 1, 2006)},
  };
}

}  // namespace kolomir::test
