/*
 * Parses one selector into compounds ordered from the element outwards, and numbers class and id
 * names so that they compare as integers. A SelectorReader walks the text with pos_, reading a
 * compound, then a combinator, and so on; attribute tests and :not() arguments collect in two
 * lists of the whole selector, to which compounds refer by index. Syntax it cannot read fails the
 * whole selector rather than leaving it to match too widely. The numbers compare only within one
 * Atoms table.
 */
#include "html/style/selectors.h"

#include <algorithm>
#include <string>

#include "html/style/values.h"

namespace kolomir::html {
namespace {

constexpr size_t kMaxCompounds = 16;
// Per compound for classes and for attribute tests, per selector for :not() arguments.
constexpr size_t kMaxClasses = 8;
constexpr size_t kMaxName = 128;

// A backslash is not among them, so an escape ends the name and Read() refuses what follows.
bool IsNameChar(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c >= 0x80;
}

bool IsBlank(char16_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Good for one Read(): pos_ is not rewound and the collected lists are moved into the result.
class SelectorReader {
 public:
  SelectorReader(std::u16string_view text, Atoms& atoms) : text_(Trim(text)), atoms_(atoms) {}

  std::optional<Selector> Read() {
    Selector selector;
    uint32_t ids = 0, classes = 0, types = 0;
    while (true) {
      Compound compound;
      if (!ReadCompound(compound)) return std::nullopt;
      Count(compound, ids, classes, types);
      selector.compounds.push_back(std::move(compound));
      if (selector.compounds.size() > kMaxCompounds) return std::nullopt;
      // The text is trimmed, so blanks crossed here lie between compounds: alone they mean
      // descendant, beside a '>' they mean nothing. A selector ending in '>' fails on the next
      // round, where no compound can be read.
      bool blank = SkipBlanks();
      if (pos_ >= text_.size()) break;
      bool child = text_[pos_] == '>';
      if (child) {
        ++pos_;
        SkipBlanks();
      } else if (!blank) {
        return std::nullopt;  // "+", "~", "[", an escape...
      }
      pendingChild_.push_back(child);
    }
    // Read left to right; matched right to left.
    std::reverse(selector.compounds.begin(), selector.compounds.end());
    std::reverse(pendingChild_.begin(), pendingChild_.end());
    // "ul > li a" gives a, li, ul with the flags false, true: li must have ul as its parent, while
    // a may lie at any depth under li. There is one flag fewer than compounds, and the leftmost
    // compound keeps its default false.
    for (size_t i = 0; i < pendingChild_.size(); ++i)
      selector.compounds[i].childOfNext = pendingChild_[i];
    // Each count is capped at 255 so that it cannot carry into the next digit: 256 classes would
    // otherwise weigh as much as an id. "#a .b p" counts 1, 1, 1, which is 65793.
    selector.specificity =
        std::min(ids, 255u) << 16 | std::min(classes, 255u) << 8 | std::min(types, 255u);
    selector.attributes = std::move(attributes_);
    selector.negated = std::move(negated_);
    return selector;
  }

 private:
  // :not() counts as its argument.
  void Count(const Compound& c, uint32_t& ids, uint32_t& classes, uint32_t& types) const {
    ids += c.id >= 0;
    classes += static_cast<uint32_t>(c.classes.size()) + c.attributeCount + c.link + c.root +
               c.never + c.lastChild + (c.nthA != 0 || c.nthB != 0);
    types += !c.anyTag;
    // This goes one level deep, as a :not() inside a :not() is refused.
    if (c.negated >= 0) Count(negated_[c.negated], ids, classes, types);
  }

  bool SkipBlanks() {
    size_t start = pos_;
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    return pos_ > start;
  }

  std::u16string_view Name() {
    size_t start = pos_;
    while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  bool ReadCompound(Compound& compound) {
    bool any = false;
    if (pos_ < text_.size() && text_[pos_] == '*') {
      ++pos_;
      any = true;
    } else if (std::u16string_view name = Name(); !name.empty()) {
      // Must come before the loop, whose buffer holds kMaxName characters.
      if (name.size() > kMaxName) return false;
      char lower[kMaxName];
      for (size_t i = 0; i < name.size(); ++i) {
        char16_t c = name[i];
        lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32)
                                        : (c < 0x80 ? static_cast<char>(c) : '?');
      }
      const TagInfo& info = LookupTag(std::string_view(lower, name.size()));
      if (info.tag == Tag::kUnknown) return false;  // no such element is ever in the tree
      compound.anyTag = false;
      compound.tag = info.tag;
      any = true;
    }
    while (pos_ < text_.size()) {
      char16_t c = text_[pos_];
      if (c != '.' && c != '#' && c != ':' && c != '[') break;
      ++pos_;
      if (c == '[') {
        if (!ReadAttribute(compound)) return false;
        any = true;
        continue;
      }
      std::u16string_view name = Name();
      // The second colon of ::before gives an empty name, so pseudo-elements are refused here;
      // :before, with one colon, goes on and becomes a compound that never matches.
      if (name.empty() || name.size() > kMaxName) return false;
      if (c == ':') {
        if (!ReadPseudoClass(name, compound)) return false;
      } else if (c == '#') {
        compound.id = atoms_.Intern(name);
      } else {
        if (compound.classes.size() >= kMaxClasses) return false;
        compound.classes.push_back(atoms_.Intern(name));
      }
      any = true;
    }
    return any;
  }

  // The view has no history and no pointer over the page: a link is always unvisited, and
  // :hover and its kind never match.
  bool ReadPseudoClass(std::u16string_view name, Compound& compound) {
    // On another type, as in p:root, this test fails and the name falls through to the branch that
    // sets never.
    if (EqualsIgnoreCase(name, "root") && (compound.anyTag || compound.tag == Tag::kHtml)) {
      compound.anyTag = false;
      compound.tag = Tag::kHtml;
      compound.root = true;
    } else if (EqualsIgnoreCase(name, "link")) {
      compound.link = true;
    } else if (EqualsIgnoreCase(name, "first-child")) {
      compound.nthA = 0;
      compound.nthB = 1;
    } else if (EqualsIgnoreCase(name, "last-child")) {
      compound.lastChild = true;
    } else if (pos_ >= text_.size() || text_[pos_] != '(') {
      // Any other: :hover, :focus and the like, or one the engine does not know, which drops
      // its rule all the same.
      compound.never = true;
      return true;
    } else {
      size_t close = text_.find(')', pos_);
      if (close == std::u16string_view::npos) return false;
      std::u16string_view inside = Trim(text_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      if (EqualsIgnoreCase(name, "nth-child")) return ReadNth(inside, compound);
      if (!EqualsIgnoreCase(name, "not") || inNot_ || compound.negated >= 0 ||
          negated_.size() >= kMaxClasses)
        return false;
      // A simple selector, so no parenthesis inside: :not(.a) but not :not(:not(p)). Read here
      // by this reader, moved onto the argument and back.
      std::u16string_view text = text_;
      size_t pos = pos_;
      text_ = inside;
      pos_ = 0;
      inNot_ = true;
      Compound argument;
      // The argument must fill the brackets: :not(.a, .b) stops at the comma and is refused. Its
      // attribute tests join the same attributes_ list as those outside the brackets.
      bool read = ReadCompound(argument) && pos_ == text_.size();
      text_ = text;
      pos_ = pos;
      inNot_ = false;
      if (!read) return false;
      compound.negated = static_cast<int8_t>(negated_.size());
      negated_.push_back(std::move(argument));
    }
    return true;
  }

  // odd, even, 3, n+2, -n+3, 2n + 1.
  static bool ReadNth(std::u16string_view t, Compound& compound) {
    int a = 2, b = EqualsIgnoreCase(t, "odd") ? 1 : 0;
    if (!EqualsIgnoreCase(t, "odd") && !EqualsIgnoreCase(t, "even")) {
      // "-n+3" splits into the head "-", so a = -1, and the rest "+3", so b = 3, which picks
      // children 3, 2 and 1. "2n" has no rest and keeps b = 0. Without an n the number is b alone:
      // "3" ends as a = 0, b = 3.
      size_t n = std::min(t.find_first_of(u"nN"), t.size());
      std::u16string_view head = Trim(t.substr(0, n));
      std::optional<int> value = ParseInt(head);
      // Before the n, a bare sign or nothing is one.
      if (!value && (n == t.size() || head.size() > 1 || (head.size() == 1 && head[0] != '+' && head[0] != '-')))
        return false;
      a = value ? *value : head == u"-" ? -1 : 1;
      if (n == t.size()) {
        b = a;
        a = 0;
      } else if (std::u16string_view rest = Trim(t.substr(n + 1)); !rest.empty()) {
        value = ParseInt(Trim(rest.substr(1)));
        if (!value || (rest[0] != '+' && rest[0] != '-')) return false;
        b = rest[0] == '-' ? -*value : *value;
      }
    }
    // :nth-child(0) leaves both at zero, which these fields also use for no condition at all;
    // never tells the two apart.
    compound.nthA = a;
    compound.nthB = b;
    // No element is the zeroth child or before it.
    compound.never = a == 0 && b <= 0;
    return true;
  }

  // After "[": name, then an operator and a value, quoted or not.
  bool ReadAttribute(Compound& compound) {
    SkipBlanks();
    std::u16string_view name = Name();
    std::vector<AttributeTest>& all = attributes_;
    // Attribute names are kept in lower case; pages write them so in sheets.
    if (name.empty() || name.size() > kMaxName || compound.attributeCount >= kMaxClasses ||
        all.size() >= 255 || LowerAscii(name) != name)
      return false;
    AttributeTest test{name, {}, 0};
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] != ']') {
      // The first character alone is kept, so ^= is stored as '^'. The operators ~= and |= are
      // refused.
      test.op = text_[pos_];
      if (test.op != '=') {
        if (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '=' ||
            std::u16string_view(u"^$*").find(test.op) == std::u16string_view::npos)
          return false;
        ++pos_;
      }
      ++pos_;
      SkipBlanks();
      if (pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\'')) {
        size_t close = text_.find(text_[pos_], pos_ + 1);
        if (close == std::u16string_view::npos) return false;
        test.value = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
      } else {
        test.value = Name();
      }
      // Escapes are not read; a value longer than a name is no real page's.
      if (test.value.find('\\') != std::u16string::npos || test.value.size() > kMaxName)
        return false;
      SkipBlanks();
    }
    // A flag after the value, as in [type="a" i], is refused here, as is a bracket left open.
    if (pos_ >= text_.size() || text_[pos_] != ']') return false;
    ++pos_;
    if (compound.attributeCount == 0) compound.attributeBegin = static_cast<uint8_t>(all.size());
    // A compound's tests must be one unbroken run, since it stores just a start and a count. In
    // [a]:not([b])[c] the argument has put b at index 1, so c would land at 2 where 0 + 1 is
    // expected, and the selector is refused.
    if (compound.attributeBegin + compound.attributeCount++ != all.size()) return false;
    all.push_back(test);
    return true;
  }

