// Result code messages and the error chain of the last failure.
#include "vxe/result_codes.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <vector>

namespace vorn::vxe {
namespace {

// One row of the lookup below. The rows are searched from the top, so their order has no effect on
// the answer unless a code stands twice, when the first row wins. A code written as a bare number
// has no constant in result_codes.h; its row gives it a text all the same. The message is a plain
// pointer, so a row must point to text that lives as long as the program, as a literal does.
struct CodeText {
  Result code;
  const char* message;
};

// code | message
constexpr CodeText kMessages[] = {
    {kCallbackError, "A program callback reported an error."},                // 0x0001
    {kHeaderCorrupt, "Corrupt table header."},                               // 0x2101
    {kFileCorrupt, "Corrupt table file."},                                   // 0x2102
    {kMemoCorrupt, "Corrupt memo file."},                                    // 0x2103
    {kMemoMissing, "The memo file is missing."},                             // 0x2104
    {kBeginOfFile, "At beginning of table."},                                // 0x2201
    {kEndOfFile, "At end of table."},                                        // 0x2202
    {kRecordDeleted, "Record is deleted."},                                  // 0x2204
    {kOutOfRange, "Record is outside the filter or range."},                 // 0x2205
    {kNoRange, "No usable range."},                                          // 0x2206
    {kBlobPastEnd, "Past the end of the blob."},                             // 0x2207
    {kUnknownDatabase, "Unknown database."},                                 // 0x2208
    {kIndexMissing, "Index is missing or damaged."},                         // 0x220A
    {kCancelled, "The operation was cancelled."},                            // 0x220B
    {kIndexMismatch, "Index does not match table."},                         // 0x220C
    {kTableNotFound, "Table does not exist."},                               // 0x2301
    {kBusy, "Resource is busy; try again."},                                 // 0x2303
    {kPathNotFound, "Path not found."},                                      // 0x2401
    {0x2406, "Operation failed on the file."},                               // 0x2406
    {kDiskFull, "The disk is full."},                                        // 0x2407
    {kOutOfMemory, "Out of memory."},                                        // 0x2501
    {0x250D, "Too many open tables."},                                       // 0x250D
    {kKeyViolation, "Key violation."},                                       // 0x2601
    {kBelowMinimum, "The value is below the field's minimum."},             // 0x2602
    {kAboveMaximum, "The value is above the field's maximum."},             // 0x2603
    {kValueNotConvertible, "The value cannot be converted to the field's type."},  // 0x2604
    {kValueRequired, "The field needs a value."},                           // 0x2605
    {kMasterMissing, "No record of the linked table has this key."},        // 0x2606
    {kMasterHasDetails, "Records of a linked table refer to this record."},  // 0x2607
    {kOutsideCondition, "The record does not meet the condition of the query."},  // 0x2608
    {kInvalidParameter, "Invalid parameter."},                               // 0x2701
    {kNoSuchObject, "No such object."},                                      // 0x2702
    {kNotRepresentable, "Character cannot be represented in the table's character set."},  // 0x2703
    {kInvalidHandle, "Invalid handle."},                                     // 0x2706
    {0x270D, "Unknown index or name."},                                      // 0x270D
    {0x271E, "Request not possible."},                                       // 0x271E
    {kValueTooBig, "Value does not fit in the field."},                      // 0x2723
    {kRowChanged, "The row was changed or deleted in the table since it was read."},  // 0x2724
    {kRowNotUnique, "More than one row holds the values that name this row."},  // 0x2726
    {kNeedsLevel4, "Float fields need table level 4 or above."},             // 0x2744
    {kNeedsLevel5, "Binary and OLE fields need table level 5 or above."},    // 0x2745
    {kNeedsLevel7, "The field type needs table level 7."},                   // 0x2747
    {0x2727, "Invalid index key expression."},                               // 0x2727
    {kUnknownTableType, "Unknown table type."},                              // 0x2728
    {kTableInUse, "Table is in use."},                                       // 0x2729
    {0x272B, "Index already exists."},                                       // 0x272B
    {0x272C, "Index file is already open."},                                 // 0x272C
    {kInvalidFieldName, "Invalid field name."},                              // 0x2736
    {kInvalidName, "Invalid table name."},                                   // 0x2737
    {kInvalidFileName, "Invalid file name."},                                // 0x2739
    {kRecordLocked, "Record is locked by another user."},                    // 0x2801
    {kTableLocked, "Table is locked by another user."},                      // 0x2803
    {kFileLocked, "File is locked by another user."},                        // 0x2805
    {0x2807, "No record to read while appending."},                          // 0x2807
    {kNoLockHeld, "No lock is held."},                                       // 0x2808
    {kNeedExclusive, "Exclusive use of the table is needed."},               // 0x280D
    {kReadOnlyField, "Field is read-only."},                                 // 0x2901
    {0x2902, "A password is needed."},                                       // 0x2902
    {0x2907, "Not authorised."},                                             // 0x2907
    {kBlobNotWritable, "Blob is not open for writing."},                     // 0x2906
    {kBlobAlreadyOpen, "Blob is already open."},                             // 0x2A02
    {kBlobNotOpen, "Blob is not open."},                                     // 0x2A03
    {kNotSupported, "Operation not supported."},                             // 0x2A04
    {kEndOfChain, "No more error entries."},                                 // 0x2A06
    {kNoWriteAccess, "No write access to the file."},                        // 0x2A0B
    {kTableReadOnly, "Table is open read-only."},                            // 0x2A0F
    {kInTransaction, "Not allowed during a transaction."},                   // 0x2A10
    {kStartFailed, "The database engine could not start."},                  // 0x2F01
    {kNotStarted, "The database engine is not started."},                    // 0x2F02
    {0x2E01, "SQL statement error."},                                       // 0x2E01
    {0x3001, "Request refused."},                                            // 0x3001
    {kTargetExists, "The target table exists."},                             // 0x3301
    {0x3304, "The target file exists."},                                     // 0x3304
};

// What the last failure left behind. The entries stand with the failure itself first and its
// causes after it, in the order they were added. The contexts are keyed by ContextKind and hold
// one text per kind.
struct Chain {
  std::vector<ErrorInfo> entries;
  std::map<int, std::string> contexts;
};
// The one chain of the process, shared by all sessions. It is a local static, built at the first
// call, so a failure recorded while another unit's static objects are being set up still finds it
// ready.
Chain& TheChain() {
  static Chain chain;
  return chain;
}

}  // namespace

// Looks the code up in kMessages and builds a text only when no row has it. kOk has no row, so
// asking for its message gives "Engine error 0x0000.".
std::string ErrorMessage(Result code) {
  for (const CodeText& row : kMessages) {
    if (row.code == code) return row.message;
  }
  // The longest text is far below 48 characters: 15 before the digits, at most 8 digits for a
  // 32-bit value, and the full stop. %04X pads to four digits, so an unlisted 0x99 reads "Engine
  // error 0x0099.".
  char text[48];
  std::snprintf(text, sizeof text, "Engine error 0x%04X.", static_cast<unsigned>(code));
  return text;
}

// Reads the chain without changing it, so a caller can count i up from 1 until kEndOfChain comes
// back. That end is answered directly and not through Fail(), which would clear the very chain
// being read.
Result ErrorEntry(int i, ErrorInfo& entry) {
  const Chain& chain = TheChain();
  // The test for i < 1 comes first, so a negative number is not cast to a huge unsigned one. With
  // two entries, 1 and 2 are answered and 0 and 3 give the end.
  if (i < 1 || static_cast<size_t>(i) > chain.entries.size()) {
    entry = ErrorInfo{kEndOfChain, 0, ErrorMessage(kEndOfChain)};
    return kEndOfChain;
  }
  entry = chain.entries[static_cast<size_t>(i - 1)];
  return kOk;
}

// Leaves `text` as it was when the kind is absent, so the result must be looked at before the text
// is used. Like ErrorEntry, it records no failure of its own.
Result ErrorContext(int kind, std::string& text) {
  const Chain& chain = TheChain();
  // find() and not operator[], which would add an empty context for a kind that was only asked
  // about.
  auto it = chain.contexts.find(kind);
  if (it == chain.contexts.end()) return kEndOfChain;
  text = it->second;
  return kOk;
}

// Replaces the whole chain with this one failure; causes are added with AddErrorEntry afterwards,
// as anything added before is lost here. The answer can differ from the code passed in: 0x2406
// with ENOSPC is recorded and returned as kDiskFull, 0x2407. Callers must therefore pass on the
// result and not their own code.
Result Fail(Result code, int contextKind, std::string_view context, int32_t nativeCode) {
  // A file operation that failed for want of room says so: the user must
  // know that the disk is full, not only that a write failed.
  if ((code == 0x2406 || code == kNoWriteAccess) && (nativeCode == ENOSPC || nativeCode == EFBIG || nativeCode == EDQUOT))
    code = kDiskFull;
  // From here on `code` is final, so the entry, its message and the answer agree. The native
  // number is stored unchanged, which keeps the system's own reason readable after the code was
  // replaced.
  Chain& chain = TheChain();
  chain.entries.clear();
  chain.contexts.clear();
  chain.entries.push_back(ErrorInfo{code, nativeCode, ErrorMessage(code)});
  // The text is copied, so the caller's string may go once the call returns. Kind 0 stores
  // nothing, while an empty text under another kind is stored and ErrorContext answers it with
  // kOk.
  if (contextKind != 0) chain.contexts[contextKind] = std::string(context);
  return code;
}

// Only three codes exist, so the level is rounded to one of them: 4 and below give kNeedsLevel4, 5
// gives kNeedsLevel5, and 6 or more gives kNeedsLevel7.
Result FieldLevelFailure(int minLevel, std::string_view field) {
  const Result code = minLevel <= 4 ? kNeedsLevel4 : minLevel == 5 ? kNeedsLevel5 : kNeedsLevel7;
  return Fail(code, kContextField, field);
}

// Appends without clearing, so it belongs after the Fail() it explains: ErrorEntry(1) then gives
// the failure and ErrorEntry(2) this cause. The message is taken as given and not looked up, and
// the code is not turned into kDiskFull here.
void AddErrorEntry(Result code, int32_t nativeCode, std::string_view message) {
  TheChain().entries.push_back(ErrorInfo{code, nativeCode, std::string(message)});
}

// Empties both parts together, so that no context outlives the failure it described. ErrorEntry(1)
// answers kEndOfChain afterwards.
void ClearErrorChain() {
  TheChain().entries.clear();
  TheChain().contexts.clear();
}

}  // namespace vorn::vxe
