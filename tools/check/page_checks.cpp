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
constexpr int kViewWidth = 300;

bool IsPageExtension(const std::string& ext) {
  return ext == ".HTM" || ext == ".HTML";
}
bool IsPictureExtension(const std::string& ext) {
  return ext == ".BMP" || ext == ".GIF" || ext == ".JPG" || ext == ".JPEG" || ext == ".PNG";
}

struct AnchorCheck {
  std::string page;  // disc-relative, as first reached
  std::string anchor;
  Place from;
  std::string written;
};

}  // namespace

struct PageCrawl::State {
  Disc& disc;
  std::string serverRoot;
  std::deque<std::string> queue;
  std::map<std::string, std::unique_ptr<html::Page>> pages;  // upper-cased name -> laid out
  std::vector<AnchorCheck> anchors;
  std::map<std::string, PictureCheck> pictures;  // upper-cased name -> result
  html::FakeFontMetrics fonts;

  State(Disc& d, std::string root) : disc(d), serverRoot(std::move(root)) {}

  std::string Key(const std::string& relative) const { return UpperCaseLocale(relative); }

  void Enqueue(const std::string& relative) {
    if (pages.try_emplace(Key(relative)).second) queue.push_back(relative);
  }

  const PictureCheck& Picture(const std::string& relative) {
    auto [it, fresh] = pictures.try_emplace(Key(relative));
    if (fresh) it->second = CheckPagePicture(disc.root + relative);
    return it->second;
  }

  std::string CantLocate(const std::string& relative) const {
    return "\"Can't locate file: " + disc.shown + relative + "\"";
  }

  void CheckPage(const std::string& relative);
  void CheckPictureName(const Place& at, const std::string& written, const std::string& folder,
                        bool foreignCharset);
  void CheckLink(const Place& at, const std::string& src, const std::string& folder,
                 const html::Page& page, bool foreignCharset);
  bool CheckCommand(const Place& at, const std::string& src, const std::string& decoded);
  void FollowLink(const Place& at, const std::string& src, const std::string& folder,
                  const html::Page& page, bool intended, bool command);
  void CheckAnchors();
};

// The sizes the layout asks for come from the checked pictures; a bad one is a placeholder.
class CheckedSizes : public html::PictureSizes {
 public:
  CheckedSizes(PageCrawl::State& s, std::string folder) : s_(s), folder_(std::move(folder)) {}
  std::optional<html::PictureSize> SizeOf(const std::string& src) override {
    std::optional<std::string> relative =
        s_.disc.Relative(html::ResolvePageName(src, s_.serverRoot, folder_));
    if (!relative || !FileExists(s_.disc.root + *relative)) return std::nullopt;
    const PictureCheck& picture = s_.Picture(*relative);
    if (!picture.ok()) return std::nullopt;
    return html::PictureSize{picture.width, picture.height};
  }

 private:
  PageCrawl::State& s_;
  std::string folder_;
};

PageCrawl::PageCrawl(Disc& disc, const std::string& serverRoot)
    : state_(std::make_unique<State>(disc, html::TrimServerRoot(serverRoot))) {}
PageCrawl::~PageCrawl() = default;

void PageCrawl::AddEntryPage(const Place& at, const std::string& html) {
  const size_t hash = html.find('#');
  const std::string file = html.substr(0, hash);
  if (!CheckExists(state_->disc, at, file, Want::File)) {
    state_->disc.problems.Error(at, "missing-page", file,
                                "the entry's page is missing: the menu shows " +
                                    state_->CantLocate(file) + " and opens no panel");
    return;
  }
  state_->Enqueue(file);
  if (hash != std::string::npos) state_->anchors.push_back({file, html.substr(hash + 1), at, html});
}

void PageCrawl::Run() {
  while (!state_->queue.empty()) {
    const std::string page = state_->queue.front();
    state_->queue.pop_front();
    state_->CheckPage(page);
  }
  state_->CheckAnchors();
}

void PageCrawl::State::CheckPage(const std::string& relative) {
  const Place at{Scope::Page, 0, relative, 0};
  std::optional<FileBytes> file = ReadFileBytes(disc.root + relative, kMaxPageBytes);
  if (!file) {
    disc.problems.Error(at, "missing-page", relative,
                        "the page cannot be read: the panel shows " + CantLocate(relative));
    return;
  }
  if (file->size > kMaxPageBytes) {
    disc.problems.Error(at, "page-too-large", relative,
                        "the page has " + std::to_string(file->size / (1024 * 1024)) +
                            " MB: the panel shows \"Out of memory\"");
    return;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(file->bytes.data()),
                               file->bytes.size());
  if (bytes.substr(0, 4096).find('\0') != std::string_view::npos)
    disc.problems.Warning(at, "not-html", relative, "the page does not look like HTML text");
  const html::Document doc = html::Document::Parse(bytes);
  const std::string full = disc.root + relative;
  const std::string folder = html::PageFolder(full, doc.BaseHref(), serverRoot);
  CheckedSizes sizes(*this, folder);
  auto page = std::make_unique<html::Page>(
      html::LayoutPage(doc, html::PageSettings{}, fonts, sizes, kViewWidth));
  const bool foreign = doc.PageCharset() != html::Charset::kWindows1250;
  PageLines lines(bytes);
  std::set<std::string> seen;
  std::vector<std::string> pictureNames = page->Pictures();
  if (!page->BackgroundPicture().empty())
    pictureNames.insert(pictureNames.begin(), page->BackgroundPicture());
  for (const std::string& name : pictureNames)
    if (seen.insert("p" + name).second)
      CheckPictureName(at.AtLine(lines.Find(name)), name, folder, foreign);
  lines.Rewind();
  for (const std::string& src : page->Links())
    if (seen.insert("l" + src).second)
      CheckLink(at.AtLine(lines.Find(src)), src, folder, *page, foreign);
  pages[Key(relative)] = std::move(page);
}

