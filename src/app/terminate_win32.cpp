// The exe's terminate handler, in place of libstdc++'s verbose one: that one prints the demangled
// type of the exception to a console a windowed program does not have, and brings the whole
// demangler (about 46 KB) into the exe. This one shows the message in a box, then aborts. It is
// part of kolomir.exe itself, so the linker finds it before it searches libstdc++.
#include <windows.h>

#include <cstdlib>
#include <exception>

#include "base/wide.h"
#include "ui/application.h"

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  std::string message = "Unexpected error";
  if (std::exception_ptr error = std::current_exception())
    message = kolomir::ui::ErrorMessage(error);
  MessageBoxW(nullptr, kolomir::Widen(message).c_str(), L"Kolomir",
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
  std::abort();
}

}  // namespace __gnu_cxx
