/*
 * Turns art pictures into the files the menu loads: flat backgrounds, and for a button an idle
 * BMP, a lit BMP and a mask. Run settles both backgrounds first, because MakeButton blends the
 * button art over the pixels that will lie behind it. Outputs are built in memory, put to
 * MayReplace as a group and only then handed to WriteAll. A failure is reported and counted, the
 * run goes on with the next item, and the count is the result.
 */
#include "make_art.h"

#include <map>
#include <set>

#include "base/bmp.h"
#include "base/file.h"
#include "base/scale.h"
#include "base/text1250.h"
#include "button/mask_file.h"
#include "button_art.h"
#include "compose.h"
#include "disc_io.h"
#include "ownership.h"
#include "picture_io.h"

namespace kolomir::art {
namespace {

constexpr int64_t kMaxFileBytes = 256 * 1024 * 1024;
constexpr int kJpegQuality = 92;
constexpr int kDoubleDpi = 2 * kDefaultDpi;

// A file finished in memory but not yet written. The name is relative to root_, which is put in
// front for the existence check and for the write.
struct Output {
  std::string name;
  std::vector<unsigned char> bytes;
};

// Both faces have the same size: ReadFaces rejects a pair that differs, and halving treats the two
// alike.
struct Faces {
  Bitmap32 idle, lit;  // premultiplied art
};

class ArtRun {
 public:
  ArtRun(std::string root, bool force, std::ostream& out, std::ostream& err)
      : root_(std::move(root)), force_(force), out_(out), err_(err) {}

  int Run();

 private:
  Bitmap32 Background(const std::string& name, const char* key);
  Bitmap32 BackgroundFromArt(const std::string& name, const std::string& art);
  const Bitmap32& Doubled(const Bitmap32& background);
  void MakeButton(const PlacedButton& button, const Bitmap32& background);
  std::optional<Faces> ReadFaces(const std::string& stem, const std::string& role);
  std::optional<Bitmap32> ReadArt(const std::string& name);
  void AddFaces(std::vector<Output>& outputs, const std::string& stem, const Faces& art,
                const Bitmap32& background, int x, int y);
  bool MayReplace(const std::vector<Output>& outputs);
  void WriteAll(const std::vector<Output>& outputs, const std::string& what);
  // Messages are built in Windows-1250 like the file names in them and converted on output. Fail
  // raises the count that Run returns; Warn leaves it alone.
  void Fail(const std::string& text) {
    err_ << "kolomir-art: " << Cp1250ToUtf8(text) << "\n";
    ++failures_;
  }
  void Warn(const std::string& text) {
    err_ << "kolomir-art: warning: " << Cp1250ToUtf8(text) << "\n";
  }

