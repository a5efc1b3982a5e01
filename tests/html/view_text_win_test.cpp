// What real GDI draws for runs of text split by tags, and for a picture that cannot be shown: the
// pixels of the view are read back and compared with the glyph metrics GDI reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "base/text1250.h"
#include "support/encodings.h"
#include "view_fixture_win32.h"

namespace kolomir::test {
namespace {

uint32_t Red(uint32_t c) {
  return (c >> 16) & 0xFF;
}
uint32_t Green(uint32_t c) {
  return (c >> 8) & 0xFF;
}
uint32_t Blue(uint32_t c) {
  return c & 0xFF;
}
// Any ink, the faint edges that anti-aliasing leaves included.
bool Inked(uint32_t c) {
  return Red(c) + Green(c) + Blue(c) < 3 * 235;
}
bool Dark(uint32_t c) {
  return Red(c) < 128 && Green(c) < 128 && Blue(c) < 128;
}
bool Blue(uint32_t c, int margin) {
  return Blue(c) > Red(c) + margin && Blue(c) > Green(c) + margin;
}
bool SolidBlue(uint32_t c) {
  return Blue(c) > 150 && Blue(c, 60);
}
bool BlueInk(uint32_t c) {
  return Blue(c, 20);
}
bool White(uint32_t c) {
  return c == 0xFFFFFF;
}

// Runs of columns holding a pixel that `ink` accepts, between rows top and bottom, inside the
// view's frame.
struct Span {
  int first, last;
};
template <typename Ink>
std::vector<Span> InkSpans(const Bitmap32& shot, int top, int bottom, Ink ink) {
  std::vector<Span> spans;
  for (int x = 2; x < shot.width - 2; ++x) {
    bool any = false;
    for (int y = std::max(2, top); y < std::min(bottom, shot.height - 2) && !any; ++y)
      any = ink(shot.At(x, y));
    if (!any) continue;
    if (!spans.empty() && spans.back().last == x - 1) {
      spans.back().last = x;
    } else {
      spans.push_back({x, x});
    }
  }
  return spans;
}

// The fonts the view makes for its default face, made here the same way to ask GDI for metrics.
ABC GlyphAbc(int px, bool italic, wchar_t c) {
  HFONT font = CreateFontW(-px, 0, 0, 0, FW_NORMAL, italic, 0, 0, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           VARIABLE_PITCH | FF_ROMAN, L"Times New Roman");
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  ABC abc{};
  GetCharABCWidthsW(dc, c, c, &abc);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  return abc;
}

int Advance(const ABC& abc) {
  return abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
}

// "fifty" in italics, then a blank and "x" upright: the blank columns between the last ink of the
// y and the first ink of the x are the space's advance, less what the y reaches past its own
// advance, plus the x's left bearing.
// A Polish page saved in Windows-1250, in UTF-8 without a charset, with a UTF-8 mark, in UTF-16,
// or in Windows-1250 under a meta saying UTF-8: the view draws the same letters for each, and
// not what the bytes would give read the wrong way.
TEST_F(ViewTest, APageDrawsTheSameLettersInEveryEncoding) {
  const std::string page = Utf8ToCp1250(
      "<body bgcolor=#ffffff text=#000000><p style=\"font-size:20px\">Zażółć gęślą jaźń</p>"
      "<p>ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż</p>");
  view_->LoadPage(Write("ref.htm", page));
  const Bitmap32 reference = Shot();
  std::vector<SavedText> saved = InEveryEncoding(page);
  saved.push_back({"Windows-1250 under a UTF-8 meta", "<meta charset=utf-8>" + page});
  for (size_t i = 0; i < saved.size(); ++i) {
    view_->LoadPage(Write("page" + std::to_string(i) + ".htm", saved[i].bytes));
    EXPECT_TRUE(Shot().pixels == reference.pixels) << saved[i].encoding;
  }
  // The UTF-8 bytes read as Windows-1250 are other letters: the comparison can tell.
  view_->LoadPage(Write("wrong.htm", "<meta charset=windows-1250>" + Cp1250ToUtf8(page)));
  EXPECT_FALSE(Shot().pixels == reference.pixels);
}

TEST_F(ViewTest, ABlankAfterAnItalicRunIsOneSpaceWide) {
  for (int px : {16, 40}) {
    std::string size = std::to_string(px);
    view_->LoadPage(Write("gap.htm", "<body bgcolor=#ffffff text=#000000><p style=\"font-size:" +
                                         size + "px\"><i>fifty</i> x</p>"));
    std::vector<Span> spans = InkSpans(Shot(), 0, kHeight, Inked);
    ASSERT_GE(spans.size(), 2u) << px;
    int gap = spans.back().first - spans[spans.size() - 2].last - 1;
    ABC y = GlyphAbc(px, true, L'y');
    ABC x = GlyphAbc(px, false, L'x');
    int space = Advance(GlyphAbc(px, false, L' '));
    int expected = y.abcC + space + x.abcA;
    EXPECT_NEAR(gap, expected, 1) << px << " px, a space is " << space;
  }
}

// Underlined runs whose next run is not underlined: the line runs to the end of the word's last
// glyph (its ink, give or take the glyph's side bearing), never a blank further.
TEST_F(ViewTest, AnUnderlineEndsWithTheLastGlyphOfItsWord) {
  struct Case {
    const char* body;
    bool italic;
  };
  const Case cases[] = {
      {"Zobacz <a href=\"x.htm\">witryn\xEA</a>, prosz\xEA", false},
      {"Zobacz <u><font color=#0000ff>witryn\xEA </font></u>prosz\xEA", false},
      {"<a href=\"x.htm\"><i>witryn\xEA</i></a> x", true},
  };
  for (const Case& c : cases) {
    view_->LoadPage(Write("line.htm", std::string("<body bgcolor=#ffffff text=#000000 "
                                                  "link=#0000ff><p style=\"font-size:32px\">") +
                                          c.body + "</p>"));
    Bitmap32 shot = Shot();
    // The underline: the row with the longest unbroken blue run.
    int lineRow = -1, lineFirst = 0, lineLast = -1;
    for (int y = 2; y < shot.height - 2; ++y) {
      for (int x = 2, run = 0; x < shot.width - 2; ++x) {
        run = SolidBlue(shot.At(x, y)) ? run + 1 : 0;
        if (run > lineLast - lineFirst + 1) {
          lineRow = y;
          lineFirst = x - run + 1;
          lineLast = x;
        }
      }
    }
    ASSERT_GT(lineRow, 0) << c.body;
    std::vector<Span> word = InkSpans(shot, 0, lineRow - 1, BlueInk);
    ASSERT_FALSE(word.empty()) << c.body;
    // The glyph's advance ends its right bearing after its ink (before it, for a slanted glyph).
    int bearing = GlyphAbc(32, c.italic, L'\x0119').abcC;
    EXPECT_NEAR(lineLast, word.back().last + bearing, 1) << c.body << ", bearing " << bearing;
    EXPECT_GT(lineLast - lineFirst, (word.back().last - word.front().first) * 3 / 4) << c.body;
  }
}

// A slanted f reaches well past its advance, so past its run's box: repainting just the strip
// beside the box (as hovering, selecting or an animation nearby does) keeps its ink.
TEST_F(ViewTest, ItalicInkPastItsRunSurvivesARepaintBesideTheRun) {
  ABC f = GlyphAbc(40, true, L'f');
  ASSERT_LT(f.abcC, -2) << "this face's italic f does not overhang";
  view_->LoadPage(Write("elf.htm",
                        "<body bgcolor=#ffffff text=#000000>"
                        "<p style=\"font-size:40px\"><i>elf</i></p>"));
  Bitmap32 before = Shot();
  std::vector<Span> spans = InkSpans(before, 0, kHeight, Inked);
  ASSERT_FALSE(spans.empty());
  int last = spans.back().last;  // in the shot, one pixel of frame left of the client area
  RECT strip{last - 2, 0, last, kHeight - 2};
  InvalidateRect(view_->handle(), &strip, FALSE);
  Bitmap32 after = Shot();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = last - 1; x <= last; ++x)
      ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
  }
}

