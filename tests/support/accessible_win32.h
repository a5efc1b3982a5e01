// Windows tests: what a window shows screen readers, read back in process through MSAA as a
// reader reads it (AccessibleObjectFromWindow on its client area).
#pragma once

#include <windows.h>

#include <string>

#include "ui/accessible_win32.h"

namespace kolomir::test {

using ui::kIAccessible;

struct AccessibleRead {
  HRESULT result = E_FAIL;  // of AccessibleObjectFromWindow
  std::wstring name, value, defaultAction;
  long role = 0, state = 0, childCount = 0;
};

// The element `child` (0: the window itself) of the window's client object.
AccessibleRead ReadAccessible(HWND hwnd, long child = CHILDID_SELF);
// Asks for the element's default action; false when the object refused.
bool DoDefaultAction(HWND hwnd, long child = CHILDID_SELF);

}  // namespace kolomir::test
