// A borderless form: client area = whole window, the button-face colour where nothing covers it,
// optional centring on the screen at its first showing, modal showing with its own loop, and the
// three handlers FormCreate, FormShow and FormClose. Windowless picture controls (TImage) are
// painted by the form, so pressing on them is pressing on the form.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/accessible_win32.h"
#include "ui/window.h"

namespace kolomir::ui {

class TImage;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TPosition { poDesigned, poScreenCenter };

constexpr int mrNone = 0;
constexpr int mrCancel = 2;

class TForm : public Window {
 public:
  // caption: the window text (never displayed); the size is the client size before anything loads.
  TForm(std::string caption, int left, int top, int width, int height, TPosition position);
  ~TForm() override;

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetBounds(int left, int top, int width, int height);
  // The top-left corner stays, but a form centred on its first showing is centred for the new
  // size at once, so that the showing needs no second move.
  void SetSize(int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  bool Visible() const { return handle() && IsWindowVisible(handle()); }
  const std::string& Caption() const { return caption_; }

  // Shows the form; at its first showing FormShow runs first, then centring (poScreenCenter).
  void Show();
  void Hide();
  // Shows the form modally and runs its own loop until ModalResult is set or the application ends.
  int ShowModal();
  // Runs FormClose; a modal form ends its loop, the main form ends the application, others hide.
  void Close();
  int ModalResult = mrNone;

  // What screen readers are told of the form, the caption staying as it is: its name (empty: the
  // application's title) and role; its shown child windows are its children, in reading order.
  virtual std::u16string AccessibleName() const { return {}; }
  long AccessibleRole = ROLE_SYSTEM_CLIENT;
  // The control that gets the focus when the form is next activated.
  void SetActiveControl(HWND control) { focused_ = control; }

  void AddGraphicControl(TImage* image) { graphics_.push_back(image); }
  void Invalidate() const { if (handle()) InvalidateRect(handle(), nullptr, TRUE); }

  // Called by TApplication::CreateForm: the creation handler, and the window now or on first need
  // (WaitForWindow). A form that waits has no window until HandleNeeded makes it; until then it
  // keeps its bounds and is not visible.
  void CreateWindowHandle(HWND owner);
  void WaitForWindow(HWND owner) { owner_ = owner; }
  // Without an owner the form's window is made off the taskbar (a tool window); its owner, once
  // there, takes it back as a form of the application's.
  void Adopt(HWND owner);
  void HandleNeeded();
  void DoCreate();
  // A key press for one of the form's windows, seen before that window gets it; true when the
  // form has done what the key does (focus moves, Esc).
  virtual bool DialogKey(WPARAM key) {
    (void)key;
    return false;
  }

 protected:
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual void FormClose(TCloseAction& action) { (void)action; }
  // Runs once the form has its window and FormCreate has run, whichever comes last: a form whose
  // FormCreate reads its files without a window makes its child windows here.
  virtual void CreateControls() {}
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc);
  RECT Bounds() const;
  void MakeControls();
  void CenterOnScreen();
  POINT CentredOrigin(int width, int height) const;
  void RememberFocus();
  LRESULT AnswerAccessible(WPARAM wParam, LPARAM lParam);  // form_accessible_win32.cpp
  std::string caption_;
  RECT designBounds_;
  TPosition position_;
  HWND owner_ = nullptr;
  bool created_ = false;  // FormCreate has run
  bool shownOnce_ = false;
  SIZE centredFor_{-1, -1};  // the size SetSize centred the form for, until it moves otherwise
  bool modal_ = false;
  std::vector<TImage*> graphics_;
  HWND focused_ = nullptr;  // the control that had the focus when the form was last active
  std::unique_ptr<AccessibleSource> accessibleSource_;
  AccessibleHost accessible_;
};

}  // namespace kolomir::ui
