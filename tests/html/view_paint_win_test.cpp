// What the view paints: colours, the frame, pictures of every kind, the sample pages (saved as
// artifacts for comparing by eye), and a 5 MB page; painting never lays out again.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/bmp.h"
#include "base/scale.h"
#include "support/window_shot_win32.h"
#include "view_fixture_win32.h"

namespace kolomir::test {
namespace {

constexpr COLORREF kDefBackground = RGB(255, 253, 161);

TEST_F(ViewTest, PaintsTheFrameAndThePageColourAndNeverLaysOutWhilePainting) {
  view_->LoadPage(Write("plain.htm", LongPage(60)));
  Bitmap32 shot = Shot();
  COLORREF frame = GetSysColor(COLOR_BTNTEXT);
  uint32_t frameRgb = (GetRValue(frame) << 16) | (GetGValue(frame) << 8) | GetBValue(frame);
  EXPECT_EQ(shot.At(0, 0), frameRgb);
  EXPECT_EQ(shot.At(150, kHeight - 1), frameRgb);
  EXPECT_EQ(shot.At(kWidth - 1, 100), frameRgb);
  EXPECT_EQ(Shown(200, 30), kDefBackground);
  int layouts = view_->LayoutCount();
  for (int i = 0; i < 20; ++i) {
    view_->SetScrollPosition(i * 37);
    InvalidateRect(view_->handle(), nullptr, FALSE);
    UpdateWindow(view_->handle());
  }
  EXPECT_EQ(view_->LayoutCount(), layouts);
  SetWindowPos(view_->handle(), nullptr, 0, 0, kWidth - 50, kHeight, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_GT(view_->LayoutCount(), layouts);  // a new width: a new layout
  view_->LoadPage(Write("colour.htm", "<body bgcolor=#102030><p>x"));
  EXPECT_EQ(Shown(200, 200), RGB(0x10, 0x20, 0x30));
}

// Warming up lays out and draws a page of its own off-screen, on a thread of its own, with the
// view's fonts: what the view shows meanwhile stays as it was, and a page shown after it (showing
// waits for the warm-up to end) looks as it does with fonts made afresh.
TEST_F(ViewTest, WarmingUpChangesNothingTheViewShows) {
  const Bitmap32 blank = Shot();
  const int layouts = view_->LayoutCount();
  view_->WarmUp();
  InvalidateRect(view_->handle(), nullptr, FALSE);
  EXPECT_EQ(Shot().pixels, blank.pixels);
  EXPECT_EQ(view_->LayoutCount(), layouts);
  view_->LoadPage(Write("p.htm", LongPage(60,
                                          "<p><b>gruby</b> <i>pochy\xB3y</i> <tt>sta\xB3"
                                          "a</tt>")));
  view_->SetScrollPosition(300);
  const Bitmap32 warm = Shot();
  view_->SetDpi(120);  // forgets the fonts; back at 96 they are made again
  view_->SetDpi(96);
  view_->SetScrollPosition(300);
  EXPECT_EQ(Shot().pixels, warm.pixels);
  EXPECT_NE(warm.pixels, blank.pixels);
}

// Each picture floated alone to the page's top left corner: the body margin, inside the frame.
TEST_F(ViewTest, ShowsPicturesOfEveryKindAndPlaceholdersForBadOnes) {
  constexpr int kAt = 1 + 8;
  Write("broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
  Write("huge.gif", std::string("GIF89a\xff\xff\xff\xff\0\0\0", 13));
  auto show = [&](const std::string& src, const std::string& size = "") {
    view_->LoadPage(Write("p.htm", "<body bgcolor=#ffffff><img align=left src=\"" + src + "\"" +
                                       size + ">text</body>"));
    return Shot();
  };
  auto red = [](uint32_t c) { return (c >> 16) & 0xFF; };
  auto blue = [](uint32_t c) { return c & 0xFF; };
  std::string dir = SamplePagesDir();
  Bitmap32 bmp = show(dir + "pic_blue.bmp");
  EXPECT_EQ(bmp.At(kAt + 32, kAt + 24) & 0xF0F0F0, 0xF0F0F0u);  // the white disc
  EXPECT_GT(blue(bmp.At(kAt + 2, kAt + 2)), red(bmp.At(kAt + 2, kAt + 2)) + 60);
  Bitmap32 jpeg = show(dir + "pic_photo.jpg");
  std::set<uint32_t> colours;
  for (int y = 0; y < 54; ++y) colours.insert(jpeg.At(kAt + 36, kAt + y));
  EXPECT_GT(colours.size(), 20u);
  // The PNG's transparent corner shows the page; its disc is red blended over white.
  Bitmap32 png = show(dir + "pic_alpha.png");
  EXPECT_EQ(png.At(kAt + 1, kAt + 1), 0xFFFFFFu);
  EXPECT_GT(red(png.At(kAt + 40, kAt + 30)), 200u);
  EXPECT_LT(blue(png.At(kAt + 40, kAt + 30)), 120u);
  // The animated GIF goes through red, yellow and green.
  show(dir + "pic_anim.gif");
  std::set<uint32_t> frames;
  for (int i = 0; i < 20; ++i) {
    Pump(40);
    frames.insert(Shot().At(kAt + 20, kAt + 20));
  }
  EXPECT_GE(frames.size(), 2u);
  // Missing, damaged and oversized pictures: a sunken placeholder of the size given, no error.
  for (const char* bad : {"missing.gif", "broken.png", "huge.gif"}) {
    Bitmap32 shot = show(bad, " width=50 height=40");
    EXPECT_NE(shot.At(kAt, kAt + 20), 0xFFFFFFu) << bad;
    EXPECT_EQ(shot.At(kAt + 25, kAt + 20), 0xFFFFFFu) << bad;
    EXPECT_NE(shot.At(kAt + 48, kAt), 0xFFFFFFu) << bad;  // the top edge runs 50 pixels
    EXPECT_EQ(shot.At(kAt + 52, kAt), 0xFFFFFFu) << bad;
  }
}

// Rules alone on a pale page without margins, one at a time: what each column of the shot shows
// from the rule's top down.
TEST_F(ViewTest, RulesAreBarsOfTheirSizeSunkenUnlessSolidOrColoured) {
  constexpr uint32_t kPage = 0xFFFFCC;
  auto column = [&](const std::string& rule, int x) {
    view_->LoadPage(Write("hr.htm", "<body bgcolor=#ffffcc topmargin=0 leftmargin=0>" + rule));
    Bitmap32 shot = Shot();
    std::vector<uint32_t> shown;
    for (int y = 1; y < 40; ++y) {
      if (shot.At(x, y) != kPage || !shown.empty()) shown.push_back(shot.At(x, y));
    }
    while (!shown.empty() && shown.back() == kPage) shown.pop_back();
    return shown;
  };
  const uint32_t dark = 0x808080, light = 0xFFFFFF;
  std::vector<uint32_t> sunken(8, kPage);
  sunken.front() = dark;
  sunken.back() = light;
  EXPECT_EQ(column("<hr size=8>", 150), sunken) << "a hollow bar 8 pixels high";
  std::vector<uint32_t> leftEnd(7, dark);
  leftEnd.push_back(light);
  EXPECT_EQ(column("<hr size=8>", 1), leftEnd) << "its left end";
  EXPECT_EQ(column("<hr size=8 noshade>", 150), std::vector<uint32_t>(8, dark));
  EXPECT_EQ(column("<hr size=8 color=#ff0000>", 150), std::vector<uint32_t>(8, 0xFF0000));
  EXPECT_EQ(column("<hr>", 150), (std::vector<uint32_t>{dark, light}));
  EXPECT_EQ(column("<hr size=1>", 150), std::vector<uint32_t>{dark}) << "one dark line";
  // Width and alignment: a solid bar 100 pixels wide at the right edge.
  const int right = kWidth - 2;  // the view's frame
  EXPECT_TRUE(column("<hr size=4 noshade width=100 align=right>", right - 101 + 1).empty());
  EXPECT_EQ(column("<hr size=4 noshade width=100 align=right>", right - 100 + 1).size(), 4u);
  EXPECT_EQ(column("<hr size=4 noshade width=100 align=right>", right).size(), 4u);
}

TEST_F(ViewTest, TilesTheBodyBackgroundPictureAndScrollsItWithThePage) {
  std::string tile = SamplePagesDir() + "bg_tile.gif";
  view_->LoadPage(Write("bg.htm", "<body background=\"" + tile + "\">" + LongPage(60)));
  std::set<uint32_t> colours;
  Bitmap32 shot = Shot();
  for (int x = 200; x < 264; ++x) colours.insert(shot.At(x, 300));
  EXPECT_EQ(colours, (std::set<uint32_t>{0xF4ECD0, 0xFFFAF0}));
  uint32_t before = shot.At(210, 300);
  view_->SetScrollPosition(16);  // half a tile: the checkerboard moves with the page
  EXPECT_NE(Shot().At(210, 300), before);
}

// A style's picture: repeated across over its colour, placed once at the bottom right, and
// never outside its box. The tile is a 32-px checkerboard of 16-px squares.
TEST_F(ViewTest, PaintsStylePicturesRepeatedAndPlacedWithinTheirBoxes) {
  // A CSS string takes a backslash as an escape: the name as pages write them, with slashes.
  const std::string tile = "url(\"Z:" KOLOMIR_VIEW_PAGES_DIR "/bg_tile.gif\")";
  view_->LoadPage(Write("tiles.htm",
                        "<body bgcolor=#ffffff style='margin:0'><div style='height:80px; "
                        "background:#00ff00 " + tile + " repeat-x'></div><div style='margin-left:"
                        "50px; width:100px; height:60px; background:#0000ff " + tile +
                        " no-repeat right bottom'></div><div style='width:20px; height:10px; "
                        "background-image:" + tile + "'></div>"));
  const Bitmap32 shot = Shot();
  auto at = [&](int x, int y) { return shot.At(1 + x, 1 + y); };  // inside the view's frame
  const uint32_t light = 0xFFFAF0, dark = 0xF4ECD0;
  struct Pixel {
    int x, y;
    uint32_t rgb;
  } const pixels[] = {
      {5, 5, light},      {20, 5, dark},       {37, 5, light},     {5, 20, dark},
      {5, 40, 0x00FF00},  {200, 40, 0x00FF00}, {60, 90, 0x0000FF}, {120, 110, light},
      {140, 110, dark},   {120, 130, dark},    {100, 130, 0x0000FF}, {160, 130, 0xFFFFFF},
      {5, 145, light},    {18, 145, dark},     {25, 145, 0xFFFFFF}, {5, 152, 0xFFFFFF},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(at(p.x, p.y), p.rgb) << p.x << "," << p.y;
}

// Borders from styles as GDI draws them: dashes with the background under their gaps, the two
// lines of double, collapsed cells sharing one line (a cell's WIDTH is its content's, as in
// browsers), dots; a span's background under its text.
TEST_F(ViewTest, PaintsStyleBordersAndBackgroundsWherePixelsSayTheyAre) {
  view_->LoadPage(Write("borders.htm",
                        "<body bgcolor=#ffffff style='margin:0'><div style='margin:10px; "
                        "width:100px; height:20px; padding:6px; border:4px dashed #ff0000; "
                        "background:#00ff00'></div><div style='margin:10px; border:6px double "
                        "#0000ff; height:10px'></div><table style='border-collapse:collapse' "
                        "cellpadding=0><tr><td style='border:2px solid #000000' width=10 "
                        "height=10></td><td style='border:2px dotted #000000' width=10 "
                        "height=10></td></tr></table><span style='background:#0000ff'>xx</span>"));
  const Bitmap32 shot = Shot();
  auto at = [&](int x, int y) { return shot.At(1 + x, 1 + y); };  // inside the view's frame
  struct Pixel {
    int x, y;
    uint32_t rgb;
  } const pixels[] = {
      {5, 5, 0xFFFFFF},    {10, 10, 0xFF0000},  {21, 13, 0xFF0000},  {25, 11, 0x00FF00},
      {34, 11, 0xFF0000},  {60, 30, 0x00FF00},  {11, 20, 0xFF0000},  {11, 30, 0x00FF00},
      {117, 49, 0xFF0000}, {128, 20, 0xFF0000}, {131, 30, 0xFFFFFF}, {150, 60, 0x0000FF},
      {150, 62, 0xFFFFFF}, {150, 65, 0x0000FF}, {150, 70, 0xFFFFFF}, {13, 97, 0x000000},
      {9, 97, 0xFFFFFF},   {10, 93, 0x000000},  {16, 93, 0xFFFFFF},  {14, 93, 0x000000},
      {1, 103, 0x0000FF},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(at(p.x, p.y), p.rgb) << p.x << "," << p.y;
}

// The sample pages at the info panel's size, saved for comparing by eye with another browser.
// On a 150 % screen a page's pictures are drawn 1.5 times larger, resampled as the menu's own
// pictures are (sharp edges, no blocks of repeated pixels); the body's tiles grow too.
TEST_F(ViewTest, AtHighDpiPicturesAreDrawnLargerAndResampled) {
  Bitmap32 halves(8, 4, 0x000000);
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) halves.At(x, y) = 0xFFFFFF;
  const std::vector<unsigned char> bmp = EncodeBmp24(halves);
  Write("halves.bmp", std::string(bmp.begin(), bmp.end()));
  view_->SetDpi(144);
  view_->LoadPage(Write(
      "p.htm", "<body bgcolor=#ff0000 leftmargin=0 topmargin=0><img align=left src=halves.bmp>"));
  Bitmap32 shot = Shot();
  constexpr int kAt = 1;  // inside the view's frame
  const Bitmap32 expected = Resample(halves, 12, 6);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) {
      const uint32_t want = x < 12 && y < 6 ? expected.At(x, y) : 0xFF0000u;
      EXPECT_EQ(shot.At(kAt + x, kAt + y), want) << x << "," << y;
    }
  }

  view_->LoadPage(Write("tiles.htm", "<body background=halves.bmp leftmargin=0 topmargin=0>"));
  shot = Shot();
  for (int x : {0, 12, 24}) {
    EXPECT_EQ(shot.At(kAt + x, kAt + 3), 0x000000u) << x;
    EXPECT_EQ(shot.At(kAt + x + 11, kAt + 3), 0xFFFFFFu) << x;
  }
}

TEST_F(ViewTest, RendersTheSamplePages) {
  std::filesystem::create_directories(KOLOMIR_ARTIFACTS_DIR);
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KOLOMIR_VIEW_PAGES_DIR)) {
    if (entry.path().extension() != ".htm") continue;
    std::string name = entry.path().filename().string();
    view_->LoadPage(SamplePagesDir() + name);
    Bitmap32 shot = Shot();
    std::set<uint32_t> colours(shot.pixels.begin(), shot.pixels.end());
    EXPECT_GT(colours.size(), 4u) << name;  // more than the page colour and the frame
    std::filesystem::path out =
        std::filesystem::path(KOLOMIR_ARTIFACTS_DIR) / (entry.path().stem().string() + ".bmp");
    EXPECT_TRUE(SaveBmp(shot, out.wstring()));
    ++pages;
  }
  EXPECT_GE(pages, 8);
}

TEST_F(ViewTest, AFiveMegabytePageOpensScrollsAndSelects) {
  std::string page = "<html><body>";
  for (int i = 0; page.size() < 5'000'000; ++i) {
    page += "<p>Akapit " + std::to_string(i) +
            ": <b>za\xBF\xF3\xB3\xE6</b> g\xEA\x9Cl\xB9 ja\x9F\xF1, "
            "<a href=\"p" +
            std::to_string(i) + ".htm\">odno\x9Cnik</a> i <i>tekst</i>.</p>\n";
  }
  view_->LoadPage(Write("big.htm", page));
  EXPECT_EQ(view_->LayoutCount(), 1);  // laid out once, with the scroll bar already counted
  int layouts = view_->LayoutCount();
  Key(VK_END);
  EXPECT_GT(view_->ScrollPosition(), 100000);
  Press(2, 100);
  Move(250, 300);
  Release(250, 300);
  EXPECT_NE(view_->SelectedText().find("Akapit"), std::string::npos);
  Key(VK_HOME);
  EXPECT_EQ(Shot().pixels.empty(), false);
  EXPECT_EQ(view_->LayoutCount(), layouts);
}

}  // namespace
}  // namespace kolomir::test
