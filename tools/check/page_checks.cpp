// Pages and their links, resolved the way the panel's view resolves them: the view's name rules,
// the panel's link decoder and commands, the page engine's own parser and layout for the links,
// pictures and anchors of a page. Each page is checked once, however many links reach it.
#include <deque>
#include <set>

#include "base/errors.h"
#include "base/file.h"
#include "base/text1250.h"
#include "checks.h"
#include "file_bytes.h"
#include "html/fake_font.h"
#include "html/page/page.h"
#include "html/page/page_names.h"
#include "info/link_command.h"
#include "menu/text_rules.h"
#include "page_lines.h"
#include "picture_check.h"

namespace kolomir::check {
namespace {

constexpr int64_t kMaxPageBytes = html::kMaxPageBytes;  // the view refuses larger pages
// Pages are laid out at this width so that their links, pictures and anchors can be gathered. The
// checks only ask whether an anchor has a position, not what the position is.
constexpr int kViewWidth = 300;

// Expects the extension upper-cased and with its dot, as FollowLink gets it from
// html::UpperExtension; ".htm" would not match.
bool IsPageExtension(const std::string& ext) {
  return ext == ".HTM" || ext == ".HTML";
}
// What a file that is no HTML page is, by its first bytes: "" for text.
std::string NotHtml(std::string_view b) {
  const auto starts = [&](std::string_view magic) { return b.starts_with(magic); };
  if (starts("%PDF")) return "a PDF document";
  if (starts("PK\x03\x04")) return "a ZIP archive (or a Word or OpenDocument file)";
  if (starts("\xD0\xCF\x11\xE0")) return "a Word or Excel document";
  if (starts("{\\rtf")) return "an RTF document";
  if (starts("MZ")) return "a program";
  if (starts("BM") || starts("\xFF\xD8\xFF") || starts("\x89PNG") || starts("GIF8"))
    return "a picture";
  // Text holds no zero byte, so one among the first 4096 marks the file as binary. UTF-16 text is
  // full of them, so CheckPage does not call this function for such pages.
  if (b.substr(0, 4096).find('\0') != std::string_view::npos) return "binary data";
  return "";
}

// Links to these files are checked as pictures and never queued as pages. Like IsPageExtension, it
// needs the extension in upper case.
bool IsPictureExtension(const std::string& ext) {
  return ext == ".BMP" || ext == ".GIF" || ext == ".JPG" || ext == ".JPEG" || ext == ".PNG";
}

// A link to an anchor of a page that may not be laid out yet. It is kept until the crawl ends; the
// problem is then reported at from, the place of the link, and quotes written, the link's own
// text.
struct AnchorCheck {
  std::string page;  // disc-relative, as first reached
  std::string anchor;
  Place from;
  std::string written;
};

}  // namespace

// What the whole crawl shares. Entry pages and followed links put names into queue, CheckPage
// takes them out one by one and leaves the laid-out page in pages, and anchors gathers what can be
// judged only when the queue is empty.
struct PageCrawl::State {
  Disc& disc;
  std::string serverRoot;
  std::deque<std::string> queue;
  // A null value means that the page was queued but is not laid out: it still waits, or it could
  // not be read, was too large or was no HTML. Code that looks a page up here must test for null.
  std::map<std::string, std::unique_ptr<html::Page>> pages;  // upper-cased name -> laid out
  std::vector<AnchorCheck> anchors;
  html::FakeFontMetrics fonts;

  State(Disc& d, std::string root) : disc(d), serverRoot(std::move(root)) {}

  // Names that differ only in case must give one key, so that Info\A.htm and INFO\a.htm are
  // checked as one page.
  std::string Key(const std::string& relative) const { return UpperCaseLocale(relative); }

  // The name is marked in pages when it is queued, not when it is checked. try_emplace adds a null
  // entry and tells whether the key was new, so a second link to a waiting page, or two pages that
  // link to each other, queue nothing twice.
  void Enqueue(const std::string& relative) {
    if (pages.try_emplace(Key(relative)).second) queue.push_back(relative);
  }

  // Callers first make sure that the name is a file on the disc, so a missing picture is reported
  // as missing and not as one that fails to load.
  const PictureCheck& Picture(const std::string& relative) { return disc.PagePicture(relative); }

