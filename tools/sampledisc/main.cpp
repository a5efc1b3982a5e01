// kolomir-sampledisc OUTPUT_FOLDER: writes the sample disc (menu description, pictures, masks,
// sounds and pages). The same build always writes the same bytes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/bmp.h"
#include "content.h"
#include "icon.h"
#include "picture_io.h"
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

  // The art of a button, name_0.png and name_1.png, as an author draws it: kolomir-art makes
  // the files the menu reads from them.
  void WriteButtonArt(const std::string& base, const Bitmap32& idle, const Bitmap32& lit) {
    Write(base + "_0.png", art::EncodePng(idle, true));
    Write(base + "_1.png", art::EncodePng(lit, true));
  }

 private:
  fs::path root_;
};

struct Label {
  const char* base;
  const char* label;
};

// The entries' art (menu.ini places them). The background is art too: kolomir-art makes tlo.bmp
// from tlo.png.
void WriteMenu(DiscWriter& disc) {
  disc.Write("cdmenu\\tlo.png", art::EncodePng(MenuBackground(), false));
  const Label entries[] = {{"gry", "Gry"},
                           {"programy", "Programy"},
                           {"filmy", "Filmy"},
                           {"sterowniki", "Sterowniki"},
                           {"minimalizuj", "Minimalizuj"},
                           {"wyjscie", "Wyjście"}};
  for (const Label& e : entries) {
    disc.WriteButtonArt(std::string("cdmenu\\btn\\") + e.base, MenuButton(e.label, false),
                        MenuButton(e.label, true));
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
  disc.Write("cdmenu\\panel.png", art::EncodePng(PanelBackground(), false));
  const Label buttons[] = {
      {"instaluj", "Instaluj"}, {"uruchom", "Uruchom"}, {"zamknij", "Zamknij"}};
  for (const Label& b : buttons) {
    disc.WriteButtonArt(std::string("cdmenu\\btn\\") + b.base, PanelButton(b.label, false),
                        PanelButton(b.label, true));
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
