// The object arrays: lookup by name (case-blind) and by 1-based number,
// the item list kept in step with the name map through delete, insert and
// swap, the rules of the database and error kinds, and the enumeration.
#include "data/objects/object_array.h"

#include "data_fixture.h"
#include "engine/objects/class_registry.h"

namespace vorn::data {
namespace {

// A named item; `database` makes it answer as a Database.
class TestItem final : public CSupports, public IName {
 public:
  TestItem(std::u16string name, bool database = false) : name_(std::move(name)), database_(database) {}
  ISupports* QueryInterface(int id) override {
    if (id == kIidName) return static_cast<IName*>(this);
    if (id == kIidDatabase && database_) return static_cast<CSupports*>(this);
    return nullptr;
  }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  std::u16string NameText() override { return name_; }

 private:
  std::u16string name_;
  bool database_;
};

struct ObjectArrayTest : DataLayerTest {
  void SetUp() override {
    DataLayerTest::SetUp();
    Start();
  }
  void TearDown() override {
    for (ISupports* o : owned_) o->Release();
    DataLayerTest::TearDown();
  }
  // A new array of the kind, released at the end of the test.
  CObjectArray* NewArray(int32_t kind) {
    ISupports* object = NewObjectArray(nullptr, 0, kind);
    owned_.push_back(object);
    return ObjectArrayOf(object);
  }
  // A language object over a named item.
  ISupports* Item(const char16_t* name, bool database = false) {
    auto* item = new TestItem(name, database);
    ISupports* object = static_cast<CBDispatchBag*>(NewBuiltinObject(kClassDbError, static_cast<CSupports*>(item)))->Self();
    item->Release();
    owned_.push_back(object);
    return object;
  }
  static bool Add(CObjectArray* array, ISupports* item) {
    CVar cell = LogicalFalseCell();
    cell.SetObject(item);
    const bool added = array->Add(cell);
    cell.Release();
    return added;
  }
  // The item a key finds, through the language's indexing.
  static ISupports* At(CObjectArray* array, const CVar& key, uint32_t flags = 0) {
    const VarType* keys[1] = {&key};
    uint32_t id = 0;
    if (!array->IndexIdOfKey(1, keys, &id, flags)) return nullptr;
    CVar out = LogicalFalseCell();
    array->IndexGetValue(id, out);
    ISupports* item = out.type == kTypeObject ? out.GetObject() : nullptr;
    out.Release();
    return item;
  }
  std::vector<ISupports*> owned_;
};

ISupports* Self(ISupports* item) { return item; }

int32_t References(ISupports* object) {
  object->AddRef();
  return static_cast<int32_t>(object->Release());
}

TEST_F(ObjectArrayTest, NamesAndNumbersFindTheSameItemAndOthersRaise) {
  CObjectArray* a = NewArray(kObjectArrayFields);
  ISupports* name = Item(u"Name");
  ASSERT_TRUE(Add(a, name));
  Add(a, Item(u"AGE"));
  for (const char16_t* key : {u"name", u"NAME", u"Name"}) EXPECT_EQ(At(a, Text(key)), Self(name));
  EXPECT_EQ(At(a, Integer(1)), Self(name));
  EXPECT_EQ(At(a, Number(1.0)), Self(name));
  struct Case {
    TestValue key;
    unsigned error;
  } cases[] = {{TestValue(0), 193}, {TestValue(3), 193}, {TestValue(u"SALARY"), 193}};
  for (Case& c : cases) {
    EXPECT_EQ(RaisedError([&] { At(a, c.key); }), c.error);
    EXPECT_EQ(At(a, c.key, 2), nullptr);  // the quiet lookup answers "not found"
  }
  CVar logical = LogicalFalseCell();
  EXPECT_EQ(RaisedError([&] { At(a, logical); }), 163u);
  const VarType* two[2] = {&cases[0].key, &cases[1].key};
  uint32_t id = 0;
  EXPECT_EQ(RaisedError([&] { a->IndexIdOfKey(2, two, &id, 0); }), 193u);
  EXPECT_EQ(RaisedError([&] { a->IndexPutValue(1, logical); }), 282u);
  EXPECT_EQ(a->NameText(), u"fields");
}

TEST_F(ObjectArrayTest, DeleteInsertAndSwapKeepNamesOnTheirItems) {
  CObjectArray* a = NewArray(kObjectArrayPlain);
  ISupports* first = Item(u"A");
  ISupports* second = Item(u"B");
  ISupports* third = Item(u"C");
  for (ISupports* item : {first, second, third}) Add(a, item);
  EXPECT_EQ(References(second), 2);
  EXPECT_TRUE(a->Delete(Text(u"b")));
  EXPECT_EQ(References(second), 1);  // the array let go of it
  EXPECT_EQ(a->Size(), 2);
  EXPECT_EQ(At(a, Integer(2)), Self(third));
  EXPECT_EQ(At(a, Text(u"C")), Self(third));
  EXPECT_EQ(At(a, Text(u"B"), 2), nullptr);
  EXPECT_EQ(RaisedError([&] { a->Delete(Integer(3)); }), 193u);

  // Insert at the front: every later item moves up one, and names follow.
  ISupports* front = Item(u"Z");
  CVar cell = LogicalFalseCell();
  cell.SetObject(Self(front));
  a->Insert(0, cell);
  cell.Release();
  EXPECT_EQ(At(a, Integer(1)), Self(front));
  EXPECT_EQ(At(a, Integer(3)), Self(third));
  EXPECT_EQ(At(a, Text(u"z")), Self(front));
  EXPECT_EQ(At(a, Text(u"c")), Self(third));
  a->Swap(0, 2);
  EXPECT_EQ(At(a, Text(u"Z")), Self(front));
  EXPECT_EQ(At(a, Integer(3)), Self(front));
  a->Clear();
  EXPECT_EQ(a->Size(), 0);
  EXPECT_EQ(References(third), 1);
}

TEST_F(ObjectArrayTest, AddTakesOnlyNamedObjectsOfTheAllowedClasses) {
  CObjectArray* a = NewArray(kObjectArrayIndexes);
  std::u16string argument;
  EXPECT_EQ(RaisedError([&] { a->Add(Integer(5)); }, &argument), 163u);
  EXPECT_EQ(argument, u"object");
  // An object without a name.
  ISupports* anonymous = static_cast<CBDispatchBag*>(NewBuiltinObject(kClassDbError, nullptr))->Self();
  CVar cell = LogicalFalseCell();
  cell.SetObject(anonymous);
  anonymous->Release();
  EXPECT_EQ(RaisedError([&] { a->Add(cell); }), 163u);
  cell.Release();
  a->AllowClass(u"Index");
  EXPECT_EQ(RaisedError([&] { Add(a, Item(u"I1")); }), 163u);  // no class of that name
  EXPECT_EQ(a->Size(), 0);
}

TEST_F(ObjectArrayTest, DatabaseArrayCurrentTakesDatabasesAndFollowsDelete) {
  CObjectArray* a = NewArray(kObjectArrayDatabases);
  ISupports* db1 = Item(u"D1", true);
  ISupports* db2 = Item(u"D2", true);
  Add(a, db1);
  Add(a, db2);
  EXPECT_EQ(RaisedError([&] { a->Current(Self(Item(u"X")), 1); }), 38u);
  a->Current(Self(db2), 1);
  a->Delete(Integer(2));  // not at index 0: the first database becomes current
  EXPECT_EQ(a->Current(nullptr, 0), Self(db1));
  a->Delete(Integer(1));  // at index 0: none
  EXPECT_EQ(a->Current(nullptr, 0), nullptr);
  EXPECT_EQ(References(db1), 1);
}

TEST_F(ObjectArrayTest, EnumerationWalksItemsByPositionAndName) {
  CObjectArray* a = NewArray(kObjectArrayPlain);
  EXPECT_TRUE(a->First());
  EXPECT_TRUE(a->AtEnd());
  EXPECT_TRUE(a->Last());
  EXPECT_TRUE(a->AtEnd());
  Add(a, Item(u"first"));
  Add(a, Item(u"second"));
  a->First();
  EXPECT_FALSE(a->AtEnd());
  EXPECT_EQ(a->CurrentName(255), u"first");
  EXPECT_EQ(a->CurrentName(4), u"fir");
  EXPECT_EQ(a->Skip(1), 1);
  EXPECT_EQ(a->CurrentName(255), u"second");
  EXPECT_EQ(a->Skip(1), 1);
  EXPECT_TRUE(a->AtEnd());
  EXPECT_EQ(a->Skip(1), 0);   // past the end: refused
  EXPECT_EQ(a->Skip(-3), 0);  // before the start: refused
  EXPECT_EQ(a->Skip(0), 0);
  CVar cell = LogicalFalseCell();
  EXPECT_EQ(RaisedError([&] { a->PutCurrentValue(cell); }), 282u);
}

}  // namespace
}  // namespace vorn::data
