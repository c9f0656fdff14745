// The table designer's key dialogs over the Index objects of a structure's
// table definition: the manage-indexes list (new, modify, delete), the
// define-index dialog (a key expression or a field list, its name, order,
// unique or distinct keys and FOR condition as the table type keeps them,
// a deleted index of the same name coming back instead of a second one)
// and the primary-key dialog of tables whose key is a list of leading
// fields. Nothing is written until the structure is saved.
#pragma once

#include "host/framework/wnd.h"

namespace vorn::data {
class CDbIndex;
class CTableStructure;
}

namespace vorn {

class CManageIndexesDialog;

// The manage dialog (template 1140); true when it ended with OK.
bool RunManageIndexesDialog(CWnd* parent, data::CTableStructure& s, bool readOnly);
// The define dialog (template 1142 for key expressions, 1143 for field
// lists) on one index; true on OK. Called by the manage dialog, it may hand
// back a deleted index of the chosen name that takes the place of the new
// one (`reused`).
bool RunDefineIndexDialog(CManageIndexesDialog* manage, CWnd* parent, data::CTableStructure& s, bool readOnly,
                          data::CDbIndex& index, bool isNew, data::CDbIndex** reused = nullptr);
// The primary-key step: true when the caller may go on.
bool RunPrimaryKeyStep(CWnd* parent, data::CTableStructure& s, bool readOnly, bool askFirst);

}  // namespace vorn
