#include "ui/child_faces.h"

#include <vector>

#include "ui/gdi.h"
#include "ui/window.h"

namespace kolomir::ui {
namespace {

struct Child {
  HWND hwnd;
  RECT rect;  // in the form's client coordinates
};

// The form's children of ours that are visible, with their places: asking the system for the
// list would be a call to it for the form and one more for each child.
std::vector<Child> VisibleChildren(HWND form) {
  std::vector<Child> children;
  for (HWND hwnd : Window::ChildrenOf(form)) {
    if (!IsWindowVisible(hwnd)) continue;
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    children.push_back(Child{hwnd, r});
  }
  return children;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Overlapped(const std::vector<Child>& children, size_t index) {
  for (size_t i = 0; i < children.size(); ++i) {
    RECT common;
    if (i != index && IntersectRect(&common, &children[i].rect, &children[index].rect))
      return true;
  }
  return false;
}

}  // namespace

// Once every visible child is drawn (so all of them lie inside the dirty rectangle, which this
// paint has drawn whole), one call takes them all off the list of windows to paint.
void DrawChildFaces(HWND form, const RECT& dirty) {
  const std::vector<Child> children = VisibleChildren(form);
  std::vector<HWND> drawn;
  drawn.reserve(children.size());
  HDC dc = nullptr;  // the form's whole client area, its children's too
  for (size_t i = 0; i < children.size(); ++i) {
    const Child& child = children[i];
    if (!Inside(child.rect, dirty) || Overlapped(children, i)) continue;
    if (!dc && !(dc = GetDCEx(form, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS))) return;
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, child.rect.left, child.rect.top, nullptr);
    IntersectClipRect(dc, 0, 0, child.rect.right - child.rect.left,
                      child.rect.bottom - child.rect.top);
    const bool faceDrawn =
        SendMessageW(child.hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT) == 1;
    RestoreDC(dc, saved);
    if (faceDrawn) drawn.push_back(child.hwnd);
  }
  if (dc) ReleaseDC(form, dc);
  if (drawn.empty()) return;
  if (drawn.size() == children.size()) {
    RedrawWindow(form, &dirty, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    return;
  }
  for (HWND hwnd : drawn) ValidateRect(hwnd, nullptr);
}

}  // namespace kolomir::ui
