/*
 * Builds a small class from static tables and checks the language object that wraps its component.
 * The tables are registered first, then ClassMapOf turns the descriptor into a map of names to
 * member ids, and NewClassObject joins that map to a Widget. Tests look up an id by name and read
 * or write through it, which leads to an accessor, a bound routine, an event handler or the
 * dynamic bag. The fixture counts live components, so a reference left behind by a test shows in
 * TearDown. The last tests check class maps and resource texts without an object.
 */
#include "engine/objects/auto_dispatch.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/objects/object_base.h"
#include "engine/services/memory_blocks.h"
#include "tests/engine/objects/object_test_support.h"

namespace vorn {
namespace {

// The component behind a test class: a count and a mode reached through the
// made-up interface 900; it also answers the numbers of the bag and of
// IProperties with itself, so that the order of the language object's
// answers shows.
constexpr int kIidTestProps = 900;
// The counter behind alive belongs to the fixture and must outlive the component. QueryInterface
// hands out this without adding a reference, so a caller does not own the answer.
struct Widget final : CSupports {
  int32_t count = 0;
  int32_t mode = 0;
  int* alive;
  explicit Widget(int* a) : alive(a) { ++*alive; }
  ~Widget() override { --*alive; }
  ISupports* QueryInterface(int id) override {
    switch (id) {
      case kIidTestProps: case kIidSelf: case kIidMemberContainer: case kIidNotify:
      case kIidDispatchBag: case kIidProperties: case kIidBag:
        return this;
      default:
        return nullptr;
    }
  }
};

// One function serves both directions: a nonzero set stores the value, zero reads it. The cast is
// unchecked and relies on the interface being a Widget, as the one component here that answers
// kIidTestProps is.
intptr_t CountAccessor(ISupports* iface, AccessorValue* v, int set) {
  auto* w = static_cast<Widget*>(iface);
  if (set)
    w->count = v->integer;
  else
    v->integer = w->count;
  return 0;
}
intptr_t ModeAccessor(ISupports* iface, AccessorValue* v, int set) {
  auto* w = static_cast<Widget*>(iface);
  if (set)
    w->mode = v->integer;
  else
    v->integer = w->mode;
  return 0;
}
void Ping(ISupports*, CVar& result, uint32_t, CVar* const*) { result.SetInt(7); }

// clang-format off
const MemberRecord kWidgetRows[] = {
    //       number  name       cat  type                flags  interface      op  default      texts
    Property(9000,   u"count",  0,   kMemberInteger,     0,     kIidTestProps, 0),
    Property(9001,   u"mode",   0,   kMemberEnumeration, 0x200, kIidTestProps, 1, {0, 0, nullptr}, 9000),
    Property(9002,   u"depth",  0,   kMemberInteger,     0,     kIidTestProps, 0),
};
// The order sets the ids, from 1: the two name records take 1 and 2, count 3, mode 4 and depth 5.
// Moving an entry changes the ids the tests expect.
const uint16_t kWidgetMembers[] = {kRecordClassName, kRecordBaseClassName, 9000, 9001, 9002, kEndOfMembers};
const uint32_t kPingTypes[] = {kTypeInteger};
const MethodSignature kPingSignature = {1, kPingTypes};
// Methods are numbered from 0 in this order, and the events continue after them: count 0, ping 1,
// poke 2, then event 5 gets 3 and event 6 gets 4. The row with a null name ends the table.
const MethodRecord kWidgetMethods[] = {
    {-1, u"count", kIidTestProps, Ping, &kPingSignature, 0, 0},   // hides the property count
    {-1, u"ping",  kIidTestProps, Ping, &kPingSignature, 0, 0},
    {-1, u"poke",  kIidTestProps, Ping, &kPingSignature, 0, 0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
const int32_t kWidgetEvents[] = {5, 6, kEndOfEvents};  // 6 is named like the method poke
// clang-format on
ClassDescriptor widgetClass = {u"Widget", kWidgetMembers, kWidgetMethods, kWidgetEvents, nullptr};

uint16_t TestEventName(int32_t n) { return InternNameString(n == 6 ? u"poke" : u"onPing"); }

class BuiltinObject : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The flag keeps the rows from being added again if the suite is set up a second time in the
    // same process.
    static bool added = false;
    if (!added) AddMemberRecords(kWidgetRows, std::size(kWidgetRows));
    added = true;
    // The operation number matches the op column of the rows. Both count and depth use operation
    // 0, so depth reaches the widget's count although the method count hides the property of that
    // name.
    RegisterInterfaceOperation(kIidTestProps, 0, CountAccessor);
    RegisterInterfaceOperation(kIidTestProps, 1, ModeAccessor);
    // The length must be given, since a plain literal would end at the first zero. The texts and
    // the zeros between them make 23 characters, and the 24th is the zero after "four".
    RegisterTextResource(9000, std::string("zero\0one\0two\0three\0four", 24));
  }
  void SetUp() override {
    InitNameTable();
    InitObjectNameId();
    Errors() = ErrorState{};
    // This has to come before ClassMapOf, because the map finds events by name and the class lists
    // just their numbers.
    SetEventNameIdSource(TestEventName);
    widget_ = new Widget(&alive_);
    object_ = NewClassObject(widget_, ClassMapOf(widgetClass));
    widget_->Release();  // the language object holds the component
  }
  void TearDown() override {
    if (object_) object_->Release();
    EXPECT_EQ(alive_, 0);
    SetEventNameIdSource(nullptr);
  }
  // Looks up without creating, so an unknown name fails the test instead of landing in the bag.
  // The helper still returns 0 then, and the test runs on.
  uint32_t Id(const char16_t* name) {
    uint32_t id = 0;
    EXPECT_TRUE(object_->FindMember(Name(name), &id, 0)) << "no member";
    return id;
  }
  void Put(uint32_t id, int32_t value) {
    Cell v;
    v->SetInt(value);
    object_->SetMember(id, *v);
  }
  int alive_ = 0;
  Widget* widget_ = nullptr;
  CAutoDispatch* object_ = nullptr;
};

TEST_F(BuiltinObject, ClassMapIdsAndTheLastEntryWins) {
  EXPECT_EQ(Id(u"className"), 1u) << "the first member has id 1";
  EXPECT_EQ(Id(u"MODE"), Id(u"Mode"));
  EXPECT_EQ(Id(u"mode"), 4u);
  EXPECT_EQ(Id(u"count"), kMemberRoutineBit | 0) << "a method hides a property";
  EXPECT_EQ(Id(u"ping"), kMemberRoutineBit | 1);
  EXPECT_EQ(Id(u"onPing"), kMemberRoutineBit | 3);
  // The name poke belongs to method 2 and to the second event. The three methods come first, so
  // the event's number is 3 + 1 = 4, and the later entry wins.
  EXPECT_EQ(Id(u"poke"), kMemberRoutineBit | 4) << "an event hides a method";
  EXPECT_EQ(PropertyPosition(object_->Map(), 9001), 4);
  EXPECT_EQ(PropertyPosition(object_->Map(), 9999), -1);
  uint32_t id = 0;
  EXPECT_TRUE(object_->FindMember(Name(u"extra"), &id, kSlotCreate));
  EXPECT_EQ(id, kMemberDynamicBit) << "names the class lacks go to the bag";
}

TEST_F(BuiltinObject, PropertiesGoThroughTheirAccessorsAndValueTypes) {
  Put(Id(u"depth"), 12);
  EXPECT_EQ(widget_->count, 12);
  Cell v;
  object_->GetMember(Id(u"depth"), *v);
  EXPECT_EQ(v->type, kTypeInteger);
  EXPECT_EQ(v->Int(), 12);
  object_->GetMember(Id(u"className"), *v);
  EXPECT_EQ(std::u16string(v->View()), u"WIDGET");
  EXPECT_EQ(ErrorOf([&] { Put(Id(u"className"), 1); }), 282u);
}

TEST_F(BuiltinObject, AnEnumerationOfFiveTextsTakesZeroToFour) {
  const uint32_t mode = Id(u"mode");
  Put(mode, 4);
  EXPECT_EQ(widget_->mode, 4);
  EXPECT_EQ(ErrorOf([&] { Put(mode, 5); }), 192u);
  EXPECT_EQ(ErrorOf([&] { Put(mode, -1); }), 192u);
  // The range is checked before the accessor runs, so the refused 5 and -1 leave the earlier value
  // in place.
  EXPECT_EQ(widget_->mode, 4);
}

TEST_F(BuiltinObject, QueryOrderPropertiesThenTheBagThenTheInnerObject) {
  SetNotifySinkFactory(nullptr);  // bags without a sink factory have no sink
  // The object has several interface bases, each possibly at its own address, so the expected
  // pointer is formed through the particular base that should answer.
  EXPECT_EQ(object_->QueryInterface(kIidProperties), static_cast<ISupports*>(static_cast<IProperties*>(object_)));
  EXPECT_EQ(object_->QueryInterface(kIidMemberContainer), static_cast<ISupports*>(static_cast<IBDispatch*>(object_)));
  EXPECT_EQ(object_->QueryInterface(kIidDispatchBag), static_cast<ISupports*>(static_cast<IBDispatchBag*>(object_)));
  EXPECT_EQ(object_->QueryInterface(kIidBag), object_->Self());
  // The widget would answer this number with itself. A null result shows that the bag's answer is
  // final even when it has nothing to give.
  EXPECT_EQ(object_->QueryInterface(kIidNotify), nullptr) << "the bag's number never reaches the inner object";
  EXPECT_EQ(object_->QueryInterface(kIidSelf), widget_);
  object_->ReleaseObject();
  EXPECT_EQ(alive_, 0) << "releasing the language object releases its component";
  EXPECT_EQ(object_->QueryInterface(kIidSelf), nullptr);
  EXPECT_NE(object_->QueryInterface(kIidMemberContainer), nullptr);
  Cell v;
  EXPECT_EQ(ErrorOf([&] { object_->GetMember(4, *v); }), 281u);
  EXPECT_EQ(ErrorOf([&] { object_->GetDynamicFlags(4); }), 281u);
}

TEST_F(BuiltinObject, MethodsReadAsBoundRoutinesAndEventsAsNullRoutines) {
  Cell v;
  object_->GetMember(Id(u"ping"), *v);
  EXPECT_EQ(v->type, kTypeFunctionPointer);
  EXPECT_EQ(v->GetFunctionPointer(), Name(u"WIDGET::PING"));
  // The value carries the routine's name together with the object it was read from, so it can be
  // called later without a new member lookup.
  EXPECT_EQ(v->Ptr<ISupports>(1), object_->Self());
  const CExternFunction* routine = FindExternFunction(Name(u"WIDGET::PING"));
  ASSERT_NE(routine, nullptr);
  EXPECT_EQ(routine->kind, kNativeInterfaceRoutine);
  Cell result;
  CallExternFunction(*routine, object_->Self(), *result, 0, nullptr);
  EXPECT_EQ(result->Int(), 7);
  object_->GetMember(Id(u"onPing"), *v);
  EXPECT_EQ(v->type, kTypeNullCode);
}

TEST_F(BuiltinObject, CodeblocksOnEventsAndMethods) {
  void* block = MemBlockAlloc(32, 5);
  Cell code;
  code->SetCodeblock(block, nullptr);
  // The block's count is 1 after this. Each later count is read against that: 2 while a handler or
  // method holds the block too, 1 once it has been let go.
  MemBlockRelease(block);  // the cell holds the block now
  const uint32_t onPing = Id(u"onPing"), ping = Id(u"ping");

  EXPECT_EQ(object_->HasEventHandler(5), 0);
  object_->SetMember(onPing, *code);
  EXPECT_EQ(object_->HasEventHandler(5), 1);
  EXPECT_EQ(MemBlockRefCount(block), 2u);
  Cell none;
  none->SetFixedString(kTypeNullCode, 0);
  object_->SetMember(onPing, *none);
  EXPECT_EQ(object_->HasEventHandler(5), 0);
  EXPECT_EQ(MemBlockRefCount(block), 1u) << "clearing the handler releases the codeblock";
  EXPECT_EQ(ErrorOf([&] {
              Cell yes;
              yes->SetLogical(1);
              object_->SetMember(onPing, *yes);
            }),
            192u);

  EXPECT_EQ(object_->RoutineKind(ping), 2);
  object_->SetMember(ping, *code);
  EXPECT_EQ(object_->RoutineKind(ping), 3);
  uint64_t binding = 0;
  // RestoreMethod returns the kind that was in force, 3 for a codeblock, and stores the name of
  // the class's own routine. Afterwards the kind is 2 again and the codeblock's reference is gone.
  EXPECT_EQ(object_->RestoreMethod(ping, &binding), 3);
  EXPECT_EQ(binding, Name(u"WIDGET::PING"));
  EXPECT_EQ(object_->RoutineKind(ping), 2);
  EXPECT_EQ(MemBlockRefCount(block), 1u);
}

TEST_F(BuiltinObject, ProtectedMembersFromOutside) {
  object_->ProtectMember(Name(u"mode"));
  object_->ProtectMember(Name(u"ping"));
  // Cleared first, so that the true found below comes from the refused read. Finding a protected
  // name still works; it is reading or writing the member that raises 374.
  ProtectedTouched() = false;
  Cell v;
  EXPECT_EQ(ErrorOf([&] { object_->GetMember(Id(u"mode"), *v); }), 374u);
  EXPECT_TRUE(ProtectedTouched());
  EXPECT_EQ(ErrorOf([&] { Put(Id(u"mode"), 1); }), 374u);
  EXPECT_EQ(ErrorOf([&] { object_->GetMember(Id(u"ping"), *v); }), 374u);
  // Inside mode lifts the protection for the object. The previous mode is kept and put back, so
  // that nested uses do not end it too early.
  const int previous = object_->EnterInsideMode();
  object_->GetMember(Id(u"mode"), *v);
  EXPECT_EQ(v->type, kTypeInteger);
  object_->SetInsideMode(previous);
}

TEST_F(BuiltinObject, BaselineAndChangedMembers) {
  object_->MarkBaseline(0);
  Put(Id(u"depth"), 3);
  // These calls take the record numbers of the member table, not the ids that Id returns.
  // SetMemberChanged returns the state before the change.
  EXPECT_EQ(object_->IsMemberChanged(9002), 1);
  EXPECT_EQ(object_->IsMemberChanged(9001), 0);
  EXPECT_EQ(object_->SetMemberChanged(9002, 0), 1);
  EXPECT_EQ(object_->IsMemberChanged(9002), 0);
}

TEST_F(BuiltinObject, LiveInstancesByClassName) {
  EXPECT_EQ(FindNamedInstance(u"NoSuchClassName", false, nullptr), nullptr);
  ISupports* found = FindNamedInstance(u"widget", false, nullptr);
  EXPECT_EQ(found, object_->Self());
  Cell given;
  given->SetObject(found);
  // The search returned a reference of its own. It can go once the cell holds the object; kept, it
  // would leave the widget alive in TearDown.
  found->Release();
  EXPECT_EQ(FindNamedInstance(u"widget", true, &*given), nullptr) << "the given instance is never the answer";
}

TEST(ClassMaps, IdRangesOfALargeClass) {
  InitNameTable();
  static std::vector<std::u16string> names;
  static std::vector<MemberRecord> rows;
  static std::vector<uint16_t> members;
  static std::vector<MethodRecord> methods;
  static std::vector<int32_t> events;
  if (rows.empty()) {
    // The records keep raw pointers into these strings, so the vector must not move them. The 58 +
    // 15 = 73 names fit in the reserved 200, and the static vectors live as long as the map that
    // is kept.
    names.reserve(200);
    for (uint32_t i = 0; i < 58; ++i) {
      names.push_back(u"prop" + std::u16string(1, char16_t(u'A' + i / 26)) + char16_t(u'a' + i % 26));
      rows.push_back(Property(9100 + i, names.back().c_str(), 0, kMemberInteger, 0, kIidTestProps, 0));
      members.push_back(static_cast<uint16_t>(9100 + i));
    }
    members.push_back(kEndOfMembers);
    AddMemberRecords(rows.data(), rows.size());
    for (int i = 0; i < 15; ++i) {
      names.push_back(u"method" + std::u16string(1, char16_t(u'a' + i)));
      methods.push_back({-1, names.back().c_str(), kIidTestProps, Ping, &kPingSignature, 0, 0});
    }
    methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
    for (int i = 0; i < 28; ++i) events.push_back(40 + i);
    events.push_back(kEndOfEvents);
  }
  static ClassDescriptor big = {u"BigClass", members.data(), methods.data(), events.data(), nullptr};
  CDispatchMap* map = ClassMapOf(big);
  EXPECT_EQ(map->PropertyCount(), 58);
  EXPECT_EQ(map->MethodCount(), 15);
  EXPECT_EQ(map->EventCount(), 28);
  uint32_t id = 0;
  ASSERT_TRUE(ClassMapLookup(map, InternNameString(names[0]), &id));
  EXPECT_EQ(id, 1u);
  ASSERT_TRUE(ClassMapLookup(map, InternNameString(names[57]), &id));
  EXPECT_EQ(id, 58u);
  ASSERT_TRUE(ClassMapLookup(map, InternNameString(u"methoda"), &id));
  EXPECT_EQ(id, 0x8000u);
  ASSERT_TRUE(ClassMapLookup(map, InternNameString(u"methodo"), &id));
  EXPECT_EQ(id, 0x800Eu);
  ASSERT_TRUE(ClassMapLookup(map, EventNameId(40), &id));
  EXPECT_EQ(id, 0x800Fu);
  ASSERT_TRUE(ClassMapLookup(map, EventNameId(67), &id));
  // Methods take 0x8000 to 0x800E, so events start at 0x800F. Event 67 is the 28th: 15 + 27 = 42,
  // or 0x2A.
  EXPECT_EQ(id, 0x802Au);
  EXPECT_EQ(map->NamesByPosition().size(), 28u + 15u + 58u);
  EXPECT_EQ(map->NamesByPosition()[0], EventNameId(40)) << "events first, then methods, then properties";
  EXPECT_EQ(ClassMapOf(big), map) << "made once and kept";
  EXPECT_EQ(BaseClassOf(map->ClassNameId()), -1);
}

TEST(ClassMaps, ResourceTextsWithoutALibrary) {
  EXPECT_STREQ(LoadResourceText(149), "0 - Normal");
  EXPECT_STREQ(LoadResourceText(150), "0 - Large Icon");
  EXPECT_EQ(LoadResourceText(151), nullptr);
  RegisterTextResource(9001, std::string("a\0b\0c", 5));
  // The last text needs no zero after it: the five characters hold two separators and count as
  // three texts.
  EXPECT_EQ(EnumerationTextCount(9001), 3u);
}

}  // namespace
}  // namespace vorn
