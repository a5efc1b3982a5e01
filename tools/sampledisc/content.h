// The text files of the sample disc: the menu description and the pages, as Windows-1250 with
// CR LF line ends.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kolomir::sampledisc {

// Disc-relative name ("cdmenu\\menu.ini") and Windows-1250 content of each text file.
std::vector<std::pair<std::string, std::string>> TextFiles();

}  // namespace kolomir::sampledisc
