// Windows tests: runs this thread's message loop for a while, so posted input, timers and paints
// are handled before the test looks.
#pragma once

#include <windows.h>

namespace kolomir::test {

inline void Pump(DWORD ms) {
  DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(2);
  } while (GetTickCount() - start < ms);
}

}  // namespace kolomir::test
