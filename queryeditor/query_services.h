// What every unit of the query editor uses: the check of engine results
// with the editor's own messages (raised as the exceptions below), the
// operator codes of the criteria and join grids, the texts of field types,
// the quoting of table and field names, the error box, the query pages,
// the database components the editor has open, and the engine's log-in
// request answered from them.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vxe/session.h"
#include "vxe/types.h"

namespace vorn::queryeditor {

// The general exception of the editor's class library, and its kinds.
class EQueryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// An engine result the editor has no text of its own for: the engine's text.
class EEngineError : public EQueryError {
 public:
  EEngineError(uint16_t code, const std::string& text) : EQueryError(text), code_(code) {}
  uint16_t Code() const { return code_; }

 private:
  uint16_t code_;
};
// A broken expectation about the statement object; the message carries the
// unit's source name and the line.
class EAssertionFailed : public EQueryError {
 public:
  using EQueryError::EQueryError;
};
class EComError : public EQueryError {
 public:
  using EQueryError::EQueryError;
};
[[noreturn]] void RaiseAssertion(const std::string& message, int line, const char* source = "QSERVER");

enum class QueryPage { qpWhere, qpSelect, qpGroupBy, qpOrderBy, qpHaving, qpJoins };

// Nothing when the low 16 bits are 0; else raises (see the implementation).
void CheckResult(uint32_t code);
// The code of an operator text: symbols exactly, words ignoring case; 45 otherwise.
int32_t OperatorCode(const std::string& text);
// The error box: the exception's message followed by CR LF.
void ShowErrorMessage(const std::exception& error);
using MessageBoxHook = std::function<void(const std::string& text)>;
void SetQueryMessageBoxHook(MessageBoxHook hook);
std::string QuoteQualified(const std::string& table, const std::string& field);
std::string StripQuotes(const std::string& text);
std::string FieldPart(const std::string& qualified);
// Table type 1 (the CANTRIX format) gives letter codes, others names.
std::string FieldTypeText(int tableType, int fieldType, int size);
// The class library's field type number of an engine field read in the
// logical translate mode (its type and subtype), for FieldTypeText.
int ClassLibraryFieldType(int logicalType, int subType, int tableType);
// A name in capitals, as the editor compares table names and aliases.
std::string UpperName(std::string text);
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }

// A database component of the editor.
struct TDatabase {
  std::string DatabaseName;  // an alias or a folder
  std::string DriverName;    // "STANDARD" for local tables
  bool IsAlias = false;
  bool LoginPrompt = false;  // the engine's log-in request may ask the user
  vxe::DatabaseHandle Handle = 0;
  bool Connected() const { return Handle != 0; }
  // Connects the component (opens its engine database).
  vxe::Result Connect();
};
// The editor's data session: its open databases and the password prompt.
struct TQuerySession {
  std::vector<TDatabase*> Databases;
  // Asks for a password; false when the user cancels.
  std::function<bool(std::string& password)> PasswordPrompt;
  TDatabase* FindDatabase(const std::string& name) const;
};
TQuerySession& QuerySession();

// The engine's database log-in request (callback kind 28).
constexpr uint16_t kCallbackDatabaseLogin = 28;
struct LoginRecord {
  char databaseName[32];
  int32_t openMode;
  int32_t shareMode;
  char password[32];
  int32_t callBackToClose;
  uint32_t databaseHandle;
};
void InstallLoginCallback(bool install);
uint16_t LoginCallback(uint16_t kind, uintptr_t clientData, void* record);
// The library's start and end: the session made current, the callback put
// in (failures of the class library swallowed), and taken out again.
void StartQueryLibrary();
void EndQueryLibrary();

}  // namespace vorn::queryeditor
