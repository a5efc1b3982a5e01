// The focus outline drawn along a shape: an outer and an inner ring, each as wide as asked (one
// pixel at 96 DPI, two at 192), inside the shape's edge and nothing beyond.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/scale.h"
#include "ui/keyboard_win32.h"

namespace kolomir::ui {
namespace {

TEST(FocusOutline, ItsTwoRingsScaleWithTheDpi) {
  const COLORREF outer = FocusOutlineColours().outer, inner = FocusOutlineColours().inner;
  const COLORREF face = RGB(10, 200, 30);
  for (int dpi : {96, 144, 192}) {
    SCOPED_TRACE(dpi);
    const int w = ScaleToDpi(1, dpi);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH fill = CreateSolidBrush(face);
    RECT all{0, 0, 40, 40};
    FillRect(dc, &all, fill);
    DeleteObject(fill);
    HRGN shape = CreateRectRgn(5, 5, 35, 35);
    DrawFocusOutline(dc, shape, w);
    DeleteObject(shape);
    EXPECT_EQ(GetPixel(dc, 4, 20), face);  // outside the shape
    for (int x = 5; x < 5 + w; ++x) EXPECT_EQ(GetPixel(dc, x, 20), outer) << x;
    for (int x = 5 + w; x < 5 + 2 * w; ++x) EXPECT_EQ(GetPixel(dc, x, 20), inner) << x;
    EXPECT_EQ(GetPixel(dc, 5 + 2 * w, 20), face);  // the rest of the face stays
    EXPECT_EQ(GetPixel(dc, 34, 20), outer);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  EXPECT_EQ(ScaleToDpi(1, 192), 2);
}

}  // namespace
}  // namespace kolomir::ui
