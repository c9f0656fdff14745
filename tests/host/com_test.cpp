/*
 * Checks the COM value helpers (GUID texts, counted strings, variant conversions, safe arrays) and
 * the creation of objects by class id. The value tests stand alone, while the creation tests get a
 * temporary registry whose keys lead to a working server library or to entries that must be
 * refused. One test follows the whole path from a program name through the registry and the loaded
 * library to a method call. The last registers a factory for an id that the registry also lists,
 * which shows which of the two is asked first.
 */
#include "host/os/com.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "host/os/com_dispatch.h"
#include "host/os/registry.h"
#include "tests/temp_registry.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

TEST(ComValues, GuidTextsRoundTripAndBadTextsAreRefused) {
  const GUID id{0x5A1D0C3E, 0x7B2F, 0x4E61, {0x9C, 0x0A, 0x3F, 0x8E, 0x2D, 0x4B, 0x6A, 0x11}};
  EXPECT_EQ(GuidText(id), u"{5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A11}");
  GUID back{};
  // Lower-case digits must read as the same id.
  EXPECT_EQ(CLSIDFromString(u"{5a1d0c3e-7b2f-4e61-9c0a-3f8e2d4b6a11}", &back), S_OK);
  EXPECT_EQ(back, id);
  // The refused texts are an empty one, one without braces, one with G as a digit and one with a
  // plus sign where a hyphen belongs.
  for (const char16_t* bad : {u"", u"5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A11", u"{5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A1G}",
                              u"{5A1D0C3E+7B2F-4E61-9C0A-3F8E2D4B6A11}"})
    EXPECT_EQ(CLSIDFromString(bad, &back), CO_E_CLASSSTRING) << std::string(bad, bad + std::char_traits<char16_t>::length(bad));
  char16_t* text = nullptr;
  ASSERT_EQ(StringFromCLSID(id, &text), S_OK);
  EXPECT_EQ(std::u16string(text), GuidText(id));
  // StringFromCLSID allocates the text with the task allocator, so the caller has to release it
  // with CoTaskMemFree.
  CoTaskMemFree(text);
}

TEST(ComValues, BstrKeepsZerosInside) {
  // The length is given, not searched for, so the zero in the middle counts as a character. The
  // s[3] read below is the terminator that follows the three counted ones.
  BSTR s = SysAllocStringLen(u"a\0b", 3);
  EXPECT_EQ(SysStringLen(s), 3u);
  EXPECT_EQ(s[1], 0);
  EXPECT_EQ(s[3], 0);
  SysFreeString(s);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
}

