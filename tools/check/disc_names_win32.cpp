// Windows: FindFirstFileW gives each part's name as stored.
#include <windows.h>

#include "base/wide.h"
#include "disc_names.h"

namespace kolomir::check {

std::optional<std::set<std::string>> FolderNames(const std::string&) {
  return std::nullopt;  // FindFirstFile reads no folder to find one name
}

std::vector<std::string> SpellingOnDisc(const std::string& root, const std::string& relative) {
  std::vector<std::string> parts;
  std::wstring path = Widen(root);
  for (const std::string& part : NameParts(relative)) {
    // A lookup could return a different name for these two, so they are kept as written and the
    // number of parts still matches.
    if (part == "." || part == "..") {
      parts.push_back(part);
      path += Widen(part) + L"\\";
      continue;
    }
    WIN32_FIND_DATAW found{};
    // FindFirstFileW reports only the last part of the path it is given, so the path is built up
    // and looked up part by part.
    HANDLE find = FindFirstFileW((path + Widen(part)).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return {};
    FindClose(find);
    parts.push_back(Narrow(found.cFileName));
    path += std::wstring(found.cFileName) + L"\\";
  }
  return parts;
}

}  // namespace kolomir::check
