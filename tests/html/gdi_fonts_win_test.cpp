// The page view's fonts: a page may ask for thousands, the process holds few GDI fonts at once,
// and a released font measures and draws as before when it is needed again.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "html/view/gdi_fonts_win32.h"

namespace kolomir::html {
namespace {

FontDescription Distinct(int i) {
  std::u16string face = i % 2 ? u"Arial" : u"Times New Roman";
  face += u" " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
  return FontDescription{face, 8 + i % 40, (i & 2) != 0, (i & 4) != 0, (i & 8) != 0, (i & 16) != 0};
}

// Small limits keep the test quick (Wine makes a font in milliseconds); the view's are larger.
TEST(GdiFontsTest, ManyFontsKeepTheGdiObjectsBounded) {
  const int count = 400;
  const size_t live = 16;
  const DWORD objectsBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  GdiFontMetrics metrics(live, 64);
  std::vector<FontId> ids;
  std::vector<int> widths;
  std::set<HFONT> handles;
  for (int i = 0; i < count; ++i) {
    ids.push_back(metrics.MakeFont(Distinct(i)));
    widths.push_back(metrics.TextWidth(ids.back(), u"Kolomir \u0105\u0119"));
    handles.insert(metrics.Handle(ids.back()));
  }
  EXPECT_EQ(metrics.MakeFont(Distinct(7)), ids[7]);
  EXPECT_LE(metrics.LiveFonts(), live);
  // The released fonts are really gone from GDI.
  size_t alive = 0;
  for (HFONT h : handles) alive += GetObjectType(h) == OBJ_FONT;
  EXPECT_LE(alive, live);
  EXPECT_GT(alive, 0u);
  // Where the system counts GDI objects (Windows; Wine reports none), the count stays bounded.
  if (DWORD objects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); objects > 0)
    EXPECT_LE(objects, objectsBefore + live + 8);
  else
    std::printf("GetGuiResources counts nothing here: only the handles are checked\n");
  // Released fonts come back for drawing and measure as they did, their tables dropped or not.
  for (int i = 0; i < count; i += 23) {
    HFONT h = metrics.Handle(ids[i]);
    EXPECT_EQ(GetObjectType(h), static_cast<DWORD>(OBJ_FONT)) << i;
    EXPECT_EQ(metrics.TextWidth(ids[i], u"Kolomir \u0105\u0119"), widths[i]) << i;
    EXPECT_GT(metrics.Info(ids[i]).ascent, 0) << i;
  }
  EXPECT_LE(metrics.LiveFonts(), live);
}

}  // namespace
}  // namespace kolomir::html
