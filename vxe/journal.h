// Local transactions: a rollback journal per file a transaction writes.
// While a transaction of a database is open, every write into a file of the
// database's folder first saves the bytes it overwrites (a before-image) in
// a journal beside the file, synced before the write goes ahead (on a file
// others write too, once per 64 KiB of it reached); commit drops the
// journals, rollback writes the before-images back and cuts the file to its
// size at the start; the first journal a level starts is its master, which
// the commit removes first, so that a commit cut short leaves every table
// the transaction wrote (with its memo and indexes) committed or none,
// never some. On a file other processes write too only this
// process's own bytes go back, what it appended goes by ownership, and an
// index gets its keys made again instead. A table found with a journal
// nobody holds (a process that died inside a transaction) is rolled back
// before it is opened (its family's indexes then get their keys made
// again); a journal that ends inside its last entry (a kill or a crash in
// its write, which no write of the file followed) is taken back as far as
// it is whole; a damaged journal stops the open and is left, with the
// table, as it was (a damaged journal of another table stops only the
// opens of the tables its transaction wrote, as its header tells; one
// whose header is damaged too stops them all). Transactions nest (each
// level has its own journals). Called by the positioned write of file_io (every engine
// write), by the table open and by BeginTransaction / EndTransaction.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vxe/types.h"

namespace vorn::vxe {

// True while any transaction is open (the write path asks nothing more).
bool JournalsOpen();
// Saves the before-image of a write about to happen at `offset` of `fd`;
// false when it could not be saved (the write must then not happen).
// `written`, when given, holds the bytes about to be written: a file others
// write too keeps them as well, so that recovering a dead process's
// transaction leaves what another process wrote over them since.
bool JournalBeforeWrite(int fd, uint64_t offset, size_t size, const void* written = nullptr);
// The same for the file the caller named once by JournalPathOf (a cursor's
// table, asked again when the levels change: TransactionsVersion), without
// finding the descriptor's file at every write. `writer` says who else may
// write the file while the levels last: kSole (an exclusive cursor) and
// kStatement (a statement's writer, which holds its table until its own
// level ends) no one, so the 64 KiB blocks a write touches are saved whole,
// and either under a single level saves the blocks after a new one with
// it, under one sync (going on through the file, it has the
// next run saved halfway through this one, that run's sync running on a
// thread beside it; a write into the run waits for it); kAny asks the role hook, and for a file
// others write too saves just the bytes each write overwrites.
// `saved`, when given, receives the stretch of the file around the write
// whose before-images every level holds: a write inside it saves nothing
// while the levels stay as they are (TransactionsVersion).
struct SavedStretch {
  uint64_t from = 0, to = 0;  // bytes [from, to)
};
enum class JournalWriter { kAny, kSole, kStatement };
bool JournalBeforeWriteOf(const std::string& path, int fd, uint64_t offset, size_t size, JournalWriter writer,
                          SavedStretch* saved = nullptr, const void* written = nullptr);
std::string JournalPathOf(int fd);
// An exclusive cursor lets its table go (closes) while levels cover it: the
// blocks saved ahead of its writes that it never wrote are voided in the
// journals (synced), so that a rollback leaves what others write there
// next. `path` as the cursor gave it to JournalBeforeWriteOf.
Result JournalSoleWriterLeaves(const std::string& path);

// Opens a transaction level on a database; answers its handle.
Result OpenTransaction(DatabaseHandle db, uint32_t& handle);
// Ends the innermost level of the handle's database (the handle must be it).
Result CloseTransaction(uint32_t handle, bool commit);
// Whether a transaction of that database is open; whether one covers the
// folder of a file.
bool InTransaction(DatabaseHandle db);
bool FileInTransaction(const std::string& path);
// Folders the engine makes for its own working files (a .db table's or a
// protected table's working copy, SQL answers): what it writes there is
// never a table a transaction must take back.
void NotePrivateFolder(const std::string& folder);
bool InPrivateFolder(const std::string& path);
// How many open levels cover the folder of a file.
int TransactionLevelsOver(const std::string& path);
// A number that changes whenever a level opens or ends: an answer of
// FileInTransaction holds while it stays the same.
uint64_t TransactionsVersion();

// Table files moved or dropped while a transaction covers their folder:
// a rollback moves them back. RecordFileMove notes a rename that was made;
// DropFileInTransaction moves the file aside instead of deleting it, so that
// the rollback of every open level gives back the generation it found:
// under "<file>.jnd" as the transaction found it (removed by the outermost
// commit), under "<file>.jnd2", "<file>.jnd3" ... a generation the
// transaction made (removed as soon as no open level wants it back); a file
// every open level made itself simply goes.
Result RecordFileMove(const std::string& from, const std::string& to);
// Before a file moves inside a transaction: a marker beside it
// ("<from>.jnr", holding the new path, held while the transaction lives)
// lets the next open bring the file back when the process dies first.
// RecordFileMove takes the marker over; UnmarkFileMove drops it when the
// move did not happen.
Result MarkFileMove(const std::string& from, const std::string& to);
void UnmarkFileMove(const std::string& from);
// The same for a file a transaction is about to make where there is none
// ("<file>.jnc"): the next open after a crash removes it.
Result MarkFileCreated(const std::string& path);
// The same for files of one folder, their names synced once.
Result MarkFilesCreated(const std::vector<std::string>& paths);
void UnmarkFileCreated(const std::string& path);
Result RecordFileCreated(const std::string& path);
// Files whose writes need no taking back (a transaction's new files, before
// they take their place): their journals go.
void ForgetJournals(const std::vector<std::string>& paths);
// `replacing`: the caller's new file takes the name at once (by rename), so
// one every open level made itself stays until then instead of going now.
Result DropFileInTransaction(const std::string& path, bool replacing = false);
// A file dropped a moment ago whose successor could not take its place
// comes back under its name (nothing for one that stayed).
Result UndropFileInTransaction(const std::string& path);

// Rolls back what a dead process's transaction left on the family of a
// table (the table and every file of its name with another extension):
// files it dropped or renamed come back, then its journals are written
// back, with its journals of the folder's other tables (their files put
// back first).
Result RecoverFamily(const std::string& tablePath);

// The journal of a file at a nesting level (1 the outermost).
std::string JournalPathOf(const std::string& path, int level);

// Told after a rollback (or the recovery of a dead process's journal)
// changed a file behind its cursors' back (the cursor unit re-reads what it
// keeps of the file and makes its indexes' keys again from the records);
// `writtenBack` false: an index others write too, left as it was, whose
// keys are to be made again; after the recovery of a dead process's
// journals every file of the family is told so (a commit killed between
// dropping two files' journals leaves one committed and the other taken
// back): a file that holds keys has them made again, the others stay.
using FileRestoredHook = void (*)(const std::string& path, bool writtenBack);
void SetFileRestoredHook(FileRestoredHook hook);

// What a file is to this process when a transaction first writes it: the
// cursor unit answers, so that a file others write too is taken back byte
// by byte and by ownership, never over their changes (a file no cursor of
// this process has open is kSole: taken back whole).
enum class FileRole { kSole, kSharedTable, kSharedMemo, kSharedIndex };
using FileRoleHook = FileRole (*)(const std::string& path);
void SetFileRoleHook(FileRoleHook hook);

}  // namespace vorn::vxe
