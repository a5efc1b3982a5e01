// The checker's own readers: the WAVE structure, picture headers, and the view's name rules now
// that they are portable.
#include <gtest/gtest.h>

#include "disc_maker.h"
#include "html/page/page_names.h"
#include "picture_headers.h"
#include "wav_check.h"

namespace kolomir::test {
namespace {

// Feeds small hand-built byte strings and path names to the readers and compares each answer with
// a table row. The wave and picture cases use good samples, some then patched or cut, and pass
// them through Span, which only views the string, so the string must outlive the call. An empty
// problem text stands for good input. Otherwise the exact wording is compared, so rewording a
// message means changing its row here too.
std::span<const unsigned char> Span(const std::string& s) {
  return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

TEST(WaveProblem, FindsWhatThePlayerCannotTake) {
  const std::string good = Wave();
  std::string adpcmUnknown = good;
  // Byte 20 is the low half of the little-endian format tag; the high half stays 0, so the message
  // gives 0x50 as 80.
  adpcmUnknown[20] = 0x50;  // format tag 0x50, no codec for it
  std::string manyChannels = good;
  manyChannels.replace(22, 2, "\xFF\xFF");  // 65535 channels in a block of 2 bytes
  // The first 36 bytes are the RIFF header and the "fmt " chunk, and 36 - 8 = 28 is the size that
  // fits them. With the old 44 the file would also be shorter than its header says.
  std::string noData = good.substr(0, 36);
  noData[4] = 28;  // RIFF size without the data chunk
  const struct {
    std::string bytes;
    std::string problem;
  } cases[] = {
      {good, ""},
      {"RIFX" + good.substr(4), "not a RIFF WAVE file"},
      {good.substr(0, good.size() - 4), "the file is shorter than its RIFF header says"},
      {adpcmUnknown,
       "its sound format 80 is not one the menu plays (PCM, IEEE float, A-law, mu-law, IMA or MS "
       "ADPCM, GSM 6.10)"},
      {manyChannels,
       "its \"fmt \" chunk is damaged or its fields disagree (1 to 8 channels; block size, byte "
       "rate and the codec's own fields must match the format)"},
      {noData, "it has no \"data\" chunk"},
  };
  for (const auto& c : cases) EXPECT_EQ(check::WaveProblem(Span(c.bytes)), c.problem) << c.problem;
}

TEST(PictureHeaders, GiveKindAndSizeOrTheProblem) {
  // The length is passed because the literal holds zero bytes, at which a plain C string would
  // end. Width 00 00 01 2C is big-endian 300 and height C8 is 200; the 20-byte cut below ends
  // before the height.
  const std::string png = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x01\x2C\0\0\0\xC8", 24);
  const std::string gif = std::string("GIF89a\x40\x01\xF0\0\0\0\0", 13);
  // The first segment's length 4 counts its own two bytes and "xx", so an 8-byte cut ends just
  // before the frame header FF C0. That header holds the height first: 0x30 is 48, then 0x40 is
  // 64.
  const std::string jpeg =
      std::string("\xFF\xD8\xFF\xE0\0\x04xx\xFF\xC0\0\x11\x08\0\x30\0\x40\x03", 19);
  const struct {
    std::string bytes;
    check::PictureKind kind;
    std::string problem;
    int w, h;
  } cases[] = {
      {png, check::PictureKind::Png, "", 300, 200},
      {gif, check::PictureKind::Gif, "", 320, 240},
      {jpeg, check::PictureKind::Jpeg, "", 64, 48},
      {jpeg.substr(0, 8), check::PictureKind::Jpeg, "the JPEG file is cut off", 0, 0},
      {Bmp(7, 3), check::PictureKind::Bmp, "", 7, 3},
      {png.substr(0, 20), check::PictureKind::Png, "the PNG header is missing or cut off", 0, 0},
      {"hello", check::PictureKind::Unknown, "not a picture file", 0, 0},
  };
  for (const auto& c : cases) {
    const check::PictureHeader h = check::ReadPictureHeader(Span(c.bytes));
    EXPECT_EQ(h.kind, c.kind) << c.problem;
    EXPECT_EQ(h.problem, c.problem);
    EXPECT_EQ(h.width, c.w);
    EXPECT_EQ(h.height, c.h);
  }
}

TEST(PageNames, ResolveAgainstRootFolderAndBase) {
  const std::string root = html::TrimServerRoot(" D:\\cdmenu\\strony\\ ");
  EXPECT_EQ(root, "D:\\cdmenu\\strony");
  const struct {
    const char* name;
    const char* resolved;
  } cases[] = {
      {"gry.htm", "D:\\cdmenu\\strony\\gry\\gry.htm"},
      {" ../a%20b/c.htm ", "D:\\cdmenu\\strony\\gry\\..\\a b\\c.htm"},
      {"\\logo.bmp", "D:\\cdmenu\\strony\\logo.bmp"},
      {"E:\\x.htm", "E:\\x.htm"},
      {"\\\\host\\x.htm", "\\\\host\\x.htm"},
  };
  // The base ends in a backslash and the root does not, as "\logo.bmp" brings its own. Slashes are
  // turned and %20 decoded, but ".." stays in the result.
  for (const auto& c : cases)
    EXPECT_EQ(html::ResolvePageName(c.name, root, "D:\\cdmenu\\strony\\gry\\"), c.resolved)
        << c.name;
  EXPECT_EQ(html::PageFolder("D:\\p\\a.htm", "", root), "D:\\p\\");
  EXPECT_EQ(html::PageFolder("D:\\p\\a.htm", "file:///D:/inne/", root), "D:\\inne\\");
}

// Only the name as written is split; the folder joined to it may hold a "#" of its own.
TEST(PageNames, TheAnchorIsTakenFromTheWrittenNameOnly) {
  const struct {
    const char* written;
    const char* file;
    const char* anchor;  // nullptr: none
  } cases[] = {
      {"cdmenu\\gry.htm", "cdmenu\\gry.htm", nullptr},
      {"cdmenu\\gry.htm#top", "cdmenu\\gry.htm", "top"},
      {"gry.htm#", "gry.htm", ""},
      {"#top", "", "top"},
      {"a.htm#b#c", "a.htm", "b#c"},
      {"", "", nullptr},
  };
  for (const auto& c : cases) {
    const html::PageName name = html::SplitAnchor(c.written);
    EXPECT_EQ(name.file, c.file) << c.written;
    EXPECT_EQ(name.anchor.has_value(), c.anchor != nullptr) << c.written;
    // The checks above do not stop the test, so an empty optional or a null expectation must be
    // kept from the comparison.
    if (c.anchor && name.anchor) {
      EXPECT_EQ(*name.anchor, c.anchor) << c.written;
    }
  }
}

}  // namespace
}  // namespace kolomir::test
