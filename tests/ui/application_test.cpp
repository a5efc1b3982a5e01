#include "ui/application.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/errors.h"
#include "support/failing_allocations.h"
#include "support/message_boxes_win32.h"
#include "ui/form.h"

namespace kolomir::ui {
namespace {

TEST(ErrorReport, ShowsTheMessageWithTheTitleAndTheErrorIcon) {
  Application.Initialize();
  Application.SetTitle("Kolomir");
  test::BoxWatcher watcher;
  Application.HandleException(std::make_exception_ptr(CannotOpenFile("C:\\cdmenu\\x.bmp")));
  Application.HandleException(
      std::make_exception_ptr(EInvalidGraphic("Unknown picture file extension (.gif)")));
  Application.HandleException(std::make_exception_ptr(std::bad_alloc()));
  ASSERT_TRUE(watcher.WaitFor(3));
  auto boxes = watcher.Boxes();
  EXPECT_EQ(boxes[0].text, L"Cannot open file C:\\cdmenu\\x.bmp.");
  EXPECT_EQ(boxes[1].text, L"Unknown picture file extension (.gif)");
  EXPECT_EQ(boxes[2].text, L"Out of memory.");
  for (const auto& box : boxes) {
    EXPECT_EQ(box.caption, L"Kolomir");
    EXPECT_TRUE(box.errorIcon);
  }
}

class ThrowingForm : public TForm {
 public:
  ThrowingForm() : TForm("frmTest", 10, 10, 50, 40, TPosition::poDesigned) {}
  int afterThrow = 0;

 protected:
  void FormShow() override {
    throw EConvertError("'x' is not a valid integer value");
    afterThrow = 1;
  }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) throw EInOutError(5);
    return TForm::HandleMessage(message, wParam, lParam);
  }
};

TEST(ErrorReport, CatchesErrorsOfHandlersAndTheProgramGoesOn) {
  Application.Initialize();
  test::BoxWatcher watcher;
  ThrowingForm form;
  form.CreateWindowHandle(Application.handle());
  form.Show();  // the first-show handler fails; the form is shown all the same
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.afterThrow, 0);
  // An error in a handler run for a window message stops at the window procedure.
  SendMessageW(form.handle(), WM_APP, 0, 0);
  ASSERT_TRUE(watcher.WaitFor(2));
  EXPECT_EQ(watcher.Boxes()[0].text, L"'x' is not a valid integer value.");
  EXPECT_EQ(watcher.Boxes()[1].text, L"File access denied.");
  form.Hide();
}

class KeyFailingForm : public TForm {
 public:
  KeyFailingForm() : TForm("frmKeys", 10, 10, 60, 40, TPosition::poDesigned) {}

 protected:
  bool DialogKey(WPARAM) override { throw std::bad_alloc(); }
};

// A form sees its keys in the message loop before they are dispatched: an error there is
// reported as one of a window procedure is, and the loop goes on.
TEST(ErrorReport, AKeyHandlerThatFailsIsReportedAndTheLoopGoesOn) {
  Application.Initialize();
  test::BoxWatcher watcher;
  KeyFailingForm* form = nullptr;
  Application.CreateForm(form);
  form->HandleNeeded();
  form->Show();
  PostMessageW(form->handle(), WM_KEYDOWN, VK_TAB, 0);
  for (int i = 0; i < 50 && watcher.Boxes().empty(); ++i) {
    PostMessageW(form->handle(), WM_NULL, 0, 0);  // the loop always has a message to take
    Application.HandleMessage();
  }
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].text, L"Out of memory.");
  EXPECT_FALSE(Application.Terminated());
  Application.DestroyForms();
}

// Notes, each time it is enabled again, whether a message box of the process is still up.
class EnableWatchingForm : public TForm {
 public:
  EnableWatchingForm() : TForm("frmMain", 10, 10, 60, 40, TPosition::poDesigned) {}
  std::vector<bool> boxUpWhenEnabled;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ENABLE && wParam)
      boxUpWhenEnabled.push_back(!test::FindBoxes(GetCurrentProcessId()).empty());
    return TForm::HandleMessage(message, wParam, lParam);
  }
};

