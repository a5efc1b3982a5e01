#include "html/style/style.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "html/style/cascade.h"
#include "html/style/declarations.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

// Font tag sizes 1..7 and heading sizes for a 16 px default; scaled for other defaults.
constexpr int kStepPx[8] = {0, 10, 13, 16, 18, 24, 32, 48};
constexpr int kHeadingPx[6] = {32, 24, 19, 16, 13, 11};
// GDI keeps no more of a face's name; a longer one would only cost copies.
constexpr size_t kFaceLength = 31;

// What the tag alone does to the font.
struct FontDefault {
  Tag tag;
  bool bold, italic, underline, strike, fixedPitch;
};

// The flags are added to the inherited ones, never cleared, so an i inside a b is both.
constexpr FontDefault kFontDefaults[] = {
    {Tag::kB, 1, 0, 0, 0, 0},         {Tag::kStrong, 1, 0, 0, 0, 0}, {Tag::kTh, 1, 0, 0, 0, 0},
    {Tag::kH1, 1, 0, 0, 0, 0},        {Tag::kH2, 1, 0, 0, 0, 0},     {Tag::kH3, 1, 0, 0, 0, 0},
    {Tag::kH4, 1, 0, 0, 0, 0},        {Tag::kH5, 1, 0, 0, 0, 0},     {Tag::kH6, 1, 0, 0, 0, 0},
    {Tag::kI, 0, 1, 0, 0, 0},         {Tag::kEm, 0, 1, 0, 0, 0},     {Tag::kCite, 0, 1, 0, 0, 0},
    {Tag::kDfn, 0, 1, 0, 0, 0},       {Tag::kVar, 0, 1, 0, 0, 0},    {Tag::kAddress, 0, 1, 0, 0, 0},
    {Tag::kU, 0, 0, 1, 0, 0},         {Tag::kIns, 0, 0, 1, 0, 0},    {Tag::kS, 0, 0, 0, 1, 0},
    {Tag::kStrike, 0, 0, 0, 1, 0},    {Tag::kDel, 0, 0, 0, 1, 0},    {Tag::kTt, 0, 0, 0, 0, 1},
    {Tag::kCode, 0, 0, 0, 0, 1},      {Tag::kKbd, 0, 0, 0, 0, 1},    {Tag::kSamp, 0, 0, 0, 0, 1},
    {Tag::kPre, 0, 0, 0, 0, 1},       {Tag::kXmp, 0, 0, 0, 0, 1},    {Tag::kListing, 0, 0, 0, 0, 1},
    {Tag::kPlaintext, 0, 0, 0, 0, 1},
};

bool IsHeading(Tag tag) {
  // Holds as long as kH1 to kH6 stand together in Tag; the index into kHeadingPx depends on the
  // same order.
  return tag >= Tag::kH1 && tag <= Tag::kH6;
}

bool TakesAlignAttribute(Tag tag) {
  return tag == Tag::kP || tag == Tag::kDiv || IsHeading(tag) || tag == Tag::kTd ||
         tag == Tag::kTh || tag == Tag::kTr || tag == Tag::kCaption;
}

std::optional<ListType> ListTypeOf(std::u16string_view value) {
  // The letters are compared with their case, since "a" and "A" name different numberings; the
  // words are not.
  if (value == u"1") return ListType::kDecimal;
  if (value == u"a") return ListType::kLowerAlpha;
  if (value == u"A") return ListType::kUpperAlpha;
  if (value == u"i") return ListType::kLowerRoman;
  if (value == u"I") return ListType::kUpperRoman;
  if (EqualsIgnoreCase(value, "disc")) return ListType::kDisc;
  if (EqualsIgnoreCase(value, "circle")) return ListType::kCircle;
  if (EqualsIgnoreCase(value, "square")) return ListType::kSquare;
  return std::nullopt;
}

class StyleComputer {
 public:
  StyleComputer(const Document& doc, const PageSettings& settings, const MediaView& media)
      : doc_(doc), settings_(settings), cascade_(doc, media) {}

