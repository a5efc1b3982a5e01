/*
 * Supplies the button tests with in-memory pictures, injected pointer input, temporary mask files
 * and a shown parent form. The pointer helpers send input and then pump messages for a fixed time,
 * so this thread's windows can react before a test checks them. Points in button coordinates pass
 * through Screen, on which both Shown and Hits rely.
 */
#include "button_fixture_win32.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "button/mask_file.h"
#include "ui/application.h"

namespace kolomir::test {

ui::TPicture PictureOf(const Bitmap32& bitmap) {
  uint32_t* bits = nullptr;
  ui::Bitmap dib = ui::CreateDib32(bitmap.width, bitmap.height, &bits);
  // One copy is enough because 32-bit rows carry no padding.
  std::memcpy(bits, bitmap.pixels.data(), bitmap.pixels.size() * sizeof(uint32_t));
  ui::TPicture picture;
  picture.SetBitmap(std::move(dib), bitmap.width, bitmap.height);
  return picture;
}

ui::TPicture Solid(int width, int height, uint32_t rgb) {
  return PictureOf(Bitmap32(width, height, rgb));
}

COLORREF Colour(uint32_t rgb) {
  // COLORREF keeps red in its lowest byte, so 0xC02020 becomes 0x002020C0.
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

namespace {
void SendMouse(DWORD flags, POINT screen = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // Absolute coordinates run from 0 to 65535 across the primary screen; on one 1920 pixels wide,
    // x = 1919 gives exactly 65535.
    input.mi.dx = (screen.x * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) /
                  (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = (screen.y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) /
                  (GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  SendInput(1, &input, sizeof input);
}
}  // namespace

void MoveTo(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
  SetCursorPos(screen.x, screen.y);  // the absolute move may round by a pixel
  Pump(60);
}

void PressLeft() {
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  Pump(40);
}

void ReleaseLeft() {
  SendMouse(MOUSEEVENTF_LEFTUP);
  Pump(40);
}

MaskFileOf::MaskFileOf(const std::vector<unsigned char>& bytes) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  std::random_device rd;
  path_ = std::string(folder) + "kolomir-mask-" + std::to_string(rd()) + "_1.msk";
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // test loads it.
  std::ofstream(path_, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

MaskFileOf::MaskFileOf(const std::vector<button::Rect>& rects)
    : MaskFileOf(button::EncodeMaskFile(rects)) {}

MaskFileOf::~MaskFileOf() {
  std::remove(path_.c_str());
}

void ButtonTest::SetUp() {
  ui::Application.Initialize();
  // The pointer is parked outside the form's area at (100, 100), so no button starts out hovered.
  MoveTo({2, 2});
  form_ = std::make_unique<ui::TForm>("frmTest", 100, 100, 400, 300, ui::TPosition::poDesigned);
  form_->CreateWindowHandle(ui::Application.handle());
  form_->Show();
  Pump(50);
}

void ButtonTest::TearDown() {
  // A test that ends in mid-press can leave the mouse captured.
  if (GetCapture()) ReleaseCapture();
  form_.reset();  // its buttons go with it
  MoveTo({2, 2});
}

button::TEzRgnBtn* ButtonTest::NewButton() {
  button::TEzRgnBtn* button = button::TEzRgnBtn::Create(form_->handle());
  button->SetLeft(20);
  button->SetTop(20);
  return button;
}

POINT ButtonTest::Screen(button::TEzRgnBtn* button, int x, int y) const {
  POINT p{x, y};
  ClientToScreen(button->handle(), &p);
  return p;
}

COLORREF ButtonTest::Shown(button::TEzRgnBtn* button, int x, int y) const {
  Pump(30);  // Wine copies what windows drew to the screen from its message loop
  POINT p = Screen(button, x, y);
  HDC screen = GetDC(nullptr);
  COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

// WindowFromPoint respects window regions: a point cut out of the button yields the window behind
// it.
bool ButtonTest::Hits(button::TEzRgnBtn* button, int x, int y) const {
  return WindowFromPoint(Screen(button, x, y)) == button->handle();
}

}  // namespace kolomir::test
