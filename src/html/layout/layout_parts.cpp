// Small pieces of the layout: float edges, pictures, list markers, rules, slots.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "html/layout/layout.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

// The gap, the margin and the placeholder size are page pixels and pass through Px before use.
constexpr int kMarkerGap = 8;
constexpr int kRuleMargin = 8;
// Applied to sizes that are already scaled, so this limit is in screen pixels.
constexpr int kMaxPictureSide = 16384;
constexpr int kPlaceholderSize = 16;  // a picture that cannot be read and has no size given

// A missing picture's ALT text as it is drawn in its frame: blanks collapsed, trimmed.
std::u16string AltText(const Document& doc, int node) {
  std::u16string text;
  std::optional<Attribute> alt = doc.Find(node, "alt");
  if (!alt) return text;
  // The cap also keeps the length within the 16 bits that AddAltText stores it in.
  constexpr size_t kMaxAlt = 1000;  // more never shows inside a frame
  // Starting as if after a blank drops leading blanks, and a run of blanks leaves one space: "  a
  // \n b " becomes "a b" once the trailing space is cut.
  bool blank = true;
  for (char16_t c : alt->value) {
    if (text.size() >= kMaxAlt) break;
    bool isBlank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    if (isBlank && blank) continue;
    text.push_back(isBlank ? u' ' : c);
    blank = isBlank;
  }
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

}  // namespace

// A band has at least one pixel, so an empty line at y = 10 still tests [10, 11): a float with its
// top at 10 counts, one with its bottom at 10 does not. Floats from both sides may leave left
// greater than right, which the caller has to check.
std::pair<int, int> Flow::Edges(int y, int height, int left, int right) const {
  for (const FloatBox& f : floats) {
    if (f.box.top >= y + std::max(height, 1) || f.box.bottom <= y) continue;
    if (f.left)
      left = std::max(left, f.box.right);
    else
      right = std::min(right, f.box.left);
  }
  return {left, right};
}

// Never moves up: with no matching float the given y comes back.
int Flow::ClearY(int y, bool left, bool right) const {
  for (const FloatBox& f : floats) {
    if ((f.left && left) || (!f.left && right)) y = std::max(y, f.box.bottom);
  }
  return y;
}

// A float ending exactly at y goes too, since Edges and NextBottom would skip it from here down
// anyway.
void Flow::Prune(int y) {
  std::erase_if(floats, [y](const FloatBox& f) { return f.box.bottom <= y; });
}

// Uses the same band test as Edges, so a result other than -1 is always below y and a caller that
// moves there makes progress.
int Flow::NextBottom(int y, int height) const {
  int next = -1;
  for (const FloatBox& f : floats) {
    if (f.box.top >= y + std::max(height, 1) || f.box.bottom <= y) continue;
    if (next < 0 || f.box.bottom < next) next = f.box.bottom;
  }
  return next;
}

// The slot is known by its index, not its address, because later items may make the vector move
// its storage.
size_t Layouter::Reserve() {
  page_.items_.push_back(DisplayItem{});
  return page_.items_.size() - 1;
}

