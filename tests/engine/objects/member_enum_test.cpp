// Member enumeration: the order designers save in (buckets, newest first),
// names of numeric keys, moving before the first and past the last member
// on both kinds of cursor, built-in objects' members before their dynamic
// ones, parameter texts, the saved-or-not decision against defaults and the
// baseline, the Enum object, and the reference-text walkers.
#include "engine/objects/member_enum.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_registry.h"
#include "tests/engine/objects/object_test_support.h"

namespace vorn {
namespace {

// A component with one integer property that has a default (0x200).
constexpr int kIidGauge = 901;
// Stands in for a native component. A nonzero form makes it answer the form interface too, so one
// class serves as a plain component and as the top of a reference text. The pointer is handed out
// without an added reference.
struct Gauge final : CSupports {
  int32_t level = 5;
  ISupports* QueryInterface(int id) override { return id == kIidGauge || (form && id == kIidForm) ? this : nullptr; }
  int form = 0;
};
// One routine serves both directions: set nonzero copies the value into level, zero copies level
// out. The cast relies on being registered for kIidGauge only.
intptr_t LevelAccessor(ISupports* iface, AccessorValue* v, int set) {
  auto* g = static_cast<Gauge*>(iface);
  if (set)
    g->level = v->integer;
  else
    v->integer = g->level;
  return 0;
}
void Noop(ISupports*, CVar&, uint32_t, CVar* const*) {}

// clang-format off
const MemberRecord kGaugeRows[] = {
    //       number  name       cat  type            flags  interface  op  default
    Property(19100,   u"level",  2,   kMemberInteger, 0x200, kIidGauge, 0,  {5, 0, nullptr}),
};
// The class cursor lists the properties in the order of this array, so changing it changes the
// names expected by the moving tests.
const uint16_t kGaugeMembers[] = {kRecordClassName, kRecordBaseClassName, 19100, kEndOfMembers};
// Three types give only two parameter names: the method test expects param1,param2 for a signature
// with a count of 3.
const uint32_t kThreeTypes[] = {kTypeInteger, kTypeInteger, kTypeInteger};
const MethodSignature kTwoArguments = {3, kThreeTypes};
const MethodRecord kGaugeMethods[] = {
    {-1, u"reset", kIidGauge, Noop, &kTwoArguments, 0, 0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
const int32_t kGaugeEvents[] = {41, 29, kEndOfEvents};
// clang-format on
ClassDescriptor gaugeClass = {u"Gauge", kGaugeMembers, kGaugeMethods, kGaugeEvents, nullptr};

// The enumerator's cursor, released with it.
struct Cursor {
  // The enumerator holds the only reference this struct releases; props is a second view of it and
  // dies with it. It must stay declared before props, because members are initialised in
  // declaration order and props is queried from it.
  ISupports* enumerator;
  IEnumProps* props;
  explicit Cursor(ISupports* object)
      : enumerator(GetMemberContainer(object)->NewEnum()), props(QueryAs<IEnumProps>(enumerator, kIidEnumProps)) {}
  ~Cursor() { enumerator->Release(); }
  IEnumProps* operator->() { return props; }
  // Walks the whole cursor and leaves it past the last member. The moving test relies on that when
  // it steps back by one right after the listing.
  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (props->First(); !props->AtEnd(); props->Skip(1)) names.push_back(props->CurrentName(255));
    return names;
  }
};

class MemberEnumTest : public ::testing::Test {
 protected:
  // Runs once for the suite. The row and the accessor have to be registered before a Gauge is
  // used: the member array names the property by 19100, and the row finds LevelAccessor through
  // kIidGauge and operation 0.
  static void SetUpTestSuite() {
    InitInterpreter();
    InitCompiler();
    AddMemberRecords(kGaugeRows, std::size(kGaugeRows));
    RegisterInterfaceOperation(kIidGauge, 0, LevelAccessor);
  }
  // Each object in made_ carries the one reference its creation gave. The members are cut loose
  // before that reference is dropped, since a form and its entry hold each other and counting
  // alone would not free them.
  void TearDown() override {
    for (ISupports* o : made_) {
      ReleaseRoutine(o);  // breaks the parent/child cycles
      o->Release();
    }
  }
  // The returned pointer is borrowed: made_ keeps the reference, so tests must not release it.
  ISupports* Plain() {
    made_.push_back(NewPlainObject()->Self());
    return made_.back();
  }
  // The form switch is set before the object is built around the gauge. The gauge's creation
  // reference is then dropped, leaving the object as its holder.
  CAutoDispatch* Built(int form = 0) {
    auto* gauge = new Gauge();
    gauge->form = form;
    CAutoDispatch* object = NewClassObject(gauge, ClassMapOf(gaugeClass));
    gauge->Release();
    made_.push_back(object->Self());
    return object;
  }
  static void PutText(ISupports* object, const char16_t* name, const char16_t* text) {
    Cell c;
    c->SetString(text);
    Put(object, name, *c);
  }
  static void PutObject(ISupports* object, const char16_t* name, ISupports* member) {
    Cell c;
    c->SetObject(member);
    Put(object, name, *c);
  }
  std::vector<ISupports*> made_;
};

TEST_F(MemberEnumTest, BagMembersComeInBucketOrderNewestFirst) {
  // Names interned one after the other share a bucket (ids within one 16).
  ISupports* o = Plain();
  const char16_t* names[] = {u"ENUMA", u"ENUMB", u"ENUMC"};
  for (const char16_t* n : names) Name(n);
  // The bucket is (id / 16) % 17, so ids with the same quotient by 16 share one. If the three
  // names straddled a multiple of 16, the order checked below would not be about one bucket.
  ASSERT_EQ(Name(u"ENUMA") / 16, Name(u"ENUMC") / 16) << "fixture: one bucket";
  for (const char16_t* n : names) PutInt(o, n, 1);
  Cursor cursor(o);
  EXPECT_EQ(cursor.Names(), (std::vector<std::u16string>{u"ENUMC", u"ENUMB", u"ENUMA"}));

  // Names of another bucket come by bucket, not by creation.
  ISupports* p = Plain();
  // Twenty fillers push the next new id at least one group of 16 further on. With successive ids
  // ENUMLATE lies 23 after ENUMA, which raises the quotient by one or two and so changes the
  // remainder by 17.
  for (int i = 0; i < 20; ++i) Name((u"ENUMPAD" + std::u16string(1, char16_t(u'A' + i))).c_str());
  const uint16_t late = Name(u"ENUMLATE");  // a later bucket than ENUMA's
  ASSERT_NE((late / 16) % 17, (Name(u"ENUMA") / 16) % 17);
  PutInt(p, NameTableText(late), 1);
  PutInt(p, u"ENUMA", 1);
  // The expected order is computed, because a later id can wrap round to an earlier bucket: id 271
  // gives 16 % 17 = 16, while id 272 gives 17 % 17 = 0.
  const bool lateFirst = (late / 16) % 17 < (Name(u"ENUMA") / 16) % 17;
  Cursor second(p);
  const std::vector<std::u16string> listed = second.Names();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], lateFirst ? std::u16string(NameTableText(late)) : u"ENUMA");
}

TEST_F(MemberEnumTest, NumericKeysAreNamedByTheirIndex) {
  ISupports* o = Plain();
  // Index 3 is listed as [3], while the negative index yields an empty name. Both are still
  // members, so the listing has two entries.
  for (int16_t index : {3, -1}) {
    Cell key, value;
    key->SetInt(index);
    value->SetInt(1);
    const VarType* keys[] = {&*key};
    uint32_t id = 0;
    ASSERT_TRUE(GetMemberContainer(o)->ElementMemberId(1, keys, &id, kSlotCreate));
    GetMemberContainer(o)->SetMember(id, *value);
  }
  Cursor cursor(o);
  std::vector<std::u16string> names = cursor.Names();
  // Sorting makes the check independent of the buckets the two keys fall into; the empty name
  // sorts first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"", u"[3]"}));
}

TEST_F(MemberEnumTest, MovingBeforeTheFirstAndPastTheLastMember) {
  ISupports* o = Plain();
  PutInt(o, u"ONLYA", 1);
  PutInt(o, u"ONLYB", 2);
  Cursor plain(o);
  ASSERT_TRUE(plain->First());
  const std::u16string first = plain->CurrentName(255);
  // A step back from the first member answers 0 and sets the beginning mark, but the cursor does
  // not leave the member. Even a step of 0 then clears the mark.
  EXPECT_EQ(plain->Skip(-1), 0);
  EXPECT_TRUE(plain->IsAtBeginning());
  EXPECT_EQ(plain->CurrentName(255), first) << "stays on the first member";
  plain->Skip(0);
  EXPECT_FALSE(plain->IsAtBeginning()) << "every move clears the mark";
  plain->Last();
  EXPECT_EQ(plain->Skip(1), 1) << "a name-map cursor answers the step it made";
  EXPECT_TRUE(plain->IsAtEnd());

  // A built-in object: its class cursor comes first.
  CAutoDispatch* gauge = Built();
  PutInt(gauge->Self(), u"EXTRA", 1);
  Cursor built(gauge->Self());
  // The built-in part lists events, then methods, then properties. EXTRA, which belongs to this
  // object and not to its class, follows them all.
  EXPECT_EQ(built.Names(), (std::vector<std::u16string>{u"onClick", u"canClose", u"reset", u"className",
                                                         u"baseClassName", u"level", u"EXTRA"}));
  // The listing has left the cursor past EXTRA. One step back lands on level, the last class
  // member, and not on EXTRA.
  EXPECT_EQ(built->Skip(-1), 1);
  EXPECT_EQ(built->CurrentName(255), u"level") << "back from the end skips the dynamic members";
  built->First();
  // Two events come first, so two steps from the start reach the method reset.
  built->Skip(2);
  EXPECT_EQ(built->CurrentType(), kEnumTypeMethod);
  EXPECT_EQ(built->ParameterText(255), u"param1,param2");
  built->First();
  EXPECT_EQ(built->CurrentType(), kEnumTypeEvent);
  built->Skip(1);
  EXPECT_EQ(built->DefaultHandlerText(255), u"return true") << "canClose answers a logical";
}

TEST_F(MemberEnumTest, AClassCursorAnswersZeroPastItsLastMember) {
  CAutoDispatch* gauge = Built();
  Cursor cursor(gauge->Self());
  cursor->Last();
  EXPECT_EQ(cursor->CurrentName(255), u"level");
  // With no dynamic members the class cursor alone decides the answer: 0 for the step past the
  // end, where the name-map cursor of a plain object answers 1. Callers should use IsAtEnd rather
  // than this count to detect the end.
  EXPECT_EQ(cursor->Skip(1), 0);
  EXPECT_TRUE(cursor->IsAtEnd());
}

TEST_F(MemberEnumTest, APropertyEqualToItsDefaultIsNotSavedUntilWritten) {
  CAutoDispatch* gauge = Built();
  Cursor cursor(gauge->Self());
  // Puts the cursor on level by name and leaves it there. The checks that follow reuse that
  // position, so each IsStreamed answer reflects the object's state at the time of the call.
  auto toLevel = [&] {
    for (cursor->First(); !cursor->AtEnd() && cursor->CurrentName(255) != u"level";) cursor->Skip(1);
  };
  toLevel();
  EXPECT_EQ(cursor->IsStreamed(), 0) << "equal to the default";
  Cell cell;
  // The 5 comes from the row's default value, which equals the initial level of a new Gauge.
  EXPECT_EQ(cursor->GetDefaultValue(*cell), 1);
  EXPECT_EQ(cell->ToLong(), 5);
  PutInt(gauge->Self(), u"level", 6);
  EXPECT_EQ(cursor->IsStreamed(), 1) << "differs from the default";
  gauge->MarkBaseline(0);
  EXPECT_EQ(cursor->IsStreamed(), 0) << "unchanged since the baseline";
  // Writes the same 6 again. The property still counts as changed, so after a baseline it is the
  // write that matters and not a difference in value.
  PutInt(gauge->Self(), u"level", 6);
  EXPECT_EQ(cursor->IsStreamed(), 1) << "written after the baseline";
}

TEST_F(MemberEnumTest, TheEnumObjectReadsTheCursor) {
  ISupports* o = Plain();
  PutInt(o, u"ENUMVAL", 42);
  ISupports* enumerator = GetMemberContainer(o)->NewEnum();
  // From here the reference is released through enumObject at the end of the test; releasing
  // enumerator as well would drop it twice.
  ISupports* enumObject = enumerator->QueryInterface(kIidMemberContainer);  // takes the reference over
  ASSERT_NE(enumObject, nullptr);
  Cell name, eot, value, type;
  ASSERT_TRUE(GetMemberByName(enumObject, u"name", *name));
  EXPECT_EQ(name->View(), u"ENUMVAL");
  ASSERT_TRUE(GetMemberByName(enumObject, u"value", *value));
  EXPECT_EQ(value->ToLong(), 42);
  ASSERT_TRUE(GetMemberByName(enumObject, u"type", *type));
  EXPECT_EQ(type->ToLong(), kEnumTypeDynamic);
  ASSERT_TRUE(GetMemberByName(enumObject, u"eot", *eot));
  EXPECT_FALSE(eot->ToLogical());
  // Moves the cursor underneath the Enum object. The next read of eot sees the move, so the object
  // reads the live cursor and keeps no position of its own.
  QueryAs<IEnumProps>(enumerator, kIidEnumProps)->Skip(1);
  ASSERT_TRUE(GetMemberByName(enumObject, u"eot", *eot));
  EXPECT_TRUE(eot->ToLogical());
  GetMemberContainer(enumObject)->Release();
}

TEST_F(MemberEnumTest, ReferenceTextsRelativeAndFromTheTop) {
  CAutoDispatch* form = Built(1);  // answers interface 10: a form
  ISupports* entry = Plain();
  ISupports* other = Plain();
  ISupports* rowset = Plain();
  PutText(entry, u"name", u"ENTRYFIELD1");
  PutText(other, u"name", u"entryfield2");
  PutObject(entry, u"parent", form->Self());
  PutObject(other, u"parent", form->Self());
  // The form holds entry under a member name and entry holds the form as its parent. Both
  // directions matter: the parent link leads up to the form, the member leads down in a path
  // search.
  PutObject(form->Self(), u"entryfield1", entry);
  PutObject(entry, u"rowset", rowset);

  EXPECT_EQ(ObjectReferenceText(entry, other), u"form.entryfield1");
  EXPECT_EQ(ObjectReferenceText(entry, nullptr), u"form.entryfield1");
  std::u16string path;
  // The path is built from member names going down: entryfield1 on the form, then rowset on the
  // entry. The reverse search fails because rowset holds nothing.
  EXPECT_TRUE(FindMemberPath(form->Self(), rowset, path));
  EXPECT_EQ(path, u"entryfield1.rowset");
  EXPECT_FALSE(FindMemberPath(rowset, form->Self(), path));

  std::vector<std::u16string> handlers;
  std::vector<int> kinds;
  Cell handler;
  handler->SetFunctionPointer(Name(u"CLICKS"), 0, nullptr);
  Put(form->Self(), u"onClick", *handler);
  // The two lists run in parallel, one kind for each event name. An event without a handler is
  // listed too, as canClose shows.
  ListEventHandlerNames(form->Self(), handlers, &kinds);
  EXPECT_EQ(handlers, (std::vector<std::u16string>{u"onClick", u"canClose"}));
  // CLICKS is a routine the form's class does not hold.
  EXPECT_EQ(kinds, (std::vector<int>{kHandlerMissingRoutine, kHandlerNone}));
}

}  // namespace
}  // namespace vorn
