// ThtmlLite: reading pages, following links, the server root and the history.
#include <algorithm>
#include <utility>

#include "base/errors.h"
#include "base/file.h"
#include "base/text1250.h"
#include "html/page/page_names.h"
#include "html/style/style.h"
#include "html/style/style_sheets.h"
#include "html/view/htmlLite_state_win32.h"

namespace kolomir::html {
namespace {

EHtmlViewError CannotLocate(const std::string& file) {
  return EHtmlViewError("Can't locate file: " + file);
}

std::string ReadPageBytes(const std::string& file) {
  if (!FileExists(file)) throw CannotLocate(file);
  InputFile input = InputFile::Open(file, InputFile::Sharing::Read);
  // A file that will not open takes the same path as one whose size cannot be read: -1, reported
  // as not located.
  int64_t size = input.IsOpen() ? input.Size() : -1;
  if (size < 0) throw CannotLocate(file);
  if (size > kMaxPageFileSize) throw PageTooLarge(file, kMaxPageFileSize);
  std::string bytes(static_cast<size_t>(size), '\0');
  int64_t got = size ? input.Read(bytes.data(), size) : 0;
  if (got < 0) throw CannotLocate(file);
  // The read may bring fewer bytes than the size asked for earlier; without this cut the page
  // would end in zero bytes.
  bytes.resize(static_cast<size_t>(got));
  return bytes;
}

// Sheets a page links are files of the disc, named as its pictures are. One that cannot be read
// leaves the page without it, as browsers do.
class DiscStyleSheets : public StyleSheetFiles {
 public:
  DiscStyleSheets(std::string root, std::string folder)
      : root_(std::move(root)), folder_(std::move(folder)) {}
  // An empty file gives an empty string, not nullopt, which stands for a sheet that could not be
  // read.
  std::optional<std::string> Read(const std::string& href) override {
    constexpr int64_t kMaxSheetSize = 1024 * 1024;
    try {
      std::string file = ResolvePageName(href, root_, folder_);
      if (!FileExists(file)) return std::nullopt;
      InputFile input = InputFile::Open(file, InputFile::Sharing::Read);
      // A larger sheet is not refused: its first 1,048,576 bytes are used and the rest is left
      // out.
      int64_t size = input.IsOpen() ? std::min(input.Size(), kMaxSheetSize) : -1;
      if (size < 0) return std::nullopt;
      std::string bytes(static_cast<size_t>(size), '\0');
      int64_t got = size ? input.Read(bytes.data(), size) : 0;
      if (got < 0) return std::nullopt;
      bytes.resize(static_cast<size_t>(got));
      return bytes;
    } catch (...) {
      // Resolving the name may throw as well; caught here, it costs the page one sheet instead of
      // stopping Prepare.
      return std::nullopt;
    }
  }

