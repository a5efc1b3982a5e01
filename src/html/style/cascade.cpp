/*
 * Parses the page's sheets in document order into one rule list, files each usable rule under a
 * single key, and reads every element's id and classes once, as atoms of those sheets. Matching
 * then collects an element's candidate rules from the buckets, tests them right to left, sorts
 * them and returns pointers to their declarations. One budget is shared by all calls, so what an
 * element gets can depend on how much the earlier ones spent. The document is held by reference
 * and its keys are read in the constructor: it must outlive the object and keep its nodes
 * unchanged.
 */
#include "html/style/cascade.h"

#include <algorithm>

#include "html/style/values.h"

namespace kolomir::html {
namespace {

// Compound tests for a whole page: far above what real sheets on real pages need (a few per
// element), and a few tens of milliseconds at worst.
constexpr long long kMatchBudget = 4'000'000;

void AddWords(std::u16string_view text, const Atoms& atoms, std::vector<int>& out) {
  size_t i = 0, taken = 0;
  while (i < text.size()) {
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
      ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n' &&
           text[i] != '\r')
      ++i;
    if (i == start) break;
    int atom = atoms.Find(text.substr(start, i - start));
    // A word that no sheet names has no atom and can match nothing, so it is dropped without using
    // up one of the 32 places.
    if (atom >= 0 && ++taken <= 32) out.push_back(atom);
  }
}

}  // namespace

Cascade::Cascade(const Document& doc, const MediaView& media) : doc_(doc), budget_(kMatchBudget) {
  for (const StyleSource& source : doc.StyleSources()) {
    if (sheets_.rules.size() >= kMaxStyleRules) break;
    ParseStyleSheet(source.text, sheets_, media);
  }
  // With no rules the index and the keys stay unbuilt; Matching checks Empty() before it touches
  // them.
  if (Empty()) return;
  IndexRules();
  ReadKeys();
}

void Cascade::IndexRules() {
  byTag_.resize(256);
  for (uint32_t i = 0; i < sheets_.rules.size(); ++i) {
    const auto& compounds = sheets_.rules[i].selector.compounds;
    // A rule for :hover and its kind never matches: not worth a candidate on every element.
    if (std::any_of(compounds.begin(), compounds.end(), [](const Compound& c) { return c.never; }))
      continue;
    const Compound& key = compounds.front();
    // A rule goes into one bucket, by its most selective part: "p.note.big" is filed under its
    // first class alone, and MatchesCompound checks the tag and the other class later.
    if (key.id >= 0) {
      byId_[key.id].push_back(i);
    } else if (!key.classes.empty()) {
      byClass_[key.classes.front()].push_back(i);
    } else if (!key.anyTag) {
      byTag_[static_cast<size_t>(key.tag)].push_back(i);
    } else {
      universal_.push_back(i);
    }
  }
}

void Cascade::ReadKeys() {
  const auto& nodes = doc_.Nodes();
  keys_.resize(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].tag == Tag::kText) continue;
    // Each element owns a slice of the shared classes_ list, so its start must be noted before
    // AddWords appends to it.
    keys_[i].classBegin = static_cast<uint32_t>(classes_.size());
    doc_.ForEachAttribute(static_cast<int>(i), [&](const Attribute& a) {
      if (a.name == u"id") keys_[i].id = sheets_.atoms.Find(Trim(a.value));
      if (a.name == u"class") AddWords(a.value, sheets_.atoms, classes_);
    });
    keys_[i].classCount = static_cast<uint32_t>(classes_.size()) - keys_[i].classBegin;
  }
}

bool Cascade::MatchesCompound(const Selector& selector, const Compound& compound, int node) {
  --budget_;
  const Node& n = doc_.At(node);
  // The tree has no html element: its rules go to the body, which stands for both.
  if (!compound.anyTag && compound.tag != n.tag &&
      !(compound.tag == Tag::kHtml && node == Document::kBody))
    return false;
  const Keys& keys = keys_[node];
  if (compound.id >= 0 && compound.id != keys.id) return false;
  auto first = classes_.begin() + keys.classBegin;
  auto last = first + keys.classCount;
  for (int c : compound.classes) {
    if (std::find(first, last, c) == last) return false;
  }
  if (compound.link && (n.tag != Tag::kA || !doc_.Find(node, "href"))) return false;
  if (compound.never) return false;
  if ((compound.nthA != 0 || compound.nthB != 0 || compound.lastChild) &&
      !MatchesPlace(compound, node))
    return false;
  for (int i = 0; i < compound.attributeCount; ++i) {
    if (!MatchesAttribute(selector.attributes[compound.attributeBegin + i], node)) return false;
  }
  // A :not(...) is a compound of its own in selector.negated, tested on the same node with the
  // result reversed; a negative index means there is none.
  return compound.negated < 0 ||
         !MatchesCompound(selector, selector.negated[compound.negated], node);
}

