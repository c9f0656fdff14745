// The in-process object layer: GUIDs and their "{8-4-4-4-12}" texts, the
// counted interfaces IUnknown, IClassFactory, IDispatch, a light ITypeInfo,
// IProvideClassInfo and IEnumVARIANT, and the values that cross them:
// VARIANT, BSTR (UTF-16 behind a 32-bit byte length, zeros inside kept),
// SAFEARRAY, DISPPARAMS (arguments last to first) and EXCEPINFO. Objects are
// made by class id: CLSIDFromProgID reads HKEY_CLASSES_ROOT\<ProgID>\CLSID
// (following CurVer); CoCreateInstance tries the classes compiled into the
// program (RegisterStaticClass) and then the InprocServer32 library of the
// class, which is loaded only from an absolute path. Out-of-process servers
// do not exist here: a class with only LocalServer32 is "not registered".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/os/win_types.h"

namespace vorn {

// ---- ids ----

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
  bool operator==(const GUID&) const = default;
};
using CLSID = GUID;
using IID = GUID;
using REFIID = const GUID&;
using REFCLSID = const GUID&;
inline bool IsEqualGUID(const GUID& a, const GUID& b) { return a == b; }

extern const GUID GUID_NULL;
extern const IID IID_NULL, IID_IUnknown, IID_IClassFactory, IID_IDispatch, IID_ITypeInfo, IID_IProvideClassInfo,
    IID_IEnumVARIANT, IID_IPerPropertyBrowsing;

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
std::u16string GuidText(const GUID& id);
// The text form, braces required, hex case ignored; false for anything else.
bool ParseGuidText(std::u16string_view text, GUID& id);
HRESULT CLSIDFromString(const char16_t* text, CLSID* id);
// The text in memory of the task allocator (CoTaskMemFree).
HRESULT StringFromCLSID(REFCLSID id, char16_t** text);

// The task allocator.
void* CoTaskMemAlloc(size_t size);
void CoTaskMemFree(void* block);
struct IMalloc;
HRESULT CoGetMalloc(DWORD context, IMalloc** allocator);

// ---- status codes ----

inline constexpr HRESULT MakeStatus(uint32_t v) { return static_cast<HRESULT>(v); }
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeStatus(0x80040111),
                         CLASS_E_NOAGGREGATION = MakeStatus(0x80040110),
                         REGDB_E_CLASSNOTREG = MakeStatus(0x80040154), CO_E_CLASSSTRING = MakeStatus(0x800401F3),
                         DISP_E_UNKNOWNINTERFACE = MakeStatus(0x80020001),
                         DISP_E_MEMBERNOTFOUND = MakeStatus(0x80020003),
                         DISP_E_PARAMNOTFOUND = MakeStatus(0x80020004), DISP_E_TYPEMISMATCH = MakeStatus(0x80020005),
                         DISP_E_UNKNOWNNAME = MakeStatus(0x80020006), DISP_E_NONAMEDARGS = MakeStatus(0x80020007),
                         DISP_E_BADVARTYPE = MakeStatus(0x80020008), DISP_E_EXCEPTION = MakeStatus(0x80020009),
                         DISP_E_OVERFLOW = MakeStatus(0x8002000A), DISP_E_BADINDEX = MakeStatus(0x8002000B),
                         DISP_E_UNKNOWNLCID = MakeStatus(0x8002000C), DISP_E_ARRAYISLOCKED = MakeStatus(0x8002000D),
                         DISP_E_BADPARAMCOUNT = MakeStatus(0x8002000E),
                         DISP_E_PARAMNOTOPTIONAL = MakeStatus(0x8002000F), DISP_E_BADCALLEE = MakeStatus(0x80020010),
                         DISP_E_NOTACOLLECTION = MakeStatus(0x80020011),
                         STG_E_INSUFFICIENTMEMORY = MakeStatus(0x80030008),
                         TYPE_E_ELEMENTNOTFOUND = MakeStatus(0x8002802B);
inline bool FAILED(HRESULT status) { return status < 0; }
inline bool SUCCEEDED(HRESULT status) { return status >= 0; }

// ---- interfaces ----

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

struct IMalloc : IUnknown {
  virtual void* Alloc(size_t size) = 0;
  virtual void Free(void* block) = 0;

