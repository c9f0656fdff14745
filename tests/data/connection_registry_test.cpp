// Shared connections of Database objects and the list of alias names.
#include "data/engine/connection_registry.h"
#include "data/engine/odbc/odbc_engine.h"

#include "data/objects/database_names.h"
#include "data/workarea/data_sessions.h"
#include "data_fixture.h"

namespace vorn::data {
namespace {

using ConnectionRegistryTest = AliasesTest;

TEST_F(ConnectionRegistryTest, DatabasesOfOneNameAndSessionShareAConnectionUntilTheLastCloses) {
  Start();
  Configure();
  CDatabase* first = OpenOn(DefaultSession(), u"SALES");
  CDatabase* second = OpenOn(DefaultSession(), u"sales");  // names differing in case match
  ASSERT_NE(first->handle, 0u);
  EXPECT_EQ(second->handle, first->handle);
  EXPECT_EQ(ConnectionUses(first->handle), 2);
  const DatabaseHandle shared = first->handle;
  first->Active(false, true);
  EXPECT_EQ(ConnectionUses(shared), 1);
  std::string folder;
  EXPECT_EQ(vxe::GetDirectory(shared, folder), 0);  // still open for the second
  second->Active(false, true);
  EXPECT_EQ(ConnectionUses(shared), 0);
  EXPECT_NE(vxe::GetDirectory(shared, folder), 0);  // closed with the last use

  // Another name, or another session, has a connection of its own.
  CDatabase* sales = OpenOn(DefaultSession(), u"SALES");
  CDatabase* archive = OpenOn(DefaultSession(), u"ARCHIVE");
  EXPECT_NE(archive->handle, sales->handle);
  const int slot = NewSessionSlot();
  CreateSessionForSlot(slot, true);
  CDatabase* elsewhere = OpenOn(SessionOfSlot(slot), u"SALES");
  EXPECT_NE(elsewhere->handle, sales->handle);
  EXPECT_EQ(ConnectionUses(sales->handle), 1);
  for (CDatabase* db : {first, second, sales, archive, elsewhere}) db->Release();
  EndSessionSlot(slot);
}

TEST_F(ConnectionRegistryTest, AliasNamesOfTheDatabaseEngineSortedAndNoneFromAMissingEngine) {
  Start();
  Configure();
  DestroyOdbcEngine();
  CDatabaseNamesArray names;
  names.Fill();
  std::vector<std::u16string> listed;
  for (const auto& item : names.Items()) {
    EXPECT_EQ(item.engine, 1);  // ODBC's engine is not there and adds nothing
    listed.push_back(item.name);
  }
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  EXPECT_NE(std::find(listed.begin(), listed.end(), u"ARCHIVE"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), u"SALES"), listed.end());
}

}  // namespace
}  // namespace vorn::data
