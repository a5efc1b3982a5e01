/*
 * Each screenshot starts from Window, which draws the frame, title bar and client area, and then
 * adds its own contents on top in fixed coordinates. Logo and IconPicture start from plain bitmaps
 * instead. Box and Label wrap the mask and paint steps for flat colours; gradients and discs go to
 * Paint directly. Nothing is kept between calls, and no random source is used, so the pictures
 * come out the same each time.
 */
#include "shots.h"

#include <cmath>

#include "font.h"
#include "paint.h"

namespace kolomir::sampledisc {
namespace {

constexpr int kShotW = 260, kShotH = 160, kTitleH = 20;

void Box(Bitmap32& p, int x, int y, int w, int h, uint32_t colour, float radius = 0) {
  Paint(p, RoundedRect(w, h, radius, radius > 0 ? 0 : -1), x, y, Solid(colour));
}

void Label(Bitmap32& p, const std::string& text, int x, int y, int scale, uint32_t colour) {
  // Here y is the top of the text mask, not the centre of the letters, and the mask's empty border
  // shifts the glyphs one pixel right and down.
  Paint(p, Text(Utf16(text), scale), x, y, Solid(colour));
}

// A window as the sample programs show it: a title bar with the program's name over a client area.
Bitmap32 Window(const std::string& title, uint32_t client) {
  Bitmap32 shot(kShotW, kShotH, 0xC8D2DE);
  Paint(shot, RoundedRect(kShotW, kTitleH, 0, -1), 0, 0,
        VerticalGradient(0x2C5A8C, 0x17355C, 0, kTitleH));
  Label(shot, title, 8, 3, 1, 0xFFFFFF);
  // Counts from the right: i = 0 is the red box at x = 242, followed by grey ones at 228 and 214.
  for (int i = 0; i < 3; ++i)
    Box(shot, kShotW - 18 - 14 * i, 5, 10, 10, i ? 0x9FB8D0 : 0xE06050, 2);
  // The client area covers x 3 to 256 and y 22 to 156. Contents drawn later rely on these bounds.
  Box(shot, 3, kTitleH + 2, kShotW - 6, kShotH - kTitleH - 5, client);
  return shot;
}

}  // namespace

Bitmap32 Logo() {
  Bitmap32 logo(260, 64, 0xF4F7FB);
  Paint(logo, RoundedRect(260, 64, 10), 0, 0, VerticalGradient(0x1E4A7A, 0x0B1E3F, 0, 64));
  Paint(logo, Ring(260, 64, 34, 32, 8, 22), 0, 0, Solid(0xFFC15E));
  Paint(logo, Ring(260, 64, 34, 32, 0, 4), 0, 0, Solid(0xFFC15E));
  Label(logo, kMagazine, 66, 4, 4, 0xFFFFFF);
  Label(logo, std::string("Magazyn komputerowy  ") + kIssue, 68, 46, 1, 0xA8D4F2);
  Box(logo, 66, 40, 180, 2, 0xE27A0C);
  return logo;
}

Bitmap32 GameShot() {
  Bitmap32 shot = Window("Kosmiczne klocki", 0x0B1E3F);
  // Hashing the coordinates scatters stars over roughly one pixel in 173 without a stored list.
  // The unsigned products may wrap, which is well defined.
  for (int y = kTitleH + 2; y < kShotH - 3; ++y)  // stars
    for (int x = 3; x < kShotW - 3; ++x)
      if (((static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u)) % 173 ==
          0)
        shot.At(x, y) = 0xBFE3FF;
  const uint32_t colours[] = {0xE06050, 0xFFC15E, 0x6FB7E0, 0x7BC67B, 0xB07FE0};
  // Leaving out sums with remainder 4 cuts diagonal gaps: column 4 in row 0, columns 3 and 8 in
  // row 1. Bricks are painted after the stars and so cover them.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 9; ++col)
      if ((row + col) % 5 != 4)
        Box(shot, 12 + col * 27, 34 + row * 14, 25, 12, colours[(row + col) % 5], 3);
  Paint(shot, Ring(kShotW, kShotH, 140, 112, 0, 6), 0, 0, Solid(0xFFFFFF));
  Box(shot, 110, 140, 60, 8, 0x9FD3F5, 4);
  Label(shot, "Wynik 1250", 180, 142, 1, 0xFFC15E);
  return shot;
}

Bitmap32 EditorShot() {
  Bitmap32 shot = Window("Notatnik", 0xFFFFFF);
  Box(shot, 3, kTitleH + 2, kShotW - 6, 16, 0xE4EAF2);
  for (int i = 0; i < 6; ++i) Box(shot, 8 + i * 20, kTitleH + 5, 14, 10, 0x9FB8D0, 2);
  const int lengths[] = {210, 170, 230, 90, 0, 190, 220, 140, 0, 120};
  // A length of 0 stands for a blank line, which still takes up its 10 rows.
  for (int i = 0; i < 10; ++i)
    if (lengths[i]) Box(shot, 12, 48 + i * 10, lengths[i], 5, 0x8090A8, 2);
  // The 120 repeats the last entry of lengths, so the caret stands at the end of that line; change
  // both together.
  Box(shot, 12 + 120, 48 + 9 * 10 - 2, 2, 9, 0x1B2F52);  // the caret
  return shot;
}

Bitmap32 PlayerShot() {
  Bitmap32 shot = Window("Odtwarzacz", 0x000000);
  const int top = kTitleH + 2, h = 104;
  Paint(shot, RoundedRect(kShotW - 6, h, 0, -1), 3, top,
        VerticalGradient(0xFF9A3C, 0x6A2C70, top, h));
  Paint(shot, Ring(kShotW, kShotH, 186, top + 64, 0, 24), 0, 0, Solid(0xFFE3A8), 0.9f);
  Coverage hills(kShotW, kShotH);
  // The first test ends the hills at row 125, the film's last, keeping them off the controls
  // below. Painted after the sun, they hide its lower part.
  for (int y = 0; y < kShotH; ++y)
    for (int x = 0; x < kShotW; ++x)
      hills.At(x, y) = y > top + h - 1 ? 0 : y > top + 74 + 12 * std::sin(x / 30.0f) ? 1 : 0;
  Paint(shot, hills, 0, 0, Solid(0x2A1030));
  Coverage play(kShotW, kShotH);
  // Rows widen to the middle and narrow again: row 0 has one pixel, rows 7 and 8 have 7 * 7 / 4 +
  // 1 = 13, row 15 has one.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 14; ++x)
      if (x <= (y < 8 ? y : 15 - y) * 7 / 4) play.At(14 + x, top + h + 10 + y) = 1;
  Paint(shot, play, 0, 0, Solid(0xFFFFFF));
  Box(shot, 40, top + h + 16, 200, 4, 0x445566, 2);
  Box(shot, 40, top + h + 16, 80, 4, 0xFFC15E, 2);
  return shot;
}

Bitmap32 InstallerShot() {
  Bitmap32 shot = Window("Instalator", 0xF4F7FB);
  Label(shot, "Instalacja sterownika", 14, 34, 2, 0x1E4A7A);
  const char* steps[] = {"Kopiowanie plikow", "Rejestracja", "Gotowe"};
  for (int i = 0; i < 3; ++i) {
    Paint(shot, Ring(kShotW, kShotH, 20, 66 + i * 18, 0, 5), 0, 0,
          Solid(i < 2 ? 0x7BC67B : 0x9FB8D0));
    Label(shot, steps[i], 32, 62 + i * 18, 1, 0x1B2F52);
  }
  Box(shot, 14, 124, 232, 14, 0xC8D2DE, 4);
  // The fill is 162 of 232 pixels, about 70 percent. It bypasses Box, which takes only a flat
  // colour.
  Paint(shot, RoundedRect(162, 14, 4), 14, 124, VerticalGradient(0xFFC15E, 0xE27A0C, 124, 14));
  return shot;
}

Bitmap32 IconPicture() {
  Bitmap32 icon(32, 32, 0x000000);
  Paint(icon, RoundedRect(32, 32, 7), 0, 0, VerticalGradient(0x1E4A7A, 0x0B1E3F, 0, 32));
  Paint(icon, Ring(32, 32, 16, 16, 4, 12), 0, 0, Solid(0xFFC15E));
  Paint(icon, Ring(32, 32, 16, 16, 0, 2), 0, 0, Solid(0xFFC15E));
  return icon;
}

}  // namespace kolomir::sampledisc
