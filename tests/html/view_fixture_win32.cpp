#include "view_fixture_win32.h"

#include "support/window_shot_win32.h"
#include "ui/application.h"

namespace kolomir::test {

std::string SamplePagesDir() {
  // The source folder as Wine shows the Linux file system: drive Z:.
  std::string dir = "Z:" KOLOMIR_VIEW_PAGES_DIR "/";
  for (char& c : dir) {
    if (c == '/') c = '\\';
  }
  return dir;
}

void ViewTest::SetUp() {
  ui::Application.Initialize();
  ui::Application.SetTitle("Kolomir");
  SetCursorPos(1000, 700);  // away from the view, so hover does not matter
  form_ = std::make_unique<ui::TForm>("frmTest", 40, 40, 320, 450, ui::TPosition::poDesigned);
  form_->CreateWindowHandle(ui::Application.handle());
  form_->Show();
  view_ = html::ThtmlLite::Create(form_->handle(), 9, 12, kWidth, kHeight);
  Pump(20);
}

void ViewTest::TearDown() {
  if (GetCapture()) ReleaseCapture();
  form_.reset();  // the view goes with its parent
}

std::string ViewTest::Write(const std::string& name, const std::string& bytes) const {
  dir_.Write(name, bytes);
  std::string path = dir_.dir() + name;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

void ViewTest::Press(int x, int y) {
  SendMessageW(view_->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}
void ViewTest::Move(int x, int y) {
  SendMessageW(view_->handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
}
void ViewTest::Release(int x, int y) {
  SendMessageW(view_->handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
void ViewTest::Click(int x, int y) {
  Press(x, y);
  Release(x, y);
}

// Keys go through the message queue with the keyboard state set, as typing would.
void ViewTest::Key(WPARAM vk, bool control) {
  BYTE state[256] = {};
  if (control) state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
  SendMessageW(view_->handle(), WM_KEYDOWN, vk, 1);
  state[VK_CONTROL] = 0;
  SetKeyboardState(state);
}

void ViewTest::Char(wchar_t c) {
  SendMessageW(view_->handle(), WM_CHAR, c, 1);
}

POINT ViewTest::Screen(int x, int y) const {
  POINT p{x, y};
  ClientToScreen(view_->handle(), &p);
  return p;
}

COLORREF ViewTest::Shown(int x, int y) {
  UpdateWindow(view_->handle());
  Pump(30);  // Wine copies what windows drew to the screen from its message loop
  POINT p = Screen(x, y);
  HDC screen = GetDC(nullptr);
  COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

Bitmap32 ViewTest::Shot() {
  UpdateWindow(view_->handle());
  Pump(30);
  return CaptureWindow(view_->handle());
}

std::string LongPage(int lines, const std::string& extra) {
  std::string page = "<html><body>" + extra;
  for (int i = 0; i < lines; ++i) page += "<p>Line " + std::to_string(i) + "</p>\n";
  return page + "</body></html>";
}

}  // namespace kolomir::test
