// How the page view turns names written in a page into file names: pure string work on
// Windows-1250 names, portable so that the view and the disc checker resolve names alike.
#pragma once

#include <optional>
#include <string>

namespace kolomir::html {

// A page name as written in the description or a link: the file part, and the anchor after its
// first "#". Only what was written is split, never the folder it is joined to afterwards.
struct PageName {
  std::string file;
  std::optional<std::string> anchor;
};
PageName SplitAnchor(const std::string& written);

// Blanks trimmed, %XX decoded, "/" read as "\"; "\"-rooted names below serverRoot, names with a
// drive letter or starting with "\\" kept, others appended to folder (which ends in "\" or is "").
std::string ResolvePageName(const std::string& name, const std::string& serverRoot,
                            const std::string& folder);

// The folder names in a page are relative to: the page's BASE when it has one, else the folder
// of the page file; "" for a file named without a folder.
std::string PageFolder(const std::string& pageFile, const std::string& baseHref,
                       const std::string& serverRoot);

// Blanks trimmed and one trailing "\" dropped.
std::string TrimServerRoot(const std::string& root);

// The extension of a file name upper-cased with its dot (".HTM"), or "" when it has none.
std::string UpperExtension(const std::string& name);

// True when both name the same file, letter case aside (Windows-1250 upper-casing).
bool SameFileName(const std::string& a, const std::string& b);

}  // namespace kolomir::html
