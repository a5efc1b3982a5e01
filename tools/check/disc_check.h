// The whole check of a disc folder: the menu description loaded by the menu's own loader, then
// everything it names, the pages and their links, and autorun.inf. Nothing on the disc is written.
#pragma once

#include <optional>
#include <string>

#include "problems.h"
#include "report.h"

namespace kolomir::check {

struct CheckResult {
  std::optional<LoadError> loadError;  // the loader's first error, as the menu raises it
  Problems problems;
};

// appDir: the disc folder as the author named it, ending in a separator. Fills MenuConfig.
CheckResult CheckDisc(const std::string& appDir);

}  // namespace kolomir::check