TEST(ComValues, ConversionsTheClientUses) {
  struct Row {
    VARTYPE from;
    double value;  // stored by the source type
    VARTYPE to;
    HRESULT status;
    double expected;
  };
  // clang-format off
  const Row rows[] = {
      {VT_I2,   -7,       VT_I4,  S_OK,                -7},
      {VT_R4,   1.5,      VT_R8,  S_OK,                1.5},
      {VT_CY,   2.25,     VT_R8,  S_OK,                2.25},
      {VT_BOOL, -1,       VT_I4,  S_OK,                -1},
      {VT_R8,   2.5e9,    VT_I4,  DISP_E_OVERFLOW,     0},
      {VT_R8,   40000,    VT_I2,  DISP_E_OVERFLOW,     0},
  };
  // clang-format on
  for (const Row& r : rows) {
    VARIANT in, out;
    // Both variants need a defined type first: the conversion clears its destination, and a random
    // type there could make it free a random pointer.
    VariantInit(&in);
    VariantInit(&out);
    in.vt = r.from;
    switch (r.from) {
      case VT_I2: in.iVal = static_cast<int16_t>(r.value); break;
      case VT_R4: in.fltVal = static_cast<float>(r.value); break;
      // Currency is an integer scaled by 10000, so 2.25 is stored as 22500.
      case VT_CY: in.cyVal.int64 = static_cast<int64_t>(r.value * 10000); break;
      case VT_BOOL: in.boolVal = static_cast<VARIANT_BOOL>(r.value); break;
      default: in.dblVal = r.value; break;
    }
    // The two overflow rows exceed their target's range: 2.5e9 is above 2147483647, and 40000 is
    // above 32767.
    EXPECT_EQ(VariantChangeType(&out, &in, 0, r.to), r.status) << r.from << " to " << r.to;
    if (r.status != S_OK) continue;
    EXPECT_EQ(out.vt, r.to);
    // The rows that succeed convert to VT_I4 or VT_R8, so choosing between these two members is
    // enough. A new target type in the table needs its own branch here.
    EXPECT_EQ(r.to == VT_I4 ? out.lVal : out.dblVal, r.expected);
  }
  // A date becomes the locale's text; a text becomes a number when it reads as one.
  VARIANT date, text;
  VariantInit(&date);
  VariantInit(&text);
  date.vt = VT_DATE;
  // Dates count days from 30 December 1899, with the time as a fraction: 46008 is 17 December 2025
  // and .5 is noon.
  date.date = 46008.5;
  // Source and destination are the same variant, so the conversion must read the old value before
  // it replaces it.
  ASSERT_EQ(VariantChangeType(&date, &date, 0, VT_BSTR), S_OK);
  EXPECT_EQ(std::u16string(date.bstrVal), u"12/17/2025 12:00:00 PM");
  VariantClear(&date);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"12");
  ASSERT_EQ(VariantChangeType(&text, &text, 0, VT_I4), S_OK);
  EXPECT_EQ(text.lVal, 12);
  // The conversion above left a number in the variant, so overwriting the type loses no string.
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"x1");
  EXPECT_EQ(VariantChangeType(&text, &text, 0, VT_I4), DISP_E_TYPEMISMATCH);
  // The failed conversion left the text in place, so it still has to be freed.
  VariantClear(&text);
}

TEST(ComValues, SafeArrayBoundsAndElements) {
  SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 5, 2);
  ASSERT_NE(a, nullptr);
  LONG lower = 0, upper = 0;
  EXPECT_EQ(SafeArrayGetLBound(a, 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(a, 1, &upper), S_OK);
  EXPECT_EQ(lower, 5);
  // Two elements from lower bound 5 end at 5 + 2 - 1 = 6, which is why index 7 is refused below.
  EXPECT_EQ(upper, 6);
  EXPECT_EQ(SafeArrayGetLBound(a, 2, &lower), DISP_E_BADINDEX);
  BSTR s = SysAllocString(u"xy");
  LONG at = 6;
  // For strings, putting takes the BSTR itself, while getting writes through the address of one.
  // The array and the caller own separate copies, so both sides free their own.
  EXPECT_EQ(SafeArrayPutElement(a, &at, s), S_OK);  // copied in
  SysFreeString(s);
  BSTR back = nullptr;
  EXPECT_EQ(SafeArrayGetElement(a, &at, &back), S_OK);  // copied out
  EXPECT_EQ(std::u16string(back), u"xy");
  SysFreeString(back);
  at = 7;
  EXPECT_EQ(SafeArrayGetElement(a, &at, &back), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(a), S_OK);
  EXPECT_EQ(SafeArrayCreateVector(VT_CARRAY, 0, 2), nullptr);
}

