// The program's folder: every file name of the description is joined to it by plain concatenation.
#pragma once

#include <string>

namespace kolomir {

// The path up to and including its last "\" or ":" ("" when it has neither).
std::string ExtractFilePath(const std::string& path);

}  // namespace kolomir