  StyleSet Run() {
    const auto& nodes = doc_.Nodes();
    set_.styleOf.resize(nodes.size() * 4 + 3);
    Body();
    for (size_t i = 1; i < nodes.size(); ++i) {
      if (nodes[i].tag == Tag::kText) {
        SetStyle(static_cast<int>(i), set_.IndexOf(nodes[i].parent));
      } else {
        Element(static_cast<int>(i));
      }
    }
    set_.styles.shrink_to_fit();
    NarrowStyleNumbers(nodes.size());
    for (const Style& style : set_.styles) set_.anyLineHeight |= style.lineHeight != 0;
    return std::move(set_);
  }

 private:
  // While styles are computed, each node's number takes four bytes.
  void SetStyle(int node, uint32_t index) {
    std::memcpy(set_.styleOf.data() + static_cast<size_t>(node) * 4, &index, 4);
  }
  // Most pages have a few hundred styles at most: their numbers then take one or two bytes.
  void NarrowStyleNumbers(size_t nodes) {
    const int shift = set_.styles.size() <= 256 ? 0 : set_.styles.size() <= 65536 ? 1 : 2;
    if (shift == 2) return;
    uint8_t* bytes = set_.styleOf.data();
    for (size_t i = 0; i < nodes; ++i) {  // the low bytes come first
      if (shift == 0) {
        bytes[i] = bytes[i * 4];
      } else {
        std::memcpy(bytes + i * 2, bytes + i * 4, 2);
      }
    }
    set_.styleOf.resize((nodes << shift) + 3);
    set_.styleOf.shrink_to_fit();
    set_.indexShift = shift;
    set_.indexMask = shift == 0 ? 0xFF : 0xFFFF;
  }

  int StepPx(int step) const {
    // Entry 0 is unused, hence the clamp from 1. With a default of 20 px, step 5 gives 24 * 20 /
    // 16 = 30.
    return kStepPx[std::clamp(step, 1, 7)] * settings_.defFontSizePx / 16;
  }

  // Fonts are told apart by a face number, not by the face itself: a long face inherited by
  // many elements is then neither copied nor hashed for each of them.
  struct FontKey {
    int face;
    int sizePx;
    int flags;
    bool operator==(const FontKey&) const = default;
  };
  struct FontKeyHash {
    size_t operator()(const FontKey& k) const {
      return std::hash<long long>()((static_cast<long long>(k.face) << 36) ^
                                    (static_cast<long long>(k.sizePx) << 4) ^ k.flags);
    }
  };

  int InternFace(const std::u16string& face) {
    return faces_.try_emplace(face, static_cast<int>(faces_.size())).first->second;
  }

  // font.face is set only when the element names a face; otherwise it has inheritedFace. Once
  // the page has kMaxFonts, a face not seen yet is the inherited one, and a font not made yet
  // is the parent's.
  int Intern(FontDescription& font, int inheritedFace, int parentFont) {
    if (font.face.size() > kFaceLength) font.face.resize(kFaceLength);
    const bool full = set_.fonts.size() >= kMaxFonts;
    int face = inheritedFace;
    if (!font.face.empty() || inheritedFace < 0) {
      auto known = faces_.find(font.face);
      if (known != faces_.end())
        face = known->second;
      else if (!full)
        face = InternFace(font.face);
    }
    FontKey key{face, font.sizePx,
                font.bold | font.italic << 1 | font.underline << 2 | font.strike << 3 |
                    (font.letterSpacing + 128) << 4};
    if (full) {
      auto made = fontIndex_.find(key);
      return made != fontIndex_.end() ? made->second : parentFont;
    }
    auto [it, added] = fontIndex_.try_emplace(key, static_cast<int>(set_.fonts.size()));
    if (added) {
      if (font.face.empty() && face < static_cast<int>(faceHolder_.size()))
        font.face = set_.fonts[faceHolder_[face]].face;
      set_.fonts.push_back(std::move(font));
      faceOf_.push_back(face);
      if (face == static_cast<int>(faceHolder_.size())) faceHolder_.push_back(it->second);
    }
    return it->second;
  }

  std::optional<std::u16string_view> Attr(int node, std::string_view name) const {
    std::optional<Attribute> a = doc_.Find(node, name);
    return a ? std::optional(a->value) : std::nullopt;
  }

