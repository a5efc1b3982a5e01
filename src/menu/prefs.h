// The menu description (cdmenu\menu.ini): its tables, its loader and its sound bank.
//
// LoadMenuConfig(path) fills the global MenuConfig:
// - the section "interface" through the INI reader (texts, the Boolean mouse-hip-hop, and three
//   button placements "x y name" that must be well formed);
// - every line after the first "[SECTIONS]" line through the line reader: blank lines divide
//   entry blocks of KEY=VALUE lines (PIC, HTML, RUN, INSTALL, SOUND); a block without a picture
//   merges into the next one; SOUND lines load the sound bank as they come.
// It raises EConvertError, EInOutError, EFOpenError or EOutOfMemory and leaves the tables as far
// as it got. MenuConfig.AppDir must be set before; the loader never writes it.
#pragma once

#include <string>

#include "menu/menu_config.h"
#include "menu/sound_bank.h"

namespace kolomir {

void LoadMenuConfig(const std::string& path);

}  // namespace kolomir
