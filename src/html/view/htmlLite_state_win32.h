// What the page view holds between messages. Shared by the control's files only.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/scale.h"
#include "html/parse/document.h"
#include "html/view/gdi_fonts_win32.h"
#include "html/view/htmlLite.h"
#include "html/page/page.h"
#include "html/view/page_pictures_win32.h"
#include "ui/accessible_win32.h"
#include "ui/gdi.h"
#include "ui/timer.h"

namespace kolomir::html {

// One page read from its file, parsed, with its pictures; laid out again on width changes.
struct ShownPage {
  Document doc;
  std::unique_ptr<PagePictures> pictures;
  std::optional<Page> page;
  std::string file;
  std::string folder;  // names in the page are relative to it
  bool pictureOnly = false;
  size_t sourceBytes = 0;          // the page file's size
  std::vector<int> animatedItems;  // picture items whose picture has several frames
};

struct ThtmlLite::State {
  GdiFontMetrics fonts;
  int dpi = kDefaultDpi;  // the page is laid out and drawn at it
  std::unique_ptr<ShownPage> shown;
  std::string serverRoot;
  std::vector<std::string> history;
  int historyIndex = 0;

  int scrollY = 0;
  int scrollX = 0;       // the page wider than the view: pixels scrolled to the left
  int layoutWidth = -1;  // the width (scroll bar included) the page was laid out for
  int layoutCount = 0;
  bool scrollBar = false;
  bool horzScrollBar = false;
  bool inLayout = false;
  int wheelRest = 0;   // wheel delta not yet turned into scrolling
  bool framed = true;  // the frame the non-client area was last computed with

  bool pressed = false;  // the left button went down in the view
  TextPosition selAnchor, selCaret;
  int focusedLink = -1;  // the link Tab moved to

  ui::Bitmap backBuffer;
  int bufferWidth = 0, bufferHeight = 0;
  ui::TTimer animation;
  DWORD loadTick = 0;
  bool destroying = false;

  std::unique_ptr<ui::AccessibleSource> accessibleSource;
  ui::AccessibleHost accessible;
};

}  // namespace kolomir::html
