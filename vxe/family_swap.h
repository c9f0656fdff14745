// A table's family swapped whole: while new family files (a restructured
// table's table, memo and production index; a .db written back with its
// blob and index files) take the names of the old ones one rename after
// another, a journal beside the table ("<table>.jns") says what goes where,
// so that a process killed between two renames never leaves the table with
// a memo or index of the other generation. The next open of the table
// finishes the swap from the journal (forward), or, when the swap was being
// taken back, puts the old files back (back). The swap is run by the data
// layer's restructure (with backups) and the .db writer; the journal is
// read by the table open.
#pragma once
#include <functional>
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
  // How far this process's swap came with the member (not journaled).
  bool installed = false, backedUp = false;
};

enum class SwapDirection { kForward, kBack };

// Journal layout (text, one value a line):
//   "VORN SWAP 1"
//   "forward" | "back"
//   the number of members
//   per member: current, made, kept, backup, "1" | "0" (existed)
// Written whole under a temporary name, synced, then renamed into place.
std::string SwapJournalPathOf(const std::string& tablePath);

// Puts a family's new files in place of its old ones (a restructured
// table, a .db written anew). Each old file first gets a second name by
// link(2), which never replaces a name (`kept`); the plan goes to the
// journal; each new file is renamed over its old name, the table first
// (rename(2) replaces a name in one step, so no name goes missing), and a
// member without a new file loses its old one; the old files then go to
// their backups, or go. A failing step writes the journal "back" and puts
// every old file under its name again, the new ones removed, and answers
// the step's failure (0x2406 or disk full, with its file). A taking back
// that fails itself leaves the journal, which the next open of the table
// finishes. The caller gives each member's current, existed, made and
// backup; the rest is the swap's.
Result SwapFamilyIn(const std::string& tablePath, std::vector<SwapMember>& family);
// A family file under its expected name (or the name it has in another
// case), taking `made`'s place (empty: it goes).
SwapMember FamilyMember(const std::string& expected, const std::string& made);
// Adds that member unless one of `family` already has its name (a file
// two roles name is swapped once).
void AddFamilyMember(std::vector<SwapMember>& family, const std::string& expected, const std::string& made);
// The same inside a transaction that covers the family's folder: each old
// file waits in its stash for the levels that want it back
// (DropFileInTransaction; one every open level made itself is simply
// replaced), each new one is marked before it takes its place and then
// recorded as the transaction's (a rollback, or the open after a crash,
// removes it). A failing step gives the family back at once as the level
// had it, the stashed files under their names again. No backups, no swap
// journal.
Result SwapFamilyInTransaction(std::vector<SwapMember>& family);
// A second name for `path` beside it ("ZQV?????.bak"), made by link(2).
bool LinkToFreshName(const std::string& path, std::string& fresh);
// Tests replace the rename step of SwapFamilyIn to make it fail at a
// chosen file.
using SwapRenameStep = std::function<int(const std::string& from, const std::string& to)>;
void SetSwapRenameStepForTests(SwapRenameStep step);
Result WriteSwapJournal(const std::string& tablePath, SwapDirection direction, const std::vector<SwapMember>& members);
void RemoveSwapJournal(const std::string& tablePath);

// Finishes or takes back a swap a dead process left (nothing without a
// journal). A damaged journal stops the open and stays, with the files.
Result RecoverSwap(const std::string& tablePath);

}  // namespace vorn::vxe
