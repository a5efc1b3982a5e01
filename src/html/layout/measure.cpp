// Smallest and widest content widths, which table columns are made from. The walk mirrors the
// inline and block flow without placing anything; results are cached per element, so nested
// tables are measured once each.
#include <algorithm>

#include "html/layout/invisible_chars.h"
#include "html/layout/layout.h"
#include "html/layout/table_grid.h"
#include "html/page/form_fields.h"
#include "html/layout/text_case.h"

namespace kolomir::html {
namespace {

bool IsBlank(char16_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Characters collect in piece_, are measured into word_, and words and boxes add up in line_. The
// minimum is the widest word or box, the maximum the widest line: words of 30 and 50 with a blank
// of 4 give 50 and 84.
class WidthWalk {
 public:
  explicit WidthWalk(Layouter& layouter) : lay_(layouter) {}

  void Text(int node) {
    const Style& style = lay_.StyleOf(node);
    FontId font = lay_.Font(style.font);
    // Only the piece is measured here; the word stays open, so a word split between two fonts
    // counts as one width. The flush has to come before pieceFont_ changes, because FlushPiece
    // measures with it.
    if (font != pieceFont_) FlushPiece();
    pieceFont_ = font;
    const WhiteSpace mode = style.whiteSpace;
    // In the modes that do not wrap, blanks join the word, so the minimum grows to the width of
    // the whole line.
    const bool collapse = mode == WhiteSpace::kNormal || mode == WhiteSpace::kPreLine;
    const bool wraps = collapse || mode == WhiteSpace::kPreWrap;
    const TextTransform transform = style.textTransform;
    auto plain = [](char16_t c) { return c > u' ' && c < 0x7F; };
    const std::u16string_view text = lay_.Doc().TextOf(node);
    for (size_t i = 0; i < text.size(); ++i) {
      char16_t c = text[i];
      if (transform == TextTransform::kNone && plain(c)) {  // the rest of the word at once
        size_t end = i + 1;
        while (end < text.size() && plain(text[end])) ++end;
        piece_.append(text.data() + i, end - i);
        i = end - 1;
        continue;
      }
      if (transform != TextTransform::kNone) {
        c = TransformCase(c, transform, afterLetter_);
        // One S goes in here and the other falls through to the last branch, so both are measured.
        if (c == 0xDF && transform == TextTransform::kUppercase) {
          piece_.push_back('S');
          c = 'S';
        }
      }
      if (c >= 0xAD && IsInvisible(c)) {
        // No blank is pending here after a word, so parts of 40 and 30 give a minimum of 40 yet
        // add 70 to the line.
        if (wraps && IsSoftBreak(c)) EndWord();
      } else if (mode != WhiteSpace::kNormal && mode != WhiteSpace::kNowrap &&
                 (c == '\n' || c == '\r')) {
        if (c == '\n') EndLine();
      } else if (collapse && IsBlank(c)) {
        EndWord();
        // Set after EndWord, which clears it. The blank is added only when a word or box follows
        // on the line, so a run of blanks counts once and a trailing one not at all.
        spaceWidth_ = lay_.Metrics().TextWidth(font, u" ");
      } else {
        piece_.push_back(IsBlank(c) ? u' ' : c);
        if (mode == WhiteSpace::kPreWrap && IsBlank(c)) EndWord();
      }
    }
  }

  // A picture or anything else that stands alone between break opportunities; a missing
  // picture's frame may be narrower than its ALT text, down to its widest word.
  void Box(int width, int narrowest) {
    EndWord();
    result_.min = std::max(result_.min, narrowest);
    line_ += (line_ > 0 ? spaceWidth_ : 0) + width;
    spaceWidth_ = 0;
  }

  void Block(MinMax inner) {
    // Inline content before the block ends as a line of its own: the two widths are compared, not
    // added.
    EndLine();
    result_.min = std::max(result_.min, inner.min);
    result_.max = std::max(result_.max, inner.max);
  }

  void EndLine() {
    EndWord();
    result_.max = std::max(result_.max, line_);
    line_ = 0;
    spaceWidth_ = 0;
  }

  MinMax Result() {
    EndLine();
    return result_;
  }

 private:
  void FlushPiece() {
    if (piece_.empty()) return;
    word_ += lay_.Metrics().TextWidth(pieceFont_, piece_);
    piece_.clear();
  }
  void EndWord() {
    FlushPiece();
    // Returning before spaceWidth_ is cleared keeps a pending blank through further blanks.
    if (word_ == 0) return;
    result_.min = std::max(result_.min, word_);
    line_ += (line_ > 0 ? spaceWidth_ : 0) + word_;
    word_ = 0;
    spaceWidth_ = 0;
  }

  Layouter& lay_;
  MinMax result_;
  std::u16string piece_;
  FontId pieceFont_ = -1;
  int word_ = 0;
  int line_ = 0;
  int spaceWidth_ = 0;
  bool afterLetter_ = false;
};

}  // namespace

MinMax Layouter::Measure(int node) {
  // Only the cells of a table measured inside another's cell are asked for again, when that
  // table is laid out: only theirs are kept. A min of -1 marks "not yet".
  if (!measured_.empty() && measured_[node].min >= 0) return measured_[node];
  ++measuring_;
  MinMax result = doc_.At(node).tag == Tag::kTable && DisplayOf(node) == Display::kTable
                      ? MeasureTable(node)
                      : MeasureFlow(node);
  // Lowered before the test below, so a count above zero means this call runs inside another
  // Measure.
  --measuring_;
  const Tag tag = doc_.At(node).tag;
  if (measuring_ > 0 && (tag == Tag::kTd || tag == Tag::kTh)) {
    if (measured_.empty()) measured_.assign(doc_.Nodes().size(), MinMax{-1, 0});
    measured_[node] = result;
  }
  return result;
}

MinMax Layouter::MeasureFlow(int container) {
  WidthWalk walk(*this);
  for (int node = doc_.FirstChild(container); node != kNoNode;) {
    const Node& n = doc_.At(node);
    Display display = DisplayOf(node);
    bool descend = false;
    if (n.tag == Tag::kText) {
      walk.Text(node);
    } else if (n.tag == Tag::kImg && display == Display::kBlock && !StyleOf(node).hidden) {
      int width = ImageBoxOf(node, 0).OuterWidth();
      walk.Block({width, width});
    } else if (StyleOf(node).hidden) {
      // display: none
    } else if (display == Display::kInline &&
               (!StyleOf(node).floatSide || n.tag == Tag::kImg || n.tag == Tag::kBr)) {
      descend = true;
      if (n.tag == Tag::kImg) {
        ImageBox image = ImageBoxOf(node, 0);
        int outer = image.OuterWidth();
        // Only the picture's own width gives way, its surroundings stay: outer 110, width 100 and
        // narrowest 40 give 50.
        walk.Box(outer, image.altSized ? outer - image.width + image.narrowest : outer);
      }
      if (IsFormControl(n.tag)) {
        // A control's children are not walked, so text inside it does not count as text of the
        // line.
        descend = false;
        const ControlKind kind = ControlKindOf(doc_, node);
        int width = 0;
        if (kind == ControlKind::kImage) width = ImageBoxOf(node, 0).OuterWidth();
        if (kind != ControlKind::kImage && kind != ControlKind::kNone)
          width = ControlBoxOf(node, 0).width;
        if (kind != ControlKind::kNone) walk.Box(width, width);
      }
      if (n.tag == Tag::kBr) walk.EndLine();
    } else if (display != Display::kNone && n.tag != Tag::kHr) {
      // A floated inline element other than a picture or br also comes here, and is measured as a
      // box apart from the surrounding text.
      Margins margins = BlockMargins(node);
      const Style& style = StyleOf(node);
      const std::array<int, 4> border = BorderWidths(node);
      int indent = margins.left + margins.right + border[1] + border[3] + Px(style.padding[1]) +
                   Px(style.padding[3]);
      MinMax inner = Measure(node);
      // The indent is still added after this: a width of 200 with an indent of 20 gives 220 for
      // both.
      if (style.width > 0) inner.min = inner.max = Px(style.width);  // a width in pixels holds
      walk.Block({inner.min + indent, inner.max + indent});
    }
    if (descend && doc_.FirstChild(node) != kNoNode) {
      node = doc_.FirstChild(node);
      continue;
    }
    while (node != container && doc_.At(node).next == kNoNode) node = doc_.At(node).parent;
    // The climb above stops at the first ancestor with a next sibling, or at the container, which
    // ends the walk.
    node = node == container ? kNoNode : doc_.At(node).next;
  }
  return walk.Result();
}

MinMax Layouter::MeasureTable(int node) {
  TableGrid grid = BuildGrid(*this, node);
  ColumnLimits limits = MeasureColumns(*this, grid);
  MinMax result{limits.SumMin() + grid.Overhead(), limits.SumMax() + grid.Overhead()};
  if (grid.width && !grid.width->percent && grid.width->value > 0) {
    // A pixel width fixes the table but cannot squeeze its content: for a width of 200, a minimum
    // of 120 becomes 200 and one of 250 stays 250.
    result.min = std::max(result.min, grid.width->value);
    result.max = result.min;
  }
  return result;
}

}  // namespace kolomir::html
