// Referential integrity through a database's integrity object: rules made,
// read back, replaced and dropped through the engine; a delete the engine
// refuses leaves both tables as they were; the log-on question during the
// walk over the tables.
#include "data/engine/db_system.h"
#include "data/engine/integrity.h"
#include "data/workarea/session_security.h"
#include "data_fixture.h"
#include "vxe/session.h"

namespace vorn::data {
namespace {

class IntegrityTest : public ProgramDataTest {
 protected:
  IIntegrity* Integrity() { return QueryAs<IIntegrity>(Database(), kIidIntegrity); }
  // pc.db: the people fixture copied (ANN, BOB, CID); orders.db: NAME A10
  // with two orders of ANN.
  void MakeTables() {
    Run(u"USE people");
    Run(u"COPY TO pc TYPE CANTRIX");
    Run(u"USE");
    MakeTable("orders.db", 0, {TableField("ONO", 0x105, 0), TableField("NAME", 0x101, 10)});
    vxe::OpenTableArgs a;
    a.name = "orders.db";
    vxe::CursorHandle c = 0;
    ASSERT_EQ(vxe::OpenTable(Database()->handle, a, c), 0);
    vxe::CursorProps p;
    ASSERT_EQ(vxe::GetCursorProps(c, p), 0);
    for (int32_t n : {1, 2}) {
      std::vector<uint8_t> rec(p.recordSize);
      ASSERT_EQ(vxe::InitRecord(c, rec.data()), 0);
      const vxe::FieldValue ono = n, name = std::string("ANN");
      ASSERT_EQ(vxe::PutField(c, 1, rec.data(), &ono), 0);
      ASSERT_EQ(vxe::PutField(c, 2, rec.data(), &name), 0);
      ASSERT_EQ(vxe::Insert(c, false, rec.data()), 0);
    }
    ASSERT_EQ(vxe::CloseCursor(c), 0);
  }
  static CIntegrityRule ByName(const char16_t* name = u"BYNAME") {
    CIntegrityRule r;
    r.name = name;
    r.firstTable = u"orders.db";
    r.secondTable = u"PC.DB";
    r.firstFields = {u"NAME"};
    r.secondFields = {u"NAME"};
    return r;
  }
};

TEST_F(IntegrityTest, RulesAreMadeReadBackAndKeptByTheEngine) {
  Start();
  MakeTables();
  IIntegrity* integrity = Integrity();
  ASSERT_NE(integrity, nullptr);
  integrity->SetTableType(u"cantrix");
  EXPECT_TRUE(integrity->IsCantrix());
  EXPECT_FALSE(integrity->IsTazra());
  EXPECT_EQ(integrity->RuleCapabilities(), 4);
  EXPECT_EQ(integrity->SupportsRules(), 1);
  // The rule asks for an index of its key: pc has none, so one is made.
  CIntegrityRule withIndex = ByName();
  withIndex.findOrMakeIndex = true;
  ASSERT_TRUE(integrity->CreateRule(withIndex));
  std::vector<std::u16string> tags, keyTexts;
  ASSERT_TRUE(integrity->CheckKey(u"pc.db", tags, keyTexts, 0));
  EXPECT_EQ(keyTexts, std::vector<std::u16string>{u"NAME"});
  // A drop that fails makes nothing.
  EXPECT_FALSE(integrity->ReplaceRule(ByName(u"OTHER")));
  // A backup copy of the family is no table of the database.
  for (const char* leaf : {"orders.db", "orders.val"}) {
    std::filesystem::copy_file(Path(leaf), Path(std::string("Backup of ") + leaf));
  }
  std::vector<CIntegrityRule> rules;
  ASSERT_TRUE(integrity->ReadRules(rules));
  ASSERT_EQ(rules.size(), 1u);
  const CIntegrityRule& r = rules[0];
  EXPECT_EQ(r.name, u"BYNAME");
  EXPECT_EQ(r.firstTable, u"orders.db");
  EXPECT_EQ(r.secondTable, u"PC.DB");
  EXPECT_EQ(r.firstFields, std::vector<std::u16string>{u"NAME"});
  EXPECT_EQ(r.secondFields, std::vector<std::u16string>{u"NAME"});
  EXPECT_EQ(r.firstNumbers, std::vector<int16_t>{1});
  EXPECT_EQ(r.secondNumbers, std::vector<int16_t>{0});
  EXPECT_EQ(r.actions, 0);
  // Keys and fields of a table: its primary key, its indexes by kind.
  Run(u"USE pc.db EXCLUSIVE");
  Run(u"INDEX ON name TAG p PRIMARY");
  Run(u"INDEX ON age TAG age");
  Run(u"USE");
  std::vector<CIntegrityKey> keys;
  ASSERT_TRUE(integrity->CandidateKeys(u"pc.db", keys));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].fields, std::vector<std::u16string>{u"NAME"});
  ASSERT_EQ(keys[0].descriptors.size(), 1u);
  EXPECT_EQ(keys[0].descriptors[0].name, "NAME");
  EXPECT_FALSE(integrity->CandidateKeys(u"nothere.db", keys));
  std::vector<std::u16string> fields;
  std::vector<vxe::FieldDesc> descriptors;
  ASSERT_TRUE(integrity->FieldNames(u"pc.db", fields, descriptors));
  EXPECT_EQ(fields, (std::vector<std::u16string>{u"NAME", u"AGE"}));
  for (int filter : {0, 1, 2}) {
    ASSERT_TRUE(integrity->CheckKey(u"pc.db", tags, keyTexts, filter));
    EXPECT_EQ(keyTexts.size(), filter == 0 ? 3u : filter == 1 ? 0u : 1u) << filter;
  }
  EXPECT_EQ(keyTexts, std::vector<std::u16string>{u"NAME"});
  std::vector<std::u16string> tables;
  integrity->RuleNames(tables);
  std::sort(tables.begin(), tables.end());
  EXPECT_EQ(tables, (std::vector<std::u16string>{u"orders.db", u"pc.db", u"people.dbf"}));

