// Referential integrity between .db tables: a rule added and dropped
// through the restructure call, kept by both tables, and kept by every
// write of either table, also while the other is being written in this
// process.
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "tests/vxe/vxe_fixture.h"
#include "vxe/cantrix_table.h"
#include "vxe/family_swap.h"
#include "vxe/restructure.h"

namespace vorn::vxe {
namespace {

class CantrixIntegrityTest : public VxeTest {
 protected:
  void SetUp() override {
    VxeTest::SetUp();
    TableDesc people;
    people.name = "people.db";
    people.fields = {Field("NAME", 0x101, 10), Field("AGE", 0x102)};
    ASSERT_EQ(CreateTable(db_, false, people), kOk);
    TableDesc orders;
    orders.name = "orders.db";
    orders.fields = {Field("ONO", 0x105), Field("NAME", 0x101, 10)};
    ASSERT_EQ(CreateTable(db_, false, orders), kOk);
    CursorHandle c = Open("people.db", true);
    for (const char* name : {"ANN", "BOB", "CID"}) Append(c, {std::string(name), 30.0});
    ASSERT_EQ(CloseCursor(c), kOk);
  }
  void Append(CursorHandle c, const std::vector<FieldValue>& values, Result want = kOk) {
    std::vector<uint8_t> rec = Blank(c);
    for (size_t i = 0; i < values.size(); ++i) {
      if (std::holds_alternative<std::monostate>(values[i])) continue;
      ASSERT_EQ(PutField(c, static_cast<uint16_t>(i + 1), rec.data(), &values[i]), kOk);
    }
    EXPECT_EQ(Insert(c, false, rec.data()), want);
  }
  std::vector<uint8_t> Blank(CursorHandle c) {
    CursorProps p;
    EXPECT_EQ(GetCursorProps(c, p), kOk);
    std::vector<uint8_t> rec(p.recordSize);
    EXPECT_EQ(InitRecord(c, rec.data()), kOk);
    return rec;
  }
  // Stands on the record whose NAME (field `field`) is `name`.
  std::vector<uint8_t> Find(CursorHandle c, uint16_t field, const std::string& name) {
    std::vector<uint8_t> rec = Blank(c);
    EXPECT_EQ(SetToBegin(c), kOk);
    while (GetNext(c, false, rec.data(), nullptr) == kOk) {
      FieldValue v;
      bool blank = false;
      EXPECT_EQ(GetField(c, field, rec.data(), v, blank), kOk);
      if (!blank && std::get<std::string>(v) == name) return rec;
    }
    ADD_FAILURE() << name;
    return rec;
  }
  Result Rule(uint16_t operation, const std::string& name = "BYNAME", bool cascadeUpdate = false) {
    RestructureDesc d;
    d.name = "orders.db";
    IntegrityChange change;
    change.operation = operation;
    change.rule.name = name;
    change.rule.otherTable = "people";
    change.rule.fields = {2};
    change.rule.otherFields = {1};
    change.rule.cascadeUpdate = cascadeUpdate;
    d.integrity = {change};
    RestructuredFiles made;
    return RestructureTable(db_, d, made);
  }
  uint32_t Count(const std::string& table) {
    CursorHandle c = Open(table);
    uint32_t n = 0;
    EXPECT_EQ(ExactCount(c, n), kOk);
    EXPECT_EQ(CloseCursor(c), kOk);
    return n;
  }
};

TEST_F(CantrixIntegrityTest, ARuleIsKeptByBothTablesAndByTheirWrites) {
  CursorHandle orders = Open("orders.db", true);
  Append(orders, {int32_t{1}, std::string("ANN")});
  Append(orders, {int32_t{2}, std::string("ZED")});
  ASSERT_EQ(CloseCursor(orders), kOk);
  // An order of no one: the rule is not made, neither table keeps anything.
  EXPECT_EQ(Rule(1), kMasterMissing);
  EXPECT_FALSE(std::filesystem::exists(Path("people.val")));
  EXPECT_FALSE(std::filesystem::exists(Path("orders.val")));
  orders = Open("orders.db", true);
  Find(orders, 2, "ZED");
  ASSERT_EQ(Delete(orders), kOk);
  // Still open: the rule waits for the table.
  EXPECT_EQ(Rule(1), kTableInUse);
  ASSERT_EQ(CloseCursor(orders), kOk);
  ASSERT_EQ(Rule(1), kOk);
  EXPECT_EQ(Rule(1), kInvalidParameter);  // the name is taken

  CursorHandle people = Open("people.db", true);
  CursorProps p;
  ASSERT_EQ(GetCursorProps(people, p), kOk);
  EXPECT_EQ(p.refCount, 1);
  std::vector<IntegrityRule> rules;
  ASSERT_EQ(GetIntegrityRules(people, rules), kOk);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].kind, 1);
  EXPECT_EQ(rules[0].otherTable, "ORDERS.DB");
  EXPECT_EQ(rules[0].fields, std::vector<uint16_t>{1});
  EXPECT_EQ(rules[0].otherFields, std::vector<uint16_t>{2});
  // ANN has an order: she stays, and keeps her name; her age may change.
  std::vector<uint8_t> ann = Find(people, 1, "ANN");
  EXPECT_EQ(Delete(people), kMasterHasDetails);
  const FieldValue renamed = std::string("ANNA"), older = 31.0;
  ASSERT_EQ(PutField(people, 1, ann.data(), &renamed), kOk);
  EXPECT_EQ(Modify(people, ann.data(), false), kMasterHasDetails);
  ann = Find(people, 1, "ANN");
  ASSERT_EQ(PutField(people, 2, ann.data(), &older), kOk);
  EXPECT_EQ(Modify(people, ann.data(), false), kOk);
  Find(people, 1, "BOB");
  EXPECT_EQ(Delete(people), kOk);

