/*
 * Checks the geometry of the buttons in the menu and its panel and reports what would be cut off,
 * covered or drawn at the wrong size. CheckMask stores a usable mask in the button's shape,
 * ButtonShape::Visible turns position, size and mask into rectangles in window coordinates, and
 * CheckLayout compares those with the window and with each other. CheckMask therefore has to run
 * before CheckLayout, with the shape's width and height already set. Rectangles are half-open:
 * right and bottom are the first column and row outside. CheckDoubled and CheckBackgroundSize
 * judge picture files and stand apart from this path.
 */
#include "layout_checks.h"

#include <algorithm>
#include <numeric>

#include "button/mask_file.h"

namespace kolomir::check {
namespace {

using button::Rect;

// The same size is written out in CheckLayout's message and in the texts of explain.cpp; change
// them together.
constexpr int kPanelWidth = 320, kPanelHeight = 450;
// Pictures of more pixels are not counted pixel by pixel: their checks use the rectangles alone.
constexpr int64_t kMaxCountedPixels = 16ll * 1024 * 1024;

std::string Size(int w, int h) {
  return std::to_string(w) + " x " + std::to_string(h);
}

// For rectangles that lie apart, left ends up past right or top past bottom, so callers test
// Empty() before using the result. Buttons side by side share nothing: 0 to 10 and 10 to 20 give
// left 10 and right 10.
Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

std::vector<Rect> Clip(const std::vector<Rect>& rects, const Rect& to) {
  std::vector<Rect> out;
  for (const Rect& r : rects)
    if (Rect c = Intersect(r, to); !c.Empty()) out.push_back(c);
  return out;
}

// Pairs each rectangle of one shape with each of the other. Where a shape's own rectangles
// overlap, the results may too, so their size has to be taken with Area and not added up.
std::vector<Rect> Intersect(const std::vector<Rect>& a, const std::vector<Rect>& b) {
  std::vector<Rect> out;
  for (const Rect& r : a)
    for (const Rect& s : b)
      if (Rect c = Intersect(r, s); !c.Empty()) out.push_back(c);
  return out;
}

// The pixels the rectangles cover together (each counted once).
int64_t Area(const std::vector<Rect>& rects) {
  if (rects.empty()) return 0;
  if (rects.size() == 1)
    return int64_t{rects[0].right - rects[0].left} * (rects[0].bottom - rects[0].top);
  // Distinct x edges split the plane into columns; in each column the rows covered are merged.
  std::vector<int32_t> xs;
  // With all left and right edges in the list, no rectangle begins or ends inside a column: it
  // spans the column whole or not at all.
  for (const Rect& r : rects) xs.push_back(r.left), xs.push_back(r.right);
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  int64_t area = 0;
  std::vector<std::pair<int32_t, int32_t>> spans;
  // For 0,0 to 10,10 and 5,5 to 15,15 the edges are 0, 5, 10 and 15. The columns hold 10, 15 and
  // 10 rows, each 5 wide: 50 + 75 + 50 = 175, which is 100 + 100 less the shared 25.
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    spans.clear();
    for (const Rect& r : rects)
      if (r.left <= xs[i] && r.right >= xs[i + 1]) spans.push_back({r.top, r.bottom});
    std::sort(spans.begin(), spans.end());
    int64_t covered = 0;
    int32_t end = INT32_MIN;
    // Sorted by top, the spans need only one running end. With rows 0 to 10 and 5 to 15 the first
    // adds 10, the second just the 5 past the end; a span inside an earlier one adds nothing.
    for (auto [top, bottom] : spans) {
      if (top > end) {
        covered += bottom - top;
        end = bottom;
      } else if (bottom > end) {
        covered += bottom - end;
        end = bottom;
      }
    }
    area += covered * (xs[i + 1] - xs[i]);
  }
  return area;
}

// Expects ascending numbers. 3, 4, 5 becomes "3 to 5", 1, 2 stays "1 and 2", and 1, 3, 5 becomes
// "1, 3 and 5". Of 12 scattered numbers the first ten are listed, then "and 2 more".
std::string EntryList(const std::vector<int>& entries) {
  bool consecutive = true;
  for (size_t i = 1; i < entries.size(); ++i) consecutive &= entries[i] == entries[i - 1] + 1;
  if (consecutive && entries.size() > 2)
    return std::to_string(entries.front()) + " to " + std::to_string(entries.back());
  std::string out;
  for (size_t i = 0; i < entries.size() && i < 10; ++i)
    out += (i == 0 ? "" : i + 1 == entries.size() ? " and " : ", ") + std::to_string(entries[i]);
  if (entries.size() > 10) out += " and " + std::to_string(entries.size() - 10) + " more";
  return out;
}

// Judges visible pixels, not the picture's frame, so a masked-out corner may pass the edge without
// a report. An unmasked 120 x 40 button at 600,100 on a 640 x 480 background has 4800 pixels, 1600
// of them inside: a warning. At 700,100 none are inside: an error.
void CheckWithin(Disc& disc, const Place& at, const ButtonShape& b, const std::string& what,
                 int width, int height, const std::string& window, const std::string& fix) {
  const std::vector<Rect> visible = b.Visible();
  const int64_t all = Area(visible);
  if (all == 0) return;
  const int64_t inside = Area(Clip(visible, Rect{0, 0, width, height}));
  const std::string where = what + " at " + std::to_string(b.x) + "," + std::to_string(b.y) + " (" +
                            Size(b.width, b.height) + ")";
  if (inside == 0)
    disc.problems.Error(at, "off-window", b.name,
                        where + " lies wholly outside the " + Size(width, height) + " " + window +
                            ": it cannot be seen or clicked. " + fix);
  else if (inside < all)
    disc.problems.Warning(at, "off-window", b.name,
                          where + " reaches past the edge of the " + Size(width, height) + " " +
                              window + ": the part outside is cut off. " + fix);
}

// Groups overlapping buttons by following parent links to a common root. Membership carries over:
// if 1 overlaps 2 and 2 overlaps 3, all three get one report although 1 and 3 may not touch.
struct Clusters {
  std::vector<int> parent;
  explicit Clusters(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  int Find(int i) { return parent[i] == i ? i : parent[i] = Find(parent[i]); }
  void Join(int a, int b) { parent[Find(a)] = Find(b); }
};

// Compares each pair of entries once, joins those that share pixels, then reports once per group.
// One hidden member makes the group's report an error.
void CheckOverlaps(Disc& disc, const Layout& layout) {
  const size_t n = layout.entries.size();
  std::vector<std::vector<Rect>> shapes(n);
  std::vector<Rect> bounds(n);
  std::vector<int64_t> areas(n);
  for (size_t i = 0; i < n; ++i) {
    shapes[i] = layout.entries[i].Visible();
    bounds[i] = button::BoundsOf(shapes[i]);
    areas[i] = Area(shapes[i]);
  }
  Clusters clusters(n);
  std::vector<bool> hidden(n, false);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      // Bounds are compared first to spare the costly work on the shapes. Overlapping bounds prove
      // nothing yet: two round buttons may still share no pixel, hence the second test.
      if (!areas[i] || !areas[j] || Intersect(bounds[i], bounds[j]).Empty()) continue;
      const int64_t common = Area(Intersect(shapes[i], shapes[j]));
      if (common == 0) continue;
      clusters.Join(static_cast<int>(i), static_cast<int>(j));
      // The button whose whole area is shared is marked. Of two identical shapes only the earlier
      // entry is, so the report does not list both.
      if (common == areas[i] || common == areas[j]) hidden[common == areas[i] ? i : j] = true;
    }
  }
  std::map<int, std::vector<int>> groups;
  // Reports number entries from 1, the vectors from 0, hence + 1 here and - 1 below. Filling in
  // rising order keeps each group ascending, as EntryList needs, and puts its lowest entry in
  // front, where the report is placed.
  for (size_t i = 0; i < n; ++i)
    groups[clusters.Find(static_cast<int>(i))].push_back(static_cast<int>(i) + 1);
  for (const auto& [root, members] : groups) {
    if (members.size() < 2) continue;
    std::vector<int> under;
    for (int m : members)
      if (hidden[m - 1]) under.push_back(m);
    const ButtonShape& first = layout.entries[members.front() - 1];
    const Place at{Scope::Entry, members.front(), "", first.line};
    const std::string text = "entries " + EntryList(members) + " overlap: where they do, one " +
                             "button covers the other and takes its clicks";
    const std::string fix = ". Give each entry a PIC position of its own";
    if (!under.empty())
      disc.problems.Error(at, "overlap", first.name,
                          text + "; " + (under.size() == 1 ? "entry " : "entries ") +
                              EntryList(under) + " lie" + (under.size() == 1 ? "s" : "") +
                              " wholly under another and cannot be clicked" + fix);
    else
      disc.problems.Warning(at, "overlap", first.name, text + fix);
  }
}

