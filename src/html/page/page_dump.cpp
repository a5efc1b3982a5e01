// Page::Dump, for tests: in a file of its own, so the exe, which never calls it, leaves it out.
#include <cstdio>

#include "html/page/page.h"

namespace kolomir::html {
namespace {

// Each UTF-16 unit is encoded by itself into one, two or three bytes: U+010D is below 0x800, so it
// gives 0xC0 | 4 = 0xC4, then 0x80 | 0x0D = 0x8D.
std::string Utf8(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string Hex(Color c) {
  // Room for "#", two hex digits per channel and the terminating zero: 1 + 6 + 1 = 8.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
  return buffer;
}

const char* KindName(ItemKind kind) {
  switch (kind) {
    case ItemKind::kFill:
      return "fill";
    case ItemKind::kText:
      return "text";
    case ItemKind::kPicture:
      return "picture";
    case ItemKind::kRule:
      return "rule";
    case ItemKind::kBorder:
      return "border";
    case ItemKind::kBullet:
      return "bullet";
    case ItemKind::kEdges:
      return "edges";
    case ItemKind::kControl:
      return "control";
    case ItemKind::kTiles:
      return "tiles";
    default:
      return "none";
  }
}

}  // namespace

// Writes the page size, then one line per item in painting index order, then the anchors. Kind,
// position and size open each item's line; what follows depends on the kind.
std::string Page::Dump() const {
  std::string out = "page " + std::to_string(width_) + "x" + std::to_string(height_) + "\n";
  for (size_t i = 0; i < items_.size(); ++i) {
    const DisplayItem& item = items_[i];
    const Rect& b = item.box;
    out += std::string(KindName(item.kind)) + " " + std::to_string(b.left) + "," +
           std::to_string(b.top) + " " + std::to_string(b.Width()) + "x" +
           std::to_string(b.Height());
    if (item.kind == ItemKind::kText) {
      // LineOf takes the item's index, not the item, which is why the loop counts.
      out += " line=" + std::to_string(LineOf(i)) + " \"" + Utf8(TextOf(item)) + "\"";
    } else if (item.kind == ItemKind::kTiles) {
      const Tiling& t = tilings_[item.tiling];
      out += " \"" + pictures_[t.picture] + "\" tile=" + std::to_string(t.tile.left) + "," +
             std::to_string(t.tile.top) + " " + std::to_string(t.tile.Width()) + "x" +
             std::to_string(t.tile.Height()) + " repeat=" + std::to_string(item.variant);
    } else if (item.kind == ItemKind::kPicture) {
      out += " \"" + pictures_[item.picture] + "\"" + (item.variant ? " broken" : "");
    } else {
      // Variant 0 is the plain case and is left unwritten, so "v" shows up only where a variant
      // was set.
      out += " " + Hex(ColorOf(item)) + (item.variant ? " v" + std::to_string(item.variant) : "");
      // For a groove, width holds the bits of the sides to draw, not a thickness; PaintItem hands
      // the same field to DrawControl.
      if (item.kind == ItemKind::kControl && item.variant == static_cast<int>(ControlLook::kGroove))
        out += " sides=" + std::to_string(item.width);
    }
    if (item.kind == ItemKind::kEdges) {
      // The four widths are packed one byte per side, side 0 lowest: edges 0x00020001 prints as
      // w=1,0,2,0.
      for (int side = 0; side < 4; ++side)
        out += (side ? "," : " w=") + std::to_string((item.edges >> (8 * side)) & 255);
    }
    // Link 0 is a real link, so the test is for a negative index.
    if (int link = LinkOf(item); link >= 0) out += " link=" + std::to_string(link);
    out += "\n";
  }
  for (const Anchor& anchor : anchors_)
    out += "anchor \"" + Utf8(anchor.name) + "\" " + std::to_string(anchor.y) + "\n";
  return out;
}

}  // namespace kolomir::html
