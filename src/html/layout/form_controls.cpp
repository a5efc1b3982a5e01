// Form controls as inert replaced boxes: sized as browsers size their default controls, drawn
// with what the author wrote in them. Nothing takes input; the page only shows the form.
#include <algorithm>

#include "html/layout/layout.h"
#include "html/page/form_fields.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

constexpr int kFrame = 2;        // the sunken or raised edge of a control
constexpr int kDropButton = 16;  // the arrow button of a drop-down list
constexpr int kScrollRoom = 16;  // a text area keeps room for its scroll bar
constexpr int kMaxSide = 16384;
constexpr Color kChosen{200, 200, 200};  // an option chosen in a list without the focus
constexpr char16_t kBullet = 0x2022;     // what a password field shows for each character

}  // namespace

// The box of a control, and when `place`, its pieces with the box's top left corner at x, y.
Layouter::ControlBox Layouter::Control(int node, int availWidth, int x, int y, bool place) {
  const ControlKind kind = ControlKindOf(doc_, node);
  if (kind == ControlKind::kNone || kind == ControlKind::kImage) return {};
  const Style& style = StyleOf(node);
  const FontId font = Font(style.font);
  const FontInfo info = Info(font);
  const int line = info.ascent + info.descent;
  const int frame = Px(kFrame);
  if (kind == ControlKind::kCheckbox || kind == ControlKind::kRadio) {
    // 13 pixels square, with the margins browsers give them.
    const bool check = kind == ControlKind::kCheckbox;
    const int left = x + Px(check ? 4 : 5), top = y + Px(3);
    const int side = Px(13);
    if (place)
      AddControlPiece({left, top, left + side, top + side},
                      static_cast<ControlLook>(
                          static_cast<int>(check ? ControlLook::kCheck : ControlLook::kRadio) +
                          IsChecked(doc_, node)));
    const int height = Px(check ? 19 : 16);
    return {Px(check ? 20 : 21), height, height};
  }
  std::u16string text = ControlText(doc_, node, kind);
  // The average of the small letters, near what browsers take from the font.
  const int average =
      std::max(1, (metrics_.TextWidth(font, u"abcdefghijklmnopqrstuvwxyz") + 13) / 26);
  // Most controls: one line of text, 1 px above and below it inside the frame.
  ControlBox c{2 * frame, line + 2 * frame + Px(2), frame + Px(1) + info.ascent};
  int padding = Px(2);  // between the frame and the text, on either side
  int rows = 1;
  switch (kind) {
    case ControlKind::kText:
    case ControlKind::kPassword:
      // SIZE characters of average width and the room browsers add for wider ones.
      c.width += CountOf(doc_, node, "size", 20) * average + Px(Fonts()[style.font].sizePx) * 9 / 4;
      break;
    case ControlKind::kButton:
    case ControlKind::kFile:
      padding = Px(6);
      c.width += metrics_.TextWidth(font, text);
      break;
    case ControlKind::kSelect:
    case ControlKind::kListBox:
      for (int n = NextOption(doc_, node, kNoNode); n != kNoNode; n = NextOption(doc_, node, n))
        c.width = std::max(c.width, 2 * frame + metrics_.TextWidth(font, OptionText(doc_, n)));
      if (kind == ControlKind::kSelect) c.width += Px(kDropButton);
      c.height = line + 2 * frame;
      c.ascent = frame + info.ascent;
      if (kind == ControlKind::kListBox) {
        rows = ListRows(doc_, node);
        c.height += (rows - 1) * (line + Px(2)) + Px(2);
        c.ascent = c.height - frame - line - Px(1) + info.ascent;  // the last row's baseline
      }
      break;
    default:  // a text area
      padding = Px(1);
      rows = CountOf(doc_, node, "rows", 2);
      c.width += CountOf(doc_, node, "cols", 20) * average + Px(kScrollRoom);
      c.height += (rows - 1) * line;
      c.ascent = c.height;  // browsers set the line's baseline at its bottom
  }
  c.width += 2 * padding;
  if (style.width != 0) {  // the whole box; for fields the text's box, as in browsers
    c.width = style.width < 0 ? std::max(availWidth, 0) * -style.width / 100 : Px(style.width);
    if (kind <= ControlKind::kPassword || kind == ControlKind::kTextarea)
      c.width += 2 * (frame + padding);
  }
  c.width = std::clamp(c.width, 0, kMaxSide);
  c.height = std::clamp(c.height, 0, kMaxSide);
  c.ascent = std::clamp(c.ascent, 0, c.height);
  if (!place || style.invisible) return c;

  const Rect box{x, y, x + c.width, y + c.height};
  int left = x + frame + padding, right = box.right - frame - padding;
  const bool button = kind == ControlKind::kButton || kind == ControlKind::kFile;
  AddControlPiece(box, button ? ControlLook::kButton : ControlLook::kField);
  if (style.hasBackground) {  // the author's face: a light text colour meant for it stays readable
    DisplayItem fill;
    fill.kind = ItemKind::kFill;
    fill.box = {box.left + frame, box.top + frame, box.right - frame, box.bottom - frame};
    fill.paint = PaintIndex({0, style.background});
    page_.items_.push_back(fill);
  }
  if (button) left = std::max(left, (box.left + box.right - metrics_.TextWidth(font, text)) / 2);
  if (kind == ControlKind::kSelect) {
    right -= Px(kDropButton);
    AddControlPiece({right + padding, y + frame, box.right - frame, box.bottom - frame},
                    ControlLook::kDropButton);
  }
  if (kind == ControlKind::kPassword) std::fill(text.begin(), text.end(), kBullet);
  if (kind == ControlKind::kListBox) {
    const int row = line + Px(2);
    int top = y + frame;
    for (int n = NextOption(doc_, node, kNoNode); n != kNoNode && rows-- > 0;
         n = NextOption(doc_, node, n), top += row) {
      if (IsChecked(doc_, n)) {
        DisplayItem fill;
        fill.kind = ItemKind::kFill;
        fill.box = {box.left + frame, top, box.right - frame, top + row};
        fill.paint = PaintIndex({0, kChosen});
        page_.items_.push_back(fill);
      }
      AddControlText(node, left, top + Px(1) + info.ascent, right, OptionText(doc_, n));
    }
    return c;
  }
  // The text's lines, each cut to the box; a text area shows as many as it has rows.
  std::u16string_view rest = text;
  for (int top = kind == ControlKind::kTextarea ? y + frame + padding + info.ascent : y + c.ascent;
       rows-- > 0; top += line) {
    const size_t end = std::min(rest.find(u'\n'), rest.size());
    AddControlText(node, left, top, right, rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return c;
}

void Layouter::AddControlPiece(const Rect& box, ControlLook look, int sides) {
  DisplayItem item;
  item.kind = ItemKind::kControl;
  item.variant = static_cast<uint8_t>(look);
  item.box = box;
  item.width = sides;
  item.paint = PaintIndex({0, Color{}});
  page_.items_.push_back(item);
}

void Layouter::AddControlText(int node, int x, int baseline, int right, std::u16string_view text) {
  const Style& style = StyleOf(node);
  const FontId font = Font(style.font);
  text = text.substr(0, metrics_.FitCount(font, text.substr(0, kMaxControlText), right - x));
  if (text.empty()) return;
  const FontInfo info = Info(font);
  DisplayItem item;
  item.kind = ItemKind::kText;
  item.variant = 1;  // not selectable
  item.box = {x, baseline - info.ascent, x + metrics_.TextWidth(font, text),
              baseline + info.descent};
  item.textStart = static_cast<uint32_t>(page_.text_.size());
  item.textLength = static_cast<uint16_t>(text.size());
  page_.text_ += text;
  item.paint = PaintIndex({font, style.color});
  page_.items_.push_back(item);
}

}  // namespace kolomir::html