  // Orders need their person; a blank name needs no one. While orders is
  // written here, people sees the new order of CID before it is saved.
  orders = Open("orders.db", true);
  ASSERT_EQ(GetIntegrityRules(orders, rules), kOk);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].kind, 0);
  Append(orders, {int32_t{3}, std::string("BOB")}, kMasterMissing);
  Append(orders, {int32_t{4}, std::string("CID")});
  Append(orders, {int32_t{5}, std::monostate{}});
  std::vector<uint8_t> order = Find(orders, 2, "ANN");
  const FieldValue nobody = std::string("DAN");
  ASSERT_EQ(PutField(orders, 2, order.data(), &nobody), kOk);
  EXPECT_EQ(Modify(orders, order.data(), false), kMasterMissing);
  Find(people, 1, "CID");
  EXPECT_EQ(Delete(people), kMasterHasDetails);
  // Once CID's order names no one, CID may go (what was read of orders
  // before is not taken for what it holds now).
  order = Find(orders, 2, "CID");
  ASSERT_EQ(PutField(orders, 2, order.data(), nullptr), kOk);
  ASSERT_EQ(Modify(orders, order.data(), false), kOk);
  Find(people, 1, "CID");
  EXPECT_EQ(Delete(people), kOk);
  ASSERT_EQ(CloseCursor(people), kOk);
  ASSERT_EQ(CloseCursor(orders), kOk);
  EXPECT_EQ(Count("people.db"), 1u);
  EXPECT_EQ(Count("orders.db"), 3u);

  // Dropped: both tables forget it.
  EXPECT_EQ(Rule(4, "OTHER"), kNoSuchObject);
  ASSERT_EQ(Rule(4), kOk);
  EXPECT_FALSE(std::filesystem::exists(Path("people.val")));
  EXPECT_FALSE(std::filesystem::exists(Path("orders.val")));
  people = Open("people.db", true);
  Find(people, 1, "ANN");
  EXPECT_EQ(Delete(people), kOk);
  ASSERT_EQ(CloseCursor(people), kOk);
}

// A rule that cannot be written inside a transaction leaves the checks
// files as the level had them: the commit keeps the rules made before.
TEST_F(CantrixIntegrityTest, ARuleThatCannotBeWrittenInATransactionLosesNoRules) {
  ASSERT_EQ(Rule(1), kOk);
  const std::vector<uint8_t> people = Bytes("people.val"), orders = Bytes("orders.val");
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  SetSwapRenameStepForTests([](const std::string& from, const std::string& to) {
    if (to.size() > 4 && to.compare(to.size() - 4, 4, ".val") == 0) {
      errno = EIO;
      return -1;
    }
    return std::rename(from.c_str(), to.c_str());
  });
  EXPECT_NE(Rule(1, "SECOND"), kOk);
  SetSwapRenameStepForTests(nullptr);
  ASSERT_EQ(EndTransaction(tx, true), kOk);
  EXPECT_EQ(Bytes("people.val"), people);
  EXPECT_EQ(Bytes("orders.val"), orders);
  CursorHandle c = Open("orders.db");
  std::vector<IntegrityRule> rules;
  ASSERT_EQ(GetIntegrityRules(c, rules), kOk);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].name, "BYNAME");
  ASSERT_EQ(CloseCursor(c), kOk);
}

