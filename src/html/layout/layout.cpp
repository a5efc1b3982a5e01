/*
 * Turns a document and its styles into a page's display items and anchors, moving a vertical
 * cursor down as it walks the tree. Run sets up the body's box for LayoutFlow, which feeds inline
 * content to a LineBuilder and sends blocks to LayoutBlock, which in turn calls LayoutFlow for its
 * children. The BlockBox carries the cursor and the margin still waiting to collapse; its Flow
 * holds the floats and is shared with nested blocks, except those that open their own. Backgrounds
 * and borders reserve their item slots before the content and are filled in once the height is
 * known.
 */
#include "html/layout/layout.h"

#include <algorithm>

#include "html/layout/line_builder.h"
#include "html/page/form_fields.h"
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
  // The climb stops at a node with a sibling or at container, which means the subtree is used up.
  // node must lie inside container, or the climb would run past the root.
  return node == container ? kNoNode : doc.At(node).next;
}

}  // namespace

// Each entry of fontIds_ starts at -1, meaning not made yet, until MakeFont stores the id. The DPI
// is held between a quarter and eight times the default.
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

// A percentage is a share of some other length, so it is returned unchanged, as is an empty value;
// a plain number goes through the integer overload.
std::optional<Length> Layouter::Px(std::optional<Length> length) const {
  if (length && !length->percent) length->value = Px(length->value);
  return length;
}

uint32_t Layouter::PaintIndex(const Paint& paint) {
  // Neighbouring items often share a paint, so remembering the last one saves a lookup in the
  // page's table.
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
  // The list is indexed by the id the metrics gave, not by fontIndex, so it may have to grow by
  // several places; the gaps hold 0.
  if (static_cast<size_t>(id) >= ascents.size()) ascents.resize(static_cast<size_t>(id) + 1, 0);
  ascents[id] = metrics_.Info(id).ascent;
  return id;
}

void Layouter::Run(int width) {
  // The second name is tried only when the first attribute is absent. A first attribute that does
  // not parse gives the default from the settings, not the second attribute's value.
  auto margin = [&](std::string_view a, std::string_view b) {
    std::optional<Attribute> attr = doc_.Find(Document::kBody, a);
    if (!attr) attr = doc_.Find(Document::kBody, b);
    auto value = attr ? ParseInt(attr->value) : std::nullopt;
    return Px(std::clamp(value.value_or(settings_.marginPx), 0, 1000));
  };
  int marginX = margin("leftmargin", "marginwidth");
  int marginY = margin("topmargin", "marginheight");
  const Style& body = StyleOf(Document::kBody);  // a style sheet's body margin wins
  if (body.marginLeft != Style::kNoMargin) marginX = MarginPx(body.marginLeft, width);
  if (body.marginTop != Style::kNoMargin) marginY = MarginPx(body.marginTop, width);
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
    // Floats are still waiting when no later line or box placed them. The margin is settled first
    // so that they start below it.
    box.ResolveMargin();
    PlaceWaitingFloats(box);
  }
  // A list marker that no line has taken yet is drawn at the end, one ascent below the cursor.
  if (marker_) EmitMarker(box.y + Info(Font(StyleOf(marker_->node).font)).ascent);
  page_.width_ = width;
  // Floats may reach below the last block, so the lower of the two ends counts: content ending at
  // 300 and a float at 420 give 420 plus marginY.
  page_.height_ = std::max(box.y + box.pendingMargin + bodyPad[2], flow.bottom) + marginY;
  page_.links_ = styles_.links;
  page_.background_ = styles_.hasBackground ? styles_.background : settings_.defBackground;
  const Backdrop& backdrop = styles_.pageBackdrop;
  page_.backgroundPicture_ = backdrop.picture;
  if (!backdrop.picture.empty()) {
    // The whole page is its area, as browsers place the root's picture.
    page_.backgroundTile_ = TileOf(backdrop, {0, 0, width, page_.height_});
    page_.backgroundRepeat_ = backdrop.repeat;
  }
}

void Layouter::IdAnchor(int node, int y) {
  if (std::optional<Attribute> id = doc_.Find(node, "id")) AddAnchor(id->value, y);
}

