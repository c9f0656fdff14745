#include "media/extern/extern_functions.h"

#include "engine/services/workareas.h"
#include "media/extern/extern_manager.h"

#include <ffi.h>
#include <signal.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/objects/parameter_object.h"
#include "data/objects/stored_procedures.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/objects/native_routines.h"
#include "host/os/errors.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"

namespace vorn {

namespace {

// The declared C types, by their codes.
enum : uint32_t {
  kCDouble = 0, kCInt = 1, kCUShort = 2, kCPtr = 3, kCVar = 5, kCLogical = 7, kCString = 8, kCVoid = 9,
  kCDate = 10, kCPtrOut = 11, kCLDouble = 12, kCTime = 14, kCDateTime = 15, kCChar = 16, kCUChar = 17, kCShort = 18, kCUInt = 19, kCFloat = 20,
  kPtrShort = 21, kPtrUShort = 22, kPtrInt = 23, kPtrUInt = 24, kPtrFloat = 25, kPtrDouble = 26,
  kPtrLDouble = 27, kPtrLogical = 28,
};
constexpr FileKind kDllFileKind = 59;
constexpr unsigned kLoadDllTitle = 20589;
enum CallingKind : uint32_t { kPascal = 0, kC = 1, kSql = 2 };

constexpr unsigned kErrorTooFew = 58, kErrorTooMany = 59, kErrorKeyword = 103, kErrorTypeMismatch = 163,
                   kErrorEntryMissing = 182, kErrorBadParameter = 188, kErrorNoProcedures = 261,
                   kErrorRefused = 304, kErrorNotInitialised = 305, kErrorNotLoaded = 322, kErrorFault = 398;

// The libffi type of a declared type; null for the types no library takes.
ffi_type* FfiTypeOf(uint32_t type) {
  switch (type) {
    case kCDouble: return &ffi_type_double;
    case kCInt: case kCLogical: return &ffi_type_sint32;
    case kCUShort: return &ffi_type_uint16;
    case kCShort: return &ffi_type_sint16;
    case kCChar: return &ffi_type_sint8;
    case kCUChar: return &ffi_type_uint8;
    case kCUInt: return &ffi_type_uint32;
    case kCFloat: return &ffi_type_float;
    case kCLDouble: return &ffi_type_longdouble;
    case kCPtr: case kCVar: case kCString:
    case kPtrShort: case kPtrUShort: case kPtrInt: case kPtrUInt: case kPtrFloat: case kPtrDouble:
    case kPtrLDouble: case kPtrLogical: return &ffi_type_pointer;
    case kCVoid: return &ffi_type_void;
    default: return nullptr;
  }
}

struct LoadedDll;

struct OutsideFunction {
  std::u16string name;  // upper case, as interned
  uint32_t kind = kC;
  uint32_t resultType = kCVoid;
  std::vector<uint32_t> params;
  bool variadic = false;
  void* entry = nullptr;
  LoadedDll* dll = nullptr;
  // Fixed arguments: prepared once (a variadic call prepares its own).
  std::vector<ffi_type*> argTypes;
  ffi_cif cif{};
  // A stored procedure (kind 2): its name and the database it runs in.
  std::u16string procedure;
  std::unique_ptr<data::ProcedureDatabaseLink> database;
};

struct LoadedDll {
  HMODULE module = nullptr;
  std::u16string file;  // as given
  int32_t data = 0;
  bool initialised = false;
  std::vector<std::unique_ptr<OutsideFunction>> functions;
};

std::vector<std::unique_ptr<LoadedDll>>& Dlls() {
  static std::vector<std::unique_ptr<LoadedDll>> dlls;
  return dlls;
}

// The stored procedures declared, in their order. Never destroyed: a
// database that outlives the program's end still holds their links.
std::vector<std::unique_ptr<OutsideFunction>>& Procedures() {
  static auto* procedures = new std::vector<std::unique_ptr<OutsideFunction>>();
  return *procedures;
}

// The library whose entry runs now (its init or exit entry, or one of its
// functions), for the extension object.
LoadedDll* currentDll = nullptr;

struct CurrentDllWhile {
  LoadedDll* previous;
  explicit CurrentDllWhile(LoadedDll* dll) : previous(currentDll) { currentDll = dll; }
  ~CurrentDllWhile() { currentDll = previous; }
};

// ---- faults inside a library ----

// A fault signal while a library's code runs jumps back to the call site,
// which raises 398. The handlers are put in once, at the first call, over
// the program's own: a fault outside a call goes on to the handler that was
// there before, as if ours were not.
thread_local sigjmp_buf* faultJump = nullptr;
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
struct sigaction previousActions[std::size(kFaultSignals)];

void OnFaultSignal(int signal, siginfo_t* info, void* context) {
  if (sigjmp_buf* jump = faultJump) {
    faultJump = nullptr;
    siglongjmp(*jump, signal);
  }
  for (size_t i = 0; i < std::size(kFaultSignals); ++i) {
    if (kFaultSignals[i] != signal) continue;
    const struct sigaction& before = previousActions[i];
    if (before.sa_flags & SA_SIGINFO) {
      if (before.sa_sigaction) return before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN && before.sa_handler) {
      return before.sa_handler(signal);
    }
  }
  // The default: the fault ends the program as it would have.
  ::signal(signal, SIG_DFL);
  raise(signal);
}

// Each calling thread gets an alternate stack (a fault may be a stack
// overflow) and the process the handlers, once.
void PrepareFaultHandling() {
  static thread_local bool stackReady = false;
  if (!stackReady) {
    stackReady = true;
    static thread_local std::vector<char> stack(1 << 16);
    stack_t alternate{};
    alternate.ss_sp = stack.data();
    alternate.ss_size = stack.size();
    sigaltstack(&alternate, nullptr);
  }
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_sigaction = OnFaultSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kFaultSignals); ++i) sigaction(kFaultSignals[i], &action, &previousActions[i]);
}

