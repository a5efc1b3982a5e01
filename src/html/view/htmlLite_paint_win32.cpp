// ThtmlLite: painting through a back buffer, the one-pixel frame and animated pictures.
#include <algorithm>

#include "html/view/gdi_painter_win32.h"
#include "html/view/htmlLite_state_win32.h"
#include "html/page/painter.h"

namespace kolomir::html {
namespace {

// How far an italic glyph may reach past its advance, at the sizes pages use.
constexpr int kMaxItalicOverhang = 16;

}  // namespace

void ThtmlLite::OnPaint() {
  State& s = *state_;
  ui::PaintScope paint(handle());
  int width = ClientWidth(), height = ClientHeight();
  if (width <= 0 || height <= 0) return;
  if (!s.backBuffer || s.bufferWidth != width || s.bufferHeight != height) {
    s.backBuffer = ui::Bitmap(CreateCompatibleBitmap(paint.dc(), width, height));
    s.bufferWidth = width;
    s.bufferHeight = height;
  }
  ui::MemoryDC buffer;
  ui::Selection select(buffer.get(), s.backBuffer.get());
  const RECT& dirty = paint.dirty();
  PaintView(buffer.get(), dirty);
  BitBlt(paint.dc(), dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
         buffer.get(), dirty.left, dirty.top, SRCCOPY);
}

// Paints the dirty part of the client area from the display list; never lays out.
void ThtmlLite::PaintView(HDC dc, const RECT& dirty) {
  State& s = *state_;
  // Drawing stays inside the dirty part: a run reaching out of it would be drawn again over
  // itself there, and its anti-aliased edges would darken.
  int saved = SaveDC(dc);
  IntersectClipRect(dc, dirty.left, dirty.top, dirty.right, dirty.bottom);
  PaintBackground(dc, dirty);
  if (s.shown) {
    const Page& page = *s.shown->page;
    // Sideways scrolling moves the device origin, so the engine paints in page x coordinates.
    SetViewportOrgEx(dc, -s.scrollX, 0, nullptr);
    GdiPainter painter(dc, s.fonts, *s.shown->pictures, GetTickCount() - s.loadTick,
                       s.dpi != kDefaultDpi);
    // Italic glyphs reach past their run's box: runs just beside the dirty part are drawn too.
    const int overhang = ScaleToDpi(kMaxItalicOverhang, s.dpi);
    Rect clip{dirty.left + s.scrollX - overhang, dirty.top + s.scrollY,
              dirty.right + s.scrollX + overhang, dirty.bottom + s.scrollY};
    PaintPage(page, painter, clip, s.scrollY);
    PaintLinkFocus(dc, clip);
    if (HasSelection()) {
      for (const Rect& box : page.SelectionBoxes(s.selAnchor, s.selCaret, s.fonts)) {
        if (!box.Intersects(clip)) continue;
        RECT r{box.left, box.top - s.scrollY, box.right, box.bottom - s.scrollY};
        InvertRect(dc, &r);
      }
    }
  }
  RestoreDC(dc, saved);
}

// The page colour, then the body's picture tiled from the page's top left corner so that it
// scrolls with the text; each tile as large as the screen makes the page's pixels.
void ThtmlLite::PaintBackground(HDC dc, const RECT& dirty) {
  State& s = *state_;
  Color color =
      s.shown ? s.shown->page->Background()
              : Color{GetRValue(DefBackground), GetGValue(DefBackground), GetBValue(DefBackground)};
  SetDCBrushColor(dc, RGB(color.r, color.g, color.b));
  FillRect(dc, &dirty, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  if (!s.shown || s.shown->page->BackgroundPicture().empty()) return;
  const Page& page = *s.shown->page;
  Rect tile = page.BackgroundTile();
  if (tile.Width() <= 0) return;
  GdiPainter painter(dc, s.fonts, *s.shown->pictures, GetTickCount() - s.loadTick,
                     s.dpi != kDefaultDpi);
  tile = {tile.left - s.scrollX, tile.top - s.scrollY, tile.right - s.scrollX,
          tile.bottom - s.scrollY};
  painter.DrawTiles({dirty.left, dirty.top, dirty.right, dirty.bottom}, tile,
                    page.BackgroundRepeat(), page.BackgroundPicture());
}

// htSingle: one pixel taken from each side of the window for the frame; the scroll bar is
// placed inside it by the default handling of the remaining rectangle.
LRESULT ThtmlLite::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
  state_->framed = BorderStyle == THtmlBorderStyle::htSingle;
  if (state_->framed) {
    RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                     : reinterpret_cast<RECT*>(lParam);
    InflateRect(r, -1, -1);
  }
  return DefaultHandler(WM_NCCALCSIZE, wParam, lParam);
}

void ThtmlLite::OnNcPaint(WPARAM wParam, LPARAM lParam) {
  DefaultHandler(WM_NCPAINT, wParam, lParam);  // the scroll bar
  if (!state_->framed) return;
  HDC dc = GetWindowDC(handle());
  RECT r;
  GetWindowRect(handle(), &r);
  OffsetRect(&r, -r.left, -r.top);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNTEXT));
  ReleaseDC(handle(), dc);
}

// Repaints the animated pictures that are in view; the frame shown follows the clock.
void ThtmlLite::AnimationTick() {
  State& s = *state_;
  if (!s.shown || !handle()) return;
  const auto& items = s.shown->page->Items();
  int height = ClientHeight();
  for (int index : s.shown->animatedItems) {
    const Rect& box = items[index].box;
    RECT r{box.left - s.scrollX, box.top - s.scrollY, box.right - s.scrollX,
           box.bottom - s.scrollY};
    if (r.bottom > 0 && r.top < height) InvalidateRect(handle(), &r, FALSE);
  }
}

}  // namespace kolomir::html
