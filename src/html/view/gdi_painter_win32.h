// The engine's Painter over a GDI device context (the view's back buffer).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "html/page/painter.h"
#include "html/view/gdi_fonts_win32.h"
#include "html/view/page_pictures_win32.h"

namespace kolomir::html {

class GdiPainter : public Painter {
 public:
  // elapsedMs picks the frame of animated pictures. resample: pictures drawn at another size than
  // their own are resampled with a sharp filter (screens above 96 dots per inch), else stretched
  // by GDI as they always were.
  GdiPainter(HDC dc, GdiFontMetrics& fonts, PagePictures& pictures, uint32_t elapsedMs,
             bool resample = false);
  ~GdiPainter() override;

  void FillRect(const Rect& box, Color color) override;
  void DrawText(int x, int baseline, FontId font, Color color, std::u16string_view text) override;
  void DrawPicture(const Rect& box, const std::string& name) override;
  void DrawMissingPicture(const Rect& box, FontId font, Color color,
                          std::u16string_view alt) override;
  void DrawFrame(const Rect& box, int width, Color light, Color dark) override;
  void DrawBullet(const Rect& box, int shape, Color color) override;
  void DrawControl(const Rect& box, ControlLook look, int sides) override;
  void DrawTiles(const Rect& area, const Rect& tile, int repeat, const std::string& name) override;

  // A picture scaled into box.
  void DrawScaled(const PagePicture& picture, const Rect& box);

 private:
  void Placeholder(const Rect& box);

  HDC dc_;
  GdiFontMetrics& fonts_;
  PagePictures& pictures_;
  uint32_t elapsedMs_;
  bool resample_;
  int savedDc_;
  std::vector<int> advances_;  // reused for every run drawn
};

}  // namespace kolomir::html
