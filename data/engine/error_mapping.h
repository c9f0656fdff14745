// Engine results as language errors. Every engine call's 16-bit result goes
// through EngineCheck (raise at once) or MapEngineError (leave the error
// pending in the interpreter's current error number and shared text). Inside
// a TRY the raised error carries a DbException whose "errors" array holds the
// engine's error chain. The last result and the last server message are kept
// for DBERROR(), DBMESSAGE(), SQLERROR() and SQLMESSAGE().
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/objects/supports.h"
#include "vxe/types.h"

namespace vorn::data {

// Context kinds the mapping asks the engine for.
enum EngineContext : int {
  kContextName = 1, kContextTable = 3, kContextField = 4, kContextObject = 6, kContextFile = 7,
  kContextIndex = 8, kContextUser = 11, kContextNativeCode = 13, kContextNativeMessage = 14, kContextOther = 20,
};

void MapEngineError(uint32_t code, bool raise);
// 0 when it returns; with raise a non-zero code leaves as a language error.
int EngineCheck(uint32_t code, bool raise);

// Keeps a result as the last engine error without raising or leaving an
// error pending (a forced save that failed).
void KeepEngineResult(uint16_t code);
// The driver's convention: the result becomes the last engine error, and a
// non-zero one is raised.
void SetLastEngineError(uint16_t code);

uint16_t LastEngineError();
std::u16string EngineErrorText();
int32_t LastNativeError();
std::u16string LastEngineErrorMessage();

// The error number and argument text that a code maps to (no server message).
struct MappedError {
  unsigned number = 0;
  std::u16string text;
};
MappedError MapEngineCode(uint16_t code);
// 231 for a table "in use" (kTableInUse, kFileLocked) that this program
// itself holds open, with the path and how it holds it; none otherwise.
std::optional<MappedError> MapHeldByThisProgram(uint16_t code);

// A new DbException for `code` with one DbError per entry of the engine's
// chain, holding its creator's reference.
ISupports* CreateDatabaseExceptionObject(uint16_t code);

// Makes the four values above the answers of the built-in functions.
void RegisterEngineErrorFunctions();
// Clears the values (data-layer start and shutdown).
void ResetEngineErrors();

}  // namespace vorn::data
