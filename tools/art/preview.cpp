/*
 * Draws one sheet that shows the menu, its lit buttons and the panel at the default DPI and at
 * twice that. WritePreview has PreviewRun load and compose both rows first, measures them, and
 * only then creates the sheet and draws the rows below one another. A Window keeps its buttons
 * next to its finished picture, because DrawRow needs their lit faces and labels later. MenuConfig
 * must be loaded beforehand, and problems from both rows gather in the one PreviewRun.
 */
#include "preview.h"

#include <algorithm>
#include <set>

#include "base/bmp.h"
#include "base/file.h"
#include "base/scale.h"
#include "base/text1250.h"
#include "button/mask_file.h"
#include "button/picture_choice.h"
#include "button_art.h"
#include "disc_io.h"
#include "font.h"
#include "menu/menu_config.h"
#include "paint.h"
#include "picture_io.h"

namespace kolomir::art {
namespace {

using sampledisc::Paint;
using sampledisc::Solid;

constexpr int64_t kMaxFileBytes = 256 * 1024 * 1024;
constexpr int kMargin = 16;
constexpr int kLabelScale = 2;
constexpr int kLabelHeight = 26;
constexpr uint32_t kSheet = 0x2B2F36, kInk = 0xE8ECF2, kViewFrame = 0xFF3070;
constexpr uint32_t kButtonFace = 0xF0F0F0;  // the system's colour where no picture covers a window
// These sizes and the view below are pixels at kDefaultDpi and pass through ScaleToDpi before they
// are used for drawing.
constexpr int kPanelWidth = 320, kPanelHeight = 450;
constexpr int kView[4] = {9, 12, 302, 387};         // the page view: left, top, width, height
constexpr int kMenuWidth = 678, kMenuHeight = 490;  // the menu without its picture

// A picture the way the menu loads it: BMP with its own reader, JPEG decoded; nothing else.
std::optional<Bitmap32> ReadPicture(const std::string& path, std::string* problem) {
  // The problem pointer must not be null here, since reasons are stored through it without a
  // check.
  const auto bytes = ReadWhole(path, kMaxFileBytes);
  if (!bytes) {
    *problem = "cannot read it";
    return std::nullopt;
  }
  const std::string ext = ExtensionOf(path);
  std::optional<Bitmap32> picture;
  if (ext == "bmp")
    picture = DecodeBmp(*bytes, problem);
  else if (ext == "jpg" || ext == "jpeg")
    picture = DecodePicture(*bytes, problem);
  else
    *problem = "the preview draws BMP and JPEG pictures only";
  // With the top byte cleared the pixels are plain 0xRRGGBB, like kButtonFace and the other
  // colours here.
  if (picture)
    for (uint32_t& p : picture->pixels) p &= 0xFFFFFF;
  return picture;
}

// drawnFor is the DPI the picture was made for. A 100 pixel wide picture for 96 becomes 200 wide
// at 192, while one already made for 192 is returned unchanged.
Bitmap32 ForDpi(const Bitmap32& picture, int dpi, int drawnFor) {
  if (dpi == drawnFor) return picture;
  return Resample(picture, ScaledSide(picture.width, dpi, drawnFor),
                  ScaledSide(picture.height, dpi, drawnFor));
}

// Copies without blending and checks each target pixel, so a position may be negative or reach
// past the edge; the part outside is dropped.
void Blit(Bitmap32& to, const Bitmap32& from, int left, int top) {
  for (int y = 0; y < from.height; ++y)
    for (int x = 0; x < from.width; ++x) {
      const int tx = left + x, ty = top + y;
      if (tx >= 0 && ty >= 0 && tx < to.width && ty < to.height) to.At(tx, ty) = from.At(x, y);
    }
}

// The line is one pixel thick at any DPI and lies inside the rectangle: left 18 and width 604 draw
// columns 18 and 621.
void Frame(Bitmap32& to, int left, int top, int width, int height, uint32_t colour) {
  for (int x = left; x < left + width; ++x)
    for (int y : {top, top + height - 1})
      if (x >= 0 && y >= 0 && x < to.width && y < to.height) to.At(x, y) = colour;
  for (int y = top; y < top + height; ++y)
    for (int x : {left, left + width - 1})
      if (x >= 0 && y >= 0 && x < to.width && y < to.height) to.At(x, y) = colour;
}

void Label(Bitmap32& sheet, std::string text, int x, int y) {
  for (char& c : text)
    if (c == '\\') c = '/';
  Paint(sheet, sampledisc::Text(Cp1250ToUtf16(text), kLabelScale), x, y, Solid(kInk));
}

std::string At(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The picture already contains the idle faces. Buttons whose files could not be read are missing
// from the list, so it may be shorter than the description.
struct Window {
  Bitmap32 picture;
  std::vector<std::pair<std::string, DrawnButton>> buttons;  // label, button
};

class PreviewRun {
 public:
  PreviewRun(std::string root, std::ostream& out, std::ostream& err)
      : root_(std::move(root)), out_(out), err_(err) {}
  Window Menu(int dpi);
  Window Panel(int dpi);
  int problems() const { return problems_; }

 private:
  Bitmap32 Background(const std::string& name, int dpi, int width, int height);
  void AddButton(Window& w, const std::string& label, const std::string& N, int x, int y, int dpi);
  // Each problem once, though both DPIs meet it.
  void Problem(const std::string& text) {
    if (!reported_.insert(text).second) return;
    err_ << "kolomir-art: " << Cp1250ToUtf8(text) << "\n";
    ++problems_;
  }

  std::string root_;
  std::ostream& out_;
  std::ostream& err_;
  int problems_ = 0;
  std::set<std::string> reported_;
};

// The window's face: the system colour, the background picture scaled for the DPI over it.
Bitmap32 PreviewRun::Background(const std::string& name, int dpi, int width, int height) {
  std::string problem;
  std::optional<Bitmap32> picture =
      name.empty() ? std::nullopt : ReadPicture(root_ + name, &problem);
  if (!picture && !name.empty()) Problem(name + ": " + problem);
  // Menu passes 0 to ask for this branch; Panel passes a fixed size and gets the one below.
  if (width <= 0) {  // the menu takes its picture's size
    if (!picture)
      return Bitmap32(ScaleToDpi(kMenuWidth, dpi), ScaleToDpi(kMenuHeight, dpi), kButtonFace);
    return ForDpi(*picture, dpi, kDefaultDpi);
  }
  // At a fixed size the picture sits in the top left corner: a larger one is cropped by Blit, a
  // smaller one leaves the face colour showing around it.
  Bitmap32 face(width, height, kButtonFace);
  if (picture) Blit(face, ForDpi(*picture, dpi, kDefaultDpi), 0, 0);
  return face;
}

// Idle faces are drawn in call order, so where two buttons overlap the later one covers the
// earlier. A button that cannot be loaded is reported and left out, and the window is still drawn.
void PreviewRun::AddButton(Window& w, const std::string& label, const std::string& N, int x, int y,
                           int dpi) {
  std::string problem;
  std::optional<DrawnButton> button = DrawButtonFiles(root_, N, x, y, dpi, &problem);
  if (!button) {
    Problem(N + ": " + problem);
    return;
  }
  // Has to come before the move into the list, which takes the pixels out of *button.
  DrawWithin(w.picture, *button, button->idle);
  w.buttons.emplace_back(label, std::move(*button));
}

Window PreviewRun::Menu(int dpi) {
  Window w{Background(MenuConfig.Interface.BackImage, dpi, 0, 0), {}};
  // Entries count from 1, so the range includes EntryCount. An entry without a picture is skipped,
  // but the labels of the others keep their entry numbers.
  for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i) {
    const MenuEntry& e = MenuConfig.Entries[i];
    if (e.PicName.empty()) continue;
    AddButton(w, std::to_string(i) + ": " + e.PicName + " " + At(e.X, e.Y), e.PicName, e.X, e.Y,
              dpi);
  }
  return w;
}

Window PreviewRun::Panel(int dpi) {
  Window w{Background(MenuConfig.Interface.BackInfoImage, dpi, ScaleToDpi(kPanelWidth, dpi),
                      ScaleToDpi(kPanelHeight, dpi)),
           {}};
  const std::pair<const ButtonPlacement*, const char*> buttons[] = {
      {&MenuConfig.Interface.InfoCloseImage, "Close"},
      {&MenuConfig.Interface.InfoInstallImage, "Install"},
      {&MenuConfig.Interface.InfoRunImage, "Run"}};
  for (const auto& [p, role] : buttons)
    if (!p->Name.empty())
      AddButton(w, std::string(role) + " " + At(p->X, p->Y), p->Name, p->X, p->Y, dpi);
  // Drawn last, so that the frame stays visible over the background and any button. At 192 DPI the
  // view 9, 12, 302, 387 becomes 18, 24, 604, 774.
  Frame(w.picture, ScaleToDpi(kView[0], dpi), ScaleToDpi(kView[1], dpi), ScaleToDpi(kView[2], dpi),
        ScaleToDpi(kView[3], dpi), kViewFrame);
  return w;
}

// One DPI's row of the sheet: the menu, the lit buttons in place, the panel, with labels.
struct Row {
  Window menu, panel;
  int litWidth = 0, litHeight = 0;
  // Four margins: left of the menu, on both sides of the lit column and right of the panel.
  // Without pictures or buttons at 96 DPI that is 678 + 0 + 320 + 64 = 1062.
  int Width() const { return menu.picture.width + litWidth + panel.picture.width + 4 * kMargin; }
  // The panel needs four label lines below it, for up to three buttons and the page view. With a
  // 490 high menu and a 450 high panel the larger part is 450 + 104 = 554, and the heading makes
  // it 580.
  int Height() const {
    return kLabelHeight +
           std::max({menu.picture.height, litHeight, panel.picture.height + kLabelHeight * 4});
  }
};

Row MakeRow(PreviewRun& run, int dpi) {
  // Braces evaluate from left to right, so the menu's problems are reported before the panel's.
  Row row{run.Menu(dpi), run.Panel(dpi)};
  for (const auto& [label, b] : row.menu.buttons) {
    // The column must hold the widest lit face and also the widest label, which is often longer
    // than its button.
    row.litWidth = std::max(
        {row.litWidth, b.lit.width, sampledisc::TextCells(Cp1250ToUtf16(label)) * kLabelScale + 2});
    // Must equal the distance DrawRow moves down per button: a face 40 high takes 26 + 40 + 8 =
    // 74.
    row.litHeight += kLabelHeight + b.lit.height + kMargin / 2;
  }
  return row;
}

// Draws the row at top; returns where the menu picture went.
std::pair<int, int> DrawRow(Bitmap32& sheet, const Row& row, int top, int dpi) {
  Label(sheet, std::to_string(dpi) + " dpi: menu at start-up, lit buttons, panel", kMargin, top);
  const int y = top + kLabelHeight, menuX = kMargin;
  Blit(sheet, row.menu.picture, menuX, y);
  int litX = menuX + row.menu.picture.width + kMargin, litY = y;
  for (const auto& [label, b] : row.menu.buttons) {
    Label(sheet, label, litX, litY);
    litY += kLabelHeight;
    // The lit face over the menu's own face at the button's place.
    Bitmap32 place(b.lit.width, b.lit.height);
    for (int py = 0; py < place.height; ++py)
      for (int px = 0; px < place.width; ++px) {
        // A button may hang over the edge of the menu. Clamping repeats the nearest edge pixel
        // there, so with left at -5 the first six columns all read column 0.
        const int mx = std::clamp(b.left + px, 0, row.menu.picture.width - 1);
        const int my = std::clamp(b.top + py, 0, row.menu.picture.height - 1);
        place.At(px, py) = row.menu.picture.At(mx, my);
      }
    // The patch begins at the button's own corner, so the copy is moved to 0, 0. Its shape is
    // relative to that corner and needs no change.
    DrawnButton moved = b;
    moved.left = moved.top = 0;
    DrawWithin(place, moved, b.lit);
    Blit(sheet, place, litX, litY);
    litY += b.lit.height + kMargin / 2;
  }
  // Uses the width MakeRow measured, labels included, so that the panel ends where Row::Width
  // expects it.
  const int panelX = litX + row.litWidth + kMargin;
  Blit(sheet, row.panel.picture, panelX, y);
  int labelY = y + row.panel.picture.height + kMargin / 2;
  for (const auto& [label, b] : row.panel.buttons) {
    Label(sheet, label, panelX, labelY);
    labelY += kLabelHeight;
  }
  Label(sheet,
        "page view " + At(kView[0], kView[1]) + " " + std::to_string(kView[2]) + " x " +
            std::to_string(kView[3]),
        panelX, labelY);
  return {menuX, y};
}

}  // namespace

// Mask and pictures may come from sources made for different DPIs, so each is scaled from its own.
// The idle source fills b.idle and the up source fills b.lit; if either fails, the whole button
// fails.
std::optional<DrawnButton> DrawButtonFiles(const std::string& root, const std::string& N, int x,
                                           int y, int dpi, std::string* problem) {
  const button::ButtonSources sources = button::ChooseButtonSources(root + N, dpi);
  DrawnButton b;
  b.left = ScaleToDpi(x, dpi);
  b.top = ScaleToDpi(y, dpi);
  if (!FileExists(sources.mask)) {
    *problem = "no " + sources.mask.substr(root.size());
    return std::nullopt;
  }
  button::MaskRegion mask = button::ReadMaskFile(sources.mask);
  // A missing mask is an error, but one that exists and is not usable leaves the shape unset, and
  // the whole picture is drawn.
  if (mask.usable()) b.shape = button::ScaleRects(mask.rects, dpi, sources.maskDpi);
  // The pairs hold pointers, so the loop stores its results directly in b.
  for (auto [name, face] : {std::pair{&sources.idle, &b.idle}, std::pair{&sources.up, &b.lit}}) {
    std::string why;
    std::optional<Bitmap32> picture = ReadPicture(*name, &why);
    if (!picture) {
      *problem = name->substr(root.size()) + ": " + why;
      return std::nullopt;
    }
    *face = ForDpi(*picture, dpi, sources.pictureDpi);
  }
  return b;
}

// Rectangles are relative to the face's corner. They are cut to the face first, so that At stays
// within it, and then each pixel is checked against the window, where the button may lie partly
// outside.
void DrawWithin(Bitmap32& window, const DrawnButton& b, const Bitmap32& face) {
  const std::vector<button::Rect> whole = {{0, 0, face.width, face.height}};
  // An unset shape means the whole face, while a shape that is set but has no rectangles draws
  // nothing.
  for (const button::Rect& r : b.shape ? *b.shape : whole) {
    const int left = std::max(0, r.left), right = std::min(face.width, r.right);
    const int top = std::max(0, r.top), bottom = std::min(face.height, r.bottom);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const int wx = b.left + x, wy = b.top + y;
        if (wx >= 0 && wy >= 0 && wx < window.width && wy < window.height)
          window.At(wx, wy) = face.At(x, y);
      }
  }
}

