// The table-driven dispatch helper (com_dispatch.h).
#include "host/os/com_dispatch.h"

#include <memory>
#include <string>

#include "host/os/text.h"

namespace vorn {

namespace {

// Reference types of a table class's type information.
constexpr HREFTYPE kRefDispatch = 1, kRefSource = 2, kRefEnumBase = 100;

enum class InfoKind { CoClass, Dispatch, Source, Enumeration };

class TableTypeInfo final : public CSingleInterface<ITypeInfo, IID_ITypeInfo> {
 public:
  TableTypeInfo(const DispatchClass& table, InfoKind kind, size_t enumeration)
      : table_(table), kind_(kind), enumeration_(enumeration) {
    Build();
  }


  HRESULT GetTypeAttr(TYPEATTR** attr) override {
    if (!attr) return E_INVALIDARG;
    auto* a = new TYPEATTR{};
    a->guid = kind_ == InfoKind::CoClass ? table_.clsid : GUID_NULL;
    a->lcid = 1033;
    a->typekind = kind_ == InfoKind::CoClass ? TKIND_COCLASS : kind_ == InfoKind::Enumeration ? TKIND_ENUM : TKIND_DISPATCH;
    a->cFuncs = static_cast<WORD>(functions_.size());
    a->cVars = static_cast<WORD>(variables_.size());
    a->cImplTypes = kind_ == InfoKind::CoClass ? 2 : 0;
    *attr = a;
    return S_OK;
  }
  void ReleaseTypeAttr(TYPEATTR* attr) override { delete attr; }
  HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) override {
    if (!desc) return E_INVALIDARG;
    if (index >= functions_.size()) return TYPE_E_ELEMENTNOTFOUND;
    *desc = &functions_[index].desc;
    return S_OK;
  }
  void ReleaseFuncDesc(FUNCDESC*) override {}
  HRESULT GetVarDesc(UINT index, VARDESC** desc) override {
    if (!desc) return E_INVALIDARG;
    if (index >= variables_.size()) return TYPE_E_ELEMENTNOTFOUND;
    *desc = &variables_[index].desc;
    return S_OK;
  }
  void ReleaseVarDesc(VARDESC*) override {}
  HRESULT GetNames(MEMBERID id, BSTR* names, UINT max, UINT* count) override {
    if (!names || !count) return E_INVALIDARG;
    *count = 0;
    const DispatchMember* m = Member(id);
    if (m) {
      if (max == 0) return S_OK;
      names[(*count)++] = SysAllocString(m->name);
      for (UINT i = 0; i < m->parameterCount && *count < max; ++i)
        names[(*count)++] = SysAllocString(m->parameters ? m->parameters[i] : u"");
      return S_OK;
    }
    if (kind_ == InfoKind::Enumeration) {
      const DispatchEnumeration& e = table_.enumerations[enumeration_];
      for (size_t i = 0; i < e.count; ++i)
        if (MEMBERID(i + 1) == id && max > 0) {
          names[(*count)++] = SysAllocString(e.constants[i].name);
          return S_OK;
        }
    }
    return TYPE_E_ELEMENTNOTFOUND;
  }
  HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* helpContext, BSTR* helpFile) override {
    const char16_t* n = nullptr;
    const char16_t* d = nullptr;
    if (id == -1) {
      n = kind_ == InfoKind::Enumeration ? table_.enumerations[enumeration_].name : table_.name;
    } else if (const DispatchMember* m = Member(id)) {
      n = m->name;
      d = m->documentation;
    } else if (kind_ == InfoKind::Enumeration) {
      const DispatchEnumeration& e = table_.enumerations[enumeration_];
      if (id >= 1 && size_t(id) <= e.count) n = e.constants[id - 1].name;
    }
    if (!n) return TYPE_E_ELEMENTNOTFOUND;
    if (name) *name = SysAllocString(n);
    if (doc) *doc = d ? SysAllocString(d) : nullptr;
    if (helpContext) *helpContext = 0;
    if (helpFile) *helpFile = nullptr;
    return S_OK;
  }
  HRESULT GetImplTypeFlags(UINT index, INT* flags) override {
    if (!flags) return E_INVALIDARG;
    if (kind_ != InfoKind::CoClass || index > 1) return TYPE_E_ELEMENTNOTFOUND;
    *flags = index == 0 ? IMPLTYPEFLAG_FDEFAULT : IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
    return S_OK;
  }
  HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* ref) override {
    if (!ref) return E_INVALIDARG;
    if (kind_ != InfoKind::CoClass || index > 1) return TYPE_E_ELEMENTNOTFOUND;
    *ref = index == 0 ? kRefDispatch : kRefSource;
    return S_OK;
  }
  HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) override {
    if (!info) return E_INVALIDARG;
    *info = nullptr;
    if (ref == kRefDispatch) {
      *info = new TableTypeInfo(table_, InfoKind::Dispatch, 0);
    } else if (ref == kRefSource) {
      *info = new TableTypeInfo(table_, InfoKind::Source, 0);
    } else if (ref >= kRefEnumBase && ref - kRefEnumBase < table_.enumerationCount) {
      *info = new TableTypeInfo(table_, InfoKind::Enumeration, ref - kRefEnumBase);
    } else {
      return TYPE_E_ELEMENTNOTFOUND;
    }
    return S_OK;
  }

 private:
  struct Function {
    FUNCDESC desc;
    std::vector<ELEMDESC> parameters;
  };
  struct Variable {
    VARDESC desc;
    std::unique_ptr<VARIANT> value;
  };

  ~TableTypeInfo() override = default;

  const DispatchMember* Members(size_t& count) const {
    if (kind_ == InfoKind::Dispatch) {
      count = table_.memberCount;
      return table_.members;
    }
    if (kind_ == InfoKind::Source) {
      count = table_.eventCount;
      return table_.events;
    }
    count = 0;
    return nullptr;
  }
  const DispatchMember* Member(MEMBERID id) const {
    size_t count = 0;
    const DispatchMember* members = Members(count);
    for (size_t i = 0; i < count; ++i)
      if (members[i].id == id) return &members[i];
    return nullptr;
  }

  void AddFunction(const DispatchMember& m, INVOKEKIND invoke) {
    Function f{};
    f.desc.memid = m.id;
    f.desc.funckind = FUNC_DISPATCH;
    f.desc.invkind = invoke;
    ELEMDESC type{};
    type.tdesc.vt = m.type;
    if (m.enumeration >= 0) {
      type.tdesc.vt = VT_USERDEFINED;
      type.tdesc.hreftype = kRefEnumBase + HREFTYPE(m.enumeration);
    }
    if (invoke == INVOKE_PROPERTYPUT) {
      f.parameters.push_back(type);
      f.desc.elemdescFunc.tdesc.vt = VT_EMPTY;
    } else if (invoke == INVOKE_PROPERTYGET) {
      f.desc.elemdescFunc = type;
    } else {
      // What a pointer parameter points to lives as long as the program.
      static TYPEDESC pointed[VT_UI1 + 1];
      for (unsigned i = 0; i < m.parameterCount; ++i) {
        ELEMDESC p{};
        p.tdesc.vt = VT_VARIANT;
        const VARTYPE given = m.parameterTypes ? m.parameterTypes[i] : VARTYPE(VT_VARIANT);
        const VARTYPE base = given & ~VT_BYREF;
        if ((given & VT_BYREF) && base <= VT_UI1) {
          pointed[base].vt = base;
          p.tdesc.vt = VT_PTR;
          p.tdesc.lptdesc = &pointed[base];
        } else if (!(given & VT_BYREF)) {
          p.tdesc.vt = given;
        }
        f.parameters.push_back(p);
      }
      f.desc.elemdescFunc.tdesc.vt = m.type;
    }
    functions_.push_back(std::move(f));
  }

  void Build() {
    size_t count = 0;
    const DispatchMember* members = Members(count);
    for (size_t i = 0; i < count; ++i) {
      const DispatchMember& m = members[i];
      if (kind_ == InfoKind::Source || m.kind == DispatchKind::Method) {
        AddFunction(m, INVOKE_FUNC);
      } else {
        AddFunction(m, INVOKE_PROPERTYGET);
        if (m.kind == DispatchKind::Property) AddFunction(m, INVOKE_PROPERTYPUT);
      }
    }
    for (Function& f : functions_) {
      f.desc.cParams = static_cast<int16_t>(f.parameters.size());
      f.desc.lprgelemdescParam = f.parameters.empty() ? nullptr : f.parameters.data();
    }
    if (kind_ == InfoKind::Enumeration) {
      const DispatchEnumeration& e = table_.enumerations[enumeration_];
      for (size_t i = 0; i < e.count; ++i) {
        Variable v{};
        v.desc.memid = MEMBERID(i + 1);
        v.desc.varkind = VAR_CONST;
        v.desc.elemdescVar.tdesc.vt = VT_I4;
        v.value = std::make_unique<VARIANT>();
        VariantInit(v.value.get());
        v.value->vt = VT_I4;
        v.value->lVal = e.constants[i].value;
        v.desc.lpvarValue = v.value.get();
        variables_.push_back(std::move(v));
      }
    }
  }

  const DispatchClass& table_;
  InfoKind kind_;
  size_t enumeration_;
  std::vector<Function> functions_;
  std::vector<Variable> variables_;
};

