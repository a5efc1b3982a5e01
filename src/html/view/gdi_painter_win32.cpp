#include "html/view/gdi_painter_win32.h"

#include <algorithm>

#include "ui/gdi.h"

namespace kolomir::html {
namespace {

COLORREF Ref(Color c) {
  return RGB(c.r, c.g, c.b);
}

RECT Win(const Rect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

void Fill(HDC dc, const Rect& box, COLORREF color) {
  // SetDCBrushColor avoids making a brush per rectangle on a page of many cells.
  SetDCBrushColor(dc, color);
  RECT r = Win(box);
  ::FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

GdiPainter::GdiPainter(HDC dc, GdiFontMetrics& fonts, PagePictures& pictures, uint32_t elapsedMs,
                       bool resample)
    : dc_(dc),
      fonts_(fonts),
      pictures_(pictures),
      elapsedMs_(elapsedMs),
      resample_(resample),
      savedDc_(SaveDC(dc)) {
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  SetStretchBltMode(dc_, HALFTONE);
  SetBrushOrgEx(dc_, 0, 0, nullptr);  // HALFTONE needs the brush origin set again
}

GdiPainter::~GdiPainter() {
  RestoreDC(dc_, savedDc_);
}

void GdiPainter::FillRect(const Rect& box, Color color) {
  Fill(dc_, box, Ref(color));
}

void GdiPainter::DrawText(int x, int baseline, FontId font, Color color, std::u16string_view text) {
  // A trailing blank draws nothing but would carry the run's underline or strike-out past its word.
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  HFONT handle = fonts_.Handle(font);
  if (!handle || text.empty()) return;
  text = text.substr(0, 0x7FFFFFF);
  // Every glyph at the advance layout measured it with; left to itself GDI places glyphs by its
  // own rounding and kerning, and runs then overlap or drift apart at tag boundaries.
  fonts_.Advances(font, text, advances_);
  ui::Selection select(dc_, handle);
  SetTextColor(dc_, Ref(color));
  ExtTextOutW(dc_, x, baseline, 0, nullptr, reinterpret_cast<const wchar_t*>(text.data()),
              static_cast<UINT>(text.size()), advances_.data());
}

void GdiPainter::DrawPicture(const Rect& box, const std::string& name) {
  const PagePicture* picture = pictures_.Find(name);
  if (!picture || picture->frames.empty()) {
    Placeholder(box);
  } else {
    DrawScaled(*picture, box);
  }
}

void GdiPainter::DrawMissingPicture(const Rect& box, FontId font, Color color,
                                    std::u16string_view alt) {
  Placeholder(box);
  if (alt.empty() || box.Width() <= 4 || box.Height() <= 4) return;
  // A frame sized to its text (no size given) has no room for the gap: the text fills its
  // height, centred across.
  const FontInfo info = fonts_.Info(font);
  const int gap = box.Height() >= info.ascent + info.descent + 4 ? 2 : 0;
  const int x = box.left + std::clamp((box.Width() - fonts_.TextWidth(font, alt)) / 2, 3, 8);
  int saved = SaveDC(dc_);
  IntersectClipRect(dc_, box.left + std::max(gap, 1), box.top + std::max(gap, 1),
                    box.right - std::max(gap, 1), box.bottom - std::max(gap, 1));
  DrawText(x, box.top + gap + info.ascent, font, color, alt);
  RestoreDC(dc_, saved);
}

void GdiPainter::DrawTiles(const Rect& area, const Rect& tile, int repeat,
                           const std::string& name) {
  const PagePicture* picture = pictures_.Find(name);
  const int width = tile.Width(), height = tile.Height();
  if (!picture || picture->frames.empty() || width <= 0 || height <= 0) return;
  // The first tile at or before the area's corner on each repeated axis.
  auto first = [](int at, int from, int step) {
    return from - (((from - at) % step) + step) % step;
  };
  const int x0 = repeat & 1 ? first(tile.left, area.left, width) : tile.left;
  const int y0 = repeat & 2 ? first(tile.top, area.top, height) : tile.top;
  const int x1 = repeat & 1 ? area.right : std::min(area.right, tile.right);
  const int y1 = repeat & 2 ? area.bottom : std::min(area.bottom, tile.bottom);
  int saved = SaveDC(dc_);
  IntersectClipRect(dc_, area.left, area.top, area.right, area.bottom);
  int budget = 1 << 16;  // tiles of a pixel over a whole screen: drawn no further
  for (int y = y0; y < y1 && budget > 0; y += height) {
    for (int x = x0; x < x1 && --budget > 0; x += width)
      DrawScaled(*picture, Rect{x, y, x + width, y + height});
  }
  RestoreDC(dc_, saved);
}

void GdiPainter::DrawScaled(const PagePicture& picture, const Rect& box) {
  if (box.Width() <= 0 || box.Height() <= 0) return;
  const size_t index = picture.FrameIndexAt(elapsedMs_);
  const ui::Bitmap* frame = &picture.frames[index];
  int width = picture.width, height = picture.height;
  if (resample_ && (box.Width() != width || box.Height() != height)) {
    if (const ui::Bitmap* scaled = picture.ScaledFrame(index, box.Width(), box.Height())) {
      frame = scaled;
      width = box.Width();
      height = box.Height();
    }
  }
  ui::MemoryDC source;
  ui::Selection select(source.get(), frame->get());
  if (picture.alpha) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // gdi32's own entry, which msimg32's AlphaBlend forwards to: no msimg32 to load.
    GdiAlphaBlend(dc_, box.left, box.top, box.Width(), box.Height(), source.get(), 0, 0, width,
                  height, blend);
  } else if (box.Width() == width && box.Height() == height) {
    BitBlt(dc_, box.left, box.top, box.Width(), box.Height(), source.get(), 0, 0, SRCCOPY);
  } else {
    StretchBlt(dc_, box.left, box.top, box.Width(), box.Height(), source.get(), 0, 0, width, height,
               SRCCOPY);
  }
}

// A sunken frame the size the picture would have had, as browsers of the time drew them; its
// light edges are grey, not white, so that all four show on a light page.
void GdiPainter::Placeholder(const Rect& box) {
  DrawFrame(box, 1, Color{128, 128, 128}, Color{192, 192, 192});
}

void GdiPainter::DrawFrame(const Rect& box, int width, Color light, Color dark) {
  width = std::clamp(width, 0, std::min(box.Width(), box.Height()) / 2 + 1);
  for (int i = 0; i < width; ++i) {
    Rect r{box.left + i, box.top + i, box.right - i, box.bottom - i};
    Fill(dc_, {r.left, r.top, r.right, r.top + 1}, Ref(light));
    Fill(dc_, {r.left, r.top, r.left + 1, r.bottom}, Ref(light));
    Fill(dc_, {r.left, r.bottom - 1, r.right, r.bottom}, Ref(dark));
    Fill(dc_, {r.right - 1, r.top, r.right, r.bottom}, Ref(dark));
  }
}

void GdiPainter::DrawBullet(const Rect& box, int shape, Color color) {
  if (shape == 2) {
    Fill(dc_, box, Ref(color));
    return;
  }
  ui::Pen pen(CreatePen(PS_SOLID, 1, Ref(color)));
  ui::Brush brush(CreateSolidBrush(Ref(color)));
  ui::Selection usePen(dc_, pen.get());
  ui::Selection useBrush(dc_, shape == 0 ? brush.get() : GetStockObject(NULL_BRUSH));
  Ellipse(dc_, box.left, box.top, box.right, box.bottom);
}

static_assert(kGrooveLeft == BF_LEFT && kGrooveTop == BF_TOP && kGrooveRight == BF_RIGHT &&
              kGrooveBottom == BF_BOTTOM);

// Form controls in the classic look of the system's own, which draws them for us.
void GdiPainter::DrawControl(const Rect& box, ControlLook look, int sides) {
  RECT r = Win(box);
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (look == ControlLook::kField) {
    DrawEdge(dc_, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(dc_, {r.left, r.top, r.right, r.bottom}, GetSysColor(COLOR_WINDOW));
  } else if (look == ControlLook::kGroove) {
    DrawEdge(dc_, &r, EDGE_ETCHED, static_cast<UINT>(sides));  // the sides' bits are the system's
  } else {
    static constexpr UINT kStates[] = {0,
                                       DFCS_BUTTONPUSH,
                                       DFCS_BUTTONCHECK,
                                       DFCS_BUTTONCHECK | DFCS_CHECKED,
                                       DFCS_BUTTONRADIO,
                                       DFCS_BUTTONRADIO | DFCS_CHECKED,
                                       DFCS_SCROLLCOMBOBOX};
    DrawFrameControl(dc_, &r, look == ControlLook::kDropButton ? DFC_SCROLL : DFC_BUTTON,
                     kStates[static_cast<int>(look)]);
  }
}

}  // namespace kolomir::html
