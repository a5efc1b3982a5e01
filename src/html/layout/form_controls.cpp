// Form controls as inert replaced boxes: sized as browsers size their default controls, drawn
// with what the author wrote in them. Nothing takes input; the page only shows the form.
#include <algorithm>

#include "html/layout/layout.h"
#include "html/page/form_fields.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

constexpr int kFrame = 2;           // the sunken or raised edge of a control
constexpr int kDropButton = 16;     // the arrow button of a drop-down list
constexpr int kScrollRoom = 16;     // a text area keeps room for its scroll bar
constexpr int kMaxSide = 16384;
constexpr Color kSelected{200, 200, 200};  // an option chosen in a list without the focus
constexpr char16_t kBullet = 0x2022;       // what a password field shows for each character

int Count(const Document& doc, int node, std::string_view name, int fallback) {
  std::optional<Attribute> a = doc.Find(node, name);
  int n = a ? ParseInt(a->value).value_or(0) : 0;
  return n > 0 ? std::min(n, 1000) : fallback;
}

// A text area's text as lines: tabs to the next multiple of eight, line breaks of any kind.
std::vector<std::u16string> AreaLines(std::u16string_view text) {
  std::vector<std::u16string> lines(1);
  for (size_t i = 0; i < text.size() && lines.size() <= kMaxControlText; ++i) {
    char16_t c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n') {
      lines.emplace_back();
    } else if (lines.back().size() < kMaxControlText) {
      if (c == '\t') {
        do lines.back() += u' ';
        while (lines.back().size() % 8 != 0);
      } else {
        lines.back() += c;
      }
    }
  }
  return lines;
}

}  // namespace

Layouter::ControlBox Layouter::ControlBoxOf(int node, int availWidth) {
  const ControlKind kind = ControlKindOf(doc_, node);
  const Style& style = StyleOf(node);
  const FontId font = Font(style.font);
  const FontInfo info = Info(font);
  const int line = info.ascent + info.descent;
  const int frame = Px(kFrame);
  // The average of the small letters, near what browsers take from the font.
  const int average = std::max(1, (metrics_.TextWidth(font, u"abcdefghijklmnopqrstuvwxyz") + 13) / 26);
  auto buttonWidth = [&](std::u16string_view label) {
    return metrics_.TextWidth(font, label) + 2 * frame + Px(12);
  };
  ControlBox c;
  bool contentBox = false;  // a width a style gives is that of the text inside
  switch (kind) {
    case ControlKind::kNone:
    case ControlKind::kImage:
      return c;
    case ControlKind::kCheckbox:  // 13 pixels square, with the margins browsers give it
      c = {Px(20), Px(19), Px(19)};
      break;
    case ControlKind::kRadio:
      c = {Px(21), Px(16), Px(16)};
      break;
    case ControlKind::kText:
    case ControlKind::kPassword: {
      // SIZE characters of average width, and the room browsers add for wider ones.
      const int size = Count(doc_, node, "size", 20);
      const int em = Px(Fonts()[style.font].sizePx);
      c.width = size * average + em * 9 / 4 + 2 * frame + Px(4);
      c.height = line + 2 * frame + Px(2);
      c.ascent = frame + Px(1) + info.ascent;
      contentBox = true;
      break;
    }
    case ControlKind::kButton:
      c.width = buttonWidth(ControlText(doc_, node, kind));
      c.height = line + 2 * frame + Px(2);
      c.ascent = frame + Px(1) + info.ascent;
      break;
    case ControlKind::kFile:
      c.width = buttonWidth(u"Choose File") + Px(4) + metrics_.TextWidth(font, u"No file chosen");
      c.height = line + 2 * frame + Px(2);
      c.ascent = frame + Px(1) + info.ascent;
      break;
    case ControlKind::kSelect:
    case ControlKind::kListBox: {
      int widest = 0;
      for (const ControlOption& option : OptionsOf(doc_, node))
        widest = std::max(widest, metrics_.TextWidth(font, option.text));
      c.width = widest + Px(4) + 2 * frame;
      if (kind == ControlKind::kSelect) {
        c.width += Px(kDropButton);
        c.height = line + 2 * frame;
        c.ascent = frame + info.ascent;
      } else {
        const int row = line + Px(2);
        c.height = ListRows(doc_, node) * row + 2 * frame;
        c.ascent = c.height - frame - row + Px(1) + info.ascent;  // the last row's baseline
      }
      break;
    }
    case ControlKind::kTextarea:
      c.width = Count(doc_, node, "cols", 20) * average + Px(kScrollRoom) + 2 * frame + Px(2);
      c.height = Count(doc_, node, "rows", 2) * line + 2 * frame + Px(2);
      c.ascent = c.height;  // browsers set the line's baseline at its bottom
      contentBox = true;
      break;
  }
  if (style.width != 0) {
    int width = style.width < 0 ? std::max(availWidth, 0) * -style.width / 100 : Px(style.width);
    if (contentBox) width += 2 * frame + Px(kind == ControlKind::kTextarea ? 2 : 4);
    c.width = width;
  }
  c.width = std::clamp(c.width, 0, kMaxSide);
  c.height = std::clamp(c.height, 0, kMaxSide);
  c.ascent = std::clamp(c.ascent, 0, c.height);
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
  text = text.substr(0, metrics_.FitCount(font, text, right - x));
  if (text.empty()) return;
  const FontInfo info = Info(font);
  DisplayItem item;
  item.kind = ItemKind::kText;
  item.variant = 1;  // not selectable
  item.box = {x, baseline - info.ascent, x + metrics_.TextWidth(font, text),
              baseline + info.descent};
  item.textStart = static_cast<uint32_t>(page_.text_.size());
  item.textLength = static_cast<uint16_t>(std::min<size_t>(text.size(), kMaxControlText));
  page_.text_ += text.substr(0, item.textLength);
  item.paint = PaintIndex({font, style.color});
  page_.items_.push_back(item);
}

