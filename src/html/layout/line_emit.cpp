// The second half of the line builder: pictures, floats, breaks, anchors, and turning a full
// line into display items.
#include <algorithm>

#include "html/layout/line_builder.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

constexpr size_t kMaxFloats = 64;  // side by side in one flow

}  // namespace

void LineBuilder::AddImage(int node) {
  CommitWord();
  const Attribute* align = lay_.Doc().Find(node, "align");
  std::u16string_view how = align ? Trim(align->value) : u"";
  if (EqualsIgnoreCase(how, "left") || EqualsIgnoreCase(how, "right")) {
    if (!line_.empty()) {
      pendingFloats_.push_back(node);  // placed below the line being filled
      return;
    }
    OpenLine();
    PlaceFloat(node, lineTop_);
    lineOpen_ = false;
    OpenLine();
    return;
  }
  auto image = lay_.ImageBoxOf(node, box_.right - box_.left);
  Fragment f;
  f.picture = true;
  f.node = node;
  f.style = node;
  f.width = image.OuterWidth();
  int height = image.OuterHeight();
  FontInfo strut = lay_.Info(lay_.Font(lay_.StyleOf(node).font));
  if (EqualsIgnoreCase(how, "top") || EqualsIgnoreCase(how, "texttop")) {
    f.ascent = std::min(strut.ascent, height);
  } else if (EqualsIgnoreCase(how, "middle") || EqualsIgnoreCase(how, "absmiddle") ||
             EqualsIgnoreCase(how, "center")) {
    f.ascent = (height + strut.ascent) / 2;
  } else {
    f.ascent = height;
  }
  f.descent = std::max(0, height - f.ascent);
  word_.push_back(f);
  CommitWord();
}

void LineBuilder::PlaceFloat(int node, int y) {
  auto image = lay_.ImageBoxOf(node, box_.right - box_.left);
  int width = image.OuterWidth();
  int height = image.OuterHeight();
  bool left = !EqualsIgnoreCase(Trim(lay_.Doc().Find(node, "align")->value), "right");
  Flow& flow = *box_.flow;
  if (flow.floats.size() >= kMaxFloats) {  // so many at once only on a hostile page: clear them
    box_.y = std::max(box_.y, flow.bottom);
    flow.Prune(box_.y);
  }
  y = std::max({y, box_.y, flow.lastTop});
  for (;;) {
    auto [l, r] = flow.Edges(y, height, box_.left, box_.right);
    int next = flow.NextBottom(y, height);
    if (r - l >= width || next < 0 || next >= kMaxPageY) {
      int x = left ? l : r - width;
      flow.floats.push_back({{x, y, x + width, y + height}, left});
      flow.bottom = std::max(flow.bottom, y + height);
      flow.lastTop = y;
      lay_.PlacePicture(node, image, x, y);
      return;
    }
    y = next;
  }
}

void LineBuilder::AddBreak(int node) {
  CommitWord();
  OpenLine();
  EmitLine();
  if (node < 0) return;
  const Attribute* clear = lay_.Doc().Find(node, "clear");
  if (!clear) return;
  bool all = EqualsIgnoreCase(clear->value, "all") || EqualsIgnoreCase(clear->value, "both");
  bool left = all || EqualsIgnoreCase(clear->value, "left");
  bool right = all || EqualsIgnoreCase(clear->value, "right");
  box_.y = box_.flow->ClearY(box_.y, left, right);
}

void LineBuilder::AddAnchor(std::u16string name) {
  anchors_.push_back(std::move(name));
}

void LineBuilder::Finish() {
  CommitWord();
  if (!line_.empty()) EmitLine();
  lineOpen_ = false;
  spacePending_ = false;
  for (std::u16string& name : anchors_)
    lay_.AddAnchor(std::move(name), box_.y + box_.pendingMargin);
  anchors_.clear();
  std::vector<int> floats = std::move(pendingFloats_);
  pendingFloats_.clear();
  for (int node : floats) PlaceFloat(node, box_.y);
}

void LineBuilder::EmitLine() {
  FontInfo strut = lay_.Info(lay_.Font(lay_.StyleOf(box_.node).font));
  int ascent = strut.ascent;
  int descent = strut.descent;
  for (const Fragment& f : line_) {
    ascent = std::max(ascent, f.ascent);
    descent = std::max(descent, f.descent);
  }
  int room = std::max(0, lineRight_ - lineLeft_ - x_);
  Align align = lay_.StyleOf(box_.node).align;
  int x = lineLeft_ + (align == Align::kCenter ? room / 2 : align == Align::kRight ? room : 0);
  int baseline = lineTop_ + ascent;
  int line = lay_.NextLine();
  for (const Fragment& f : line_) {
    if (f.picture) {
      lay_.PlacePicture(f.node, lay_.ImageBoxOf(f.node, lineRight_ - lineLeft_), x,
                        baseline - f.ascent);
    } else {
      PlaceText(f, x, baseline, line);
    }
    x += f.width;
  }
  if (lay_.MarkerPending()) lay_.EmitMarker(baseline);
  for (std::u16string& name : anchors_) lay_.AddAnchor(std::move(name), lineTop_);
  anchors_.clear();
  box_.y = std::min(lineTop_ + ascent + descent, kMaxPageY);
  line_.clear();
  x_ = 0;
  column_ = 0;
  lineOpen_ = false;
  spacePending_ = false;
  std::vector<int> floats = std::move(pendingFloats_);
  pendingFloats_.clear();
  for (int node : floats) PlaceFloat(node, box_.y);
}

void LineBuilder::PlaceText(const Fragment& f, int x, int baseline, int line) {
  const Style& style = lay_.StyleOf(f.style);
  auto& items = page_.items_;
  if (!items.empty()) {
    DisplayItem& last = items.back();
    if (last.kind == ItemKind::kText && last.line == line && last.font == f.font &&
        last.color == style.color && last.link == style.link && last.box.right == x &&
        last.textStart + last.textLength == f.textStart) {
      last.textLength += f.textLength;
      last.box.right += f.width;
      return;
    }
  }
  DisplayItem item;
  item.kind = ItemKind::kText;
  item.box = {x, baseline - f.ascent, x + f.width, baseline + f.descent};
  item.baseline = baseline;
  item.color = style.color;
  item.font = f.font;
  item.textStart = f.textStart;
  item.textLength = f.textLength;
  item.line = line;
  item.link = style.link;
  items.push_back(item);
}

}  // namespace kolomir::html
