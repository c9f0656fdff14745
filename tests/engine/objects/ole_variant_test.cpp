// The automation boundary: VARIANTs into value cells, the status table of
// run-time errors, the folder of a server's program, and the member facts
// (kind, value list) that the cursor of an automation object answers.
#include "engine/objects/ole_variant.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/ole_auto.h"
#include "host/os/input.h"
#include "tests/engine/test_support.h"
#include "host/os/registry.h"
#include "tests/engine/objects/object_test_support.h"
#include "tests/temp_registry.h"

namespace vorn {
namespace {

// Each test gets its own temporary registry: one in-process server under a ProgID, and three bare
// CLSIDs ending in B1 to B3, which the folder test builds by hand.
class OleTest : public ::testing::Test {
 protected:
  // Runs once per suite, so a second time for the derived fixture's suite in the same process;
  // both initialisers have to bear being repeated.
  static void SetUpTestSuite() {
    InitInterpreter();
    InitCompiler();
  }
  void SetUp() override {
    // The backslashes are escaped twice, once for C++ and once for the registry text: four in this
    // source are two in the text and one in the stored value, which gives C:\Srv\x.exe.
    // VORN_TESTAUTO is joined to its neighbours by the compiler, so it has to be a string literal.
    registry_ = std::make_unique<TempRegistry>(
        "vorn-ole-",
        "REGEDIT4\n\n"
        "[HKEY_CLASSES_ROOT\\Vorn.TestAuto\\CLSID]\n@=\"{5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A11}\"\n"
        "[HKEY_CLASSES_ROOT\\CLSID\\{5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A11}\\InprocServer32]\n@=\"" VORN_TESTAUTO "\"\n"
        "[HKEY_CLASSES_ROOT\\CLSID\\{00000000-0000-0000-0000-0000000000B1}\\LocalServer]\n@=\"C:\\\\Srv\\\\x.exe /auto\"\n"
        "[HKEY_CLASSES_ROOT\\CLSID\\{00000000-0000-0000-0000-0000000000B2}\\LocalServer]\n@=\"/opt/srv/y /a b\"\n"
        "[HKEY_CLASSES_ROOT\\CLSID\\{00000000-0000-0000-0000-0000000000B3}\\InprocServer32]\n@=\"/x.so\"\n");
  }
  // Destroyed with the fixture, after TearDown, so a derived fixture can still release its
  // automation object while the server is registered.
  std::unique_ptr<TempRegistry> registry_;
};

TEST_F(OleTest, VariantsBecomeCells) {
  struct Row {
    VARTYPE vt;
    // The raw image of the payload, so that one field can carry an integer, a float's bits or a
    // currency. Negative 16-bit values pass through uint16_t first: -7 becomes 0xFFF9 with zeros
    // above it, not a sign-extended 64-bit number.
    uint64_t bytes;
    uint8_t type;  // of the cell
    double value;  // numbers and logicals
  };
  // A CY counts ten-thousandths, so 25000 / 10000 is the 2.5 expected below.
  CY cy{25000};  // 2.5
  float quarter = 0.25f;
  uint32_t quarterBits = 0;
  // Copies the bit pattern; a plain conversion of 0.25 to an integer would give 0.
  std::memcpy(&quarterBits, &quarter, 4);
  // clang-format off
  const Row rows[] = {
      {VT_I2,      uint64_t(uint16_t(-7)), kTypeInteger, -7},
      {VT_I4,      42,                     kTypeInteger, 42},
      {VT_R4,      quarterBits,            kTypeNumber,  0.25},
      {VT_CY,      uint64_t(cy.int64),     kTypeNumber,  2.5},
      {VT_BOOL,    uint64_t(uint16_t(-1)), kTypeLogical, 1},
      {VT_EMPTY,   0,                      kTypeNull,    0},
      {VT_NULL,    0,                      kTypeNull,    0},
      {VT_ERROR,   5,                      kTypeNull,    0},
      {VT_UNKNOWN, 0,                      kTypeLogical, 0},  // not in the table: false
      {VT_VARIANT, 0,                      kTypeLogical, 0},
  };
  // clang-format on
  for (const Row& r : rows) {
    VARIANT v;
    VariantInit(&v);
    v.vt = r.vt;
    // Overwrites the whole payload. No row owns a resource (the VT_UNKNOWN one carries a null
    // pointer), so the VARIANT needs no VariantClear.
    v.bytes = r.bytes;
    Cell c;
    VariantToValue(v, *c, GUID_NULL);
    EXPECT_EQ(c->type, r.type) << r.vt;
    if (r.type == kTypeInteger) {
      EXPECT_EQ(c->Int(), r.value) << r.vt;
    } else if (r.type == kTypeNumber) {
      EXPECT_DOUBLE_EQ(c->Num(), r.value) << r.vt;
    } else if (r.type == kTypeLogical) {
      EXPECT_EQ(c->ToLogical(), int(r.value)) << r.vt;
    }
  }
  VARIANT byte;
  VariantInit(&byte);
  // An unsigned byte becomes a one-character text and not a number: 65 gives "A".
  byte.vt = VT_UI1;
  byte.bVal = 65;
  Cell c;
  VariantToValue(byte, *c, GUID_NULL);
  EXPECT_EQ(std::u16string(c->View()), u"A");
  // A value by reference converts as the value it refers to.
  int32_t target = 9;
  VARIANT ref;
  VariantInit(&ref);
  // The flag is combined with the type of the target, which has to outlive the conversion. The
  // cell still holds the text "A" here, so the conversion also has to replace a value of another
  // type.
  ref.vt = VT_BYREF | VT_I4;
  ref.byref = &target;
  VariantToValue(ref, *c, GUID_NULL);
  EXPECT_EQ(c->type, kTypeInteger);
  EXPECT_EQ(c->Int(), 9);
}

TEST_F(OleTest, StatusesBecomeTheirErrors) {
  struct Row {
    uint32_t status;
    unsigned error;
    // Empty where the status has an error number of its own. Other statuses share error 368, and
    // the argument then carries the status as two halves of four hex digits: 0x80040005 gives
    // "8004:0005".
    const char16_t* argument;
  };
  // clang-format off
  const Row rows[] = {
      {0x80020001u, 352, u""},   {0x80020003u, 353, u""},  {0x80020005u, 355, u""},
      {0x80020009u, 359, u""},   {0x8002000Eu, 364, u""},  {0x80020011u, 367, u""},
      {0x8007000Eu, 107, u""},   {0x80030008u, 107, u""},
      {0x80040005u, 368, u"8004:0005"}, {0x80004005u, 368, u"8000:4005"},
  };
  // clang-format on
  for (const Row& r : rows) {
    try {
      RaiseOleError(static_cast<HRESULT>(r.status), nullptr, GUID_NULL);
      // Reached only when the call returns normally, which is a failure for each status in the
      // table.
      ADD_FAILURE() << std::hex << r.status << " raised nothing";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, r.error) << std::hex << r.status;
      EXPECT_EQ(e.argument, r.argument) << std::hex << r.status;
    }
  }
  // S_OK passes through without raising, so ErrorOf reports 0.
  EXPECT_EQ(ErrorOf([] { RaiseOleError(S_OK, nullptr, GUID_NULL); }), 0u);
  // The server's description is the argument; its texts are freed.
  EXCEPINFO info{};
  // Handed over to RaiseOleError, which frees the text and clears the field before it throws. The
  // record stands outside the try block so that the cleared field can still be looked at
  // afterwards.
  info.bstrDescription = SysAllocString(u"told");
  try {
    RaiseOleError(DISP_E_EXCEPTION, &info, GUID_NULL);
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.argument, u"told");
  }
  EXPECT_EQ(info.bstrDescription, nullptr);
}