// A rename keeps the link: the other table learns the new name.
TEST_F(CantrixIntegrityTest, RenamedTablesStayLinked) {
  CursorHandle orders = Open("orders.db", true);
  Append(orders, {int32_t{1}, std::string("ANN")});
  ASSERT_EQ(CloseCursor(orders), kOk);
  ASSERT_EQ(Rule(1), kOk);
  CursorHandle people = Open("people.db");
  EXPECT_EQ(RenameTable(db_, "orders.db", "", "sales.db"), kTableInUse);  // people must learn it
  ASSERT_EQ(CloseCursor(people), kOk);
  ASSERT_EQ(RenameTable(db_, "orders.db", "", "sales.db"), kOk);
  ASSERT_EQ(RenameTable(db_, "people.db", "", "folk.db"), kOk);
  people = Open("folk.db", true);
  std::vector<IntegrityRule> rules;
  ASSERT_EQ(GetIntegrityRules(people, rules), kOk);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].otherTable, "SALES.DB");
  Find(people, 1, "ANN");
  EXPECT_EQ(Delete(people), kMasterHasDetails);
  ASSERT_EQ(CloseCursor(people), kOk);
  CursorHandle sales = Open("sales.db", true);
  ASSERT_EQ(GetIntegrityRules(sales, rules), kOk);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].otherTable, "FOLK.DB");
  Append(sales, {int32_t{2}, std::string("BOB")});
  Append(sales, {int32_t{3}, std::string("DAN")}, kMasterMissing);
  ASSERT_EQ(CloseCursor(sales), kOk);
}

// A linked table that goes takes its links with it: the other table keeps
// no rule naming it (and waits for it while that table is in use).
TEST_F(CantrixIntegrityTest, ADeletedTableLeavesNoLinkBehind) {
  CursorHandle orders = Open("orders.db", true);
  Append(orders, {int32_t{1}, std::string("ANN")});
  ASSERT_EQ(CloseCursor(orders), kOk);
  ASSERT_EQ(Rule(1), kOk);
  CursorHandle people = Open("people.db");
  EXPECT_EQ(DeleteTable(db_, "orders.db", ""), kTableInUse);
  ASSERT_EQ(CloseCursor(people), kOk);
  EXPECT_TRUE(std::filesystem::exists(Path("orders.db")));
  ASSERT_EQ(DeleteTable(db_, "orders.db", ""), kOk);
  EXPECT_FALSE(std::filesystem::exists(Path("people.val")));
  people = Open("people.db", true);
  Find(people, 1, "ANN");
  EXPECT_EQ(Delete(people), kOk);
  ASSERT_EQ(CloseCursor(people), kOk);
}

