// POSIX: the file access already finds each part without regard to case; its result is the
// spelling on disc.
#include <dirent.h>

#include "base/file.h"
#include "base/text1250.h"
#include "disc_names.h"

namespace kolomir::check {

std::optional<std::set<std::string>> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  DIR* dir = opendir(NativePath(folder).c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) names.insert(UpperCaseLocale(Utf8ToCp1250(entry->d_name)));
  closedir(dir);
  return names;
}

std::vector<std::string> SpellingOnDisc(const std::string& root, const std::string& relative) {
  const size_t count = NameParts(relative).size();
  std::vector<std::string> native = NameParts(NativePath(root + relative));
  if (native.size() < count) return {};
  std::vector<std::string> parts;
  for (size_t i = native.size() - count; i < native.size(); ++i)
    parts.push_back(Utf8ToCp1250(native[i]));
  return parts;
}

}  // namespace kolomir::check
