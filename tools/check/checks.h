// The checks of kolomir-check, one file each: what the menu description names, the pages and
// their links, autorun.inf.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "description_lines.h"
#include "disc.h"
#include "menu/menu_config.h"

namespace kolomir::check {

// The pages of the disc, each checked once: an entry's page and every page its links reach.
class PageCrawl {
 public:
  // serverRoot: the view's root, AppDir + html-root.
  PageCrawl(Disc& disc, const std::string& serverRoot);
  ~PageCrawl();
  // An entry's page, loaded the way the menu loads it (AppDir + the HTML value).
  void AddEntryPage(const Place& at, const std::string& html);
  // Checks every page added and every page reached through links.
  void Run();

  struct State;  // page_checks.cpp

 private:
  std::unique_ptr<State> state_;
};

// Characters of a description saved in UTF-8 or UTF-16 that the menu reads as "?", on the lines
// whose values it uses.
void CheckForeignCharacters(Disc& disc, const DescriptionLines& lines);
// Background pictures, the panel's three buttons and html-root.
void CheckInterface(Disc& disc, const InterfaceSettings& settings, const DescriptionLines& lines);
// Every entry's button, page, Run and Install files and sound.
void CheckEntries(Disc& disc, const TMenuConfig& config, const DescriptionLines& lines,
                  PageCrawl& pages);
// autorun.inf at the disc root.
void CheckAutorun(Disc& disc);

}  // namespace kolomir::check
