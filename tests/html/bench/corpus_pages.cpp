/*
 * Loads saved web pages and their style sheets into memory, then runs a page through parsing,
 * sheet reading and layout. ReadCorpusPages stores each sheet under its path from the page's own
 * folder, and Join turns an href into a path of the same form, so that ParseAndLayOut can serve
 * linked sheets from the map. A missing corpus gives an empty list, not an error.
 */
#include "bench/corpus_pages.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "html/fake_font.h"
#include "html/page/page.h"
#include "html/style/style_sheets.h"

namespace kolomir::html::bench {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disc. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Changes ASCII letters only, so the result does not depend on the locale and bytes of other
// charsets stay as they are.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

// A plain text search, not a parse: a page that merely mentions "stylesheet" in its text counts
// too.
bool CarriesCss(const std::string& html) {
  std::string lower = Lower(html);
  return lower.find("<style") != std::string::npos ||
         lower.find("stylesheet") != std::string::npos || lower.find("style=") != std::string::npos;
}

// The environment variable wins over the path built in; with neither, the empty path tells
// ReadCorpusPages that there is no corpus.
fs::path CorpusDir() {
  if (const char* dir = std::getenv("KOLOMIR_CORPUS")) return dir;
#ifdef KOLOMIR_CORPUS_DIR
  return KOLOMIR_CORPUS_DIR;
#else
  return {};
#endif
}

// Keeps a reference to the page, which must outlive it. A sheet that is asked for twice is counted
// twice in found.
class MemorySheets : public StyleSheetFiles {
 public:
  explicit MemorySheets(const CorpusPage& page) : page_(page) {}
  std::optional<std::string> Read(const std::string& href) override {
    std::optional<std::string> sheet = page_.Sheet(href, page_.place);
    found += sheet.has_value();
    return sheet;
  }
  int found = 0;

 private:
  const CorpusPage& page_;
};

class BenchPictures : public PictureSizes {
 public:
  std::optional<PictureSize> SizeOf(const std::string&) override { return PictureSize{40, 30}; }
};

}  // namespace

Page ParseAndLayOut(const CorpusPage& page, int width, int* sheetsRead) {
  Document doc = Document::Parse(page.html);
  MemorySheets sheets(page);
  // Must come before layout, so that the rules of the linked sheets can take part in it.
  ReadLinkedStyleSheets(doc, sheets);
  if (sheetsRead) *sheetsRead = sheets.found;
  FakeFontMetrics metrics;
  BenchPictures pictures;
  return LayoutPage(doc, PageSettings{}, metrics, pictures, width);
}

// The query and fragment are cut first, as they are no part of a file name. From
// "user-guide/script", "../../_static/basic.css?v=1" becomes "_static/basic.css".
std::string CorpusPage::Join(const std::string& from, const std::string& href) {
  std::string name = href.substr(0, href.find_first_of("?#"));
  fs::path joined = (fs::path(from) / name).lexically_normal();
  return joined.generic_string();
}

std::optional<std::string> CorpusPage::Sheet(const std::string& href,
                                             const std::string& from) const {
  // The match is exact, including case, since the keys keep the spelling of the files on disc.
  auto it = sheets.find(Join(from, href));
  if (it == sheets.end()) return std::nullopt;
  return it->second;
}

std::vector<CorpusPage> ReadCorpusPages() {
  std::vector<CorpusPage> pages;
  fs::path corpus = CorpusDir();
  std::error_code error;
  if (corpus.empty() || !fs::is_directory(corpus, error)) return pages;
  for (const auto& entry : fs::recursive_directory_iterator(corpus, error)) {
    std::string ext = Lower(entry.path().extension().string());
    if (!entry.is_regular_file() || (ext != ".htm" && ext != ".html")) continue;
    CorpusPage page;
    page.html = ReadFile(entry.path());
    fs::path relative = entry.path().lexically_relative(corpus);
    page.name = relative.generic_string();
    // A page in a folder of its own brings that folder's sheets; a page at the top has none.
    auto first = relative.begin();
    if (std::next(first) != relative.end()) {
      // The first folder under the corpus is the page's own: for "site/user-guide/script/a.html"
      // that is "site", and place becomes "user-guide/script".
      fs::path own = corpus / *first;
      page.place = entry.path().parent_path().lexically_relative(own).generic_string();
      // A page directly in its own folder gives ".", while place uses the empty string for that.
      if (page.place == ".") page.place.clear();
      // Takes in the whole tree below the own folder, as a page may link to sheets in sibling
      // folders. Pages that share a folder each get their own copy.
      for (const auto& file : fs::recursive_directory_iterator(own, error)) {
        if (file.is_regular_file() && Lower(file.path().extension().string()) == ".css")
          page.sheets[file.path().lexically_relative(own).generic_string()] = ReadFile(file.path());
      }
    }
    pages.push_back(std::move(page));
  }
  // Directory iteration has no set order; sorting by name gives the same sequence on each run.
  std::sort(pages.begin(), pages.end(),
            [](const CorpusPage& a, const CorpusPage& b) { return a.name < b.name; });
  return pages;
}

std::vector<CorpusPage> ReadCorpusPagesWithCss() {
  std::vector<CorpusPage> pages = ReadCorpusPages();
  std::erase_if(pages, [](const CorpusPage& page) { return !CarriesCss(page.html); });
  return pages;
}

}  // namespace kolomir::html::bench
