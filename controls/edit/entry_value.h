// The value side of an entry field over its edit window, apart from the
// control object and its form: the value shown through the display
// formatter (with the simplified template while the field has the focus),
// the default template, the width and the selection on focus; the commit
// from the edited text back to a value of the old value's type; the
// maxLength rule; the full-field test behind the automatic move to the next
// control; the answers of the edit-state interface; the first text of a new
// field. The EntryField and the grid's cell editors call them.
#pragma once
#include <string>
#include <string_view>

#include "controls/edit/string_edit.h"
#include "engine/interp/value.h"

namespace vorn {

inline constexpr int kEntryWidthMax = 2000;

// The template and codes a focused field edits with: the template's '$'
// (unless the currency symbol is shown after the text) and '*' become '9';
// the codes $, *, L, C, X, Z, ( and ^ (numeric templates also B, J and T)
// are blanked, and so is a scroll width "S n", so that the whole text is
// edited. simplified tells whether anything changed.
struct EditingPicture {
  std::u16string templ, functions;
  bool simplified = false;
};
EditingPicture SimplifiedPicture(std::u16string_view templ, std::u16string_view functions, bool numericTemplate,
                                 bool currencyAfter);

// A number of a table field that holds its digits as text, as the field
// holds it: right-aligned in the field's length with its decimals (a blank
// field as blanks with the point and zeros), so that the text and the
// default template built from the field agree place by place.
std::u16string FieldNumberText(const VarType& value, int length, int decimals);

// The value facts the template engine reads, for a value that is not linked.
EntryValueInfo EntryValueInfoOf(const VarType& value);

// Shows a value: the edit text from the display formatter (simplified while
// focused, a trailing currency symbol cut and shown after the text), the
// width grown to it, the default template without a picture, the text
// padded to the template, the memo and numeric modes; then, focused, the
// whole text selected (selectAll: a character value without its trailing
// blanks, nothing for a blank linked value) or the cursor at 0; a numeric
// field with selectAll that is not focused keeps its cursor at the end.
// An object, a function pointer or a field reference makes it read-only.
void ShowEntryValue(CStringEdit& edit, const VarType& value, bool focused, bool selectAll);

// The commit: the date and time checks (false when they refuse, the text
// kept), the text unformatted (the FRENCH order under code E) and converted
// to a value of the model's type (numbers without trailing blanks). A
// conversion error passes through as a run-time error; value is unchanged then.
bool EntryTextToValue(CStringEdit& edit, const VarType& model, CVar& value);
// The value the text stands for now, as reading `value` answers it: no
// checks, nothing committed.
void EntryTextAsValue(const CEntryContext& context, const VarType& model, CVar& value);

// maxLength: above 2000 stores 2000, 0 or less changes nothing. The width.
int SetEntryMaxLength(CStringEdit& edit, int length);

// A field full after typing moves on (unless SET CONFIRM): a number (or a
// numeric template) when no blank is left, another field when the cursor reaches the width or
// the end of its template (the picture's, or the default one built from a
// bound field or a date).
bool EntryFieldIsFull(const CStringEdit& edit);

// The edit-state answers, in the interface's slot order.
struct EntryEditState {
  bool canUndo, canCut, canCopy, canPaste, canClear, canSelectAll;
};
EntryEditState EntryEditStateOf(const CStringEdit& edit);

// A new field shows its name with the first letter upper-cased.
std::u16string EntryFirstText(std::u16string_view name);

}  // namespace vorn
