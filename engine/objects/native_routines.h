// The outside-routine layer: routines of the system's own code (kind 2: the
// built-in routines that the routine registry binds) and interface routines
// (kind 3, the methods of built-in classes), bound under interned names so
// that a function pointer's name id reaches them. The call opcode asks
// FindExternFunction for a name id and calls CallExternFunction.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

// A routine's entry: the target (kind 2: the bound object, possibly null;
// kind 3: the interface the bound object answered), the result cell (logical
// false on entry) and the argument cells in call order.
using NativeEntry = void (*)(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

constexpr uint16_t kNativeVariadic = 0x8000;  // in argument counts: more may follow
enum NativeKind : uint8_t { kNativeSystemRoutine = 2, kNativeInterfaceRoutine = 3 };

struct CExternFunction;
// A routine of an outside library: called with its own record, the result
// cell and the argument cells (copies the caller writes back to variables
// passed by name when writesArguments is set).
using OutsideEntry = void (*)(const CExternFunction& routine, CVar& result, uint32_t argc, CVar* const* args);

struct CExternFunction {
  std::u16string name;  // upper case, as interned
  uint8_t kind = kNativeSystemRoutine;
  bool variadic = false;
  NativeEntry entry = nullptr;
  uint16_t argCount = 0;  // fixed arguments
  std::vector<uint32_t> types;
  int interfaceId = 0;    // kind 3: asked of the bound object
  uint32_t flag = 0;
  // The routine may hand values back through its argument cells (the
  // by-reference parameters of an automation method): the call writes a
  // changed cell back to the caller's memory variable.
  bool writesArguments = false;
  // A declared routine of an outside library: its caller and its record
  // there (the entry above stays null).
  OutsideEntry outside = nullptr;
  void* outsideData = nullptr;
};

// Builds (or replaces) the routine of that name; answers its routine number,
// the name id under which function pointers and calls find it.
uint16_t BindExternDeclaration(std::u16string_view qualifiedName, bool variadic, uint8_t kind, NativeEntry entry,
                               uint16_t count, const uint32_t* types, int interfaceId, uint32_t flag);
// Builds (or replaces) a routine of an outside library under `name`.
uint16_t BindOutsideFunction(std::u16string_view name, OutsideEntry entry, void* data, uint16_t count,
                             bool variadic, bool writesArguments);
// Drops the routine of that name (a later call finds none); false when there is none.
bool UnbindExternFunction(std::u16string_view name);
// Marks the routine bound to nameId as one that writes its arguments back.
void SetExternWritesArguments(uint16_t nameId);
// The routine bound to a name id, or null.
const CExternFunction* FindExternFunction(uint16_t nameId);
// Calls a routine bound to boundObject (a kind-3 routine needs the object to
// answer its interface: error 258 with the routine's name otherwise). A
// routine bound without an entry fails with its name: 343 for a
// constructor (CLASS::CLASS), 306 for a function.
void CallExternFunction(const CExternFunction& routine, ISupports* boundObject, CVar& result, uint32_t argc,
                        CVar* const* args);

}  // namespace vorn
