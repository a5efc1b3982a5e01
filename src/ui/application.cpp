#include "ui/application.h"

#include <new>

#include "base/errors.h"
#include "base/file.h"
#include "base/wide.h"
#include "ui/form.h"
#include "ui/keyboard_win32.h"

namespace kolomir::ui {

TApplication Application;

namespace {

// The main form's first paint reaches the screen once the program has waited for messages: the
// application window with the taskbar button, the windows of the other forms and the closing of
// the files read at start-up come a little after that, not in the way of that paint.
constexpr UINT kAfterFirstPaintMs = 50;

}  // namespace

void TApplication::Initialize(TaskbarButton when) {
  if (when == TaskbarButton::kAfterFirstPaint) return;  // Run, or the first need, makes it
  EnsureHandle();
  ShowTaskbarButton();
}

// Zero-sized but visible: it owns the taskbar button and nothing of it is ever seen.
HWND TApplication::EnsureHandle() {
  if (handle()) return handle();
  int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
  const std::wstring title = Widen(title_);
  CreateHandle(L"TApplication", title.empty() ? nullptr : title.c_str(), 0,
               WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
               nullptr, 0);
  for (const auto& form : forms_) form->Adopt(handle());
  return handle();
}

// The program's icon comes with the button: loading it, and its small size for the taskbar, is
// done then, not before the menu's first paint.
void TApplication::ShowTaskbarButton() {
  if (!EnsureHandle() || IsWindowVisible(handle())) return;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HANDLE big = LoadIconW(instance, MAKEINTRESOURCEW(1));
  HANDLE small =
      LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), LR_SHARED);
  SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  ShowWindow(handle(), SW_SHOWNOACTIVATE);
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (handle()) SetWindowTextW(handle(), Widen(title).c_str());
}

// The main form's window is made right after its creation handler, at the size and place that
// the handler gave it: made first, it would be moved and sized again. Every other form is hidden
// until it is asked for, so its window waits: it is made when the form is first needed, or once
// the main form is on the screen.
void TApplication::CreateFormWindow(TForm* form) {
  const bool main = !mainForm_;
  if (main) mainForm_ = form;
  form->WaitForWindow(handle());
  form->DoCreate();
  if (main) form->HandleNeeded();
}

void TApplication::Run() {
  if (mainForm_) mainForm_->Show();
  // A timer message comes after every pending paint; a button minimised meanwhile stays so.
  SetTimer(nullptr, 0, kAfterFirstPaintMs, AfterFirstPaintTimer);
  while (!terminated_) HandleMessage();
}

void TApplication::AfterFirstPaint() {
  CloseHeldFiles();
  ShowTaskbarButton();
  for (const auto& form : forms_) form->HandleNeeded();
}

// Called by Windows: nothing may unwind through it.
void CALLBACK TApplication::AfterFirstPaintTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  try {
    Application.AfterFirstPaint();
  } catch (...) {
    Application.HandleException(std::current_exception());
  }
}

void TApplication::HandleMessage() {
  MSG msg;
  BOOL got = GetMessageW(&msg, nullptr, 0, 0);
  if (got == 0 || got == -1) {
    terminated_ = true;
    return;
  }
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    KeyPressed();
    if (msg.message == WM_KEYDOWN && PreviewKey(msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

// The form of the window that gets the key sees it first. Its handler runs for a window message:
// an error leaves it for the error report, and the loop goes on.
bool TApplication::PreviewKey(const MSG& msg) {
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  for (const auto& form : forms_) {
    if (form->handle() != root || !IsWindowEnabled(root)) continue;
    try {
      return form->DialogKey(msg.wParam);
    } catch (...) {
      HandleException(std::current_exception());
      return true;
    }
  }
  return false;
}

void TApplication::Minimize() {
  if (IsIconic(EnsureHandle())) return;
  ShowOwnedPopups(handle(), FALSE);
  ShowWindow(handle(), SW_MINIMIZE);
}

void TApplication::Restore() {
  if (!IsIconic(EnsureHandle())) return;
  ShowWindow(handle(), SW_RESTORE);
  ShowOwnedPopups(handle(), TRUE);
  // The panel, when it was open, not the menu it disables.
  HWND target = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindWorkWindow, reinterpret_cast<LPARAM>(&target));
  if (target) SetForegroundWindow(target);
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) forms_.pop_back();
  mainForm_ = nullptr;
}

std::string ErrorMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::bad_alloc&) {
    return OutOfMemory().Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}

// Runs inside the catch of every Windows callback, so nothing may leave it: when even the report
// cannot be made (no memory for its text), a box of fixed text stands in for it.
void TApplication::HandleException(std::exception_ptr error) noexcept {
  try {
    ShowException(ErrorMessage(error));
  } catch (...) {
    wchar_t title[64] = L"";
    if (handle()) GetWindowTextW(handle(), title, 64);
    ::MessageBoxW(GetActiveWindow(), L"Out of memory.", title, MB_OK | MB_ICONERROR);
  }
}

void TApplication::ShowException(const std::string& message) {
  MessageBox(ReportText(message), title_, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  HWND owner = GetActiveWindow();
  if (!owner) owner = EnsureHandle();
  // The box disables its owner itself and enables it again before it goes, so the owner takes
  // the activation back; disabled here as well, it could not, and another program came forward.
  TaskWindowsDisabled disabled(owner);
  return ::MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), flags);
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          if (mainForm_) mainForm_->Close();
          return 0;
        case SC_MINIMIZE:
          Minimize();
          return 0;
        case SC_RESTORE:
          Restore();
          return 0;
      }
      break;
    case WM_CLOSE:
      if (mainForm_) mainForm_->Close();
      return 0;
    case WM_ACTIVATE:
      // Activated itself (the program that was in front has ended, say), the zero-sized window
      // would keep the keys: they go to the window the user works in, which focuses its control.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        HWND target = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindWorkWindow, reinterpret_cast<LPARAM>(&target));
        if (target) {
          SetActiveWindow(target);
          return 0;
        }
      }
      break;
  }
  return DefaultHandler(message, wParam, lParam);
}

// Called by Windows; nothing here can fail. The window the user works in is the one visible,
// enabled window of ours besides this one: a modal panel or a box disables the others.
BOOL CALLBACK TApplication::FindWorkWindow(HWND hwnd, LPARAM found) {
  if (hwnd == Application.handle() || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd))
    return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

TaskWindowsDisabled::TaskWindowsDisabled(HWND keep) : keep_(keep) {
  EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(this));
  for (HWND hwnd : disabled_) EnableWindow(hwnd, FALSE);
}

TaskWindowsDisabled::~TaskWindowsDisabled() {
  for (HWND hwnd : disabled_)
    if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
}

// Called by Windows: nothing may unwind through it. Without memory to remember a window the
// enumeration stops; the windows already collected are disabled and enabled again as usual.
BOOL CALLBACK TaskWindowsDisabled::Collect(HWND hwnd, LPARAM self) {
  auto* me = reinterpret_cast<TaskWindowsDisabled*>(self);
  try {
    if (hwnd != me->keep_ && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
      me->disabled_.push_back(hwnd);
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

}  // namespace kolomir::ui
