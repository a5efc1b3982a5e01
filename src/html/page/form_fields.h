// What the controls of a form show, read from the document alone: the layout draws it and the
// reader tree reads it. The controls are inert: nothing here changes when the user clicks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

struct ControlOption {
  std::u16string text;
  bool selected = false;
};

// The options of a select in order (those of its groups too), each with its text.
std::vector<ControlOption> OptionsOf(const Document& doc, int select);

// The text an element holds, blanks collapsed and trimmed, at most kMaxControlText characters.
constexpr size_t kMaxControlText = 1000;
std::u16string CollapsedText(const Document& doc, int node);

// A field's value, a button's label, a drop-down's chosen option, a text area's text (as
// written, without its first line break).
std::u16string ControlText(const Document& doc, int node, ControlKind kind);

// Whether a checkbox or radio button is drawn checked.
bool IsChecked(const Document& doc, int node);

// The legend a field set sets into its frame: its first, or kNoNode.
int LegendOf(const Document& doc, int fieldset);

// A list box's rows: its size, 4 for a multiple select without one.
int ListRows(const Document& doc, int node);

}  // namespace kolomir::html
