// Inline flow: words and pictures are gathered into lines that fit between the floats and the
// block's edges. A break may come only at a blank or beside a picture; a word wider than the
// whole line overflows it. Lines are aligned and turned into display items when full.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "html/layout/layout.h"

namespace kolomir::html {

class LineBuilder {
 public:
  LineBuilder(Layouter& layouter, BlockBox& box);
  void AddText(int node);
  void AddImage(int node);
  void AddControl(int node);  // a form control, an inline box like a picture
  void AddBreak(int node);
  // The margin and padding on an inline element's left or right side (inline_gaps.cpp).
  void AddGap(int node, bool right);
  void AddAnchor(std::u16string_view name);  // the document's characters
  // Ends the last line; the box's y is then below everything placed.
  void Finish();

 private:
  // Twenty bytes: a word of many styled pieces keeps one per piece until it ends. Its font is
  // its style's (FontOf).
  struct Fragment {
    int width = 0;
    // Fonts are at most 200 px high; a picture on a line is held to 32767 px.
    int16_t ascent = 0;
    int16_t descent = 0;
    int style = 0;  // the node whose style it has
    union {
      uint32_t textStart = 0;
      int node;  // pictures: the img element
    };
    uint32_t textLength : 30 = 0;  // the page's text is far shorter; gaps: kLeftGap, kRightGap
    uint32_t picture : 1 = 0;
    uint32_t space : 1 = 0;  // a blank between words, which justified lines widen
  };
  static_assert(sizeof(Fragment) <= 20);
  // An inline element's margin and padding on one side: a picture fragment of no picture.
  static constexpr uint32_t kLeftGap = 1, kRightGap = 2;
  static bool IsGap(const Fragment& f) { return f.picture && f.textLength != 0; }
  void PlaceGap(const Fragment& f, int x, int baseline);
  FontId FontOf(const Fragment& f) { return lay_.Font(lay_.StyleOf(f.style).font); }
  void AppendChar(char16_t c, int styleNode);
  // The fragment's height about the baseline, raised or lowered by vertical-align. Most
  // fragments have the style of the one before, whose height is kept.
  void SetHeight(Fragment& f) {
    if (f.style != heightStyle_) MeasureHeight(f.style);
    f.ascent = heightAscent_;
    f.descent = heightDescent_;
  }
  void MeasureHeight(int styleNode);
  void NoteSpace(int styleNode);
  void NoteSoftBreak(int styleNode, bool hyphen);
  void AddHyphen();
  void CommitWord();
  void OpenLine();
  bool MoveBelowFloat();
  // Ends the line; `wrapped` when the next word did not fit (a justified line is then spread).
  void EmitLine(bool wrapped = false);
  void Leading(int node, int& ascent, int& descent) const;
  void InlineFill(const Fragment& f, int x, int width, int baseline);
  void PlaceText(const Fragment& f, int x, int width, int baseline, bool join);
  void DropTrailingBlank();
  void PlaceFloat(int node, int y);
  int WordWidth();

  Layouter& lay_;
  BlockBox& box_;
  Page& page_;
  std::vector<Fragment> line_;
  std::vector<Fragment> word_;
  bool lineOpen_ = false;
  int lineTop_ = 0;
  int lineLeft_ = 0;
  int lineRight_ = 0;
  int x_ = 0;  // width used on the line
  bool spacePending_ = false;
  uint32_t spaceStart_ = 0;
  int spaceStyle_ = 0;
  bool softBreak_ = false;  // the next word may go on the next line with no blank between
  bool softHyphen_ = false;
  uint32_t hyphenStart_ = 0;  // the "-" in the text shown if the line breaks there
  int hyphenStyle_ = 0;
  int column_ = 0;  // characters on the line, for tabs in preformatted text
  bool afterLetter_ = false;  // the text so far ends in a letter (text-transform: capitalize)
  int heightStyle_ = -1;      // the style node SetHeight measured last
  int16_t heightAscent_ = 0;
  int16_t heightDescent_ = 0;
  std::vector<std::u16string_view> anchors_;
  std::vector<int> pendingFloats_;
};

}  // namespace kolomir::html
