// The button as screen readers see it, read back in process through MSAA: a push button with its
// owner's name, its state, and "press" clicking it as the mouse does.
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "base/errors.h"
#include "button_fixture_win32.h"
#include "support/accessible_win32.h"
#include "support/message_boxes_win32.h"

namespace kolomir::test {
namespace {

using button::TEzRgnBtn;

class AccessibleButton : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    button = NewButton();
    button->SetPicIdle(Solid(40, 30, 0xC02020));
    button->AccessibleName = [] { return std::wstring(L"Gry \u0142atwe"); };
    button->OnClick = [this](TEzRgnBtn*) { ++clicks; };
  }
  TEzRgnBtn* button = nullptr;
  int clicks = 0;
};

TEST_F(AccessibleButton, APushButtonWithItsNameAndPressAsItsAction) {
  AccessibleRead read = ReadAccessible(button->handle());
  ASSERT_EQ(read.result, S_OK);
  EXPECT_EQ(read.name, L"Gry \u0142atwe");
  EXPECT_EQ(read.role, ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(read.defaultAction, L"Naci\u015Bnij");
  EXPECT_EQ(read.childCount, 0);
  EXPECT_TRUE(read.state & STATE_SYSTEM_FOCUSABLE);
  EXPECT_FALSE(read.state & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSED));
  ASSERT_TRUE(DoDefaultAction(button->handle()));
  Pump(50);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AccessibleButton, TheStateFollowsFocusEnabledAndVisible) {
  struct Case {
    bool enabled, focused, visible;
    long set, clear;
  } cases[] = {
      {true, true, true, STATE_SYSTEM_FOCUSED, STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE},
      {false, false, true, STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_FOCUSED},
      {true, false, false, STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_UNAVAILABLE},
  };
  SetForegroundWindow(FormHandle());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enabled << c.focused << c.visible);
    button->SetEnabled(c.enabled);
    button->SetVisible(c.visible);
    SetFocus(c.focused ? button->handle() : FormHandle());
    long state = ReadAccessible(button->handle()).state;
    EXPECT_EQ(state & c.set, c.set);
    EXPECT_EQ(state & c.clear, 0);
  }
  button->SetEnabled(false);
  button->SetVisible(true);
  ASSERT_TRUE(DoDefaultAction(button->handle()));
  Pump(50);
  EXPECT_EQ(clicks, 0);  // a disabled button does not click for a reader either
}

// The name comes from the owner (the menu reads the entry's page for it): when that fails, the
// reader gets an error code and the program goes on, no box.
TEST_F(AccessibleButton, ANameSourceThatFailsGivesTheReaderAnError) {
  struct Case {
    const char* what;
    std::function<std::wstring()> name;
  } cases[] = {
      {"no memory", []() -> std::wstring { throw std::bad_alloc(); }},
      {"an error", []() -> std::wstring { throw CannotOpenFile("C:\\p.htm"); }},
  };
  BoxWatcher boxes;
  CoInitialize(nullptr);
  IAccessible* object = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(button->handle(), static_cast<DWORD>(OBJID_CLIENT),
                                       kIAccessible, reinterpret_cast<void**>(&object)),
            S_OK);
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    button->AccessibleName = c.name;
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(self, &name), E_FAIL);
    EXPECT_EQ(name, nullptr);
  }
  button->AccessibleName = [] { return std::wstring(L"Gry"); };
  BSTR name = nullptr;
  ASSERT_EQ(object->get_accName(self, &name), S_OK);
  EXPECT_EQ(std::wstring(name), L"Gry");
  SysFreeString(name);
  object->Release();
  CoUninitialize();
  Pump(50);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// A reader may hold the object after the button has gone: it then answers with an error.
TEST_F(AccessibleButton, AnObjectHeldPastTheButtonFailsCleanly) {
  CoInitialize(nullptr);
  IAccessible* object = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(button->handle(), static_cast<DWORD>(OBJID_CLIENT),
                                       kIAccessible, reinterpret_cast<void**>(&object)),
            S_OK);
  delete button;
  button = nullptr;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  EXPECT_TRUE(FAILED(object->get_accName(self, &name)));
  EXPECT_TRUE(FAILED(object->accDoDefaultAction(self)));
  object->Release();
  CoUninitialize();
}

}  // namespace
}  // namespace kolomir::test
