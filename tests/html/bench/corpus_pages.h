// The pages of tests/html/corpus, read once with the sheets of the folder they came with, so that
// engines and tests get the same HTML and CSS text from memory and only the engine's work counts.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "html/page/page.h"

namespace kolomir::html::bench {

struct CorpusPage {
  std::string name;  // the page's path under the corpus
  std::string html;
  // Every .css file of the page's own folder, by its path from that folder ("_static/basic.css").
  std::map<std::string, std::string> sheets;
  std::string place;  // the page's folder, as a path from its own folder ("user-guide/script")

  // A sheet named as `href` is written in a file at `from` (a path from the page's own folder,
  // "" for the page itself); nothing when it is not there.
  std::optional<std::string> Sheet(const std::string& href, const std::string& from) const;
  // Where `href`, written at `from`, leads: a path from the page's own folder.
  static std::string Join(const std::string& from, const std::string& href);
};

// The corpus named by KOLOMIR_CORPUS (or the one beside the tests when it is unset), by name;
// empty when it cannot be read.
std::vector<CorpusPage> ReadCorpusPages();
// Those that carry CSS: a style element, a linked sheet or style attributes.
std::vector<CorpusPage> ReadCorpusPagesWithCss();

// What the view does with a page once its bytes are read: parse, read the linked sheets (here
// from memory), lay out on the fake font, pictures 40 x 30. `sheetsRead` counts the linked
// sheets found, to show that the engine was given them.
Page ParseAndLayOut(const CorpusPage& page, int width, int* sheetsRead = nullptr);

}  // namespace kolomir::html::bench
