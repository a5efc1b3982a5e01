// The application object: title and taskbar button, form creation in order, the message loop,
// Terminate and Minimize, the error report and the application's message box.
//
// The taskbar button belongs to a hidden, zero-sized application window that owns every form, so
// the forms themselves need no button; its text is the title. A close request to it closes the
// main form; minimising it takes the forms off the screen and restoring it brings them back.
// With the button after the first paint the window itself comes then, or when first needed (a
// message box, a minimise): a form made before it stays off the taskbar until it is adopted.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "ui/window.h"

namespace kolomir::ui {

class TForm;

class TApplication : public Window {
 public:
  // The window and its taskbar button now, or by Run once the main form is drawn: making a
  // second window before the menu's first paint would only delay that paint.
  enum class TaskbarButton { kNow, kAfterFirstPaint };
  void Initialize(TaskbarButton when = TaskbarButton::kNow);
  // The application window, made now (and made owner of the forms) when it is not there yet.
  HWND EnsureHandle();
  void SetTitle(const std::string& title);  // Windows-1250
  const std::string& Title() const { return title_; }

  // Creates a form: `reference` points at it before its creation handler runs. The first form
  // created becomes the main form; the window of every other form is made when first needed (see
  // Run). An error in a creation handler is reported and creation goes on.
  template <typename T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>();
    reference = form.get();
    TForm* raw = form.get();
    forms_.push_back(std::move(form));
    CreateFormWindow(raw);
  }

  // Shows the main form (then the taskbar button, if not yet shown, and the other forms' windows)
  // and runs the message loop until the application is told to end.
  void Run();
  // Takes one message from the queue (waiting for it); WM_QUIT marks the application terminated.
  void HandleMessage();
  // Asks the application to end: the loops end once they pick up the quit message.
  void Terminate() { PostQuitMessage(0); }
  bool Terminated() const { return terminated_; }
  void Minimize();
  void Restore();

  TForm* MainForm() const { return mainForm_; }
  int HintPause = 500;

  // The error report: the message (with "." added by the rule of ReportText) in a box titled with
  // the application title, with the error icon.
  void HandleException(std::exception_ptr error) noexcept;
  void ShowException(const std::string& message);
  // A message box owned by the application: the program's other windows take no input meanwhile.
  int MessageBox(const std::string& text, const std::string& caption, UINT flags);

  // Destroys the forms (with what they own) in reverse order of creation.
  void DestroyForms();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateFormWindow(TForm* form);
  void ShowTaskbarButton();
  void AfterFirstPaint();
  static void CALLBACK AfterFirstPaintTimer(HWND, UINT, UINT_PTR id, DWORD);
  static BOOL CALLBACK FindWorkWindow(HWND hwnd, LPARAM found);
  bool PreviewKey(const MSG& msg);
  std::string title_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

extern TApplication Application;

// The text of an error that escaped a handler, as the error report shows it (before the "." rule).
std::string ErrorMessage(std::exception_ptr error);

// Disables the thread's visible, enabled top-level windows except `keep` while it lives.
class TaskWindowsDisabled {
 public:
  explicit TaskWindowsDisabled(HWND keep);
  ~TaskWindowsDisabled();
  TaskWindowsDisabled(const TaskWindowsDisabled&) = delete;
  TaskWindowsDisabled& operator=(const TaskWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK Collect(HWND hwnd, LPARAM self);
  HWND keep_;
  std::vector<HWND> disabled_;
};

}  // namespace kolomir::ui
