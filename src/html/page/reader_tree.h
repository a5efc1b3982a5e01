// The page as a screen reader walks it: headings, paragraphs, lists and their items, tables,
// rows and cells, pictures named by their ALT text and links, in document order, each with the
// text it reads. Built from the document and its computed style (what display: none hides is
// left out), made only when a reader asks, so it costs nothing otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "html/parse/document.h"
#include "html/style/style.h"

namespace kolomir::html {

enum class ReaderRole : uint8_t {
  kDocument,
  kHeading,
  kParagraph,  // a paragraph, or text standing outside any
  kList,
  kListItem,
  kTable,
  kRow,
  kCell,
  kHeaderCell,
  kLink,
  kPicture,
};

struct ReaderElement {
  ReaderRole role = ReaderRole::kDocument;
  uint8_t level = 0;  // headings: 1 to 6
  int parent = -1;
  int node = kNoNode;   // where it starts in the document
  int link = -1;        // links: index into the page's links; pictures: the n-th picture shown
  std::u16string name;  // the text it reads (a list item's marker first); a picture's ALT text
  std::vector<int> children;
};

class ReaderTree {
 public:
  // Element 0 is the document.
  const std::vector<ReaderElement>& Elements() const { return elements_; }
  // The element of a link, 0 for one that is not shown.
  int ElementOfLink(int link) const;
  // The whole page as read: a line break before each block, a tab between cells of a row.
  std::u16string Text() const;
  // One element a line, indented by depth: "role name"; tests compare it.
  std::string Dump() const;
  // Calls visit(element, depth) in document order, children after their parent, without
  // recursion.
  template <typename Visit>
  void Walk(Visit visit) const {
    std::vector<std::pair<int, size_t>> path{{0, 0}};
    visit(0, 0);
    while (!path.empty()) {
      auto& [e, next] = path.back();
      if (next == elements_[e].children.size()) {
        path.pop_back();
        continue;
      }
      const int child = elements_[e].children[next++];
      visit(child, static_cast<int>(path.size()));
      path.push_back({child, 0});
    }
  }

 private:
  friend class ReaderTreeBuilder;
  std::vector<ReaderElement> elements_;
};

ReaderTree BuildReaderTree(const Document& doc, const StyleSet& styles);

}  // namespace kolomir::html
