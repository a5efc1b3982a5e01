// The info panel and the keyboard: Esc leaves it as Close does, Tab and Shift+Tab go round its
// shown buttons (Run, Install, Close) and then the page's links, and the page's scrolling keys
// reach the page wherever the focus is.
#include <vector>

#include "info/info.h"

namespace kolomir {
namespace {

bool ScrollKey(WPARAM key) {
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
      return true;
  }
  return false;
}

}  // namespace

bool TfrmInfo::DialogKey(WPARAM key) {
  if (key == VK_ESCAPE) {
    InfoResult = 0;
    Close();
    return true;
  }
  if (key == VK_TAB) {
    MoveFocus(GetKeyState(VK_SHIFT) >= 0);
    return true;
  }
  if (ScrollKey(key) && htmlInfo && GetFocus() != htmlInfo->handle()) {
    SendMessageW(htmlInfo->handle(), WM_KEYDOWN, key, 0);
    return true;
  }
  return false;
}

// The stops are numbered: the shown buttons first, as they stand (row by row from the top, each
// row left to right), then the links. The view without a focused link, where the panel opens,
// stands before the first button.
void TfrmInfo::MoveFocus(bool forward) {
  std::vector<button::TEzRgnBtn*> buttons;
  for (button::TEzRgnBtn* made : {RunButton, InstallButton, CloseButton}) {
    if (!made || !made->Visible()) continue;
    auto at = buttons.end();
    while (at != buttons.begin() &&
           ((*(at - 1))->Top() > made->Top() ||
            ((*(at - 1))->Top() == made->Top() && (*(at - 1))->Left() > made->Left())))
      --at;
    buttons.insert(at, made);
  }
  const int buttonCount = static_cast<int>(buttons.size());
  const int links = htmlInfo ? htmlInfo->LinkCount() : 0;
  const int total = buttonCount + links;
  if (total == 0) return;
  HWND focus = GetFocus();
  int current = forward ? -1 : total;
  for (int i = 0; i < buttonCount; ++i)
    if (buttons[i]->handle() == focus) current = i;
  if (htmlInfo && focus == htmlInfo->handle()) {
    const int link = htmlInfo->FocusedLink();
    current = link >= 0 ? buttonCount + link : (forward ? -1 : total);
  }
  const int next = ((current + (forward ? 1 : -1)) % total + total) % total;
  if (next < buttonCount)
    SetFocus(buttons[next]->handle());
  else
    htmlInfo->FocusLink(next - buttonCount);
}

}  // namespace kolomir