// A missing picture: a frame whose four edges all show on a white page, the ALT text inside it,
// cut at the frame.
TEST_F(ViewTest, AMissingPictureShowsItsWholeFrameWithTheAltTextInside) {
  constexpr int kAt = 1 + 8;  // the frame, then the body margin
  view_->LoadPage(Write("alt.htm",
                        "<body bgcolor=#ffffff text=#000000><img src=\"gone.gif\" width=90 "
                        "height=30 alt=\"Logo firmy Kolomir, wydanie drugie\"><br>next"));
  Bitmap32 shot = Shot();
  int right = kAt + 89, bottom = kAt + 29;
  EXPECT_FALSE(White(shot.At(kAt + 45, kAt)));     // top
  EXPECT_FALSE(White(shot.At(kAt + 45, bottom)));  // bottom
  EXPECT_FALSE(White(shot.At(kAt, kAt + 15)));     // left
  EXPECT_FALSE(White(shot.At(right, kAt + 15)));   // right
  int inside = 0, outside = 0;
  for (int y = kAt + 1; y < bottom; ++y) {
    for (int x = kAt + 1; x < right; ++x) inside += Dark(shot.At(x, y));
    for (int x = right + 1; x < right + 60; ++x) outside += !White(shot.At(x, y));
  }
  EXPECT_GT(inside, 40);  // the first words of the ALT text
  EXPECT_EQ(outside, 0);  // the rest is cut at the frame
}

