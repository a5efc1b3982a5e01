// What screen readers see of one of our windows, through MSAA: a window answers WM_GETOBJECT for
// its client area with an IAccessible built over an AccessibleSource, which names the window and
// its simple child elements (numbered from 1, like the links of a page), says their role, state
// and default action and performs that action.
//
// A source may instead nest its elements (a page's paragraphs, lists and links): each one is then
// an object of its own, made when a reader asks for it.
//
// Objects may outlive the window (a reader holds them as long as it likes): the window's
// AccessibleHost cuts them loose when the window goes, a nested source's objects also when its
// elements are made anew, and every later call fails cleanly.
#pragma once

#include <windows.h>
// oleacc.h needs windows.h first.
#include <oleacc.h>

#include <string>

namespace kolomir::ui {

// MinGW's import library resolves IID_IAccessible to a code thunk, not to the GUID: the GUID is
// taken from the interface's declaration instead.
inline const IID kIAccessible = __uuidof(IAccessible);

class AccessibleSource {
 public:
  virtual ~AccessibleSource() = default;
  virtual long ChildCount() const { return 0; }
  // child 0 (CHILDID_SELF) is the window itself.
  virtual std::wstring Name(long child) const = 0;
  virtual std::wstring Value(long child) const {
    (void)child;
    return {};
  }
  virtual std::wstring Description(long child) const {
    (void)child;
    return {};
  }
  virtual long Role(long child) const = 0;
  virtual long State(long child) const = 0;
  virtual std::wstring DefaultAction(long child) const = 0;
  // Starts the action; it runs later, from the window's own messages, so that a reader's call
  // never waits for a modal window it opens. False when the element cannot act (hidden, say).
  virtual bool DoDefaultAction(long child) = 0;
  // The element's box in client coordinates; the window's client area for child 0.
  virtual RECT Bounds(long child) const = 0;
  // The child under a client point, 0 for the window itself.
  virtual long ChildAt(POINT client) const {
    (void)client;
    return 0;
  }
  // The focused child, 0 for the window itself (asked only while the window has the focus).
  virtual long FocusedChild() const { return 0; }
  // A child that is a window of its own: its object stands for it.
  virtual HWND ChildWindow(long child) const {
    (void)child;
    return nullptr;
  }

  // Nested sources: element ids are the source's own, 0 the window; every other element is an
  // object of its own. ChildAt and FocusedChild name any element.
  virtual bool Nested() const { return false; }
  virtual long ChildrenOf(long element) const { return element == CHILDID_SELF ? ChildCount() : 0; }
  // The element `child` names as seen from `element`: its children count from 1, a negative
  // number (sent with the window's events) names an element itself. -1 for none.
  virtual long ChildId(long element, long child) const {
    return element == CHILDID_SELF && child >= 1 && child <= ChildCount() ? child : -1;
  }
  virtual long Parent(long element) const {
    (void)element;
    return CHILDID_SELF;
  }
  // Changes whenever the elements are made anew: objects of the old ones answer no more.
  virtual unsigned Generation() const { return 0; }
};

class AccessibleHost {
 public:
  AccessibleHost() = default;
  ~AccessibleHost();  // cuts the object loose
  AccessibleHost(const AccessibleHost&) = delete;
  AccessibleHost& operator=(const AccessibleHost&) = delete;

  // The answer to WM_GETOBJECT: the object for OBJID_CLIENT, the default handling otherwise.
  LRESULT Answer(HWND hwnd, WPARAM wParam, LPARAM lParam, AccessibleSource& source);

 private:
  class Object;
  struct Connection;
  Object* object_ = nullptr;
  Connection* connection_ = nullptr;
};

// The state bits of a window shown or hidden, focused or not.
long WindowState(HWND hwnd);

}  // namespace kolomir::ui
