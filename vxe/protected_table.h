// Protected DBF tables: a table's rights record (its group, four access
// levels, field rights by level) and its records, memo file and production
// index locked with a key of its own, which is kept sealed under the users
// file's tables key. The header's encryption byte (offset 15) is set, so
// that outside readers refuse the table instead of misreading it. A cursor
// on such a table works on a decrypted private working copy (in memory-backed
// storage where the system has it); closing a writable cursor whose copy
// changed seals the files again and swaps them in. Opening needs a valid log-on
// of the session (or one the log-on callback gives) whose group is the
// table's and whose level may read it. Used by the cursor unit (open, close,
// properties) and the table-rights entry points.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "vxe/database.h"
#include "vxe/secure_crypto.h"
#include "vxe/types.h"
#include "vxe/users_file.h"

namespace vorn::vxe {

struct ProtectedCopy {
  std::string tablePath, memoPath, indexPath;  // the protected files (memo, index empty when none)
  std::string folder, copyPath;                // the working copy
  int lockFd = -1;                             // holds the open-mode lock on the table
  Key tableKey{};
  UsersFileId usersFile{};
  std::vector<uint8_t> sealedKey;  // the table key as stored (60 bytes)
  TableRights rights;
  uint16_t level = 0;  // the user's access level
  std::vector<uint8_t> digest;  // of the working files as written
  ~ProtectedCopy();
};

// Whether a table file's header says its data is encrypted (byte 15).
bool HeaderSaysProtected(int fd);
// Opens the protected table at `path` (already resolved) as a cursor.
Result OpenProtectedTable(DatabaseHandle db, const OpenTableArgs& args, const std::string& path, CursorHandle& handle);
// After the cursor's working copy is closed: seals it back when it changed.
Result SaveProtectedCopy(const ProtectedCopy& copy);
// The rights record of the protected table at `path`; kNoSuchObject when it is not protected.
Result ReadProtectedRights(const std::string& path, TableRights& rights);
// Protects the table at `path` (or gives a protected one new rights); needs
// the users file open for administration.
Result ProtectTableFiles(const std::string& path, const TableRights& rights);
// Whether the user the table was opened for may append (1), edit (2) or
// delete (3): kOk or kNotAuthorised.
Result CheckProtectedRight(const ProtectedCopy& copy, int which);
// Seals the plain table at `path` (with its memo and index files, each path
// empty when there is none) under the key and users file of an open
// protected table and the given rights, in place: used for a table rebuilt
// from a protected one, which must not stay readable from outside.
Result SealLikeProtected(const ProtectedCopy& copy, const TableRights& rights, const std::string& path,
                         const std::string& memoPath, const std::string& indexPath);
// The field right of a cursor's field for its user: 0 full, 1 read-only, 2 none.
uint16_t ProtectedFieldRight(const ProtectedCopy& copy, uint16_t field);

}  // namespace vorn::vxe