// Sizes are settled in order: attributes, the style over them, the picture's own size for what is
// left, then the proportions, the style's maximum width and the limits. The result is in screen
// pixels.
Layouter::ImageBox Layouter::ImageBoxOf(int node, int availWidth) {
  ImageBox image;
  auto number = [&](std::string_view name) -> std::optional<Length> {
    std::optional<Attribute> a = doc_.Find(node, name);
    return a ? ParseLength(a->value) : std::nullopt;
  };
  auto width = number("width");
  auto height = number("height");
  const Style& style = StyleOf(node);
  // A negative style width is a percentage and 0 means none: -50 becomes 50 percent.
  if (style.width != 0) width = Length{std::abs(style.width), style.width < 0};
  if (const int16_t given = BoxOf(node).height; given > 0) height = Length{given, false};
  std::optional<Attribute> src = doc_.Find(node, "src");
  std::optional<PictureSize> natural = src ? pictureSizes_.SizeOf(LinkTarget(*src)) : std::nullopt;
  image.broken = !natural;
  int w = Px(natural ? natural->width : kPlaceholderSize);
  int h = Px(natural ? natural->height : kPlaceholderSize);
  // Without an alt attribute the placeholder square stays; an alt that is present but empty gives
  // 0 by 0.
  if (!natural && !width && !height && doc_.Find(node, "alt")) {
    // No size given: the frame fits its ALT text on one line (no wider than the line, below),
    // as browsers size it; an empty ALT takes no room.
    std::u16string alt = AltText(doc_, node);
    FontId font = Font(style.font);
    FontInfo info = Info(font);
    w = alt.empty() ? 0 : metrics_.TextWidth(font, alt) + Px(kPlaceholderSize);
    h = alt.empty() ? 0 : info.ascent + info.descent;
    image.altSized = !alt.empty();
    // AltText leaves single spaces only, so each step is one word. After the last word find
    // returns npos, min turns that into the end of the text, and from then passes it and stops the
    // loop.
    for (size_t from = 0; from < alt.size();) {
      size_t to = std::min(alt.find(u' ', from), alt.size());
      image.narrowest =
          std::max(image.narrowest,
                   metrics_.TextWidth(font, std::u16string_view(alt).substr(from, to - from)));
      from = to + 1;
    }
    // The widest word gets the same extra room as the whole text, and never exceeds the full
    // width.
    image.narrowest = std::min(w, image.narrowest + Px(kPlaceholderSize));
  }
  // From here the given lengths are in the same units as w and h, which the proportions below
  // need.
  width = Px(width);
  height = Px(height);
  image.width = width ? (width->percent ? availWidth * width->value / 100 : width->value) : w;
  // No containing height is known here, so a percentage height falls back to the picture's own.
  image.height = height ? (height->percent ? h : height->value) : h;
  // One given side scales the other: a 200 by 100 picture with width 50 gets height 100 * 50 / 200
  // = 25. The product is 64-bit so that large sizes do not overflow.
  if (width && !height && w > 0) image.height = static_cast<int>(int64_t{h} * image.width / w);
  if (height && !width && h > 0 && !height->percent)
    image.width = static_cast<int>(int64_t{w} * image.height / h);
  // A negative maximum is a percentage of the available width: -50 of 400 gives 200, and a 300 by
  // 150 picture shrinks to 200 by 100.
  if (int most = style.maxWidth < 0 ? availWidth * -style.maxWidth / 100 : Px(style.maxWidth);
      style.maxWidth != 0 && image.width > most) {
    image.height = static_cast<int>(int64_t{image.height} * most / image.width);
    image.width = most;
  }
  image.width = std::clamp(image.width, 0, kMaxPictureSide);
  image.height = std::clamp(image.height, 0, kMaxPictureSide);
  image.hspace = Px(std::clamp(number("hspace").value_or(Length{}).value, 0, 1000));
  image.vspace = Px(std::clamp(number("vspace").value_or(Length{}).value, 0, 1000));
  auto border = number("border");
  // A picture in a link gets a border of 2 unless its border attribute says otherwise; border=0
  // removes it.
  image.border = Px(std::clamp(border ? border->value : (StyleOf(node).link >= 0 ? 2 : 0), 0, 100));
  if (BoxOf(node).flags & BoxStyle::kBorderSet) {  // "img {border:0}" and the like; one width
    // The box holds a single border width, so the widest side counts: 1, 4, 1, 1 gives 4. These
    // widths are already scaled; only the limit needs Px.
    const std::array<int, 4> sides = BorderWidths(node);
    image.border = std::min(*std::max_element(sides.begin(), sides.end()), Px(100));
  }
  // Comes last because it needs the final spacing and border: with 100 available, hspace 5 and
  // border 1, the frame gets at most 88 and the outer box fits the line.
  if (image.altSized && availWidth > 0)
    image.width =
        std::min(image.width, std::max(0, availWidth - 2 * (image.hspace + image.border)));
  return image;
}

