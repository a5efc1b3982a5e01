// Windows tests: what a window shows screen readers, read back in process through MSAA as a
// reader reads it (AccessibleObjectFromWindow on its client area).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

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
// The names and roles of the children of the window's client object, in their order, as a reader
// walking it gets them (AccessibleChildren).
struct ChildRead {
  std::wstring name;
  long role = 0;
  bool object = false;  // an object of its own, not a simple element
};
std::vector<ChildRead> ReadChildren(HWND hwnd);

// Every element below the window's client object, depth first, as a reader walking the objects
// gets them (AccessibleChildren at each level); depth 1 for the client object's children.
struct TreeRead {
  int depth = 0;
  std::wstring name, description, defaultAction;
  long role = 0, state = 0;
  RECT box{};  // screen coordinates
};
std::vector<TreeRead> ReadTree(HWND hwnd);
// Asks the first element of that role and name in the tree for its default action; false when
// there is none or it refused.
bool DoDefaultAction(HWND hwnd, long role, const std::wstring& name);

// What a screen reader hears from a process: its focus and name-change events, out of context,
// each read back at once as a reader reads it (AccessibleObjectFromEvent). Events arrive while the
// thread that listens pumps its messages (Listen).
struct HeardEvent {
  DWORD event = 0;
  HWND hwnd = nullptr;
  std::wstring name;
  long role = 0;
};
class EventListener {
 public:
  explicit EventListener(DWORD processId);
  ~EventListener();
  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;
  // Pumps messages for that long, gathering events.
  void Listen(DWORD ms);
  // The events heard so far, of one kind when given; Clear forgets them.
  std::vector<HeardEvent> Heard(DWORD event = 0) const;
  void Clear() { heard_.clear(); }

 private:
  static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child,
                               DWORD, DWORD);
  HWINEVENTHOOK hook_ = nullptr;
  std::vector<HeardEvent> heard_;
};

}  // namespace kolomir::test