  void Body() {
    Style style;
    FontDescription font{settings_.defFontName, StepPx(3)};
    style.color = settings_.defText;
    linkColor_ = settings_.defLink;
    if (auto v = Attr(Document::kBody, "text")) style.color = ParseColor(*v).value_or(style.color);
    if (auto v = Attr(Document::kBody, "link")) linkColor_ = ParseColor(*v).value_or(linkColor_);
    if (auto v = Attr(Document::kBody, "bgcolor")) {
      if (auto c = ParseColor(*v)) {
        set_.background = *c;
        set_.hasBackground = true;
      }
    }
    // What an element without a background of its own stands on: colours with alpha blend
    // over it.
    style.background = set_.hasBackground ? set_.background : settings_.defBackground;
    remPx_ = font.sizePx;
    ApplyCss(Document::kBody, -1, font.sizePx, style, font);
    set_.pageBackdrop = std::move(backdrop_);
    backdrop_.picture.clear();
    if (set_.pageBackdrop.picture.empty()) set_.pageBackdrop = {doc_.BackgroundPicture()};
    if (style.hasBackground) {
      set_.background = style.background;
      set_.hasBackground = true;
      style.hasBackground = false;
    }
    style.font = Intern(font, -1, 0);
    SetStyle(Document::kBody, Share(style));
  }

  void TagDefaults(int node, Tag tag, Style& style, FontDescription& font);

  // A style's display as the element takes it: the parts of a table only for the elements of
  // a table (any other is then a block), a picture or a break stays inline; 0 for its own.
  static uint8_t OwnDisplay(Tag tag, Display own, uint8_t given) {
    auto display = static_cast<Display>(given - 1);
    auto tablePart = [](Display d) { return d >= Display::kTable && d <= Display::kCaption; };
    if (tablePart(display)) display = tablePart(own) ? own : Display::kBlock;
    if (tag == Tag::kImg && display != Display::kInline) display = Display::kBlock;
    if (display == own || own == Display::kNone || tag == Tag::kBr) return 0;
    return static_cast<uint8_t>(static_cast<uint8_t>(display) + 1);
  }
  void Attributes(int node, Tag tag, Style& style, FontDescription& font);
  // A positioned element put far off the page, clipped to nothing or shrunk to a pixel with
  // its overflow hidden is out of sight in browsers: it neither shows nor takes room.
  void OutOfSight(Style& style) {
    const uint8_t flags = box_.flags;
    box_.flags &= ~BoxStyle::kOffScreen;
    if (!(flags & BoxStyle::kPositioned)) return;
    const bool dot = (flags & BoxStyle::kClipped) && style.width > 0 && style.width <= 1 &&
                     box_.height > 0 && box_.height <= 1;
    if (((flags & BoxStyle::kOffScreen) || dot) && !style.hidden) style.hidden = Style::kOutOfSight;
  }
  void FontAttributes(int node, Tag tag, Style& style, FontDescription& font);

