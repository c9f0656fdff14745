#include "engine/objects/object_base.h"

#include <deque>
#include <string>

#include "engine/builtins/builtin_args.h"
#include "engine/interp/calls.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/objects/native_routines.h"
#include "engine/objects/property_bag.h"

namespace vorn {

namespace {

std::deque<ISupports*>& ReleaseList() {
  static std::deque<ISupports*> list;
  return list;
}
bool draining = false;

constexpr unsigned kOpCall = 440;
constexpr unsigned kOpAfterParentCall = 516;
constexpr uint16_t kCallLength = 2;

CVar FalseCell() {
  CVar c{};
  c.type = kTypeLogical;
  return c;
}

ISupports* ObjectArgument(CVar* const* args) {
  if (!args[0]->Is(kFlagObjectKind) || !args[0]->Ptr<ISupports>(0)) RaiseKindMismatch(kKindObject);
  return args[0]->Ptr<ISupports>(0);
}

void NativeRelease(ISupports*, CVar& result, uint32_t, CVar* const* args) {
  result.SetInt(ReleaseRoutine(ObjectArgument(args)));
}

void NativeRefcount(ISupports*, CVar& result, uint32_t, CVar* const* args) {
  result.SetInt(RefcountRoutine(ObjectArgument(args)));
}

void NativeObjectObject(ISupports*, CVar& result, uint32_t, CVar* const*) {
  CBDispatchBagDebug* object = NewPlainObject();
  result.SetObject(object->Self());
  object->Release();
}

void RegisterObjectRoutines() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterClassName({u"Release", NativeRelease, 1, {kTypeInteger, kTypeObject}});
  RegisterClassName({u"Refcount", NativeRefcount, 1, {kTypeInteger, kTypeObject}});
  RegisterClassName({u"Object::Object", NativeObjectObject, kNativeVariadic, {kTypeObject}});
}

// 516: NEW finishes the object on top with operation 10 of its container.
void OpAfterParentCall() {
  CVar& top = *Regs.sp;
  if (!top.Is(kFlagObjectKind)) return;
  if (IBDispatch* container = GetMemberContainer(top.Ptr<ISupports>(0))) container->Reserved10(2);
}

// 440: a call of a native routine's name goes to the native routine unless
// a Qel routine of that name is loaded; every other call goes on to the
// routine-call family's handler.
OpcodeHandler routineCallHandler = nullptr;

void CallNativeRoutine(const CExternFunction& routine, CVar& callee, uint32_t n) {
  VmPop();  // the count
  // Arguments may come by reference: the routine gets their values.
  std::vector<CVar> values(n + 1, FalseCell());
  struct ReleaseValues {
    std::vector<CVar>& v;
    ~ReleaseValues() {
      for (CVar& c : v) c.Release();
    }
  } releaseValues{values};
  std::vector<CVar*> args(n);
  for (uint32_t i = 0; i < n; ++i) {
    const VarType* value = DereferenceValue(Regs.sp[n - 1 - i]);
    values[i].CopyValueFrom(*value);
    values[i].flags = value->flags & kOwnBits;
    values[i].AddRef();
    args[i] = &values[i];
  }
  CVar& extra = values[n];
  const uint32_t extraWord = callee.Word(0) >> 16;
  if (routine.kind == kNativeInterfaceRoutine && extraWord > 0) {
    extra.SetInt(static_cast<int32_t>(extraWord));
    args.push_back(&extra);
  }
  CVar result = FalseCell();
  try {
    CallExternFunction(routine, callee.Ptr<ISupports>(1), result, static_cast<uint32_t>(args.size()), args.data());
  } catch (const CException&) {
    result.Release();
    throw;
  }
  for (uint32_t i = 0; i < n; ++i) VmDrop();
  Regs.sp->Release();
  Regs.sp->CopyValueFrom(result);
  Regs.sp->flags = result.flags & kOwnBits;
  Regs.pc += kCallLength;
}

void OpCallWithNatives() {
  const int32_t n = CountOf(*Regs.sp);
  if (n >= 0 && n <= 255 && Regs.sp + n + 1 < StackTop) {
    CVar& callee = Regs.sp[n + 1];
    const auto nameId = static_cast<uint16_t>(callee.Word(0));
    if (callee.type == kTypeFunctionPointer && !FindRoutineRecord(nameId))
      if (const CExternFunction* routine = FindExternFunction(nameId)) {
        CallNativeRoutine(*routine, callee, static_cast<uint32_t>(n));
        return;
      }
  }
  if (routineCallHandler)
    routineCallHandler();
  else
    UnboundOpcodeHandler();
}

}  // namespace

void ReleaseQueued(ISupports* object) {
  if (!object) return;
  ReleaseList().push_back(object);
  if (draining) return;
  draining = true;
  try {
    while (!ReleaseList().empty()) {
      ISupports* next = ReleaseList().front();
      ReleaseList().pop_front();
      next->Release();
    }
  } catch (const CException&) {
    draining = false;
    throw;
  }
  draining = false;
}

uint32_t PendingReleaseCount() { return static_cast<uint32_t>(ReleaseList().size()); }

void BuiltinOBJECTOBJECT() {
  CBDispatchBagDebug* object = NewPlainObject();
  CVar* cell = VmPush();
  cell->type = kTypeLogical;
  cell->w[0] = 0;
  cell->SetObject(object->Self());
  object->Release();
}

void InitObjectModel() {
  InitObjectNameId();
  RegisterObjectRoutines();
  BindNativeRoutineTable();
  // Opcode 516 belongs to the routine-call family (the object model's form
  // runs only without it); calls of native routines' names pass through here.
  if (!OpcodeHasHandler(kOpAfterParentCall)) RegisterOpcodeHandler(kOpAfterParentCall, OpAfterParentCall);
  if (OpcodeHandlerTable[kOpCall] != OpCallWithNatives) {
    routineCallHandler = OpcodeHasHandler(kOpCall) ? OpcodeHandlerTable[kOpCall] : nullptr;
    RegisterOpcodeHandler(kOpCall, OpCallWithNatives);
  }
}

}  // namespace vorn
