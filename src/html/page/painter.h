// Drawing seen by the engine: the view implements it over GDI, the tests with a recorder. Only
// our own Rect, Color and FontId cross it.
#pragma once

#include <string>
#include <string_view>

#include "html/page/page.h"

namespace kolomir::html {

class Painter {
 public:
  virtual ~Painter() = default;
  virtual void FillRect(const Rect& box, Color color) = 0;
  // Text with its baseline at y, starting at x.
  virtual void DrawText(int x, int baseline, FontId font, Color color,
                        std::u16string_view text) = 0;
  // A picture of the page scaled into box.
  virtual void DrawPicture(const Rect& box, const std::string& name) = 0;
  // What stands for a picture that cannot be shown: a frame around box with the ALT text inside,
  // clipped to it.
  virtual void DrawMissingPicture(const Rect& box, FontId font, Color color,
                                  std::u16string_view alt) = 0;
  // A frame `width` thick: light on the top and left, dark on the bottom and right.
  virtual void DrawFrame(const Rect& box, int width, Color light, Color dark) = 0;
  virtual void DrawBullet(const Rect& box, int shape, Color color) = 0;
  // A piece of a form control drawn as the system draws its controls (ControlLook); `sides`
  // are the GrooveSide bits of a groove.
  virtual void DrawControl(const Rect& box, ControlLook look, int sides) = 0;
  // A picture repeated from `tile` (1 across, 2 down, else once), only within area. A painter
  // that shows no pictures draws nothing.
  virtual void DrawTiles(const Rect& /*area*/, const Rect& /*tile*/, int /*repeat*/,
                         const std::string& /*name*/) {}
};

// Paints the items that meet `clip` (page coordinates) shifted by -scrollY. The background colour
// and picture are the view's to paint first.
// A style's border (ItemKind::kEdges) as filled rectangles, those of dashes and dots only
// within clip (painter.h's coordinates), so that a long side costs what shows of it.
void PaintEdges(const Rect& box, uint32_t edges, int style, Color color, const Rect& clip,
                Painter& painter);

void PaintPage(const Page& page, Painter& painter, const Rect& clip, int scrollY);

}  // namespace kolomir::html
