// The page's style sheets matched against its elements. Rules are indexed by the key of their
// rightmost compound (id, else a class, else the type, else none), so an element is tested only
// against rules that could match it, and the tests of a whole page stop at a fixed budget: a
// hostile sheet costs bounded time, after which the remaining elements keep their other styles.
#pragma once

#include <unordered_map>
#include <vector>

#include "html/parse/document.h"
#include "html/style/css_parser.h"

namespace kolomir::html {

class Cascade {
 public:
  Cascade(const Document& doc, const MediaView& media);
  bool Empty() const { return sheets_.rules.empty(); }
  // The declarations for an element in the order to apply them: by specificity, then by order
  // in the page. Valid until the next call.
  const std::vector<const Declaration*>& Matching(int node);
  // How many of the body's declarations came from rules for the html element.
  size_t RootCount() const { return rootCount_; }

 private:
  struct Keys {
    int id = -1;
    uint32_t classBegin = 0;  // into classes_
    uint32_t classCount = 0;
  };
  void IndexRules();
  void ReadKeys();
  bool Matches(const Selector& selector, size_t compound, int node);
  bool MatchesCompound(const Selector& selector, const Compound& compound, int node);
  bool MatchesAttribute(const AttributeTest& test, int node);
  bool MatchesPlace(const Compound& compound, int node);

  const Document& doc_;
  ParsedSheets sheets_;
  std::unordered_map<int, std::vector<uint32_t>> byId_;
  std::unordered_map<int, std::vector<uint32_t>> byClass_;
  std::vector<std::vector<uint32_t>> byTag_;
  std::vector<uint32_t> universal_;
  std::vector<Keys> keys_;  // per node, for the names the sheets use
  std::vector<int> classes_;
  std::vector<uint32_t> candidates_;
  std::vector<const Declaration*> matched_;
  long long budget_;
  size_t rootCount_ = 0;
  std::vector<uint32_t> places_;  // per node: its place among its parent's elements, from 1
};

}  // namespace kolomir::html
