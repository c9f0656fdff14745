// The engine database: probing tables, log-in parameters, the table list,
// the table types and transactions.
#include "data/engine/vxe_database.h"

#include "data_fixture.h"

namespace vorn::data {
namespace {

using DatabaseTest = DataLayerTest;

TEST_F(DatabaseTest, CanOpenTableProbesWithoutLeavingACursor) {
  Start();
  // The second probe starts with this flag left true by the first, so the later false shows that a
  // failed probe writes it too.
  bool exists = false;
  EXPECT_EQ(Database()->Native().CanOpenTable(u"people.dbf", 0, false, exists), kTableOpens);
  EXPECT_TRUE(exists);
  EXPECT_EQ(OpenCursorCount(), 0);
  EXPECT_EQ(Database()->Native().CanOpenTable(u"nobody.dbf", 0, false, exists), kTableBadName);
  EXPECT_FALSE(exists);
  EXPECT_EQ(OpenCursorCount(), 0);
}

// A nonzero result does not by itself mean failure: 0x2101 still answers kTableOpens, and the two
// locked results report a table that exists.
TEST(CanOpenAnswerTest, OpenResultsGiveAnswersAndExistence) {
  struct Case {
    Result result;
    int answer;
    bool exists;
  } cases[] = {
      {0, kTableOpens, true},        {10243, kTableLocked, true}, {10245, kTableLocked, true},
      {8961, kTableBadName, false},  {10024, kTableMissing, false}, {8715, kTableMissing, false},
      {0x2C01, kTableMissing, false}, {0x2101, kTableOpens, true},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so a result for which CanOpenAnswerOf leaves
    // the flag unset fails here.
    bool exists = !c.exists;
    EXPECT_EQ(CanOpenAnswerOf(c.result, exists), c.answer) << c.result;
    EXPECT_EQ(exists, c.exists) << c.result;
  }
}

// Without a slash the list has no PASSWORD entry at all, not an empty one.
TEST(LoginParametersTest, APasswordGoesOnlyAfterASlash) {
  EXPECT_EQ(LoginParameters(u"ann"), (vxe::OpenParams{{"USER NAME", "ann"}}));
  EXPECT_EQ(LoginParameters(u"ann/secret"), (vxe::OpenParams{{"USER NAME", "ann"}, {"PASSWORD", "secret"}}));
}

TEST_F(DatabaseTest, TheTableListNamesTheTablesOfTheFolder) {
  Start();
  // The list is compared whole, so another table in the fixture's folder would break this.
  EXPECT_EQ(Database()->Native().GetSchema(u"TABLES"), (std::vector<std::u16string>{u"people.dbf"}));
  EXPECT_EQ(Database()->Native().TableTypes(), (std::vector<std::u16string>{u"TAZRA", u"CANTRIX", u"FOXPRO"}));
  EXPECT_EQ(Database()->Native().DefaultDriver(u"", false), u"TAZRA");
  EXPECT_TRUE(Database()->Native().GetSchema(u"procedures").empty());
}

TEST_F(DatabaseTest, TransactionsNestTenDeep) {
  Start();
  CVXEDatabase& db = Database()->Native();
  // With no transaction in progress the answer is 4, as again after the last level has ended.
  EXPECT_EQ(db.EndTransaction(true), 4);
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(db.StartTransaction(0, false), 0u) << level;
  EXPECT_TRUE(db.InTransaction());
  EXPECT_EQ(db.StartTransaction(0, false), 0u);  // the eleventh does nothing
  // Ten ends close everything although eleven starts returned 0, so the eleventh added no level.
  // The argument alternates, true for even levels and false for odd.
  for (int level = 10; level >= 1; --level) EXPECT_EQ(db.EndTransaction(level % 2 == 0), 0u) << level;
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(db.EndTransaction(false), 4);
  EXPECT_EQ(RaisedError([&] { db.StartTransaction(7, false); }), 192u);
}

TEST(DatabaseKindTest, DriverTypesByPrefix) {
  EXPECT_EQ(DatabaseKindOfDriver(u"standard"), 1);
  // The trailing 8 does not prevent the match; a name that matches nothing, such as PARADOX below,
  // gives 0.
  EXPECT_EQ(DatabaseKindOfDriver(u"ORACLE8"), 5);
  EXPECT_EQ(DatabaseKindOfDriver(u"MSSQL"), 4);
  EXPECT_EQ(DatabaseKindOfDriver(u"Access"), 8);
  EXPECT_EQ(DatabaseKindOfDriver(u"ODBC"), 2);
  EXPECT_EQ(DatabaseKindOfDriver(u"PARADOX"), 0);
}

}  // namespace
}  // namespace vorn::data
