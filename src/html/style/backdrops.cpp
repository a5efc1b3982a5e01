// Background pictures of a style.
#include <algorithm>

#include "base/text1250.h"
#include "html/style/declarations.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

constexpr int kMaxOffset = 10000;

// url(name), url("name") or url('name'); nothing for any other word.
std::optional<std::u16string_view> Url(std::u16string_view word) {
  if (word.size() < 5 || !EqualsIgnoreCase(word.substr(0, 4), "url(") || word.back() != ')')
    return std::nullopt;
  std::u16string_view name = Trim(word.substr(4, word.size() - 5));
  if (name.size() >= 2 && (name[0] == '"' || name[0] == '\'') && name.back() == name[0])
    name = name.substr(1, name.size() - 2);
  return name;
}

// 0 for none, else 1 + the repeat bits.
int Repeat(std::u16string_view word) {
  if (EqualsIgnoreCase(word, "repeat")) return 1 + 3;
  if (EqualsIgnoreCase(word, "repeat-x")) return 1 + 1;
  if (EqualsIgnoreCase(word, "repeat-y")) return 1 + 2;
  if (EqualsIgnoreCase(word, "no-repeat")) return 1 + 0;
  return 0;
}

// A keyword's percentage and the axis it belongs to (1 x, 2 y, 3 either); -1 for none.
int Keyword(std::u16string_view word, int& axis) {
  static constexpr struct {
    const char* name;
    int percent, axis;
  } kWords[] = {{"left", 0, 1},  {"right", 100, 1}, {"top", 0, 2},
                {"bottom", 100, 2}, {"center", 50, 3}};
  for (const auto& k : kWords) {
    if (EqualsIgnoreCase(word, k.name)) {
      axis = k.axis;
      return k.percent;
    }
  }
  return -1;
}

// One or two position words, keywords in either order; false when they are no position.
bool ReadPosition(const std::vector<std::u16string_view>& words, int emPx, Backdrop& out) {
  int value[2] = {50, 50};
  bool percent[2] = {true, true};
  int given = 0;
  bool swapped = false;
  for (std::u16string_view word : words) {
    if (given == 2) return false;
    int axis = 0;
    int p = Keyword(word, axis);
    if (p >= 0) {
      if (given == 0 && axis == 2) swapped = true;
      if (given == 1 && ((axis == 1 && !swapped) || (axis == 2 && swapped))) return false;
      value[given] = p;
      percent[given] = true;
    } else if (word.ends_with(u"%")) {
      std::optional<int> n = ParseInt(word.substr(0, word.size() - 1));
      if (!n) return false;
      value[given] = std::clamp(*n, -kMaxOffset, kMaxOffset);
      percent[given] = true;
    } else {
      std::optional<int> px = CssLengthPx(word, emPx, 0);
      if (!px) return false;
      value[given] = std::clamp(*px, -kMaxOffset, kMaxOffset);
      percent[given] = false;
    }
    ++given;
  }
  if (given == 0) return false;
  const int x = swapped && given == 2 ? 1 : 0;
  out.x = static_cast<int16_t>(value[x]);
  out.y = static_cast<int16_t>(value[1 - x]);
  out.percent = (percent[x] ? 1 : 0) | (percent[1 - x] ? 2 : 0);
  if (given == 1) out.y = 50, out.percent |= 2;  // one value: the other is centred
  return true;
}

}  // namespace

void ApplyBackdrop(const Declaration& d, int emPx, Backdrop& backdrop) {
  std::vector<std::u16string_view> words = CssWords(d.value);
  switch (d.property) {
    case Property::kBackgroundImage:
      if (words.size() == 1 && EqualsIgnoreCase(words[0], "none")) {
        backdrop.picture.clear();
      } else if (std::optional<std::u16string_view> url = words.size() == 1
                                                               ? Url(words[0])
                                                               : std::nullopt) {
        backdrop.picture = Utf16ToCp1250(*url);
      }
      break;
    case Property::kBackgroundRepeat:
      if (int r = words.size() == 1 ? Repeat(words[0]) : 0) backdrop.repeat = r - 1;
      break;
    case Property::kBackgroundPosition:
      ReadPosition(words, emPx, backdrop);
      break;
    case Property::kBackground: {
      // What the shorthand leaves out goes back to its initial value.
      Backdrop given;
      given.x = given.y = 0;
      std::vector<std::u16string_view> position;
      for (std::u16string_view word : words) {
        if (std::optional<std::u16string_view> url = Url(word)) {
          given.picture = Utf16ToCp1250(*url);
        } else if (int r = Repeat(word)) {
          given.repeat = r - 1;
        } else if (int axis = 0; Keyword(word, axis) >= 0 || word.ends_with(u"%") ||
                                 (!word.empty() && ((word[0] >= u'0' && word[0] <= u'9') || word[0] == u'-'))) {
          position.push_back(word);
        }
      }
      if (!position.empty() && !ReadPosition(position, emPx, given)) given.x = given.y = 0;
      if (position.empty()) given.percent = 3;
      backdrop = std::move(given);
      break;
    }
    default:
      break;
  }
}

const Backdrop* StyleSet::BackdropOf(int node) const {
  if (backdrops.empty()) return nullptr;
  auto found = std::lower_bound(backdrops.begin(), backdrops.end(), node,
                                [](const auto& entry, int n) { return entry.first < n; });
  return found != backdrops.end() && found->first == node ? &found->second : nullptr;
}

}  // namespace kolomir::html
