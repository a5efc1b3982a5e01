// The authoring guide against the program: every file it quotes is a file of the repository and
// reads the same, and its example discs load and check as the guide says, with the menu's loader
// and kolomir-check's own code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "base/text1250.h"
#include "disc_check.h"
#include "html/html_support.h"
#include "menu/menu_config.h"
#include "support/temp_dir.h"

namespace kolomir::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to && i < lines.size(); ++i) out += lines[i] + "\n";
  return out;
}

const std::vector<std::string>& Guide() {
  static const std::vector<std::string> lines = Lines(ReadText(KOLOMIR_GUIDE));
  return lines;
}

// A quoted file: "sample-disc/..." lies in the sample disc the build draws (Windows-1250), every
// other name below docs/examples (UTF-8).
std::string QuotedFile(const std::string& name) {
  const std::string sample = "sample-disc/";
  if (name.starts_with(sample))
    return Cp1250ToUtf8(ReadText(fs::path(KOLOMIR_SAMPLE_DISC) / name.substr(sample.size())));
  return ReadText(fs::path(KOLOMIR_EXAMPLES) / name);
}

// Every fenced block of a file's language is preceded by "<!-- example: NAME [lines A-B] -->" and
// holds that file (or those lines of it) exactly, line ends aside. Commands and listings (sh,
// text) are no files.
TEST(AuthoringGuide, QuotesExactlyTheFilesItNames) {
  const std::regex fence(R"(^```(\w+)$)");
  const std::regex marker(R"(^<!-- example: (\S+)(?: lines (\d+)-(\d+))? -->$)");
  const std::vector<std::string>& guide = Guide();
  std::set<std::string> quoted;
  for (size_t i = 0; i < guide.size(); ++i) {
    std::smatch open;
    if (!std::regex_match(guide[i], open, fence)) continue;
    size_t close = i + 1;
    while (close < guide.size() && guide[close] != "```") ++close;
    const std::string block = Joined(guide, i + 1, close);
    const size_t opened = i;
    i = close;
    if (open[1] == "sh" || open[1] == "text") continue;
    std::smatch m;
    ASSERT_TRUE(opened > 0 && std::regex_match(guide[opened - 1], m, marker))
        << "the " << open[1] << " block at line " << opened + 1 << " names no file";
    const std::string name = m[1];
    const std::string file = QuotedFile(name);
    ASSERT_FALSE(file.empty()) << name << " is missing or empty";
    const std::vector<std::string> lines = Lines(file);
    const std::string expected = m[2].matched
                                     ? Joined(lines, std::stoul(m[2]) - 1, std::stoul(m[3]))
                                     : Joined(lines, 0, lines.size());
    EXPECT_EQ(block, expected) << "the guide's quote of " << name << " (line " << opened + 1
                               << ") differs from the file";
    quoted.insert(name);
  }
  for (const char* name : {"first-disc/cdmenu/menu.ini", "entry-blocks/cdmenu/menu.ini",
                           "sample-disc/cdmenu/menu.ini", "first-disc/cdmenu/pages/about.htm"})
    EXPECT_TRUE(quoted.count(name)) << "the guide no longer quotes " << name;
}

std::string Rows(const check::Problems& problems) {
  std::string out;
  for (const check::Problem& p : problems.Rows())
    out += p.code + " " + p.file + ": " + p.message + "\n";
  return out;
}

// The first disc copied as an author copies it, with a stand-in for the menu's exe (the checker
// looks at files, not at what they run) unless withExe is false.
void CopyFirstDisc(const TempDir& disc, bool withExe) {
  fs::copy(fs::path(KOLOMIR_EXAMPLES) / "first-disc", disc.path(), fs::copy_options::recursive);
  if (withExe) disc.Write("kolomir.exe", "MZ");
}

bool GuideSays(const std::string& text) {
  std::string all;
  for (const std::string& line : Guide()) all += line + " ";
  return all.find(text) != std::string::npos;
}

TEST(AuthoringGuide, FirstDiscChecksCleanOnceTheMenuIsAtItsRoot) {
  {
    TempDir disc;
    CopyFirstDisc(disc, false);
    const check::CheckResult result = check::CheckDisc(disc.dir());
    ASSERT_EQ(result.problems.Rows().size(), 2u) << Rows(result.problems);
    EXPECT_EQ(result.problems.Rows()[0].code, "autorun-open");
    EXPECT_EQ(result.problems.Rows()[1].code, "autorun-icon");
    for (const check::Problem& p : result.problems.Rows())
      EXPECT_TRUE(GuideSays("`" + p.message + "`")) << "the guide does not quote: " << p.message;
  }
  TempDir disc;
  CopyFirstDisc(disc, true);
  const check::CheckResult result = check::CheckDisc(disc.dir());
  EXPECT_FALSE(result.loadError) << result.loadError->message;
  EXPECT_TRUE(result.problems.Rows().empty()) << Rows(result.problems);
  EXPECT_EQ(MenuConfig.EntryCount, 3);
  EXPECT_EQ(MenuConfig.SoundCount, 1);
}