void Layouter::PlacePicture(int node, const ImageBox& image, int x, int y) {
  const Style& style = StyleOf(node);
  if (style.invisible) return;  // its room is kept by the caller
  int left = x + image.hspace;
  int top = y + image.vspace;
  Rect outer{left, top, left + image.width + 2 * image.border,
             top + image.height + 2 * image.border};
  if (image.border > 0) {
    DisplayItem frame;
    frame.kind = ItemKind::kBorder;
    frame.variant = 2;  // flat: one colour
    frame.box = outer;
    frame.paint = PaintIndex({0, style.color, style.link});
    frame.width = image.border;
    page_.items_.push_back(frame);
  }
  DisplayItem item;
  item.kind = ItemKind::kPicture;
  item.variant = image.broken ? 1 : 0;
  item.box = {outer.left + image.border, outer.top + image.border, outer.right - image.border,
              outer.bottom - image.border};
  // The index is taken before the push below. pictures_ and altStarts_ each get an entry for every
  // picture placed, even one without src or ALT text, so one index serves both.
  item.picture = static_cast<int>(page_.pictures_.size());
  std::optional<Attribute> src = doc_.Find(node, "src");
  page_.pictures_.push_back(src ? LinkTarget(*src) : std::string());
  // Read before AddAltText appends, so it marks where this picture's ALT text begins.
  const uint32_t altStart = static_cast<uint32_t>(page_.text_.size());
  page_.altStarts_.push_back(altStart);
  Paint paint{0, {}, style.link};
  if (image.broken) AddAltText(node, item, paint);
  item.paint = PaintIndex(paint);
  page_.items_.push_back(item);
}

// A picture that cannot be shown keeps its ALT text to draw in its frame.
void Layouter::AddAltText(int node, DisplayItem& item, Paint& paint) {
  if (!doc_.Find(node, "alt")) return;
  std::u16string alt = AltText(doc_, node);
  page_.text_ += alt;
  // Only the length is stored here; the start is the altStarts_ entry that PlacePicture has just
  // added, so no text may be appended in between.
  item.textLength = static_cast<uint16_t>(alt.size());
  const Style& style = StyleOf(node);
  paint.font = Font(style.font);
  paint.color = style.color;
}

void Layouter::StartListItem(int node, const BlockBox& inner) {
  // Only one marker can wait. If the previous item has had no line yet, as with a list directly
  // inside an item, its marker is drawn now, where a first line in its own font would have its
  // baseline.
  if (marker_)
    EmitMarker(inner.y + inner.pendingMargin + Info(Font(StyleOf(marker_->node).font)).ascent);
  int ordinal = 1;
  if (!counters_.empty()) {
    // value="5" numbers this item 5 and the next 6; an unreadable value keeps the count. Outside
    // any list the number is 1.
    if (std::optional<Attribute> value = doc_.Find(node, "value"))
      counters_.back() = ParseInt(value->value).value_or(counters_.back());
    ordinal = counters_.back()++;
  }
  marker_ = Marker{node, ordinal, inner.left};
}

// Call only while MarkerPending. The marker is cleared before the early return, so one that draws
// nothing is not left for a later line.
void Layouter::EmitMarker(int baseline) {
  Marker marker = *marker_;
  marker_.reset();
  const Style& style = StyleOf(marker.node);
  if (style.listType == ListType::kNone || style.invisible) return;
  FontId font = Font(style.font);
  FontInfo info = Info(font);
  DisplayItem item;
  Paint paint{0, style.color};
  int right = marker.contentLeft - Px(kMarkerGap);
  // Depends on the order of ListType: the values up to kSquare are drawn shapes, those after it
  // are text.
  if (style.listType <= ListType::kSquare) {
    int size = std::max(Px(3), info.ascent / 3);
    item.kind = ItemKind::kBullet;
    item.variant = static_cast<uint8_t>(style.listType);
    // Centres the bullet a third of the ascent above the baseline: ascent 12, baseline 100 and
    // size 4 put it from 94 to 98. The bottom is set on the next line, from the top.
    item.box = {right - size, baseline - info.ascent / 3 - size / 2, right, 0};
    item.box.bottom = item.box.top + size;
  } else {
    std::u16string text = ListMarkerText(style.listType, marker.ordinal);
    int width = metrics_.TextWidth(font, text);
    item.kind = ItemKind::kText;
    item.variant = 1;  // not selectable
    paint.font = font;
    // Text ends at the same right edge whatever its width, so "9." and "10." line up on the right.
    item.box = {right - width, baseline - info.ascent, right, baseline + info.descent};
    item.textStart = static_cast<uint32_t>(page_.text_.size());
    item.textLength = static_cast<uint16_t>(text.size());  // a few digits or letters
    page_.text_ += text;
  }
  item.paint = PaintIndex(paint);
  page_.items_.push_back(item);
}

