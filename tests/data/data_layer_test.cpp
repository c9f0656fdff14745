// Data-layer start-up: the engine object, the default session and its
// STANDARD database, the slot table, and the settings that disable the engine.
#include "data/engine/data_layer.h"
#include "data/engine/odbc/odbc_engine.h"

#include "data/engine/engine_config.h"
#include "data/engine/field_values.h"
#include "data/engine/vxe_database.h"
#include "data_fixture.h"
#include "resources/strings.h"

namespace vorn::data {
namespace {

using DataLayerStartTest = DataLayerTest;

// Start() leaves one open database, the default session's own. Engine number 1 is the Vxe engine,
// 2 the ODBC one, and any number tested beyond them gives null.
TEST_F(DataLayerStartTest, StartsTheEngineTheDefaultSessionAndItsStandardDatabase) {
  Start();
  ASSERT_NE(VxeEngine(), nullptr);
  EXPECT_TRUE(VxeEngine()->IsStarted());
  EXPECT_TRUE(Engine().engineStarted);
  EXPECT_EQ(GetDatabaseEngine(1), static_cast<CSupports*>(VxeEngine()));
  EXPECT_EQ(GetDatabaseEngine(2), static_cast<CSupports*>(OdbcEngine()));
  EXPECT_EQ(GetDatabaseEngine(3), nullptr);
  CDatabase* db = Database();
  ASSERT_NE(db, nullptr);
  EXPECT_NE(db->handle, 0u);
  EXPECT_EQ(db->kind, kKindStandard);
  EXPECT_EQ(IsStandardDatabase(db->handle), 1);
  ASSERT_EQ(OpenDatabases().size(), 1u);
  EXPECT_EQ(OpenDatabases()[0], db);
  EXPECT_NE(RowsetMemberNameId(18), 0);
  std::u16string version;
  // The text is replaced on each call: engine 1 is running and gives something other than "Not
  // Available", engine 2 gives exactly that.
  EngineNotAvailableText(version, 1);
  EXPECT_NE(version, u"Not Available");
  EngineNotAvailableText(version, 2);
  EXPECT_EQ(version, u"Not Available");
}

TEST_F(DataLayerStartTest, DefaultEngineNoneLeavesTheEngineObjectNotStarted) {
  // ReadTestSetting looks up the upper-cased section/key, so the key must be stored in capitals
  // here. The value is mixed case on purpose: NONE counts in any case.
  TestSettings()[u"DATAENGINE/DEFAULTENGINE"] = u"nOnE";
  // Start() would fail here, as it asserts a default database and this setting leaves none.
  // started_ is therefore set by hand, or TearDown would not shut the layer down.
  InitDataLayer();
  started_ = true;
  ASSERT_NE(VxeEngine(), nullptr);
  EXPECT_FALSE(VxeEngine()->IsStarted());
  EXPECT_TRUE(Engine().engineDisabled);
  EXPECT_EQ(DefaultSession()->defaultDatabase, nullptr);
  std::u16string version;
  EngineNotAvailableText(version, 1);
  EXPECT_EQ(version, u"Not Available");
  EXPECT_EQ(TazraLanguageDriver(), ResourceString(30071));
}

// The same object is registered every time and still gets a new slot per call, so slots are not
// shared by identity. After slot 1 is freed, the next call returns 1, not 3. The loop then fills
// up to 226, and one more registration lands in 227, making the count 228.
TEST_F(DataLayerStartTest, SlotsReuseTheFirstFreeOneAndGrowWhenFull) {
  Start();
  ISupports* object = VxeEngine();
  EXPECT_EQ(RegisterDataObjectSlot(object), 0);
  EXPECT_EQ(RegisterDataObjectSlot(object), 1);
  EXPECT_EQ(RegisterDataObjectSlot(object), 2);
  FreeDataObjectSlot(1);
  EXPECT_EQ(RegisterDataObjectSlot(object), 1);
  for (int i = 3; i < 227; ++i) ASSERT_EQ(RegisterDataObjectSlot(object), i);
  EXPECT_EQ(RegisterDataObjectSlot(object), 227);
  EXPECT_EQ(DataObjectSlotCount(), 228u);
}

TEST_F(DataLayerStartTest, ADefaultSessionFolderThatIsGoneFallsBackToTheEngineDefault) {
  // The engine keeps its session across a data-layer restart only while it
  // runs, so the folder is stored just before the session opens again.
  Start();
  const std::string gone = folder_ + "/gone";
  std::filesystem::create_directory(gone);
  // The handle is kept because the folder is read back through it after a second session object
  // has opened: opening that object resets the folder of this same engine session.
  vxe::SessionHandle session = DefaultSession()->handle;
  const vxe::PropValue folder = gone;
  ASSERT_EQ(vxe::SetSessionProp(session, vxe::kSessionFolder, &folder), 0);
  std::filesystem::remove(gone);
  CDbSession* again = new CDbSession(false);
  again->Active(true, true);
  vxe::PropValue now;
  ASSERT_EQ(vxe::GetSessionProp(session, vxe::kSessionFolder, now), 0);
  // Reset to the engine's default folder, the working folder.
  EXPECT_EQ(std::get<std::string>(now), std::filesystem::current_path().string());
  again->Active(false, true);
  again->Release();
}

TEST_F(DataLayerStartTest, ConfigurationReaders) {
  Start();
  const std::string config = Path("vxe.cfg");
  // TAZRA has a level, OTHER has the section but no LEVEL line, and NOSUCH has no section; the
  // last two both read as 0. Driver names match in any case, as the lookup of "tazra" shows.
  std::ofstream(config) << "[DRIVERS/TAZRA/TABLE CREATE]\nLEVEL = 7\n[DRIVERS/TAZRA/INIT]\nLANGDRIVER = TZ437UK0\n"
                           "DRIVER FLAGS = 12\n[DRIVERS/OTHER/TABLE CREATE]\nMEMO FILE BLOCK SIZE = 1\n"
                           "[DATABASES/SALES/DB OPEN]\nUSER NAME = ann\n";
  ASSERT_EQ(vxe::LoadConfiguration(config), 0);
  EXPECT_EQ(TableCreateLevel(u"TAZRA"), 7);
  EXPECT_EQ(TableCreateLevel(u"OTHER"), 0);
  EXPECT_EQ(TableCreateLevel(u"NOSUCH"), 0);
  EXPECT_EQ(DriverLanguageDriver(u"tazra"), u"TZ437UK0");
  EXPECT_EQ(TazraLanguageDriver(), u"TZ437UK0");
  EXPECT_EQ(DriverFlags(u"TAZRA"), 12);
  std::u16string user;
  EXPECT_EQ(DatabaseUserName(u"SALES", user), 0);
  EXPECT_EQ(user, u"ann");
  // A missing database is reported by a non-zero result, unlike the missing level above, which
  // reads as 0.
  EXPECT_NE(DatabaseUserName(u"NOSUCH", user), 0);
  // Unloads the test's configuration so its names do not outlast the scratch folder. Failed EXPECT
  // checks above still reach this line.
  vxe::LoadConfiguration("");
}

TEST_F(DataLayerStartTest, TableRightsRecord) {
  Start();
  CTazraTableRights rights(Database()->handle, u"people.dbf");
  EXPECT_EQ(rights.GetGroupName(), u"");
  // Arguments are field, group, right, with both indexes from zero, while the record stores
  // numbers from one: field 3 of group 2 is kept as field 4 of group 3. A second call replaces the
  // right, so 2 followed by 1 reads 1.
  rights.SetFieldRight(3, 2, 2);
  EXPECT_EQ(rights.GetFieldRight(3, 2), 2);
  rights.SetFieldRight(3, 2, 1);
  EXPECT_EQ(rights.GetFieldRight(3, 2), 1);
  EXPECT_EQ(rights.Record().groups[2].fields[3].field, 4);
  EXPECT_EQ(rights.Record().groups[2].group, 3);
  rights.Reset();
  // Checks every group but samples the fields in steps of 97 (0, 97, 194 and so on).
  for (int g = 0; g < CTazraTableRights::kGroups; ++g)
    for (int f = 0; f < CTazraTableRights::kFields; f += 97) ASSERT_EQ(rights.GetFieldRight(f, g), 0);
  EXPECT_EQ(rights.GetLevel(0), 8);
  rights.SetGroupName(u"ACCOUNTING");
  // The record holds eight characters of the group name, so the ten of ACCOUNTING are cut to
  // ACCOUNTI.
  EXPECT_EQ(rights.Record().group, "ACCOUNTI");
}

}  // namespace
}  // namespace vorn::data
