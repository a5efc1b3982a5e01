/*
 * Walks the loaded MenuConfig and looks in the disc folder to build two lists of names. Start-up
 * candidates all pass through Order, which drops missing files and repeats, so StartupReadOrder
 * can offer names without checking them first. The art list takes whatever the lookups find and is
 * not filtered for repeats here.
 */
#include "read_order.h"

#include <set>

#include "base/file.h"
#include "base/text1250.h"
#include "button_art.h"
#include "menu/ini_reader.h"
#include "menu/menu_config.h"

namespace kolomir::image {
namespace {

class Order {
 public:
  explicit Order(const std::string& root) : root_(root) {}
  void Add(const std::string& name) {
    if (name.empty() || !FileExists(root_ + name)) return;
    // The set holds upper-cased names, so a spelling that differs only in case counts as a repeat;
    // the first one keeps its place and its spelling.
    if (seen_.insert(UpperCaseLocale(name)).second) names_.push_back(name);
  }
  void AddButton(const std::string& base, const char* scale) {
    if (base.empty()) return;
    for (const char* suffix : {"_1.msk", "_0.bmp", "_1.bmp"}) Add(base + scale + suffix);
  }
  std::vector<std::string> Names() const { return names_; }

 private:
  std::string root_;
  std::set<std::string> seen_;
  std::vector<std::string> names_;
};

// The program of autorun.inf's open= value: quoted, or up to the first blank.
std::string StartedProgram(const std::string& root) {
  std::string open = ReadIniString(root + "autorun.inf", "autorun", "open", "");
  // The closing quote's position less one is the length between the quotes: in "my menu.exe" /x it
  // stands at 12, so 11 characters are taken.
  if (open.starts_with("\"")) return open.substr(1, open.find('"', 1) - 1);
  open = open.substr(0, open.find(' '));
  return open.empty() ? "kolomir.exe" : open;
}

}  // namespace

std::vector<std::string> StartupReadOrder(const std::string& root) {
  Order order(root);
  order.Add(StartedProgram(root));
  order.Add("cdmenu\\menu.ini");
  for (int32_t i = 1; i <= MenuConfig.SoundCount; ++i) order.Add(MenuConfig.Sounds[i].Name);
  const InterfaceSettings& ui = MenuConfig.Interface;
  order.Add(ui.BackImage);
  order.Add(ui.BackInfoImage);
  const std::string panel[] = {ui.InfoCloseImage.Name, ui.InfoInstallImage.Name,
                               ui.InfoRunImage.Name};
  // One scale is finished before the next begins, so the button files a screen reads stay side by
  // side.
  for (const char* scale : {"", "@2x"}) {
    for (const std::string& name : panel) order.AddButton(name, scale);
    for (int32_t i = 1; i <= MenuConfig.EntryCount; ++i)
      order.AddButton(MenuConfig.Entries[i].PicName, scale);
  }
  return order.Names();
}

std::vector<std::string> ArtFiles(const std::string& root) {
  std::vector<std::string> art;
  const InterfaceSettings& ui = MenuConfig.Interface;
  for (const std::string& background : {ui.BackImage, ui.BackInfoImage})
    if (auto found = kolomir::art::BackgroundArtFor(root, background)) art.push_back(*found);
  for (const kolomir::art::PlacedButton& b : kolomir::art::ButtonsOf(MenuConfig))
    for (const char* stem : {"_0", "_1", "@2x_0", "@2x_1"})
      if (auto found = kolomir::art::ArtFor(root, b.name + stem)) art.push_back(*found);
  return art;
}

}  // namespace kolomir::image