  void Element(int node) {
    const Node& n = doc_.At(node);
    const Style& parent = set_.Of(n.parent);
    Style style = parent;
    style.hasBackground = false;
    style.hidden = false;
    style.marginTop = style.marginRight = style.marginBottom = style.marginLeft = Style::kNoMargin;
    style.width = style.maxWidth = 0;
    std::fill(std::begin(style.padding), std::end(style.padding), int16_t{0});
    style.floatSide = style.clear = 0;
    style.paddingSet = false;
    style.display = 0;
    const Display own = InfoOf(n.tag).display;
    if (own != Display::kInline) style.verticalAlign = 0;
    const FontDescription& inherited = set_.fonts[parent.font];
    FontDescription font{u"",
                         inherited.sizePx,
                         inherited.bold,
                         inherited.italic,
                         inherited.underline,
                         inherited.strike,
                         inherited.letterSpacing};
    int parentSizePx = inherited.sizePx;
    TagDefaults(node, n.tag, style, font);
    Attributes(node, n.tag, style, font);
    box_ = BoxStyle{};
    ApplyCss(node, n.parent, parentSizePx, style, font);
    if (style.display) style.display = OwnDisplay(n.tag, own, style.display);
    OutOfSight(style);
    if (box_.borderStyles == 0) {  // "border: 0" on every element (a reset) keeps nothing
      const bool frames =
          n.tag == Tag::kTd || n.tag == Tag::kTh || n.tag == Tag::kTable || n.tag == Tag::kImg ||
          n.tag == Tag::kHr;
      BoxStyle kept;
      kept.flags = box_.flags & ~BoxStyle::kColorSet;
      if (!frames) kept.flags &= ~BoxStyle::kBorderSet;
      kept.height = box_.height;
      kept.minHeight = box_.minHeight;
      kept.minWidth = box_.minWidth;
      box_ = kept;
    }
    // Nor does "* {box-sizing: border-box}" where no size is given.
    if (style.width == 0 && style.maxWidth == 0 && box_.height == 0)
      box_.flags &= ~BoxStyle::kBorderBox;
    if (!(box_ == BoxStyle{})) set_.boxes.push_back({node, box_});
    if (!backdrop_.picture.empty()) {
      set_.backdrops.push_back({node, std::move(backdrop_)});
      backdrop_.picture.clear();
    }
    const int parentFont = set_.Of(n.parent).font;
    style.font = Intern(font, faceOf_[parentFont], parentFont);
    // Many elements (spans, links' inner tags, cells) look like their parent.
    if (style.hasBackground && InfoOf(n.tag).display == Display::kInline)
      set_.anyInlineBackground = true;
    if ((style.display ? static_cast<Display>(style.display - 1) : own) == Display::kInline &&
        ((style.marginLeft != Style::kNoMargin && style.marginLeft != 0) ||
         (style.marginRight != Style::kNoMargin && style.marginRight != 0) ||
         style.padding[1] != 0 || style.padding[3] != 0)) {
      set_.anyInlineSpacing = true;
      if (style.hasBackground) set_.anyInlineBackground = true;  // also where display makes it
    }
    uint32_t parentStyle = set_.IndexOf(n.parent);
    SetStyle(node, Same(set_.styles[parentStyle], style) ? parentStyle : Share(style));
  }

  // The number of the style, added when no node had it yet. An open-addressed table of numbers
  // finds it: a few bytes per style, where a map would cost more than the styles themselves.
  uint32_t Share(const Style& style) {
    // Most elements look like the one before them (cells of a row, words of one face).
    if (!set_.styles.empty() && Same(set_.styles[lastShared_], style)) return lastShared_;
    uint32_t hash = 0;
    for (uint32_t word : std::bit_cast<std::array<uint32_t, sizeof(Style) / 4>>(style))
      hash = (hash ^ word) * 0x9E3779B1u + (hash >> 15);
    if (set_.styles.size() * 2 >= shared_.size()) Rehash(shared_.empty() ? 64 : shared_.size() * 2);
    const size_t mask = shared_.size() - 1;
    size_t i = hash & mask;
    while (shared_[i] != 0 &&
           (hashes_[shared_[i] - 1] != hash || !Same(set_.styles[shared_[i] - 1], style)))
      i = (i + 1) & mask;
    if (shared_[i] == 0) {
      set_.styles.push_back(style);
      hashes_.push_back(hash);
      shared_[i] = static_cast<uint32_t>(set_.styles.size());
    }
    return lastShared_ = shared_[i] - 1;
  }
  static bool Same(const Style& a, const Style& b) {
    return std::memcmp(&a, &b, sizeof(Style)) == 0;
  }
  void Rehash(size_t size) {
    shared_.assign(size, 0);
    for (uint32_t k = 0; k < set_.styles.size(); ++k) {
      size_t i = hashes_[k] & (size - 1);
      while (shared_[i] != 0) i = (i + 1) & (size - 1);
      shared_[i] = k + 1;
    }
  }

