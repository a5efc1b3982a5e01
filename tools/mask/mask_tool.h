// kolomir-mask: writes the "_1.msk" region file of a button picture. Arguments and messages are
// UTF-8; the platform's main() converts them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kolomir::mask {

// Exit codes: 0 written, 1 a file could not be read or written, 2 the command line is wrong.
int RunMaskTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kolomir::mask
