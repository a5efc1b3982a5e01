// Form controls drawn as inert boxes on the fake font: 13 px control text is 6 px a character
// and 13 px a line (ascent 11); the page's own 16 px text is 8 px and 16 px (ascent 13).
#include <gtest/gtest.h>

#include "html/page/painter.h"
#include "html/page/reader_tree.h"
#include "html_support.h"

namespace kolomir::html {
namespace {

using testing::Lay;

// The page's items below its first line, as Page::Dump writes them.
std::string Items(const std::string& html, int width = 200) {
  // The first line of the dump is cut off, so the cases list items only. If there were no line
  // break, npos + 1 would be 0 and the whole dump would come back.
  std::string dump = Lay(html, width)->page.Dump();
  return dump.substr(dump.find('\n') + 1);
}

// A page and the exact dump expected of it. Each item reads "x,y widthxheight"; a control's look
// follows as v and a number, left out for a plain field. Text inside a control has line=-1, while
// the page's own text carries the number of its line. `width` comes last so that a case can leave
// it out and be laid out at 200 px.
struct DumpCase {
  const char* name;
  const char* page;
  const char* items;
  int width = 200;
};

// A one-line field is SIZE average characters wide plus the room browsers add (9/4 of the font
// size, here 29 px), a 2 px frame and 2 px padding on each side: 20 * 6 + 29 + 8 = 157.
const DumpCase kControls[] = {
    {"text field: its value inside the frame, on the field's baseline", "<input value=ab>",
     "control 0,0 157x19 #000000\n"
     "text 4,3 12x13 line=-1 \"ab\"\n"},
    {"a value longer than the field is cut to it", "<input size=1 value=abcdefghijkl>",
     "control 0,0 43x19 #000000\n"
     "text 4,3 30x13 line=-1 \"abcde\"\n"},
    {"password: a bullet for each character", "<input type=password value=abc size=2>",
     "control 0,0 49x19 #000000\n"
     "text 4,3 18x13 line=-1 \"\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\"\n"},
    {"unknown types are text fields; line breaks in a value dropped",
     "<input type=email size=1 value=\"a\nb\">",
     "control 0,0 43x19 #000000\n"
     "text 4,3 12x13 line=-1 \"ab\"\n"},
    {"check box and radio button: 13 px, their margins, the box's bottom 3 px above the "
     "baseline; CHECKED drawn",
     "a<input type=checkbox checked>b<input type=radio>c<input type=radio checked>",
     "text 0,6 8x16 line=0 \"a\"\n"
     "control 12,3 13x13 #000000 v3\n"
     "text 28,6 8x16 line=0 \"b\"\n"
     "control 41,6 13x13 #000000 v4\n"
     "text 57,6 8x16 line=0 \"c\"\n"
     "control 70,6 13x13 #000000 v5\n"},
    {"buttons: VALUE or the browser's label, 6 px padding beside it",
     "<input type=submit><input type=reset><input type=button value=Go><input type=button>",
     "control 0,0 52x19 #000000 v1\n"
     "text 8,3 36x13 line=-1 \"Submit\"\n"
     "control 52,0 46x19 #000000 v1\n"
     "text 60,3 30x13 line=-1 \"Reset\"\n"
     "control 98,0 28x19 #000000 v1\n"
     "text 106,3 12x13 line=-1 \"Go\"\n"
     "control 126,0 16x19 #000000 v1\n"},
    {"a hidden field shows nothing and breaks no word", "a<input type=hidden value=x>b",
     "text 0,0 16x16 line=0 \"ab\"\n"},
    {"the button element: its content, blanks collapsed, is the label",
     "<button> Go <b>on</b></button>",
     "control 0,0 46x19 #000000 v1\n"
     "text 8,3 30x13 line=-1 \"Go on\"\n"},
    {"file: its button", "<input type=file>",
     "control 0,0 82x19 #000000 v1\n"
     "text 8,3 66x13 line=-1 \"Choose File\"\n"},
    {"image: a picture", "<input type=image src=pic.gif>", "picture 0,0 40x30 \"pic.gif\"\n"},
    {"drop-down: as wide as its widest option and the arrow button, showing the SELECTED one "
     "or the first",
     "<select><option>One<option selected>Three</select><select><option>ab<option>c</select>",
     "control 0,0 54x17 #000000\n"
     "control 36,2 16x13 #000000 v6\n"
     "text 4,2 30x13 line=-1 \"Three\"\n"
     "control 54,0 36x17 #000000\n"
     "control 72,2 16x13 #000000 v6\n"
     "text 58,2 12x13 line=-1 \"ab\"\n"},
    {"options in groups count; LABEL names an option",
     "<select><optgroup label=G><option>abcd<option label=x>y</optgroup><option "
     "selected label=zz>c</select>",
     "control 0,0 48x17 #000000\n"
     "control 30,2 16x13 #000000 v6\n"
     "text 4,2 12x13 line=-1 \"zz\"\n"},
    {"list box: SIZE rows of 15 px, the chosen ones marked, the rest cut",
     "<select size=2><option>a<option selected>b<option>c</select>",
     "control 0,0 14x34 #000000\n"
     "text 4,3 6x13 line=-1 \"a\"\n"
     "fill 2,17 10x15 #c8c8c8\n"
     "text 4,18 6x13 line=-1 \"b\"\n"},
    {"MULTIPLE without SIZE: four rows", "<select multiple><option>a</select>",
     "control 0,0 14x64 #000000\n"
     "text 4,3 6x13 line=-1 \"a\"\n"},
    {"text area: COLS characters and room for a scroll bar, ROWS lines, pre-formatted, each "
     "line and what is beyond the last row cut to the box; on the line's baseline",
     "x<textarea rows=3 cols=4>ab cd ef\nxyzwvutsr\nlost\nlast</textarea>",
     "text 0,32 8x16 line=0 \"x\"\n"
     "control 8,0 46x45 #000000\n"
     "text 11,3 36x13 line=-1 \"ab cd \"\n"
     "text 11,16 36x13 line=-1 \"xyzwvu\"\n"
     "text 11,29 24x13 line=-1 \"lost\"\n"},
    {"a tab goes to the next multiple of eight", "<textarea cols=10>\ta</textarea>",
     "control 0,0 82x32 #000000\n"
     "text 3,3 54x13 line=-1 \"        a\"\n"},
    {"a style's width: the text's box of a field, the whole box of others",
     "<input style=\"width:100px\"><select style=\"width:50%\"><option>a</select>",
     "control 0,0 108x19 #000000\n"
     "control 0,19 100x17 #000000\n"
     "control 82,21 16x13 #000000 v6\n"
     "text 4,21 6x13 line=-1 \"a\"\n"},
    {"a style's background fills the face inside the frame, under the style's text colour",
     "<input type=submit value=Go style='background:#317bff; color:#fff'>"
     "<input size=1 value=a style='background:#222; color:#eee'>",
     "control 0,0 28x19 #000000 v1\n"
     "fill 2,2 24x15 #317bff\n"
     "text 8,3 12x13 line=-1 \"Go\"\n"
     "control 28,0 43x19 #000000\n"
     "fill 30,2 39x15 #222222\n"
     "text 32,3 6x13 line=-1 \"a\"\n"},
    {"controls wrap like words, beside the text's baseline", "ab <input size=1> cd <input size=1>",
     "text 0,1 24x16 line=0 \"ab \"\n"
     "control 24,0 43x19 #000000\n"
     "text 67,1 24x16 line=0 \" cd\"\n"
     "control 0,19 43x19 #000000\n",
     100},
    {"a table's column is as wide as the control in it",
     "<table border=0 cellspacing=0 cellpadding=0><tr><td><input size=2></td><td>x</td></tr>"
     "</table>",
     "control 0,0 49x19 #000000\n"
     "text 49,1 8x16 line=1 \"x\"\n"},
    {"field set: 2 px in from the sides, an etched frame, the paddings browsers give it; the "
     "legend is its first line",
     "<fieldset><legend>Leg</legend>x</fieldset>after",
     "text 16,7 24x16 line=0 \"Leg\"\n"
     "text 16,23 8x16 line=1 \"x\"\n"
     "control 2,0 196x51 #000000 v7 sides=15\n"
     "text 0,51 40x16 line=2 \"after\"\n"},
    {"floats inside a field set stay inside", "<fieldset><img src=pic.gif align=left></fieldset>x",
     "picture 16,7 40x30 \"pic.gif\"\n"
     "control 2,0 196x49 #000000 v7 sides=15\n"
     "text 0,49 8x16 line=0 \"x\"\n"},
};

// The whole dump is compared, so the order of the items counts as well as their boxes. For a value
// that is cut, the numbers run like this: SIZE 1 gives a box of 6 + 29 + 8 = 43 px, less 8 px of
// frame and padding leaves 35, and five characters of 6 px fit, hence "abcde" at 30 px. A button
// adds 2 px of frame and 6 px of padding on each side: "Submit" is 36 + 16 = 52 px.
TEST(FormsTest, ControlsAreBoxesOfBrowserSizeShowingWhatTheAuthorWrote) {
  for (const DumpCase& c : kControls) EXPECT_EQ(Items(c.page, c.width), c.items) << c.name;
}

// The size, colour, face and weight set around the controls would all show if controls inherited
// them. Black 13 px text is expected instead, in Courier New for the text area and Arial for the
// other two.
TEST(FormsTest, ControlsKeepTheirOwnFontAndColourWhateverSurroundsThem) {
  auto laid =
      Lay("<font size=7 color=red face=Verdana><b><input value=a><textarea>b</textarea>"
          "<button>c</button></b></font>",
          400);
  const std::vector<FontDescription> expected = {
      {u"Arial", 13}, {u"Courier New", 13}, {u"Arial", 13}};
  // Each control shows a different letter, which is how its text is found in the page; the order
  // matches `expected`.
  const char* texts[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    const Paint paint = testing::TextPaint(laid->page, texts[i]);
    EXPECT_EQ(laid->metrics.DescriptionOf(paint.font), expected[i]) << texts[i];
    EXPECT_EQ(paint.color, (Color{0, 0, 0})) << texts[i];
  }
}

// The text of controls is never part of the page's text a user selects.
TEST(FormsTest, TheTextOfControlsIsNotSelected) {
  // Three blanks remain between "a" and "d": the one before the field, the one between the
  // controls and the one after the drop-down. The "b" and "c" the controls show are missing.
  auto laid = Lay("a <input value=b> <select><option>c</select> d", 400);
  const Page& page = laid->page;
  // From the top left corner to the last pixel column at a height below the only line, so the
  // selection takes in the whole text.
  EXPECT_EQ(page.SelectedText(page.PositionAt({0, 0}, laid->metrics),
                              page.PositionAt({399, 30}, laid->metrics)),
            u"a   d");
}

TEST(FormsTest, ThePainterIsAskedForEachPieceInItsLook) {
  // Painter's other calls are overridden with empty bodies; only DrawControl is recorded, in the
  // order the pieces are painted.
  struct Recorder : Painter {
    std::vector<std::pair<ControlLook, int>> controls;
    void FillRect(const Rect&, Color) override {}
    void DrawText(int, int, FontId, Color, std::u16string_view) override {}
    void DrawPicture(const Rect&, const std::string&) override {}
    void DrawMissingPicture(const Rect&, FontId, Color, std::u16string_view) override {}
    void DrawFrame(const Rect&, int, Color, Color) override {}
    void DrawBullet(const Rect&, int, Color) override {}
    void DrawControl(const Rect&, ControlLook look, int sides) override {
      controls.push_back({look, sides});
    }
  } painter;
  auto laid =
      Lay("<fieldset><input><input type=checkbox checked><select><option>a</select>"
          "<input type=submit></fieldset>",
          400);
  // The painted area covers the whole page with no scrolling, so no control is left out for being
  // off the screen.
  PaintPage(laid->page, painter, {0, 0, 400, 400}, 0);
  // Five elements give six calls, because a drop-down is a field and an arrow button. The field
  // set's frame comes last, after the controls inside it, and is the only piece with sides: all
  // four flags, which the dumps above write as sides=15.
  const std::vector<std::pair<ControlLook, int>> expected = {
      {ControlLook::kField, 0},
      {ControlLook::kCheckOn, 0},
      {ControlLook::kField, 0},
      {ControlLook::kDropButton, 0},
      {ControlLook::kButton, 0},
      {ControlLook::kGroove, kGrooveLeft | kGrooveTop | kGrooveRight | kGrooveBottom}};
  EXPECT_EQ(painter.controls, expected);
}

// Pages that would make controls costly: the text measured grows as the form does, and huge
// sizes stay bounded.
TEST(FormsTest, TheWorkAFormCostsGrowsWithItsSize) {
  // Counts the characters measured, not time, so the result does not depend on the machine.
  auto measured = [](int options) {
    std::string page = "<table><tr><td><select>";
    for (int i = 0; i < options; ++i) page += "<option>option " + std::to_string(i);
    // 23 is the length of "<table><tr><td><select>", so substr gives just the options, read before
    // anything is appended. The drop-down and the list box thus hold the same ones.
    page += "</select><select size=5>" + page.substr(23) + "</select></table>";
    PerCharacterFontMetrics metrics;
    testing::FakePictures pictures;
    Document doc = Document::Parse(page);
    LayoutPage(doc, PageSettings{}, metrics, pictures, 300);
    return static_cast<double>(metrics.CharactersMeasured());
  };
  // Twice the options is slightly more than twice the text, since the later numbers have five
  // digits: 108,890 characters of labels become 228,890, or 2.10 times. The limit of 2.2 leaves
  // room for that, while work growing with the square would come to about 4.
  EXPECT_LT(measured(20000) / measured(10000), 2.2);
  // 1,048,576 characters without a blank, used twice in the text area and once in the field.
  const std::string longLine(1 << 20, 'x');
  PerCharacterFontMetrics metrics;
  testing::FakePictures pictures;
  Document doc = Document::Parse("<textarea rows=3>" + longLine + "\n" + longLine +
                                 "</textarea><input value=" + longLine + ">");
  Page page = LayoutPage(doc, PageSettings{}, metrics, pictures, 300);
  // Over three million characters are in the page, and the limit is less than a tenth of one line.
  // It holds only if a line is cut to its box without being measured to the end.
  EXPECT_LT(metrics.CharactersMeasured(), size_t{100000});
  // Multiplied by a character's width or a line's height, these sizes come near or go past what an
  // int holds, so they have to be limited before they become a box.
  auto huge =
      Lay("<input size=999999999><textarea rows=99999999 cols=99999999></textarea>"
          "<select size=99999999><option>a</select>",
          300);
  // Frames are checked on every control item in the page, the drop button's or list box's
  // included, not just on one per element.
  for (const DisplayItem* item : testing::Items(huge->page, ItemKind::kControl)) {
    EXPECT_LE(item->box.Width(), 16384);
    EXPECT_LE(item->box.Height(), 16384);
  }
}

// Markup and the tree it must be read as. No layout is involved, so a failure here points at the
// parser and not at how controls are drawn.
struct TreeCase {
  const char* name;
  const char* page;
  const char* tree;  // Document::Dump below the body line
};

// Two blanks of indentation are one level of the tree, and text stands in quotes. In the case of
// nested buttons, both appear at the same level: the second start tag has closed the first button.
const TreeCase kTrees[] = {
    {"an option ends the one before", "<select><option>a<option>b</select>",
     "  select\n    option\n      \"a\"\n    option\n      \"b\"\n"},
    {"other tags in a select are dropped, their text kept",
     "<select><b>x</b><option>y<p>z</select>", "  select\n    \"x\"\n    option\n      \"yz\"\n"},
    {"a select start ends the open select and is dropped", "<select><option>a<select>b",
     "  select\n    option\n      \"a\"\n  \"b\"\n"},
    {"an input ends the select", "<select><option>a<input>after",
     "  select\n    option\n      \"a\"\n  input\n  \"after\"\n"},
    {"end tags of elements outside the select do not end it", "<b><select><option>a</b>c</select>d",
     "  b\n    select\n      option\n        \"ac\"\n    \"d\"\n"},
    {"a group ends the open option and group",
     "<select><optgroup><option>a<optgroup><option>b</select>",
     "  select\n    optgroup\n      option\n        \"a\"\n    optgroup\n      option\n"
     "        \"b\"\n"},
    {"a cell's end ends the select in it", "<table><tr><td><select><option>a</td><td>b</table>",
     "  table\n    tr\n      td\n        select\n          option\n            \"a\"\n      td\n"
     "        \"b\"\n"},
    {"a text area's content is text, its first line break dropped",
     "<textarea>\n<b>x</b>&amp;</textarea>", "  textarea\n    \"<b>x</b>&\"\n"},
    {"buttons do not nest", "<button>a<button>b", "  button\n    \"a\"\n  button\n    \"b\"\n"},
};

TEST(FormsTest, TheTreeKeepsTheRulesOfFormsAsBrowsersRead) {
  for (const TreeCase& c : kTrees) {
    std::string dump = Document::Parse(c.page).Dump();
    // The first line is the body's and is the same for the cases, so it is cut off as in Items.
    EXPECT_EQ(dump.substr(dump.find('\n') + 1), c.tree) << c.name;
  }
}

// What is read follows what is shown. A password field is named without its value, and a hidden
// field is left out. The drop-down gives its selected option "b"; the list box gives both of its
// selected ones, "c e", and skips "d". The line break in the text area is read as a blank.
TEST(FormsTest, AScreenReaderReadsEachControlAsItsKindAndWhatItShows) {
  Document doc = Document::Parse(
      "<p>Name <input value=Jan> <input type=password value=x> <input type=checkbox checked>"
      "<input type=radio> <input type=submit> <input type=hidden value=h>"
      "<select><option>a<option selected>b</select> <select size=3><option selected>c"
      "<option>d<option selected>e</select> <textarea>t\nu</textarea> <button>B</button>"
      "<p><input type=image src=go.gif alt=Go> <img src=x.gif alt=X>");
  // The styles are computed from the same document that the tree is built from. An image button is
  // read as a picture, not as a control: its ALT text stands in the paragraph and again in a
  // numbered picture entry, like that of an ordinary image.
  EXPECT_EQ(BuildReaderTree(doc, ComputeStyles(doc, PageSettings{})).Dump(),
            "document \"\"\n"
            "  paragraph \"Name edit: Jan password edit check box: checked radio button: not "
            "checked button: Submit combo box: b list box: c edit: t u button: B\"\n"
            "  paragraph \"Go X\"\n"
            "    picture #0 \"Go\"\n"
            "    picture #1 \"X\"\n");
}

}  // namespace
}  // namespace kolomir::html