  // ANN has orders: the engine refuses her delete, and nothing changes;
  // BOB has none.
  Run(u"USE pc.db");
  std::u16string argument;
  EXPECT_EQ(RaisedError([&] { Run(u"DELETE"); }, &argument), 239u);
  EXPECT_NE(argument.find(u"ORDERS.DB"), std::u16string::npos) << std::string(argument.begin(), argument.end());
  Run(u"GO 2");
  Run(u"DELETE");
  Run(u"USE");
  Run(u"USE pc.db");
  EXPECT_EQ(Run(u"? RECCOUNT(), NAME"), u"\n         2 ANN       ");
  Run(u"USE orders.db");
  EXPECT_EQ(Run(u"? RECCOUNT()"), u"\n         2");
  Run(u"USE");
  // Records that come in by APPEND FROM are held to the rule too: BOB has
  // gone, so the import stops at his record (ANN's came in before it).
  Run(u"USE orders.db");
  EXPECT_EQ(RaisedError([&] { Run(u"APPEND FROM people"); }, &argument), 239u);
  EXPECT_NE(argument.find(u"PC.DB"), std::u16string::npos);
  EXPECT_EQ(Run(u"? RECCOUNT()"), u"\n         3");
  Run(u"USE");

  ASSERT_TRUE(integrity->DropRule(ByName()));
  rules.clear();
  ASSERT_TRUE(integrity->ReadRules(rules));
  EXPECT_TRUE(rules.empty());

  // Action bit 1 (the first flag): a new name goes on to the orders.
  CIntegrityRule cascading = ByName();
  cascading.actions = 2;
  ASSERT_TRUE(integrity->CreateRule(cascading));
  ASSERT_TRUE(integrity->ReadRules(rules));
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].actions, 2);
  Run(u"USE pc.db");
  Run(u"REPLACE NAME WITH \"AMY\"");
  Run(u"USE orders.db");
  EXPECT_EQ(Run(u"? NAME"), u"\nAMY       ");
  Run(u"USE");
}

