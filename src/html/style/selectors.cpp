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
      ids += compound.id >= 0;
      classes += static_cast<uint32_t>(compound.classes.size()) + compound.link + compound.root;
      types += !compound.anyTag;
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
      if (c != '.' && c != '#' && c != ':') break;
      ++pos_;
      std::u16string_view name = Name();
      if (name.empty() || name.size() > kMaxName) return false;
      if (c == ':') {
        // The view has no history: :visited never matches, and a link is always unvisited.
        if (EqualsIgnoreCase(name, "root") && (compound.anyTag || compound.tag == Tag::kHtml)) {
          compound.anyTag = false;
          compound.tag = Tag::kHtml;
          compound.root = true;
        } else if (EqualsIgnoreCase(name, "link")) {
          compound.link = true;
        } else {
          return false;
        }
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

  std::u16string_view text_;
  Atoms& atoms_;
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
