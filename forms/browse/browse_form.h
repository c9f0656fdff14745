// The browse forms of the work areas: the form BROWSE, EDIT, CHANGE and
// APPEND open over the selected area's records. BROWSE shows one Grid over
// the area's rowset; the FIELDS list chooses its columns and their
// settings; NOAPPEND, NOEDIT and NODELETE limit what the form lets the user
// do. The form runs as any form the program opens, modeless, and edits the
// area's own records.
#pragma once
#include "engine/services/browse_form.h"

namespace vorn {

// Builds and opens the form (the field list's errors before any form is
// made; a form that cannot open goes with its error).
void OpenWorkAreaBrowseForm(const BrowseFormRequest& request);

// Makes the work-area commands open their forms here.
void RegisterBrowseForms();

}  // namespace vorn