// Rules between level-7 DBF tables: kept in both headers, keyed by a tag of
// the table referred to, held on every write, with both flags.
TEST_F(IntegrityTest, RulesOfLevelSevenDbfTables) {
  Start();
  MakeTable("par.dbf", 7, {TableField("NAME", 0x201, 10), TableField("AGE", 0x202, 3)});
  MakeTable("kid.dbf", 7, {TableField("ONO", 0x202, 4), TableField("NAME", 0x201, 10)});
  Run(u"USE par");
  Run(u"APPEND BLANK");
  Run(u"REPLACE name WITH \"ANN\", age WITH 31");
  Run(u"APPEND BLANK");
  Run(u"REPLACE name WITH \"BOB\", age WITH 42");
  Run(u"USE kid");
  for (const char16_t* line : {u"1, name WITH \"ANN\"", u"2, name WITH \"ANN\"", u"3"}) {
    Run(u"APPEND BLANK");
    Run(std::u16string(u"REPLACE ono WITH ") + line);
  }
  Run(u"USE");
  IIntegrity* integrity = Integrity();
  integrity->SetTableType(u"TAZRA");
  CIntegrityRule rule;
  rule.name = u"KIDPAR";
  rule.firstTable = u"kid";
  rule.secondTable = u"PAR.DBF";
  rule.firstFields = {u"NAME"};
  rule.secondFields = {u"NAME"};
  // The table referred to needs a tag of its key.
  EXPECT_EQ(RaisedError([&] { integrity->CreateRule(rule); }), 239u);
  rule.findOrMakeIndex = true;
  ASSERT_TRUE(integrity->CreateRule(rule));
  std::vector<CIntegrityRule> rules;
  ASSERT_TRUE(integrity->ReadRules(rules));
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].firstTable, u"kid.dbf");
  EXPECT_EQ(rules[0].secondTable, u"PAR.DBF");
  EXPECT_EQ(rules[0].secondFields, std::vector<std::u16string>{u"NAME"});
  EXPECT_EQ(rules[0].secondIndex, 0);
  EXPECT_EQ(rules[0].firstIndex, -1);
  EXPECT_EQ(rules[0].actions, 0);
  // A second rule of that name is refused; neither header changes.
  const std::vector<uint8_t> kidBefore = Bytes("kid.dbf"), parBefore = Bytes("par.dbf");
  EXPECT_EQ(RaisedError([&] { integrity->CreateRule(rule); }), 239u);
  EXPECT_EQ(Bytes("kid.dbf"), kidBefore);
  EXPECT_EQ(Bytes("par.dbf"), parBefore);

  // Writes keep the rule, and the refusal names the other table.
  std::u16string argument;
  const std::pair<const char16_t*, const char16_t*> refused[] = {
      {u"USE par", u"DELETE"},                      // ANN has orders
      {u"USE par", u"REPLACE name WITH \"AMY\""},   // and keeps her key
      {u"GO 3", u"REPLACE name WITH \"CID\""},      // no such parent
      {u"APPEND BLANK", u"REPLACE name WITH \"ZED\""},
  };
  for (const auto& [use, write] : refused) {
    if (use[0] != 'U') Run(u"USE kid");
    Run(use);
    EXPECT_EQ(RaisedError([&] { Run(write); }, &argument), 239u) << std::string(write, write + 5);
    const std::u16string other = use[0] == 'U' ? u"KID.DBF" : u"PAR.DBF";
    EXPECT_NE(argument.find(other), std::u16string::npos) << std::string(argument.begin(), argument.end());
    Run(u"USE");
  }
  Run(u"USE par");
  Run(u"GO 2");
  Run(u"DELETE");  // BOB has none
  Run(u"USE kid");
  // The appended record stays blank: blank keys need no parent.
  EXPECT_EQ(Run(u"? RECCOUNT()"), u"\n         4");
  Run(u"GO 3");
  Run(u"REPLACE name WITH \"ANN\"");
  // Records that APPEND FROM brings are held to it too: BOB is deleted, so
  // the import stops at his record (ANN's came in before it).
  EXPECT_EQ(RaisedError([&] { Run(u"APPEND FROM par"); }, &argument), 239u);
  EXPECT_EQ(Run(u"? RECCOUNT()"), u"\n         5");
  Run(u"USE");
  Run(u"USE par");
  EXPECT_EQ(Run(u"? RECCOUNT(), name"), u"\n         2 ANN       ");
  Run(u"USE");

  // Both flags: a new key goes on, a delete takes the orders with it.
  ASSERT_TRUE(integrity->DropRule(rule));
  rules.clear();
  ASSERT_TRUE(integrity->ReadRules(rules));
  EXPECT_TRUE(rules.empty());
  rule.findOrMakeIndex = false;
  rule.actions = 3;
  rule.firstIndex = -1;
  ASSERT_TRUE(integrity->CreateRule(rule));
  ASSERT_TRUE(integrity->ReadRules(rules));
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].actions, 3);
  Run(u"USE par");
  Run(u"REPLACE name WITH \"AMY\"");
  Run(u"USE kid");
  Run(u"COUNT FOR name = \"AMY\" TO n");
  EXPECT_EQ(Run(u"? n"), u"\n         4");
  Run(u"USE par");
  Run(u"DELETE");
  Run(u"USE kid");
  Run(u"COUNT FOR DELETED() TO n");
  EXPECT_EQ(Run(u"? n"), u"\n         4");
  Run(u"USE");
  // From outside, the header's sizes still lead to the records (the
  // reader has no level-7 field descriptors: its header part only).
  EXPECT_EQ(RunPython("kid.dbf",
                      "f = open(path, 'rb')\n"
                      "h = dbfread.dbf.DBFHeader.read(f)\n"
                      "f.seek(h.headerlen)\n"
                      "print([f.read(h.recordlen)[5:].decode().strip() for _ in range(h.numrecords)])"),
            "['AMY', 'AMY', 'AMY', '', 'AMY']\n");
  // A renamed table is named anew by its partner; a deleted one leaves it no rule.
  ASSERT_EQ(vxe::RenameTable(Database()->handle, "par", "", "mum"), 0);
  rules.clear();
  ASSERT_TRUE(integrity->ReadRules(rules));
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].secondTable, u"MUM.DBF");
  ASSERT_EQ(vxe::DeleteTable(Database()->handle, "mum", ""), 0);
  rules.clear();
  ASSERT_TRUE(integrity->ReadRules(rules));
  EXPECT_TRUE(rules.empty());
}

