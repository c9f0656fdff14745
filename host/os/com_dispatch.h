// The dispatch helper: IDispatch, ITypeInfo and IProvideClassInfo made from a
// static member table, for the classes the project implements itself (and
// the tests' automation server). A class gives its members (properties,
// read-only properties, methods), the functions of its default source
// interface and its enumeration types; CTableDispatch answers names, type
// information and argument checks and hands each call to InvokeMember.
// Also a ready IEnumVARIANT over a list of values and a class factory.
#pragma once
#include <atomic>
#include <cstddef>
#include <vector>

#include "host/os/com.h"

namespace vorn {

// The counting and query of an object with one interface (besides IUnknown).
template <class Interface, const IID& kIid>
class CSingleInterface : public Interface {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = (iid == IID_IUnknown || iid == kIid) ? static_cast<Interface*>(this) : nullptr;
    if (!*out) return E_NOINTERFACE;
    this->AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }

 protected:
  virtual ~CSingleInterface() = default;

 private:
  std::atomic<ULONG> refs_{1};
};

enum class DispatchKind : uint8_t { Property, ReadOnlyProperty, Method };

struct DispatchMember {
  const char16_t* name;
  DISPID id;
  DispatchKind kind;
  VARTYPE type;                       // of the property, or of the method's result
  const char16_t* const* parameters;  // names of a method's parameters (null: none)
  uint8_t parameterCount;
  int enumeration;                    // a property of enumeration type n of the class; -1 none
  const char16_t* documentation;      // null: none
  // A method's parameter types (null: all VT_VARIANT); a type with VT_BYREF
  // is described as a pointer to that type, a parameter passed by reference.
  const VARTYPE* parameterTypes;
};

struct DispatchConstant {
  const char16_t* name;
  int32_t value;
};
struct DispatchEnumeration {
  const char16_t* name;
  const DispatchConstant* constants;
  size_t count;
};

struct DispatchClass {
  const char16_t* name;  // of the class and its dispatch interface
  CLSID clsid;
  const DispatchMember* members;
  size_t memberCount;
  const DispatchMember* events;  // functions of the default source interface
  size_t eventCount;
  const DispatchEnumeration* enumerations;
  size_t enumerationCount;
};

// Type information of a table class: the class itself (TKIND_COCLASS: the
// dispatch interface as default, the source interface as default source),
// its dispatch and source interfaces (TKIND_DISPATCH) and its enumerations
// (TKIND_ENUM). What GetFuncDesc and GetVarDesc answer stays valid while
// the type information lives.
ITypeInfo* NewTableTypeInfo(const DispatchClass& table);

class CTableDispatch : public IDispatch, public IProvideClassInfo {
 public:
  explicit CTableDispatch(const DispatchClass& table) : table_(table) {}

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override;

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  // Names are matched regardless of case.
  HRESULT GetIDsOfNames(REFIID iid, char16_t** names, UINT count, LCID locale, DISPID* ids) override;
  // Checks the member, the kind of call and the argument count, then InvokeMember.
  HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override;
  HRESULT GetClassInfo(ITypeInfo** info) override;

 protected:
  virtual ~CTableDispatch() = default;
  // A property put has its value in params->rgvarg[0]; a method's argument
  // i (0-based, in call order) is params->rgvarg[cArgs - 1 - i].
  virtual HRESULT InvokeMember(const DispatchMember& member, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception) = 0;
  const DispatchClass& Table() const { return table_; }

 private:
  const DispatchClass& table_;
  std::atomic<ULONG> refs_{1};
};

// An enumerator over copies of the values.
IEnumVARIANT* NewVariantEnumerator(const std::vector<VARIANT>& values);

// A class factory whose CreateInstance asks `make` for a new object (one
// reference) and queries it for the interface asked.
using TableObjectMaker = IUnknown* (*)();
IClassFactory* NewTableClassFactory(TableObjectMaker make);

}  // namespace vorn
