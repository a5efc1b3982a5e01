#include "html/layout/layout.h"

#include <algorithm>

#include "html/layout/line_builder.h"
#include "html/style/values.h"

namespace kolomir::html {
namespace {

// Heading margins in hundredths of their font size, h1 to h6.
constexpr int kHeadingMargin[6] = {67, 83, 100, 133, 167, 233};
constexpr int kIndent = 40;

bool IsList(Tag tag) {
  return tag == Tag::kUl || tag == Tag::kOl || tag == Tag::kDl || tag == Tag::kMenu ||
         tag == Tag::kDir;
}

// The next node in document order after node's subtree (or its children when descend), never
// leaving container.
int NextNode(const Document& doc, int node, int container, bool descend) {
  if (descend && doc.FirstChild(node) != kNoNode) return doc.FirstChild(node);
  while (node != container && doc.At(node).next == kNoNode) node = doc.At(node).parent;
  return node == container ? kNoNode : doc.At(node).next;
}

}  // namespace

Layouter::Layouter(const Document& doc, const StyleSet& styles, const PageSettings& settings,
                   FontMetrics& metrics, PictureSizes& pictures, Page& page)
    : doc_(doc),
      styles_(styles),
      settings_(settings),
      metrics_(metrics),
      pictureSizes_(pictures),
      page_(page),
      fontIds_(styles.fonts.size(), -1),
      dpi_(std::clamp(settings.dpi, kDefaultDpi / 4, kDefaultDpi * 8)) {}

std::optional<Length> Layouter::Px(std::optional<Length> length) const {
  if (length && !length->percent) length->value = Px(length->value);
  return length;
}

uint32_t Layouter::PaintIndex(const Paint& paint) {
  if (!(paint == lastPaint_)) {
    lastPaint_ = paint;
    lastPaintIndex_ = page_.PaintIndex(paint, paintSlots_);
  }
  return lastPaintIndex_;
}

FontId Layouter::MakeFont(int fontIndex) {
  FontId id = metrics_.MakeFont(styles_.fonts[fontIndex]);
  fontIds_[fontIndex] = id;
  std::vector<int>& ascents = page_.ascents_;
  if (static_cast<size_t>(id) >= ascents.size()) ascents.resize(static_cast<size_t>(id) + 1, 0);
  ascents[id] = metrics_.Info(id).ascent;
  return id;
}

void Layouter::Run(int width) {
  auto margin = [&](std::string_view a, std::string_view b) {
    std::optional<Attribute> attr = doc_.Find(Document::kBody, a);
    if (!attr) attr = doc_.Find(Document::kBody, b);
    auto value = attr ? ParseInt(attr->value) : std::nullopt;
    return Px(std::clamp(value.value_or(settings_.marginPx), 0, 1000));
  };
  int marginX = margin("leftmargin", "marginwidth");
  int marginY = margin("topmargin", "marginheight");
  const Style& body = StyleOf(Document::kBody);  // a style sheet's body margin wins
  if (body.marginLeft != Style::kNoMargin) marginX = Px(body.marginLeft);
  if (body.marginTop != Style::kNoMargin) marginY = Px(body.marginTop);
  const int bodyPad[4] = {Px(body.padding[0]), Px(body.padding[1]), Px(body.padding[2]),
                          Px(body.padding[3])};
  Flow flow;
  // The body's own margin is pending at the top, so that a first block's margin collapses with it.
  BlockBox box{marginX + bodyPad[3],
               std::max(marginX + bodyPad[3] + 1, width - marginX - bodyPad[1]),
               0,
               marginY,
               &flow,
               Document::kBody,
               doc_.Quirks(),
               marginY,
               Px(StyleOf(Document::kBody).textIndent)};
  if (bodyPad[0] > 0) {  // padding keeps the first block's margin from meeting the body's
    box.ResolveMargin();
    box.y += bodyPad[0];
  }
  LayoutFlow(Document::kBody, box);
  if (!flow.waiting.empty()) {
    box.ResolveMargin();
    PlaceWaitingFloats(box);
  }
  if (marker_) EmitMarker(box.y + Info(Font(StyleOf(marker_->node).font)).ascent);
  page_.width_ = width;
  page_.height_ = std::max(box.y + box.pendingMargin + bodyPad[2], flow.bottom) + marginY;
  page_.links_ = styles_.links;
  page_.background_ = styles_.hasBackground ? styles_.background : settings_.defBackground;
  page_.backgroundPicture_ = doc_.BackgroundPicture();
}

void Layouter::IdAnchor(int node, int y) {
  if (std::optional<Attribute> id = doc_.Find(node, "id")) AddAnchor(id->value, y);
}

void Layouter::LayoutFlow(int container, BlockBox& box) {
  LineBuilder lines(*this, box);
  for (int node = doc_.FirstChild(container); node != kNoNode;) {
    const Node& n = doc_.At(node);
    Display display = DisplayOf(node);
    bool descend = false;
    if (n.tag == Tag::kText) {
      lines.AddText(node);
    } else if (n.tag == Tag::kImg && display == Display::kBlock && !StyleOf(node).hidden) {
      lines.Finish();  // a picture as a block: its own box, no line around it
      box.ResolveMargin();
      ImageBox image = ImageBoxOf(node, box.right - box.left);
      PlacePicture(node, image, box.left, box.y);
      box.y = std::min(box.y + image.OuterHeight(), kMaxPageY);
    } else if (StyleOf(node).hidden) {
      // display: none, with everything inside
    } else if (display == Display::kInline) {
      descend = true;
      if (n.tag == Tag::kImg) lines.AddImage(node);
      if (n.tag == Tag::kBr) lines.AddBreak(node);
      if (n.tag == Tag::kA) {
        if (std::optional<Attribute> name = doc_.Find(node, "name")) lines.AddAnchor(name->value);
      }
      if (std::optional<Attribute> id = doc_.Find(node, "id")) lines.AddAnchor(id->value);
    } else if (display != Display::kNone) {
      lines.Finish();
      LayoutBlock(node, box);
    }
    node = NextNode(doc_, node, container, descend);
  }
  lines.Finish();
}

// The tag's default margins and indents, replaced by those a style gives. The indent of a list
// is its padding, which a margin adds to.
Layouter::Margins Layouter::BlockMargins(int node) {
  Tag tag = doc_.At(node).tag;
  Tag parent = doc_.At(doc_.At(node).parent).tag;
  int em = styles_.fonts[StyleOf(node).font].sizePx;
  Margins m;
  if (tag >= Tag::kH1 && tag <= Tag::kH6) {
    m.top = m.bottom =
        Px(em * kHeadingMargin[static_cast<int>(tag) - static_cast<int>(Tag::kH1)] / 100);
  } else if (tag == Tag::kP || tag == Tag::kPre || tag == Tag::kXmp || tag == Tag::kListing ||
             tag == Tag::kBlockquote) {
    m.top = m.bottom = Px(em);
  } else if (tag == Tag::kForm) {
    m.bottom = Px(em);
  } else if (IsList(tag) && !IsList(parent) && parent != Tag::kLi && parent != Tag::kDd) {
    m.top = m.bottom = Px(em);
  }
  // A list's indent is its padding: padding a style gives replaces it.
  bool padded = IsList(tag) && tag != Tag::kDl && !StyleOf(node).paddingSet;
  const int indent = Px(kIndent);
  if (tag == Tag::kBlockquote) m.left = m.right = indent;
  if (padded || tag == Tag::kDd) m.left = indent;
  const Style& style = StyleOf(node);
  if (style.marginTop != Style::kNoMargin) {
    m.top = Px(style.marginTop);
    m.topFromStyle = true;
  }
  if (style.marginBottom != Style::kNoMargin) {
    m.bottom = Px(style.marginBottom);
    m.bottomFromStyle = true;
  }
  if (style.marginLeft != Style::kNoMargin) m.left = (padded ? indent : 0) + Px(style.marginLeft);
  if (style.marginRight != Style::kNoMargin) m.right = Px(style.marginRight);
  return m;
}

void Layouter::LayoutBlock(int node, BlockBox& box) {
  Tag tag = doc_.At(node).tag;
  box.firstIndent = 0;  // the block holds the container's first line
  if ((tag == Tag::kHr || tag == Tag::kTable) && !box.flow->waiting.empty()) {
    box.ResolveMargin();
    PlaceWaitingFloats(box);
  }
  if (tag == Tag::kHr) return LayoutRule(node, box);
  if (tag == Tag::kTable && DisplayOf(node) == Display::kTable) return LayoutTable(node, box);
  Margins margins = BlockMargins(node);
  const Style& style = StyleOf(node);
  const int padTop = Px(style.padding[0]), padRight = Px(style.padding[1]);
  const int padBottom = Px(style.padding[2]), padLeft = Px(style.padding[3]);
  int indentLeft = margins.left + padLeft, indentRight = margins.right + padRight;
  if (int width = ContentWidth(style, box.right - box.left - indentLeft - indentRight); width > 0) {
    if (style.floatSide) return LayoutFloatBlock(node, margins, width, box);
    indentRight = box.right - box.left - indentLeft - width;  // wider than the room: overflows
  }
  box.AddMargin(margins.top, margins.topFromStyle);
  if (style.clear) {
    box.ResolveMargin();
    box.y = box.flow->ClearY(box.y, style.clear & 1, style.clear & 2);
  }
  size_t fill = 0;
  if (style.hasBackground || padTop > 0) box.ResolveMargin();
  if (style.hasBackground) fill = Reserve();
  int startY = box.y;
  box.y += padTop;
  IdAnchor(node, box.y + box.pendingMargin);
  BlockBox inner{box.left + indentLeft,
                 std::max(box.left + indentLeft, box.right - indentRight),
                 box.y,
                 box.pendingMargin,
                 box.flow,
                 node,
                 box.atQuirkTop,
                 box.pendingAuthorMargin,
                 Px(style.textIndent)};
  if (tag == Tag::kOl || tag == Tag::kUl || tag == Tag::kMenu || tag == Tag::kDir) {
    std::optional<Attribute> start = doc_.Find(node, "start");
    counters_.push_back(start ? ParseInt(start->value).value_or(1) : 1);
  }
  const bool item = DisplayOf(node) == Display::kListItem;
  if (item) StartListItem(node, inner);
  LayoutFlow(node, inner);
  if (item && marker_ && marker_->node == node) {
    EmitMarker(inner.y + inner.pendingMargin + Info(Font(style.font)).ascent);
  }
  if (tag == Tag::kOl || tag == Tag::kUl || tag == Tag::kMenu || tag == Tag::kDir)
    counters_.pop_back();
  box.y = inner.y;
  box.pendingMargin = inner.pendingMargin;
  box.pendingAuthorMargin = inner.pendingAuthorMargin;
  box.atQuirkTop = inner.atQuirkTop;
  if (padBottom > 0) {
    box.ResolveMargin();
    box.y += padBottom;
  }
  if (style.hasBackground) {
    box.ResolveMargin();
    DisplayItem& item = page_.items_[fill];
    item.kind = ItemKind::kFill;
    item.box = {box.left, startY, box.right, box.y};
    item.paint = PaintIndex({0, style.background});
  }
  box.AddMargin(margins.bottom, margins.bottomFromStyle);
}

// A style's width, or its max-width when narrower, in pixels of the room; 0 when it sets none.
int Layouter::ContentWidth(const Style& style, int room) const {
  auto resolve = [&](int width) {
    return width < 0 ? std::max(room, 0) * -width / 100 : Px(width);
  };
  int width = resolve(style.width);
  if (style.maxWidth != 0) {
    int most = resolve(style.maxWidth);
    width = width > 0 ? std::min(width, most) : (most < room ? most : 0);
  }
  return width;
}

// A floated block with a width: its own formatting context, placed where it fits beside the
// floats already there; what follows flows beside it.
void Layouter::LayoutFloatBlock(int node, const Margins& margins, int width, BlockBox& box) {
  const Style& style = StyleOf(node);
  const int padTop = Px(style.padding[0]), padRight = Px(style.padding[1]);
  const int padBottom = Px(style.padding[2]), padLeft = Px(style.padding[3]);
  const int outer = margins.left + padLeft + width + padRight + margins.right;
  Flow& flow = *box.flow;
  int y = std::max(box.y + box.pendingMargin, flow.lastTop);
  if (style.clear) y = flow.ClearY(y, style.clear & 1, style.clear & 2);
  int x = box.left;
  for (;;) {
    auto [l, r] = flow.Edges(y, 1, box.left, box.right);
    int next = flow.NextBottom(y, 1);
    if (r - l >= outer || next < 0 || next >= kMaxPageY) {
      x = style.floatSide == 2 ? std::max(l, r - outer) : l;
      break;
    }
    y = next;
  }
  size_t fill = style.hasBackground ? Reserve() : 0;
  IdAnchor(node, y);
  Flow own;
  int left = x + margins.left + padLeft;
  BlockBox inner{left, left + width,        y + margins.top + padTop, 0, &own, node, false,
                 0,    Px(style.textIndent)};
  LayoutFlow(node, inner);
  inner.ResolveMargin();
  int bottom = std::max(inner.y, own.bottom) + padBottom;
  if (style.hasBackground) {
    DisplayItem& item = page_.items_[fill];
    item.kind = ItemKind::kFill;
    item.box = {x + margins.left, y + margins.top, x + outer - margins.right, bottom};
    item.paint = PaintIndex({0, style.background});
  }
  bottom = std::min(bottom + margins.bottom, kMaxPageY);
  if (flow.floats.size() < 64)
    flow.floats.push_back({{x, y, x + outer, bottom}, style.floatSide != 2});
  flow.bottom = std::max(flow.bottom, bottom);
  flow.lastTop = y;
}

}  // namespace kolomir::html
