/*
 * Holds one process-wide runner, null at first; a later registration replaces it and null clears
 * it.
 */
#include "forms/services/record_dialogs.h"

namespace vorn {

namespace {
RecordDialogRunner recordDialogRunner = nullptr;
}  // namespace

void SetRecordDialogRunner(RecordDialogRunner runner) { recordDialogRunner = runner; }
RecordDialogRunner GetRecordDialogRunner() { return recordDialogRunner; }

}  // namespace vorn