class VariantEnumerator final : public CSingleInterface<IEnumVARIANT, IID_IEnumVARIANT> {
 public:
  explicit VariantEnumerator(const std::vector<VARIANT>& values) {
    values_.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
      VariantInit(&values_[i]);
      VariantCopy(&values_[i], &values[i]);
    }
  }
  HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) override {
    if (!items && count) return E_INVALIDARG;
    ULONG n = 0;
    for (; n < count && position_ < values_.size(); ++n, ++position_) {
      VariantInit(&items[n]);
      VariantCopy(&items[n], &values_[position_]);
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    const size_t left = values_.size() - position_;
    if (count > left) {
      position_ = values_.size();
      return S_FALSE;
    }
    position_ += count;
    return S_OK;
  }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumVARIANT** copy) override {
    if (!copy) return E_INVALIDARG;
    auto* c = new VariantEnumerator(values_);
    c->position_ = position_;
    *copy = c;
    return S_OK;
  }

 private:
  ~VariantEnumerator() override {
    for (VARIANT& v : values_) VariantClear(&v);
  }
  std::vector<VARIANT> values_;
  size_t position_ = 0;
};

class TableClassFactory final : public CSingleInterface<IClassFactory, IID_IClassFactory> {
 public:
  explicit TableClassFactory(TableObjectMaker make) : make_(make) {}
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    IUnknown* object = make_();
    if (!object) return E_OUTOFMEMORY;
    const HRESULT status = object->QueryInterface(iid, out);
    object->Release();
    return status;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  ~TableClassFactory() override = default;
  TableObjectMaker make_;
};

}  // namespace

