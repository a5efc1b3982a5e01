// Functions of system DLLs that only a click needs, looked up on first use: importing them would
// load each DLL, and the DLLs it imports in turn, before the menu is first drawn.
#pragma once

#include <windows.h>

namespace kolomir::ui {

// The function, or nullptr when the DLL or the function is missing. The DLL is found as an
// import would be (the manifest's versions included) and stays loaded.
template <typename Function>
Function* SystemFunction(const wchar_t* dll, const char* name) {
  HMODULE module = LoadLibraryW(dll);
  if (!module) return nullptr;
  // Through void*: FARPROC has no parameters, so a direct cast draws a warning.
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace kolomir::ui