void Layouter::LayoutFlow(int container, BlockBox& box) {
  // Text and inline elements gather here across loop turns. Finish has to run before anything that
  // reads or moves box.y, or the block would be placed over lines not yet flushed.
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
    } else if (display == Display::kInline &&
               (!StyleOf(node).floatSide || n.tag == Tag::kImg || n.tag == Tag::kBr)) {
      // An inline element only adds to the current line; its children come up as the next nodes of
      // this same loop. A floated one, other than a picture or a line break, goes to LayoutBlock
      // instead.
      descend = true;
      if (n.tag == Tag::kImg) lines.AddImage(node);
      if (IsFormControl(n.tag)) {  // its content is its label or options, drawn by it
        descend = false;
        if (ControlKindOf(doc_, node) == ControlKind::kImage)
          lines.AddImage(node);
        else
          lines.AddControl(node);
      }
      if (n.tag == Tag::kBr) lines.AddBreak(node);
      if (n.tag == Tag::kA) {
        if (std::optional<Attribute> name = doc_.Find(node, "name")) lines.AddAnchor(name->value);
      }
      if (std::optional<Attribute> id = doc_.Find(node, "id")) lines.AddAnchor(id->value);
      if (descend && styles_.anyInlineSpacing && n.tag != Tag::kBr && n.tag != Tag::kImg)
        lines.AddGap(node, false);
    } else if (display != Display::kNone) {
      lines.Finish();
      LayoutBlock(node, box);
    }
    // descend is still false after a block, because LayoutBlock has already laid out its children.
    const int next = NextNode(doc_, node, container, descend);
    if (styles_.anyInlineSpacing) {
      // The inline elements that end before the next node, innermost first: all that stand
      // between this node and the container were entered (blocks have flows of their own).
      const int open = next == kNoNode ? container : doc_.At(next).parent;
      for (int e = node; e != kNoNode && e != open && e != container; e = doc_.At(e).parent) {
        // The node itself gets a right gap only if it was entered, which here means an empty
        // inline element; it then has both its gaps.
        if (e != node || (descend && n.tag != Tag::kBr && n.tag != Tag::kImg))
          lines.AddGap(e, true);
      }
    }
    node = next;
  }
  lines.Finish();
}

// The tag's default margins and indents, replaced by those a style gives. The indent of a list
// is its padding, which a margin adds to.
Layouter::Margins Layouter::BlockMargins(int node, int containing) {
  Tag tag = doc_.At(node).tag;
  Tag parent = doc_.At(doc_.At(node).parent).tag;
  // The font size before Px. Heading margins multiply first and divide by 100 after, so an h1 at
  // 32 pixels gets 32 * 67 / 100 = 21, which then goes through Px.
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
  } else if (tag == Tag::kHr) {
    m.top = m.bottom = Px(em / 2);
  } else if (IsList(tag) && !IsList(parent) && parent != Tag::kLi && parent != Tag::kDd) {
    m.top = m.bottom = Px(em);
  }
  // A list's indent is its padding: padding a style gives replaces it.
  bool padded = IsList(tag) && tag != Tag::kDl && !StyleOf(node).paddingSet;
  const int indent = Px(kIndent);
  if (tag == Tag::kBlockquote) m.left = m.right = indent;
  if (padded || tag == Tag::kDd) m.left = indent;
  // Remembered apart from the left margin, so that LayoutBlock can paint the background under the
  // indent but not under the margin.
  if (padded) m.listIndent = indent;
  const Style& style = StyleOf(node);
  if (style.marginTop != Style::kNoMargin) {
    m.top = MarginPx(style.marginTop, containing);
    m.topFromStyle = true;
  }
  if (style.marginBottom != Style::kNoMargin) {
    m.bottom = MarginPx(style.marginBottom, containing);
    m.bottomFromStyle = true;
  }
  if (style.marginLeft != Style::kNoMargin)
    m.left = (padded ? indent : 0) + MarginPx(style.marginLeft, containing);
  if (style.marginRight != Style::kNoMargin) m.right = MarginPx(style.marginRight, containing);
  // MarginPx returns 0 for an auto margin, so the flag is what tells LayoutBlock to hand out the
  // free room.
  m.autoLeft = style.marginLeft == Style::kAutoMargin;
  m.autoRight = style.marginRight == Style::kAutoMargin;
  return m;
}

