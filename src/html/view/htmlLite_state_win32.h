// What the page view holds between messages. Shared by the control's files only.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/scale.h"
#include "html/page/page.h"
#include "html/page/reader_tree.h"
#include "html/parse/document.h"
#include "html/view/gdi_fonts_win32.h"
#include "html/view/htmlLite.h"
#include "html/view/page_pictures_win32.h"
#include "ui/accessible_win32.h"
#include "ui/gdi.h"
#include "ui/timer.h"

namespace kolomir::html {

// One page read from its file, with its pictures; laid out again on width changes. Between
// layouts it keeps its bytes rather than its tree: the tree of a large page takes several times
// the memory of its bytes, and a page is rarely laid out again.
struct ShownPage {
  std::string source;           // the page file's bytes
  std::optional<Document> doc;  // the tree, from reading or the next layout to the layout's end
  std::vector<std::u16string> linkedSheets;  // per style source, as read when the page was
  std::u16string title;
  std::unique_ptr<PagePictures> pictures;
  std::optional<Page> page;
  std::string file;
  std::string folder;  // names in the page are relative to it
  bool pictureOnly = false;
  std::vector<int> animatedItems;  // picture items whose picture has several frames
  std::unique_ptr<ReaderTree> readerTree;  // made when a screen reader first asks
};

// The page's tree: parsed again from its bytes, with the sheets it linked, when a layout let it go.
Document& ShownDocument(ShownPage& shown);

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
  HANDLE warmUp = nullptr;  // the warm-up's thread, which has the fonts until it is over
  DWORD loadTick = 0;
  bool destroying = false;

  unsigned pagesShown = 0;  // a reader's objects of an older page answer no more
  std::unique_ptr<ui::AccessibleSource> accessibleSource;
  ui::AccessibleHost accessible;
};

}  // namespace kolomir::html
