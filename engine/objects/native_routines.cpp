#include "engine/objects/native_routines.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"

namespace vorn {

namespace {

// Looked up by a view of the name's text, so that a call makes no string.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
};
using RoutineMap = std::unordered_map<std::u16string, CExternFunction, TextHash, std::equal_to<>>;

// Routines by upper-case name: name ids change when the name table is reset,
// the texts do not.
RoutineMap& Routines() {
  static RoutineMap routines;
  return routines;
}

// What a name id found, kept by id so that a call makes no hash of the
// name: dropped when a declaration binds another routine and when the name
// table is set up anew (ids then name other names).
struct FoundRoutines {
  uint32_t generation = 0;
  bool valid = false;
  std::vector<const CExternFunction*> byId;
  std::vector<uint8_t> known;
};
FoundRoutines& Found() {
  static FoundRoutines found;
  return found;
}

}  // namespace

namespace {

// Stores a routine under its interned name (replacing one of that name).
uint16_t StoreRoutine(std::u16string_view name, CExternFunction routine) {
  const uint16_t nameId = InternNameString(name);
  routine.name = NameTableText(nameId);
  Routines()[routine.name] = std::move(routine);
  Found().valid = false;
  return nameId;
}

}  // namespace

uint16_t BindExternDeclaration(std::u16string_view qualifiedName, bool variadic, uint8_t kind, NativeEntry entry,
                               uint16_t count, const uint32_t* types, int interfaceId, uint32_t flag) {
  CExternFunction routine;
  routine.kind = kind;
  routine.variadic = variadic;
  routine.entry = entry;
  routine.argCount = count;
  if (types) routine.types.assign(types, types + count + 1);
  routine.interfaceId = interfaceId;
  routine.flag = flag;
  return StoreRoutine(qualifiedName, std::move(routine));
}

uint16_t BindOutsideFunction(std::u16string_view name, OutsideEntry entry, void* data, uint16_t count,
                             bool variadic, bool writesArguments) {
  CExternFunction routine;
  routine.variadic = variadic;
  routine.argCount = count;
  routine.outside = entry;
  routine.outsideData = data;
  routine.writesArguments = writesArguments;
  return StoreRoutine(name, std::move(routine));
}

bool UnbindExternFunction(std::u16string_view name) {
  auto it = Routines().find(name);
  if (it == Routines().end()) return false;
  Routines().erase(it);
  Found().valid = false;
  return true;
}

void SetExternWritesArguments(uint16_t nameId) {
  const char16_t* text = NameTableText(nameId);
  if (!text) return;
  auto it = Routines().find(std::u16string_view(text));
  if (it != Routines().end()) it->second.writesArguments = true;
}

const CExternFunction* FindExternFunction(uint16_t nameId) {
  FoundRoutines& found = Found();
  if (!found.valid || found.generation != NameTableGeneration()) {
    found.byId.clear();
    found.known.clear();
    found.generation = NameTableGeneration();
    found.valid = true;
  }
  if (nameId < found.known.size() && found.known[nameId]) return found.byId[nameId];
  const char16_t* text = NameTableText(nameId);
  if (!text) return nullptr;
  auto it = Routines().find(std::u16string_view(text));
  const CExternFunction* routine = it == Routines().end() ? nullptr : &it->second;
  if (found.known.size() <= nameId) {
    found.known.resize(nameId + 1u, 0);
    found.byId.resize(nameId + 1u, nullptr);
  }
  found.known[nameId] = 1;
  found.byId[nameId] = routine;
  return routine;
}

void CallExternFunction(const CExternFunction& routine, ISupports* boundObject, CVar& result, uint32_t argc,
                        CVar* const* args) {
  // An outside library's routine checks its own count (its rules depend on
  // its calling kind).
  if (routine.outside) return routine.outside(routine, result, argc, args);
  if (argc < routine.argCount) ThrowRuntimeError(58, IntegerText(routine.argCount));
  if (!routine.variadic && argc > routine.argCount) ThrowRuntimeError(59, IntegerText(routine.argCount));
  if (!routine.entry) {
    // A routine whose subsystem is not in this build: a constructor names a
    // class that does not exist here, a function fails as an outside call.
    ThrowRuntimeError(routine.name.find(u"::") != std::u16string::npos ? 343 : 306, routine.name);
  }
  ISupports* target = boundObject;
  if (routine.kind == kNativeInterfaceRoutine) {
    target = boundObject ? boundObject->QueryInterface(routine.interfaceId) : nullptr;
    if (!target) ThrowRuntimeError(258, routine.name);
  }
  routine.entry(target, result, argc, args);
}

}  // namespace vorn
