// What the controls of a form show, read from the document alone: the layout draws it and the
// reader tree reads it. The controls are inert: nothing here changes when the user clicks.
#pragma once

#include <cstdint>
#include <string>

#include "html/parse/document.h"

namespace kolomir::html {

enum class ControlKind : uint8_t {
  kNone,  // an input that shows nothing (type=hidden)
  kText,  // a one-line field: text and every type a browser of the time did not know
  kPassword,
  kCheckbox,
  kRadio,
  kButton,  // submit, reset, button, and the button element
  kFile,
  kImage,  // drawn as a picture
  kSelect,
  kListBox,  // a select with size > 1 or multiple
  kTextarea,
};

bool IsFormControl(Tag tag);
ControlKind ControlKindOf(const Document& doc, int node);

// The option after `option` in a select, its groups' too (the first for kNoNode); kNoNode after
// the last.
int NextOption(const Document& doc, int select, int option);
// An option's text: its LABEL, else what it holds.
std::u16string OptionText(const Document& doc, int option);

// The text an element holds, blanks collapsed and trimmed, at most kMaxControlText characters.
constexpr size_t kMaxControlText = 1000;
std::u16string CollapsedText(const Document& doc, int node);

// A field's value, a button's label (a file field's too), the option a list shows chosen (a
// drop-down its first when none is), a text area's text with tabs set to every eighth column and
// line breaks as "\n".
std::u16string ControlText(const Document& doc, int node, ControlKind kind);

// Whether a checkbox or radio button is drawn checked, an option drawn chosen.
bool IsChecked(const Document& doc, int node);

// A count an attribute gives (size, rows, cols): 1 to 1000, else the fallback.
int CountOf(const Document& doc, int node, std::string_view name, int fallback);

// A list box's rows: its size, 4 for a multiple select without one.
int ListRows(const Document& doc, int node);

}  // namespace kolomir::html
