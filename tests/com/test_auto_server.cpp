// The tests' automation server: an in-process library that the test
// registries name under the ProgID "Vorn.TestAuto". Its members give the
// client every kind of value and failure to convert: texts with zeros
// inside, dates, arrays with other lower bounds or two dimensions, damaged
// arrays, failing statuses, a collection and a source interface whose
// function "Name" collides with the property of that name. A second class
// answers IUnknown only (no automation). The library also serves the
// tests' control (test_control.cpp).
#include <string>
#include <vector>

#include "host/os/com.h"
#include "host/os/com_dispatch.h"

namespace vorn {

// The tests' control (test_control.cpp): its factory, null for another class.
IClassFactory* NewTestControlFactory(REFCLSID id);

namespace {

// {5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A11} and {5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A12}
const CLSID kTestAutoClsid{0x5A1D0C3E, 0x7B2F, 0x4E61, {0x9C, 0x0A, 0x3F, 0x8E, 0x2D, 0x4B, 0x6A, 0x11}};
const CLSID kNoDispatchClsid{0x5A1D0C3E, 0x7B2F, 0x4E61, {0x9C, 0x0A, 0x3F, 0x8E, 0x2D, 0x4B, 0x6A, 0x12}};

// InvokeMember switches on these ids, so a member's place in kMembers does not matter: Self is 23
// yet stands after Shout, which is 26. A new member needs an id here, a row in the table and a
// case in the switch.
enum : DISPID {
  kName = 1, kCount, kHidden, kColor,
  kAdd = 10, kTypeOf, kZero, kDates, kBounds5, kZeroText, kTexts, kFail, kOdd, kNoMemory, kTwoDims, kNoSize,
  kStrange, kSelf, kFill, kTwice, kShout,
};

const char16_t* const kAddParameters[] = {u"a", u"b"};
const char16_t* const kTypeOfParameters[] = {u"v"};
const char16_t* const kByRefParameters[] = {u"value", u"by"};
// Twice(ref long value, long by) and Shout(ref text value, long by).
const VARTYPE kTwiceTypes[] = {VT_BYREF | VT_I4, VT_I4};
// The first type must agree with the exact vt that InvokeMember demands of the value to change,
// here VT_BYREF | VT_BSTR. Change the two together.
const VARTYPE kShoutTypes[] = {VT_BYREF | VT_BSTR, VT_I4};

using K = DispatchKind;
// clang-format off
//   name         id            kind                 type         parameters          n  enum  documentation
const DispatchMember kMembers[] = {
    {u"Name",     kName,        K::Property,         VT_BSTR,     nullptr,            0, -1,   u"The object's name", nullptr},
    {u"Count",    kCount,       K::ReadOnlyProperty, VT_I4,       nullptr,            0, -1,   nullptr, nullptr},
    {u"_Hidden",  kHidden,      K::ReadOnlyProperty, VT_I4,       nullptr,            0, -1,   nullptr, nullptr},
    {u"Color",    kColor,       K::Property,         VT_I4,       nullptr,            0,  0,   nullptr, nullptr},
    {u"Add",      kAdd,         K::Method,           VT_I4,       kAddParameters,     2, -1,   nullptr, nullptr},
    {u"TypeOf",   kTypeOf,      K::Method,           VT_I4,       kTypeOfParameters,  1, -1,   nullptr, nullptr},
    {u"Zero",     kZero,        K::Method,           VT_EMPTY,    nullptr,            0, -1,   nullptr, nullptr},
    {u"Dates",    kDates,       K::Method,           VT_DATE,     nullptr,            0, -1,   nullptr, nullptr},
    {u"Bounds5",  kBounds5,     K::Method,           VT_VARIANT,  nullptr,            0, -1,   nullptr, nullptr},
    {u"ZeroText", kZeroText,    K::Method,           VT_BSTR,     nullptr,            0, -1,   nullptr, nullptr},
    {u"Texts",    kTexts,       K::Method,           VT_VARIANT,  nullptr,            0, -1,   nullptr, nullptr},
    {u"Fail",     kFail,        K::Method,           VT_EMPTY,    nullptr,            0, -1,   nullptr, nullptr},
    {u"Odd",      kOdd,         K::Method,           VT_EMPTY,    nullptr,            0, -1,   nullptr, nullptr},
    {u"NoMemory", kNoMemory,    K::Method,           VT_EMPTY,    nullptr,            0, -1,   nullptr, nullptr},
    {u"TwoDims",  kTwoDims,     K::Method,           VT_VARIANT,  nullptr,            0, -1,   nullptr, nullptr},
    {u"NoSize",   kNoSize,      K::Method,           VT_VARIANT,  nullptr,            0, -1,   nullptr, nullptr},
    {u"Strange",  kStrange,     K::Method,           VT_VARIANT,  nullptr,            0, -1,   nullptr, nullptr},
    {u"Fill",     kFill,        K::Method,           VT_BOOL,     kTypeOfParameters,  1, -1,   nullptr, nullptr},
    {u"Twice",    kTwice,       K::Method,           VT_EMPTY,    kByRefParameters,   2, -1,   nullptr, kTwiceTypes},
    {u"Shout",    kShout,       K::Method,           VT_EMPTY,    kByRefParameters,   2, -1,   nullptr, kShoutTypes},
    {u"Self",     kSelf,        K::ReadOnlyProperty, VT_DISPATCH, nullptr,            0, -1,   nullptr, nullptr},
    {u"_NewEnum", DISPID_NEWENUM, K::Method,         VT_UNKNOWN,  nullptr,            0, -1,   nullptr, nullptr},
};
// These ids belong to the source interface, so the 1 of the event "Name" does not clash with
// kName, which is also 1.
const DispatchMember kEvents[] = {
    {u"Name",     1,            K::Method,           VT_EMPTY,    nullptr,            0, -1,   nullptr, nullptr},
    {u"Changed",  2,            K::Method,           VT_EMPTY,    kTypeOfParameters,  1, -1,   nullptr, nullptr},
};
// The last name is outside Latin-1: a value list holds it in the narrow code page.
const DispatchConstant kColors[] = {{u"Red", 0}, {u"Green", 1}, {u"\u20ACuro", 2}};
// The 3 is the number of entries in kColors and has to be kept in step by hand. The 0 in the enum
// column of Color points to this first enumeration, where other rows have -1.
const DispatchEnumeration kEnumerations[] = {{u"ColorKind", kColors, 3}};
// clang-format on

const DispatchClass kClass{u"TestAuto", kTestAutoClsid, kMembers, std::size(kMembers), kEvents, std::size(kEvents),
                           kEnumerations, std::size(kEnumerations)};

// Deferred half of Fail: the client calls it through pfnDeferredFillIn when it wants the texts. It
// leaves scode alone, since InvokeMember has set that already, and the two strings then belong to
// the holder of the EXCEPINFO.
HRESULT FillInBoom(EXCEPINFO* info) {
  info->bstrDescription = SysAllocString(u"boom");
  info->bstrSource = SysAllocString(u"Vorn.TestAuto");
  return S_OK;
}

// Builds a one-dimensional array that the caller owns. The values are stored from 32-bit integers,
// so the type must be one of that size, such as VT_I4.
SAFEARRAY* Vector(VARTYPE type, LONG lower, std::vector<int32_t> values) {
  SAFEARRAY* a = SafeArrayCreateVector(type, lower, static_cast<ULONG>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) {
    // SafeArrayPutElement takes the index as the client sees it, counted from the lower bound:
    // with lower 5 and three values, the indices are 5, 6 and 7.
    LONG at = lower + static_cast<LONG>(i);
    SafeArrayPutElement(a, &at, &values[i]);
  }
  return a;
}

// Automation object described by kClass: the base works from that table and hands the chosen
// member to InvokeMember, which does the work. The only state is the name and the colour.
class TestAuto final : public CTableDispatch {
 public:
  TestAuto() : CTableDispatch(kClass) { name_ = SysAllocString(u""); }

