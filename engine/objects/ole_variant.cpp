/*
 * Converts single values and one-dimensional arrays between value cells and VARIANTs, and turns a
 * failing status into a thrown run-time error. The two directions mirror each other:
 * VariantToValue passes arrays to SafeArrayToArrayObject, while ValueToVariant passes objects
 * without the automation interface to ArrayToSafeArray, which calls ValueToVariant again for each
 * element. A byte mark kept in the array object lets bytes that arrived as characters leave as
 * bytes again. Failures inside the array loops go through RaiseOleError or ThrowRuntimeError, so
 * both loops free what they have built before passing the exception on.
 */
#include "engine/objects/ole_variant.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "engine/interp/errors.h"
#include "engine/objects/array_object.h"
#include "engine/objects/ole_auto.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "host/os/text.h"

namespace vorn {

namespace {

// Arrays of other element types, VT_VARIANT among them, make VariantToValue store logical false
// instead of an array.
bool IsListedArrayElement(VARTYPE type) {
  switch (type) {
    case VT_I2: case VT_I4: case VT_R8: case VT_BSTR: case VT_DISPATCH: case VT_BOOL: case VT_UI1: return true;
    default: return false;
  }
}

void SetDispatchValue(IDispatch* dispatch, CVar& cell, const CLSID& clsid) {
  if (!dispatch) return;  // a null object leaves the cell as it was
  ISupports* object = NewOleAutoObject(dispatch, clsid);
  if (!object) return;
  // NewOleAutoObject hands over one reference; once the cell holds the object, that reference is
  // given up.
  cell.SetObject(object);
  object->Release();
}

// The byte-mode mark of an array (its extra value set to 1).
bool ArrayByteMode(CFixedArray& array) { return array.Extra().type == kTypeInteger && array.Extra().Int() == 1; }

// Whether a file can be opened for reading.
bool Readable(const std::u16string& windowsName) {
  const std::string host = ResolveWindowsPath(windowsName);
  if (host.empty()) return false;
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

// Works on a bitwise copy and never clears it, so strings, arrays and interfaces stay owned by the
// caller. MoveVariantToValue is the variant for callers that want them freed.
void VariantToValue(const VARIANT& variantIn, CVar& cell, const CLSID& clsid) {
  VARIANT variant = variantIn;
  if (variant.vt & VT_BYREF) {
    // What the reference points to, read as a value of the base type.
    const VARTYPE base = variant.vt & ~VT_BYREF;
    // Filled with only as many bytes as the small types have, because the reference may point at a
    // bare 16-bit or 8-bit variable. The contents are borrowed, so this VARIANT must not be
    // cleared.
    VARIANT value;
    VariantInit(&value);
    value.vt = base;
    if (!variant.byref) {
      cell.SetLogical(0);
      return;
    }
    if (base & VT_ARRAY)
      value.parray = *static_cast<SAFEARRAY**>(variant.byref);
    else if (base == VT_VARIANT)
      value = *static_cast<VARIANT*>(variant.byref);
    else if (base == VT_I2 || base == VT_BOOL)
      value.iVal = *static_cast<int16_t*>(variant.byref);
    else if (base == VT_UI1)
      value.bVal = *static_cast<uint8_t*>(variant.byref);
    else if (base == VT_I4 || base == VT_R4 || base == VT_ERROR)
      value.lVal = *static_cast<int32_t*>(variant.byref);
    else
      value.bytes = *static_cast<uint64_t*>(variant.byref);
    // A VT_BYREF to a VARIANT can hold another reference; one level is followed and a second gives
    // logical false.
    if (value.vt & VT_BYREF) {
      cell.SetLogical(0);
      return;
    }
    variant = value;
  }
  VARIANT changed;
  VariantInit(&changed);
  switch (variant.vt) {
    case VT_EMPTY: case VT_NULL: case VT_ERROR:
      cell.Release();
      cell.CopyValueFrom(SharedUntypedNull());
      cell.flags = 0;
      return;
    case VT_I2: case VT_I4:
      // Both widths become a 32-bit integer. When the conversion fails the cell keeps its former
      // value.
      if (SUCCEEDED(VariantChangeType(&changed, &variant, 0, VT_I4))) cell.SetInt(changed.lVal);
      return;
    case VT_R4: case VT_R8: case VT_CY:
      // Currency is a scaled integer, so it needs this conversion: 12.5 is stored as 125000 and
      // arrives as the double 12.5.
      if (SUCCEEDED(VariantChangeType(&changed, &variant, 0, VT_R8))) cell.SetDouble(changed.dblVal);
      return;
    case VT_DATE: case VT_BSTR: {
      // Dates reach the cell as text. The conversion puts a new BSTR in `changed`, which is why it
      // is cleared here while the source is left alone.
      if (FAILED(VariantChangeType(&changed, &variant, 0, VT_BSTR))) {
        cell.SetLogical(0);
        return;
      }
      // The whole BSTR, zero characters inside included.
      cell.SetStringN(changed.bstrVal ? changed.bstrVal : u"", SysStringLen(changed.bstrVal));
      VariantClear(&changed);
      return;
    }
    case VT_DISPATCH:
      SetDispatchValue(variant.pdispVal, cell, clsid);
      return;
    case VT_BOOL:
      cell.SetLogical(variant.boolVal != 0);
      return;
    case VT_UI1: {
      // A byte becomes a one-character string with that code: 65 gives "A", and 0 gives a string
      // holding one zero character, not an empty one.
      const char16_t c = variant.bVal;
      cell.SetStringN(&c, 1);
      return;
    }
    default:
      if ((variant.vt & VT_ARRAY) && IsListedArrayElement(variant.vt & VT_TYPEMASK)) {
        SafeArrayToArrayObject(variant, cell, nullptr, clsid);
        return;
      }
      cell.SetLogical(0);  // a type the table does not list
      return;
  }
}

void MoveVariantToValue(VARIANT& variant, CVar& cell, const CLSID& clsid) {
  try {
    VariantToValue(variant, cell, clsid);
  } catch (...) {
    VariantClear(&variant);
    throw;
  }
  VariantClear(&variant);
}

// The VARIANT is cleared first, so it must be initialised or hold a value it owns. The integer
// type is tested ahead of the numeric flag so that integers travel as VT_I4 and not as doubles.
void ValueToVariant(const VarType& cellIn, VARIANT& variant, bool byteMode) {
  const CVar& cell = *AsCVar(&cellIn);
  VariantClear(&variant);
  if (cell.type == kTypeInteger) {
    variant.vt = VT_I4;
    variant.lVal = cell.Int();
  } else if (cell.Is(kFlagNumeric)) {
    variant.vt = VT_R8;
    variant.dblVal = cell.ToDouble();
  } else if (cell.Is(kFlagCharacter)) {
    const std::u16string_view text = cell.View();
    if (byteMode) {
      variant.vt = VT_UI1;
      // Only the low byte of the first character is kept: "AB" gives 65, U+0141 gives 0x41, and an
      // empty string gives 0.
      variant.bVal = text.empty() ? 0 : static_cast<uint8_t>(text[0] & 0xFF);
    } else {
      variant.vt = VT_BSTR;
      variant.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
      if (!variant.bstrVal) ThrowRuntimeError(107);
    }
  } else if (cell.Is(kFlagLogical)) {
    variant.vt = VT_BOOL;
    variant.boolVal = cell.ToLogical() ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (cell.Is(kFlagNullKind)) {
    variant.vt = VT_NULL;
  } else if (cell.type == kTypeObject) {
    ISupports* object = cell.GetObject();
    if (auto* automation = QueryAs<IOle2AutoDispatch>(object, kIidOle2AutoDispatch)) {
      automation->AsVariant(variant);
      if (variant.pdispVal) variant.pdispVal->AddRef();  // the VARIANT is cleared by its owner
    } else {
      // An object that is not an array either leaves the VARIANT at VT_EMPTY, since
      // ArrayToSafeArray then returns without touching it.
      ArrayToSafeArray(cell, variant);
    }
  }
  // Dates, times, code blocks and the rest stay VT_EMPTY.
}

// The first element decides the type of the whole SAFEARRAY. With 1 followed by the text "7", the
// array is VT_I4 and the text is converted to 7. The VARIANT is written only after every element
// is stored, so a failure leaves it as it came in.
void ArrayToSafeArray(const VarType& cell, VARIANT& variant) {
  CFixedArray* array = ArrayOf(cell);
  if (!array) return;
  const bool byteMode = ArrayByteMode(*array);
  if (array->DimensionCount() != 1) ThrowRuntimeError(315);
  const int32_t count = array->Count();
  if (count == 0) return;
  SAFEARRAY* result = nullptr;
  VARTYPE type = VT_EMPTY;
  VARIANT element;
  VariantInit(&element);
  try {
    for (int32_t i = 1; i <= count; ++i) {
      CVar* at = array->ElementAddress(i);
      if (!at) ThrowRuntimeError(193);
      ValueToVariant(*at, element, byteMode);
      if (!result) {
        type = element.vt;
        result = SafeArrayCreateVector(type, 0, static_cast<ULONG>(count));
        // A first element that maps to VT_EMPTY or VT_NULL, such as a null or a date, names no
        // usable element type and is reported as an invalid argument.
        if (!result) RaiseOleError(type == VT_EMPTY || type == VT_NULL ? E_INVALIDARG : E_OUTOFMEMORY, nullptr, GUID_NULL);
      } else if (element.vt != type) {
        // Every element is stored as the first one's type; one that does not
        // convert fails rather than being read as another type's bytes.
        RaiseOleError(VariantChangeType(&element, &element, 0, type), nullptr, GUID_NULL);
      }
      // Array objects count from 1, the SAFEARRAY from 0.
      LONG index = i - 1;
      // SafeArrayPutElement expects strings and interfaces as the pointer itself, but other types
      // as the address of the data.
      const void* value = (type == VT_BSTR || type == VT_DISPATCH || type == VT_UNKNOWN)
                              ? static_cast<const void*>(element.punkVal)
                              : static_cast<const void*>(&element.bytes);
      const HRESULT status = SafeArrayPutElement(result, &index, value);
      // The SAFEARRAY took its own copy or reference, so the element is released before the status
      // is examined.
      VariantClear(&element);
      RaiseOleError(status, nullptr, GUID_NULL);
    }
  } catch (...) {
    VariantClear(&element);
    // Destroying the array also frees the strings and interface references already stored in it.
    SafeArrayDestroy(result);
    throw;
  }
  variant.vt = VT_ARRAY | type;
  variant.parray = result;
}

// With a given array the cell is left alone, except that a null source sets it to logical false
// and does not resize the array. Without one, the cell receives the new array only after all
// elements have been converted.
void SafeArrayToArrayObject(const VARIANT& variant, CVar& cell, CFixedArray* given, const CLSID& clsid) {
  SAFEARRAY* source = (variant.vt & VT_BYREF) ? (variant.pparray ? *variant.pparray : nullptr) : variant.parray;
  if (!source) {
    cell.SetLogical(0);
    return;
  }
  if (SafeArrayGetDim(source) != 1) ThrowRuntimeError(315);
  if (SafeArrayGetElemsize(source) < 1) ThrowRuntimeError(192);
  LONG lower = 0, upper = 0;
  RaiseOleError(SafeArrayGetLBound(source, 1, &lower), nullptr, clsid);
  RaiseOleError(SafeArrayGetUBound(source, 1, &upper), nullptr, clsid);
  // Computed in 64 bits because extreme bounds would overflow a LONG. Bounds 5 to 7 give 3
  // elements; an empty array has its upper bound one below the lower and gives 0.
  const int64_t count64 = int64_t(upper) - lower + 1;
  if (count64 < 0 || count64 > 0x7FFFFFF) ThrowRuntimeError(192);
  const int32_t count = static_cast<int32_t>(count64);
  const VARTYPE type = variant.vt & VT_TYPEMASK;
  ISupports* created = nullptr;
  CFixedArray* array = given;
  if (!array) {
    created = NewArrayObject(1, &count);
    // ArrayOf takes a cell, so the pointer is wrapped in a temporary one. The reference stays with
    // `created` and is released at the end or in the catch block.
    array = ArrayOf([&] {
      CVar c{};
      c.type = kTypeObject;
      c.PutPtr(0, created);
      return c;
    }());
  } else {
    // The array takes exactly the returned elements.
    array->SetSize(count);
  }
  try {
    // The mark that ArrayByteMode looks for, so that ArrayToSafeArray sends these one-character
    // strings back as VT_UI1.
    if (type == VT_UI1) array->Extra().SetInt(1);
    // The 64-bit index lets the loop end even when the upper bound is the largest LONG.
    for (int64_t index = lower; index <= upper; ++index) {
      union {
        int16_t i2;
        int32_t i4;
        double r8;
        BSTR text;
        IDispatch* dispatch;
        VARIANT_BOOL logical;
        uint8_t byte;
        VARIANT spare;
      } buffer{};
      LONG at = static_cast<LONG>(index);
      RaiseOleError(SafeArrayGetElement(source, &at, &buffer), nullptr, clsid);
      CVar element = LogicalFalseCell();
      // Releases the temporary cell on each pass, also when a later step throws; AssignValue has
      // by then given the array its value.
      ReleaseCellOnExit guard{element};
      switch (type) {
        case VT_I2: element.SetInt(buffer.i2); break;
        case VT_I4: element.SetInt(buffer.i4); break;
        case VT_R8: element.SetDouble(buffer.r8); break;
        case VT_BSTR: {
          // An element is the text up to its first zero character.
          uint32_t n = 0;
          // Unlike a single BSTR in VariantToValue, which keeps its full length, an element "ab",
          // zero, "cd" is cut to "ab". The length check also covers a null BSTR, whose length is
          // 0.
          const uint32_t length = SysStringLen(buffer.text);
          while (n < length && buffer.text[n]) ++n;
          element.SetStringN(buffer.text ? buffer.text : u"", n);
          SysFreeString(buffer.text);
          break;
        }
        case VT_DISPATCH:
          SetDispatchValue(buffer.dispatch, element, clsid);
          // SafeArrayGetElement added a reference for this copy; the automation object holds its
          // own.
          if (buffer.dispatch) buffer.dispatch->Release();
          break;
        case VT_BOOL: element.SetLogical(buffer.logical != 0); break;
        case VT_UI1: {
          const char16_t c = buffer.byte;
          element.SetStringN(&c, 1);
          break;
        }
        default:
          // The fetched VARIANT is a full copy with its own contents, so it is cleared although
          // its value is not used.
          if (type == VT_VARIANT) VariantClear(&buffer.spare);
          break;  // other element types stay logical false
      }
      // Shifts the server's bounds to 1-based positions: with lower bound 5, index 5 goes to
      // element 1.
      CVar* target = array->ElementAddress(static_cast<int32_t>(index - lower + 1));
      if (!target) ThrowRuntimeError(193);
      AssignValue(element, *target);
    }
  } catch (...) {
    if (created) created->Release();
    throw;
  }
  if (created) {
    cell.SetObject(created);
    created->Release();
  }
}

// Returns only for status 0; any other value ends in a thrown error, so callers can place it
// directly around a COM call. Passing GUID_NULL or no EXCEPINFO is fine where no server is
// involved.
void RaiseOleError(HRESULT status, EXCEPINFO* exception, const CLSID& clsid) {
  if (status == 0) return;
  const unsigned error = OleErrorToRuntimeError(static_cast<uint32_t>(status));
  std::u16string argument;
  if (error == 368) {
    char text[16];
    // Error 368 carries the status as two hexadecimal halves: 0x80020009 becomes "8002:0009",
    // always 9 characters.
    std::snprintf(text, sizeof text, "%04X:%04X", (uint32_t(status) >> 16) & 0xFFFF, uint32_t(status) & 0xFFFF);
    argument.assign(text, text + 9);
  }
  if (exception) {
    // A server may postpone filling in the strings until they are wanted, so this must run before
    // any of them is read. The pointer is reset first so the callback runs once.
    if (exception->pfnDeferredFillIn) {
      auto fill = exception->pfnDeferredFillIn;
      exception->pfnDeferredFillIn = nullptr;
      fill(exception);
    }
    if (exception->bstrHelpFile && SysStringLen(exception->bstrHelpFile) > 0) {
      std::u16string file(exception->bstrHelpFile, SysStringLen(exception->bstrHelpFile));
      std::u16string folder;
      // The help file is tried under the name given, then in the folder of the server's program.
      // If neither can be opened, no help is set and the error is still raised.
      if (Readable(file)) {
        SetErrorHelp(file, exception->dwHelpContext);
      } else if (FindServerFolder(clsid, folder) && folder.size() + file.size() < 260 &&
                 Readable(folder + file)) {
        SetErrorHelp(folder + file, exception->dwHelpContext);
      }
    }
    // The server's own description replaces the hexadecimal text as the error's argument.
    if (exception->bstrDescription && SysStringLen(exception->bstrDescription) > 0)
      argument.assign(exception->bstrDescription, SysStringLen(exception->bstrDescription));
    // Must come before the throw, which leaves the function; the texts needed have been copied by
    // now.
    ClearExcepInfo(exception);
  }
  ThrowRuntimeError(error, argument);
}

bool FindServerFolder(const CLSID& clsid, std::u16string& folder) {
  char16_t* text = nullptr;
  if (FAILED(StringFromCLSID(clsid, &text))) return false;
  const std::u16string clsidText = text;
  IMalloc* allocator = nullptr;
  // The text was allocated by COM and goes back to its allocator, after the copy above was taken.
  if (SUCCEEDED(CoGetMalloc(1, &allocator))) allocator->Free(text);
  HKEY classes = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_READ, &classes) != ERROR_SUCCESS) return false;
  bool found = false;
  char16_t name[102];
  // Walks all class keys and compares without regard to case. There is no early exit, so a later
  // match overwrites `folder`.
  for (DWORD index = 0; RegEnumKeyW(classes, index, name, 102) == ERROR_SUCCESS; ++index) {
    if (!EqualNoCase(name, clsidText)) continue;
    HKEY sub = nullptr;
    if (RegOpenKeyExW(classes, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
    char16_t command[180];
    // The size is in bytes both ways: 360 going in for 180 characters, and halved below to get the
    // character count.
    LONG size = sizeof command;
    if (RegQueryValueW(sub, u"LocalServer", command, &size) == ERROR_SUCCESS) {
      std::u16string line(command, static_cast<size_t>(size) / 2);
      while (!line.empty() && line.back() == 0) line.pop_back();
      line = line.substr(0, line.find(u' '));
      size_t cut = line.rfind(u'\\');
      if (cut == std::u16string::npos) cut = line.rfind(u'/');
      // The separator is kept so a file name can be appended directly. A bare "x.exe" gives an
      // empty folder and still counts as found.
      folder = cut == std::u16string::npos ? std::u16string() : line.substr(0, cut + 1);
      found = true;
    }
    RegCloseKey(sub);
  }
  RegCloseKey(classes);
  return found;
}

}  // namespace vorn
