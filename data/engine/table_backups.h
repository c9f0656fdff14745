// Putting a restructured table in place of the old one: the old table, memo
// and production index become their backups (".dbk", ".mbk", ".tbk"), the
// new files take their names. At every moment the table's name holds a
// whole table, the old or the new one; a step that fails puts back what the
// earlier steps moved and leaves the new files aside. Called by the table
// restructure of the data driver.
#pragma once
#include <functional>
#include <string>
#include "vxe/restructure.h"

namespace vorn::data {

// The backup name of a family file: its stem with `extension`, the case of
// the extension following the file's own.
std::string BackupNameOf(const std::string& path, const std::string& extension);

// Swaps `made` in for the table at `tablePath` (its memo and index found by
// the table's name; a .db table's family as SwapInRebuiltCantrix does, its
// new family removed when the swap fails). Answers 0, or the failing step's result (0x2406 with
// the file as context) after everything is back as it was and the new
// files are removed. `converted`: the old table's backup is ".cvt" (a
// language-driver conversion) instead of ".dbk". `prefixed` (the rebuild of
// a level-7 table): the backups are "Backup of" and each file's own name.
vorn::vxe::Result SwapInRestructured(const std::string& tablePath, const vorn::vxe::RestructuredFiles& made);
vorn::vxe::Result SwapInConverted(const std::string& tablePath, const vorn::vxe::RestructuredFiles& made,
                                  bool converted, bool prefixed = false);

// The same for a rebuilt .db table: the table, its blob file, and every
// index and check file of either family; the old files become "Backup of"
// files, and an earlier backup family keeps none of its own members.
vorn::vxe::Result SwapInRebuiltCantrix(const std::string& tablePath, const vorn::vxe::RestructuredFiles& made);

// Tests replace the rename step to make it fail at a chosen file.
using RenameStep = std::function<int(const std::string& from, const std::string& to)>;
void SetRenameStepForTests(RenameStep step);

}  // namespace vorn::data