// Right to left; a descendant combinator tries each ancestor in turn while the budget lasts.
bool Cascade::Matches(const Selector& selector, size_t compound, int node) {
  if (budget_ <= 0 || !MatchesCompound(selector, selector.compounds[compound], node))
    return false;
  if (compound + 1 == selector.compounds.size()) return true;
  const Compound& next = selector.compounds[compound + 1];
  // For "html body p" the climb reaches the body and still needs an html above it. The body stands
  // for that too, so the next compound is tested on the same node.
  if (node == Document::kBody && selector.compounds[compound].tag != Tag::kHtml && !next.anyTag &&
      next.tag == Tag::kHtml)
    return Matches(selector, compound + 1, node);
  bool child = selector.compounds[compound].childOfNext;
  // The first fitting ancestor may fail further left: for "ul > li b" the nearest li may sit in an
  // ol, and an outer li is then tried.
  for (int up = doc_.At(node).parent; up != kNoNode && budget_ > 0; up = doc_.At(up).parent) {
    if (Matches(selector, compound + 1, up)) return true;
    if (child) break;
  }
  return false;
}

const std::vector<const Declaration*>& Cascade::Matching(int node) {
  matched_.clear();
  rootCount_ = 0;
  if (Empty() || budget_ <= 0) return matched_;
  candidates_.clear();
  auto take = [&](const std::vector<uint32_t>& rules) {
    candidates_.insert(candidates_.end(), rules.begin(), rules.end());
  };
  const Keys& keys = keys_[node];
  if (keys.id >= 0) {
    if (auto it = byId_.find(keys.id); it != byId_.end()) take(it->second);
  }
  for (uint32_t k = 0; k < keys.classCount; ++k) {
    int c = classes_[keys.classBegin + k];
    if (auto it = byClass_.find(c); it != byClass_.end()) take(it->second);
  }
  take(byTag_[static_cast<size_t>(doc_.At(node).tag)]);
  if (node == Document::kBody) take(byTag_[static_cast<size_t>(Tag::kHtml)]);
  take(universal_);
  if (candidates_.empty()) return matched_;
  budget_ -= static_cast<long long>(candidates_.size());
  // Sorting by index restores page order and puts duplicates side by side for unique; an element
  // that repeats a class collects the same rules twice.
  std::sort(candidates_.begin(), candidates_.end());
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
  std::erase_if(candidates_,
                [&](uint32_t i) { return !Matches(sheets_.rules[i].selector, 0, node); });
  // The html element's rules first, as if the body inherited from it.
  auto rank = [&](uint32_t i) {
    const Selector& s = sheets_.rules[i].selector;
    bool html = !s.compounds.front().anyTag && s.compounds.front().tag == Tag::kHtml;
    // Bit 32 is set for rules whose key is not html, so those sort after the html ones whatever
    // their specificity.
    return static_cast<uint64_t>(!html) << 32 | s.specificity;
  };
  std::stable_sort(candidates_.begin(), candidates_.end(),
                   [&](uint32_t a, uint32_t b) { return rank(a) < rank(b); });
  for (uint32_t i : candidates_) {
    for (const Declaration& d : sheets_.blocks[sheets_.rules[i].block]) matched_.push_back(&d);
    // The html rules come first, so the size after the last of them is the length of their prefix
    // in matched_.
    if (rank(i) >> 32 == 0) rootCount_ = matched_.size();
  }
  return matched_;
}

// The attribute is looked for among all of the element's, and a value is compared character by
// character: both count against the page's budget.
bool Cascade::MatchesAttribute(const AttributeTest& test, int node) {
  std::optional<std::u16string_view> found;
  doc_.ForEachAttribute(node, [&](const Attribute& a) {
    --budget_;
    if (!found && a.name == test.name) found = a.value;
  });
  if (!found) return false;
  std::u16string_view v = *found, want = test.value;
  // A 640-character value sought for 9 characters costs 640 * 10 / 64 = 100.
  budget_ -= static_cast<long long>(v.size() * (want.size() + 1) / 64);
  if (test.op == 0) return true;
  if (test.op == '=') return v == want;
  if (want.empty()) return false;
  if (test.op == '^') return v.starts_with(want);
  if (test.op == '$') return v.ends_with(want);
  return v.find(want) != std::u16string_view::npos;
}

// The element's place among its parent's elements (text between them does not count). The
// places are numbered once for the whole page, when a rule first asks.
bool Cascade::MatchesPlace(const Compound& compound, int node) {
  if (compound.lastChild) {
    int next = doc_.At(node).next;
    while (next != kNoNode && doc_.At(next).tag == Tag::kText) next = doc_.At(next).next;
    if (next != kNoNode) return false;
  }
  if (compound.nthA == 0 && compound.nthB == 0) return true;
  if (places_.empty()) {
    const auto& nodes = doc_.Nodes();
    places_.assign(nodes.size(), 1);
    for (size_t i = 1; i < nodes.size(); ++i) {
      // A first child directly follows its parent in the node list, so each chain of siblings is
      // walked once, from its head.
      if (static_cast<size_t>(nodes[i].parent) + 1 != i) continue;  // not a first child
      uint32_t place = 0;
      for (int k = static_cast<int>(i); k != kNoNode; k = doc_.At(k).next) {
        if (doc_.At(k).tag != Tag::kText) places_[k] = ++place;
      }
    }
  }
  const int a = compound.nthA, offset = static_cast<int>(places_[node]) - compound.nthB;
  if (a == 0) return offset == 0;
  // For 2n+1 at place 3 the offset is 2: quotient 1, remainder 0, a match. For -n+3 at place 4 it
  // is 1, and the quotient -1 refuses it.
  return offset / a >= 0 && offset % a == 0;
}

}  // namespace kolomir::html