 private:
  std::string root_, folder_;
};

// A file name written into an attribute of a page we make: characters that the name rules or
// the attribute would read differently are escaped.
std::string AttributeName(const std::string& name) {
  // For example, a%20&b.gif becomes a%2520&amp;b.gif, which reads back as the name it was.
  std::string out;
  for (char c : name) {
    if (c == '%')
      out += "%25";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// Compares exactly, so the extension must come in capitals with its dot, as UpperExtension is used
// to give it.
bool IsPictureExtension(const std::string& ext) {
  return ext == ".BMP" || ext == ".GIF" || ext == ".JPG" || ext == ".JPEG" || ext == ".PNG";
}

}  // namespace

// Gathered anew for each layout, so a changed default font or background takes effect the next
// time a page is laid out.
PageSettings ThtmlLite::Settings() const {
  PageSettings settings;
  settings.defFontName = Cp1250ToUtf16(DefFontName);
  settings.defPreFontName = Cp1250ToUtf16(DefPreFontName);
  settings.defBackground = {GetRValue(DefBackground), GetGValue(DefBackground),
                            GetBValue(DefBackground)};
  settings.dpi = state_->dpi;
  return settings;
}

std::unique_ptr<ShownPage> ThtmlLite::Prepare(const std::string& file, std::string html) {
  auto shown = std::make_unique<ShownPage>();
  // Parsed before the bytes are moved into the page on the next line. The tree stays for the first
  // layout, which lets it go at its end.
  Document& doc = shown->doc.emplace(Document::Parse(html));
  shown->source = std::move(html);
  shown->file = file;
  // The folder depends on the base the document names, so it comes after parsing and before the
  // sheets and pictures, whose names are resolved against it.
  shown->folder = PageFolder(file, doc.BaseHref(), state_->serverRoot);
  std::string root = state_->serverRoot, folder = shown->folder;
  DiscStyleSheets sheets(root, folder);
  ReadLinkedStyleSheets(doc, sheets);
  // One entry for each style source, even when it is empty, so that ShownDocument can match texts
  // to sources by index.
  for (const StyleSource& source : doc.StyleSources())
    shown->linkedSheets.push_back(KeepsReadText(source) ? source.text : std::u16string());
  shown->title = doc.Title();
  // The resolver holds its own copies of root and folder, since pictures are looked up after this
  // method has returned.
  shown->pictures = std::make_unique<PagePictures>(
      [root, folder](const std::string& name) { return ResolvePageName(name, root, folder); },
      ViewImages);
  return shown;
}

// The kept sheet texts go back in by index, so a new layout does not read the sheets from the disc
// again. LayOut drops the tree when it is done: the reference must not be held past that.
Document& ShownDocument(ShownPage& shown) {
  if (shown.doc) return *shown.doc;
  Document& doc = shown.doc.emplace(Document::Parse(shown.source));
  for (size_t i = 0; i < doc.StyleSources().size() && i < shown.linkedSheets.size(); ++i) {
    if (!shown.linkedSheets[i].empty()) doc.SetLinkedSheet(i, shown.linkedSheets[i]);
  }
  return doc;
}

std::unique_ptr<ShownPage> ThtmlLite::ReadPage(const std::string& file) {
  return Prepare(file, ReadPageBytes(file));
}

// The picture alone as the page: a page of one image, its name relative to the picture's folder.
std::unique_ptr<ShownPage> ThtmlLite::PicturePage(const std::string& file) {
  // Prepare does not open the picture itself, so without this check a missing file would be shown
  // as a page instead of throwing.
  if (!FileExists(file)) throw CannotLocate(file);
  // The colon counts as a separator too: D:a.gif gives a.gif, just as D:\img\a.gif does.
  size_t cut = file.find_last_of("\\:");
  std::string name = cut == std::string::npos ? file : file.substr(cut + 1);
  auto shown = Prepare(file, "<html><body><img src=\"" + AttributeName(name) + "\"></body></html>");
  // Tells ReloadPage to build the page this way again, and keeps OpenPage and FollowLink from
  // taking it for an HTML page already shown.
  shown->pictureOnly = true;
  return shown;
}

// Makes a prepared page the one shown: nothing of the old page is touched before this point,
// and a page that cannot be laid out (out of memory) leaves the old one shown.
void ThtmlLite::Show(std::unique_ptr<ShownPage> shown, int scrollY) {
  State& s = *state_;
  s.focusedLink = -1;
  // The border was changed since the frame was last computed. SWP_FRAMECHANGED has it computed
  // again, which alters the client width and so must come before the layout; the old page is still
  // in place for any WM_SIZE this brings.
  if (s.framed != (BorderStyle == THtmlBorderStyle::htSingle)) {
    SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  PageSettings settings = Settings();
  // The warm-up thread has the fonts until it ends, so the faces may be set only after this wait.
  FinishWarmUp();
  s.fonts.SetDefaultFaces(settings.defFontName, settings.defPreFontName);
  // LayOut works on the page in the state, so the new one goes in first and the old one is held
  // until the layout has succeeded.
  std::unique_ptr<ShownPage> previous = std::exchange(s.shown, std::move(shown));
  try {
    LayOut();
  } catch (...) {
    s.shown = std::move(previous);
    throw;
  }
  // Text positions belong to the old page's layout and mean nothing in the new one.
  s.selAnchor = s.selCaret = TextPosition{};
  s.pressed = false;
  // Animated pictures take their frame from the time since this tick, so they start over with the
  // page.
  s.loadTick = GetTickCount();
  ++s.pagesShown;
  // Needs the new layout for its height: 900 asked for on a page 1000 high in a view of 400 gives
  // 600. LayOut has set the bar for the old position, hence the update that follows.
  s.scrollY = std::clamp(scrollY, 0, MaxScroll());
  UpdateScrollInfo();
  InvalidateRect(handle(), nullptr, FALSE);
  AnnouncePage();
}

void ThtmlLite::LoadPage(const std::string& fileName) {
  LoadPage("", fileName);
}

// The anchor is split off before the folder is put in front, so a "#" in the folder stays part of
// the path. The two are simply joined: the folder must bring its own closing separator.
void ThtmlLite::LoadPage(const std::string& folder, const std::string& name) {
  PageName page = SplitAnchor(name);
  OpenPage(folder + page.file, page.anchor);
}

// Opening the file already shown reads it again but keeps the scroll position and adds nothing to
// the history. A failed read or layout throws before the history is changed.
void ThtmlLite::OpenPage(const std::string& file, const std::optional<std::string>& anchor) {
  // Compared now, because Show replaces the page this looks at.
  bool same =
      state_->shown && !state_->shown->pictureOnly && SameFileName(file, state_->shown->file);
  int keep = state_->scrollY;
  std::unique_ptr<ShownPage> page = ReadPage(file);
  if (!same) state_->scrollX = 0;
  Show(std::move(page), same ? keep : 0);
  // Anchors have a position only once the page is laid out; a found one overrides the position
  // kept above.
  if (anchor) ScrollToAnchor(*anchor);
  if (!same) RecordHistory(file);
}

void ThtmlLite::ReloadPage() {
  if (!state_->shown) return;
  const std::string file = state_->shown->file;
  bool picture = state_->shown->pictureOnly;
  // Saved because Show clears the focus. It is a number, so link 4 is restored when the new page
  // has at least five links.
  const int link = state_->focusedLink;
  Show(picture ? PicturePage(file) : ReadPage(file), state_->scrollY);
  // The keyboard stays on the link it was on, when the page read again still has it.
  if (link >= 0 && link < LinkCount()) {
    state_->focusedLink = link;
    if (GetFocus() == handle())
      NotifyWinEvent(EVENT_OBJECT_FOCUS, handle(), OBJID_CLIENT, -(link + 1));
  }
}

// Returns whether the anchor exists, not whether the view moved. Near the page's end the position
// is clamped, and the anchor then stands below the top of the view.
bool ThtmlLite::ScrollToAnchor(const std::string& name) {
  if (!state_->shown) return false;
  std::optional<int> y = state_->shown->page->AnchorY(Cp1250ToUtf16(name));
  if (y) SetScrollPosition(*y);
  return y.has_value();
}

// Pages and pictures are told apart by extension; a link to any other kind of file does nothing
// here, which leaves it to OnHotSpotClick.
void ThtmlLite::FollowLink(const std::string& src) {
  if (src.starts_with("#")) {
    ScrollToAnchor(src.substr(1));
    return;
  }
  // The anchor is the link's own: a "#" in the folder it resolves to is part of the file name.
  PageName page = SplitAnchor(src);
  std::string file = ResolveName(page.file);
  std::string ext = UpperExtension(file);
  if (ext == ".HTM" || ext == ".HTML") {
    // Unlike OpenPage, a link to the page already shown does not read it again; it just moves to
    // the anchor, if there is one.
    if (state_->shown && !state_->shown->pictureOnly && SameFileName(file, state_->shown->file)) {
      if (page.anchor) ScrollToAnchor(*page.anchor);
      return;
    }
    OpenPage(file, page.anchor);
  } else if (IsPictureExtension(ext)) {
    Show(PicturePage(file), 0);
    RecordHistory(file);
  }
}

std::u16string ThtmlLite::PageTitle() const {
  return state_->shown ? state_->shown->title : std::u16string();
}

// The reference points into the shown page and ends with it: copy the name before anything that
// shows another page.
const std::string& ThtmlLite::CurrentFile() const {
  static const std::string kNone;
  return state_->shown ? state_->shown->file : kNone;
}

void ThtmlLite::SetServerRoot(const std::string& root) {
  // Links use the new root at once, while the shown page's pictures keep the root they were
  // prepared with until it is reloaded.
  state_->serverRoot = TrimServerRoot(root);
}

const std::string& ThtmlLite::ServerRoot() const {
  return state_->serverRoot;
}

std::string ThtmlLite::ResolveName(const std::string& name) const {
  return ResolvePageName(name, state_->serverRoot, state_->shown ? state_->shown->folder : "");
}

// A page newly shown goes first; pages that were newer than the one left are dropped.
void ThtmlLite::RecordHistory(const std::string& file) {
  State& s = *state_;
  if (HistoryMaxCount <= 0) return;
  // Index 0 is the newest. With C, B, A and B shown (index 1), opening D drops C and leaves D, B,
  // A at index 0.
  s.history.erase(s.history.begin(),
                  s.history.begin() + std::min<size_t>(s.historyIndex, s.history.size()));
  s.history.insert(s.history.begin(), file);
  if (s.history.size() > static_cast<size_t>(HistoryMaxCount)) s.history.resize(HistoryMaxCount);
  s.historyIndex = 0;
}

const std::vector<std::string>& ThtmlLite::PageHistory() const {
  return state_->history;
}

int ThtmlLite::PageHistoryIndex() const {
  return state_->historyIndex;
}

// Moves within the list without recording, so newer pages stay reachable. An index out of range,
// or the current one, is ignored.
void ThtmlLite::SetPageHistoryIndex(int index) {
  State& s = *state_;
  if (index < 0 || static_cast<size_t>(index) >= s.history.size() || index == s.historyIndex)
    return;
  std::string file = s.history[index];
  // The history holds bare file names, so the extension decides how each is shown, from its top.
  // The index changes afterwards: if the file cannot be shown, it still matches the page in view.
  Show(IsPictureExtension(UpperExtension(file)) ? PicturePage(file) : ReadPage(file), 0);
  s.historyIndex = index;
}

}  // namespace kolomir::html
