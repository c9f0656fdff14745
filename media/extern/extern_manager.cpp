// The extension object outside libraries call back through (vorn_extern.h):
// one process-wide object whose first member points at the table of its
// operations, exported to libraries as TazraGetExternManager.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/value.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/supports.h"
#include "media/extern/extern_manager.h"
#include "media/extern/vorn_extern.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr unsigned kManagerNotAvailable = 198, kManagerTypeMismatch = 163, kManagerNoMember = 285,
                   kManagerNoElement = 193;

struct ManagerState {
  std::string errorText;     // of the last failed operation, 8-bit
  std::string ansiText;      // what GetAnsiText answered last
  bool returnErrorPending = false;
  std::u16string returnError;
};

ManagerState& State() {
  static ManagerState state;
  return state;
}

// The operations run below a library's C frames: nothing may leave them as
// an exception. A failure becomes the status and the error text.
int32_t Fail(unsigned n, std::u16string_view argument) {
  LocaleWideToNarrow(State().errorText, ErrorMessageText(n, argument));
  return static_cast<int32_t>(n);
}

template <typename Body>
int32_t Guarded(Body&& body) {
  State().errorText.clear();
  SystemCodeForLibrary systemCode;
  try {
    return body();
  } catch (const RuntimeError& e) {
    return Fail(e.number, e.argument);
  } catch (...) {
    return Fail(kManagerNotAvailable, u"(extension object)");
  }
}

// A cell as the library gave it: a variable's value when it is a reference.
CVar& ValueOf(const TazraValueCell* cell) {
  auto* given = reinterpret_cast<VarType*>(const_cast<TazraValueCell*>(cell));
  return *AsCVar(DereferenceValue(*given));
}

std::u16string Widen(const char* text) {
  std::u16string wide;
  if (text) LocaleNarrowToWide(wide, text);
  return wide;
}

ISupports* ObjectOf(const CVar& cell) {
  if (cell.type == kTypeObject || cell.type == kTypeDateObject || cell.type == kTypeStringObject)
    return cell.Ptr<ISupports>(0);
  return nullptr;
}

// The member container of an object cell for its elements (null without one).
IBDispatch* ElementContainer(const TazraValueCell* object) {
  ISupports* target = object ? ObjectOf(ValueOf(object)) : nullptr;
  return target ? GetMemberContainer(target) : nullptr;
}

// The library's cells as the language's values, in their order; false for
// a null cell.
bool KeysOf(int32_t count, const TazraValueCell* const* cells, std::vector<const VarType*>& out) {
  for (int32_t i = 0; i < count && cells; ++i) {
    if (!cells[i]) return false;
    out.push_back(&ValueOf(cells[i]));
  }
  return true;
}

// The element's member id: false (the failure already in the error text)
// when the object has no such element. The library's failures are answered,
// never raised: a raise would report the error to the user first.
int32_t ElementId(const TazraValueCell* object, int32_t keyCount, const TazraValueCell* const* keys, bool create,
                  IBDispatch*& container, uint32_t& id) {
  container = ElementContainer(object);
  std::vector<const VarType*> subscripts;
  if (!container || !KeysOf(keyCount, keys, subscripts) ||
      !container->ElementMemberId(static_cast<uint32_t>(subscripts.size()), subscripts.data(), &id,
                                  create ? uint32_t(kSlotCreate) : 0u) ||
      id == 0)
    return Fail(kManagerNoElement, u"");
  return 0;
}

// The text of a string cell held by the cell itself, so that its pointer
// stays good (a borrowed text is copied in first).
const char16_t* OwnText(CVar& cell) {
  if ((cell.flags & kOwnBits) == kOwnBorrowedText) {
    const std::u16string copy(cell.View());
    cell.SetString(copy);
  }
  return cell.Text();
}

// ---- the operations, in slot order ----

// The application object's answer for the interface.
void* OpQueryInterface(TazraExternManager*, int32_t iid) {
  ISupports* application = GetApplicationObject();
  return application ? application->QueryInterface(iid) : nullptr;
}
int32_t OpGetVersion(TazraExternManager*) { return 1; }
int32_t OpSetDllData(TazraExternManager*, int32_t value) {
  // Outside a library's code there is no word to keep it in.
  if (int32_t* word = CurrentDllDataWord()) *word = value;
  return value;
}
int32_t OpGetDllData(TazraExternManager*) {
  const int32_t* word = CurrentDllDataWord();
  return word ? *word : 0;
}
const char* OpGetErrorText(TazraExternManager*) { return State().errorText.c_str(); }
void OpSetReturnError(TazraExternManager*, const char* text) {
  State().returnErrorPending = true;
  State().returnError = Widen(text);
}
void OpThrowReturnError(TazraExternManager*) { JumpToRunningCallSite(); }
// A cell of the interpreter's pool, empty, until the library gives it back.
TazraValueCell* OpAllocTempCell(TazraExternManager*) {
  return reinterpret_cast<TazraValueCell*>(static_cast<VarType*>(ValueCellBlock()));
}
void OpReleaseTempCell(TazraExternManager*, TazraValueCell* cell) {
  if (cell) FreeTempCell(AsCVar(reinterpret_cast<VarType*>(cell)));
}
// An EXTERN function runs without a current object.
TazraValueCell* OpGetThis(TazraExternManager*) { return nullptr; }

