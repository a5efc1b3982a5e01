// How the files on disc spell a name. Windows and the POSIX file access of this project find
// files without regard to letter case, a burnt disc read on another system may not: the checker
// compares the name as written with the spelling on disc.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kolomir::check {

// The parts of a disc-relative name ("\" or "/" between them; empty parts dropped).
std::vector<std::string> NameParts(const std::string& relative);

// The parts of an existing file or folder below root (which ends in a separator) as spelled on
// disc, Windows-1250; empty when it cannot be found.
std::vector<std::string> SpellingOnDisc(const std::string& root, const std::string& relative);

// The names in a folder (Windows-style full name), upper-cased, read once so that a name can be
// told absent without asking the file system again; nothing where asking costs no folder read.
std::optional<std::set<std::string>> FolderNames(const std::string& folder);

}  // namespace kolomir::check