// A missing picture without a size: a frame just around its ALT text, drawn whole, the text on
// the baseline of the words beside it.
TEST_F(ViewTest, AMissingPictureWithoutASizeFramesItsWholeAltTextOnTheLine) {
  view_->LoadPage(Write("alt2.htm",
                        "<body bgcolor=#ffffff text=#000000>hd <img src=\"gone.gif\" "
                        "alt=\"hd hd\"> hd"));
  Bitmap32 shot = Shot();
  constexpr uint32_t kEdge = 0x808080;  // the frame's top and left edges
  int left = -1, top = -1;
  for (int y = 2; y < 60 && left < 0; ++y) {
    for (int x = 2; x < shot.width - 2 && left < 0; ++x) {
      if (shot.At(x, y) == kEdge) {
        left = x;
        top = y;
      }
    }
  }
  ASSERT_GE(left, 0) << "no frame";
  int right = left, bottom = top;
  while (shot.At(right + 1, top) == kEdge) ++right;
  while (shot.At(left, bottom + 1) == kEdge) ++bottom;
  ++right;  // the light edges
  ++bottom;
  EXPECT_NE(shot.At(right, top + 5), 0xFFFFFFu);
  EXPECT_NE(shot.At(left + 5, bottom), 0xFFFFFFu);
  // The ink rows and columns of the text inside the frame, and of the words before it.
  auto ink = [&](int x0, int x1, int& inkLeft, int& inkRight, int& inkTop, int& inkBottom) {
    inkLeft = inkTop = 1000;
    inkRight = inkBottom = -1;
    for (int y = 2; y < 60; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (!Dark(shot.At(x, y))) continue;
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y);
      }
    }
  };
  int l, r, t, b, beforeL, beforeR, beforeT, beforeB;
  ink(left + 1, right, l, r, t, b);
  ink(2, left, beforeL, beforeR, beforeT, beforeB);
  ASSERT_GE(r, 0) << "no ALT text in the frame";
  EXPECT_GE(l - left, 3) << "the text is whole, not cut at the frame";
  EXPECT_GE(right - r, 3);
  const int wordWidth = beforeR - beforeL + 1;  // "hd"; the ALT text is two of them and a blank
  EXPECT_GT(r - l + 1, 2 * wordWidth);
  EXPECT_LT(right - left + 1, 2 * wordWidth + 30) << "the frame fits the text";
  EXPECT_EQ(t, beforeT) << "the same baseline as the words beside";
  EXPECT_EQ(b, beforeB);
  EXPECT_LT(bottom - top + 1, 30) << "one line high";
}

}  // namespace
}  // namespace kolomir::test