// Works in a fixed order: tables, rules and field sets leave early, then widths are settled, a
// floated block goes to LayoutFloatBlock, and the rest settles its top edge, reserves its slots,
// lays out its content and finally paints. In the width steps 0 means that no width is set and the
// block fills the room.
void Layouter::LayoutBlock(int node, BlockBox& box) {
  Tag tag = doc_.At(node).tag;
  box.firstIndent = 0;  // the block holds the container's first line
  const Style& own = StyleOf(node);
  const bool table = tag == Tag::kTable && DisplayOf(node) == Display::kTable;
  const bool tableMargins = table && (own.marginTop != Style::kNoMargin ||
                                                   own.marginBottom != Style::kNoMargin);
  // MarginPx turns a side the style leaves out into 0, so it is enough that one of the two is
  // given.
  if (tableMargins) box.AddMargin(MarginPx(own.marginTop, box.right - box.left), true);
  if ((tag == Tag::kHr || tag == Tag::kTable) && !box.flow->waiting.empty()) {
    // The floats are placed at the settled cursor before the rule or table is laid out, as neither
    // goes through a line that would place them.
    box.ResolveMargin();
    PlaceWaitingFloats(box);
  }
  // A style's border or background replace a rule's 3D frame: it is then a box like a DIV's.
  if (tag == Tag::kHr && !(BoxOf(node).flags & BoxStyle::kBorderSet) && !own.hasBackground)
    return LayoutRule(node, box);
  if (table) {
    LayoutTable(node, box);
    if (tableMargins) box.AddMargin(MarginPx(own.marginBottom, box.right - box.left), true);
    return;
  }
  if (tag == Tag::kFieldset) return LayoutFieldset(node, box);
  const int room = box.right - box.left;
  Margins margins = BlockMargins(node, room);
  const Style& style = StyleOf(node);
  const int padTop = Px(style.padding[0]), padRight = Px(style.padding[1]);
  const int padBottom = Px(style.padding[2]), padLeft = Px(style.padding[3]);
  const BoxStyle& boxStyle = BoxOf(node);
  const std::array<int, 4> border = BorderWidths(node);
  int indentLeft = margins.left + border[3] + padLeft;
  int indentRight = margins.right + border[1] + padRight;
  int width = ContentWidth(style, room - indentLeft - indentRight);
  const int frameX = padLeft + padRight + border[1] + border[3];
  // The width given includes the frame: 200 with 10 of padding and a border of 1 on both sides
  // leaves 178. The floor of 1 keeps the result from turning into 0, which would mean no width.
  if (width > 0 && (boxStyle.flags & BoxStyle::kBorderBox)) width = std::max(1, width - frameX);
  if (boxStyle.minWidth != 0) {  // wins over max-width, as in browsers
    const int inside = room - indentLeft - indentRight;
    const int least = boxStyle.minWidth < 0 ? std::max(inside, 0) * -boxStyle.minWidth / 100
                                            : Px(boxStyle.minWidth);
    // Without a width the minimum matters only when it exceeds the room inside: in 300 pixels a
    // minimum of 200 changes nothing, while one of 400 sets the width.
    if (width > 0 || least > inside) width = std::max(width, least);
  }
  if (style.floatSide) {
    if (width <= 0) {  // as wide as its content, at most the room
      MinMax content = Measure(node);
      // With a content minimum of 50 and 300 pixels of room, content that wants 120 gets 120 and
      // content that wants 900 gets 300. A minimum above the room wins over the room.
      width = std::min(std::max(content.min, room - indentLeft - indentRight), content.max);
    }
    return LayoutFloatBlock(node, margins, std::max(width, 0), box);
  }
  if (width > 0) {
    // Auto margins share what the width leaves; one alone takes all of it.
    const int free = room - indentLeft - indentRight - width;
    if (free > 0 && margins.autoLeft) {
      // Room 500 and width 300 leave 200: two auto margins put 100 on the left, a left one alone
      // takes 200.
      margins.left += margins.autoRight ? free / 2 : free;
      indentLeft = margins.left + border[3] + padLeft;
    }
    // The right side takes whatever is left over, which makes a right auto margin work without a
    // case of its own. A negative value moves the content's right edge past the box.
    indentRight = room - indentLeft - width;  // wider than the room: overflows
  }
  box.AddMargin(margins.top, margins.topFromStyle);
  if (style.clear) {
    // ClearY starts from box.y, so the pending margin has to be part of it first.
    box.ResolveMargin();
    box.y = box.flow->ClearY(box.y, style.clear & 1, style.clear & 2);
  }
  int height = HeightPx(boxStyle.height, node);
  if (height > 0 && (boxStyle.flags & BoxStyle::kBorderBox))
    height = std::max(1, height - padTop - padBottom - border[0] - border[2]);
  const int minHeight = HeightPx(boxStyle.minHeight, node);
  const bool framed = border[0] + border[1] + border[2] + border[3] > 0;
  size_t fill = 0, edges = 0;
  const bool tiled = !styles_.backdrops.empty() && styles_.BackdropOf(node);
  // These need a fixed top edge, so the margin gathered so far is settled here. Without them it
  // stays pending and goes on into the first child, where it can collapse further.
  if (style.hasBackground || tiled || padTop > 0 || border[0] > 0 || height > 0 ||
      minHeight > 0)
    box.ResolveMargin();
  // The slot comes before the content's items in the list, though its height is not known yet. It
  // is kept as an index because adding items may move the list's storage. Background, tiles and
  // edges are reserved in that order.
  if (style.hasBackground) fill = Reserve();
  const size_t tiles = tiled ? Reserve() : kNoTiles;
  if (framed) edges = Reserve();
  int startY = box.y;
  box.y += border[0] + padTop;
  const int contentTop = box.y;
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
    // A missing or unreadable start counts from 1. The tags tested here must match those at the
    // pop below, or outer lists would lose their numbers.
    counters_.push_back(start ? ParseInt(start->value).value_or(1) : 1);
  }
  const bool item = DisplayOf(node) == Display::kListItem;
  if (item) StartListItem(node, inner);
  // Noted so that only floats that lower the flow's bottom during this block's content can stretch
  // it.
  const int floatsBottom = box.flow->bottom;
  LayoutFlow(node, inner);
  // A block with its own formatting context grows to hold the floats placed inside it.
  if ((boxStyle.flags & (BoxStyle::kClipped | BoxStyle::kPositioned)) &&
      box.flow->bottom > floatsBottom) {
    inner.ResolveMargin();
    inner.y = std::max(inner.y, box.flow->bottom);
  }
  // Reached when no line inside the item took the marker, as in an empty item.
  if (item && marker_ && marker_->node == node) {
    EmitMarker(inner.y + inner.pendingMargin + Info(Font(style.font)).ascent);
  }
  if (tag == Tag::kOl || tag == Tag::kUl || tag == Tag::kMenu || tag == Tag::kDir)
    counters_.pop_back();
  // The child's margin state comes back with the cursor, so the last child's bottom margin can
  // collapse with this block's own.
  box.y = inner.y;
  box.pendingMargin = inner.pendingMargin;
  box.pendingAuthorMargin = inner.pendingAuthorMargin;
  box.atQuirkTop = inner.atQuirkTop;
  if (height > 0 || minHeight > 0) {  // content taller than a height overflows
    box.ResolveMargin();
    box.y = height > 0 ? contentTop + height : std::max(box.y, contentTop + minHeight);
  }
  if (padBottom > 0 || border[2] > 0) {
    // Bottom padding or a border keeps the last child's margin inside the block, so it is settled
    // before they are added.
    box.ResolveMargin();
    box.y += padBottom + border[2];
  }
  // The background and border take the box inside the margins (a list's indent is inside).
  const Rect outer{box.left + margins.left - margins.listIndent, startY,
                   box.right - indentRight + padRight + border[1], box.y};
  if (style.hasBackground) {
    box.ResolveMargin();
    DisplayItem& item = page_.items_[fill];
    item.kind = style.invisible ? ItemKind::kNone : ItemKind::kFill;  // its room stays
    item.box = {outer.left, startY, outer.right, box.y};
    item.paint = PaintIndex({0, style.background});
  }
  if (tiled) {
    // The last child's margin belongs to the painted area, so it is settled and box.y is read
    // again.
    box.ResolveMargin();
    PutTiles(style.invisible ? kNoTiles : tiles, {outer.left, startY, outer.right, box.y}, node);
  }
  if (framed && !style.invisible) page_.items_[edges] = Edges(outer, node, border);
  box.AddMargin(margins.bottom, margins.bottomFromStyle);
}

