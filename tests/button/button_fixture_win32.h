// In-process button tests: a shown parent form, pictures made in memory, real pointer input
// (SendInput) and a message pump that runs while the test waits.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "base/bitmap.h"
#include "button/actBtn.h"
#include "button/region.h"
#include "support/message_pump_win32.h"
#include "ui/form.h"
#include "ui/picture.h"

namespace kolomir::test {

ui::TPicture PictureOf(const Bitmap32& bitmap);
ui::TPicture Solid(int width, int height, uint32_t rgb);
// 0x00RRGGBB as GetPixel reports it.
COLORREF Colour(uint32_t rgb);

void MoveTo(POINT screen);
void PressLeft();
void ReleaseLeft();

// The region file for these rectangles, written below the temporary folder; removed at the end.
class MaskFileOf {
 public:
  explicit MaskFileOf(const std::vector<unsigned char>& bytes);
  explicit MaskFileOf(const std::vector<button::Rect>& rects);
  ~MaskFileOf();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A button at (20, 20) of the form.
  button::TEzRgnBtn* NewButton();
  POINT Screen(button::TEzRgnBtn* button, int x, int y) const;
  COLORREF Shown(button::TEzRgnBtn* button, int x, int y) const;
  // Whether the window under the point (button coordinates) is the button.
  bool Hits(button::TEzRgnBtn* button, int x, int y) const;
  HWND FormHandle() const { return form_->handle(); }

  std::unique_ptr<ui::TForm> form_;
};

}  // namespace kolomir::test
