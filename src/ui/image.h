// TImage: a windowless picture control painted by its form. With AutoSize it takes the size of
// the picture loaded into it.
#pragma once

#include <string>

#include "ui/form.h"
#include "ui/picture.h"

namespace kolomir::ui {

class TImage {
 public:
  TImage(TForm& owner, int left, int top, int width, int height)
      : owner_(owner), left_(left), top_(top), width_(width), height_(height) {
    owner.AddGraphicControl(this);
  }
  bool AutoSize = true;
  TPicture Picture;

  // Loads the picture (errors as TPicture::LoadFromFile) and, with AutoSize, takes its size.
  void LoadFromFile(const std::string& path) {
    Picture.LoadFromFile(path);
    PictureChanged();
  }
  // Takes a copy of the picture, as loading it would.
  void SetPicture(const TPicture& picture) {
    Picture.Assign(picture);
    PictureChanged();
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Paint(HDC dc) const { Picture.Draw(dc, left_, top_); }
  // What Paint draws over: the picture's rectangle on the form (empty without a picture).
  RECT Covered() const {
    return RECT{left_, top_, left_ + Picture.Width(), top_ + Picture.Height()};
  }

 private:
  void PictureChanged() {
    if (AutoSize) {
      width_ = Picture.Width();
      height_ = Picture.Height();
    }
    owner_.Invalidate();
  }
  TForm& owner_;
  int left_, top_, width_, height_;
};

}  // namespace kolomir::ui
