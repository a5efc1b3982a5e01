/*
 * Reads a window's accessible elements through IAccessible, triggers their default actions and
 * records focus and name-change events. Each read or action starts COM, fetches the window's
 * client object, queries it or walks its children, and releases it before COM is shut down.
 * Reading the whole tree and pressing an element by role and name share one depth-first walk and
 * differ in the visitor they pass. The event callback finds its listener through a file-wide
 * pointer, so one listener at a time can gather events, and only while its thread pumps messages.
 */
#include "support/accessible_win32.h"

#include <algorithm>

namespace kolomir::test {
namespace {

// Declared first in each function that uses it, so that it is destroyed last, after the interface
// pointers have been released.
class ComUser {
 public:
  ComUser() { CoInitialize(nullptr); }
  ~ComUser() { CoUninitialize(); }
};

// Takes over the string and frees it. A null BSTR gives an empty string, and SysStringLen keeps
// text that holds zero characters whole.
std::wstring Take(BSTR text) {
  std::wstring out = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return out;
}

// The caller must release the object it gets. On failure it gets null, with the reason in
// `result`.
IAccessible* ClientObject(HWND hwnd, HRESULT& result) {
  IAccessible* object = nullptr;
  result = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                      reinterpret_cast<void**>(&object));
  return SUCCEEDED(result) ? object : nullptr;
}

}  // namespace

AccessibleRead ReadAccessible(HWND hwnd, long child) {
  ComUser com;
  AccessibleRead read;
  IAccessible* object = ClientObject(hwnd, read.result);
  if (!object) return read;
  VARIANT id;
  VariantInit(&id);
  // A child is named by a VT_I4 variant; CHILDID_SELF (0) means the object itself.
  id.vt = VT_I4;
  id.lVal = child;
  BSTR text = nullptr;
  // Only S_OK counts: S_FALSE is a success code too, but means the element has no such text.
  if (object->get_accName(id, &text) == S_OK) read.name = Take(text);
  // Take has freed the previous string, so the pointer must not be carried into the next call.
  text = nullptr;
  if (object->get_accValue(id, &text) == S_OK) read.value = Take(text);
  text = nullptr;
  if (object->get_accDefaultAction(id, &text) == S_OK) read.defaultAction = Take(text);
  VARIANT number;
  VariantInit(&number);
  // A role may also come as a string; only a number fits the field, so anything else leaves it 0.
  if (object->get_accRole(id, &number) == S_OK && number.vt == VT_I4) read.role = number.lVal;
  VariantInit(&number);
  if (object->get_accState(id, &number) == S_OK && number.vt == VT_I4) read.state = number.lVal;
  object->get_accChildCount(&read.childCount);
  object->Release();
  return read;
}

bool DoDefaultAction(HWND hwnd, long child) {
  ComUser com;
  HRESULT result;
  IAccessible* object = ClientObject(hwnd, result);
  if (!object) return false;
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  result = object->accDoDefaultAction(id);
  object->Release();
  return SUCCEEDED(result);
}

namespace {

// Borrows the object: the caller still has to release it.
ChildRead ReadOne(IAccessible* object, long child) {
  ChildRead read;
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  BSTR text = nullptr;
  if (object->get_accName(id, &text) == S_OK) read.name = Take(text);
  VARIANT role;
  VariantInit(&role);
  if (object->get_accRole(id, &role) == S_OK && role.vt == VT_I4) read.role = role.lVal;
  VariantClear(&role);
  return read;
}

// The hook's callback gets no pointer of the caller's, so it finds the listener here. A second
// listener would take the place of the first.
EventListener* listening = nullptr;

}  // namespace

std::vector<ChildRead> ReadChildren(HWND hwnd) {
  ComUser com;
  std::vector<ChildRead> children;
  HRESULT result;
  IAccessible* object = ClientObject(hwnd, result);
  if (!object) return children;
  long count = 0;
  object->get_accChildCount(&count);
  // A negative count would turn into a huge size_t, so it is raised to 0.
  std::vector<VARIANT> got(static_cast<size_t>(std::max(count, 0L)));
  long obtained = 0;
  if (count > 0 && SUCCEEDED(AccessibleChildren(object, 0, count, got.data(), &obtained))) {
    for (long i = 0; i < obtained; ++i) {
      VARIANT& v = got[i];
      IAccessible* child = nullptr;
      // A child with an object of its own is asked about itself. QueryInterface adds a reference,
      // released below; the one held by the variant goes with VariantClear.
      if (v.vt == VT_DISPATCH && v.pdispVal &&
          SUCCEEDED(v.pdispVal->QueryInterface(kIAccessible, reinterpret_cast<void**>(&child)))) {
        ChildRead read = ReadOne(child, CHILDID_SELF);
        read.object = true;
        children.push_back(read);
        child->Release();
      } else if (v.vt == VT_I4) {
        // A simple element has no object, so its parent answers for it by id.
        children.push_back(ReadOne(object, v.lVal));
      }
      VariantClear(&v);
    }
  }
  object->Release();
  return children;
}