// Close always shows; Install and Run only for an entry with such a value, so the two may share a
// place unless some entry has both.
void CheckPanelOverlaps(Disc& disc, const Layout& layout, bool bothShown) {
  // These names must stand in the order of layout.panel, as must both lists in CheckLayout.
  const char* names[] = {"Close", "Install", "Run"};
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      if (i == 1 && !bothShown) continue;
      const std::vector<Rect> a = layout.panel[i].Visible(), b = layout.panel[j].Visible();
      const int64_t common = Area(Intersect(a, b));
      if (common == 0) continue;
      const std::string text = std::string("the panel's ") + names[i] + " and " + names[j] +
                               " buttons overlap: where they do, one covers the other and takes "
                               "its clicks";
      const Place at{Scope::Interface, 0, "", layout.panel[j].line};
      if (common == Area(a) || common == Area(b))
        disc.problems.Error(at, "overlap", layout.panel[j].name,
                            text +
                                ", and one lies wholly under the other. Give each its own "
                                "place in the panel");
      else
        disc.problems.Warning(at, "overlap", layout.panel[j].name,
                              text + ". Give each its own place in the panel");
    }
  }
}

}  // namespace

// Moves the shape from the picture's coordinates to the window's: a 20 x 10 button at 100,50 gives
// 100,50 to 120,60. A mask is first clipped to the picture. A button not made, or without a size,
// gives no rectangles, and the layout checks pass over it.
std::vector<Rect> ButtonShape::Visible() const {
  if (!made || width <= 0 || height <= 0) return {};
  std::vector<Rect> local = masked ? Clip(rects, Rect{0, 0, width, height})
                                   : std::vector<Rect>{Rect{0, 0, width, height}};
  for (Rect& r : local) r = {r.left + x, r.top + y, r.right + x, r.bottom + y};
  return local;
}