// The window that was active when a box came up is active again once it is answered: the box
// enables its owner before it goes, so Windows hands the activation back to it (an owner still
// disabled then loses it to another program). No window of the program stays disabled.
TEST(ErrorReport, TheActiveWindowStaysActiveAfterAMessageBox) {
  Application.Initialize();
  TForm other("frmOther", 200, 10, 60, 40, TPosition::poDesigned);
  EnableWatchingForm main;
  other.CreateWindowHandle(Application.handle());
  main.CreateWindowHandle(Application.handle());
  other.Show();
  main.Show();
  ASSERT_EQ(GetActiveWindow(), main.handle());
  test::BoxWatcher watcher;
  for (int round = 0; round < 2; ++round) {
    Application.ShowException("Brak pliku");
    ASSERT_TRUE(watcher.WaitFor(round + 1));
    EXPECT_EQ(GetActiveWindow(), main.handle()) << round;
    EXPECT_TRUE(IsWindowEnabled(main.handle()));
    EXPECT_TRUE(IsWindowEnabled(other.handle()));
    EXPECT_TRUE(IsWindowEnabled(Application.handle()));
  }
  EXPECT_EQ(main.boxUpWhenEnabled, std::vector<bool>(2, true));
  main.Hide();
  other.Hide();
}

// What runs inside the catch of a Windows callback must not raise again: without memory for the
// report's text, a box of fixed text still tells the user.
TEST(ErrorReport, WithoutMemoryForTheReportAFixedBoxShowsAndNothingEscapes) {
  Application.Initialize();
  Application.SetTitle("Kolomir");
  test::BoxWatcher watcher;
  auto error = std::make_exception_ptr(CannotOpenFile("C:\\cdmenu\\menu.ini"));
  test::FailAllocation(1);
  Application.HandleException(error);
  EXPECT_FALSE(test::DisarmAllocationFailure());
  ASSERT_TRUE(watcher.WaitFor(1));
  EXPECT_EQ(watcher.Boxes()[0].text, L"Out of memory.");
  EXPECT_EQ(watcher.Boxes()[0].caption, L"Kolomir");
}

// The window enumeration calls back from Windows: running out of memory there must not unwind
// through it, and no window is left disabled.
TEST(TaskWindowsDisabled, WithoutMemoryToRememberAWindowNothingEscapesTheEnumeration) {
  Application.Initialize();
  TForm form("frmTest", 10, 10, 60, 40, TPosition::poDesigned);
  form.CreateWindowHandle(Application.handle());
  form.Show();
  test::FailAllocation(1);
  {
    TaskWindowsDisabled disabled(nullptr);
    EXPECT_FALSE(test::DisarmAllocationFailure());
  }
  EXPECT_TRUE(IsWindowEnabled(form.handle()));
  EXPECT_TRUE(IsWindowEnabled(Application.handle()));
  {
    TaskWindowsDisabled disabled(nullptr);  // with memory: every visible window is disabled
    EXPECT_FALSE(IsWindowEnabled(form.handle()));
  }
  EXPECT_TRUE(IsWindowEnabled(form.handle()));
  form.Hide();
}

void CALLBACK CloseSoon(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

TEST(TForm, ModalShowEndsWhenItsResultIsSetOrTheApplicationEnds) {
  Application.Initialize();
  TForm panel("frmPanel", 0, 0, 80, 60, TPosition::poDesigned);
  panel.CreateWindowHandle(Application.handle());

  // Close from inside the modal loop (a posted message runs Close as a click would).
  SetTimer(panel.handle(), 1, 10, CloseSoon);
  EXPECT_EQ(panel.ShowModal(), mrCancel);
  EXPECT_FALSE(panel.Visible());

  // A quit message already posted ends the modal loop before anyone can act.
  Application.Terminate();
  EXPECT_EQ(panel.ShowModal(), mrCancel);
  EXPECT_TRUE(Application.Terminated());
  EXPECT_FALSE(panel.Visible());
}

}  // namespace
}  // namespace kolomir::ui
