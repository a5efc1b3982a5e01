/*
 * Builds the menu and panel backgrounds and their buttons by painting coverage masks one over
 * another, so the order of the Paint calls decides what ends up on top. Backgrounds are painted
 * straight onto a Bitmap32. Buttons gather on an empty Layer that Straight converts as the last
 * step, which keeps their soft edges as alpha. DrawLabel writes the text on both kinds of canvas,
 * and no state is kept between calls.
 */
#include "pictures.h"

#include <cmath>

#include "font.h"
#include "paint.h"
#include "shots.h"

namespace kolomir::sampledisc {
namespace {

// Filled by position in MenuButton and PanelButton, so a change in member order must be repeated
// in their initialisers.
struct ButtonStyle {
  int width, height, scale;
  float radius;
  uint32_t top, bottom, border, text, shadow;
  bool bullet;
};

template <typename Canvas>
void DrawLabel(Canvas& picture, const std::string& label, int x, int centreY, int scale,
               uint32_t colour, uint32_t shadow) {
  const Coverage text = Text(Utf16(label), scale);
  const int y = centreY - (kBaseRow * scale + 7 * scale / 2) - 1;
  Paint(picture, text, x + 1, y + 1, Solid(shadow), 0.6f);
  Paint(picture, text, x, y, Solid(colour));
}

// The button on nothing: its soft outline is the art's alpha, which kolomir-art blends with the
// background beneath.
Bitmap32 DrawButton(const std::string& label, const ButtonStyle& s) {
  Layer out(s.width, s.height);
  const Coverage shape = RoundedRect(s.width, s.height, s.radius);
  Paint(out, shape, 0, 0, Solid(s.border));
  // The face covers all but a 2-pixel rim of the border colour; its radius shrinks by the same 2
  // so the corners stay concentric.
  Paint(out, RoundedRect(s.width, s.height, s.radius - 2, 2), 0, 0,
        VerticalGradient(s.top, s.bottom, 2, s.height - 4));
  // A gloss on the upper half.
  Coverage gloss = RoundedRect(s.width, s.height, s.radius - 4, 4);
  for (int py = s.height / 2; py < s.height; ++py)
    for (int px = 0; px < s.width; ++px) gloss.At(px, py) = 0;
  Paint(out, gloss, 0, 0, Solid(0xFFFFFF), 0.14f);
  const int textCells = TextCells(Utf16(label)) * s.scale;
  int textX = (s.width - textCells) / 2;
  // With height 44, r is 22: the dot of radius 6 is centred at (24, 22) and the text starts at x =
  // 52, replacing the centred position.
  if (s.bullet) {
    const float r = s.height / 2.0f;
    Paint(out, Ring(s.width, s.height, r + 2, r, 0, 6), 0, 0, Solid(s.text));
    textX = static_cast<int>(2 * r) + 8;
  }
  DrawLabel(out, label, textX, s.height / 2, s.scale, s.text, s.shadow);
  return Straight(out);
}

}  // namespace

Bitmap32 MenuBackground() {
  Bitmap32 bg(640, 480);
  // The inset of -1 pushes the soft edge outside the picture, so the border pixels get full
  // coverage too.
  const Coverage all = RoundedRect(640, 480, 0, -1);
  Paint(bg, all, 0, 0, VerticalGradient(0x0B1E3F, 0x1D5C7E, 0, 480));
  // A disc on the right, above the entry that stands there.
  const float cx = 470, cy = 236;
  Paint(bg, Ring(640, 480, cx, cy, 36, 150), 0, 0, VerticalGradient(0x2E6E9E, 0x143A5C, 86, 300),
        0.55f);
  // Twelve thin grooves, r = 50 to 149, with opacity rising from 0.10 to about 0.22.
  for (float r = 50; r < 150; r += 9)
    Paint(bg, Ring(640, 480, cx, cy, r, r + 1.2f), 0, 0, Solid(0x9FD3F5), 0.10f + (r - 50) / 800);
  Paint(bg, Ring(640, 480, cx, cy, 36, 40), 0, 0, Solid(0xBFE3FF), 0.5f);
  Paint(bg, Ring(640, 480, cx, cy, 146, 150), 0, 0, Solid(0xBFE3FF), 0.35f);
  // A soft band of light across the title.
  Coverage band(640, 480);
  // Strength is 1 along y = 40 + x / 4 and falls to about 0.37 sixty rows above or below it.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      band.At(x, y) = std::exp(-std::pow((y - 0.25f * x - 40) / 60.0f, 2));
  Paint(bg, band, 0, 0, Solid(0x6FB7E0), 0.12f);
  // The masthead: the magazine's name and issue.
  DrawLabel(bg, kMagazine, 40, 46, 5, 0xFFFFFF, 0x051020);
  DrawLabel(bg, std::string(kIssue) + " - płyta CD", 42, 92, 2, 0xA8D4F2, 0x051020);
  // At scale 2 half the text's width equals its cell count, so this centres it on the disc's x of
  // 470.
  DrawLabel(bg, "Grudzień 2026", 470 - TextCells(Utf16("Grudzień 2026")), 236, 2, 0xEAF4FF,
            0x051020);
  Paint(bg, RoundedRect(260, 2, 1), 40, 104, Solid(0x6FB7E0), 0.6f);
  return bg;
}

Bitmap32 PanelBackground() {
  Bitmap32 panel(320, 450);
  Paint(panel, RoundedRect(320, 450, 0, -1), 0, 0, VerticalGradient(0xF4F7FB, 0xDCE6F2, 0, 450));
  Paint(panel, RoundedRect(320, 56, 0, -1), 0, 394, VerticalGradient(0x1E4A7A, 0x10294A, 394, 56));
  Paint(panel, RoundedRect(320, 2, 0, -1), 0, 394, Solid(0x6FB7E0));
  Coverage frame = RoundedRect(320, 450, 0, -1);
  const Coverage inner = RoundedRect(320, 450, 0, 2);
  // Subtracting the inset shape leaves just a 2-pixel frame; both masks must have the same size,
  // as they are matched by index.
  for (size_t i = 0; i < frame.alpha.size(); ++i) frame.alpha[i] -= inner.alpha[i];
  Paint(panel, frame, 0, 0, Solid(0x1E4A7A));
  return panel;
}

Bitmap32 MenuButton(const std::string& label, bool lit) {
  // Radius 22 is half the height, giving round ends. Both states share their geometry, so only
  // colours change when lit.
  const ButtonStyle idle{260, 44, 3, 22, 0x2C5A8C, 0x17355C, 0x8FC0EA, 0xEAF4FF, 0x050F20, true};
  const ButtonStyle hover{260, 44, 3, 22, 0xFFC15E, 0xE27A0C, 0xFFF1C8, 0x2A1400, 0xFFE3A8, true};
  return DrawButton(label, lit ? hover : idle);
}

Bitmap32 PanelButton(const std::string& label, bool lit) {
  const ButtonStyle idle{100, 34, 2, 8, 0x3A6EA5, 0x1B3F69, 0x9FCDF2, 0xFFFFFF, 0x050F20, false};
  const ButtonStyle hover{100, 34, 2, 8, 0xFFC15E, 0xE27A0C, 0xFFF1C8, 0x2A1400, 0xFFE3A8, false};
  return DrawButton(label, lit ? hover : idle);
}

}  // namespace kolomir::sampledisc