int WritePreview(const std::string& root, const std::string& output, std::ostream& out,
                 std::ostream& err) {
  PreviewRun run(root, out, err);
  // Both rows are complete before anything is drawn, because the sheet's size depends on both.
  // Their order must match the DPI worked out from i below.
  const Row rows[] = {MakeRow(run, kDefaultDpi), MakeRow(run, 2 * kDefaultDpi)};
  // Starts with the top margin and adds one after each row; the widths already include their side
  // margins.
  int width = 0, height = kMargin;
  for (const Row& r : rows) {
    width = std::max(width, r.Width());
    height += r.Height() + kMargin;
  }
  Bitmap32 sheet(width, height, kSheet);
  int top = kMargin;
  for (int i = 0; i < 2; ++i) {
    const int dpi = (i + 1) * kDefaultDpi;
    const auto [x, y] = DrawRow(sheet, rows[i], top, dpi);
    out << "kolomir-art: preview at " << dpi << " dpi: menu at " << x << ", " << y << " ("
        << rows[i].menu.picture.width << " x " << rows[i].menu.picture.height << ")\n";
    top += rows[i].Height() + kMargin;
  }
  // The output path is used as given, without root in front, and the data is PNG whatever its
  // extension.
  if (!WriteWhole(output, EncodePng(sheet, false))) {
    err << "kolomir-art: cannot write " << Cp1250ToUtf8(output) << "\n";
    // A failed write counts as one more problem on top of those met while drawing.
    return run.problems() + 1;
  }
  out << "kolomir-art: wrote " << Cp1250ToUtf8(output) << " (" << width << " x " << height << ")\n";
  return run.problems();
}

}  // namespace kolomir::art