TEST_F(OleTest, ServerFolderIsCutFromTheCommand) {
  std::u16string folder;
  const CLSID windowsName{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0xB1}};
  ASSERT_TRUE(FindServerFolder(windowsName, folder));
  // The switch and the file name are both cut off, and the folder keeps its closing separator.
  EXPECT_EQ(folder, u"C:\\Srv\\");
  const CLSID slashes{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0xB2}};
  ASSERT_TRUE(FindServerFolder(slashes, folder));
  // Here the slash both separates folders and starts a switch. Cutting the whole command at its
  // last slash would give "/opt/srv/y /", so the arguments have to be set aside before the file
  // name is cut.
  EXPECT_EQ(folder, u"/opt/srv/");
  const CLSID inProcessOnly{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0xB3}};
  // This class is registered with InprocServer32 alone, and a folder is taken only from a
  // LocalServer command.
  EXPECT_FALSE(FindServerFolder(inProcessOnly, folder));
}

TEST_F(OleTest, EnumerationPropertyHasItsValueList) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"Vorn.TestAuto", &clsid), S_OK);
  ISupports* object = CreateOleAutoObjectFromClsid(clsid);
  ISupports* members = GetMemberContainer(object)->NewEnum();
  auto* cursor = QueryAs<IEnumProps>(members, kIidEnumProps);
  ASSERT_NE(cursor, nullptr);
  bool seen = false;
  // First answers false for an empty enumeration. Skip stands in the loop header so that the
  // continue below still moves the cursor on.
  for (bool more = cursor->First(); more && !cursor->AtEnd(); cursor->Skip(1)) {
    if (cursor->CurrentName(128) != u"Color") continue;
    seen = true;
    EXPECT_EQ(cursor->CurrentType(), 8);
    const char* list = cursor->EnumString();
    // The entries are separated by zeros, so a plain C string comparison would stop after "0 -
    // Red". The explicit length takes in all three with their zeros: 8 + 10 + 9 = 27.
    ASSERT_NE(list, nullptr);
    // "\x80" is the euro sign of the ANSI code page.
    EXPECT_EQ(std::string(list, 27), std::string("0 - Red\0" "1 - Green\0" "2 - \x80uro\0" "\0", 27));
    // Both bits have to be set; whatever other flags the member has is ignored.
    EXPECT_EQ(cursor->CurrentFlags() & 0x400080u, 0x400080u);
  }
  // Without this the test would pass when no member is called Color, since the checks in the loop
  // would not run.
  EXPECT_TRUE(seen);
  members->Release();
  object->Release();
}