// Creation through a test registry that names the tests' server library.
class ComCreation : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path notLibrary = fs::temp_directory_path() / ("vorn-com-" + std::to_string(::getpid())) / "x.so";
    registry_ = std::make_unique<TempRegistry>(
        "vorn-com-",
        std::string("REGEDIT4\n\n") +
            "[HKEY_CLASSES_ROOT\\Vorn.TestAuto]\n"
            "[HKEY_CLASSES_ROOT\\Vorn.TestAuto\\CurVer]\n@=\"Vorn.TestAuto.1\"\n"
            "[HKEY_CLASSES_ROOT\\Vorn.TestAuto.1\\CLSID]\n@=\"{5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A11}\"\n"
            "[HKEY_CLASSES_ROOT\\CLSID\\{5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A11}\\InprocServer32]\n@=\"" VORN_TESTAUTO "\"\n"
            "[HKEY_CLASSES_ROOT\\CLSID\\{00000000-0000-0000-0000-0000000000A1}\\InprocServer32]\n@=\"libvorn_testauto.so\"\n"
            "[HKEY_CLASSES_ROOT\\CLSID\\{00000000-0000-0000-0000-0000000000A2}\\InprocServer32]\n@=\"" +
            notLibrary.string() +
            "\"\n"
            "[HKEY_CLASSES_ROOT\\CLSID\\{00000000-0000-0000-0000-0000000000A3}\\LocalServer32]\n@=\"C:\\\\Srv\\\\x.exe\"\n");
    // Written after the registry is set up, because opening a stream creates no directories and
    // the folder has to exist by then. The file exists but cannot be loaded as a library.
    std::ofstream(notLibrary) << "plain text\n";
  }
  std::unique_ptr<TempRegistry> registry_;
};

TEST_F(ComCreation, ProgIdFollowsCurrentVersionAndTheLibraryAnswers) {
  CLSID id{};
  // The unversioned key has no CLSID of its own, so the lookup succeeds only by following CurVer
  // to Vorn.TestAuto.1. The lower-case spelling must find the same key.
  ASSERT_EQ(CLSIDFromProgID(u"vorn.testauto", &id), S_OK);
  EXPECT_EQ(GuidText(id), u"{5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A11}");
  EXPECT_EQ(CLSIDFromProgID(u"Nope.NotRegistered", &id), CO_E_CLASSSTRING);
  EXPECT_EQ(id, GUID_NULL);
  // Looked up again because the failed lookup has reset id to GUID_NULL.
  ASSERT_EQ(CLSIDFromProgID(u"Vorn.TestAuto", &id), S_OK);
  IDispatch* object = nullptr;
  ASSERT_EQ(CoCreateInstance(id, nullptr, 5, IID_IDispatch, reinterpret_cast<void**>(&object)), S_OK);
  char16_t name[] = u"add";
  char16_t* names[] = {name};
  DISPID add = 0;
  ASSERT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 1033, &add), S_OK);
  VARIANT args[2], result;
  VariantInit(&result);
  for (VARIANT& v : args) {
    VariantInit(&v);
    v.vt = VT_I4;
  }
  args[0].lVal = 3;  // the last argument first
  args[1].lVal = 2;
  DISPPARAMS params{args, nullptr, 2, 0};
  EXPECT_EQ(object->Invoke(add, IID_NULL, 1033, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 5);
  // With a count of 1 the method sees args[0] alone and must refuse the call rather than read a
  // missing argument.
  params.cArgs = 1;
  EXPECT_EQ(object->Invoke(add, IID_NULL, 1033, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  object->Release();
}

TEST_F(ComCreation, OnlyAbsoluteLoadableLibrariesAndInProcessClasses) {
  for (uint8_t last : {0xA1, 0xA2, 0xA3, 0xA4}) {  // relative name, not a library, local server only, nothing
    // The last byte selects the registry key from SetUp that ends in the same digits; 0xA4 has
    // none.
    CLSID id{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, last}};
    IUnknown* object = nullptr;
    EXPECT_EQ(CoCreateInstance(id, nullptr, 5, IID_IUnknown, reinterpret_cast<void**>(&object)), REGDB_E_CLASSNOTREG)
        << int(last);
    EXPECT_EQ(object, nullptr);
  }
}

TEST_F(ComCreation, StaticClassesComeFirst) {
  // Static storage lets the factory count its calls without a capture.
  static int made = 0;
  // The registry lists this id with a local server only, which gives REGDB_E_CLASSNOTREG. The
  // factory's own error code therefore proves that the factory was asked.
  const CLSID id{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0xA3}};
  RegisterStaticClass(id, [](REFCLSID, REFIID, void** out) -> HRESULT {
    ++made;
    *out = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
  });
  IUnknown* object = nullptr;
  EXPECT_EQ(CoCreateInstance(id, nullptr, 5, IID_IUnknown, reinterpret_cast<void**>(&object)),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace vorn
