/*
 * Builds region mask files byte by byte, with header fields that can contradict the data behind
 * them, and checks what the reader makes of them. One table of cases feeds both the parser in
 * memory and the reader on disc, and both results go through the same check. The last tests go the
 * other way: they encode rectangles, look at the bytes and parse them back.
 */
#include "button/mask_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "support/temp_dir.h"

namespace kolomir::button {
namespace {

using Bytes = std::vector<unsigned char>;

// Appends the low four bytes, lowest first, so 80 becomes 50 00 00 00 in hex. The 64-bit parameter
// lets a case pass both -80 and 0xFFFFFFFF unchanged.
void Put(Bytes& b, int64_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The defaults describe a sound header, so a case names only the field it wants to falsify.
struct Data {
  int64_t headerSize = 32;
  int64_t type = 1;
  int64_t count = -1;  // -1: the number of rectangles given
  std::vector<Rect> rects;
};

// The region data part, with fields that may lie.
Bytes RegionData(const Data& d) {
  Bytes b;
  Put(b, d.headerSize);
  Put(b, d.type);
  // Only a negative count is replaced by the real one; 0xFFFFFFFF is positive in 64 bits and is
  // written as given.
  Put(b, d.count < 0 ? static_cast<int64_t>(d.rects.size()) : d.count);
  Put(b, 0x5A5A5A5A);  // nRgnSize and the bounds are not needed to build the region
  for (int i = 0; i < 4; ++i) Put(b, -7);
  for (const Rect& r : d.rects)
    for (int32_t v : {r.left, r.top, r.right, r.bottom}) Put(b, v);
  return b;
}

// N is written as told, whether or not it matches the data that follows; the overload below fills
// in the true size.
Bytes File(int64_t n, const Bytes& data) {
  Bytes b;
  Put(b, n);
  if (!data.empty()) b.insert(b.end(), data.begin(), data.end());
  return b;
}
Bytes File(const Bytes& data) {
  return File(static_cast<int64_t>(data.size()), data);
}
Bytes Cut(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

// Three rectangles of 16 bytes after a 32-byte header make N = 80, and the file 84 bytes with N
// itself.
const std::vector<Rect> kThree = {{0, 0, 10, 5}, {2, 5, 8, 9}, {4, 9, 6, 12}};

struct Case {
  const char* name;
  Bytes file;
  MaskKind kind;
  std::vector<Rect> rects;
};

std::vector<Case> Cases() {
  const Bytes three = RegionData({.rects = kThree});
  Bytes padded = three;
  // N grows to 96 while the count stays 3. The padding is exactly one rectangle long, so a reader
  // that went by N alone would return a fourth.
  padded.resize(three.size() + 16, 0xEE);
  return {
      {"three rectangles", File(three), MaskKind::Region, kThree},
      {"N = 0", File(0, {}), MaskKind::NoRegion, {}},
      {"N = 0 and bytes after it", File(0, three), MaskKind::NoRegion, {}},
      {"no rectangles", File(RegionData({})), MaskKind::Region, {}},
      {"unused bytes inside N", File(padded), MaskKind::Region, kThree},
      {"empty rectangles add nothing, order and overlap kept",
       File(RegionData({.rects = {{5, 5, 1, 9}, {3, 0, 9, 4}, {0, 0, 4, 4}, {2, 2, 2, 8}}})),
       MaskKind::Region,
       {{3, 0, 9, 4}, {0, 0, 4, 4}}},
      {"empty file", {}, MaskKind::Damaged, {}},
      {"shorter than the length", {0x50, 0, 0}, MaskKind::Damaged, {}},
      {"negative N", File(-80, three), MaskKind::Damaged, {}},
      {"N past the end", Cut(File(three), 60), MaskKind::Damaged, {}},
      {"N far past the end", File(0x7FFFFFFF, three), MaskKind::Damaged, {}},
      {"N shorter than a header", File(16, three), MaskKind::Damaged, {}},
      {"wrong header size",
       File(RegionData({.headerSize = 40, .rects = kThree})),
       MaskKind::Damaged,
       {}},
      {"wrong type", File(RegionData({.type = 2, .rects = kThree})), MaskKind::Damaged, {}},
      // The fourth rectangle lies in the file but beyond N: it must not be read.
      {"count past N",
       File(80,
            RegionData({.count = 4, .rects = {kThree[0], kThree[1], kThree[2], {0, 0, 99, 99}}})),
       MaskKind::Damaged,
       {}},
      {"huge count",
       File(RegionData({.count = 0xFFFFFFFF, .rects = kThree})),
       MaskKind::Damaged,
       {}},
  };
}

// A problem text must be there exactly when the file is damaged. NoRegion is not usable either,
// yet it is no error and must leave the text empty.
void ExpectResult(const MaskRegion& got, const Case& c) {
  EXPECT_EQ(got.kind, c.kind);
  EXPECT_EQ(got.rects, c.rects);
  EXPECT_EQ(got.usable(), c.kind == MaskKind::Region);
  EXPECT_EQ(got.problem.empty(), c.kind != MaskKind::Damaged) << got.problem;
}

TEST(MaskFile, ParsesGoodFilesAndRefusesDamagedOnes) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Bytes exact(c.file);  // a heap block of exactly the file's size, so overreads show
    ExpectResult(ParseMaskFile(exact), c);
  }
}

TEST(MaskFile, ReadsTheSameFromDisc) {
  test::TempDir disc;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same file. Building the string from a range keeps the zero bytes,
    // which a C string would end at.
    disc.Write("cdmenu/btn_1.msk", std::string(c.file.begin(), c.file.end()));
    ExpectResult(ReadMaskFile(disc.dir() + "cdmenu\\btn_1.msk"), c);
  }
}

TEST(MaskFile, MissingFileCannotBeOpened) {
  test::TempDir disc;
  const std::string path = disc.dir() + "cdmenu\\none_1.msk";
  // A file that cannot be opened throws, whereas damaged contents come back as a result with a
  // kind. The message repeats the path just as it was passed.
  try {
    ReadMaskFile(path);
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file " + path);
  }
}

TEST(MaskFile, EncodedThreeRectanglesMake84BytesThatLoadBack) {
  const Bytes file = EncodeMaskFile(kThree);
  ASSERT_EQ(file.size(), 84u);
  EXPECT_EQ(file[0], 80);  // N
  const MaskRegion back = ParseMaskFile(file);
  EXPECT_EQ(back.kind, MaskKind::Region);
  EXPECT_EQ(back.rects, kThree);
  // The size and bounds fields hold the real values, for tools that show them.
  Bytes expected;
  // 48 is the size of the three rectangles, 3 * 16, and 0, 0, 10, 12 is the box around them. They
  // sit at byte 16, after N and three header fields of four bytes each.
  for (int v : {48, 0, 0, 10, 12}) Put(expected, v);
  EXPECT_EQ(Bytes(file.begin() + 16, file.begin() + 36), expected);
}

TEST(MaskFile, EmptyRegionIsWrittenAsNoRectanglesNotAsNoRegion) {
  const Bytes file = EncodeMaskFile({});
  // N takes 4 bytes and the bare header 32. Writing N = 0 instead would read back as NoRegion.
  EXPECT_EQ(file.size(), 36u);
  const MaskRegion back = ParseMaskFile(file);
  EXPECT_EQ(back.kind, MaskKind::Region);
  EXPECT_TRUE(back.rects.empty());
}

}  // namespace
}  // namespace kolomir::button