// Two protected tables and no log-on: the first asks (and is refused with
// 10503), the second is not asked; afterwards the question is allowed again.
TEST_F(IntegrityTest, ARefusedLogOnIsNotAskedAgainDuringTheWalk) {
  TestSettings()[u"COMMANDSETTINGS/DBSYSTEM"] = CurrentToWide(folder_);
  std::filesystem::copy_file(Path("people.dbf"), Path("p2.dbf"));
  Start();
  {
    CDbSystem admin;
    ASSERT_TRUE(admin.CreateSecurity(u"admin"));
    ASSERT_TRUE(admin.OpenAdministration(u"admin"));
    vxe::TableRights rights;
    rights.group = "GRP";
    for (const char16_t* table : {u"people", u"p2"}) ASSERT_EQ(EngineSetTableSecurity(Database()->handle, table, rights), 0);
  }
  static int asked;
  asked = 0;
  ASSERT_EQ(vxe::RegisterCallback(0, vxe::kCallbackLogOn, 0, nullptr, 0,
                                  [](uint16_t, uintptr_t, void* info) -> uint16_t {
                                    if (LogonPromptAllowed()) ++asked;
                                    return ShowUserLogonDialog(static_cast<char*>(info)) ? 3 : 2;
                                  }),
            0);
  std::vector<CIntegrityRule> rules;
  ASSERT_TRUE(Integrity()->ReadRules(rules));
  EXPECT_TRUE(rules.empty());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(LogonPromptAllowed());
  std::vector<std::u16string> tables;
  Integrity()->RuleNames(tables);
  EXPECT_TRUE(tables.empty());
}

// A folder without tables: no rules, and the question's flag as it was.
TEST_F(IntegrityTest, ADatabaseWithoutTablesHasNoRules) {
  Start();
  std::filesystem::create_directory(Path("empty"));
  const std::u16string empty = CurrentToWide(Path("empty"));
  ASSERT_EQ(EngineSetDirectory(Database()->handle, &empty), 0);
  LogonPromptAllowed() = false;
  std::vector<CIntegrityRule> rules;
  ASSERT_TRUE(Integrity()->ReadRules(rules));
  EXPECT_TRUE(rules.empty());
  EXPECT_FALSE(LogonPromptAllowed());
  LogonPromptAllowed() = true;
}

}  // namespace
}  // namespace vorn::data
