/*
 * Turns the names written in a page into file names by string work alone. A link is meant to go
 * through SplitAnchor first and ResolvePageName second, because decoding can bring forth a "#"
 * that belongs to the file name. PageFolder supplies the folder for relative names and runs the
 * page's BASE through the same resolver; TrimServerRoot gives the root the form the resolver joins
 * to.
 */
#include "html/page/page_names.h"

#include "base/text1250.h"

namespace kolomir::html {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trim(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX escapes decoded; a "%" without two hex digits stays as it is.
std::string DecodeEscapes(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: "%41" becomes 4 * 16 + 1 = 65, "A", while a final "%4"
    // is copied as written.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      // Skipping the digits means the result is not decoded again: "%2541" ends as "%41".
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool HasDriveLetter(const std::string& name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

std::string FolderOf(const std::string& file) {
  size_t cut = file.find_last_of("\\:");
  // The separator stays on the folder, so a file name can be appended directly: "C:a.htm" gives
  // "C:".
  return cut == std::string::npos ? "" : file.substr(0, cut + 1);
}

}  // namespace

PageName SplitAnchor(const std::string& written) {
  const size_t hash = written.find('#');
  if (hash == std::string::npos) return {written, std::nullopt};
  // A name ending in "#" has an empty anchor, which differs from having none.
  return {written.substr(0, hash), written.substr(hash + 1)};
}

std::string ResolvePageName(const std::string& name, const std::string& serverRoot,
                            const std::string& folder) {
  // Trimming comes before decoding, so a blank written as %20 at either end survives.
  std::string result = DecodeEscapes(Trim(name));
  for (char& c : result) {
    if (c == '/') c = '\\';
  }
  // Must precede the next test, which a name starting with two backslashes would also pass.
  if (result.starts_with("\\\\") || HasDriveLetter(result)) return result;
  if (result.starts_with("\\")) return serverRoot + result;
  return folder + result;
}

std::string PageFolder(const std::string& pageFile, const std::string& baseHref,
                       const std::string& serverRoot) {
  std::string pageFolder = FolderOf(pageFile);
  if (baseHref.empty()) return pageFolder;
  std::string base = baseHref;
  // A file: address names a local folder; what follows the slashes is the path.
  if (UpperCaseAscii(base.substr(0, 8)) == "FILE:///") base = base.substr(8);
  // The last part of BASE is cut off as a file name: "docs/a.htm" on a page in "C:\site\" gives
  // "C:\site\docs\".
  return FolderOf(ResolvePageName(base, serverRoot, pageFolder));
}

std::string TrimServerRoot(const std::string& root) {
  std::string trimmed = Trim(root);
  if (trimmed.ends_with('\\')) trimmed.pop_back();
  return trimmed;
}

std::string UpperExtension(const std::string& name) {
  size_t cut = name.find_last_of(".\\:/");
  // A separator found after the last dot means the dot is in a folder name, so "a.b\c" has no
  // extension.
  if (cut == std::string::npos || name[cut] != '.') return "";
  return UpperCaseAscii(name.substr(cut));
}

bool SameFileName(const std::string& a, const std::string& b) {
  return UpperCaseLocale(a) == UpperCaseLocale(b);
}

}  // namespace kolomir::html
