// The keys and characters of an entry field before they reach its edit
// window: what the field refuses (everything but copy on a read-only field
// or a memo), what it leaves to the form (Tab, Enter, Ctrl+U, Esc; PgUp and
// PgDn outside an MDI child), when Left or Right leaves the field for the
// previous or next control, and when a typed character fills the field so
// that it moves on (unless SET CONFIRM is on or a paste is typing). The
// owner control runs the rowset check before an edit, the valid check and
// the move itself.
#pragma once
#include <functional>

#include "controls/edit/string_edit.h"

namespace vorn {

enum class EntryKeyResult {
  kHandled,       // the field took it (or refused or dropped it)
  kLeftToForm,    // the form's key handling takes it
  kMovePrevious,  // valid first; then the previous control when the focus stayed
  kMoveNext,      // the same towards the next control (also a full field)
};

// The owner's rowset check, asked only before a key that edits the text
// (it may start the rowset's edit); a field that is not bound answers true.
using EntryMayEdit = std::function<bool()>;

// A character message.
EntryKeyResult EntryFieldCharacter(CStringEdit& edit, char16_t c, const EntryMayEdit& mayEdit);
// A key-down message, before the edit window's own keys.
EntryKeyResult EntryFieldKeyDown(CStringEdit& edit, UINT virtualKey, bool shift, bool control, bool mdiChild,
                                 const EntryMayEdit& mayEdit);

}  // namespace vorn
