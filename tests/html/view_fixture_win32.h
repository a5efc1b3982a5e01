// Page view tests: a shown form holding a view at the info panel's place and size, pages written
// into a fresh folder, and input sent as window messages or as real pointer input.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "base/bitmap.h"
#include "html/view/htmlLite.h"
#include "support/message_pump_win32.h"
#include "support/temp_dir.h"
#include "ui/form.h"

namespace kolomir::test {

// The committed sample pages and pictures, as a Windows folder name ending in "\".
std::string SamplePagesDir();

class ViewTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 302;
  static constexpr int kHeight = 387;

  void SetUp() override;
  void TearDown() override;

  // Writes a page (Windows-1250 bytes) below the test's folder; returns its Windows name.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Dir() const { return dir_.dir(); }

  // Input as window messages, in the view's client coordinates.
  void Press(int x, int y);
  void Move(int x, int y);
  void Release(int x, int y);
  void Click(int x, int y);
  void Key(WPARAM vk, bool control = false);
  void Char(wchar_t c);

  // What the screen shows at a point of the view's client area.
  COLORREF Shown(int x, int y);
  Bitmap32 Shot();
  POINT Screen(int x, int y) const;

  std::unique_ptr<ui::TForm> form_;
  html::ThtmlLite* view_ = nullptr;
  TempDir dir_;
};

// A page of `lines` numbered paragraphs, tall enough to scroll.
std::string LongPage(int lines, const std::string& extra = "");

}  // namespace kolomir::test
