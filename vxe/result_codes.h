// The engine's result codes, their English messages, and the error chain that
// a failing call leaves behind (entries and contexts). The data layer maps the
// codes to language errors; ErrorMessage/ErrorEntry/ErrorContext answer its
// questions after a failure. Engine units record failures through Fail().
#pragma once
#include <string>
#include <string_view>
#include "vxe/types.h"

namespace vorn::vxe {

// Codes by role (high byte = category).
constexpr Result kOk = 0;
constexpr Result kCallbackError = 0x0001;
constexpr Result kHeaderCorrupt = 0x2101;
constexpr Result kFileCorrupt = 0x2102;
constexpr Result kMemoCorrupt = 0x2103;
constexpr Result kMemoMissing = 0x2104;
constexpr Result kBeginOfFile = 0x2201;
constexpr Result kEndOfFile = 0x2202;
constexpr Result kRecordDeleted = 0x2204;
constexpr Result kOutOfRange = 0x2205;
constexpr Result kNoRange = 0x2206;
constexpr Result kBlobPastEnd = 0x2207;
constexpr Result kUnknownDatabase = 0x2208;
constexpr Result kIndexMissing = 0x220A;
constexpr Result kCancelled = 0x220B;
// An index that does not agree with its table and could not be set right
// from here (its context names the index).
constexpr Result kIndexMismatch = 0x220C;
constexpr Result kTableNotFound = 0x2301;
constexpr Result kBusy = 0x2303;
constexpr Result kPathNotFound = 0x2401;
// A write that found no room: the disk (or the file-size limit) is full.
// Fail() turns a failed file operation whose system error says so into it.
constexpr Result kDiskFull = 0x2407;
constexpr Result kOutOfMemory = 0x2501;
constexpr Result kKeyViolation = 0x2601;  // a distinct index has the key already
constexpr Result kValueNotConvertible = 0x2604;
// Validity checks of a field: below its minimum, above its maximum, a
// required value missing.
constexpr Result kBelowMinimum = 0x2602;
constexpr Result kAboveMaximum = 0x2603;
constexpr Result kValueRequired = 0x2605;
// Referential integrity: a record whose link names no record of the table
// it refers to; a record that records of another table refer to.
constexpr Result kMasterMissing = 0x2606;
constexpr Result kMasterHasDetails = 0x2607;
// A record a constrained answer would hold no longer: it fails the
// condition the answer's statement selects its records by.
constexpr Result kOutsideCondition = 0x2608;
constexpr Result kInvalidParameter = 0x2701;
constexpr Result kNoSuchObject = 0x2702;
constexpr Result kNotRepresentable = 0x2703;
constexpr Result kInvalidHandle = 0x2706;
constexpr Result kValueTooBig = 0x2723;
constexpr Result kRowChanged = 0x2724;    // a server row is no longer as it was read
constexpr Result kRowNotUnique = 0x2726;  // the values that name a row are held by several
// A field type the table's level does not have: the code names the lowest
// level that has it (FieldLevelFailure).
constexpr Result kNeedsLevel4 = 0x2744;
constexpr Result kNeedsLevel5 = 0x2745;
constexpr Result kNeedsLevel7 = 0x2747;
constexpr Result kUnknownTableType = 0x2728;
constexpr Result kTableInUse = 0x2729;
constexpr Result kInvalidFieldName = 0x2736;
constexpr Result kInvalidName = 0x2737;
constexpr Result kInvalidFileName = 0x2739;
constexpr Result kRecordLocked = 0x2801;
constexpr Result kTableLocked = 0x2803;
constexpr Result kFileLocked = 0x2805;
constexpr Result kNoLockHeld = 0x2808;
constexpr Result kNeedExclusive = 0x280D;
constexpr Result kReadOnlyField = 0x2901;
constexpr Result kBlobNotWritable = 0x2906;
constexpr Result kBlobAlreadyOpen = 0x2A02;
constexpr Result kBlobNotOpen = 0x2A03;
constexpr Result kNotSupported = 0x2A04;
constexpr Result kEndOfChain = 0x2A06;
constexpr Result kNoWriteAccess = 0x2A0B;
constexpr Result kTableReadOnly = 0x2A0F;
constexpr Result kInTransaction = 0x2A10;  // a whole-file rewrite a rollback could not take back
constexpr Result kStartFailed = 0x2F01;
constexpr Result kNotStarted = 0x2F02;
constexpr Result kTargetExists = 0x3301;

// Context kinds a failure may carry (ErrorContext).
enum ContextKind : int {
  kContextSqlMessage = 1,  // what the SQL executor said of a refused statement
  kContextTable = 3,
  kContextFile = 7,
  kContextIndex = 8,
  kContextField = 4,
  kContextUser = 11,
};

// The message of a code, at most 127 characters; unknown codes answer a
// generic text with the code in hexadecimal.
std::string ErrorMessage(Result code);

// One entry of the error chain.
struct ErrorInfo {
  Result code = 0;
  int32_t nativeCode = 0;
  std::string message;
};
// Entry i (1-based) of the chain of the last failure; past the end the entry
// has code kEndOfChain and so has the result.
Result ErrorEntry(int i, ErrorInfo& entry);
// A context text of the last failure; kEndOfChain when it has none of `kind`.
Result ErrorContext(int kind, std::string& text);

// --- for engine units ---
// Starts a new chain with `code`, an optional context and an optional native
// number (an errno, say); answers `code` so that callers can `return Fail(...)`.
Result Fail(Result code, int contextKind = 0, std::string_view context = {}, int32_t nativeCode = 0);
// The failure of a field whose type needs table level `minLevel`, with the
// field's name as its context.
Result FieldLevelFailure(int minLevel, std::string_view field);
// Adds a cause below the top entry of the current chain.
void AddErrorEntry(Result code, int32_t nativeCode, std::string_view message);
void ClearErrorChain();

}  // namespace vorn::vxe