// Runs a call of a library's code: 0 when it returned, the signal number
// when a fault ended it, kReturnJumpCode when the library ended it through
// the extension object.
template <typename Call>
int RunGuarded(Call&& call) {
  PrepareFaultHandling();
  sigjmp_buf jump;
  sigjmp_buf* outer = faultJump;
  // No signal mask to keep: the handler runs with SA_NODEFER.
  if (const int code = sigsetjmp(jump, 0); code != 0) {
    faultJump = outer;
    return code;
  }
  faultJump = &jump;
  call();
  faultJump = outer;
  return 0;
}

// A library's error made pending for the running call, raised once the
// call is unwound (306 with its text).
void RaisePendingReturnError() {
  std::u16string text;
  if (TakeReturnError(text)) ThrowRuntimeError(306, text);
}

// An init or exit entry: a fault counts as faulted; an entry that ends
// itself through the extension object answers 0 (its pending error is the
// caller's to raise).
int32_t CallEntryWithoutArguments(void* entry, bool* faulted) {
  int32_t answer = 0;
  const int code = RunGuarded([&] { answer = reinterpret_cast<int32_t (*)()>(entry)(); });
  *faulted = code != 0 && code != kReturnJumpCode;
  return code == kReturnJumpCode ? 0 : answer;
}

// ---- libraries ----

void RegisterUnloadAtExit() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  std::atexit(UnloadExternDlls);
}

std::u16string FileNamePart(std::u16string_view name) {
  const size_t cut = name.find_last_of(u"\\/:");
  return std::u16string(cut == std::u16string_view::npos ? name : name.substr(cut + 1));
}

void DestroyDll(LoadedDll* dll) {
  {
    CurrentDllWhile current(dll);
    if (dll->initialised)
      if (FARPROC exit = GetProcAddress(dll->module, "TazraExitInstance")) {
        bool faulted = false;
        ClearReturnError();
        CallEntryWithoutArguments(reinterpret_cast<void*>(exit), &faulted);
        // Nothing is left to report an unloading library's error to.
        ClearReturnError();
      }
  }
  for (const std::unique_ptr<OutsideFunction>& f : dll->functions) UnbindExternFunction(f->name);
  const HMODULE module = dll->module;
  std::vector<std::unique_ptr<LoadedDll>>& dlls = Dlls();
  dlls.erase(std::remove_if(dlls.begin(), dlls.end(), [dll](const auto& d) { return d.get() == dll; }), dlls.end());
  FreeLibrary(module);
}

