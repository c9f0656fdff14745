/*
 * Connects the native parameter data to the language: member records and two interface operations
 * lead `type` and `value` to accessors that work on the CParameter behind the object.
 * NewParameterObject registers the class, fills the data and wraps it in a language object, which
 * then keeps the data alive while the caller owns the wrapper. ParameterOfObject goes the other
 * way, from a language object back to its data.
 */
#include "data/objects/parameter_object.h"

#include <iterator>

#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"

namespace vorn::data {

namespace {

// The way back goes through CSupports because that is the face QueryInterface hands out.
CParameter* AsParameter(ISupports* iface) { return static_cast<CParameter*>(static_cast<CSupports*>(iface)); }

intptr_t TypeAccessor(ISupports* iface, AccessorValue* value, int set) {
  CParameter* p = AsParameter(iface);
  if (set) p->type = value->integer;
  // A set falls through to the read, so the cell holds the stored type either way.
  value->integer = p->type;
  return 0;
}

intptr_t ValueAccessor(ISupports* iface, AccessorValue* value, int set) {
  CParameter* p = AsParameter(iface);
  CVar& given = *AsCVar(value->cell);
  if (set) {
    // The old content is cleared before the new copy is taken, as the constructor has already put
    // a null there.
    p->value.Clear();
    p->value.MakeKeptCopy(given);
    return 0;
  }
  given.MakeOwnedCopy(p->value);
  return 0;
}

// clang-format off
enum : uint32_t { kTypeRecord = kParameterRecords, kValueRecord };
const MemberRecord kParameterRows[] = {
    //       number        name      cat  type                flags  interface      op
    Property(kTypeRecord,  u"type",  0,   kMemberEnumeration, 0,     kIidParameter, 1, {0, 0, nullptr}, 140),
    Property(kValueRecord, u"value", 0,   kMemberValue,       0,     kIidParameter, 2),
};
const uint16_t kParameterMembers[] = {kRecordClassName, kRecordBaseClassName, kTypeRecord, kValueRecord, kEndOfMembers};
const MethodRecord kNoMethods[] = {{0, nullptr, 0, nullptr, nullptr, 0, 0}};
// clang-format on

}  // namespace

CParameter::CParameter() : value{} { value.SetFixedString(kTypeNull, 0); }

CParameter::~CParameter() { value.Clear(); }

ISupports* CParameter::QueryInterface(int id) { return id == kIidParameter ? static_cast<CSupports*>(this) : nullptr; }

ISupports* NewParameterObject(int32_t type, const CVar& value) {
  RegisterParameterClass();
  auto* p = new CParameter();
  p->type = type;
  p->value.Clear();
  p->value.MakeKeptCopy(value);
  CAutoDispatch* object = NewBuiltinObject(kClassParameter, static_cast<CSupports*>(p));
  p->Release();  // the language object holds it now
  return static_cast<CBDispatchBag*>(object)->Self();
}

void NativeNewParameter(ISupports*, CVar& result, uint32_t, CVar* const*) {
  CVar null;
  null.MakeEmpty();
  null.SetFixedString(kTypeNull, 0);
  ISupports* object = NewParameterObject(kParamIn, null);
  result.SetObject(object);
  // Gives up the creation reference once the result cell has the object.
  object->Release();
}

CParameter* ParameterOfObject(ISupports* object) {
  ISupports* iface = object ? object->QueryInterface(kIidParameter) : nullptr;
  // Null for a null object and for one that does not answer this interface, so callers can test
  // any object with it.
  return iface ? AsParameter(iface) : nullptr;
}

void RegisterParameterClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kParameterRows, std::size(kParameterRows));
  RegisterInterfaceOperation(kIidParameter, 1, TypeAccessor);
  RegisterInterfaceOperation(kIidParameter, 2, ValueAccessor);
  SetClassMembers(kClassParameter, kParameterMembers, kNoMethods);
}

}  // namespace vorn::data