  // Style sheets rank above presentational attributes and below the style attribute; then the
  // sheets' important declarations, then the attribute's. Custom properties are read first, so
  // that var() sees those of the element itself.
  void ApplyCss(int node, int parent, int parentSizePx, Style& style, FontDescription& font) {
    std::optional<std::u16string_view> attribute = Attr(node, "style");
    if (cascade_.Empty() && !attribute) {
      if (!envOf_.empty() && parent >= 0) envOf_[node] = envOf_[parent];
      return;
    }
    backdrop_ = Backdrop{};
    static const std::vector<const Declaration*> kNone;
    const std::vector<const Declaration*>& matched =
        cascade_.Empty() ? kNone : cascade_.Matching(node);
    size_t root = cascade_.Empty() ? 0 : cascade_.RootCount();
    std::vector<Declaration> own;
    if (attribute) own = ParseDeclarations(*attribute);
    ReadCustomProperties(node, parent, matched, own);
    // The font's size first: lengths in em are of the element's own size, whatever the order.
    // The body's font size in em is of the html element's size, which rem lengths also use.
    const bool body = node == Document::kBody;
    int bodyPx = parentSizePx;
    for (bool sizes : {true, false}) {
      for (bool important : {false, true}) {
        for (size_t i = 0; i < matched.size(); ++i) {
          if (body && sizes && i == root && !important) remPx_ = bodyPx = font.sizePx;
          if (matched[i]->important == important && SetsFontSize(*matched[i]) == sizes)
            Apply(*matched[i], node, i < root ? parentSizePx : bodyPx, style, font);
        }
        if (body && sizes && matched.size() == root && !important) remPx_ = bodyPx = font.sizePx;
        for (const Declaration& d : own) {
          if (d.important == important && SetsFontSize(d) == sizes)
            Apply(d, node, bodyPx, style, font);
        }
      }
    }
  }

  static bool SetsFontSize(const Declaration& d) {
    return d.property == Property::kFontSize || d.property == Property::kFont;
  }

  void Apply(const Declaration& d, int node, int parentSizePx, Style& style,
             FontDescription& font) {
    if (d.property == Property::kCustom) return;
    std::u16string_view text = d.value;
    std::optional<std::u16string> value;
    if (text.find(u"var(") != std::u16string_view::npos) {
      // A value that names a missing property cannot be computed: the property stays as it was.
      int env = envOf_.empty() ? -1 : envOf_[node];
      int steps = 0;
      value = Substitute(text, env, 0, steps);
      if (!value) return;
      text = *value;
    }
    if (d.property == Property::kFontFamily) return Family(text, font);
    if (!value && text.find(u"rem") == std::u16string_view::npos) {
      ApplyDeclaration(d, parentSizePx, style, font, &box_);
      if (d.property == Property::kBackground || d.property >= Property::kBackgroundImage)
        ApplyBackdrop(d, parentSizePx, backdrop_);
      return;
    }
    // Lengths in rem are lengths in em of the html element's size (a value that has both takes
    // its em as rem too).
    Declaration resolved{d.property, d.important, std::u16string(text), {}};
    const bool rem = resolved.value.find(u"rem") != std::u16string::npos;
    for (size_t at; (at = resolved.value.find(u"rem")) != std::u16string::npos;)
      resolved.value.erase(at, 1);
    const int own = font.sizePx;
    if (rem) font.sizePx = remPx_;
    ApplyDeclaration(resolved, rem ? remPx_ : parentSizePx, style, font, &box_);
    if (d.property == Property::kBackground || d.property >= Property::kBackgroundImage)
      ApplyBackdrop(resolved, rem ? remPx_ : parentSizePx, backdrop_);
    if (rem && !SetsFontSize(d)) font.sizePx = own;
  }

  // A list that names no face Windows has and no generic family gets the default face, as in
  // browsers; the face around it stays only for "inherit".
  void Family(std::u16string_view list, FontDescription& font) {
    if (!EqualsIgnoreCase(list, "inherit")) font.face = FaceOfFamilies(list, settings_.defFontName);
  }

