#include "data/engine/error_mapping.h"

#include <cstdlib>
#include <optional>

#include "data/engine/engine_text.h"
#include "data/objects/db_exception.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/try_runtime.h"
#include "engine/interp/value.h"
#include "engine/objects/exception_object.h"
#include "engine/objects/property_bag.h"
#include "engine/services/data_errors.h"
#include "host/os/paths.h"
#include "resources/strings.h"
#include "vxe/dbf_table.h"
#include "vxe/result_codes.h"

namespace vorn::data {

namespace {

constexpr int kMaxChainEntries = 64;  // a chain longer than this is cut

struct EngineErrorState {
  uint16_t lastCode = 0;
  std::u16string serverMessage;
  int16_t lastNative = 0;
};
EngineErrorState& State() {
  static EngineErrorState state;
  return state;
}

// The first context among `kinds` that the engine answers; `found` says
// whether one answered (its text may still be empty).
std::u16string FirstContext(std::initializer_list<int> kinds, bool* found = nullptr) {
  std::u16string text;
  for (int kind : kinds)
    if (EngineGetErrorContext(kind, text) == 0) {
      if (found) *found = true;
      return text;
    }
  if (found) *found = false;
  return {};
}

// The first file context among `kinds` as this machine writes the name (the
// engine keeps the name it was given, which may be the system's "C:\\..." form).
std::u16string FileContext(std::initializer_list<int> kinds) {
  const std::u16string text = FirstContext(kinds);
  return text.empty() ? text : HostPathText(text);
}

// Sets a property of a language object, adding it as a dynamic property.
void PutProperty(ISupports* object, std::u16string_view name, const CVar& value) {
  IBDispatch* container = GetMemberContainer(object);
  uint32_t id = 0;
  if (container && container->FindMember(InternNameString(name), &id, 8)) container->SetMember(id, value);
}

void PutText(ISupports* object, std::u16string_view name, std::u16string_view text) {
  CVar cell{};
  cell.type = kTypeLogical;
  cell.SetString(text);
  PutProperty(object, name, cell);
  cell.Clear();
}

void PutInteger(ISupports* object, std::u16string_view name, int32_t n) {
  CVar cell{};
  cell.type = kTypeLogical;
  cell.SetInt(n);
  PutProperty(object, name, cell);
}

ISupports* NewDbError(const std::u16string& message, int32_t code, int32_t nativeCode, const std::u16string& context,
                      const std::u16string& name) {
  CBDispatchBag* bag = NewPlainObject();
  bag->SetClass(NameTableInternSz(u"DBERROR"));
  ISupports* error = bag->Self();
  PutText(error, u"message", message);
  PutInteger(error, u"code", code);
  PutText(error, u"nativeMessage", u"");
  PutInteger(error, u"nativeCode", nativeCode);
  PutText(error, u"context", context);
  PutText(error, u"name", name);
  return error;
}

struct DataErrorAnswers final : IDataErrors {
  int32_t LastEngineError() override { return data::LastEngineError(); }
  std::u16string EngineErrorText() override { return data::EngineErrorText(); }
  int32_t LastNativeError() override { return data::LastNativeError(); }
  std::u16string LastEngineErrorMessage() override { return data::LastEngineErrorMessage(); }
};

// "Message.:  context" when it fits in 127 characters, else the message alone.
std::u16string ComposedText(uint16_t code) {
  std::u16string message;
  EngineGetErrorMessage(code, message);
  bool found = false;
  std::u16string context = FirstContext({kContextTable, kContextFile, kContextIndex, kContextField}, &found);
  bool useContext = found && !context.empty();
  std::u16string special;
  if (code == 0x2A12 && EngineGetErrorContext(kContextName, special) == 0) {
    context = special;
    useContext = !message.empty();
  } else if ((code >> 8) == 0x26 && EngineGetErrorContext(kContextField, special) == 0) {
    context = special;
    useContext = !message.empty();
  }
  if (useContext && message.size() + context.size() + 3 < 127) {
    if (!message.empty() && message.back() == u'.') message.pop_back();
    message += u":  " + context;
  }
  return message;
}

}  // namespace

// A table "in use" that this program itself holds open (USE ... EXCLUSIVE,
// then USE ... AGAIN or a query of the same table): no other program is in
// the way and no retry would help, so it is the table-in-use error of the
// program's own tables (231), saying how the program holds it.
std::optional<MappedError> MapHeldByThisProgram(uint16_t code) {
  if (code != vxe::kTableInUse && code != vxe::kFileLocked) return std::nullopt;
  bool found = false;
  const std::u16string path = FirstContext({kContextTable}, &found);
  bool exclusive = false;
  if (!found || path.empty() || !vxe::TableOpenInThisProcess(WideToCurrent(path), exclusive)) return std::nullopt;
  // The file name alone, so that the message keeps its reason within the
  // length a message is cut at.
  const std::u16string shown = HostPathText(path);
  return MappedError{231, shown.substr(shown.find_last_of(u'/') + 1) +
                              std::u16string(ResourceString(exclusive ? 20556 : 20557))};
}

MappedError MapEngineCode(uint16_t code) {
  switch (code) {
    case 0x0001: return {Errors().current, Errors().sharedArgument};
    case 0x250D: return {222, {}};
    case 0x271E: {
      std::u16string message;
      EngineGetErrorMessage(code, message);
      return {239, message};
    }
    case 0x2729: case 0x2805:
      if (std::optional<MappedError> here = MapHeldByThisProgram(code)) return *here;
      [[fallthrough]];
    case 0x2801: case 0x2803: case 0x2B32:
      return {108, FileContext({kContextTable, kContextFile, kContextIndex})};
    case 0x280D: return {110, {}};
    case vxe::kInvalidFileName: return {185, FileContext({kContextFile, kContextTable})};
    case vxe::kDiskFull: return {29, FileContext({kContextTable, kContextFile, kContextIndex})};
    case vxe::kIndexMismatch: return {337, FileContext({kContextIndex})};
    case 0x2A10: return {234, {}};
    case 0x2E01: {
      // An SQL text the executor refused: its own words follow the message.
      std::u16string message, why;
      EngineGetErrorMessage(code, message);
      if (!message.empty() && message.back() == u'.') message.pop_back();
      if (EngineGetErrorContext(kContextName, why) == 0) message += u":  " + why;
      return {239, message};
    }
    default: return {239, ComposedText(code)};
  }
}

void MapEngineError(uint32_t code, bool raise) {
  EngineErrorState& state = State();
  state.lastCode = static_cast<uint16_t>(code);
  if (!state.lastCode) return;
  state.serverMessage.clear();
  state.lastNative = 0;
  std::u16string server;
  if (EngineGetErrorContext(kContextNativeMessage, server) == 0) {
    Result entryCode = 0;
    int32_t native = 0;
    std::u16string second;
    EngineGetErrorEntry(2, entryCode, native, second);
    state.serverMessage = server + second;
    std::u16string number;
    if (EngineGetErrorContext(kContextNativeCode, number) == 0)
      state.lastNative = static_cast<int16_t>(std::atoi(WideToCurrent(number).c_str()));
  }
  MappedError mapped = state.serverMessage.empty() ? MapEngineCode(state.lastCode)
                                                   : MappedError{240, state.serverMessage};
  if (raise) {
    RaiseErrorArg(mapped.number, std::u16string_view(mapped.text));
    return;
  }
  Errors().current = static_cast<uint16_t>(mapped.number);
  Errors().sharedArgument = mapped.text;
}

int EngineCheck(uint32_t code, bool raise) {
  const uint16_t c = static_cast<uint16_t>(code);
  if (!c) return 0;
  MapEngineError(c, false);
  if (!raise) return 0;
  CVar cell{};
  cell.InitLogicalRaw(0);
  if (InTryBlock()) {
    ISupports* exception = CreateDatabaseExceptionObject(c);
    cell.SetObject(exception);
    exception->Release();
  }
  const unsigned number = Errors().current;
  const std::u16string text = Errors().sharedArgument;  // the raise replaces the shared text
  RaiseErrorEx(number, text, &cell);
  cell.Clear();
  return 0;
}

ISupports* CreateDatabaseExceptionObject(uint16_t code) {
  ISupports* exception = NewDatabaseException();
  CObjectArray* errors = ExceptionErrors(exception);

  std::u16string message;
  EngineGetErrorMessage(code, message);
  const std::u16string context = FirstContext(
      {kContextName, kContextTable, kContextField, kContextObject, kContextFile, kContextIndex, kContextUser});
  std::u16string firstContext = context;
  if (firstContext.empty()) EngineGetErrorContext(kContextOther, firstContext);

  // Element 0 is the failure itself; every later entry of the chain that
  // does not repeat the one stored before it follows.
  struct Entry {
    int32_t code = 0, native = 0;
    std::u16string message;
  };
  std::vector<Entry> entries{{code, 0, message}};
  for (int i = 1; i <= kMaxChainEntries; ++i) {
    Entry next;
    Result nextCode = 0;
    EngineGetErrorEntry(i, nextCode, next.native, next.message);
    if (nextCode == 0 || nextCode == vxe::kEndOfChain) break;
    next.code = nextCode;
    const Entry& last = entries.back();
    if (next.code == last.code && next.native == last.native && next.message == last.message) continue;
    entries.push_back(std::move(next));
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string digits = std::to_string(i);
    const std::u16string name(digits.begin(), digits.end());
    ISupports* error = NewDbError(entries[i].message, entries[i].code, entries[i].native,
                                  i == 0 ? firstContext : std::u16string(), name);
    if (errors) errors->AddNamed(name, error, false);  // the array takes the reference
    else error->Release();
  }
  return exception;
}

void KeepEngineResult(uint16_t code) { State().lastCode = code; }

void SetLastEngineError(uint16_t code) {
  if (code == 0) State().lastCode = 0;
  else EngineCheck(code, true);
}

uint16_t LastEngineError() { return State().lastCode; }

std::u16string EngineErrorText() {
  std::u16string text;
  if (State().lastCode) EngineGetErrorMessage(State().lastCode, text);
  return text;
}

int32_t LastNativeError() { return State().lastCode ? State().lastNative : 0; }

std::u16string LastEngineErrorMessage() {
  return State().lastCode ? State().serverMessage : std::u16string();
}

void RegisterEngineErrorFunctions() {
  static DataErrorAnswers answers;
  RegisterDataErrors(&answers);
}

void ResetEngineErrors() { State() = EngineErrorState{}; }

}  // namespace vorn::data
