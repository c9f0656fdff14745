// The design-time parts of a Database: the pick list of database names, the
// constraint enumeration and the integrity object.
#include "data/engine/sql_message.h"
#include "data_fixture.h"
#include "engine/interp/exceptions.h"

namespace vorn::data {
namespace {

class DatabasePartsTest : public AliasesTest {
 protected:
  void TearDown() override {
    RegisteredConstraintReader() = ConstraintReader{};
    RegisteredIntegrityMaker() = nullptr;
    AliasesTest::TearDown();
  }
  static bool Has(const std::vector<std::u16string>& names, const char16_t* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

TEST_F(DatabasePartsTest, DatabaseNamePickListComesFromTheEnginesAliasesOnceAndOnlyForTheNameProperty) {
  Start();
  Configure();
  auto* db = new CDatabase();
  db->SetSession(DefaultSession());
  auto* picks = static_cast<IEnumStrings*>(db->QueryInterface(kIidEnumStrings));
  ASSERT_NE(picks, nullptr);
  // Another property neither fills the list nor lists it.
  EXPECT_EQ(picks->Count(u"share"), 0);
  // Not yet connected: the aliases are the session's engine's.
  EXPECT_GE(picks->Count(u"databaseName"), 2);
  std::vector<std::u16string> listed;
  picks->Fill(listed, u"share");
  EXPECT_TRUE(listed.empty());
  picks->Fill(listed, u"DATABASENAME");
  EXPECT_TRUE(Has(listed, u"SALES") && Has(listed, u"ARCHIVE"));
  // Filled once: an alias added later is not in it until the session changes.
  const size_t before = listed.size();
  std::ofstream(Path("vxe.cfg"), std::ios::app) << "[DATABASES/LATER/DB OPEN]\nPATH = " << folder_ << "\n";
  ASSERT_EQ(vxe::LoadConfiguration(Path("vxe.cfg")), 0);
  EXPECT_EQ(static_cast<size_t>(picks->Count(u"dataSource")), before);
  db->SetSession(nullptr);
  EXPECT_TRUE(db->databaseNames.empty());
  db->SetSession(DefaultSession());
  listed.clear();
  picks->Count(u"databaseName");
  picks->Fill(listed, u"databaseName");
  EXPECT_TRUE(Has(listed, u"LATER"));
  db->Release();
}

TEST_F(DatabasePartsTest, ALogInThatConnectedIsRememberedUnlessTheSettingsSayNot) {
  Start();
  Configure();
  auto open = [] {
    auto* db = new CDatabase();
    db->SetSession(DefaultSession());
    db->databaseName = u"SALES";
    db->loginString = u"ann/secret";
    EXPECT_TRUE(db->Active(true, true));
    db->Release();
  };
  open();
  const std::u16string* kept = FindDatabaseInfo(u"sales");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(*kept, u"ann/secret");
  FreeDatabaseInfoList();
  TestSettings()[u"DATABASE/REMEMBERLOGIN"] = u"0";
  open();
  EXPECT_EQ(FindDatabaseInfo(u"sales"), nullptr);
}

// A reader that serves two constraints of each asked kind, keeping its place
// in the enumeration's cursor.
struct FakeCatalog {
  static inline std::weak_ptr<void> lastCursor;
  static bool Advance(CDatabase&, ConstraintEnumeration& state) {
    if (!state.cursor) {
      state.cursor = std::make_shared<int>(0);
      lastCursor = state.cursor;
    }
    int& row = *static_cast<int*>(state.cursor.get());
    for (;;) {
      if (state.kind && row < 2) return ++row, true;
      const std::vector<int> left = ConstraintKindsInOrder(state.kinds & ~static_cast<uint32_t>(state.kind));
      state.kinds &= ~static_cast<uint32_t>(state.kind);
      if (left.empty()) return false;
      state.kind = left.front();
      row = 0;
    }
  }
  static void Read(CDatabase&, ConstraintEnumeration& state, CIndexConstraintInfo& entry) {
    entry.kind = state.kind;
    entry.table = state.table.empty() ? u"people" : state.table;
    entry.name = u"c" + std::u16string(1, static_cast<char16_t>(u'0' + *static_cast<int*>(state.cursor.get())));
  }
};

TEST_F(DatabasePartsTest, ConstraintEnumerationGoesKindByKindAndEndsWithBeginEndOrClose) {
  Start();
  Configure();
  CDatabase* db = OpenOn(DefaultSession(), u"SALES");
  auto* constraints = static_cast<IConstraint*>(db->QueryInterface(kIidConstraint));
  ASSERT_NE(constraints, nullptr);
  CIndexConstraintInfo entry;
  entry.name = u"left over";
  // Local tables have no catalog of constraints: nothing, and the entry is cleared.
  EXPECT_FALSE(constraints->BeginConstraints(0x3F, entry, nullptr));
  EXPECT_TRUE(entry.name.empty());
  EXPECT_FALSE(constraints->NextConstraint(entry));
  // A server kind with catalog queries needs the reader, which is not there.
  db->kind = 4;
  try {
    constraints->BeginConstraints(1, entry, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 198u);
  }

  RegisteredConstraintReader() = ConstraintReader{FakeCatalog::Advance, FakeCatalog::Read};
  const std::u16string table = u"orders";
  std::vector<std::pair<int, std::u16string>> read;
  for (bool more = constraints->BeginConstraints(1 | 2, entry, &table); more; more = constraints->NextConstraint(entry))
    read.emplace_back(entry.kind, entry.table + u"." + entry.name);
  const std::vector<std::pair<int, std::u16string>> expected = {
      {1, u"orders.c1"}, {1, u"orders.c2"}, {2, u"orders.c1"}, {2, u"orders.c2"}};
  EXPECT_EQ(read, expected);  // primary keys before unique keys
  // A new Begin ends the one in progress (its cursor goes); End does too.
  EXPECT_TRUE(constraints->BeginConstraints(4, entry, nullptr));
  EXPECT_EQ(entry.table, u"people");
  std::weak_ptr<void> cursor = FakeCatalog::lastCursor;
  EXPECT_TRUE(constraints->BeginConstraints(8, entry, nullptr));
  EXPECT_TRUE(cursor.expired());
  cursor = FakeCatalog::lastCursor;
  constraints->EndConstraints();
  EXPECT_TRUE(cursor.expired());
  EXPECT_FALSE(constraints->NextConstraint(entry));
  // Closing the database ends an enumeration in progress.
  EXPECT_TRUE(constraints->BeginConstraints(8, entry, nullptr));
  cursor = FakeCatalog::lastCursor;
  db->kind = kKindStandard;
  db->Active(false, true);
  EXPECT_TRUE(cursor.expired());
  db->Release();
}

struct FakeIntegrity final : CSupports {
  static inline int made = 0, alive = 0;
  FakeIntegrity() { ++made, ++alive; }
  ~FakeIntegrity() override { --alive; }
  ISupports* QueryInterface(int id) override { return id == kIidIntegrity ? this : nullptr; }
};

TEST_F(DatabasePartsTest, IntegrityObjectIsMadeOnTheFirstRequestAndKeptUntilClose) {
  Start();
  Configure();
  CDatabase* db = OpenOn(DefaultSession(), u"SALES");
  // Without the integrity part a database has none (the callers then do nothing).
  RegisteredIntegrityMaker() = nullptr;
  EXPECT_EQ(db->QueryInterface(kIidIntegrity), nullptr);
  RegisteredIntegrityMaker() = [](CDatabase&) -> ISupports* { return new FakeIntegrity(); };
  ISupports* first = db->QueryInterface(kIidIntegrity);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(db->QueryInterface(kIidIntegrity), first);
  EXPECT_EQ(FakeIntegrity::made, 1);
  db->Active(false, true);
  EXPECT_EQ(FakeIntegrity::alive, 0);
  ASSERT_TRUE(db->Active(true, true));
  EXPECT_NE(db->QueryInterface(kIidIntegrity), nullptr);
  EXPECT_EQ(FakeIntegrity::made, 2);
  db->Release();  // the database goes: so does its integrity object
  EXPECT_EQ(FakeIntegrity::alive, 0);
}

TEST_F(DatabasePartsTest, ADestroyedCurrentDatabaseHandsCurrentBackToTheUnnamedOne) {
  Start();
  Configure();
  CDbSession* session = DefaultSession();
  CDatabase* sales = OpenOn(session, u"SALES");
  session->currentDatabase = sales;
  sales->Release();
  EXPECT_EQ(session->currentDatabase, session->defaultDatabase);
}

}  // namespace
}  // namespace vorn::data
