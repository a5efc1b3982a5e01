#include "html/style/selectors.h"

#include <algorithm>
#include <string>

#include "html/style/values.h"

namespace kolomir::html {
namespace {

constexpr size_t kMaxCompounds = 16;
constexpr size_t kMaxClasses = 8;
constexpr size_t kMaxName = 128;

bool IsNameChar(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c >= 0x80;
}

bool IsBlank(char16_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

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
    for (size_t i = 0; i < pendingChild_.size(); ++i)
      selector.compounds[i].childOfNext = pendingChild_[i];
    selector.specificity =
        std::min(ids, 255u) << 16 | std::min(classes, 255u) << 8 | std::min(types, 255u);
    return selector;
  }

 private:
  static void Count(const Compound& c, uint32_t& ids, uint32_t& classes, uint32_t& types) {
    ids += c.id >= 0;
    classes += static_cast<uint32_t>(c.classes.size() + c.attributes.size()) + c.link + c.root +
               c.never + c.lastChild + (c.nthA != 0 || c.nthB != 0);
    types += !c.anyTag;
    uint32_t most[3] = {};  // :not() counts as its most specific argument
    for (const Compound& inner : c.notAny) {
      uint32_t one[3] = {};
      Count(inner, one[0], one[1], one[2]);
      if (std::lexicographical_compare(most, most + 3, one, one + 3)) std::copy(one, one + 3, most);
    }
    ids += most[0];
    classes += most[1];
    types += most[2];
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
      if (name.size() > kMaxName) return false;
      std::string lower;
      for (char16_t c : name)
        lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32)
                                             : (c < 0x80 ? static_cast<char>(c) : '?'));
      const TagInfo& info = LookupTag(lower);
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
      if (name.empty() || name.size() > kMaxName) return false;
      if (c == ':') {
        if (!ReadPseudoClass(name, compound)) return false;
      } else if (c == '#') {
        compound.id = atoms_.Intern(LowerAscii(name));
      } else {
        if (compound.classes.size() >= kMaxClasses) return false;
        compound.classes.push_back(atoms_.Intern(LowerAscii(name)));
      }
      any = true;
    }
    return any;
  }

  // The view has no history and no pointer over the page: a link is always unvisited, and
  // :hover and its kind never match.
  bool ReadPseudoClass(std::u16string_view name, Compound& compound) {
    static constexpr std::string_view kNever[] = {"visited", "hover",         "active",
                                                  "focus",   "focus-visible", "focus-within",
                                                  "target",  "checked",       "disabled"};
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
    } else if (std::find_if(std::begin(kNever), std::end(kNever), [&](std::string_view n) {
                 return EqualsIgnoreCase(name, n);
               }) != std::end(kNever)) {
      compound.never = true;
    } else {
      size_t close = pos_ < text_.size() && text_[pos_] == '(' ? text_.find(')', pos_) : 0;
      if (close == 0 || close == std::u16string_view::npos) return false;
      std::u16string_view inside = Trim(text_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      if (EqualsIgnoreCase(name, "nth-child")) return ReadNth(inside, compound);
      if (!EqualsIgnoreCase(name, "not") || depth_ > 0) return false;
      // Simple selectors only, so no parenthesis inside: :not(.a, p) but not :not(:not(p)).
      while (!inside.empty()) {
        size_t comma = std::min(inside.find(','), inside.size());
        SelectorReader inner(inside.substr(0, comma), atoms_);
        inner.depth_ = 1;
        Compound one;
        if (!inner.ReadCompound(one) || inner.pos_ < inner.text_.size()) return false;
        if (compound.notAny.size() >= kMaxClasses) return false;
        compound.notAny.push_back(std::move(one));
        inside.remove_prefix(std::min(comma + 1, inside.size()));
      }
      return !compound.notAny.empty();
    }
    return true;
  }

  // odd, even, 3, n+2, -n+3, 2n + 1.
  static bool ReadNth(std::u16string_view text, Compound& compound) {
    std::u16string t;
    for (char16_t c : text) {
      if (!IsBlank(c)) t.push_back(c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + 32) : c);
    }
    int a = 0, b = 0;
    if (t == u"odd") {
      a = 2, b = 1;
    } else if (t == u"even") {
      a = 2;
    } else {
      size_t n = t.find('n');
      std::u16string_view rest = t;
      if (n != std::u16string::npos) {
        std::u16string_view factor = rest.substr(0, n);
        if (factor.empty() || factor == u"+") {
          a = 1;
        } else if (factor == u"-") {
          a = -1;
        } else {
          std::optional<int> f = ParseInt(factor);
          if (!f || factor.find_first_not_of(u"+-0123456789") != std::u16string_view::npos)
            return false;
          a = *f;
        }
        rest.remove_prefix(n + 1);
        if (rest.empty()) rest = u"0";
        if (rest[0] != '+' && rest[0] != '-' && rest != u"0") return false;
      }
      std::optional<int> offset = ParseInt(rest);
      if (!offset || rest.find_first_not_of(u"+-0123456789") != std::u16string_view::npos)
        return false;
      b = *offset;
    }
    if (a == 0 && b <= 0) {
      compound.never = true;  // no element is the zeroth child
      return true;
    }
    compound.nthA = std::clamp(a, -100000, 100000);
    compound.nthB = std::clamp(b, -100000, 100000);
    if (compound.nthA == 0 && compound.nthB == 0) compound.never = true;
    return true;
  }

  // After "[": name, then an operator and a value, quoted or not, and an "i" for any case.
  bool ReadAttribute(Compound& compound) {
    SkipBlanks();
    std::u16string_view name = Name();
    if (name.empty() || name.size() > kMaxName || compound.attributes.size() >= kMaxClasses)
      return false;
    AttributeTest test;
    for (char16_t c : name) test.name.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c < 0x80 ? c : '?'));
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] != ']') {
      char16_t op = text_[pos_];
      if (op == '=') {
        test.op = '=';
        ++pos_;
      } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '=' &&
                 std::u16string_view(u"~^$*|").find(op) != std::u16string_view::npos) {
        test.op = static_cast<char>(op);
        pos_ += 2;
      } else {
        return false;
      }
      SkipBlanks();
      if (pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\'')) {
        size_t close = text_.find(text_[pos_], pos_ + 1);
        if (close == std::u16string_view::npos) return false;
        test.value = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
      } else {
        test.value = Name();
        if (test.value.empty()) return false;
      }
      // Escapes are not read; a value longer than a name is no real page's.
      if (test.value.find('\\') != std::u16string::npos || test.value.size() > kMaxName)
        return false;
      SkipBlanks();
      if (pos_ < text_.size() && (text_[pos_] == 'i' || text_[pos_] == 'I')) {
        test.ignoreCase = true;
        ++pos_;
        SkipBlanks();
      }
    }
    if (pos_ >= text_.size() || text_[pos_] != ']') return false;
    ++pos_;
    compound.attributes.push_back(std::move(test));
    return true;
  }

  std::u16string_view text_;
  Atoms& atoms_;
  int depth_ = 0;
  size_t pos_ = 0;
  std::vector<bool> pendingChild_;
};

}  // namespace

int Atoms::Intern(std::u16string_view name) {
  auto [it, added] = numbers_.try_emplace(std::u16string(name), static_cast<int>(numbers_.size()));
  return it->second;
}

int Atoms::Find(std::u16string_view name) const {
  auto it = numbers_.find(std::u16string(name));
  return it == numbers_.end() ? -1 : it->second;
}

std::optional<Selector> ParseSelector(std::u16string_view text, Atoms& atoms) {
  return SelectorReader(text, atoms).Read();
}

}  // namespace kolomir::html
