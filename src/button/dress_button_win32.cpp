// DressButton: how both windows make their buttons from a base name. The files are read first and
// the window is made once they are in, at its final size; a window may also come later (the info
// panel's buttons wait for the panel's window).
#include <exception>
#include <utility>

#include "base/file.h"
#include "base/scale.h"
#include "button/actBtn.h"
#include "button/mask_file.h"
#include "button/picture_choice.h"
#include "menu/menu_config.h"
#include "ui/dpi_win32.h"

namespace kolomir::button {
namespace {

// The picture file, resampled for the screen from the DPI it was drawn for.
ui::TPicture LoadForDpi(const std::string& name, int dpi, int drawnFor) {
  ui::TPicture picture;
  picture.LoadFromFile(name);
  if (dpi == drawnFor) return picture;
  return ui::ScaledPicture(picture, dpi, drawnFor);
}

// A mask that gives no region (N = 0, or data that cannot form one) leaves the shape as it is.
std::optional<std::vector<Rect>> ShapeOf(const std::string& fileName, int to, int from) {
  MaskRegion mask = ReadMaskFile(fileName);
  if (!mask.usable()) return std::nullopt;
  if (to == from) return std::move(mask.rects);
  return ScaleRects(mask.rects, to, from);
}

// Reads the files; a failure comes back instead of leaving, so that what was read is still given
// to the button before the error goes on.
std::exception_ptr TryReading(ButtonFiles& files, int x, int y, const std::string& N, int dpi) {
  try {
    ReadButtonFiles(files, x, y, N, dpi);
    return nullptr;
  } catch (...) {
    return std::current_exception();
  }
}

// Gives the button what was read, in the reading's order.
void Dress(TEzRgnBtn& button, ButtonFiles&& files) {
  button.Cursor = crHandPoint;
  button.FilesRead = files.whole;
  if (files.shape) button.SetShape(*files.shape);
  if (!files.idle.Empty()) button.SetPicIdle(std::move(files.idle));
  if (!files.up.Empty()) button.SetPicUp(std::move(files.up));
}

}  // namespace

void ReadButtonFiles(ButtonFiles& files, int x, int y, const std::string& N, int dpi) {
  files.left = ScaleToDpi(x, dpi);
  files.top = ScaleToDpi(y, dpi);
  const ButtonSources sources = ChooseButtonSources(MenuConfig.AppDir + N, dpi);
  files.shape = ShapeOf(sources.mask, dpi, sources.maskDpi);
  files.idle = LoadForDpi(sources.idle, dpi, sources.pictureDpi);
  files.up = LoadForDpi(sources.up, dpi, sources.pictureDpi);
  files.whole = true;
}

// The window takes the idle picture's size from the start: no resize after it is made.
TEzRgnBtn* MakeButton(HWND parent, ButtonFiles&& files) {
  const bool sized = !files.idle.Empty();
  TEzRgnBtn* button =
      sized ? TEzRgnBtn::Create(parent, files.left, files.top, files.idle.Width(),
                                files.idle.Height())
            : TEzRgnBtn::Create(parent, files.left, files.top);
  Dress(*button, std::move(files));
  return button;
}

// A failed reading still makes the button, as far as the reading got.
TEzRgnBtn* DressButton(ui::Window& W, int x, int y, const std::string& N) {
  ButtonFiles files;
  const std::exception_ptr failure = TryReading(files, x, y, N, ui::WindowDpi(W.handle()));
  TEzRgnBtn* button = MakeButton(W.handle(), std::move(files));
  if (failure) std::rethrow_exception(failure);
  return button;
}

// A monitor crossing shows no box: what failed at start-up was reported then, and is not read
// again.
void DressForDpi(TEzRgnBtn& button, int x, int y, const std::string& N, int dpi) noexcept {
  button.SetPosition(ScaleToDpi(x, dpi), ScaleToDpi(y, dpi));
  if (!button.FilesRead) return;
  try {
    ButtonFiles files;
    if (!TryReading(files, x, y, N, dpi)) Dress(button, std::move(files));
  } catch (...) {
  }
}

}  // namespace kolomir::button