void Layouter::PlaceControl(int node, int availWidth, int x, int y) {
  const ControlKind kind = ControlKindOf(doc_, node);
  const ControlBox c = ControlBoxOf(node, availWidth);
  const FontInfo info = Info(Font(StyleOf(node).font));
  const int frame = Px(kFrame);
  const Rect box{x, y, x + c.width, y + c.height};
  const int inner = box.right - frame;
  switch (kind) {
    case ControlKind::kNone:
    case ControlKind::kImage:
      break;
    case ControlKind::kCheckbox:
    case ControlKind::kRadio: {
      const bool check = kind == ControlKind::kCheckbox;
      const int left = x + Px(check ? 4 : 5), top = y + Px(3);
      const bool on = IsChecked(doc_, node);
      AddControlPiece({left, top, left + Px(13), top + Px(13)},
                      check ? (on ? ControlLook::kCheckOn : ControlLook::kCheck)
                            : (on ? ControlLook::kRadioOn : ControlLook::kRadio));
      break;
    }
    case ControlKind::kText:
    case ControlKind::kPassword: {
      AddControlPiece(box, ControlLook::kField);
      std::u16string text = ControlText(doc_, node, kind);
      if (kind == ControlKind::kPassword) std::fill(text.begin(), text.end(), kBullet);
      AddControlText(node, x + frame + Px(2), y + c.ascent, inner - Px(2), text);
      break;
    }
    case ControlKind::kButton:
    case ControlKind::kFile: {
      const bool file = kind == ControlKind::kFile;
      const std::u16string label = file ? u"Choose File" : ControlText(doc_, node, kind);
      const FontId font = Font(StyleOf(node).font);
      const int width = file ? metrics_.TextWidth(font, label) + 2 * frame + Px(12) : c.width;
      AddControlPiece({x, y, x + width, box.bottom}, ControlLook::kButton);
      const int textWidth = metrics_.TextWidth(font, label);
      AddControlText(node, x + std::max(frame, (width - textWidth) / 2), y + c.ascent,
                     x + width - frame, label);
      if (file) AddControlText(node, x + width + Px(4), y + c.ascent, box.right, u"No file chosen");
      break;
    }
    case ControlKind::kSelect: {
      AddControlPiece(box, ControlLook::kField);
      const int button = std::max(box.left + frame, inner - Px(kDropButton));
      AddControlText(node, x + frame + Px(2), y + c.ascent, button - Px(1),
                     ControlText(doc_, node, kind));
      AddControlPiece({button, y + frame, inner, box.bottom - frame}, ControlLook::kDropButton);
      break;
    }
    case ControlKind::kListBox: {
      AddControlPiece(box, ControlLook::kField);
      const int row = info.ascent + info.descent + Px(2);
      const int rows = ListRows(doc_, node);
      std::vector<ControlOption> options = OptionsOf(doc_, node);
      for (int i = 0; i < rows && i < static_cast<int>(options.size()); ++i) {
        const int top = y + frame + i * row;
        if (options[i].selected) {
          DisplayItem fill;
          fill.kind = ItemKind::kFill;
          fill.box = {x + frame, top, inner, top + row};
          fill.paint = PaintIndex({0, kSelected});
          page_.items_.push_back(fill);
        }
        AddControlText(node, x + frame + Px(2), top + Px(1) + info.ascent, inner - Px(2),
                       options[i].text);
      }
      break;
    }
    case ControlKind::kTextarea: {
      // Long lines wrap at a blank as browsers wrap them; what does not fit in ROWS lines is cut.
      AddControlPiece(box, ControlLook::kField);
      const FontId font = Font(StyleOf(node).font);
      const int line = info.ascent + info.descent;
      const int rows = Count(doc_, node, "rows", 2);
      const int left = x + frame + Px(1);
      const int room = std::max(1, inner - Px(1) - left);
      const std::u16string text = ControlText(doc_, node, kind);
      int row = 0;
      for (const std::u16string& whole : AreaLines(text)) {
        std::u16string_view rest = whole;
        do {
          if (row == rows) return;
          size_t cut = rest.size();
          if (metrics_.TextWidth(font, rest) > room) {
            cut = std::max<size_t>(1, metrics_.FitCount(font, rest, room));
            const size_t blank = rest.substr(0, cut + 1).find_last_of(u' ');
            if (blank != std::u16string_view::npos && blank > 0) cut = blank + 1;
          }
          AddControlText(node, left, y + frame + Px(1) + row * line + info.ascent, inner - Px(1),
                         rest.substr(0, cut));
          rest.remove_prefix(cut);
          ++row;
        } while (!rest.empty());
      }
      break;
    }
  }
}

}  // namespace kolomir::html
