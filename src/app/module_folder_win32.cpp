/*
 * Finds the running program's folder as a Windows-1250 string. The full path is fetched in UTF-16,
 * its parts are narrowed one by one where needed, and the file name is cut off last.
 */
#include "app/module_folder_win32.h"

#include <windows.h>

#include "app/app_dir.h"
#include "base/wide.h"

namespace kolomir {
namespace {

// A character the code page lacks does not survive the round trip.
bool FitsCp1250(const std::wstring& text) {
  return Widen(Narrow(text)) == text;
}

// The short name of the last part of an existing path, or "" when there is none.
std::wstring ShortName(const std::wstring& path) {
  DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring shortPath(size, L'\0');
  DWORD n = GetShortPathNameW(path.c_str(), shortPath.data(), size);
  // The sizing call counts the ending null and this one does not, so n >= size means the name no
  // longer fitted.
  if (n == 0 || n >= size) return {};
  shortPath.resize(n);
  return shortPath.substr(shortPath.find_last_of(L'\\') + 1);
}

}  // namespace

std::string NarrowPath(const std::wstring& path) {
  if (FitsCp1250(path)) return Narrow(path);
  std::string narrow;
  size_t start = 0;
  while (start < path.size()) {
    size_t cut = path.find(L'\\', start);
    size_t end = cut == std::wstring::npos ? path.size() : cut;
    std::wstring part = path.substr(start, end - start);
    if (!FitsCp1250(part)) {
      // Looked up by the original wide prefix, not by the narrowed text.
      std::wstring shortName = ShortName(path.substr(0, end));
      if (!shortName.empty() && FitsCp1250(shortName)) part = shortName;
    }
    narrow += Narrow(part);
    if (cut != std::wstring::npos) narrow += '\\';
    start = end + 1;
  }
  return narrow;
}

std::string ModuleFolder() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A result equal to the buffer's size means the path was cut.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return ExtractFilePath(NarrowPath(path));
}

}  // namespace kolomir