  std::string root_;
  bool force_;
  std::ostream& out_;
  std::ostream& err_;
  int failures_ = 0;
  // Keyed by the address of the background, so a background must stay where it is while buttons
  // are made; Run keeps both as locals for that long. Map nodes do not move, so the references
  // Doubled returns stay valid when the other background is added.
  std::map<const Bitmap32*, Bitmap32> doubled_;
  std::map<std::string, std::string> made_;  // upper-cased base name -> where it was blended
};

// Reports and counts its own failures, so callers just give up on an empty result.
std::optional<Bitmap32> ArtRun::ReadArt(const std::string& name) {
  const auto bytes = ReadWhole(root_ + name, kMaxFileBytes);
  if (!bytes) {
    Fail("cannot read " + name);
    return std::nullopt;
  }
  std::string problem;
  std::optional<Bitmap32> picture = DecodePicture(*bytes, &problem);
  if (!picture) Fail(name + ": " + problem);
  return picture;
}

// The background as the menu will show it, made first from its art when there is some.
Bitmap32 ArtRun::Background(const std::string& name, const char* key) {
  if (name.empty()) return Bitmap32();
  const std::string ext = ExtensionOf(name);
  if (ext == "png" || ext == "gif") {
    const std::string stem = name.substr(0, name.size() - ext.size() - 1);
    Fail(std::string(key) + "=" + name + ": the menu cannot show ." + ext +
         " pictures (it says \"Unknown picture file extension (." + ext + ")\"); write " + key +
         "=" + stem + ".bmp (or .jpg) in menu.ini and kolomir-art makes that file from " + name);
    // The wrong extension is already counted as a failure, yet the art is still decoded so that
    // the buttons are blended over the intended picture.
    std::optional<Bitmap32> art = FileExists(root_ + name) ? ReadArt(name) : std::nullopt;
    return art ? Flattened(*art, nullptr) : Bitmap32();
  }
  // Art takes precedence over a finished background of the same name, which is read only when
  // there is no art for it.
  if (const auto art = BackgroundArtFor(root_, name)) return BackgroundFromArt(name, *art);
  const auto bytes = ReadWhole(root_ + name, kMaxFileBytes);
  std::optional<Bitmap32> shown;
  if (bytes && ext == "bmp") shown = DecodeBmp(*bytes, nullptr);
  if (bytes && (ext == "jpg" || ext == "jpeg")) shown = DecodePicture(*bytes, nullptr);
  if (!shown) {
    Warn("cannot read the background " + name + ": button edges are blended over black");
    return Bitmap32();
  }
  // Clears the alpha byte: an opaque 0xFF102030 becomes the plain colour 0x102030.
  for (uint32_t& p : shown->pixels) p &= 0xFFFFFF;
  return *shown;
}

Bitmap32 ArtRun::BackgroundFromArt(const std::string& name, const std::string& art) {
  const std::optional<Bitmap32> picture = ReadArt(art);
  if (!picture) return Bitmap32();
  bool transparent = false;
  Bitmap32 flat = Flattened(*picture, &transparent);
  if (transparent) Warn(art + " has transparent pixels: the background shows them over black");
  Output output{name, {}};
  // A 24-bit BMP gives the same colours back, so flat already is what the menu shows. JPEG loses
  // detail, hence the decoding in the other branch.
  if (ExtensionOf(name) == "bmp") {
    output.bytes = EncodeBmp24(flat);
    MarkBmp(output.bytes);
  } else {
    output.bytes = EncodeJpeg(flat, kJpegQuality);
    MarkJpeg(output.bytes);
    // What the menu will show: the JPEG as decoded, not the art.
    if (std::optional<Bitmap32> decoded = DecodePicture(output.bytes, nullptr)) {
      flat = *decoded;
      for (uint32_t& p : flat.pixels) p &= 0xFFFFFF;
    }
  }
  if (MayReplace({output}))
    WriteAll({output}, "from " + art + ", " + std::to_string(flat.width) + " x " +
                           std::to_string(flat.height));
  return flat;
}

// The first call for a background inserts an empty bitmap and fills it; later calls find it. An
// empty background stays empty and is not resampled. A picture 678 wide becomes 1356 wide.
const Bitmap32& ArtRun::Doubled(const Bitmap32& background) {
  auto [it, added] = doubled_.try_emplace(&background);
  if (added && background.width > 0)
    it->second = Resample(background, ScaledSide(background.width, kDoubleDpi, kDefaultDpi),
                          ScaledSide(background.height, kDoubleDpi, kDefaultDpi));
  return it->second;
}

// The stem may already carry "@2x". Missing idle art returns nothing without a message, because
// MakeButton tries both sizes and decides whether that is a failure; art that exists but cannot be
// decoded is counted in ReadArt.
std::optional<Faces> ArtRun::ReadFaces(const std::string& stem, const std::string& role) {
  const std::optional<std::string> idleName = ArtFor(root_, stem + "_0");
  if (!idleName) return std::nullopt;
  std::optional<std::string> litName = ArtFor(root_, stem + "_1");
  if (!litName) {
    Warn(stem + "_1.png is missing (" + role + "): the button does not light up");
    litName = idleName;
  }
  std::optional<Bitmap32> idle = ReadArt(*idleName), lit = ReadArt(*litName);
  if (!idle || !lit) return std::nullopt;
  // The two faces share one position and one mask, so they must cover the same area.
  if (idle->width != lit->width || idle->height != lit->height) {
    Fail(*idleName + " and " + *litName + " differ in size");
    return std::nullopt;
  }
  // In premultiplied form a fully transparent pixel holds no colour, so it cannot tint its
  // neighbours when Halved or OverBackground mixes them.
  return Faces{Premultiplied(*idle), Premultiplied(*lit)};
}

// The art, background, x and y must all be in the same scale; for 2x art the caller passes the
// doubled background and doubled coordinates. The mask is computed from both faces together, so
// one mask serves the idle and the lit picture.
void ArtRun::AddFaces(std::vector<Output>& outputs, const std::string& stem, const Faces& art,
                      const Bitmap32& background, int x, int y) {
  std::vector<unsigned char> idle = EncodeBmp24(OverBackground(art.idle, background, x, y));
  std::vector<unsigned char> lit = EncodeBmp24(OverBackground(art.lit, background, x, y));
  MarkBmp(idle);
  MarkBmp(lit);
  const std::vector<button::Rect> shape = ShapeOf(art.idle, art.lit);
  if (shape.empty()) Warn(stem + ": the art is transparent all over: the button is invisible");
  // The idle BMP must come before the mask in the list: MayReplace judges the mask by whether that
  // BMP has already passed.
  outputs.push_back({stem + "_0.bmp", std::move(idle)});
  outputs.push_back({stem + "_1.bmp", std::move(lit)});
  outputs.push_back({stem + "_1.msk", button::EncodeMaskFile(shape)});
}

void ArtRun::MakeButton(const PlacedButton& b, const Bitmap32& background) {
  const std::string place = b.role + " at " + std::to_string(b.x) + ", " + std::to_string(b.y);
  // File names on Windows ignore case, so "Play" and "PLAY" are one button here. The first
  // placement decides the background that is blended in; a later one gets a message and no
  // failure. The entry is made before the art is read, so a button that failed is not tried again
  // either.
  const auto [it, added] = made_.try_emplace(UpperCaseLocale(b.name), place);
  if (!added) {
    out_ << "kolomir-art: " << Cp1250ToUtf8(b.name) << " (" << place << ") was made for "
         << Cp1250ToUtf8(it->second) << "\n";
    return;
  }
  std::optional<Faces> doubled = ReadFaces(b.name + "@2x", b.role);
  std::optional<Faces> single = ReadFaces(b.name, b.role);
  if (!doubled && !single) {
    if (FileExists(root_ + b.name + "_0.bmp"))
      out_ << "kolomir-art: " << Cp1250ToUtf8(b.name) << " (" << b.role
           << ") has no art; its files stay as they are\n";
    else
      Fail(b.name + " (" + b.role + ") has no art: draw " + b.name + "_0.png and " + b.name +
           "_1.png (or " + b.name + "@2x_0.png and @2x_1.png at twice the size)");
    return;
  }
  // Art of 100 x 40 expects 2x art of 200 x 80. A mismatch is a warning only, and both sizes are
  // used as drawn.
  if (doubled && single &&
      (single->idle.width * 2 != doubled->idle.width ||
       single->idle.height * 2 != doubled->idle.height))
    Warn(b.name + ": the 2x art is not twice the size of the 1x art");
  // With 2x art alone the normal size is derived from it, 200 x 80 giving 100 x 40. With 1x art
  // alone no @2x files are made.
  if (doubled && !single) single = Faces{Halved(doubled->idle), Halved(doubled->lit)};
  std::vector<Output> outputs;
  AddFaces(outputs, b.name, *single, background, b.x, b.y);
  // Twice the coordinates match the doubled background: a button at 30, 40 is blended at 60, 80.
  if (doubled) AddFaces(outputs, b.name + "@2x", *doubled, Doubled(background), 2 * b.x, 2 * b.y);
  if (!MayReplace(outputs)) return;
  WriteAll(outputs, place + ", " + std::to_string(single->idle.width) + " x " +
                        std::to_string(single->idle.height) + (doubled ? ", from 2x art" : ""));
}

// Every output may be replaced, or none is written: a button's files go together.
bool ArtRun::MayReplace(const std::vector<Output>& outputs) {
  if (force_) return true;
  // Existing outputs that have passed so far, so that a later mask can be matched with its idle
  // picture.
  std::set<std::string> ours;
  for (const Output& o : outputs) {
    const std::string ext = ExtensionOf(o.name);
    if (!FileExists(root_ + o.name)) continue;
    // A file that exists but cannot be read counts as not ours.
    const auto bytes = ReadWhole(root_ + o.name, kMaxFileBytes);
    const bool marked = bytes && IsMarked(*bytes);
    // Matters for masks alone: cutting the six characters "_1.msk" from "play_1.msk" and adding
    // "_0.bmp" gives "play_0.bmp".
    const std::string idle = o.name.substr(0, o.name.size() - 6) + "_0.bmp";
    // A mask carries no mark of its own. It may be replaced when its idle picture passed earlier
    // in this list, or when no idle picture exists beside it.
    if (ext == "msk" ? ours.count(idle) || !FileExists(root_ + idle) : marked) {
      ours.insert(o.name);
      continue;
    }
    Fail(o.name +
         " is not a file kolomir-art made, so it is left alone (give --force to replace it)");
    return false;
  }
  return true;
}

void ArtRun::WriteAll(const std::vector<Output>& outputs, const std::string& what) {
  std::string names;
  for (const Output& o : outputs) {
    if (!WriteWhole(root_ + o.name, o.bytes)) {
      Fail("cannot write " + o.name);
      return;
    }
    // The first name keeps its folder and the others lose theirs, so the message reads like
    // "art\play_0.bmp, play_1.bmp, play_1.msk".
    const size_t slash = o.name.find_last_of('\\');
    names +=
        names.empty() ? o.name : ", " + o.name.substr(slash == std::string::npos ? 0 : slash + 1);
  }
  out_ << "kolomir-art: wrote " << Cp1250ToUtf8(names) << " (" << Cp1250ToUtf8(what) << ")\n";
}

int ArtRun::Run() {
  // Both backgrounds have to exist before the first button and live until the last: buttons are
  // blended over them and doubled_ refers to them by address.
  const Bitmap32 menu = Background(MenuConfig.Interface.BackImage, "back-image");
  const Bitmap32 panel = Background(MenuConfig.Interface.BackInfoImage, "back-info-image");
  for (const PlacedButton& b : ButtonsOf(MenuConfig)) MakeButton(b, b.onPanel ? panel : menu);
  return failures_;
}

}  // namespace

int MakeArt(const std::string& root, bool force, std::ostream& out, std::ostream& err) {
  return ArtRun(root, force, out, err).Run();
}

}  // namespace kolomir::art
