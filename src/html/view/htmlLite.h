// ThtmlLite: the page view control (Win32). It lays a page out once per load and per width change
// with the portable engine, paints the display list with GDI, scrolls, selects and copies text,
// follows links between pages of the disc and hands every clicked link to OnHotSpotClick first.
// Names are Windows-1250 text, like everything the system reads.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "html/geometry.h"
#include "html/parse/document.h"
#include "ui/window.h"

namespace kolomir::html {

struct ShownPage;
struct PageSettings;

enum class THtmlBorderStyle { htNone, htSingle };

// Page files larger than the engine's cap are refused before they are read.
constexpr int64_t kMaxPageFileSize = static_cast<int64_t>(kMaxPageBytes);

class ThtmlLite : public ui::Window {
 public:
  // A child control of `parent`, which owns it: it is deleted when its window is destroyed.
  static ThtmlLite* Create(HWND parent, int left, int top, int width, int height);
  ~ThtmlLite() override;

  // Settings (set before the first page is loaded).
  bool ViewImages = true;
  COLORREF DefBackground = RGB(255, 253, 161);  // the page colour when the page sets none
  THtmlBorderStyle BorderStyle = THtmlBorderStyle::htSingle;
  int HistoryMaxCount = 0;
  std::string DefFontName = "Times New Roman";
  std::string DefPreFontName = "Courier New";
  bool NoSelect = false;

  // Stored trimmed, less one trailing "\".
  void SetServerRoot(const std::string& root);
  const std::string& ServerRoot() const;
  // A name written in the page as a file name: blanks trimmed, %XX decoded, "/" read as "\";
  // "\"-rooted names lie below ServerRoot, drive letters and "\\" names stay, others are relative
  // to the folder of the page shown (or its BASE).
  std::string ResolveName(const std::string& name) const;

  // Loads a page file; text after the first "#" names an anchor. A missing file raises
  // EHtmlViewError "Can't locate file: " + the file name and leaves the page shown; so does a
  // file over kMaxPageFileSize, with the Polish "the page is too large" (PageTooLarge).
  void LoadPage(const std::string& fileName);
  // The page name as written (in the description) joined to folder, which ends in "": the
  // anchor is looked for only in name, so a "#" in the folder ("Numer #12") is part of the file.
  void LoadPage(const std::string& folder, const std::string& name);
  // Loads the page shown again, keeping the scroll position; nothing when no page is shown.
  void ReloadPage();
  // What a link does when OnHotSpotClick leaves Handled false: "#name" scrolls, ".htm"/".html"
  // loads, ".bmp"/".gif"/".jpg"/".jpeg"/".png" shows the picture alone, anything else: nothing.
  void FollowLink(const std::string& src);
  const std::string& CurrentFile() const;  // the page shown, "" before the first load
  std::u16string PageTitle() const;         // its TITLE, "" for none

  // Pages visited, newest first (recorded only up to HistoryMaxCount).
  const std::vector<std::string>& PageHistory() const;
  int PageHistoryIndex() const;
  void SetPageHistoryIndex(int index);  // shows that entry; outside the list: nothing

  int ScrollPosition() const;  // pixels from the top of the page
  void SetScrollPosition(int y);
  // A page wider than the view scrolls sideways too: pixels from its left edge.
  int HorzScrollPosition() const;
  void SetHorzScrollPosition(int x);
  std::string SelectedText() const;  // Windows-1250
  // How many times a page has been laid out since the view was made (loads and width changes).
  int LayoutCount() const;

  // Starts laying out and drawing, off-screen and with this view's fonts, a small page of the
  // usual text styles, so that the first page shown does not wait for its fonts to be made and
  // measured, nor for the library that draws the themed scroll bar to load. It runs on a thread
  // of its own and returns at once; showing a page or a change of DPI waits for it to end. Nothing the view shows changes. Meant for when the program is idle,
  // before a page is shown. FinishWarmUp returns once a warm-up started is over.
  void WarmUp();
  void FinishWarmUp();

  // The screen's dots per inch: the page's text, lengths and pictures are made that much larger
  // than at 96 and the page laid out again at the view's real width.
  void SetDpi(int dpi);

  // Keyboard focus on the page's links: the focused link is outlined while the view has the
  // focus, and Enter follows it exactly as a click does. A new page starts with none.
  int LinkCount() const;
  int FocusedLink() const;  // -1 for none
  // Focuses the view with that link outlined and scrolled into view (-1: the view, no link).
  void FocusLink(int link);

  // Raised on a left-button release over a link with no text selected; SRC is the link's
  // target as written (Windows-1250). FollowLink runs afterwards unless Handled becomes true.
  std::function<void(ThtmlLite* sender, const std::string& src, bool& handled)> OnHotSpotClick;
  // Raised for each character key while the view has the focus (taken on a mouse press).
  std::function<void(ThtmlLite* sender, char& key)> OnKeyPress;

 protected:
  ThtmlLite();
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnHandleDestroyed() override;

 private:
  struct State;
  std::unique_ptr<State> state_;

  // Loading (htmlLite_load_win32.cpp).
  void OpenPage(const std::string& file, const std::optional<std::string>& anchor);
  std::unique_ptr<ShownPage> ReadPage(const std::string& file);
  std::unique_ptr<ShownPage> PicturePage(const std::string& file);
  std::unique_ptr<ShownPage> Prepare(const std::string& file, std::string html);
  void Show(std::unique_ptr<ShownPage> shown, int scrollY);
  bool ScrollToAnchor(const std::string& name);
  void RecordHistory(const std::string& file);
  PageSettings Settings() const;

  // Layout, painting and scrolling (htmlLite_win32.cpp, htmlLite_paint_win32.cpp).
  void LayOut();
  void UpdateScrollInfo();
  int ClientWidth() const;
  int ClientHeight() const;
  int MaxScroll() const;
  int MaxHorzScroll() const;
  bool NeedsHorzBar(int width) const;
  void OnSize();
  void OnPaint();
  void PaintView(HDC dc, const RECT& dirty);
  void PaintBackground(HDC dc, const RECT& dirty);
  LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
  void OnNcPaint(WPARAM wParam, LPARAM lParam);
  void AnimationTick();

  // Input (htmlLite_input_win32.cpp).
  void OnVScroll(WPARAM wParam);
  void OnHScroll(WPARAM wParam);
  void OnWheel(WPARAM wParam, bool sideways);
  bool OnKeyDown(WPARAM key);
  void OnChar(WPARAM wParam);
  void OnButtonDown(LPARAM lParam);
  void OnMouseMove(LPARAM lParam);
  void OnButtonUp(LPARAM lParam);
  bool OnSetCursor();
  Point PagePoint(LPARAM lParam) const;
  bool OverText(Point p) const;
  bool HasSelection() const;
  void CopySelection();

  // Links and the keyboard (htmlLite_links_win32.cpp).
  void ClickLink(int link);
  bool OnLinkKey(WPARAM key);
  void ScrollLinkIntoView(int link);
  void PaintLinkFocus(HDC dc, const Rect& clip);

  // Screen readers (htmlLite_accessible_win32.cpp): the page's text and its links.
  bool HandleAccessibleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // A page newly shown takes the focus, where its window is the active one, and is announced.
  void AnnouncePage();
  friend class ViewAccessible;
};

}  // namespace kolomir::html