char OpGetValueType(TazraExternManager*, const TazraValueCell* cell) {
  if (!cell) return 'U';
  switch (ValueOf(cell).type) {
    case kTypeInteger: return 'I';
    case kTypeNumber: return 'N';
    case kTypeLogical: return 'L';
    case kTypeDate: return 'D';
    case kTypeString: return 'C';
    case kTypeTime: return 'T';
    case kTypeDateTime: return 'S';
    case kTypeDateObject: case kTypeStringObject: case kTypeObject: return 'O';
    case kTypeCodeblock: case kTypeFunctionPointer: return 'F';
    case kTypeBookmark: return 'B';
    default: return 'U';
  }
}

int32_t OpGetLogical(TazraExternManager*, const TazraValueCell* cell, int32_t* out) {
  return Guarded([&] {
    const CVar& v = ValueOf(cell);
    if (v.type == kTypeLogical) *out = v.Int() != 0;
    else if (v.Is(kFlagNumeric)) *out = v.ToDouble() != 0;
    else return Fail(kManagerTypeMismatch, u"Logical");
    return 0;
  });
}
int32_t OpGetDouble(TazraExternManager*, const TazraValueCell* cell, double* out) {
  return Guarded([&] {
    const CVar& v = ValueOf(cell);
    if (!v.Is(kFlagNumeric)) return Fail(kManagerTypeMismatch, u"Numeric");
    *out = v.ToDouble();
    return 0;
  });
}
int32_t OpGetLong(TazraExternManager*, const TazraValueCell* cell, int32_t* out) {
  return Guarded([&] {
    const CVar& v = ValueOf(cell);
    if (!v.Is(kFlagNumeric)) return Fail(kManagerTypeMismatch, u"Numeric");
    *out = v.ToLong();
    return 0;
  });
}
// The cell's own text, ended by a zero, valid while the cell keeps it.
int32_t OpGetText(TazraExternManager*, const TazraValueCell* cell, const uint16_t** out) {
  return Guarded([&] {
    if (!cell || !out) return Fail(kManagerTypeMismatch, u"Character");
    const CVar& v = ValueOf(cell);
    if (!v.Is(kFlagCharacter)) return Fail(kManagerTypeMismatch, u"Character");
    *out = reinterpret_cast<const uint16_t*>(OwnText(ValueOf(cell)));
    return 0;
  });
}
int32_t OpGetAnsiText(TazraExternManager*, const TazraValueCell* cell, const char** out) {
  return Guarded([&] {
    const CVar& v = ValueOf(cell);
    if (!v.Is(kFlagCharacter)) return Fail(kManagerTypeMismatch, u"Character");
    LocaleWideToNarrow(State().ansiText, v.View());
    *out = State().ansiText.c_str();
    return 0;
  });
}
int32_t OpGetProperty(TazraExternManager*, const TazraValueCell* object, const char* name, TazraValueCell* out) {
  return Guarded([&] {
    const std::u16string member = Widen(name);
    ISupports* target = ObjectOf(ValueOf(object));
    if (!target) return Fail(kManagerNoMember, member);
    CVar read = LogicalFalseCell();
    if (!GetMemberByName(target, member, read)) return Fail(kManagerNoMember, member);
    AssignValue(read, ValueOf(out));
    read.Release();
    return 0;
  });
}
int32_t OpGetElement(TazraExternManager*, const TazraValueCell* object, TazraValueCell* out, int32_t keyCount,
                     const TazraValueCell* const* keys) {
  return Guarded([&] {
    if (!out) return Fail(kManagerNoElement, u"");
    IBDispatch* container = nullptr;
    uint32_t id = 0;
    if (const int32_t failed = ElementId(object, keyCount, keys, false, container, id)) return failed;
    CVar read = LogicalFalseCell();
    container->GetMember(id, read);
    AssignValue(read, ValueOf(out));
    read.Release();
    return 0;
  });
}
// Copies of the arguments go to the routine; its answer to the result cell.
int32_t OpCallFunction(TazraExternManager*, const TazraValueCell* function, TazraValueCell* result,
                       int32_t argumentCount, const TazraValueCell* const* arguments) {
  return Guarded([&] {
    if (!function) return Fail(kManagerTypeMismatch, u"Function");
    const CVar& routine = ValueOf(function);
    if (routine.type != kTypeCodeblock && routine.type != kTypeFunctionPointer)
      return Fail(kManagerTypeMismatch, u"Function");
    std::vector<const VarType*> args;
    if (!KeysOf(argumentCount, arguments, args)) return Fail(kManagerTypeMismatch, u"Function");
    CVar answer;
    answer.MakeEmpty();
    RunRoutineValue(nullptr, routine, static_cast<uint32_t>(args.size()), args.data(), answer, true);
    if (const unsigned n = PendingErrorNumber()) {
      answer.Release();
      return Fail(n, Errors().sharedArgument);
    }
    if (result) AssignValue(answer, ValueOf(result));
    answer.Release();
    return 0;
  });
}
void OpSetLogical(TazraExternManager*, TazraValueCell* cell, int32_t value) { ValueOf(cell).SetLogical(value != 0); }
void OpSetDouble(TazraExternManager*, TazraValueCell* cell, double value) { ValueOf(cell).SetDouble(value); }
void OpSetLong(TazraExternManager*, TazraValueCell* cell, int32_t value) { SetIntegerOrNumber(ValueOf(cell), value); }
void OpSetText(TazraExternManager*, TazraValueCell* cell, const char* text) { ValueOf(cell).SetString(Widen(text)); }
void OpNewString(TazraExternManager*, TazraValueCell* cell, int32_t length) {
  if (length < 0) length = 0;
  ValueOf(cell).SetString(std::u16string(static_cast<size_t>(length), u' '));
}
const uint16_t* OpGetTextPointer(TazraExternManager*, const TazraValueCell* cell) {
  if (!cell || !ValueOf(cell).Is(kFlagCharacter)) return nullptr;
  return reinterpret_cast<const uint16_t*>(OwnText(ValueOf(cell)));
}
int32_t OpSetProperty(TazraExternManager*, const TazraValueCell* object, const char* name,
                      const TazraValueCell* value) {
  return Guarded([&] {
    const std::u16string member = Widen(name);
    ISupports* target = ObjectOf(ValueOf(object));
    IBDispatch* container = target ? GetMemberContainer(target) : nullptr;
    if (!container) return Fail(kManagerNoMember, member);
    uint32_t id = 0;
    if (!container->FindMember(InternNameString(member), &id, kSlotCreate)) return Fail(kManagerNoMember, member);
    container->SetMember(id, ValueOf(value));
    return 0;
  });
}
// As the language assigns object[keys]: a key an associative array lacks is made.
int32_t OpSetElement(TazraExternManager*, const TazraValueCell* object, int32_t keyCount,
                     const TazraValueCell* const* keys, const TazraValueCell* value) {
  return Guarded([&] {
    if (!value) return Fail(kManagerNoElement, u"");
    IBDispatch* container = nullptr;
    uint32_t id = 0;
    if (const int32_t failed = ElementId(object, keyCount, keys, true, container, id)) return failed;
    container->SetMember(id, ValueOf(value));
    return 0;
  });
}
// A failing expression answers its error and message rather than a message
// box that a library's caller could not tell from success.
int32_t OpEvaluate(TazraExternManager*, const char* expression, TazraValueCell* out) {
  return Guarded([&] {
    std::vector<uint8_t> buffer(kNestedBufferSize);
    CVar* cell = EvaluateExpressionText(Widen(expression), buffer.data());
    if (!cell) {
      const unsigned n = PendingErrorNumber();
      return Fail(n ? n : 63, Errors().sharedArgument);
    }
    AssignValue(*cell, ValueOf(out));
    cell->Release();
    cell->type = kTypeFree;
    cell->flags = 0;
    return 0;
  });
}
void OpCopyValue(TazraExternManager*, const TazraValueCell* source, TazraValueCell* target) {
  AssignValue(ValueOf(source), ValueOf(target));
}

const TazraExternManagerTable kTable = {
    OpQueryInterface, OpGetVersion,   OpSetDllData,    OpGetDllData,     OpGetErrorText, OpSetReturnError,
    OpThrowReturnError, OpAllocTempCell, OpReleaseTempCell, OpGetThis,   OpGetValueType, OpGetLogical,
    OpGetDouble,      OpGetLong,      OpGetText,       OpGetAnsiText,    OpGetProperty,  OpGetElement,
    OpCallFunction,   OpSetLogical,   OpSetDouble,     OpSetLong,        OpSetText,      OpNewString,
    OpGetTextPointer, OpSetProperty,  OpSetElement,    OpEvaluate,       OpCopyValue,
};

TazraExternManager theManager = {&kTable};

}  // namespace

void ClearReturnError() {
  State().returnErrorPending = false;
  State().returnError.clear();
}

bool TakeReturnError(std::u16string& text) {
  if (!State().returnErrorPending) return false;
  text = std::move(State().returnError);
  ClearReturnError();
  return true;
}

}  // namespace vorn

extern "C" TazraExternManager* TazraGetExternManager(void) { return &vorn::theManager; }