  // Custom properties are inherited: an element that sets none shares its parent's set. A set
  // holds names and values as numbers into vars_, so copying one is cheap.
  struct Variable {
    std::u16string name, value;
  };
  static constexpr size_t kMaxVariables = 64;  // per element
  static constexpr size_t kMaxSets = 10000;    // per page
  static constexpr int kMaxDepth = 32;         // var() within var()
  static constexpr int kMaxSteps = 256;        // lookups for one value
  static constexpr size_t kMaxValue = 4096;    // characters of a value with its var()s replaced
  // Names compared for a whole page: far above what real pages need, a few tens of ms at worst.
  long long varBudget_ = 4'000'000;

  void ReadCustomProperties(int node, int parent, const std::vector<const Declaration*>& matched,
                            const std::vector<Declaration>& own) {
    bool any = false;
    for (const Declaration* d : matched) any |= d->property == Property::kCustom;
    for (const Declaration& d : own) any |= d.property == Property::kCustom;
    if (!any || sets_.size() >= kMaxSets) {
      if (!envOf_.empty()) envOf_[node] = parent >= 0 ? envOf_[parent] : -1;
      return;
    }
    if (envOf_.empty()) envOf_.assign(doc_.Nodes().size(), -1);
    int inherited = parent >= 0 ? envOf_[parent] : -1;
    std::vector<uint32_t> set = inherited >= 0 ? sets_[inherited] : std::vector<uint32_t>{};
    size_t firstOwn = vars_.size();
    auto define = [&](const Declaration& d) {
      if (d.property != Property::kCustom) return;
      vars_.push_back({d.name, d.value});
      uint32_t index = static_cast<uint32_t>(vars_.size() - 1);
      for (uint32_t& v : set) {
        if (vars_[v].name == d.name) {
          v = index;
          return;
        }
      }
      if (set.size() < kMaxVariables) set.push_back(index);
    };
    for (bool important : {false, true}) {
      for (const Declaration* d : matched)
        if (d->important == important) define(*d);
      for (const Declaration& d : own)
        if (d.important == important) define(d);
    }
    envOf_[node] = static_cast<int>(sets_.size());
    sets_.push_back(std::move(set));
    // The element's own values may use var() of each other; a cycle or a chain too long leaves
    // the property unset, as if it had never been given.
    std::vector<uint32_t>& mine = sets_.back();
    std::vector<std::optional<std::u16string>> resolved(mine.size());
    for (size_t k = 0; k < mine.size(); ++k) {
      if (mine[k] < firstOwn) continue;
      int steps = 0;
      resolved[k] = Substitute(vars_[mine[k]].value, envOf_[node], 0, steps);
    }
    size_t kept = 0;
    for (size_t k = 0; k < mine.size(); ++k) {
      if (mine[k] >= firstOwn) {
        if (!resolved[k]) continue;
        vars_[mine[k]].value = std::move(*resolved[k]);
      }
      mine[kept++] = mine[k];
    }
    mine.resize(kept);
  }

  const std::u16string* Lookup(int env, std::u16string_view name) {
    if (env < 0) return nullptr;
    varBudget_ -= static_cast<long long>(sets_[env].size()) + 1;
    for (uint32_t v : sets_[env]) {
      if (vars_[v].name == name) return &vars_[v].value;
    }
    return nullptr;
  }

  // The text with each var(--name[, fallback]) replaced; nothing when a name has no value and
  // no fallback, or the work passes its bounds. Past a bound (a cycle ends there) steps is
  // negative and no fallback is tried.
  std::optional<std::u16string> Substitute(std::u16string_view text, int env, int depth,
                                           int& steps) {
    if (steps < 0 || depth > kMaxDepth || varBudget_ <= 0) {
      steps = -1;
      return std::nullopt;
    }
    std::u16string out;
    size_t pos = 0;
    for (size_t at; (at = text.find(u"var(", pos)) != std::u16string_view::npos;) {
      out += text.substr(pos, at - pos);
      size_t close = at + 4;
      for (int open = 1; close < text.size(); ++close) {
        if (text[close] == '(') ++open;
        if (text[close] == ')' && --open == 0) break;
      }
      if (close >= text.size()) return std::nullopt;
      if (++steps > kMaxSteps) steps = -1;
      if (steps < 0) return std::nullopt;
      std::u16string_view inside = text.substr(at + 4, close - at - 4);
      size_t comma = inside.find(',');
      std::u16string_view name = Trim(inside.substr(0, comma));
      std::optional<std::u16string> value;
      if (const std::u16string* found = Lookup(env, name))
        value = Substitute(*found, env, depth + 1, steps);
      if (!value && steps >= 0 && comma != std::u16string_view::npos)
        value = Substitute(Trim(inside.substr(comma + 1)), env, depth + 1, steps);
      if (!value) return std::nullopt;
      out += *value;
      if (out.size() > kMaxValue) {
        steps = -1;
        return std::nullopt;
      }
      pos = close + 1;
    }
    out += text.substr(pos);
    return out;
  }