  // Why a page picture does not show, with what the file really is when that is the cause.
  std::string PictureProblem(const std::string& relative, const PictureCheck& picture) {
    // The file's real kind is asked for first, since it explains more than the decoder's message;
    // picture.problem is used only when the kind is not a foreign one.
    const std::string foreign = ForeignPictureKind(disc.root + relative);
    if (!foreign.empty())
      return "the file is " + foreign +
             ", which the page view does not read; convert it to PNG, JPEG or GIF";
    return picture.problem + "; save it again as PNG, JPEG or GIF in a picture editor";
  }

  // The fix for a name that counts from the disc's root but was written from html-root.
  std::string FromRootFix(const std::string& key, const std::string& written) {
    // Tries the name below html-root. With html-root at the disc's folder html and a.htm written,
    // it looks for html\a.htm and, if that file exists, advises key followed by html\a.htm.
    std::optional<std::string> below = disc.Relative(serverRoot + "\\" + written);
    if (below && disc.Lookup(*below).file)
      return key + " counts from the disc's root, not from html-root: write " + key + *below;
    return "Put the file on the disc or correct " + key + " (a name from the disc's root)";
  }

  // Quotes the view's message with disc.shown before the name, whereas the files themselves are
  // opened through disc.root.
  std::string CantLocate(const std::string& relative) const {
    return "\"" + ReportText("Can't locate file: " + disc.shown + relative) + "\"";
  }

  void CheckPage(const std::string& relative);
  void CheckStyleSheets(const Place& at, const html::Document& doc, std::string_view bytes,
                        const std::string& folder);
  void CheckPictureName(const Place& at, const std::string& written, const std::string& folder,
                        bool foreignCharset);
  void CheckLink(const Place& at, const std::string& src, const std::string& folder,
                 const html::Page& page, bool foreignCharset);
  bool CheckCommand(const Place& at, const std::string& src, const std::string& decoded,
                    const std::string& folder);
  void FollowLink(const Place& at, const std::string& src, const std::string& folder,
                  const html::Page& page, bool intended, bool command);
  void CheckAnchors();
};

// The sizes the layout asks for come from the checked pictures; a bad one is a placeholder.
class CheckedSizes : public html::PictureSizes {
 public:
  CheckedSizes(PageCrawl::State& s, std::string folder) : s_(s), isFolder(std::move(folder)) {}
  std::optional<html::PictureSize> SizeOf(const std::string& src) override {
    // Resolves the name as CheckPictureName does, so the layout and the report speak of the same
    // file. Nothing is reported from here: a name outside the disc, a missing file and a bad
    // picture all just give no size, and CheckPictureName reports them after the layout.
    std::optional<std::string> relative =
        s_.disc.Relative(html::ResolvePageName(src, s_.serverRoot, isFolder));
    if (!relative || !s_.disc.Lookup(*relative).file) return std::nullopt;
    const PictureCheck& picture = s_.Picture(*relative);
    if (!picture.ok()) return std::nullopt;
    return html::PictureSize{picture.width, picture.height};
  }

