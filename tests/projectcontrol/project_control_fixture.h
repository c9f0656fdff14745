// The project control made by its ProgID through the class registry, as
// hosts make it, with helpers that call its members by name, and the views'
// test input.
#pragma once
#include <dlfcn.h>

#include <string>
#include <vector>

#include "host/os/com.h"
#include "host/os/text.h"
#include "projectcontrol/project_view_input.h"
#include "tests/projectcontrol/project_fixture.h"

namespace vorn::project {

using Entry = HRESULT (*)();

// Loads the control's library and looks up one of its exports. Another load of the same library
// only raises its count, and nothing here unloads it, so a returned function pointer stays valid
// to the end of the process. A failed load is reported with the loader's own message and gives
// null, which callers check before they call.
inline Entry ModuleEntry(const char* name) {
  void* module = dlopen(VORN_PROJECTCONTROL, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(module, nullptr) << dlerror();
  return module ? reinterpret_cast<Entry>(dlsym(module, name)) : nullptr;
}

// A value of the interface, made from what a test writes.
struct Value {
  // Value has no destructor: copying one copies the VARIANT's bits, so copies share one BSTR. Call
  // and Put free that string after the Invoke, so a Value handed to them must not be used again.
  VARIANT v;
  Value(const char16_t* text) {
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
  }
  Value(bool b) {
    VariantInit(&v);
    v.vt = VT_BOOL;
    // An automation true is -1, not 1, so the bool is mapped and not assigned.
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  }
  Value(int n) {
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
  }
};


// Each test registers the module afresh and then makes the control through its ProgID, which the
// registration is what makes resolvable.
class ProjectControlTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    Entry doRegister = ModuleEntry("DllRegisterServer");
    ASSERT_NE(doRegister, nullptr);
    ASSERT_EQ(doRegister(), S_OK);
    control_ = Create();
    ASSERT_NE(control_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped at a failed ASSERT, and then there is no control to
    // release.
    if (control_) control_->Release();
    ProjectFixture::TearDown();
  }
  // The returned pointer carries one reference, which the caller releases. Null covers both an
  // unknown ProgID and a class that cannot be made.
  static IDispatch* Create() {
    CLSID id{};
    if (FAILED(CLSIDFromProgID(u"TazraVornProj.ProjectControl.1", &id))) return nullptr;
    IDispatch* made = nullptr;
    if (FAILED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&made))))
      return nullptr;
    return made;
  }
  DISPID Id(IDispatch* d, const char16_t* name) {
    // GetIDsOfNames takes pointers to writable text, so the literal is copied into a string first.
    std::u16string n = name;
    char16_t* names[] = {n.data()};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << Utf16ToUtf8(name);
    return id;
  }
  // A method call or a property read; the result the caller owns.
  VARIANT Call(const char16_t* name, std::vector<Value> args = {}, IDispatch* d = nullptr) {
    d = d ? d : control_;
    std::vector<VARIANT> reversed;
    // Automation passes arguments last first: AddFileName(name, true) goes out as rgvarg[0] = true
    // and rgvarg[1] = name.
    for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(it->v);
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    VARIANT result;
    // The result starts as VT_EMPTY, so a call that yields nothing fails the type checks in Text,
    // Bool and List and no stray bits are read.
    VariantInit(&result);
    EXCEPINFO failure{};
    // Both flags are given, so one helper serves methods and property reads. The HRESULT is kept
    // in last_ and not checked here.
    last_ = d->Invoke(Id(d, name), IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &result, &failure,
                      nullptr);
    ClearExcepInfo(&failure);
    for (Value& a : args) VariantClear(&a.v);
    return result;
  }
  void Put(const char16_t* name, Value value, IDispatch* d = nullptr) {
    d = d ? d : control_;
    // A property put must name its value argument DISPID_PROPERTYPUT, which is why the single
    // argument is also counted as a named one.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value.v, &named, 1, 1};
    EXPECT_EQ(d->Invoke(Id(d, name), IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr), S_OK);
    VariantClear(&value.v);
  }
  std::string Text(const char16_t* name, std::vector<Value> args = {}) {
    VARIANT r = Call(name, std::move(args));
    EXPECT_EQ(r.vt, VT_BSTR) << Utf16ToUtf8(name);
    // The length comes from the BSTR itself, so a NUL inside the text does not cut it short.
    std::string out = r.vt == VT_BSTR ? Utf16ToUtf8(std::u16string_view(r.bstrVal, SysStringLen(r.bstrVal))) : "";
    VariantClear(&r);
    return out;
  }
  bool Bool(const char16_t* name, std::vector<Value> args = {}) {
    VARIANT r = Call(name, std::move(args));
    EXPECT_EQ(r.vt, VT_BOOL) << Utf16ToUtf8(name);
    return r.boolVal != VARIANT_FALSE;
  }
  std::vector<std::string> List(const char16_t* name) {
    VARIANT r = Call(name);
    std::vector<std::string> out;
    EXPECT_EQ(r.vt, VT_ARRAY | VT_BSTR) << Utf16ToUtf8(name);
    if (r.vt != (VT_ARRAY | VT_BSTR)) return out;
    // These starting bounds make an empty loop. An empty array gives the same result, since its
    // upper bound is one below its lower bound.
    LONG low = 0, high = -1;
    SafeArrayGetLBound(r.parray, 1, &low);
    SafeArrayGetUBound(r.parray, 1, &high);
    EXPECT_EQ(low, 0);
    for (LONG i = low; i <= high; ++i) {
      BSTR element = nullptr;
      // SafeArrayGetElement hands out a copy of the string, so each element is freed here and the
      // array frees its own strings in VariantClear.
      SafeArrayGetElement(r.parray, &i, &element);
      out.push_back(Utf16ToUtf8(std::u16string_view(element, SysStringLen(element))));
      SysFreeString(element);
    }
    VariantClear(&r);
    return out;
  }
  // The pointer is borrowed: it lasts as long as control_ does, and a caller must not release it.
  IProjectViewInput* Input() {
    IProjectViewInput* input = nullptr;
    EXPECT_EQ(control_->QueryInterface(IID_IProjectViewInput, reinterpret_cast<void**>(&input)), S_OK);
    input->Release();  // the control keeps it alive
    return input;
  }
  std::string Views() {
    BSTR text = nullptr;
    Input()->DescribeViews(&text);
    std::string out = Utf16ToUtf8(std::u16string_view(text, SysStringLen(text)));
    SysFreeString(text);
    return out;
  }
  // A project at C:\Work\Inv\Stock.prj opened the way the explorer opens one.
  void OpenStock(const std::string& contents, const char16_t* mainExtensions = u"prg") {
    // A contents line is a name, the exclude-from-build flag and the include-in-target flag, so
    // "Main.prg,1,0" is a program left out of the build. The location "." makes relative names
    // start at C:\Work\Inv\.
    Write("C:\\Work\\Inv\\Stock.prj", Crlf("x\n\n[Project]\nDefaultDir=.\n\n[Contents]\n" + contents));
    Put(u"GlobalSettingsFileName", u"C:\\vorn.ini");
    // The extension lists are in place before the document opens. They decide which files can be
    // the main file and for which files each of the two flags has a meaning.
    Put(u"MainProjectFileExtensions", mainExtensions);
    Put(u"ExcludeFromBuildExtensions", u"prg;wfm");
    Put(u"IncludeInTargetExtensions", u"wfm;bmp;ico");
    ASSERT_TRUE(Bool(u"OpenDocument", {u"C:\\Work\\Inv\\Stock.prj"}));
  }
  IDispatch* control_ = nullptr;
  HRESULT last_ = S_OK;
};

}  // namespace vorn::project
