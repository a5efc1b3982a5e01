/*
 * Works out which files a disc's art concerns: the buttons its description places, and the first
 * existing art file for a button or background. The lookups only test whether files exist and
 * return disc-relative names without the root.
 */
#include "button_art.h"

#include "base/file.h"

namespace kolomir::art {

std::string ExtensionOf(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  // A dot followed later by a backslash belongs to a folder, so "old.pics\logo" has no extension.
  if (dot == std::string::npos || name.find('\\', dot) != std::string::npos) return "";
  std::string ext = name.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

std::vector<PlacedButton> ButtonsOf(const TMenuConfig& config) {
  std::vector<PlacedButton> buttons;
  // Entries are numbered from 1, and EntryCount itself is included.
  for (int32_t i = 1; i <= config.EntryCount; ++i) {
    const MenuEntry& e = config.Entries[i];
    if (!e.PicName.empty())
      buttons.push_back({e.PicName, e.X, e.Y, false, "entry " + std::to_string(i)});
  }
  const std::pair<const ButtonPlacement*, const char*> panel[] = {
      {&config.Interface.InfoCloseImage, "the panel's Close button"},
      {&config.Interface.InfoInstallImage, "the panel's Install button"},
      {&config.Interface.InfoRunImage, "the panel's Run button"}};
  for (const auto& [placement, role] : panel)
    if (!placement->Name.empty())
      buttons.push_back({placement->Name, placement->X, placement->Y, true, role});
  return buttons;
}

std::optional<std::string> ArtFor(const std::string& root, const std::string& stem) {
  // The order is the priority: with both a .png and a .gif present, the .png wins.
  for (const char* ext : {".png", ".gif", ".jpg", ".jpeg", ".art.bmp"})
    if (FileExists(root + stem + ext)) return stem + ext;
  return std::nullopt;
}

std::optional<std::string> BackgroundArtFor(const std::string& root, const std::string& name) {
  const std::string ext = ExtensionOf(name);
  if (ext != "bmp" && ext != "jpg" && ext != "jpeg") return std::nullopt;
  // The extra 1 drops the dot: "back.jpeg" gives "back".
  const std::string stem = name.substr(0, name.size() - ext.size() - 1);
  std::vector<const char*> candidates = {".png", ".gif"};
  // Only a BMP may come from a JPEG; for a name that is itself a JPEG, the search could find the
  // very file to be made.
  if (ext == "bmp") candidates.insert(candidates.end(), {".jpg", ".jpeg"});
  for (const char* art : candidates)
    if (FileExists(root + stem + art)) return stem + art;
  return std::nullopt;
}

}  // namespace kolomir::art