void Layouter::LayoutRule(int node, BlockBox& box) {
  const int margin = Px(kRuleMargin);
  box.AddMargin(margin);
  // The margin must be settled first, because the float edges depend on the final y.
  box.ResolveMargin();
  auto [left, right] = box.flow->Edges(box.y, 2, box.left, box.right);
  if (right < left) {  // beside a float wider than the line: the rule goes below the floats
    // Below every float the edges are the box's own; the max afterwards keeps the width from going
    // negative in a box that has none.
    box.y = box.flow->ClearY(box.y, true, true);
    std::tie(left, right) = box.flow->Edges(box.y, 2, box.left, box.right);
    right = std::max(right, left);
  }
  std::optional<Attribute> widthAttr = doc_.Find(node, "width");
  auto width = Px(widthAttr ? ParseLength(widthAttr->value) : std::nullopt);
  int avail = right - left;
  // A percentage is of the room between the floats, not of the whole box; a pixel width is cut to
  // that room.
  int w =
      width ? (width->percent ? avail * width->value / 100 : std::min(width->value, avail)) : avail;
  std::optional<Attribute> sizeAttr = doc_.Find(node, "size");
  int size = Px(std::clamp(sizeAttr ? ParseInt(sizeAttr->value).value_or(2) : 2, 1, 100));
  std::optional<Attribute> align = doc_.Find(node, "align");
  int x = left + (avail - w) / 2;
  if (align && EqualsIgnoreCase(Trim(align->value), "left")) x = left;
  if (align && EqualsIgnoreCase(Trim(align->value), "right")) x = right - w;
  // A style's height is inside the rule's 3D frame.
  const int height = BoxOf(node).height > 0 ? Px(BoxOf(node).height) : -1;
  if (height >= 0) size = height + Px(2);
  DisplayItem item;
  // An invisible rule still takes its height and margins.
  item.kind = StyleOf(node).invisible ? ItemKind::kNone : ItemKind::kRule;
  std::optional<Attribute> color = doc_.Find(node, "color");
  // The condition groups as (noshade or color) ? 0 : 1, so a given colour also turns off the 3D
  // look.
  item.variant = doc_.Find(node, "noshade") || color ? 0 : 1;
  item.paint = PaintIndex(
      {0, color ? ParseColor(color->value).value_or(Color{128, 128, 128}) : Color{128, 128, 128}});
  item.box = {x, box.y, x + w, box.y + size};
  page_.items_.push_back(item);
  box.y = std::min(box.y + size, kMaxPageY);
  // Left pending, so that it collapses with the margin of whatever follows.
  box.AddMargin(margin);
}

// Positive raises, negative lowers.
int Layouter::BaselineShift(int node) {
  // The element that set the value (inline elements inside it keep it) and the one around it.
  int element = doc_.At(node).tag == Tag::kText ? doc_.At(node).parent : node;
  const int8_t align = StyleOf(element).verticalAlign;
  int around = element;
  // Climbs past inline elements with the same value: for b inside sup inside a paragraph, it goes
  // from b over sup to the paragraph, so the shift is measured from the paragraph's font and not
  // from the sup's own.
  while (around != Document::kBody && StyleOf(around).verticalAlign == align &&
         DisplayOf(around) == Display::kInline)
    around = doc_.At(around).parent;
  const Style& outer = StyleOf(around);
  FontInfo parent = Info(Font(outer.font)), own = Info(Font(StyleOf(node).font));
  const int parentPx = Px(Fonts()[outer.font].sizePx);
  // With a parent font of 16 pixels, sub lowers by 16 / 5 + 1 = 4 and super raises by 16 / 3 + 1 =
  // 6.
  if (align == kAlignSub) return -(parentPx / 5 + 1);
  if (align == kAlignSuper) return parentPx / 3 + 1;
  // Brings the tops level: a parent ascent of 15 and an own ascent of 10 raise the node by 5.
  if (align == kAlignTextTop) return parent.ascent - own.ascent;
  if (align == kAlignTextBottom) return own.descent - parent.descent;
  // Middle: its middle on the middle of the parent's small letters.
  if (align == kAlignMiddle) return parentPx / 4 - (own.ascent - own.descent) / 2;
  // Any other value is itself a shift in page pixels, 0 leaving the node on the baseline.
  return Px(align);
}

}  // namespace kolomir::html