 protected:
  ~IMalloc() = default;
};

struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

// ---- values ----

using VARTYPE = uint16_t;
using BSTR = char16_t*;
using VARIANT_BOOL = int16_t;
using SCODE = int32_t;
using DATE = double;  // days since 30 December 1899
using DISPID = int32_t;
using MEMBERID = DISPID;
using HREFTYPE = DWORD;
struct CY {
  int64_t int64;  // in units of 1/10000
};
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1, VARIANT_FALSE = 0;

// clang-format off
enum VARENUM : VARTYPE {
  VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6, VT_DATE = 7,
  VT_BSTR = 8, VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13,
  VT_UI1 = 17, VT_PTR = 26, VT_SAFEARRAY = 27, VT_CARRAY = 28, VT_USERDEFINED = 29,
  VT_ARRAY = 0x2000, VT_BYREF = 0x4000, VT_TYPEMASK = 0x0FFF,
};
// clang-format on

// A string of `length` characters (zeros inside kept) behind a 32-bit byte
// count; null and "" both have length 0.
BSTR SysAllocString(const char16_t* text);
BSTR SysAllocStringLen(const char16_t* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};
struct IDispatch;
struct SAFEARRAY {
  uint16_t cDims;
  uint16_t fFeatures;
  ULONG cbElements;  // bytes of one element
  ULONG cLocks;
  void* pvData;
  VARTYPE vt;  // the element type
  SAFEARRAYBOUND rgsabound[1];  // cDims of them, the first dimension first
};

struct VARIANT {
  VARTYPE vt;
  uint16_t wReserved1, wReserved2, wReserved3;
  union {
    int32_t lVal;
    int16_t iVal;
    uint8_t bVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    CY cyVal;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    SAFEARRAY** pparray;
    void* byref;
    uint64_t bytes;  // the 8 value bytes
  };
};
using VARIANTARG = VARIANT;

void VariantInit(VARIANT* v);
// Frees what the VARIANT owns (texts, arrays, a reference) and empties it.
HRESULT VariantClear(VARIANT* v);
HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
// The conversions the client relies on: between the integer, floating and
// logical types, VT_CY to VT_R8, VT_DATE and numbers to VT_BSTR (a date as
// the locale's text), VT_BSTR to numbers; others answer DISP_E_TYPEMISMATCH.
HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, uint16_t flags, VARTYPE type);
// The locale's text of a date (1033: M/D/YYYY, a time of day after it).
std::u16string DateText(DATE date);

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count);
HRESULT SafeArrayDestroy(SAFEARRAY* array);
UINT SafeArrayGetDim(SAFEARRAY* array);
UINT SafeArrayGetElemsize(SAFEARRAY* array);
HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type);
HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);
// Element access by one subscript per dimension. VT_BSTR elements are
// copied in and out, VT_DISPATCH and VT_UNKNOWN gain a reference; `value`
// points to the element's own type (a BSTR, an IDispatch*, a VARIANT ...).
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value);
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value);

inline constexpr DISPID DISPID_UNKNOWN = -1, DISPID_VALUE = 0, DISPID_PROPERTYPUT = -3, DISPID_NEWENUM = -4;
inline constexpr WORD DISPATCH_METHOD = 1, DISPATCH_PROPERTYGET = 2, DISPATCH_PROPERTYPUT = 4,
                      DISPATCH_PROPERTYPUTREF = 8;

struct DISPPARAMS {
  VARIANTARG* rgvarg;  // the last argument first
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);  // called before the fields are read
  SCODE scode;
};
// Frees the three texts and empties the record.
void ClearExcepInfo(EXCEPINFO* info);

// ---- type information ----

enum TYPEKIND : int32_t { TKIND_ENUM = 0, TKIND_RECORD, TKIND_MODULE, TKIND_INTERFACE, TKIND_DISPATCH, TKIND_COCLASS };
enum FUNCKIND : int32_t { FUNC_VIRTUAL = 0, FUNC_PUREVIRTUAL, FUNC_NONVIRTUAL, FUNC_STATIC, FUNC_DISPATCH };
enum INVOKEKIND : int32_t { INVOKE_FUNC = 1, INVOKE_PROPERTYGET = 2, INVOKE_PROPERTYPUT = 4, INVOKE_PROPERTYPUTREF = 8 };
enum VARKIND : int32_t { VAR_PERINSTANCE = 0, VAR_STATIC, VAR_CONST, VAR_DISPATCH };
inline constexpr WORD FUNCFLAG_FRESTRICTED = 1, VARFLAG_FREADONLY = 1;
inline constexpr INT IMPLTYPEFLAG_FDEFAULT = 1, IMPLTYPEFLAG_FSOURCE = 2;