// Under the update flag a new key goes on to the records that refer to
// the old one, once their table is free; others stay as they were.
TEST_F(CantrixIntegrityTest, ANewKeyGoesOnToTheReferringRecords) {
  CursorHandle orders = Open("orders.db", true);
  Append(orders, {int32_t{1}, std::string("ANN")});
  Append(orders, {int32_t{2}, std::string("BOB")});
  Append(orders, {int32_t{3}, std::string("ANN")});
  ASSERT_EQ(CloseCursor(orders), kOk);
  ASSERT_EQ(Rule(1, "BYNAME", true), kOk);
  CursorHandle people = Open("people.db", true);
  std::vector<uint8_t> ann = Find(people, 1, "ANN");
  const FieldValue renamed = std::string("ANNA");
  ASSERT_EQ(PutField(people, 1, ann.data(), &renamed), kOk);
  orders = Open("orders.db");
  EXPECT_EQ(Modify(people, ann.data(), false), kTableInUse);
  ASSERT_EQ(CloseCursor(orders), kOk);
  ASSERT_EQ(Modify(people, ann.data(), false), kOk);
  ASSERT_EQ(CloseCursor(people), kOk);
  orders = Open("orders.db");
  std::vector<std::string> names;
  std::vector<uint8_t> rec = Blank(orders);
  ASSERT_EQ(SetToBegin(orders), kOk);
  while (GetNext(orders, false, rec.data(), nullptr) == kOk) {
    FieldValue v;
    bool blank = false;
    ASSERT_EQ(GetField(orders, 2, rec.data(), v, blank), kOk);
    names.push_back(std::get<std::string>(v));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ANNA", "BOB", "ANNA"}));
  ASSERT_EQ(CloseCursor(orders), kOk);
  // A delete is still refused.
  people = Open("people.db", true);
  Find(people, 1, "ANNA");
  EXPECT_EQ(Delete(people), kMasterHasDetails);
  ASSERT_EQ(CloseCursor(people), kOk);
}

TEST_F(CantrixIntegrityTest, RulesThatCannotBeKeptAreRefused) {
  RestructureDesc d;
  d.name = "orders.db";
  IntegrityChange change;
  change.rule.name = "R";
  change.rule.otherTable = "people";
  change.rule.fields = {1};
  change.rule.otherFields = {1};  // a short integer linked to a text
  d.integrity = {change};
  RestructuredFiles made;
  EXPECT_EQ(RestructureTable(db_, d, made), kInvalidParameter);
  d.integrity[0].rule.fields = {2};
  d.integrity[0].rule.otherTable = "nobody";
  EXPECT_EQ(RestructureTable(db_, d, made), kTableNotFound);
  d.integrity[0].rule.otherTable = "people";
  d.integrity[0].rule.cascadeDelete = true;
  EXPECT_EQ(RestructureTable(db_, d, made), kNotSupported);
  ASSERT_EQ(CreatePeople("plain.dbf", 4), kOk);
  d.name = "plain.dbf";
  d.integrity[0].rule.cascadeDelete = false;
  EXPECT_EQ(RestructureTable(db_, d, made), kNotSupported);
  // Inside a transaction a rollback could not take a rule back.
  d.name = "orders.db";
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  EXPECT_EQ(RestructureTable(db_, d, made), kInTransaction);
  ASSERT_EQ(EndTransaction(tx, false), kOk);
  EXPECT_FALSE(std::filesystem::exists(Path("people.val")));
  EXPECT_FALSE(std::filesystem::exists(Path("orders.val")));
}

// A rebuild keeps the rules of both tables as long as the fields they link
// keep their places; one that would move or drop such a field, or copy a
// ruled table under another name, is refused and makes nothing.
TEST_F(CantrixIntegrityTest, ARebuildKeepsTheRulesOfFieldsThatStay) {
  ASSERT_EQ(Rule(1), kOk);
  auto rebuild = [&](const std::string& table, std::vector<RestructureField> fields, const std::string& saveAs,
                     std::vector<IntegrityRule>& rules) {
    RestructureDesc d;
    d.name = table;
    d.fields = std::move(fields);
    d.saveAs = saveAs;
    RestructuredFiles made;
    const Result r = RestructureTable(db_, d, made);
    rules.clear();
    if (r == kOk) {
      CursorHandle c = Open(made.table);
      EXPECT_EQ(GetIntegrityRules(c, rules), kOk);
      EXPECT_EQ(CloseCursor(c), kOk);
      EXPECT_EQ(DeleteCantrixTable(made.table), kOk);
    }
    return r;
  };
  auto kept = [](uint16_t number) {
    RestructureField f;
    f.formerNumber = number;
    return f;
  };
  RestructureField note;
  note.operation = kFieldAdd;
  note.field = Field("NOTE", 0x101, 10);
  std::vector<IntegrityRule> rules;
  // A field added after the linked ones: the child's rule and the parent's stay.
  ASSERT_EQ(rebuild("orders.db", {kept(1), kept(2), note}, "", rules), kOk);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].name, "BYNAME");
  EXPECT_EQ(rules[0].fields, std::vector<uint16_t>{2});
  ASSERT_EQ(rebuild("people.db", {kept(1), kept(2), note}, "", rules), kOk);
  EXPECT_EQ(rules.size(), 1u);
  // The linked field moved, dropped or widened, or the table copied: refused.
  RestructureField wider = kept(2);
  wider.operation = kFieldModify;
  wider.field = Field("NAME", 0x101, 20);
  const auto before = std::filesystem::directory_iterator(folder_);
  const size_t files = std::distance(before, std::filesystem::directory_iterator{});
  EXPECT_EQ(rebuild("orders.db", {kept(2), kept(1)}, "", rules), kNotSupported);
  EXPECT_EQ(rebuild("orders.db", {kept(1)}, "", rules), kNotSupported);
  EXPECT_EQ(rebuild("orders.db", {kept(1), wider}, "", rules), kNotSupported);
  EXPECT_EQ(rebuild("orders.db", {}, "copy.db", rules), kNotSupported);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator{}),
            static_cast<std::ptrdiff_t>(files));
}

}  // namespace
}  // namespace vorn::vxe
