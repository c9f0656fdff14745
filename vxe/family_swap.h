// The swap journal of a restructured table: while new family files (table,
// memo, production index) take the names of the old ones one rename after
// another, a journal beside the table ("<table>.jns") says what goes where,
// so that a process killed between two renames never leaves the table with
// a memo or index of the other generation. The next open of the table
// finishes the swap from the journal (forward), or, when the swap was being
// taken back, puts the old files back (back). Written by the data layer's
// swap, read by the table open.
#pragma once
#include <string>
#include <vector>

#include "vxe/types.h"

namespace vorn::vxe {

struct SwapMember {
  std::string current;  // the family file's name (the old file, until replaced)
  std::string made;     // the new file taking its place (empty: none)
  std::string kept;     // a second name of the old file (empty: there was none)
  std::string backup;   // where the old file goes (empty: it is not kept)
  bool existed = false;
};

enum class SwapDirection { kForward, kBack };

// Journal layout (text, one value a line):
//   "VORN SWAP 1"
//   "forward" | "back"
//   the number of members
//   per member: current, made, kept, backup, "1" | "0" (existed)
// Written whole under a temporary name, synced, then renamed into place.
std::string SwapJournalPathOf(const std::string& tablePath);
Result WriteSwapJournal(const std::string& tablePath, SwapDirection direction, const std::vector<SwapMember>& members);
void RemoveSwapJournal(const std::string& tablePath);

// Finishes or takes back a swap a dead process left (nothing without a
// journal). A damaged journal stops the open and stays, with the files.
Result RecoverSwap(const std::string& tablePath);

}  // namespace vorn::vxe