// A style's width, or its max-width when narrower, in pixels of the room; 0 when it sets none.
int Layouter::ContentWidth(const Style& style, int room) const {
  auto resolve = [&](int width) {
    // Negative numbers are percentages: -50 in a room of 600 gives 300.
    return width < 0 ? std::max(room, 0) * -width / 100 : Px(width);
  };
  int width = resolve(style.width);
  if (style.maxWidth != 0) {
    int most = resolve(style.maxWidth);
    // With no width set, a maximum counts only when it is narrower than the room: in 600 pixels,
    // 400 gives 400 but 800 gives 0, and the block fills the room.
    width = width > 0 ? std::min(width, most) : (most < room ? most : 0);
  }
  return width;
}

// A floated block: its own formatting context, placed where it fits beside the floats already
// there; what follows flows beside it.
void Layouter::LayoutFloatBlock(int node, const Margins& margins, int width, BlockBox& box) {
  const Style& style = StyleOf(node);
  const int padTop = Px(style.padding[0]), padRight = Px(style.padding[1]);
  const int padBottom = Px(style.padding[2]), padLeft = Px(style.padding[3]);
  const BoxStyle& boxStyle = BoxOf(node);
  const std::array<int, 4> border = BorderWidths(node);
  const int outer =
      margins.left + border[3] + padLeft + width + padRight + border[1] + margins.right;
  Flow& flow = *box.flow;
  // A float may not start above an earlier one. The pending margin is added here but left
  // unsettled, so it can still collapse with what follows.
  int y = std::max(box.y + box.pendingMargin, flow.lastTop);
  if (style.clear) y = flow.ClearY(y, style.clear & 1, style.clear & 2);
  int x = box.left;
  for (;;) {
    // Tested with a height of 1, since the real height is known only after the content is laid
    // out, and that needs x first.
    auto [l, r] = flow.Edges(y, 1, box.left, box.right);
    int next = flow.NextBottom(y, 1);
    // Each turn drops to the next float's bottom. When there is none below, or the page limit is
    // reached, the block is placed even if it is too wide.
    if (r - l >= outer || next < 0 || next >= kMaxPageY) {
      // Between 100 and 500 a right float 150 wide starts at 350; one wider than the gap starts at
      // its left edge.
      x = style.floatSide == 2 ? std::max(l, r - outer) : l;
      break;
    }
    y = next;
  }
  size_t fill = style.hasBackground ? Reserve() : 0;
  const size_t tiles = ReserveTiles(node);
  const bool framed = border[0] + border[1] + border[2] + border[3] > 0;
  size_t edges = framed ? Reserve() : 0;
  IdAnchor(node, y);
  // Floats inside the block go into this separate flow and do not mix with those around it; its
  // bottom then stretches the block.
  Flow own;
  int left = x + margins.left + border[3] + padLeft;
  const int contentTop = y + margins.top + border[0] + padTop;
  BlockBox inner{left, left + width, contentTop, 0, &own, node, false, 0, Px(style.textIndent)};
  LayoutFlow(node, inner);
  inner.ResolveMargin();
  int bottom = std::max(inner.y, own.bottom);
  if (int height = HeightPx(boxStyle.height, node); height > 0) {
    if (boxStyle.flags & BoxStyle::kBorderBox)
      height = std::max(1, height - padTop - padBottom - border[0] - border[2]);
    // A given height replaces the measured bottom, so taller content or inner floats overflow it.
    bottom = contentTop + height;
  }
  bottom =
      std::max(bottom, contentTop + HeightPx(boxStyle.minHeight, node)) + padBottom + border[2];
  // The painted box leaves out the margins, while the rectangle recorded in the flow includes them
  // to keep neighbours away.
  const Rect painted{x + margins.left, y + margins.top, x + outer - margins.right, bottom};
  if (style.hasBackground) {
    DisplayItem& item = page_.items_[fill];
    item.kind = style.invisible ? ItemKind::kNone : ItemKind::kFill;  // its room stays
    item.box = painted;
    item.paint = PaintIndex({0, style.background});
  }
  PutTiles(style.invisible ? kNoTiles : tiles, painted, node);
  if (framed && !style.invisible) page_.items_[edges] = Edges(painted, node, border);
  bottom = std::min(bottom + margins.bottom, kMaxPageY);
  if (flow.floats.size() < 64)
    flow.floats.push_back({{x, y, x + outer, bottom}, style.floatSide != 2});
  // box.y stays where it was, so that what follows starts beside the float. The flow's bottom is
  // how Run and enclosing blocks learn how far it reaches.
  flow.bottom = std::max(flow.bottom, bottom);
  flow.lastTop = y;
}

}  // namespace kolomir::html
