// The checks of kolomir-check, one file each: what the menu description names, the pages and
// their links, autorun.inf.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "description_lines.h"
#include "disc.h"
#include "layout_checks.h"
#include "menu/menu_config.h"
#include "report.h"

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
void CheckInterface(Disc& disc, const InterfaceSettings& settings, const DescriptionLines& lines,
                    Layout& layout);
// Every entry's button, page, Run and Install files and sound.
void CheckEntries(Disc& disc, const TMenuConfig& config, const DescriptionLines& lines,
                  PageCrawl& pages, Layout& layout);
// autorun.inf at the disc root.
void CheckAutorun(Disc& disc);

// The lines of menu.ini that the loader reads otherwise than they look: keys it does not match,
// entries that merge, line ends it does not see, values it reads as something else.
// stopLine: the line of the loader's error, after which the menu reads nothing (0: none).
void CheckDescriptionLines(Disc& disc, const TMenuConfig& config, const DescriptionLines& lines,
                           int stopLine);

struct LoadErrorText {
  int line = 0;
  std::string message;
};
// The loader's error with its cause, what the menu shows and what to write instead. shown: the
// disc folder as the menu's messages spell it.
LoadErrorText DescribeLoadError(const LoadError& error, const DescriptionLines& lines,
                                const std::string& shown);

}  // namespace kolomir::check
