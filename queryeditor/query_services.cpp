/*
 * Turns engine results into exceptions and exceptions into a message box, words field names and
 * types for the editor, and keeps the open database components. CheckResult is the gate for engine
 * result codes: a failure leaves it as an EQueryError or a kind of it, which ShowErrorMessage can
 * display. The session returned by QuerySession is shared state: LoginCallback searches it when
 * the engine asks for a log-in and answers with the handle of a component already connected.
 * InstallLoginCallback puts that callback in and later restores the one it displaced, so
 * installing and removing belong in pairs.
 */
#include "queryeditor/query_services.h"

#include <cctype>
#include <cstring>

#include "host/os/modal_answers.h"
#include "host/os/text.h"
#include "vxe/database.h"
#include "vxe/result_codes.h"
#include "vxe/statement_model/sql_model.h"

namespace vorn::queryeditor {
namespace {

MessageBoxHook& MessageHook() {
  static MessageBoxHook hook;
  return hook;
}

// Holds the callback that was registered before ours, so that it can be put back. The buffer
// handed to the engine lives here, in static storage, because it must outlast the call that
// registers it. Its 80 bytes equal a LoginRecord: 32 + 4 + 4 + 32 + 4 + 4.
struct LoginState {
  bool installed = false;
  uintptr_t clientData = 0;
  void* buffer = nullptr;
  uint32_t size = 0;
  vxe::CallbackFn fn = nullptr;
  uint8_t ownBuffer[80] = {};
};
LoginState& Login() {
  static LoginState state;
  return state;
}


}  // namespace

std::string UpperName(std::string text) {
  // The cast to unsigned char is required: toupper is undefined for negative values, which a plain
  // char above 127 may be.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void RaiseAssertion(const std::string& message, int line, const char* source) {
  throw EAssertionFailed(message + " (" + source + ", line " + std::to_string(line) + ")");
}

void CheckResult(uint32_t code) {
  // The upper half is ignored, so 0x00010000 counts as success. The three codes with the editor's
  // own wording raise a plain EQueryError; the rest raise EEngineError, which keeps the number.
  const uint16_t low = static_cast<uint16_t>(code & 0xFFFF);
  switch (low) {
    case 0: return;
    case 10038: throw EQueryError("Error: Illegal field name or invalid Input.  You may need to use quotes.");
    case 11952: throw EQueryError("UDF Not Defined");
    case 11953: throw EQueryError("Error in UDF");
    default: {
      std::string text = vxe::ErrorMessage(low);
      if (text.empty()) text = "Engine error " + std::to_string(low);
      throw EEngineError(low, text);
    }
  }
}

int32_t OperatorCode(const std::string& text) { return vxe::sqlmodel::OperatorCodeOf(text); }

void SetQueryMessageBoxHook(MessageBoxHook hook) { MessageHook() = std::move(hook); }

void ShowErrorMessage(const std::exception& error) {
  const std::string text = std::string(error.what()) + "\r\n";
  // A hook replaces the box entirely and gets the same text. Setting an empty hook brings the box
  // back.
  if (MessageHook()) {
    MessageHook()(text);
    return;
  }
  const std::u16string wide = Utf8ToUtf16(text);
  MessageBoxW(nullptr, wide.c_str(), u"Error", MB_OK | MB_ICONHAND);
}

// Orders and Id give Orders.Id, while orders.db and Order No give "orders.db"."Order No", since
// the point and the space would otherwise break the reference.
std::string QuoteQualified(const std::string& table, const std::string& field) {
  const std::string t = table.find('.') != std::string::npos ? "\"" + table + "\"" : table;
  const bool quoteField = field.find('.') != std::string::npos || field.find(' ') != std::string::npos;
  return t + "." + (quoteField ? "\"" + field + "\"" : field);
}

std::string StripQuotes(const std::string& text) {
  std::string out = text;
  if (!out.empty() && out[0] == '"') out.erase(0, 1);
  // With the opening quote gone, a closing one is dropped if it is the first quote left and also
  // the last character. "Id" becomes Id, but "a"."b" becomes a"."b", losing just its first quote.
  const size_t quote = out.find('"');
  if (quote != std::string::npos && quote == out.size() - 1) out.erase(quote);
  return out;
}

std::string FieldPart(const std::string& qualified) {
  const size_t at = qualified.find("\".\"");
  // Moving on by 2 passes the table's closing quote and the point, so "orders.db"."Order No"
  // yields "Order No" with its quotes still on. Other forms are cut after the last point.
  if (at != std::string::npos) return qualified.substr(at + 2);
  const size_t point = qualified.rfind('.');
  return point == std::string::npos ? qualified : qualified.substr(point + 1);
}

std::string FieldTypeText(int tableType, int fieldType, int size) {
  if (fieldType < 0 || fieldType > 21) return {};
  // Both tables are indexed by the same numbers, 0 to 21, which ClassLibraryFieldType produces. In
  // the letter form types 1 and 16 carry their size: type 1 with size 20 gives A20.
  if (tableType == 1) {
    static const char* const kLetters[] = {"??", "A", "S", "S", "I", "L", "N", "$", "#", "D", "T",
                                           "@",  "Y", "Y", "+", "B", "M", "G", "F", "O", "O", "B"};
    std::string out = kLetters[fieldType];
    if (fieldType == 1 || fieldType == 16) out += std::to_string(size);
    return out;
  }
  static const char* const kNames[] = {"Unknown", "Character", "SmallInt", "Integer", "Unsigned Integer", "Logical",
                                       "Float",   "Money",     "BCD",      "Date",    "Time",             "DateTime",
                                       "Bytes",   "Varbytes",  "Auto-increment", "Binary", "Memo",        "Graphic",
                                       "FmtMemo", "Ctrix OLE", "Tazra OLE", "Typed binary"};
  return kNames[fieldType];
}

int ClassLibraryFieldType(int logicalType, int subType, int tableType) {
  constexpr int kMoneySubType = 21;
  switch (logicalType) {
    case vxe::kLogicalString: return 1;
    case vxe::kLogicalInt16: return 2;
    case vxe::kLogicalInt32: return subType == vxe::kSubTypeAutoIncrement ? 14 : 3;
    case vxe::kLogicalUInt16: return 4;
    case vxe::kLogicalUInt32: return 3;
    case vxe::kLogicalBool: return 5;
    case vxe::kLogicalFloat: return subType == kMoneySubType ? 7 : 6;
    case vxe::kLogicalBcd: return 8;
    case vxe::kLogicalDate: return 9;
    case vxe::kLogicalTime: return 10;
    case vxe::kLogicalTimeStamp: return 11;
    case vxe::kLogicalBytes: return 12;
    case vxe::kLogicalBlob:
      switch (subType) {
        case vxe::kSubTypeMemo: return 16;
        case vxe::kSubTypeGraphic: return 17;
        case vxe::kSubTypeOle: return tableType == 1 ? 19 : 20;
        default: return 15;
      }
    default: return 0;
  }
}

vxe::Result TDatabase::Connect() {
  if (Handle) return vxe::kOk;
  vxe::OpenParams params;
  const vxe::Result r = vxe::OpenDatabase(IsAlias ? DatabaseName : std::string(), params, Handle);
  // A folder of local tables: the database works in it; a folder that is
  // not there leaves the component unconnected.
  if (r == vxe::kOk && !IsAlias && !DatabaseName.empty())
    if (const vxe::Result d = vxe::SetDirectory(Handle, &DatabaseName)) {
      // Connected() looks at Handle alone, so a database opened without its folder must be closed
      // and the handle zeroed.
      vxe::CloseDatabase(Handle);
      Handle = 0;
      return d;
    }
  return r;
}

TDatabase* TQuerySession::FindDatabase(const std::string& name) const {
  // Exact spelling is tried over the whole list first, so two names differing only in case each
  // find their own component. Null entries are skipped.
  for (TDatabase* d : Databases)
    if (d && d->DatabaseName == name) return d;
  for (TDatabase* d : Databases)
    if (d && UpperName(d->DatabaseName) == UpperName(name)) return d;
  return nullptr;
}

TQuerySession& QuerySession() {
  static TQuerySession session;
  return session;
}

void InstallLoginCallback(bool install) {
  LoginState& s = Login();
  // The installed flag stops a second install from saving our own callback as the earlier one.
  if (install && !s.installed) {
    vxe::GetCallback(0, kCallbackDatabaseLogin, s.clientData, s.buffer, s.size, s.fn);
    vxe::RegisterCallback(0, kCallbackDatabaseLogin, 0, s.ownBuffer, sizeof s.ownBuffer, &LoginCallback);
    s.installed = true;
  } else if (!install && s.installed) {
    s.installed = false;
    if (vxe::RegisterCallback(0, kCallbackDatabaseLogin, s.clientData, s.buffer, s.size, s.fn) != vxe::kOk)
      vxe::RegisterCallback(0, kCallbackDatabaseLogin, 0, nullptr, 0, nullptr);
  }
}

uint16_t LoginCallback(uint16_t, uintptr_t, void* record) {
  try {
    if (!record) return 2;
    auto* login = static_cast<LoginRecord*>(record);
    // strnlen bounds the read, as a name of 32 characters leaves no room for a terminator.
    const std::string name(login->databaseName, strnlen(login->databaseName, sizeof login->databaseName));
    TDatabase* found = QuerySession().FindDatabase(name);
    if (!found || !found->Connected()) return 2;
    login->databaseHandle = found->Handle;
    login->callBackToClose = -1;
    return 4;
  } catch (...) {
    // No exception may pass into the engine that called us, so a failure gives the same answer as
    // an unknown or unconnected database.
    return 2;
  }
}

void StartQueryLibrary() {
  try {
    InstallLoginCallback(true);
  } catch (const EQueryError&) {
  }
}
void EndQueryLibrary() { InstallLoginCallback(false); }

}  // namespace vorn::queryeditor