struct TYPEDESC {
  union {
    TYPEDESC* lptdesc;  // VT_PTR, VT_SAFEARRAY: the type pointed to
    HREFTYPE hreftype;  // VT_USERDEFINED
  };
  VARTYPE vt;
};
struct ELEMDESC {
  TYPEDESC tdesc;
  WORD wParamFlags;
};
struct TYPEATTR {
  GUID guid;
  LCID lcid;
  TYPEKIND typekind;
  WORD cFuncs;
  WORD cVars;
  WORD cImplTypes;
  WORD wTypeFlags;
};
struct FUNCDESC {
  MEMBERID memid;
  FUNCKIND funckind;
  INVOKEKIND invkind;
  int16_t cParams;
  int16_t cParamsOpt;
  ELEMDESC* lprgelemdescParam;
  ELEMDESC elemdescFunc;
  WORD wFuncFlags;
};
struct VARDESC {
  MEMBERID memid;
  VARKIND varkind;
  ELEMDESC elemdescVar;
  WORD wVarFlags;
  VARIANT* lpvarValue;  // VAR_CONST
};

struct ITypeInfo : IUnknown {
  virtual HRESULT GetTypeAttr(TYPEATTR** attr) = 0;
  virtual void ReleaseTypeAttr(TYPEATTR* attr) = 0;
  virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) = 0;
  virtual void ReleaseFuncDesc(FUNCDESC* desc) = 0;
  virtual HRESULT GetVarDesc(UINT index, VARDESC** desc) = 0;
  virtual void ReleaseVarDesc(VARDESC* desc) = 0;
  // The member's name, then its parameters' names (at most `max` in all).
  virtual HRESULT GetNames(MEMBERID id, BSTR* names, UINT max, UINT* count) = 0;
  // Any out pointer may be null; MEMBERID -1 describes the type itself.
  virtual HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* helpContext, BSTR* helpFile) = 0;
  virtual HRESULT GetImplTypeFlags(UINT index, INT* flags) = 0;
  virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* ref) = 0;
  virtual HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) = 0;

 protected:
  ~ITypeInfo() = default;
};

struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID iid, char16_t** names, UINT count, LCID locale, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argumentError) = 0;

 protected:
  ~IDispatch() = default;
};

struct IProvideClassInfo : IUnknown {
  virtual HRESULT GetClassInfo(ITypeInfo** info) = 0;

 protected:
  ~IProvideClassInfo() = default;
};

struct IEnumVARIANT : IUnknown {
  virtual HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) = 0;  // S_FALSE when fewer came
  virtual HRESULT Skip(ULONG count) = 0;                                  // S_FALSE past the end
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumVARIANT** copy) = 0;

 protected:
  ~IEnumVARIANT() = default;
};

// ---- creation ----

inline constexpr DWORD CLSCTX_INPROC_SERVER = 1, CLSCTX_LOCAL_SERVER = 4;

HRESULT CLSIDFromProgID(const char16_t* progId, CLSID* id);
// The class object of a class compiled into the program.
using ClassObjectGetter = HRESULT (*)(REFCLSID id, REFIID iid, void** out);
void RegisterStaticClass(REFCLSID id, ClassObjectGetter getter);
HRESULT CoGetClassObject(REFCLSID id, DWORD context, void* serverInfo, REFIID iid, void** out);
HRESULT CoCreateInstance(REFCLSID id, IUnknown* outer, DWORD context, REFIID iid, void** out);
// COM starts once per thread: the first call answers S_OK, later ones
// S_FALSE; each is ended by one CoUninitialize.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
// The starts the calling thread has not ended.
int CoInitializeCount();
// Every object made here runs already.
HRESULT OleRun(IUnknown* object);
// The entry an in-process server library exports.
using DllGetClassObjectEntry = HRESULT (*)(REFCLSID id, REFIID iid, void** out);

}  // namespace vorn
