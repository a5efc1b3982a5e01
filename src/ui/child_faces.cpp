#include "ui/child_faces.h"

#include <vector>

#include "ui/gdi.h"

namespace kolomir::ui {
namespace {

struct Child {
  HWND hwnd;
  RECT rect;  // in the form's client coordinates
};

struct Search {
  HWND form;
  std::vector<Child> children;  // top of the z-order first
};

// Called by Windows: nothing may unwind through it. Without memory the search stops, and the
// children not listed paint themselves as usual.
BOOL CALLBACK Collect(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  try {
    if (GetParent(hwnd) != search->form || !IsWindowVisible(hwnd)) return TRUE;
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, search->form, reinterpret_cast<POINT*>(&r), 2);
    search->children.push_back(Child{hwnd, r});
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Overlapped(const Search& search, size_t index) {
  for (size_t i = 0; i < search.children.size(); ++i) {
    RECT common;
    if (i != index &&
        IntersectRect(&common, &search.children[i].rect, &search.children[index].rect))
      return true;
  }
  return false;
}

}  // namespace

void DrawChildFaces(HWND form, const RECT& dirty) {
  Search search{form, {}};
  EnumChildWindows(form, Collect, reinterpret_cast<LPARAM>(&search));
  HDC dc = nullptr;  // the form's whole client area, its children's too
  for (size_t i = search.children.size(); i-- > 0;) {
    const Child& child = search.children[i];
    if (!Inside(child.rect, dirty) || Overlapped(search, i)) continue;
    if (!dc && !(dc = GetDCEx(form, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS))) return;
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, child.rect.left, child.rect.top, nullptr);
    IntersectClipRect(dc, 0, 0, child.rect.right - child.rect.left,
                      child.rect.bottom - child.rect.top);
    const bool drawn =
        SendMessageW(child.hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT) == 1;
    RestoreDC(dc, saved);
    if (drawn) ValidateRect(child.hwnd, nullptr);
  }
  if (dc) ReleaseDC(form, dc);
}

}  // namespace kolomir::ui
