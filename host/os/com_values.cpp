// GUID texts, the task allocator, BSTR, VARIANT and SAFEARRAY of the
// in-process object layer (com.h).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "host/os/com.h"

namespace vorn {

// clang-format off
const GUID GUID_NULL{};
const IID IID_NULL{};
const IID IID_IUnknown             {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IClassFactory        {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch            {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ITypeInfo            {0x00020401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IEnumVARIANT         {0x00020404, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IProvideClassInfo    {0xB196B283, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IPerPropertyBrowsing {0x376BD3AA, 0x3845, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
// clang-format on

// ---- GUID texts ----

std::u16string GuidText(const GUID& id) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2,
                id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                id.Data4[7]);
  return std::u16string(buffer, buffer + std::strlen(buffer));
}

bool ParseGuidText(std::u16string_view text, GUID& id) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}: 38 characters.
  if (text.size() != 38 || text.front() != u'{' || text.back() != u'}') return false;
  uint8_t bytes[16];
  size_t n = 0;
  for (size_t i = 1; i < 37;) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != u'-') return false;
      ++i;
      continue;
    }
    int value = 0;
    for (int k = 0; k < 2; ++k) {
      const char16_t c = text[i + k];
      int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10
                  : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    bytes[n++] = static_cast<uint8_t>(value);
    i += 2;
  }
  id.Data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
  id.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  id.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  std::memcpy(id.Data4, bytes + 8, 8);
  return true;
}

HRESULT CLSIDFromString(const char16_t* text, CLSID* id) {
  if (!id) return E_INVALIDARG;
  if (!text) {
    *id = GUID_NULL;
    return S_OK;
  }
  if (!ParseGuidText(text, *id)) {
    *id = GUID_NULL;
    return CO_E_CLASSSTRING;
  }
  return S_OK;
}

HRESULT StringFromCLSID(REFCLSID id, char16_t** text) {
  if (!text) return E_INVALIDARG;
  const std::u16string s = GuidText(id);
  auto* out = static_cast<char16_t*>(CoTaskMemAlloc((s.size() + 1) * sizeof(char16_t)));
  if (!out) return E_OUTOFMEMORY;
  std::memcpy(out, s.c_str(), (s.size() + 1) * sizeof(char16_t));
  *text = out;
  return S_OK;
}

// ---- the task allocator ----

void* CoTaskMemAlloc(size_t size) { return std::malloc(size ? size : 1); }
void CoTaskMemFree(void* block) { std::free(block); }

namespace {
struct TaskAllocator final : IMalloc {
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = iid == IID_IUnknown ? this : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  void* Alloc(size_t size) override { return CoTaskMemAlloc(size); }
  void Free(void* block) override { CoTaskMemFree(block); }
};
}  // namespace

HRESULT CoGetMalloc(DWORD, IMalloc** allocator) {
  static TaskAllocator shared;
  if (!allocator) return E_INVALIDARG;
  *allocator = &shared;
  return S_OK;
}

// ---- BSTR ----

BSTR SysAllocStringLen(const char16_t* text, UINT length) {
  // A 32-bit byte count, the characters, a terminating zero.
  auto* block = static_cast<uint8_t*>(std::malloc(4 + (size_t(length) + 1) * 2));
  if (!block) return nullptr;
  const uint32_t bytes = length * 2u;
  std::memcpy(block, &bytes, 4);
  auto* chars = reinterpret_cast<char16_t*>(block + 4);
  if (text)
    std::memcpy(chars, text, size_t(length) * 2);
  else
    std::memset(chars, 0, size_t(length) * 2);
  chars[length] = 0;
  return chars;
}

BSTR SysAllocString(const char16_t* text) {
  if (!text) return nullptr;
  UINT n = 0;
  while (text[n]) ++n;
  return SysAllocStringLen(text, n);
}

void SysFreeString(BSTR text) {
  if (text) std::free(reinterpret_cast<uint8_t*>(text) - 4);
}

UINT SysStringLen(BSTR text) {
  if (!text) return 0;
  uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<uint8_t*>(text) - 4, 4);
  return bytes / 2;
}

void ClearExcepInfo(EXCEPINFO* info) {
  if (!info) return;
  SysFreeString(info->bstrSource);
  SysFreeString(info->bstrDescription);
  SysFreeString(info->bstrHelpFile);
  *info = EXCEPINFO{};
}

// ---- SAFEARRAY ----

namespace {

// Bytes of one element of a type the layer stores; 0 for types it refuses.
ULONG ElementSize(VARTYPE type) {
  switch (type) {
    case VT_I2: case VT_BOOL: return 2;
    case VT_I4: case VT_R4: case VT_ERROR: return 4;
    case VT_R8: case VT_CY: case VT_DATE: return 8;
    case VT_UI1: return 1;
    case VT_BSTR: case VT_DISPATCH: case VT_UNKNOWN: return sizeof(void*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

size_t ElementCount(const SAFEARRAY* a) {
  size_t n = 1;
  for (unsigned d = 0; d < a->cDims; ++d) n *= a->rgsabound[d].cElements;
  return n;
}

// The element's offset in bytes, or false for a subscript outside the bounds.
bool ElementOffset(const SAFEARRAY* a, const LONG* indices, size_t& offset) {
  size_t index = 0;
  for (unsigned d = 0; d < a->cDims; ++d) {
    const SAFEARRAYBOUND& b = a->rgsabound[d];
    const int64_t i = int64_t(indices[d]) - b.lLbound;
    if (i < 0 || i >= int64_t(b.cElements)) return false;
    index = index * b.cElements + size_t(i);
  }
  offset = index * a->cbElements;
  return true;
}

void FreeElement(VARTYPE type, void* at) {
  switch (type) {
    case VT_BSTR: SysFreeString(*static_cast<BSTR*>(at)); break;
    case VT_DISPATCH: case VT_UNKNOWN:
      if (auto* u = *static_cast<IUnknown**>(at)) u->Release();
      break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(at)); break;
    default: break;
  }
}

HRESULT CopyElement(VARTYPE type, void* to, const void* from, ULONG size) {
  switch (type) {
    case VT_BSTR: {
      BSTR s = *static_cast<const BSTR*>(from);
      BSTR copy = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
      if (s && !copy) return E_OUTOFMEMORY;
      *static_cast<BSTR*>(to) = copy;
      return S_OK;
    }
    case VT_DISPATCH: case VT_UNKNOWN: {
      IUnknown* u = *static_cast<IUnknown* const*>(from);
      if (u) u->AddRef();
      *static_cast<IUnknown**>(to) = u;
      return S_OK;
    }
    case VT_VARIANT:
      VariantInit(static_cast<VARIANT*>(to));
      return VariantCopy(static_cast<VARIANT*>(to), static_cast<const VARIANT*>(from));
    default:
      std::memcpy(to, from, size);
      return S_OK;
  }
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dims, const SAFEARRAYBOUND* bounds) {
  const ULONG size = ElementSize(type);
  if (dims == 0 || dims > 64 || !bounds || size == 0) return nullptr;
  const size_t header = sizeof(SAFEARRAY) + (dims - 1) * sizeof(SAFEARRAYBOUND);
  auto* a = static_cast<SAFEARRAY*>(std::calloc(1, header));
  if (!a) return nullptr;
  a->cDims = static_cast<uint16_t>(dims);
  a->cbElements = size;
  a->vt = type;
  uint64_t count = 1;
  for (UINT d = 0; d < dims; ++d) {
    a->rgsabound[d] = bounds[d];
    count *= bounds[d].cElements;
    if (count > (uint64_t(1) << 28)) {
      std::free(a);
      return nullptr;
    }
  }
  a->pvData = std::calloc(count ? count : 1, size);
  if (!a->pvData) {
    std::free(a);
    return nullptr;
  }
  return a;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count) {
  SAFEARRAYBOUND bound{count, lowerBound};
  return SafeArrayCreate(type, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* a) {
  if (!a) return S_OK;
  if (a->cLocks) return DISP_E_ARRAYISLOCKED;
  const size_t n = ElementCount(a);
  const ULONG size = ElementSize(a->vt);
  // An element size a server damaged is not trusted for the walk.
  if (size && size == a->cbElements)
    for (size_t i = 0; i < n; ++i) FreeElement(a->vt, static_cast<uint8_t*>(a->pvData) + i * size);
  std::free(a->pvData);
  std::free(a);
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* a) { return a ? a->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* a) { return a ? a->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* a, VARTYPE* type) {
  if (!a || !type) return E_INVALIDARG;
  *type = a->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* a, UINT dim, LONG* bound) {
  if (!a || !bound) return E_INVALIDARG;
  if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
  *bound = a->rgsabound[dim - 1].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* a, UINT dim, LONG* bound) {
  if (!a || !bound) return E_INVALIDARG;
  if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = a->rgsabound[dim - 1];
  *bound = static_cast<LONG>(int64_t(b.lLbound) + b.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* a, const LONG* indices, const void* value) {
  if (!a || !indices || !value || a->cbElements != ElementSize(a->vt)) return E_INVALIDARG;
  size_t offset = 0;
  if (!ElementOffset(a, indices, offset)) return DISP_E_BADINDEX;
  void* at = static_cast<uint8_t*>(a->pvData) + offset;
  // Texts and objects are handed over as the value itself.
  const void* from = (a->vt == VT_BSTR || a->vt == VT_DISPATCH || a->vt == VT_UNKNOWN) ? &value : value;
  uint8_t fresh[sizeof(VARIANT)];
  const HRESULT status = CopyElement(a->vt, fresh, from, a->cbElements);
  if (FAILED(status)) return status;
  FreeElement(a->vt, at);
  std::memcpy(at, fresh, a->cbElements);
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* a, const LONG* indices, void* value) {
  if (!a || !indices || !value || a->cbElements != ElementSize(a->vt)) return E_INVALIDARG;
  size_t offset = 0;
  if (!ElementOffset(a, indices, offset)) return DISP_E_BADINDEX;
  return CopyElement(a->vt, value, static_cast<uint8_t*>(a->pvData) + offset, a->cbElements);
}

// ---- VARIANT ----

void VariantInit(VARIANT* v) {
  if (!v) return;
  v->vt = VT_EMPTY;
  v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
  v->bytes = 0;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  if (!(v->vt & VT_BYREF)) {
    if (v->vt & VT_ARRAY) {
      SafeArrayDestroy(v->parray);
    } else {
      switch (v->vt) {
        case VT_BSTR: SysFreeString(v->bstrVal); break;
        case VT_DISPATCH: case VT_UNKNOWN:
          if (v->punkVal) v->punkVal->Release();
          break;
        default: break;
      }
    }
  }
  VariantInit(v);
  return S_OK;
}

namespace {

SAFEARRAY* CopyArray(SAFEARRAY* a) {
  if (!a) return nullptr;
  SAFEARRAY* copy = SafeArrayCreate(a->vt, a->cDims, a->rgsabound);
  if (!copy) return nullptr;
  const size_t n = ElementCount(a);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = i * a->cbElements;
    if (FAILED(CopyElement(a->vt, static_cast<uint8_t*>(copy->pvData) + at, static_cast<uint8_t*>(a->pvData) + at,
                           a->cbElements))) {
      SafeArrayDestroy(copy);
      return nullptr;
    }
  }
  return copy;
}

}  // namespace

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
  if (!target || !source) return E_INVALIDARG;
  if (target == source) return S_OK;
  VariantClear(target);
  VARIANT copy = *source;
  if (!(source->vt & VT_BYREF)) {
    if (source->vt & VT_ARRAY) {
      copy.parray = CopyArray(source->parray);
      if (source->parray && !copy.parray) return E_OUTOFMEMORY;
    } else if (source->vt == VT_BSTR && source->bstrVal) {
      copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) && source->punkVal) {
      source->punkVal->AddRef();
    }
  }
  *target = copy;
  return S_OK;
}

std::u16string DateText(DATE date) {
  if (!std::isfinite(date) || date < -657434.0 || date > 2958465.999999) return u"";
  // Days from 30 December 1899, and the fraction of the day (also for negative dates).
  double whole = std::floor(date);
  double fraction = std::fabs(date - whole);
  if (date < 0 && fraction > 0) {
    whole = std::ceil(date);
    fraction = whole - date;
  }
  // Civil date from the day number (days since 1970-01-01 is whole - 25569).
  int64_t z = static_cast<int64_t>(whole) - 25569 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char buffer[48];
  int n = std::snprintf(buffer, sizeof buffer, "%d/%d/%d", int(month), int(day), int(year));
  const long seconds = std::lround(fraction * 86400.0);
  if (seconds > 0 && seconds < 86400) {
    const long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    n += std::snprintf(buffer + n, sizeof buffer - size_t(n), " %ld:%02ld:%02ld %s", h % 12 == 0 ? 12 : h % 12, m,
                       s, h < 12 ? "AM" : "PM");
  }
  return std::u16string(buffer, buffer + n);
}

namespace {

// The numeric value of a VARIANT, false for types without one.
bool NumberOf(const VARIANT& v, double& out) {
  switch (v.vt) {
    case VT_I2: out = v.iVal; return true;
    case VT_I4: out = v.lVal; return true;
    case VT_R4: out = v.fltVal; return true;
    case VT_R8: case VT_DATE: out = v.dblVal; return true;
    case VT_CY: out = double(v.cyVal.int64) / 10000.0; return true;
    case VT_BOOL: out = v.boolVal ? -1 : 0; return true;
    case VT_UI1: out = v.bVal; return true;
    case VT_EMPTY: out = 0; return true;
    default: return false;
  }
}

std::u16string NumberText(double d) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", d);
  return std::u16string(buffer, buffer + std::strlen(buffer));
}

}  // namespace

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, uint16_t, VARTYPE type) {
  if (!target || !source) return E_INVALIDARG;
  if (source->vt & (VT_ARRAY | VT_BYREF)) return source->vt == type ? VariantCopy(target, source) : DISP_E_TYPEMISMATCH;
  VARIANT result;
  VariantInit(&result);
  result.vt = type;
  double d = 0;
  if (source->vt == type) return VariantCopy(target, source);
  if (type == VT_BSTR) {
    std::u16string text;
    if (source->vt == VT_DATE) {
      text = DateText(source->date);
    } else if (source->vt == VT_BOOL) {
      text = source->boolVal ? u"True" : u"False";
    } else if (NumberOf(*source, d)) {
      text = source->vt == VT_EMPTY ? u"" : NumberText(d);
    } else {
      return DISP_E_TYPEMISMATCH;
    }
    result.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!result.bstrVal) return E_OUTOFMEMORY;
  } else {
    if (source->vt == VT_BSTR) {
      std::string narrow;
      for (UINT i = 0; i < SysStringLen(source->bstrVal); ++i) {
        const char16_t c = source->bstrVal[i];
        if (c > 127) return DISP_E_TYPEMISMATCH;
        narrow += static_cast<char>(c);
      }
      char* end = nullptr;
      d = std::strtod(narrow.c_str(), &end);
      if (narrow.empty() || *end) return DISP_E_TYPEMISMATCH;
    } else if (!NumberOf(*source, d)) {
      return DISP_E_TYPEMISMATCH;
    }
    switch (type) {
      case VT_I2:
        if (std::round(d) < -32768 || std::round(d) > 32767) return DISP_E_OVERFLOW;
        result.iVal = static_cast<int16_t>(std::lround(d));
        break;
      case VT_I4:
        if (std::round(d) < -2147483648.0 || std::round(d) > 2147483647.0) return DISP_E_OVERFLOW;
        result.lVal = static_cast<int32_t>(std::llround(d));
        break;
      case VT_UI1:
        if (std::round(d) < 0 || std::round(d) > 255) return DISP_E_OVERFLOW;
        result.bVal = static_cast<uint8_t>(std::lround(d));
        break;
      case VT_R4: result.fltVal = static_cast<float>(d); break;
      case VT_R8: case VT_DATE: result.dblVal = d; break;
      case VT_CY: result.cyVal.int64 = std::llround(d * 10000.0); break;
      case VT_BOOL: result.boolVal = d != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
      case VT_ERROR: result.scode = static_cast<SCODE>(d); break;
      case VT_EMPTY: break;
      default: return DISP_E_TYPEMISMATCH;
    }
  }
  // The source may be the target: read it fully before clearing.
  VariantClear(target);
  *target = result;
  return S_OK;
}

}  // namespace vorn