struct GuideRow {
  std::vector<std::string> cells;
};

// The table after "<!-- loads: NAME -->": its body rows, cells trimmed and unquoted.
std::vector<GuideRow> LoadsTable(const std::string& name) {
  const std::vector<std::string>& guide = Guide();
  std::vector<GuideRow> rows;
  size_t i = 0;
  while (i < guide.size() && guide[i] != "<!-- loads: " + name + " -->") ++i;
  for (i += 3; i < guide.size() && guide[i].starts_with("|"); ++i) {
    GuideRow row;
    std::string line = guide[i].substr(1);
    for (size_t bar; (bar = line.find('|')) != std::string::npos; line.erase(0, bar + 1)) {
      std::string cell = line.substr(0, bar);
      std::erase(cell, '`');
      const size_t first = cell.find_first_not_of(' ');
      cell = first == std::string::npos
                 ? ""
                 : cell.substr(first, cell.find_last_not_of(' ') - first + 1);
      row.cells.push_back(cell);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(AuthoringGuide, EntryBlocksLoadAsItsTableSays) {
  TempDir disc;
  CopyFirstDisc(disc, true);
  fs::copy_file(fs::path(KOLOMIR_EXAMPLES) / "entry-blocks/cdmenu/menu.ini",
                disc.path() / "cdmenu/menu.ini", fs::copy_options::overwrite_existing);
  const check::CheckResult result = check::CheckDisc(disc.dir());
  ASSERT_FALSE(result.loadError) << result.loadError->message;
  const std::vector<GuideRow> rows = LoadsTable("entry-blocks");
  ASSERT_FALSE(rows.empty()) << "no table after <!-- loads: entry-blocks -->";
  ASSERT_EQ(MenuConfig.EntryCount, static_cast<int32_t>(rows.size()));
  for (const GuideRow& row : rows) {
    ASSERT_EQ(row.cells.size(), 7u);
    const MenuEntry& e = MenuConfig.Entries[std::stoi(row.cells[0])];
    EXPECT_EQ(e.PicName, row.cells[1]);
    EXPECT_EQ(std::to_string(e.X) + " " + std::to_string(e.Y), row.cells[2] + " " + row.cells[3]);
    EXPECT_EQ(e.Html, row.cells[4]);
    EXPECT_EQ(e.Run, row.cells[5]);
    EXPECT_EQ(e.Install, row.cells[6]);
  }
}

// The style sheet beside the pages, read by name as the view reads it.
class PagesFolder : public html::StyleSheetFiles {
 public:
  std::optional<std::string> Read(const std::string& href) override {
    const std::string text =
        ReadText(fs::path(KOLOMIR_EXAMPLES) / "first-disc/cdmenu/pages" / href);
    if (text.empty()) return std::nullopt;
    return text;
  }
};

// Both pages are UTF-8 and take their colours from the linked sheet: its body background and
// its heading colour, over the view's own pale yellow and black.
TEST(AuthoringGuide, FirstDiscPagesDrawWithTheirStyleSheet) {
  for (const char* name : {"about.htm", "photos.htm"}) {
    html::testing::Laid laid;
    laid.doc = html::Document::Parse(
        ReadText(fs::path(KOLOMIR_EXAMPLES) / "first-disc/cdmenu/pages" / name));
    PagesFolder sheets;
    html::ReadLinkedStyleSheets(laid.doc, sheets);
    laid.page = html::LayoutPage(laid.doc, html::PageSettings{}, laid.metrics, laid.pictures, 302);
    EXPECT_EQ(laid.page.Background(), (html::Color{0xFF, 0xF8, 0xE7})) << name;
    const std::u16string heading = name == std::string("about.htm") ? u"O płycie" : u"Zdjęcia";
    bool found = false;
    for (const html::DisplayItem& item : laid.page.Items())
      if (item.kind == html::ItemKind::kText && laid.page.TextOf(item) == heading)
        found = found || laid.page.ColorOf(item) == html::Color{0x2E, 0x6B, 0x4F};
    EXPECT_TRUE(found) << name << ": no heading drawn in the sheet's colour";
  }
}

// CR alone reads as CR LF; LF alone leaves the interface section working and loads no entries.
TEST(AuthoringGuide, LineEndsBehaveAsItSays) {
  const struct {
    const char* name;
    const char* lineEnd;
    int entries;
  } cases[] = {{"CR", "\r", 3}, {"LF", "\n", 0}};
  for (const auto& c : cases) {
    TempDir disc;
    CopyFirstDisc(disc, true);
    std::string text;
    for (const std::string& line : Lines(ReadText(disc.path() / "cdmenu/menu.ini")))
      text += line + c.lineEnd;
    disc.Write("cdmenu/menu.ini", text);
    const check::CheckResult result = check::CheckDisc(disc.dir());
    EXPECT_FALSE(result.loadError) << c.name;
    EXPECT_EQ(MenuConfig.EntryCount, c.entries) << c.name;
    EXPECT_EQ(MenuConfig.Interface.BackImage, "cdmenu\\back.jpg") << c.name;
  }
}

}  // namespace
}  // namespace kolomir::test