  const Document& doc_;
  const PageSettings& settings_;
  Cascade cascade_;
  StyleSet set_;
  std::unordered_map<FontKey, int, FontKeyHash> fontIndex_;
  std::unordered_map<std::u16string, int> faces_;
  std::vector<int> faceOf_;       // per font: its face number
  std::vector<int> faceHolder_;   // per face number: the first font with that face
  std::vector<uint32_t> shared_;  // style number + 1 by hash, 0 for none
  std::vector<uint32_t> hashes_;  // per style
  uint32_t lastShared_ = 0;
  std::vector<Variable> vars_;               // every custom property given, in page order
  std::vector<std::vector<uint32_t>> sets_;  // the properties an element sees, into vars_
  std::vector<int> envOf_;  // per node: its set, or -1; empty while the page has none
  Color linkColor_;
  BoxStyle box_;      // the element's, while its declarations are applied
  Backdrop backdrop_;  // likewise
  int baseStep_ = 3;  // moved by basefont
  int remPx_ = 16;    // the html element's font size
};

void StyleComputer::TagDefaults(int node, Tag tag, Style& style, FontDescription& font) {
  for (const FontDefault& d : kFontDefaults) {
    if (d.tag != tag) continue;
    font.bold |= d.bold;
    font.italic |= d.italic;
    font.underline |= d.underline;
    font.strike |= d.strike;
    if (d.fixedPitch) {
      // Browsers draw fixed-pitch text at 13/16 of the size around it, once.
      if (set_.fonts[set_.Of(doc_.At(node).parent).font].face != settings_.defPreFontName)
        font.sizePx = std::max(1, (font.sizePx * 13 + 8) / 16);
      font.face = settings_.defPreFontName;
    }
  }
  if (HasFlag(tag, kPreformatted)) style.whiteSpace = WhiteSpace::kPre;
  if (tag == Tag::kNobr) style.whiteSpace = WhiteSpace::kNowrap;
  if (tag == Tag::kSub) style.verticalAlign = kAlignSub;
  if (tag == Tag::kSup) style.verticalAlign = kAlignSuper;
  if (tag == Tag::kBig || tag == Tag::kSmall || tag == Tag::kSub || tag == Tag::kSup) {
    int step = style.sizeStep + (tag == Tag::kBig ? 1 : -1);
    style.sizeStep = static_cast<uint8_t>(std::clamp(step, 1, 7));
    font.sizePx = StepPx(style.sizeStep);
  }
  if (IsHeading(tag)) {
    int index = static_cast<int>(tag) - static_cast<int>(Tag::kH1);
    font.sizePx = kHeadingPx[index] * settings_.defFontSizePx / 16;
  }
  if (tag == Tag::kMark) {
    style.background = {255, 255, 0};
    style.hasBackground = true;
    style.color = {0, 0, 0};
  }
  if (tag == Tag::kFigure) {
    style.marginTop = style.marginBottom = static_cast<int16_t>(font.sizePx);
    style.marginLeft = style.marginRight = 40;
  }
  if (tag == Tag::kCenter || tag == Tag::kTh) style.align = Align::kCenter;
  if (tag == Tag::kTable) {
    style.align = Align::kLeft;  // cells do not inherit the table's place
  }
  if (tag == Tag::kTable && doc_.Quirks()) {
    // Nor, as old browsers drew it, the colour and size of a font tag around the table: it
    // starts from the body's.
    const Style& body = set_.Of(Document::kBody);
    style.color = body.color;
    style.sizeStep = body.sizeStep;
    font.sizePx = set_.fonts[body.font].sizePx;
  }
  if (tag == Tag::kUl || tag == Tag::kMenu || tag == Tag::kDir) {
    style.listDepth = static_cast<uint8_t>(std::min(style.listDepth + 1, 250));
    style.listType = style.listDepth == 1   ? ListType::kDisc
                     : style.listDepth == 2 ? ListType::kCircle
                                            : ListType::kSquare;
  }
  if (tag == Tag::kOl) style.listType = ListType::kDecimal;
  if (tag == Tag::kTd || tag == Tag::kTh) {  // a row's colour shows in its cells
    const Style& row = set_.Of(doc_.At(node).parent);
    style.hasBackground = row.hasBackground;
    style.background = row.background;
  }
  if (tag == Tag::kInput || tag == Tag::kSelect || tag == Tag::kTextarea || tag == Tag::kButton) {
    // Controls draw in the system's small font and black, whatever the text around them.
    font.face = tag == Tag::kTextarea ? settings_.defPreFontName : u"Arial";
    font.sizePx = 13;
    font.bold = font.italic = font.underline = font.strike = false;
    style.color = Color{};
  }
}