// Takes the mask over into shape only when its region has something in it. After a damaged or
// empty mask the shape stays unmasked, so the layout checks use the full rectangle. A mask that
// reaches outside is still taken over, and Visible cuts it to the picture. Each finding ends the
// function, so a mask gets at most one report.
void CheckMask(Disc& disc, const Place& at, const std::string& name, ButtonShape& shape) {
  const button::MaskRegion mask = button::ReadMaskFile(disc.root + name);
  if (mask.kind == button::MaskKind::Damaged) {
    disc.problems.Warning(at, "bad-mask", name,
                          "the mask cannot form a region (" + mask.problem +
                              "): the button stays rectangular. Make it again with kolomir-mask");
    return;
  }
  if (mask.kind != button::MaskKind::Region) return;
  if (mask.rects.empty()) {
    disc.problems.Error(at, "empty-mask", name,
                        "the mask's region is empty: the button can be neither seen nor clicked. "
                        "Make it again with kolomir-mask from the button's _0.bmp");
    return;
  }
  shape.masked = true;
  shape.rects = mask.rects;
  const Rect bounds = button::BoundsOf(mask.rects);
  if (bounds.left < 0 || bounds.top < 0 || bounds.right > shape.width ||
      bounds.bottom > shape.height) {
    disc.problems.Warning(at, "mask-outside-picture", name,
                          "the mask reaches " + std::to_string(bounds.left) + "," +
                              std::to_string(bounds.top) + " to " + std::to_string(bounds.right) +
                              "," + std::to_string(bounds.bottom) + ", outside its " +
                              Size(shape.width, shape.height) +
                              " picture: it belongs to another picture. Make it again with "
                              "kolomir-mask from this button's _0.bmp");
    return;
  }
  // The mask should hold the picture's drawing: its pixels other than the key colour, that of
  // pixel (0, 0), as kolomir-mask takes it.
  if (!shape.pixels || shape.pixels->empty() ||
      int64_t{shape.width} * shape.height > kMaxCountedPixels)
    return;
  // One flag per pixel, row after row, so x,y lies at y * width + x. The flags are read below with
  // the index of pixels, which therefore has to hold width times height values in the same order.
  // They also count a pixel once where mask rectangles overlap.
  std::vector<bool> inMask(static_cast<size_t>(shape.width) * shape.height, false);
  for (const Rect& r : Clip(mask.rects, Rect{0, 0, shape.width, shape.height}))
    for (int y = r.top; y < r.bottom; ++y)
      std::fill_n(inMask.begin() + static_cast<size_t>(y) * shape.width + r.left, r.right - r.left,
                  true);
  const std::vector<uint32_t>& pixels = *shape.pixels;
  const uint32_t key = pixels[0];
  int64_t drawn = 0, covered = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] == key) continue;
    ++drawn;
    covered += inMask[i];
  }
  // Multiplying avoids rounding: of 4800 drawn pixels, 2399 covered give 4798 and a warning, 2400
  // give none. A picture of one colour has nothing drawn; testing for that also guards the
  // division below.
  if (drawn > 0 && covered * 2 < drawn)
    disc.problems.Warning(at, "mask-key", name,
                          "the mask covers only " + std::to_string(covered * 100 / drawn) +
                              " % of the picture's drawing: it was made with another key colour "
                              "than the picture's background, so most of the button does not "
                              "show. Make it again with kolomir-mask (the key is pixel 0,0, or "
                              "--key RRGGBB)");
}