namespace {

TreeRead ReadElement(IAccessible* object, long child, int depth) {
  TreeRead read;
  read.depth = depth;
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  BSTR text = nullptr;
  if (object->get_accName(id, &text) == S_OK) read.name = Take(text);
  text = nullptr;
  if (object->get_accDescription(id, &text) == S_OK) read.description = Take(text);
  text = nullptr;
  if (object->get_accDefaultAction(id, &text) == S_OK) read.defaultAction = Take(text);
  VARIANT number;
  VariantInit(&number);
  if (object->get_accRole(id, &number) == S_OK && number.vt == VT_I4) read.role = number.lVal;
  VariantInit(&number);
  if (object->get_accState(id, &number) == S_OK && number.vt == VT_I4) read.state = number.lVal;
  long left = 0, top = 0, width = 0, height = 0;
  // accLocation gives a width and height, while RECT wants edges: left 10 and width 30 make right
  // 40. On failure the box stays empty.
  if (object->accLocation(&left, &top, &width, &height, id) == S_OK)
    read.box = RECT{left, top, left + width, top + height};
  return read;
}

// Calls visit(object, child, depth) for each element below `object`, depth first; stops when it
// returns true.
template <typename Visit>
bool WalkChildren(IAccessible* object, int depth, Visit& visit) {
  long count = 0;
  if (FAILED(object->get_accChildCount(&count)) || count <= 0) return false;
  std::vector<VARIANT> got(static_cast<size_t>(count));
  long obtained = 0;
  if (FAILED(AccessibleChildren(object, 0, count, got.data(), &obtained))) return false;
  bool stop = false;
  // The loop runs on after a stop, because the remaining variants still have to be cleared.
  for (long i = 0; i < obtained; ++i) {
    VARIANT& v = got[i];
    IAccessible* child = nullptr;
    if (!stop && v.vt == VT_DISPATCH && v.pdispVal &&
        SUCCEEDED(v.pdispVal->QueryInterface(kIAccessible, reinterpret_cast<void**>(&child)))) {
      // The parent is visited before its children, and a visit that returns true skips them. The
      // child is released right after, so a visitor must not keep the pointer.
      stop = visit(child, CHILDID_SELF, depth) || WalkChildren(child, depth + 1, visit);
      child->Release();
    } else if (!stop && v.vt == VT_I4) {
      stop = visit(object, v.lVal, depth);
    }
    VariantClear(&v);
  }
  return stop;
}

}  // namespace

std::vector<TreeRead> ReadTree(HWND hwnd) {
  ComUser com;
  std::vector<TreeRead> tree;
  HRESULT result;
  IAccessible* object = ClientObject(hwnd, result);
  if (!object) return tree;
  auto visit = [&](IAccessible* element, long child, int depth) {
    tree.push_back(ReadElement(element, child, depth));
    // Returning false keeps the walk going through the whole tree.
    return false;
  };
  WalkChildren(object, 1, visit);
  object->Release();
  return tree;
}

bool DoDefaultAction(HWND hwnd, long role, const std::wstring& name) {
  ComUser com;
  HRESULT result;
  IAccessible* object = ClientObject(hwnd, result);
  if (!object) return false;
  bool pressed = false;
  auto visit = [&](IAccessible* element, long child, int depth) {
    const TreeRead read = ReadElement(element, child, depth);
    if (read.role != role || read.name != name) return false;
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    pressed = SUCCEEDED(element->accDoDefaultAction(id));
    // Stops at the first match even when it refused; `pressed` carries the outcome, so a later
    // element of the same role and name is not tried.
    return true;
  };
  WalkChildren(object, 1, visit);
  object->Release();
  return pressed;
}

EventListener::EventListener(DWORD processId) {
  CoInitialize(nullptr);
  // Set before the hook exists, so that the callback finds its listener from the first event on.
  listening = this;
  // The range also covers the event kinds between the two, which OnEvent drops. Out-of-context
  // events are delivered to the thread that set the hook, so Listen must run on that thread.
  hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent, processId,
                          0, WINEVENT_OUTOFCONTEXT);
}

EventListener::~EventListener() {
  // Unhooking comes first, so that no event arrives once the pointer is cleared and COM is shut
  // down.
  if (hook_) UnhookWinEvent(hook_);
  listening = nullptr;
  CoUninitialize();
}

void EventListener::Listen(DWORD ms) {
  const DWORD start = GetTickCount();
  // The unsigned difference survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
  while (GetTickCount() - start < ms) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
}

std::vector<HeardEvent> EventListener::Heard(DWORD event) const {
  std::vector<HeardEvent> heard;
  // Event 0 matches all kinds.
  for (const HeardEvent& e : heard_)
    if (!event || e.event == event) heard.push_back(e);
  return heard;
}

void CALLBACK EventListener::OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child,
                                     DWORD, DWORD) {
  if (!listening || (event != EVENT_OBJECT_FOCUS && event != EVENT_OBJECT_NAMECHANGE)) return;
  // An event whose source cannot be read is still recorded, with an empty name and role 0.
  HeardEvent heard{event, hwnd, {}, 0};
  IAccessible* source = nullptr;
  VARIANT id;
  VariantInit(&id);
  if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, object, child, &source, &id)) && source) {
    ChildRead read = ReadOne(source, id.vt == VT_I4 ? id.lVal : CHILDID_SELF);
    heard.name = read.name;
    heard.role = read.role;
    source->Release();
  }
  listening->heard_.push_back(heard);
}

}  // namespace kolomir::test
