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

// A position word as a percentage (or pixels, *percent false) and the axis a keyword names: 1
// across, 2 down, 0 either; nothing when it is no position.
std::optional<int> PositionWord(std::u16string_view word, int emPx, bool* percent, int* axis) {
  static constexpr const char* kWords[] = {"left", "right", "top", "bottom", "center"};
  *percent = true;
  for (int k = 0; k < 5; ++k) {
    if (EqualsIgnoreCase(word, kWords[k])) {
      *axis = k < 2 ? 1 : k < 4 ? 2 : 0;
      return k == 4 ? 50 : k % 2 * 100;
    }
  }
  *axis = 0;
  if (word.ends_with(u"%")) return ParseInt(word.substr(0, word.size() - 1));
  *percent = false;
  return CssLengthPx(word, emPx, 0);
}

}  // namespace

void ApplyBackdrop(const Declaration& d, int emPx, Backdrop& backdrop) {
  static constexpr const char* kRepeats[] = {"no-repeat", "repeat-x", "repeat-y", "repeat"};
  // What the shorthand leaves out goes back to its initial value.
  if (d.property == Property::kBackground) backdrop = Backdrop{};
  Backdrop& out = backdrop;
  int value[2] = {0, 50}, axes[2] = {0, 0}, given = 0;
  bool percent[2] = {true, true};
  for (std::u16string_view word : CssWords(d.value)) {
    if (std::optional<std::u16string_view> url = Url(word)) {
      out.picture = Utf16ToCp1250(*url);
      continue;
    }
    if (EqualsIgnoreCase(word, "none")) out.picture.clear();
    for (uint8_t r = 0; r < 4; ++r) {
      if (EqualsIgnoreCase(word, kRepeats[r])) out.repeat = r;
    }
    bool isPercent = true;
    int axis = 0;
    std::optional<int> v = given < 2 ? PositionWord(word, emPx, &isPercent, &axis) : std::nullopt;
    if (v) {
      value[given] = std::clamp(*v, -kMaxOffset, kMaxOffset);
      percent[given] = isPercent;
      axes[given++] = axis;
    }
  }
  if (given > 0 && (d.property == Property::kBackground ||
                    d.property == Property::kBackgroundPosition)) {
    // Keywords may come in either order: "top right" is "right top".
    const int x = axes[0] == 2 || axes[1] == 1 ? 1 : 0;
    out.x = static_cast<int16_t>(value[x]);
    out.y = static_cast<int16_t>(value[1 - x]);
    out.percent = (percent[x] ? 1 : 0) | (percent[1 - x] ? 2 : 0);
  }
}

const Backdrop* StyleSet::BackdropOf(int node) const {
  if (backdrops.empty()) return nullptr;
  auto found = std::lower_bound(backdrops.begin(), backdrops.end(), node,
                                [](const auto& entry, int n) { return entry.first < n; });
  return found != backdrops.end() && found->first == node ? &found->second : nullptr;
}

}  // namespace kolomir::html