  std::u16string_view text_;
  Atoms& atoms_;
  bool inNot_ = false;  // reading the argument of :not()
  std::vector<AttributeTest> attributes_;
  std::vector<Compound> negated_;
  size_t pos_ = 0;
  std::vector<bool> pendingChild_;
};

}  // namespace

// Lowered into a buffer kept between calls: a name already known costs no copy.
const std::u16string& Atoms::Lowered(std::u16string_view name) const {
  // The reference returned is good until the next call overwrites the buffer. Find() writes it
  // too, though const, so two threads must not use one Atoms at once.
  lowered_.assign(name);
  for (char16_t& c : lowered_) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
  }
  return lowered_;
}

int Atoms::Intern(std::u16string_view name) {
  // The size is taken before the insertion, so new names get 0, 1, 2 and so on; a known name keeps
  // its number.
  return numbers_.try_emplace(Lowered(name), static_cast<int>(numbers_.size())).first->second;
}

int Atoms::Find(std::u16string_view name) const {
  // Adds nothing, unlike Intern(), so looking up unknown names does not grow the table.
  auto it = numbers_.find(Lowered(name));
  return it == numbers_.end() ? -1 : it->second;
}

std::optional<Selector> ParseSelector(std::u16string_view text, Atoms& atoms) {
  // Names interned before a failure stay in atoms: ".a + .b" gives no selector but leaves a number
  // for "a".
  return SelectorReader(text, atoms).Read();
}

}  // namespace kolomir::html