// Loads a library (once: a library already loaded answers its record and
// `loaded` false). reportAll raises every failure; otherwise only failures
// other than "not found" are raised when the library is to be kept.
LoadedDll* LoadExternDll(const std::u16string& file, bool* loaded, bool reportAll, bool keep,
                         bool* notFound = nullptr) {
  *loaded = false;
  if (notFound) *notFound = false;
  HMODULE module = LoadLibraryW(file.c_str());
  if (!module) {
    const unsigned error = LoadErrorToRuntimeError(GetLastError());
    if (reportAll || (keep && error != 7)) ThrowRuntimeError(error, file);
    if (notFound) *notFound = true;
    return nullptr;
  }
  for (const std::unique_ptr<LoadedDll>& dll : Dlls())
    if (dll->module == module) {
      FreeLibrary(module);  // the extra reference this load took
      return dll.get();
    }
  if (!keep) {
    FreeLibrary(module);
    return nullptr;
  }
  RegisterUnloadAtExit();
  auto made = std::make_unique<LoadedDll>();
  made->module = module;
  made->file = file;
  LoadedDll* dll = made.get();
  Dlls().push_back(std::move(made));
  int32_t answer = 0;
  bool faulted = false;
  if (FARPROC init = GetProcAddress(module, "TazraInitInstance")) {
    CurrentDllWhile current(dll);
    ClearReturnError();
    answer = CallEntryWithoutArguments(reinterpret_cast<void*>(init), &faulted);
  }
  std::u16string initError;
  const bool initFailed = TakeReturnError(initError);
  if (answer == 0 && !faulted && !initFailed) {
    dll->initialised = true;
    *loaded = true;
    return dll;
  }
  // A refused library leaves no record behind.
  std::vector<std::unique_ptr<LoadedDll>>& dlls = Dlls();
  dlls.erase(std::remove_if(dlls.begin(), dlls.end(), [dll](const auto& d) { return d.get() == dll; }), dlls.end());
  FreeLibrary(module);
  if (faulted) ThrowRuntimeError(kErrorFault, u"TazraInitInstance");
  if (initFailed) ThrowRuntimeError(306, initError);
  if (answer == 1) ThrowRuntimeError(kErrorRefused, file);
  if (answer == 2) return nullptr;
  ThrowRuntimeError(kErrorNotInitialised, file);
}

