// What kolomir-art makes for a disc: the buttons the description names (menu entries and the
// panel's three), each with its art and the background it stands on, and the backgrounds given
// as art. Names are Windows-1250, disc-relative, "\" between the parts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "menu/menu_config.h"

namespace kolomir::art {

struct PlacedButton {
  std::string name;  // the base name N
  int x = 0, y = 0;
  bool onPanel = false;
  std::string role;  // "entry 3", "the panel's Close button"
};

// Entries in order, then the panel's Close, Install and Run; empty names left out.
std::vector<PlacedButton> ButtonsOf(const TMenuConfig& config);

// The art a file is made from: the first of N_0.png, .gif, .jpg, .jpeg, .art.bmp that exists
// (N@2x_0... for 2x art). Never a name the tool writes.
std::optional<std::string> ArtFor(const std::string& root, const std::string& stem);

// The art of a background the description names, when the name ends in .bmp, .jpg or .jpeg:
// the same name ending in .png, .gif (or, for a BMP, .jpg and .jpeg).
std::optional<std::string> BackgroundArtFor(const std::string& root, const std::string& name);

// Lower-cased extension without its dot; empty when there is none.
std::string ExtensionOf(const std::string& name);

}  // namespace kolomir::art