void StyleComputer::FontAttributes(int node, Tag tag, Style& style, FontDescription& font) {
  if (auto v = Attr(node, "face")) Family(*v, font);
  if (auto v = Attr(node, "size")) {
    std::u16string_view size = Trim(*v);
    if (auto n = ParseInt(size)) {
      bool relative = !size.empty() && (size[0] == '+' || size[0] == '-');
      int step = std::clamp(relative ? baseStep_ + *n : *n, 1, 7);
      if (tag == Tag::kBasefont) baseStep_ = step;
      style.sizeStep = static_cast<uint8_t>(step);
      font.sizePx = StepPx(step);
    }
  }
  if (auto v = Attr(node, "color")) style.color = ParseColor(*v).value_or(style.color);
}

void StyleComputer::Attributes(int node, Tag tag, Style& style, FontDescription& font) {
  auto align = TakesAlignAttribute(tag) ? Attr(node, "align") : std::nullopt;
  if (align && (EqualsIgnoreCase(*align, "center") || EqualsIgnoreCase(*align, "middle")))
    style.align = Align::kCenter;
  if (align && EqualsIgnoreCase(*align, "right")) style.align = Align::kRight;
  if (align && EqualsIgnoreCase(*align, "left")) style.align = Align::kLeft;
  if (align && EqualsIgnoreCase(*align, "justify")) style.align = Align::kJustify;
  if (tag == Tag::kFont || tag == Tag::kBasefont) FontAttributes(node, tag, style, font);
  std::optional<Attribute> href = tag == Tag::kA ? doc_.Find(node, "href") : std::nullopt;
  if (href) {
    style.link = static_cast<int>(set_.links.size());
    set_.links.push_back(LinkTarget(*href));
    style.color = linkColor_;
    font.underline = true;
  }
  if (auto v = Attr(node, "bgcolor")) {
    if (auto c = ParseColor(*v)) {
      style.background = *c;
      style.hasBackground = true;
    }
  }
  if ((tag == Tag::kTd || tag == Tag::kTh) && doc_.Find(node, "nowrap"))
    style.whiteSpace = WhiteSpace::kNowrap;
  bool list = tag == Tag::kUl || tag == Tag::kOl || tag == Tag::kLi || tag == Tag::kMenu ||
              tag == Tag::kDir;
  if (auto v = list ? Attr(node, "type") : std::nullopt)
    style.listType = ListTypeOf(Trim(*v)).value_or(style.listType);
}

}  // namespace

StyleSet ComputeStyles(const Document& doc, const PageSettings& settings, int viewWidth) {
  // Media conditions are in the page's pixels.
  MediaView media{
      viewWidth > 0 ? std::max(1, viewWidth * kDefaultDpi / std::max(settings.dpi, kDefaultDpi / 4))
                    : 0};
  return StyleComputer(doc, settings, media).Run();
}


}  // namespace kolomir::html
