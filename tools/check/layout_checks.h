// Where the buttons stand and what of them shows: each within its window's picture, none hidden by
// another, masks that fit their pictures, high-DPI art twice the size of the originals, and
// backgrounds that fit the screens a disc meets.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "button/region.h"
#include "disc.h"
#include "picture_check.h"

namespace kolomir::check {

struct ButtonShape {
  bool made = false;  // every file read: the button shows
  int x = 0, y = 0;   // in its window
  int width = 0, height = 0;
  int line = 0;                                         // the PIC or placement line
  std::string name;                                     // the base name as written
  bool masked = false;                                  // rects holds the mask's region
  std::vector<button::Rect> rects;                      // in the button's coordinates
  std::shared_ptr<const std::vector<uint32_t>> pixels;  // the idle picture's, when read

  // The part that shows and takes clicks, in the window's coordinates.
  std::vector<button::Rect> Visible() const;
};

struct Layout {
  PictureCheck menu;                   // the menu's background
  std::array<ButtonShape, 3> panel{};  // Close, Install, Run
  std::vector<ButtonShape> entries;    // entry i is entries[i - 1]
  std::map<std::string, ButtonShape> byName;

  void Remember(const std::string& base, const ButtonShape& shape) { byName[base] = shape; }
  ButtonShape ShapeOf(const std::string& base) const {
    auto it = byName.find(base);
    return it == byName.end() ? ButtonShape{} : it->second;
  }
};

// The mask file beside a button whose pictures were read: its region, its fit to the picture and
// to the picture's key colour.
void CheckMask(Disc& disc, const Place& at, const std::string& mask, ButtonShape& shape);
// NAME@2x_0.bmp and NAME@2x_1.bmp, when the disc has them.
void CheckDoubled(Disc& disc, const Place& at, const std::string& base, const ButtonShape& shape);
// A menu background larger than the screens a disc should expect.
void CheckBackgroundSize(Disc& disc, const Place& at, const std::string& name,
                         const PictureCheck& picture);
// Every button within its window, and none over another. installAndRunTogether: some entry shows
// both of the panel's Install and Run buttons.
void CheckLayout(Disc& disc, const Layout& layout, bool installAndRunTogether);

}  // namespace kolomir::check
