// The record dialogs of a running form (count 2181, calculate 2182, delete
// 2152, find 2160 and 2180, replace 2161, sort 2183 records), which the data
// dialogs register at start-up; the form's commands stay disabled until then.
// Sort Records has no number of its own in the form's command table: 2183,
// free beside count and calculate, is ours.
#pragma once
#include <string>

#include "host/os/user_types.h"

namespace vorn {

struct ISupports;

inline constexpr UINT kDeleteRecordsCommand = 2152, kCountRecordsCommand = 2181, kCalculateRecordsCommand = 2182,
                      kFindRecordsCommand = 2160, kReplaceRecordsCommand = 2161, kFormFindRecordsCommand = 2180,
                      kSortRecordsCommand = 2183;

// Runs the dialog of `command` on the rowset object of the form's window;
// `activeField` names the field of the form's current control (empty: none).
using RecordDialogRunner = void (*)(UINT command, HWND form, ISupports* rowset, const std::u16string& activeField);
void SetRecordDialogRunner(RecordDialogRunner runner);
RecordDialogRunner GetRecordDialogRunner();  // null when none is registered

}  // namespace vorn