 private:
  PageCrawl::State& s_;
  // The folder that the page's relative names count from, as text; it is not a flag.
  std::string isFolder;
};

PageCrawl::PageCrawl(Disc& disc, const std::string& serverRoot)
    : state_(std::make_unique<State>(disc, html::TrimServerRoot(serverRoot))) {}
// Defined here because State is complete only in this file, and the unique_ptr needs the complete
// type to delete it.
PageCrawl::~PageCrawl() = default;

// Call this for each entry before Run. The page is only queued here, and an anchor in its name is
// only noted, because the page has no layout to search yet.
void PageCrawl::AddEntryPage(const Place& at, const std::string& html) {
  const html::PageName name = html::SplitAnchor(html);  // a "#" in the disc's folder is no anchor
  const std::string& file = name.file;
  const bool hash = name.anchor.has_value();
  if (!CheckExists(state_->disc, at, file, Want::File)) {
    // Tells a "#" that belongs to the file's name from a real anchor. For a#b.htm the split gives
    // the file a and the anchor b.htm; if a is missing but a#b.htm is on the disc, the "#" is the
    // cause.
    if (hash && state_->disc.Lookup(html).file)
      state_->disc.problems.Error(
          at, "name-hash", html,
          "the page's name holds \"#\": the panel takes what follows it as an anchor and "
          "looks for " +
              file + ", so the menu shows " + state_->CantLocate(file) +
              " and opens no panel. Rename the file or folder without \"#\"");
    else
      state_->disc.problems.Error(at, "missing-page", file,
                                  "the entry's page is missing: the menu shows " +
                                      state_->CantLocate(file) + " and opens no panel. " +
                                      state_->FromRootFix("HTML=", file));
    return;
  }
  state_->Enqueue(file);
  if (name.anchor) state_->anchors.push_back({file, *name.anchor, at, html});
}

// CheckPage adds newly found pages to the queue while this loop runs. The loop still ends, even
// when pages link in a circle, because Enqueue takes each name once. Anchors come last, when every
// page that could be laid out is in pages.
void PageCrawl::Run() {
  while (!state_->queue.empty()) {
    // Copied, not referenced, because pop_front destroys the element while CheckPage still needs
    // the name.
    const std::string page = state_->queue.front();
    state_->queue.pop_front();
    state_->CheckPage(page);
  }
  state_->CheckAnchors();
}

// Reads, parses and lays out one page, then checks its style sheets, pictures and links in that
// order. Each early return leaves the page's entry in pages null, so CheckAnchors passes over
// links to it and the page's own problem is reported alone.
void PageCrawl::State::CheckPage(const std::string& relative) {
  const Place at{Scope::Page, 0, relative, 0};
  std::optional<FileBytes> file = ReadFileBytes(disc.root + relative, kMaxPageBytes);
  if (!file) {
    disc.problems.Error(at, "missing-page", relative,
                        "the page cannot be read: the panel shows " + CantLocate(relative) +
                            ". Put the page on the disc or correct the name");
    return;
  }
  if (file->size > kMaxPageBytes) {
    disc.problems.Error(
        at, "page-too-large", relative,
        "the page has " + std::to_string(file->size / (1024 * 1024)) + " MB: the panel shows \"" +
            ReportText(PageTooLarge(disc.shown + relative, kMaxPageBytes).Message()) +
            "\" instead of the page. Split it into pages of a few MB");
    return;
  }
  // Only a view: file must stay alive as long as bytes and the PageLines made from it are in use.
  const std::string_view bytes(reinterpret_cast<const char*>(file->bytes.data()),
                               file->bytes.size());
  const html::Document doc = html::Document::Parse(bytes);
  // The charset is known only after parsing, so the test for foreign files comes after Parse. In
  // UTF-16 each Latin letter carries a zero byte ("<" is 3C 00 in little-endian), and NotHtml
  // would call such a page binary data.
  const bool wide =
      doc.PageCharset() == html::Charset::kUtf16Le || doc.PageCharset() == html::Charset::kUtf16Be;
  if (const std::string kind = wide ? std::string() : NotHtml(bytes); !kind.empty()) {
    disc.problems.Error(at, "not-html", relative,
                        "the file is " + kind +
                            ", not an HTML page: the panel draws its bytes as text. Save the "
                            "page as HTML (.htm); a document opens with a RUN!: link");
    return;
  }
  const std::string full = disc.root + relative;
  // The page's BASE HREF has a say in this folder, so it must be used for all relative names of
  // the page rather than the folder of the file itself.
  const std::string folder = html::PageFolder(full, doc.BaseHref(), serverRoot);
  CheckedSizes sizes(*this, folder);
  auto page = std::make_unique<html::Page>(
      html::LayoutPage(doc, html::PageSettings{}, fonts, sizes, kViewWidth));
  const bool foreign = doc.PageCharset() != html::Charset::kWindows1250;
  CheckStyleSheets(at, doc, bytes, folder);
  // Names are looked up in the page's text as the view reads it, in Windows-1250 like the names.
  const std::string text = doc.PageCharset() == html::Charset::kWindows1250
                               ? std::string()
                               : Utf16ToCp1250(html::DecodeBytes(bytes, doc.PageCharset()));
  // PageLines keeps a view, so text must outlive it. An empty text means that the page is in
  // Windows-1250 already, and its raw bytes are searched.
  PageLines lines(text.empty() ? bytes : std::string_view(text));
  // A name used several times is reported once, at its first place. The prefixes keep the two uses
  // apart: a.gif is stored as "pa.gif" for a picture and "la.gif" for a link, so both are checked.
  std::set<std::string> seen;
  std::vector<std::string> pictureNames = page->Pictures();
  // The background goes first because PageLines searches forward from the last name found, and the
  // background is named ahead of the pictures in the page's body.
  if (!page->BackgroundPicture().empty())
    pictureNames.insert(pictureNames.begin(), page->BackgroundPicture());
  for (const std::string& name : pictureNames)
    if (seen.insert("p" + name).second)
      CheckPictureName(at.AtLine(lines.Find(name)), name, folder, foreign);
  // The picture search has moved the cursor down the page; without this, links above the last
  // picture found would get no line or a later one.
  lines.Rewind();
  for (const std::string& src : page->Links())
    if (seen.insert("l" + src).second)
      CheckLink(at.AtLine(lines.Find(src)), src, folder, *page, foreign);
  // Fills the null entry that Enqueue made. Until this line the page cannot be found through
  // pages, which is why links to its own anchors get the page as a parameter.
  pages[Key(relative)] = std::move(page);
}

void PageCrawl::State::CheckStyleSheets(const Place& at, const html::Document& doc,
                                        std::string_view bytes, const std::string& folder) {
  // Made only when the first missing sheet needs a line number, so a page with all its sheets
  // costs no search. It has a cursor of its own and does not disturb the search for pictures and
  // links.
  std::optional<PageLines> lines;
  for (const html::StyleSource& source : doc.StyleSources()) {
    // Only linked sheets name a file; styles written in the page itself have nothing to look up.
    if (!source.linked) continue;
    std::optional<std::string> relative =
        disc.Relative(html::ResolvePageName(source.href, serverRoot, folder));
    if (!relative) continue;
    if (CheckExists(disc, at, *relative, Want::File)) continue;
    if (!lines) lines.emplace(bytes);
    disc.problems.Error(at.AtLine(lines->Find(source.href)), "missing-file", source.href,
                        "the page's style sheet " + *relative +
                            " is missing: the panel shows the page without it (plain fonts, "
                            "colours and layout). Put the .css file on the disc or correct the "
                            "LINK's HREF (from the page's folder)");
  }
}

void PageCrawl::State::CheckPictureName(const Place& at, const std::string& written,
                                        const std::string& folder, bool foreign) {
  // A character that Windows-1250 lacks arrives here as "?", which no Windows file name can hold.
  // The test comes before the lookup, which would only call the file missing and hide the cause.
  // Pages in Windows-1250 lose nothing in conversion and skip it.
  if (foreign && written.find('?') != std::string::npos) {
    disc.problems.Error(at, "name-charset", written,
                        "the picture's name holds characters outside Windows-1250: the menu "
                        "cannot name the file, so the page shows a placeholder. Rename the file "
                        "with letters of Windows-1250");
    return;
  }
  const std::string full = html::ResolvePageName(written, serverRoot, folder);
  std::optional<std::string> relative = disc.Relative(full);
  if (!relative) {
    disc.problems.Warning(at, "outside-disc", written,
                          "the picture lies outside the disc (" + full +
                              "): the burnt disc will not have it, so the page shows a "
                              "placeholder. Copy it onto the disc and name it from the page");
    return;
  }
  if (!CheckExists(disc, at, *relative, Want::File)) {
    disc.problems.Error(at, "missing-file", written,
                        "the picture " + *relative +
                            " is missing: the page shows a placeholder in its place. Put the "
                            "file on the disc or correct the name (from the page's folder, or "
                            "from html-root when it begins with \"\\\")");
    return;
  }
  const PictureCheck& picture = Picture(*relative);
  // A cut-off picture still counts as ok, since it decodes and has a size, so it needs its own
  // branch after this one.
  if (!picture.ok())
    disc.problems.Error(at, "bad-picture", written,
                        "the picture " + *relative +
                            " does not load: the page shows a placeholder in its place. " +
                            PictureProblem(*relative, picture));
  else if (picture.cutOff)
    disc.problems.Error(at, "bad-picture", written,
                        "the picture " + *relative +
                            " is cut off: its data end before its last row, so the page shows "
                            "the rest of it grey; save it again in a picture editor");
}

// A link runs the panel's command first, then the view follows it, as the panel does.
void PageCrawl::State::CheckLink(const Place& at, const std::string& src, const std::string& folder,
                                 const html::Page& page, bool foreign) {
  std::string decoded;
  try {
    // Only the command is read from the decoded text; FollowLink gets src as written. An escape
    // that cannot be decoded stops the whole link, so neither part is checked after it.
    decoded = UnescapeLink(src);
  } catch (const Exception& e) {
    disc.problems.Error(
        at, "bad-escape", src,
        "the panel shows \"" + ReportText(e.Message()) +
            "\" and the link does nothing. Write %25 for a %, and %XX with two hexadecimal "
            "digits for other characters");
    return;
  }
  if (foreign && src.find('?') != std::string::npos) {
    disc.problems.Error(
        at, "name-charset", src,
        "the link holds characters outside Windows-1250: the menu cannot name the file, "
        "so the link fails. Rename the file with letters of Windows-1250");
    return;
  }
  const bool command = CheckCommand(at, src, decoded, folder);
  // A PROC: link is a command written on purpose even when CheckCommand does not count it as one,
  // so it must not be reported as a link that does nothing. The word is compared in upper case, so
  // proc: counts too.
  const bool intended = command || UpperCaseAscii(ExtractWord(1, decoded, ":")) == "PROC";
  // Followed even after a command. RUN!:setup.exe ends quietly at the extension test, but
  // RUN!:a.htm has a page's extension, so the view also looks for a file of that name.
  FollowLink(at, src, folder, page, intended, command);
}

// RUN!: and E!: (and BACK); true when the link is one of the panel's commands.
bool PageCrawl::State::CheckCommand(const Place& at, const std::string& src,
                                    const std::string& decoded, const std::string& folder) {
  const LinkCommand command = ParseLinkCommand(decoded, disc.root);
  if (command.kind == LinkCommand::Kind::Run) {
    // Relies on the path beginning with disc.root, which was passed to the parser; cutting it off
    // leaves the name from the disc's root. It is empty when the command names nothing.
    const std::string relative = command.path.substr(disc.root.size());
    if (relative.empty() || !CheckExists(disc, at, relative, Want::File)) {
      const bool isFolder = !relative.empty() && disc.Lookup(relative).folder;
      const std::string what = relative.empty() ? "names no file"
                               : isFolder       ? relative + " is a folder"
                                                : relative + " is missing";
      std::string fix = "Name a file of the disc, from its root";
      // Looks for the same name in the page's folder. For a page in docs with the link RUN!:a.exe,
      // an existing docs\a.exe turns the advice into RUN!:docs\a.exe.
      const std::optional<std::string> beside =
          relative.empty() ? std::nullopt : disc.Relative(folder + relative);
      if (beside && disc.Lookup(*beside).file)
        fix =
            "RUN!: counts from the disc's root, not from the page's folder: write RUN!:" + *beside;
      disc.problems.Error(at, isFolder ? "not-a-file" : "missing-file", src,
                          "RUN!: " + what +
                              ": a click on the link gives a beep and the box "
                              "\"Brak pliku \"" +
                              disc.shown + relative + "\"\". " + fix);
    }
  } else if (command.kind == LinkCommand::Kind::Explore) {
    // The folder that Explorer would open, which may differ from the name written: for E!:DOCS it
    // is the folder that holds DOCS. Empty means the disc's root, which needs no check.
    const std::string relative = command.path.substr(disc.root.size());
    const std::string argument = ExtractWord(2, decoded, ":");
    // Without a backslash at its end the argument names something inside the opened folder. When
    // that something is itself a folder, as in E!:DOCS, the link opens its parent, and this is
    // reported before the parent is looked up.
    const bool named = !argument.empty() && argument.back() != '\\';
    if (named && disc.Lookup(argument).folder) {
      disc.problems.Error(
          at, "explore-parent", src,
          "E!:" + argument + " opens " +
              (relative.empty() ? std::string("the disc's root") : "the folder " + relative) +
              " in Explorer, not " + argument +
              "\\: E! opens the folder a name lies in, so a folder needs a "
              "\"\\\" at its end. Write E!:" +
              argument + "\\");
    } else if (!relative.empty() && !CheckExists(disc, at, relative, Want::Folder)) {
      disc.problems.Error(at, "missing-folder", src,
                          "E!: the folder " + relative +
                              " is missing: Explorer shows its own error or nothing. Put the "
                              "folder on the disc or correct the name (from the disc's root)");
    }
  }
  // True even when a problem was reported above, so a broken command does not also get the warning
  // for a link that does nothing.
  return command.kind != LinkCommand::Kind::None;
}

// The second half of a link: what the view does with it as a name. intended silences the warnings
// for links that do nothing; command only changes the wording when the file is missing.
void PageCrawl::State::FollowLink(const Place& at, const std::string& src,
                                  const std::string& folder, const html::Page& page, bool intended,
                                  bool command) {
  // An anchor of the same page is answered at once from page, which is already laid out.
  if (src.starts_with("#")) {
    if (!page.AnchorY(Cp1250ToUtf16(src.substr(1))))
      disc.problems.Error(at, "missing-anchor", src,
                          "the page has no anchor " + src.substr(1) +
                              ": the link does nothing. Add <a name=\"" + src.substr(1) +
                              "\"> where it should lead, or correct the link");
    return;
  }
  const html::PageName name = html::SplitAnchor(src);
  const std::string full = html::ResolvePageName(name.file, serverRoot, folder);
  const std::string ext = html::UpperExtension(full);
  const bool hash = name.anchor.has_value();
  // The extension comes from the part before the "#". For doc#1.pdf that part is doc, which has no
  // extension, so the whole name is tried as a file. A name such as a.htm#top has a page's
  // extension and goes on as a page with an anchor.
  if (hash && !IsPageExtension(ext) && !IsPictureExtension(ext)) {
    const std::optional<std::string> whole =
        disc.Relative(html::ResolvePageName(src, serverRoot, folder));
    if (whole && disc.Lookup(*whole).file) {
      disc.problems.Error(at, "name-hash", src,
                          "the name holds \"#\": the panel takes what follows it as an anchor "
                          "and the link does nothing. Rename the file or folder without \"#\"");
      return;
    }
  }
  // Whatever the branches below report, a link that is neither page nor picture ends here, so only
  // those two kinds reach the checks for missing files.
  if (!IsPageExtension(ext) && !IsPictureExtension(ext)) {
    const std::optional<std::string> file = disc.Relative(full);
    // An empty name would be the disc's root, which is no file to suggest for RUN!:.
    if (!intended && file && !file->empty() && disc.Lookup(*file).file) {
      disc.problems.Warning(at, "inert-link", src,
                            "the link names the file " + *file +
                                ", but the panel follows links to pages and pictures only: a "
                                "click does nothing. To open it, write RUN!:" +
                                *file);
      return;
    }
    if (!intended)
      disc.problems.Warning(at, "inert-link", src,
                            "the link does nothing in the panel: it opens no web address and "
                            "knows no such command. Write the address as text, or link a page "
                            "of the disc");
    return;
  }
  std::optional<std::string> relative = disc.Relative(full);
  if (!relative) {
    disc.problems.Warning(at, "outside-disc", src,
                          "the link names a file outside the disc (" + full +
                              "): the burnt disc will not have it. Copy it onto the disc and "
                              "name it from the page");
    return;
  }
  if (!CheckExists(disc, at, *relative, Want::File)) {
    disc.problems.Error(at, "missing-page", src,
                        std::string(command ? "after the command the view follows the link as a "
                                              "file name and shows "
                                            : "the panel shows ") +
                            CantLocate(*relative) +
                            ". Put the file on the disc or correct the link (from the page's "
                            "folder, or from html-root when it begins with \"\\\")");
    return;
  }
  // A picture has no links to follow, so it is checked here and does not enter the queue.
  if (IsPictureExtension(ext)) {
    const PictureCheck& picture = Picture(*relative);
    if (!picture.ok())
      disc.problems.Error(at, "bad-picture", src,
                          "the link shows the picture " + *relative +
                              ", which does not load: the panel shows a placeholder. " +
                              PictureProblem(*relative, picture));
    return;
  }
  Enqueue(*relative);
  // The target may still wait in the queue, so its anchor is only noted. The place and text of
  // this link go with it, since the problem will be reported here and not in the target page.
  if (name.anchor) anchors.push_back({*relative, *name.anchor, at, src});
}

// Needs an empty queue: a page still waiting would have a null entry and its anchors would be
// skipped without a word. Run calls it after its loop.
void PageCrawl::State::CheckAnchors() {
  for (const AnchorCheck& check : anchors) {
    auto it = pages.find(Key(check.page));
    if (it == pages.end() || !it->second) continue;  // the page itself is reported
    // Anchors are kept in UTF-16, while links are held in Windows-1250, so the name is converted
    // before the search, as in FollowLink.
    if (!it->second->AnchorY(Cp1250ToUtf16(check.anchor)))
      disc.problems.Error(check.from, "missing-anchor", check.written,
                          "the page " + check.page + " has no anchor " + check.anchor +
                              ": it opens at its top. Add <a name=\"" + check.anchor +
                              "\"> to it, or correct the link");
  }
}

}  // namespace kolomir::check
