#include "engine/objects/object_base.h"

#include <deque>
#include <string>
#include <vector>

#include "engine/builtins/builtin_args.h"
#include "engine/interp/calls.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/interp/routine_registry.h"
#include "engine/objects/native_routines.h"
#include "engine/objects/property_bag.h"

namespace vorn {

namespace {

std::deque<ISupports*>& ReleaseList() {
  static std::deque<ISupports*> list;
  return list;
}
bool draining = false;

ISupports* ObjectArgument(CVar* const* args) {
  if (!args[0]->Is(kFlagObjectKind) || !args[0]->Ptr<ISupports>(0)) RaiseKindMismatch(kKindObject);
  return args[0]->Ptr<ISupports>(0);
}

}  // namespace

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

void CSupports::Destroy(CSupports* object) {
  // Up to this depth a destructor's releases delete at once, as objects that
  // keep a plain pointer to the one that holds them expect; deeper ones wait
  // for the outermost deletion, which takes them one by one.
  constexpr unsigned kDeleteDepth = 256;
  thread_local std::vector<CSupports*> waiting;
  thread_local unsigned depth = 0;
  if (depth >= kDeleteDepth) {
    waiting.push_back(object);
    return;
  }
  ++depth;
  delete object;
  if (depth == 1) {
    while (!waiting.empty()) {
      CSupports* next = waiting.back();
      waiting.pop_back();
      delete next;
    }
  }
  --depth;
}

uint32_t PendingReleaseCount() { return static_cast<uint32_t>(ReleaseList().size()); }

void BuiltinOBJECTOBJECT() {
  CVar* cell = VmPush();  // first, so that a full stack loses no object
  CBDispatchBagDebug* object = NewPlainObject();
  cell->type = kTypeLogical;
  cell->w[0] = 0;
  cell->SetObject(object->Self());
  object->Release();
}

void InitObjectModel() {
  RegisterBuiltinRoutines();
  BindBuiltinRoutines();
  InitObjectNameId();
}

}  // namespace vorn
