// What kolomir-check prints: JSON for tools, plain text for people (a summary line first, then the
// problems grouped by what uses the file, then what the menu loaded). Both are UTF-8, converted
// from the disc's Windows-1250 text.
#pragma once

#include <optional>
#include <string>

#include "menu/menu_config.h"
#include "problems.h"

namespace kolomir::check {

struct LoadError {
  std::string kind;     // the error class name, e.g. "EConvertError"
  std::string message;  // Windows-1250
};

std::string JsonReport(const TMenuConfig& config, const std::optional<LoadError>& error,
                       const Problems& problems);
// colour: ANSI colours for a terminal.
std::string TextReport(const TMenuConfig& config, const std::optional<LoadError>& error,
                       const Problems& problems, bool colour);

}  // namespace kolomir::check