// The operations a control container uses: the value snapshot and the
// property lists, documentation and help, an event's arguments as cells.
class OleContainerTest : public OleTest {
 protected:
  void SetUp() override {
    // Has to come first: the ProgID below is looked up in the registry that the base fixture sets
    // up.
    OleTest::SetUp();
    RegisterApplicationServices(&app_);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"Vorn.TestAuto", &clsid), S_OK);
    object_ = CreateOleAutoObjectFromClsid(clsid);
    // A second interface of the object in object_. TearDown releases object_ alone, so auto_ must
    // not be used after that.
    auto_ = static_cast<IOle2AutoDispatch*>(object_->QueryInterface(kIidOle2AutoDispatch));
    ASSERT_NE(auto_, nullptr);
  }
  void TearDown() override {
    object_->Release();
    RegisterApplicationServices(nullptr);
  }
  uint32_t IdOf(const char16_t* name) {
    uint32_t id = 0;
    // The flags are 0, without kSlotCreate, so a misspelt name fails the test and does not quietly
    // become a new member.
    EXPECT_TRUE(GetMemberContainer(object_)->FindMember(Name(name), &id, 0)) << "no member";
    return id;
  }
  // A text member's text, a number member's value in parentheses.
  std::u16string Text(const char16_t* name) {
    Cell c;
    GetMemberContainer(object_)->GetMember(IdOf(name), *c);
    if (c->Is(kFlagCharacter)) return std::u16string(c->View());
    // The parentheses keep a number apart from a text with the same digits: the number 0 reads
    // "(0)", the text "0" reads "0". Fractions are cut off.
    const std::string n = "(" + std::to_string(static_cast<int>(c->ToDouble())) + ")";
    return std::u16string(n.begin(), n.end());
  }
  void Set(const char16_t* name, const char16_t* text) {
    Cell c;
    c->SetString(std::u16string_view(text));
    GetMemberContainer(object_)->SetMember(IdOf(name), *c);
  }
  // The server's own values, past the client and its snapshot (dispatch
  // ids 1 Name, 4 Color).
  std::u16string ServerName() {
    VARIANT self, result;
    auto_->AsVariant(self);
    VariantInit(&result);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(self.pdispVal->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    // The text is copied by its stored length before VariantClear frees the BSTR.
    std::u16string text(result.bstrVal, SysStringLen(result.bstrVal));
    VariantClear(&result);
    return text;
  }
  int32_t ServerColor() {
    VARIANT self, result;
    auto_->AsVariant(self);
    VariantInit(&result);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(self.pdispVal->Invoke(4, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    return result.lVal;
  }
  void SetServerName(const char16_t* text) {
    VARIANT self, argument;
    auto_->AsVariant(self);
    VariantInit(&argument);
    argument.vt = VT_BSTR;
    argument.bstrVal = SysAllocString(text);
    // The IDispatch convention for a property put: the new value is passed as a named argument
    // with this reserved id.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&argument, &named, 1, 1};
    EXPECT_EQ(self.pdispVal->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr), S_OK);
    // Invoke leaves its arguments with the caller, so the BSTR is freed here.
    VariantClear(&argument);
  }
  testing::TestApplication app_;
  ISupports* object_ = nullptr;
  IOle2AutoDispatch* auto_ = nullptr;
};

TEST_F(OleContainerTest, SnapshotAndPropertyLists) {
  // Taken while the server's Name is still empty. The next line then changes the server directly,
  // so snapshot and server differ, and the read that follows shows which of them answers.
  auto_->CacheValues();
  SetServerName(u"server");
  EXPECT_EQ(Text(u"Name"), u"") << "a property not assigned since reads its snapshot";
  Set(u"Name", u"xyz");
  EXPECT_EQ(Text(u"Name"), u"xyz");

  // Only what was assigned since the snapshot is listed, under its name.
  ISupports* written = NewAssocArrayObject();
  auto_->WritePropertiesTo(written);
  CAssociativeArray* list = AssocArrayOf(written);
  EXPECT_EQ(list->KeyCount(), 1);
  const std::u16string name = u"Name";
  EXPECT_TRUE(list->IsKey(&name));
  written->Release();

  // Reading a list puts the snapshot back first, then assigns the entries
  // that name server members.
  ISupports* read = NewAssocArrayObject();
  CAssociativeArray* entries = AssocArrayOf(read);
  // Color is a member of the server and Nope is not; the unknown entry has to be passed over
  // without spoiling the rest of the list.
  for (auto [key, value] : {std::pair{u"Color", 0}, std::pair{u"Nope", 5}}) {
    Cell k, v;
    k->SetString(std::u16string_view(key));
    v->SetInt(value);
    const VarType* keys[] = {&*k};
    uint32_t slot = 0;
    // Makes or finds the entry for a one-part key and yields its slot, which IndexPutValue then
    // fills. The key array holds a pointer to k, so k has to live until this call is done.
    ASSERT_TRUE(entries->IndexIdOfKey(1, keys, &slot, 8));
    entries->IndexPutValue(slot, *v);
  }
  auto_->ReadPropertiesFrom(read);
  read->Release();
  // Color is checked at the server and through the client. Name is not in the list, so it falls
  // from "xyz" back to the empty text of the snapshot.
  EXPECT_EQ(ServerColor(), 0);
  EXPECT_EQ(Text(u"Color"), u"(0)");
  EXPECT_EQ(ServerName(), u"") << "the snapshot put back";
}

TEST_F(OleContainerTest, DocumentationHelpAndEventArguments) {
  std::u16string name, text, file;
  DWORD context = 7;
  ASSERT_TRUE(auto_->GetMemberDocumentation(IdOf(u"Name"), name, text, file, context));
  EXPECT_EQ(name, u"Name");
  EXPECT_EQ(text, u"The object's name");
  EXPECT_TRUE(auto_->GetMemberDocumentation(IdOf(u"onName"), name, text, file, context));
  EXPECT_EQ(name, u"onName") << "an event keeps the name it was given";
  EXPECT_FALSE(auto_->GetMemberDocumentation(0x12345, name, text, file, context));

  // Help on the current member: its documentation in a box, else a beep.
  ISupports* members = GetMemberContainer(object_)->NewEnum();
  auto* cursor = QueryAs<IEnumProps>(members, kIidEnumProps);
  // The counter runs on for the whole process, so the test compares with its value at the start.
  const UINT beeps = MessageBeepCount();
  for (bool more = cursor->First(); more && !cursor->AtEnd(); cursor->Skip(1)) {
    const std::u16string current = cursor->CurrentName(128);
    if (current == u"Name") {
      // 1 means that a box was shown, 0 that there was no documentation to show and it beeped.
      EXPECT_EQ(cursor->HelpOnCurrent(), 1);
    } else if (current == u"Count") {
      EXPECT_EQ(cursor->HelpOnCurrent(), 0);
    }
  }
  members->Release();
  // Fatal on a mismatch, because the next line reads the first box.
  ASSERT_EQ(app_.boxes.size(), 1u);
  EXPECT_EQ(app_.boxes[0], u"The object's name");
  EXPECT_EQ(MessageBeepCount(), beeps + 1);

  // The event "Changed" (one parameter) and one the server does not have.
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_I4;
  argument.lVal = 42;
  DISPPARAMS params{&argument, nullptr, 1, 0};
  Cell cell;
  // The last argument is the first of as many cells as the event has arguments; with one argument
  // a single cell is enough.
  ASSERT_TRUE(auto_->EventArgsToCells(2, params, &*cell));
  EXPECT_EQ(cell->Int(), 42);
  // An event id that the server does not know is answered with false and raises nothing.
  EXPECT_FALSE(auto_->EventArgsToCells(99, params, &*cell));
}

}  // namespace
}  // namespace vorn
