/*
 * Splits a name at either separator without leaving empty parts, so "\a\/b\" gives "a" and "b".
 */
#include "disc_names.h"

namespace kolomir::check {

std::vector<std::string> NameParts(const std::string& relative) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : relative) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace kolomir::check
