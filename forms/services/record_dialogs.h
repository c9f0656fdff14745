// The record dialogs of a running form (count 2181, calculate 2182 and
// delete 2152 records), which the data dialogs register at start-up; the
// form's commands stay disabled until then.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

struct ISupports;

inline constexpr UINT kDeleteRecordsCommand = 2152, kCountRecordsCommand = 2181, kCalculateRecordsCommand = 2182;

// Runs the dialog of `command` on the rowset object of the form's window.
using RecordDialogRunner = void (*)(UINT command, HWND form, ISupports* rowset);
void SetRecordDialogRunner(RecordDialogRunner runner);
RecordDialogRunner GetRecordDialogRunner();  // null when none is registered

}  // namespace vorn
