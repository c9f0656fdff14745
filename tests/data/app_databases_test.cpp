// The application's open databases and the one routine that takes a
// database by name: found in the session or made and opened, and made the
// current database of the application and of its session.
#include "data/objects/app_databases.h"

#include "data/objects/database_object.h"
#include "data/objects/object_array.h"
#include "data_fixture.h"
#include "engine/objects/application_object.h"

namespace vorn::data {
namespace {

class AppDatabasesTest : public AliasesTest {
 protected:
  CObjectArray& Array() { return *ObjectArrayOf(AppDatabasesObject()); }
  ISupports* Current() { return Array().Current(nullptr, 0); }
  ISupports* DefaultObject() { return DefaultSession()->defaultDatabaseObject; }
};

TEST_F(AppDatabasesTest, StartsWithTheDefaultDatabaseAsItsOnlyItemAndCurrent) {
  Start();
  ASSERT_NE(AppDatabasesObject(), nullptr);
  ASSERT_EQ(Array().Count(), 1);
  EXPECT_EQ(Array().ItemAt(0), DefaultObject());
  EXPECT_EQ(Current(), DefaultObject());
}

TEST_F(AppDatabasesTest, FindsAnOpenDatabaseOfTheSessionAndMakesItCurrentInBothPlaces) {
  Start();
  Configure();
  CDatabase* opened = OpenOn(DefaultSession(), u"SALES");
  ISupports* found = nullptr;
  EXPECT_EQ(FindOrOpenDatabase(&found, u"sales", 1), 1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(DatabaseOfObject(found), opened);
  EXPECT_EQ(Current(), found);
  EXPECT_EQ(DefaultSession()->currentDatabase, opened);
  EXPECT_EQ(Array().Count(), 1);  // found, not added
  // Closing it hands `current` back to the default database.
  opened->Active(false, true);
  EXPECT_EQ(Current(), DefaultObject());
  opened->Release();
}

TEST_F(AppDatabasesTest, ANewDatabaseOpensJoinsTheListAndIsCurrentWithItsSessionByEngine) {
  Start();
  Configure();
  ISupports* made = nullptr;
  ASSERT_NE(FindOrOpenDatabase(&made, u"ARCHIVE", 1), 0);
  CDatabase* database = DatabaseOfObject(made);
  ASSERT_NE(database, nullptr);
  EXPECT_TRUE(database->Active(false, false));
  EXPECT_EQ(database->session, DefaultSession());
  EXPECT_EQ(Array().Count(), 2);
  EXPECT_EQ(Array().ItemAt(1), made);
  EXPECT_EQ(Current(), made);
  EXPECT_EQ(DefaultSession()->currentDatabase, database);
  // Asked again, it is the one found.
  ISupports* again = nullptr;
  EXPECT_EQ(FindOrOpenDatabase(&again, u"archive", 1), 1);
  EXPECT_EQ(again, made);
  EXPECT_EQ(Array().Count(), 2);
}

TEST_F(AppDatabasesTest, ADatabaseThatCannotOpenAnswersZeroAndChangesNothing) {
  Start();
  Configure();
  ISupports* made = reinterpret_cast<ISupports*>(1);
  // An ODBC data source that does not exist: no session is touched either.
  CDatabase* before = DefaultSession()->currentDatabase;
  EXPECT_EQ(FindOrOpenDatabase(&made, u"NO_SUCH_SOURCE", 2), 0);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(Array().Count(), 1);
  EXPECT_EQ(Current(), DefaultObject());
  EXPECT_EQ(DefaultSession()->currentDatabase, before);
  EXPECT_EQ(FindOrOpenDatabase(&made, u"NO_SUCH_ALIAS", 1), 0);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(Array().Count(), 1);
  EXPECT_EQ(Current(), DefaultObject());
}

}  // namespace
}  // namespace vorn::data
