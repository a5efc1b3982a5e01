// What kolomir-check prints about a load: JSON for tools, plain text for people. Both are UTF-8,
// converted from the description's Windows-1250 text.
#pragma once

#include <optional>
#include <string>

#include "menu/menu_config.h"

namespace kolomir::check {

struct LoadError {
  std::string kind;     // the error class name, e.g. "EConvertError"
  std::string message;  // Windows-1250
};

std::string JsonReport(const TMenuConfig& config, const std::optional<LoadError>& error);
std::string TextReport(const TMenuConfig& config, const std::optional<LoadError>& error);

}  // namespace kolomir::check