// Every declared function of that name goes (a new declaration replaces it).
void DropFunctionsNamed(const std::u16string& name) {
  auto named = [&](const auto& f) { return f->name == name; };
  for (const std::unique_ptr<LoadedDll>& dll : Dlls()) {
    auto& list = dll->functions;
    list.erase(std::remove_if(list.begin(), list.end(), named), list.end());
  }
  // Taken out of the list before it goes: its database link may be mid-notice.
  std::vector<std::unique_ptr<OutsideFunction>> gone;
  auto& procedures = Procedures();
  for (auto it = procedures.begin(); it != procedures.end();) {
    if (named(*it)) {
      gone.push_back(std::move(*it));
      it = procedures.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- values ----

// A whole number as the language keeps it: an integer within eight digits,
// else a number.
void SetWhole(CVar& cell, int64_t value) {
  if (value >= -99999999 && value <= 99999999)
    cell.SetInt(static_cast<int32_t>(value));
  else
    cell.SetDouble(static_cast<double>(value));
}

std::u16string PaddedCount(size_t n) {
  std::u16string text = IntegerText(static_cast<int32_t>(n));
  while (text.size() < 2) text.insert(text.begin(), u' ');
  return text;
}

// One argument's storage for the call.
struct ArgumentSlot {
  union {
    double d;
    long double ld;
    float f;
    int32_t i;
    uint32_t u;
    int16_t s;
    uint16_t us;
    int8_t c;
    uint8_t uc;
    void* p;
  } v{};
  std::string text;  // a string argument as 8-bit text, with room for its end
  bool null = false;
};

bool IsNullValue(const CVar& cell) { return cell.Is(kFlagNullKind) || cell.type == kTypeNull; }

int32_t WholeArgument(const CVar& cell) {
  if (cell.type == kTypeLogical) return cell.Int() != 0;
  return cell.ToLong();
}

// The first character of a string as 8-bit text, or a number's low byte.
int32_t CharacterArgument(const CVar& cell) {
  if (!cell.Is(kFlagCharacter)) return WholeArgument(cell);
  const std::u16string_view text = cell.View();
  if (text.empty()) return 0;
  std::string narrow;
  LocaleWideToNarrow(narrow, text.substr(0, 1));
  return narrow.empty() ? 0 : static_cast<unsigned char>(narrow[0]);
}

void PrepareText(ArgumentSlot& slot, const CVar& cell) {
  LocaleWideToNarrow(slot.text, cell.View());
  slot.text.push_back('\0');
  slot.v.p = slot.text.data();
}

// Fills a slot by the declared type; 163 and 188 for what cannot be passed.
void PrepareArgument(ArgumentSlot& slot, uint32_t type, CVar& cell) {
  switch (type) {
    case kCDouble: slot.v.d = cell.ToDouble(); return;
    case kCLDouble: slot.v.ld = cell.ToDouble(); return;
    case kCFloat: slot.v.f = static_cast<float>(cell.ToDouble()); return;
    case kCInt: case kCUInt: slot.v.i = WholeArgument(cell); return;
    case kCLogical: slot.v.i = cell.type == kTypeLogical ? (cell.Int() != 0) : (cell.ToDouble() != 0); return;
    case kCUShort: slot.v.us = static_cast<uint16_t>(WholeArgument(cell)); return;
    case kCShort: slot.v.s = static_cast<int16_t>(WholeArgument(cell)); return;
    case kCChar: slot.v.c = static_cast<int8_t>(CharacterArgument(cell)); return;
    case kCUChar: slot.v.uc = static_cast<uint8_t>(CharacterArgument(cell)); return;
    case kCString:
      if (cell.Is(kFlagCharacter)) return PrepareText(slot, cell);
      if (cell.Is(kFlagNumeric) && cell.ToDouble() == 0) {
        slot.v.p = nullptr;
        slot.null = true;
        return;
      }
      ThrowRuntimeError(kErrorTypeMismatch, u"Character");
    case kCPtr:
      if (cell.Is(kFlagCharacter)) return PrepareText(slot, cell);
      if (cell.Is(kFlagNumeric)) {
        slot.v.p = reinterpret_cast<void*>(static_cast<intptr_t>(WholeArgument(cell)));
        return;
      }
      slot.v.p = &cell;
      return;
    case kCVar: slot.v.p = &cell; return;
    case kPtrShort: case kPtrUShort: case kPtrInt: case kPtrUInt: case kPtrLogical: {
      slot.null = IsNullValue(cell);
      ArgumentSlot value;
      value.v.i = WholeArgument(cell);
      if (type == kPtrShort) value.v.s = static_cast<int16_t>(value.v.i);
      if (type == kPtrUShort) value.v.us = static_cast<uint16_t>(value.v.i);
      slot.text.assign(sizeof(long double), '\0');
      std::memcpy(slot.text.data(), &value.v, sizeof value.v.i);
      slot.v.p = slot.null ? nullptr : slot.text.data();
      return;
    }
    case kPtrFloat: case kPtrDouble: case kPtrLDouble: {
      slot.null = IsNullValue(cell);
      slot.text.assign(sizeof(long double), '\0');
      const double d = slot.null ? 0 : cell.ToDouble();
      if (type == kPtrFloat) {
        const float f = static_cast<float>(d);
        std::memcpy(slot.text.data(), &f, sizeof f);
      } else if (type == kPtrDouble) {
        std::memcpy(slot.text.data(), &d, sizeof d);
      } else {
        const long double ld = d;
        std::memcpy(slot.text.data(), &ld, sizeof ld);
      }
      slot.v.p = slot.null ? nullptr : slot.text.data();
      return;
    }
    default: ThrowRuntimeError(kErrorBadParameter, IntegerText(static_cast<int32_t>(type)));
  }
}

// What a by-pointer argument holds after the call goes back into its cell.
void WriteBack(const ArgumentSlot& slot, uint32_t type, CVar& cell) {
  if (slot.null) return;
  const char* at = slot.text.data();
  switch (type) {
    case kCString:
    case kCPtr: {
      if (!cell.Is(kFlagCharacter)) return;
      const size_t length = strnlen(at, slot.text.size());
      std::u16string wide;
      LocaleNarrowToWide(wide, std::string_view(at, length));
      if (wide != cell.View()) cell.SetString(wide);
      return;
    }
    case kPtrShort: { int16_t v; std::memcpy(&v, at, sizeof v); cell.SetInt(v); return; }
    case kPtrUShort: { uint16_t v; std::memcpy(&v, at, sizeof v); cell.SetInt(v); return; }
    case kPtrInt: { int32_t v; std::memcpy(&v, at, sizeof v); SetWhole(cell, v); return; }
    case kPtrUInt: { uint32_t v; std::memcpy(&v, at, sizeof v); SetWhole(cell, v); return; }
    case kPtrLogical: { int32_t v; std::memcpy(&v, at, sizeof v); cell.SetLogical(v != 0); return; }
    case kPtrFloat: { float v; std::memcpy(&v, at, sizeof v); cell.SetDouble(v); return; }
    case kPtrDouble: { double v; std::memcpy(&v, at, sizeof v); cell.SetDouble(v); return; }
    case kPtrLDouble: { long double v; std::memcpy(&v, at, sizeof v); cell.SetDouble(static_cast<double>(v)); return; }
    default: return;
  }
}

bool WritesBack(uint32_t type) { return type == kCString || type == kCPtr || (type >= kPtrShort && type <= kPtrLogical); }

union ResultSlot {
  ffi_arg whole;
  ffi_sarg signedWhole;
  double d;
  long double ld;
  float f;
  void* p;
};

// The machine result as a value, by the declared result type.
void StoreResult(const ResultSlot& r, uint32_t type, CVar& result, CVar& filled) {
  switch (type) {
    case kCDouble: result.SetDouble(r.d); return;
    case kCLDouble: result.SetDouble(static_cast<double>(r.ld)); return;
    case kCFloat: result.SetDouble(r.f); return;
    case kCInt: SetWhole(result, static_cast<int32_t>(r.signedWhole)); return;
    case kCUInt: SetWhole(result, static_cast<uint32_t>(r.whole)); return;
    case kCUShort: result.SetInt(static_cast<uint16_t>(r.whole)); return;
    case kCShort: result.SetInt(static_cast<int16_t>(r.signedWhole)); return;
    case kCChar: result.SetInt(static_cast<int8_t>(r.signedWhole)); return;
    case kCUChar: result.SetInt(static_cast<uint8_t>(r.whole)); return;
    case kCLogical: result.SetLogical(static_cast<int32_t>(r.whole) != 0); return;
    case kCVoid: result.SetLogical(0); return;
    case kCString: {
      std::u16string wide;
      if (r.p) LocaleNarrowToWide(wide, static_cast<const char*>(r.p));
      result.SetString(wide);
      return;
    }
    case kCVar: AssignValue(filled, result); return;
    case kPtrShort: case kPtrUShort: case kPtrInt: case kPtrUInt: case kPtrLogical:
    case kPtrFloat: case kPtrDouble: case kPtrLDouble: {
      if (!r.p) return;
      ArgumentSlot read;
      read.text.assign(static_cast<const char*>(r.p), sizeof(long double));
      WriteBack(read, type, result);
      return;
    }
    default: return;  // the result cell stays as it is
  }
}

// ---- the call ----

void CallOutside(const CExternFunction& routine, CVar& result, uint32_t argc, CVar* const* args) {
  OutsideFunction& f = *static_cast<OutsideFunction*>(routine.outsideData);
  const size_t declared = f.params.size();
  if (argc < declared) ThrowRuntimeError(kErrorTooFew, PaddedCount(declared));
  if (argc > declared && (f.kind == kPascal || !f.variadic)) ThrowRuntimeError(kErrorTooMany, PaddedCount(declared));

  const bool cvarResult = f.resultType == kCVar;
  CVar filled = LogicalFalseCell();
  std::vector<ArgumentSlot> slots(declared);
  std::vector<void*> values;
  values.reserve(declared + 2 + (argc - declared));
  void* filledAddress = &filled;
  if (cvarResult) values.push_back(&filledAddress);
  for (size_t i = 0; i < declared; ++i) {
    PrepareArgument(slots[i], f.params[i], *args[i]);
    values.push_back(&slots[i].v);
  }
  // Variadic: the number of extra arguments, then the address of each one's cell.
  int32_t extraCount = static_cast<int32_t>(argc - declared);
  std::vector<void*> extra(static_cast<size_t>(extraCount));
  ffi_cif variadicCif{};
  std::vector<ffi_type*> variadicTypes;
  ffi_cif* cif = &f.cif;
  if (f.variadic) {
    values.push_back(&extraCount);
    for (int32_t k = 0; k < extraCount; ++k) {
      extra[static_cast<size_t>(k)] = args[declared + static_cast<size_t>(k)];
      values.push_back(&extra[static_cast<size_t>(k)]);
    }
    variadicTypes = f.argTypes;
    variadicTypes.push_back(&ffi_type_sint32);
    for (int32_t k = 0; k < extraCount; ++k) variadicTypes.push_back(&ffi_type_pointer);
    if (ffi_prep_cif_var(&variadicCif, FFI_DEFAULT_ABI, static_cast<unsigned>(f.argTypes.size()),
                         static_cast<unsigned>(variadicTypes.size()), FfiTypeOf(f.resultType) ? FfiTypeOf(f.resultType)
                                                                                                 : &ffi_type_void,
                         variadicTypes.data()) != FFI_OK)
      ThrowRuntimeError(kErrorBadParameter, f.name);
    cif = &variadicCif;
  }

  ResultSlot r{};
  int ending;
  {
    CurrentDllWhile current(f.dll);
    ClearReturnError();
    ending = RunGuarded([&] { ffi_call(cif, reinterpret_cast<void (*)()>(f.entry), &r, values.data()); });
  }
  // Whatever the library did to the data sessions, the program goes on in
  // the set that was current when it called.
  WorkAreas().ReactivateWorkAreaSet();
  if (ending != 0 && ending != kReturnJumpCode) {
    ClearReturnError();
    filled.Release();
    ThrowRuntimeError(kErrorFault, f.name);
  }
  if (ending == kReturnJumpCode) {
    // The library ended the call: no result came back; by-reference
    // arguments keep their values.
    filled.Release();
    RaisePendingReturnError();
    result.SetLogical(0);
    return;
  }
  // A pending error without the jump still ends the call with it.
  RaisePendingReturnError();
  StoreResult(r, f.resultType, result, filled);
  filled.Release();
  for (size_t i = 0; i < declared; ++i)
    if (WritesBack(f.params[i])) WriteBack(slots[i], f.params[i], *args[i]);
}

// ---- stored procedures ----

// The value a result or an output parameter of the type starts from.
void EmptyValueOfType(uint32_t type, CVar& value) {
  switch (type) {
    case kCDouble: case kCLDouble: case kCFloat: case kPtrFloat: case kPtrDouble: case kPtrLDouble:
      value.SetDouble(0);
      return;
    case kCString: value.SetString(std::u16string(255, u' ')); return;
    case kCDate: value.SetFixedString(kTypeNullDate, 0); return;
    case kCTime: value.SetFixedString(kTypeNullTime, 0); return;
    case kCDateTime: value.SetFixedString(kTypeNullDateTime, 0); return;
    case kPtrLogical: case kCLogical: value.SetLogical(0); return;
    default: value.SetInt(0); return;
  }
}

// A call of a stored procedure: the arguments become the procedure's
// parameters " 0", " 1", ... (the result, when there is one, "Result"), and
// the output and input-output ones come back into their variables.
void CallProcedure(const CExternFunction& routine, CVar& result, uint32_t argc, CVar* const* args) {
  OutsideFunction& f = *static_cast<OutsideFunction*>(routine.outsideData);
  const size_t declared = f.params.size();
  if (argc < declared) ThrowRuntimeError(kErrorTooFew, PaddedCount(declared));
  if (argc > declared) ThrowRuntimeError(kErrorTooMany, PaddedCount(declared));
  data::CDatabase* database = f.database ? f.database->Database() : nullptr;
  if (!database) ThrowRuntimeError(kErrorNoProcedures, f.name);
  ClearReturnError();
  std::vector<data::ProcedureArgument> arguments;
  struct Release {
    std::vector<data::ProcedureArgument>& list;
    ~Release() {
      for (data::ProcedureArgument& a : list) a.value.Release();
    }
  } release{arguments};
  arguments.reserve(declared + 1);
  const bool returnsValue = f.resultType != kCVoid;
  if (returnsValue) {
    data::ProcedureArgument& r = arguments.emplace_back();
    r.name = u"Result";
    r.direction = data::kParamResult;
    r.value.MakeEmpty();
    EmptyValueOfType(f.resultType, r.value);
  }
  for (size_t i = 0; i < declared; ++i) {
    data::ProcedureArgument& a = arguments.emplace_back();
    a.name = PaddedCount(i);
    a.direction = f.params[i] == kCPtrOut ? data::kParamOut : f.params[i] == kCPtr ? data::kParamInOut : data::kParamIn;
    a.value.MakeEmpty();
    a.value.MakeOwnedCopy(*DereferenceValue(*args[i]));
  }
  data::RunStoredProcedure(*database, f.procedure, arguments);
  const size_t first = returnsValue ? 1 : 0;
  for (size_t i = 0; i < declared; ++i)
    if (arguments[first + i].direction != data::kParamIn) AssignValue(arguments[first + i].value, *args[i]);
  if (returnsValue) AssignValue(arguments[0].value, result);
}

// EXTERN SQL: the procedure bound to the name in the database the
// declaration names, checked now; the function goes when that database closes.
void BindProcedure(const std::u16string& name, uint32_t resultType, const std::vector<uint32_t>& params,
                   const std::u16string& entryName, const std::u16string& databaseName) {
  auto f = std::make_unique<OutsideFunction>();
  f->name = name;
  f->kind = kSql;
  f->resultType = resultType;
  f->params = params;
  f->procedure = entryName.empty() ? name : entryName;
  OutsideFunction* bound = f.get();
  f->database = data::LinkProcedureDatabase(databaseName, [bound] {
    auto& procedures = Procedures();
    for (auto it = procedures.begin(); it != procedures.end(); ++it)
      if (it->get() == bound) {
        std::unique_ptr<OutsideFunction> gone = std::move(*it);
        procedures.erase(it);
        // The link holds itself through its notice: it may go here.
        UnbindExternFunction(gone->name);
        return;
      }
  });
  bool writes = false;
  for (uint32_t type : params) writes = writes || type == kCPtr || type == kCPtrOut;
  DropFunctionsNamed(name);
  BindOutsideFunction(name, CallProcedure, bound, static_cast<uint16_t>(params.size()), false, writes);
  Procedures().push_back(std::move(f));
}

// ---- the statements ----

uint32_t TakeRawWord() {
  RequireFrameCells(1);
  const uint32_t word = Regs.sp->Word(0);
  VmDrop();
  return word;
}

// Pops a value operand as a copy the caller owns.
CVar TakeValue() {
  RequireFrameCells(1);
  CVar copy = LogicalFalseCell();
  AssignValue(*DereferenceValue(*Regs.sp), copy);
  VmDrop();
  return copy;
}

std::u16string TextOf(const CVar& value) { return value.Is(kFlagCharacter) ? std::u16string(value.View()) : u""; }

// 231: EXTERN. The operands from the top: the calling kind, the entry, the
// library, the variadic mark, the parameter count, the parameter types
// (the last on top), the name and the result type.
void OpExtern() {
  const uint32_t kind = TakeRawWord();
  CVar entryOperand = TakeValue();
  CVar libraryOperand = TakeValue();
  const bool variadic = TakeRawWord() != 0;
  const uint32_t count = TakeRawWord();
  if (count > 255) ThrowRuntimeError(kErrorBadParameter);
  std::vector<uint32_t> params(count);
  for (uint32_t i = count; i-- > 0;) params[i] = TakeRawWord();
  const uint16_t nameId = static_cast<uint16_t>(TakeRawWord());
  const uint32_t resultType = TakeRawWord();
  const char16_t* nameText = NameTableText(nameId);
  const std::u16string name = nameText ? nameText : u"";
  const std::u16string library = TextOf(libraryOperand);
  // The entry: an ordinal below 65536, else a name (a larger number as its
  // decimal text); an empty text names none.
  int ordinal = -1;
  std::u16string entryName;
  if (entryOperand.Is(kFlagNumeric)) {
    const double n = entryOperand.ToDouble();
    if (n >= 0 && n < 65536)
      ordinal = static_cast<int>(n);
    else
      entryName = IntegerText(static_cast<int32_t>(n));
  } else {
    entryName = TextOf(entryOperand);
  }
  entryOperand.Release();
  libraryOperand.Release();

  if (KeywordLookup(name.data(), static_cast<int>(name.size()), kAttrFunction) >= 0)
    ThrowRuntimeError(kErrorKeyword, name);
  if (kind == kSql) {
    BindProcedure(name, resultType, params, entryName, library);
    return;
  }

  bool loaded = false;
  LoadedDll* dll = LoadExternDll(library, &loaded, true, true);
  if (!dll) ThrowRuntimeError(kErrorNotInitialised, library);
  void* entry = nullptr;
  if (ordinal >= 0) {
    entry = reinterpret_cast<void*>(GetProcAddress(dll->module, reinterpret_cast<const char*>(static_cast<uintptr_t>(ordinal))));
    if (!entry) ThrowRuntimeError(kErrorEntryMissing, IntegerText(ordinal));
  } else {
    std::vector<std::string> tries;
    if (!entryName.empty()) {
      tries.push_back(Utf16ToUtf8(entryName));
    } else {
      // None given: the C kind's name with an underscore first, then the
      // name itself, as declared (upper case) and in lower case.
      std::string upper = Utf16ToUtf8(name), lower = upper;
      for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      if (kind == kC) tries.insert(tries.end(), {"_" + upper, "_" + lower});
      tries.insert(tries.end(), {upper, lower});
    }
    for (const std::string& t : tries)
      if ((entry = reinterpret_cast<void*>(GetProcAddress(dll->module, t.c_str())))) break;
    if (!entry) ThrowRuntimeError(kErrorEntryMissing, entryName.empty() ? name : entryName);
  }

  auto f = std::make_unique<OutsideFunction>();
  f->name = name;
  f->kind = kind;
  f->resultType = resultType;
  f->params = params;
  f->variadic = variadic;
  f->entry = entry;
  f->dll = dll;
  if (resultType == kCVar) f->argTypes.push_back(&ffi_type_pointer);
  bool writes = false;
  for (uint32_t type : params) {
    ffi_type* t = FfiTypeOf(type);
    // A type no library takes fails when the function is called (188).
    f->argTypes.push_back(t && type != kCVoid ? t : &ffi_type_pointer);
    // A CVAR parameter takes the variable's own cell, which the library may set.
    writes = writes || WritesBack(type) || type == kCVar;
  }
  ffi_type* resultFfi = resultType == kCVar ? &ffi_type_void : FfiTypeOf(resultType);
  if (!resultFfi) resultFfi = &ffi_type_void;
  if (!variadic && ffi_prep_cif(&f->cif, FFI_DEFAULT_ABI, static_cast<unsigned>(f->argTypes.size()), resultFfi,
                                f->argTypes.data()) != FFI_OK)
    ThrowRuntimeError(kErrorBadParameter, name);
  DropFunctionsNamed(name);
  BindOutsideFunction(name, CallOutside, f.get(), static_cast<uint16_t>(params.size()), variadic, writes);
  dll->functions.push_back(std::move(f));
}

std::vector<std::u16string> TakeNameList() {
  const uint32_t n = TakeRawWord();
  if (n > 4096) ThrowRuntimeError(147);
  std::vector<std::u16string> names(n);
  for (uint32_t i = n; i-- > 0;) {
    CVar v = TakeValue();
    names[i] = TextOf(v);
    v.Release();
  }
  return names;
}

// A library name as LOAD DLL and RELEASE DLL take it: leading blanks off,
// at most 259 characters, ".dll" when the file-name part has no extension.
std::u16string LibraryFileName(std::u16string name) {
  name.erase(0, name.find_first_not_of(u' '));
  if (name.size() > 259) name.resize(259);
  if (FileNamePart(name).find(u'.') == std::u16string::npos) name += u".dll";
  return name;
}

// 253: LOAD DLL names.
void OpLoadDll() {
  for (const std::u16string& given : TakeNameList()) {
    std::u16string name = given.empty() ? u"*" : given;
    bool loaded = false;
    // A name with wildcards is chosen in the file dialog of the DLL kind.
    if (NeedsFileDialog(name)) {
      const std::optional<std::u16string> chosen = ResolveWildcardFileName(kDllFileKind, name, 0, kLoadDllTitle);
      if (chosen && !chosen->empty()) LoadExternDll(*chosen, &loaded, true, true);
      continue;
    }
    name = LibraryFileName(name);
    // Not found as named: the DLL kind's search rules, every error told.
    bool notFound = false;
    LoadExternDll(name, &loaded, false, true, &notFound);
    if (!notFound) continue;
    const std::u16string found = ResolveFileName(kDllFileKind, name, 0x10 | 0x80);
    LoadExternDll(found.empty() ? name : found, &loaded, true, true);
  }
}

// 292: RELEASE DLL names.
void OpReleaseDllNames() {
  for (const std::u16string& given : TakeNameList()) {
    const std::u16string name = LibraryFileName(given);
    const std::u16string part = FileNamePart(name);
    LoadedDll* found = nullptr;
    for (const std::unique_ptr<LoadedDll>& dll : Dlls())
      if (FileNamePart(dll->file) == part || dll->file == name) found = dll.get();
    if (!found) {
      // The same library under another name: its module tells.
      if (HMODULE probe = LoadLibraryW(name.c_str())) {
        for (const std::unique_ptr<LoadedDll>& dll : Dlls())
          if (dll->module == probe) found = dll.get();
        FreeLibrary(probe);
      }
    }
    if (!found) ThrowRuntimeError(kErrorNotLoaded, part);
    DestroyDll(found);
  }
}

// 293: RELEASE DLL: all of them, last loaded first.
void OpReleaseDll() {
  UnloadExternDlls();
}

}  // namespace

int32_t* CurrentDllDataWord() { return currentDll ? &currentDll->data : nullptr; }

void JumpToRunningCallSite() {
  if (sigjmp_buf* jump = faultJump) {
    faultJump = nullptr;
    siglongjmp(*jump, kReturnJumpCode);
  }
}

SystemCodeForLibrary::SystemCodeForLibrary() : kept_(std::exchange(faultJump, nullptr)) {}
SystemCodeForLibrary::~SystemCodeForLibrary() { faultJump = static_cast<sigjmp_buf*>(kept_); }

void UnloadExternDlls() {
  while (!Dlls().empty()) DestroyDll(Dlls().back().get());
}

void RegisterExternStatements() {
  RegisterOpcodeHandler(OP_EXTERN, OpExtern);
  RegisterOpcodeHandler(OP_LOAD_DLL, OpLoadDll);
  RegisterOpcodeHandler(OP_RELEASE_DLL_NAMES, OpReleaseDllNames);
  RegisterOpcodeHandler(OP_RELEASE_DLL, OpReleaseDll);
}

}  // namespace vorn
