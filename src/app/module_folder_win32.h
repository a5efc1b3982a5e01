// Windows: the program's own folder, AppDir. Everything the program reads is named in
// Windows-1250 and joined to AppDir by plain concatenation, so AppDir itself must be Windows-1250.
#pragma once

#include <string>

namespace kolomir {

// The folder of the running executable, ending in "\".
std::string ModuleFolder();

// An existing file's or folder's full name in Windows-1250 that still opens it: the name itself
// when Windows-1250 holds it, else each part it cannot hold replaced by that part's short (8.3)
// name, which Windows makes of plain letters. A part without a short name (short names turned
// off on that volume) stays as it is, "?" for what cannot be shown, and does not open.
std::string NarrowPath(const std::wstring& path);

}  // namespace kolomir
