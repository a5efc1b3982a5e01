// kolomir-art: button files from PNG art, and a preview of the menu as it will look. Arguments
// are Windows-1250 (the console layer converts them); messages are UTF-8.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kolomir::art {

// Exit codes: 0 done, 1 something could not be made or was left alone, 2 the command line is wrong.
int RunArtTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kolomir::art