void PageCrawl::State::CheckPictureName(const Place& at, const std::string& written,
                                        const std::string& folder, bool foreign) {
  if (foreign && written.find('?') != std::string::npos) {
    disc.problems.Error(at, "name-charset", written,
                        "the picture's name holds characters outside Windows-1250: the menu "
                        "cannot name the file");
    return;
  }
  const std::string full = html::ResolvePageName(written, serverRoot, folder);
  std::optional<std::string> relative = disc.Relative(full);
  if (!relative) {
    disc.problems.Warning(at, "outside-disc", written,
                          "the picture lies outside the disc: " + full);
    return;
  }
  if (!CheckExists(disc, at, *relative, Want::File)) {
    disc.problems.Error(at, "missing-file", written,
                        "the picture " + *relative + " is missing: the page shows a placeholder");
    return;
  }
  const PictureCheck& picture = Picture(*relative);
  if (!picture.ok())
    disc.problems.Error(at, "bad-picture", written,
                        "the picture " + *relative + " does not decode (" + picture.problem +
                            "): the page shows a placeholder");
}

// A link runs the panel's command first, then the view follows it, as the panel does.
void PageCrawl::State::CheckLink(const Place& at, const std::string& src, const std::string& folder,
                                 const html::Page& page, bool foreign) {
  std::string decoded;
  try {
    decoded = UnescapeLink(src);
  } catch (const Exception& e) {
    disc.problems.Error(
        at, "bad-escape", src,
        "the panel shows \"" + ReportText(e.Message()) + "\" and the link does nothing");
    return;
  }
  if (foreign && src.find('?') != std::string::npos) {
    disc.problems.Error(
        at, "name-charset", src,
        "the link holds characters outside Windows-1250: the menu cannot name the file");
    return;
  }
  const bool command = CheckCommand(at, src, decoded);
  const bool intended = command || UpperCaseAscii(ExtractWord(1, decoded, ":")) == "PROC";
  FollowLink(at, src, folder, page, intended, command);
}

// RUN!: and E!: (and BACK); true when the link is one of the panel's commands.
bool PageCrawl::State::CheckCommand(const Place& at, const std::string& src,
                                    const std::string& decoded) {
  const LinkCommand command = ParseLinkCommand(decoded, disc.root);
  if (command.kind == LinkCommand::Kind::Run) {
    const std::string relative = command.path.substr(disc.root.size());
    if (relative.empty() || !CheckExists(disc, at, relative, Want::File)) {
      const bool folder = !relative.empty() && FolderExists(command.path);
      const std::string what = relative.empty() ? "names no file"
                               : folder         ? relative + " is a folder"
                                                : relative + " is missing";
      disc.problems.Error(
          at, folder ? "not-a-file" : "missing-file", src,
          "RUN!: " + what + ": the menu will say \"Brak pliku \"" + disc.shown + relative + "\"\"");
    }
  } else if (command.kind == LinkCommand::Kind::Explore) {
    const std::string relative = command.path.substr(disc.root.size());
    if (!relative.empty() && !CheckExists(disc, at, relative, Want::Folder))
      disc.problems.Error(
          at, "missing-folder", src,
          "E!: the folder " + relative + " is missing: the shell shows its own error");
  }
  return command.kind != LinkCommand::Kind::None;
}

void PageCrawl::State::FollowLink(const Place& at, const std::string& src,
                                  const std::string& folder, const html::Page& page, bool intended,
                                  bool command) {
  if (src.starts_with("#")) {
    if (!page.AnchorY(Cp1250ToUtf16(src.substr(1))))
      disc.problems.Error(at, "missing-anchor", src, "the page has no anchor " + src.substr(1));
    return;
  }
  const size_t hash = src.find('#');
  const std::string full = html::ResolvePageName(src.substr(0, hash), serverRoot, folder);
  const std::string ext = html::UpperExtension(full);
  if (!IsPageExtension(ext) && !IsPictureExtension(ext)) {
    if (!intended)
      disc.problems.Warning(at, "inert-link", src,
                            "the link does nothing in the panel (web addresses and unknown "
                            "commands are not followed)");
    return;
  }
  std::optional<std::string> relative = disc.Relative(full);
  if (!relative) {
    disc.problems.Warning(at, "outside-disc", src,
                          "the link names a file outside the disc: " + full);
    return;
  }
  if (!CheckExists(disc, at, *relative, Want::File)) {
    disc.problems.Error(at, "missing-page", src,
                        std::string(command ? "after the command the view follows the link as a "
                                              "file name and shows "
                                            : "the panel shows ") +
                            CantLocate(*relative));
    return;
  }
  if (IsPictureExtension(ext)) {
    const PictureCheck& picture = Picture(*relative);
    if (!picture.ok())
      disc.problems.Error(
          at, "bad-picture", src,
          "the picture " + *relative + " does not decode (" + picture.problem + ")");
    return;
  }
  Enqueue(*relative);
  if (hash != std::string::npos) anchors.push_back({*relative, src.substr(hash + 1), at, src});
}

void PageCrawl::State::CheckAnchors() {
  for (const AnchorCheck& check : anchors) {
    auto it = pages.find(Key(check.page));
    if (it == pages.end() || !it->second) continue;  // the page itself is reported
    if (!it->second->AnchorY(Cp1250ToUtf16(check.anchor)))
      disc.problems.Error(check.from, "missing-anchor", check.written,
                          "the page " + check.page + " has no anchor " + check.anchor);
  }
}

}  // namespace kolomir::check