ITypeInfo* NewTableTypeInfo(const DispatchClass& table) { return new TableTypeInfo(table, InfoKind::CoClass, 0); }

HRESULT CTableDispatch::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch)
    *out = static_cast<IDispatch*>(this);
  else if (iid == IID_IProvideClassInfo)
    *out = static_cast<IProvideClassInfo*>(this);
  else
    *out = nullptr;
  if (!*out) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG CTableDispatch::Release() {
  const ULONG n = --refs_;
  if (n == 0) delete this;
  return n;
}

HRESULT CTableDispatch::GetTypeInfoCount(UINT* count) {
  if (!count) return E_INVALIDARG;
  *count = 1;
  return S_OK;
}

HRESULT CTableDispatch::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info) return E_INVALIDARG;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  ITypeInfo* coclass = NewTableTypeInfo(table_);
  const HRESULT status = coclass->GetRefTypeInfo(kRefDispatch, info);
  coclass->Release();
  return status;
}

HRESULT CTableDispatch::GetClassInfo(ITypeInfo** info) {
  if (!info) return E_INVALIDARG;
  *info = NewTableTypeInfo(table_);
  return S_OK;
}

HRESULT CTableDispatch::GetIDsOfNames(REFIID, char16_t** names, UINT count, LCID, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  HRESULT status = S_OK;
  for (UINT n = 0; n < count; ++n) {
    ids[n] = DISPID_UNKNOWN;
    if (n > 0) {  // named arguments are not offered
      status = DISP_E_UNKNOWNNAME;
      continue;
    }
    for (size_t i = 0; i < table_.memberCount; ++i)
      if (names[n] && EqualNoCase(std::u16string_view(table_.members[i].name), std::u16string_view(names[n]))) {
        ids[n] = table_.members[i].id;
        break;
      }
    if (ids[n] == DISPID_UNKNOWN) status = DISP_E_UNKNOWNNAME;
  }
  return status;
}

HRESULT CTableDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT* argumentError) {
  if (argumentError) *argumentError = 0;
  const DispatchMember* member = nullptr;
  for (size_t i = 0; i < table_.memberCount; ++i)
    if (table_.members[i].id == id) member = &table_.members[i];
  if (!member) return DISP_E_MEMBERNOTFOUND;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (!params) params = &none;
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    if (member->kind != DispatchKind::Property) return DISP_E_MEMBERNOTFOUND;
    if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    if (params->cNamedArgs != 1 || !params->rgdispidNamedArgs || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
      return DISP_E_PARAMNOTFOUND;
  } else {
    if (params->cNamedArgs) return DISP_E_NONAMEDARGS;
    if (member->kind == DispatchKind::Method) {
      if (!(flags & DISPATCH_METHOD) && !(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
      if (params->cArgs != member->parameterCount) return DISP_E_BADPARAMCOUNT;
    } else {
      if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
      if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    }
  }
  VARIANT scratch;
  VariantInit(&scratch);
  const HRESULT status = InvokeMember(*member, flags, params, result ? result : &scratch, exception);
  VariantClear(&scratch);
  return status;
}

IEnumVARIANT* NewVariantEnumerator(const std::vector<VARIANT>& values) { return new VariantEnumerator(values); }

IClassFactory* NewTableClassFactory(TableObjectMaker make) { return new TableClassFactory(make); }

}  // namespace vorn