// Having neither file is fine, one alone is a warning, and a pair is compared with the originals.
// The first finding ends the check.
void CheckDoubled(Disc& disc, const Place& at, const std::string& base, const ButtonShape& shape) {
  const std::string idle = base + "@2x_0.bmp", lit = base + "@2x_1.bmp";
  const bool hasIdle = disc.Lookup(idle).file, hasLit = disc.Lookup(lit).file;
  if (!hasIdle && !hasLit) return;
  if (hasIdle != hasLit) {
    disc.problems.Warning(at, "bad-2x", hasIdle ? idle : lit,
                          "the menu uses high-DPI art only with both " + idle + " and " + lit +
                              ", so it ignores this one and enlarges the originals. Add " +
                              (hasIdle ? lit : idle));
    return;
  }
  const PictureCheck& lit1 = disc.FrameworkPicture(base + "_1.bmp", false);
  // The idle art is measured against the shape's size, or against _1.bmp when the shape has no
  // width; the lit art against _1.bmp. An original of 120 x 40 asks for exactly 240 x 80.
  for (const auto& [file, original] :
       {std::pair{idle, shape.width ? Sized(shape.width, shape.height) : lit1},
        std::pair{lit, lit1}}) {
    const PictureCheck& doubled = disc.FrameworkPicture(file, false);
    if (!doubled.ok()) {
      disc.problems.Error(at, "bad-picture", file,
                          "the high-DPI picture does not load: at 150 % and more the menu shows " +
                              std::string("\"") + doubled.problem +
                              ".\" and makes no further buttons. Save it as a 24-bit BMP");
      return;
    }
    if (doubled.width != 2 * original.width || doubled.height != 2 * original.height) {
      disc.problems.Warning(at, "bad-2x", file,
                            "the high-DPI picture is " + Size(doubled.width, doubled.height) +
                                ", not twice the original's " +
                                Size(original.width, original.height) +
                                ": at 150 % and more the menu draws it as made for 200 %, so "
                                "the button shows at the wrong size. Save it at " +
                                Size(2 * original.width, 2 * original.height));
      return;
    }
  }
}

// One side over a limit is enough, and the larger limit is tried first so that only one report is
// made. 800 x 600 passes, 1024 x 768 is a warning, 1280 x 600 an error.
void CheckBackgroundSize(Disc& disc, const Place& at, const std::string& name,
                         const PictureCheck& picture) {
  const std::string size = Size(picture.width, picture.height);
  if (picture.width > 1024 || picture.height > 768)
    disc.problems.Error(at, "large-background", name,
                        "the menu's background is " + size +
                            ", larger than a 1024 x 768 screen: there the menu is cut and the "
                            "panel opens partly off the screen, and as the panel keeps the menu "
                            "from taking clicks until it is closed, the menu looks frozen. "
                            "Make the picture at most 800 x 600");
  else if (picture.width > 800 || picture.height > 600)
    disc.problems.Warning(at, "large-background", name,
                          "the menu's background is " + size +
                              ", larger than 800 x 600, the smallest screen a disc should "
                              "expect (netbooks, projectors, 125 % and 150 % scaling): there the "
                              "menu and its panel do not fit. Make the picture at most 800 x 600");
}

void CheckLayout(Disc& disc, const Layout& layout, bool installAndRunTogether) {
  // Without a loaded background there is no window size to hold the entries against. The panel's
  // size is fixed, so its buttons are checked regardless, and overlaps need no window size at all.
  if (layout.menu.ok() && layout.menu.width > 0) {
    for (size_t i = 0; i < layout.entries.size(); ++i) {
      const ButtonShape& b = layout.entries[i];
      CheckWithin(disc, Place{Scope::Entry, static_cast<int>(i) + 1, "", b.line}, b, "the button",
                  layout.menu.width, layout.menu.height, "background",
                  "Move PIC's X Y, or make the background larger");
    }
  }
  const char* names[] = {"Close", "Install", "Run"};
  const char* keys[] = {"info-close-image", "info-install-image", "info-run-image"};
  for (int i = 0; i < 3; ++i) {
    const ButtonShape& b = layout.panel[i];
    CheckWithin(disc, Place{Scope::Interface, 0, "", b.line}, b,
                std::string("the panel's ") + names[i] + " button", kPanelWidth, kPanelHeight,
                "panel", std::string("Correct ") + keys[i] + "'s X Y: the panel is 320 x 450");
  }
  CheckOverlaps(disc, layout);
  CheckPanelOverlaps(disc, layout, installAndRunTogether);
}

}  // namespace kolomir::check
