/*
 * Cuts the file name off a path; "/" is no separator here.
 */
#include "app/app_dir.h"

namespace kolomir {

std::string ExtractFilePath(const std::string& path) {
  size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace kolomir
