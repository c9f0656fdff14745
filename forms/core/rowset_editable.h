// Whether a control may change the value it is bound to: the rowset behind
// a linked Field must be open, live and in a state that edits, hold its set
// or its row locked for an edit, or it is asked to begin an edit (when
// autoEdit lets it). When the edit's lock found the row changed by another
// holder, the user is told and the form's linked controls show the row as
// it is now. The edit windows ask before a key changes their text; a
// control without a linked Field may always edit.
#pragma once

namespace vorn {

class CPellanPanelObject;

// 1 when the control's linked Field may be edited now (starting the
// rowset's edit when start is set and the rowset browses), else 0. Without
// a linked Field, or without start, 1. The beginEdit call's errors pass on.
int CheckRowsetEditable(CPellanPanelObject& control, bool start);

// The control base's test before a change of the value: a ListBox always,
// an unbound control always, a bound one as the rowset check answers.
bool CanEditValue(CPellanPanelObject& control);

}  // namespace vorn
