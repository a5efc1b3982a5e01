// kolomir-sampledisc OUTPUT_FOLDER: writes the sample disc (menu description, pictures, masks,
// sounds and pages). The same build always writes the same bytes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/bmp.h"
#include "button/mask_maker.h"
#include "content.h"
#include "icon.h"
#include "pictures.h"
#include "shots.h"
#include "sounds.h"

namespace kolomir::sampledisc {
namespace {

namespace fs = std::filesystem;

class DiscWriter {
 public:
  explicit DiscWriter(fs::path root) : root_(std::move(root)) {}

  // name is disc-relative with "\" between parts, as the menu description writes it.
  void Write(std::string name, const std::string& bytes) {
    for (char& c : name)
      if (c == '\\') c = '/';
    const fs::path file = root_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
  }
  void Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    Write(name, std::string(bytes.begin(), bytes.end()));
  }

  // name_0.bmp, name_1.bmp and the mask made from the idle picture, as kolomir-mask makes it.
  void WriteButton(const std::string& base, const Bitmap32& idle, const Bitmap32& lit) {
    const button::MaskOfPicture mask = button::MakeMask(idle, idle.At(0, 0));
    if (button::MakeMask(lit, lit.At(0, 0)).rects != mask.rects)
      throw std::runtime_error(base + ": the lit picture's outline differs from the idle one");
    Write(base + "_0.bmp", EncodeBmp24(idle));
    Write(base + "_1.bmp", EncodeBmp24(lit));
    Write(base + "_1.msk", mask.file);
  }

 private:
  fs::path root_;
};

struct Entry {
  const char* base;
  const char* label;
  int x, y;
};

// The entries where menu.ini places them; Sterowniki stands on the right half, so its panel opens
// on the left.
void WriteMenu(DiscWriter& disc) {
  const Bitmap32 background = MenuBackground();
  disc.Write("cdmenu\\tlo.bmp", EncodeBmp24(background));
  const Entry entries[] = {{"gry", "Gry", 40, 120},
                           {"programy", "Programy", 40, 176},
                           {"filmy", "Filmy", 40, 232},
                           {"sterowniki", "Sterowniki", 340, 400},
                           {"minimalizuj", "Minimalizuj", 40, 344},
                           {"wyjscie", "Wyjście", 40, 400}};
  for (const Entry& e : entries) {
    disc.WriteButton(std::string("cdmenu\\btn\\") + e.base,
                     MenuButton(background, e.x, e.y, e.label, false),
                     MenuButton(background, e.x, e.y, e.label, true));
  }
}

// The pages' pictures and the disc's icon.
void WritePictures(DiscWriter& disc) {
  const std::pair<const char*, Bitmap32> pictures[] = {{"logo", Logo()},
                                                       {"gra", GameShot()},
                                                       {"notatnik", EditorShot()},
                                                       {"odtwarzacz", PlayerShot()},
                                                       {"instalator", InstallerShot()}};
  for (const auto& [name, picture] : pictures)
    disc.Write(std::string("cdmenu\\strony\\obrazki\\") + name + ".bmp", EncodeBmp24(picture));
  disc.Write("bitownik.ico", EncodeIcon(IconPicture()));
}

void WritePanel(DiscWriter& disc) {
  const Bitmap32 panel = PanelBackground();
  disc.Write("cdmenu\\panel.bmp", EncodeBmp24(panel));
  const Entry buttons[] = {
      {"instaluj", "Instaluj", 6}, {"uruchom", "Uruchom", 110}, {"zamknij", "Zamknij", 214}};
  for (const Entry& b : buttons) {  // y holds the left edge here; all sit at y = 404
    disc.WriteButton(std::string("cdmenu\\btn\\") + b.base,
                     PanelButton(panel, b.y, 404, b.label, false),
                     PanelButton(panel, b.y, 404, b.label, true));
  }
}

}  // namespace
}  // namespace kolomir::sampledisc

int main(int argc, char** argv) {
  using namespace kolomir::sampledisc;
  if (argc != 2) {
    std::cerr << "usage: kolomir-sampledisc OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    DiscWriter disc{std::filesystem::path(argv[1])};
    WriteMenu(disc);
    WritePanel(disc);
    WritePictures(disc);
    disc.Write("cdmenu\\dzwieki\\klik.wav", ClickSound());
    disc.Write("cdmenu\\dzwieki\\szum.wav", WhooshSound());
    disc.Write("cdmenu\\dzwieki\\koniec.wav", FarewellSound());
    for (const auto& [name, text] : TextFiles()) disc.Write(name, text);
  } catch (const std::exception& e) {
    std::cerr << "kolomir-sampledisc: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