 protected:
  ~TestAuto() override { SysFreeString(name_); }

  // A case that gives a value sets vt together with the matching field of the result. Strings,
  // arrays and interface pointers put there pass to the caller, so they must be fresh copies or
  // counted references.
  HRESULT InvokeMember(const DispatchMember& member, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO* exception) override {
    // DISPPARAMS holds the arguments last first. For Add(a, b) n is 2, a is args[1] and b is
    // args[0], which is why the cases count back from n.
    VARIANT* args = params->rgvarg;
    const UINT n = params->cArgs;
    // Name and Color use one id for reading and writing, and this flag tells the two apart.
    const bool put = flags & DISPATCH_PROPERTYPUT;
    switch (member.id) {
      case kName:
        if (put) {
          VARIANT text;
          VariantInit(&text);
          if (FAILED(VariantChangeType(&text, &args[0], 0, VT_BSTR))) return DISP_E_TYPEMISMATCH;
          // The old name is freed only after the conversion has succeeded, so a refused value
          // leaves it as it was. name_ then takes over the converted string, and clearing the
          // variant here would free the name in use.
          SysFreeString(name_);
          name_ = text.bstrVal;
          return S_OK;
        }
        result->vt = VT_BSTR;
        // Copying by length keeps zeros inside the name, and the caller can free its copy without
        // touching name_.
        result->bstrVal = SysAllocStringLen(name_, SysStringLen(name_));
        return S_OK;
      case kCount:
        result->vt = VT_I4;
        // Agrees with the three items that _NewEnum hands out.
        result->lVal = 3;
        return S_OK;
      case kHidden:
        result->vt = VT_I4;
        result->lVal = 7;
        return S_OK;
      case kColor:
        if (put) {
          VARIANT v;
          VariantInit(&v);
          if (FAILED(VariantChangeType(&v, &args[0], 0, VT_I4))) return DISP_E_TYPEMISMATCH;
          color_ = v.lVal;
          return S_OK;
        }
        result->vt = VT_I4;
        result->lVal = color_;
        return S_OK;
      case kAdd: {
        VARIANT a, b;
        VariantInit(&a);
        VariantInit(&b);
        // Both arguments are converted first, so the text "2" and the number 3 add up to 5.
        if (FAILED(VariantChangeType(&a, &args[n - 1], 0, VT_I4)) || FAILED(VariantChangeType(&b, &args[n - 2], 0, VT_I4)))
          return DISP_E_TYPEMISMATCH;
        result->vt = VT_I4;
        result->lVal = a.lVal + b.lVal;
        return S_OK;
      }
      case kTypeOf:
        // The type of the value, also when it came by reference.
        result->vt = VT_I4;
        // Only the reference bit is removed: VT_BYREF | VT_I4 is 0x4003 and gives 3. The array bit
        // stays, so an array of longs gives 0x2003, or 8195.
        result->lVal = args[0].vt & ~VT_BYREF;
        return S_OK;
      case kFill:
        // An array by reference is replaced by one of two elements.
        result->vt = VT_BOOL;
        result->boolVal = VARIANT_FALSE;
        // The match is exact: an array passed by value or with other elements is left alone and
        // the answer stays false. The old array is destroyed first because the caller's slot owns
        // it and is about to point to the new one.
        if (args[0].vt == (VT_BYREF | VT_ARRAY | VT_I4) && args[0].pparray) {
          SafeArrayDestroy(*args[0].pparray);
          *args[0].pparray = Vector(VT_I4, 0, {7, 8});
          result->boolVal = VARIANT_TRUE;
        }
        return S_OK;
      case kTwice:
      case kShout: {
        // The first argument, by reference, is changed in place: doubled, or
        // given `by` exclamation marks.
        VARIANT by;
        VariantInit(&by);
        if (FAILED(VariantChangeType(&by, &args[n - 2], 0, VT_I4))) return DISP_E_TYPEMISMATCH;
        VARIANT& value = args[n - 1];
        if (member.id == kTwice) {
          // The pointer is cast without conversion, so another type has to be refused first. The
          // value is multiplied by `by`: 5 with 3 becomes 15.
          if (value.vt != (VT_BYREF | VT_I4)) return DISP_E_TYPEMISMATCH;
          *static_cast<int32_t*>(value.byref) *= by.lVal;
        } else {
          if (value.vt != (VT_BYREF | VT_BSTR)) return DISP_E_TYPEMISMATCH;
          BSTR* text = static_cast<BSTR*>(value.byref);
          std::u16string changed(*text, SysStringLen(*text));
          // A negative count adds nothing: "hi" with 3 becomes "hi!!!", with -1 it stays "hi". The
          // new text is complete before the old string is freed, since it is copied from it.
          changed.append(size_t(by.lVal > 0 ? by.lVal : 0), u'!');
          SysFreeString(*text);
          *text = SysAllocStringLen(changed.data(), static_cast<UINT>(changed.size()));
        }
        return S_OK;
      }
      case kZero:
        // Refused as a property read; a plain method call gives nothing back.
        if (flags & DISPATCH_PROPERTYGET) return DISP_E_TYPEMISMATCH;
        return S_OK;
      case kDates:
        result->vt = VT_DATE;
        // A DATE counts days from 30 December 1899, and its fraction is the time of day, so .5 is
        // noon.
        result->date = 46008.5;  // 17 December 2025, noon
        return S_OK;
      case kBounds5:
        result->vt = VT_ARRAY | VT_I4;
        // The valid indices are 5 to 7, so a client that starts at 0 fails.
        result->parray = Vector(VT_I4, 5, {10, 20, 30});
        return S_OK;
      case kZeroText:
        result->vt = VT_BSTR;
        // The explicit length 3 carries the zero and the "b" after it; SysAllocString would stop
        // at "a".
        result->bstrVal = SysAllocStringLen(u"a\0b", 3);
        return S_OK;
      case kTexts: {
        SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 0, 2);
        BSTR first = SysAllocStringLen(u"a\0b", 3), second = SysAllocString(u"xy");
        LONG i = 0;
        SafeArrayPutElement(a, &i, first);
        i = 1;
        SafeArrayPutElement(a, &i, second);
        // SafeArrayPutElement stores its own copies of the strings, so these two are still ours to
        // free.
        SysFreeString(first);
        SysFreeString(second);
        result->vt = VT_ARRAY | VT_BSTR;
        result->parray = a;
        return S_OK;
      }
      case kFail:
        // The client may pass no EXCEPINFO and then gets the status alone. Otherwise the record is
        // emptied first, so that fields not set here are null, and the description waits for
        // FillInBoom.
        if (exception) {
          *exception = EXCEPINFO{};
          exception->scode = DISP_E_EXCEPTION;
          exception->pfnDeferredFillIn = FillInBoom;
        }
        return DISP_E_EXCEPTION;
      case kOdd:
        // A bare failing status: no exception details go with it.
        return MakeStatus(0x80040005);
      case kNoMemory:
        return E_OUTOFMEMORY;
      case kTwoDims: {
        // A bound is a count followed by a lower bound, so this is a 2 by 2 array starting at 0,
        // with its four elements left at zero.
        SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
        result->vt = VT_ARRAY | VT_I4;
        result->parray = SafeArrayCreate(VT_I4, 2, bounds);
        return S_OK;
      }
      case kNoSize:
        result->vt = VT_ARRAY | VT_I4;
        result->parray = Vector(VT_I4, 0, {1, 2});
        // The element size is wiped last, because Vector needs it to store the values. The client
        // receives an array with two elements of size 0.
        result->parray->cbElements = 0;
        return S_OK;
      case kStrange:
        // VT_CARRAY belongs to type descriptions and is no valid type for a variant, so no value
        // goes with it.
        result->vt = VT_CARRAY;
        return S_OK;
      case kSelf:
        // The result carries its own reference, which the client releases with the variant.
        AddRef();
        result->vt = VT_DISPATCH;
        result->pdispVal = this;
        return S_OK;
      case DISPID_NEWENUM: {
        std::vector<VARIANT> items(3);
        const char16_t* texts[] = {u"one", u"two", u"three"};
        for (int k = 0; k < 3; ++k) {
          VariantInit(&items[k]);
          items[k].vt = VT_BSTR;
          items[k].bstrVal = SysAllocString(texts[k]);
        }
        result->vt = VT_UNKNOWN;
        result->punkVal = NewVariantEnumerator(items);
        // Clearing waits until the enumerator has been made from the items; done earlier, it would
        // be given empty variants.
        for (VARIANT& v : items) VariantClear(&v);
        return S_OK;
      }
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  BSTR name_;
  // Starts as 1, which is Green in ColorKind.
  int32_t color_ = 1;
};

// An object without automation: it answers IUnknown only.
class PlainObject final : public CSingleInterface<IUnknown, IID_IUnknown> {};

IUnknown* MakeTestAuto() { return static_cast<IDispatch*>(new TestAuto()); }
IUnknown* MakePlain() { return new PlainObject(); }

}  // namespace
}  // namespace vorn

// Entry point by which COM asks an in-process library for a class's factory. It has C linkage and
// default visibility so that it can be found by its plain name.
extern "C" __attribute__((visibility("default"))) vorn::HRESULT DllGetClassObject(const vorn::CLSID& id,
                                                                                 const vorn::IID& iid, void** out) {
  using namespace vorn;
  if (!out) return E_POINTER;
  *out = nullptr;
  IClassFactory* factory = nullptr;
  if (id == kTestAutoClsid)
    factory = NewTableClassFactory(MakeTestAuto);
  else if (id == kNoDispatchClsid)
    factory = NewTableClassFactory(MakePlain);
  else if (!(factory = NewTestControlFactory(id)))
    return CLASS_E_CLASSNOTAVAILABLE;
  // The caller gets its own reference through QueryInterface, and Release then drops the one held
  // here. If the interface is refused, that Release gives the factory up and the failing status
  // goes back.
  const HRESULT status = factory->QueryInterface(iid, out);
  factory->Release();
  return status;
}
