// Table security as the data layer offers it: the users file through
// CDbSystem, the session's log-on and access level, and the rights checks of
// a cursor on a protected table.
#include "data/engine/db_system.h"
#include "data/engine/dbf_security.h"
#include "data/engine/engine_config.h"
#include "data/engine/table_structure.h"
#include "data/objects/table_def.h"
#include "data/workarea/rights_rebuild.h"
#include "data/workarea/session_security.h"
#include "data_fixture.h"
#include "host/os/paths.h"
#include "host/os/text.h"

namespace vorn::data {
namespace {

SecurityUserRecord User(const char16_t* user, const char16_t* group, const char16_t* password, int level) {
  SecurityUserRecord r;
  r.user = user;
  r.group = group;
  r.password = password;
  r.fullName = u"Full name";
  r.level = level;
  return r;
}

class TableSecurityTest : public ProgramDataTest {
 protected:
  void StartWithUsers(bool makeFile) {
    TestSettings()[u"COMMANDSETTINGS/DBSYSTEM"] = CurrentToWide(folder_);
    Start();
    if (!makeFile) return;
    CDbSystem system;
    ASSERT_FALSE(system.IsAvailable());
    ASSERT_TRUE(system.CreateSecurity(u"admin"));
    for (const SecurityUserRecord& u : {User(u"ann", u"grp", u"pw", 2), User(u"BOB", u"GRP", u"pw", 5),
                                        User(u"CID", u"GRP", u"pw", 1)}) {
      ASSERT_TRUE(system.AddUser(u));
    }
    EXPECT_FALSE(system.AddUser(User(u"ANN", u"GRP", u"other", 3)));  // taken
  }
  // Protects people for group GRP with the rights `change` sets.
  template <class Change>
  void ProtectPeople(Change change) {
    CDbSystem admin;
    ASSERT_TRUE(admin.OpenAdministration(u"admin"));
    vxe::TableRights rights;
    rights.group = "GRP";
    change(rights);
    ASSERT_EQ(EngineSetTableSecurity(Database()->handle, u"people", rights), 0);
  }
};

// A DbSystem folder without a root is the current folder's, relative part
// and all; one that does not exist falls back to the program folder.
TEST_F(TableSecurityTest, RelativeDbSystemFolderIsResolvedAgainstTheCurrentFolder) {
  std::filesystem::create_directory(folder_ + "/sys");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  TestSettings()[u"COMMANDSETTINGS/DBSYSTEM"] = u"sys";
  Start();
  EXPECT_EQ(DbSystemPath(), HostToWindowsPath(folder_) + u"\\sys\\DBSYSTEM.DB");
  TestSettings()[u"COMMANDSETTINGS/DBSYSTEM"] = u"missing";
  SettleDbSystemPath();
  EXPECT_EQ(DbSystemPath().find(u"missing"), std::u16string::npos) << Utf16ToUtf8(DbSystemPath());
  std::filesystem::current_path(before);
}

TEST_F(TableSecurityTest, WithoutAUsersFileNothingIsAvailable) {
  StartWithUsers(false);
  EXPECT_EQ(DbSystemPath(), CurrentToWide(folder_) + u"\\DBSYSTEM.DB");
  CDbSystem system;
  EXPECT_FALSE(system.IsAvailable());
  SecurityUserRecord r = User(u"ANN", u"GRP", u"pw", 2);
  EXPECT_FALSE(system.FirstUser(r));
  EXPECT_FALSE(system.NextUser(r));
  EXPECT_FALSE(system.AddUser(r));
  EXPECT_FALSE(system.ChangeUser(r));
  EXPECT_FALSE(system.DeleteUser(r));
  EXPECT_FALSE(system.CheckLogin(r));
  EXPECT_EQ(system.LoginRequired(), 0);
  EXPECT_FALSE(LogonSecurityUser(u"GRP", u"ANN", u"pw"));
  EXPECT_EQ(GetSessionAccessLevel(), 0);
}

TEST_F(TableSecurityTest, AUserLogsOnAndListingsSkipEmptyEntries) {
  StartWithUsers(true);
  {
    CDbSystem admin;
    ASSERT_TRUE(admin.OpenAdministration(u"ADMIN"));  // case is not told apart
    ASSERT_TRUE(admin.DeleteUser(User(u"BOB", u"GRP", u"", 0)));
  }
  CDbSystem system;
  ASSERT_TRUE(system.IsAvailable());
  std::vector<std::u16string> listed;
  SecurityUserRecord r;
  for (bool more = system.FirstUser(r); more; more = system.NextUser(r)) {
    EXPECT_TRUE(r.password.empty());
    listed.push_back(r.user + u"/" + r.group + u"/" + std::u16string(1, char16_t(u'0' + r.level)));
  }
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"ANN/GRP/2", u"CID/GRP/1"}));
  EXPECT_FALSE(system.AddUser(User(u"DAN", u"GRP", u"pw", 1)));  // not opened for administration

  EXPECT_FALSE(LogonSecurityUser(u"GRP", u"ANN", u"wrong"));
  EXPECT_FALSE(LogonSecurityUser(u"GRP", u"", u"pw"));
  EXPECT_EQ(GetSessionSecurityText(2), u"");
  EXPECT_TRUE(LogonSecurityUser(u"grp", u"ann", u"pw"));
  EXPECT_EQ(GetSessionSecurityText(1), u"GRP");
  EXPECT_EQ(GetSessionSecurityText(2), u"ANN");
  EXPECT_EQ(GetSessionSecurityText(3), u"");  // a password is never read back
  EXPECT_EQ(GetSessionAccessLevel(), 2);
  system.ClearSessionLogin();
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(GetSessionSecurityText(i), u"") << i;
  EXPECT_EQ(GetSessionAccessLevel(), 0);
  // LOGOUT's log-on is answered as cancelled: no user remains.
  EXPECT_TRUE(LogonSecurityUser(u"GRP", u"CID", u"pw"));
  EnsureProtectLogon();
  EXPECT_EQ(GetSessionSecurityText(2), u"");
}

TEST_F(TableSecurityTest, ReopenAfterAnotherProgramTookTheFileAnswersInUse) {
  StartWithUsers(true);
  CDbSystem plain;
  ASSERT_TRUE(plain.IsAvailable());
  plain.Close();
  CDbSystem other;
  ASSERT_TRUE(other.OpenAdministration(u"admin"));
  EXPECT_TRUE(plain.Reopen());
  EXPECT_TRUE(plain.IsInUse());
  EXPECT_EQ(plain.Handle(), 0u);
  CDbSystem late;
  EXPECT_TRUE(late.IsAvailable());  // in use counts as there
  EXPECT_TRUE(late.IsInUse());
  other.Close();
  EXPECT_FALSE(plain.Reopen());
  EXPECT_NE(plain.Handle(), 0u);
}

TEST_F(TableSecurityTest, ProtectedTableLevelsDecideTheRights) {
  StartWithUsers(true);
  ProtectPeople([](vxe::TableRights& rights) {
    rights.levels[2] = 3;  // edit
    rights.levels[3] = 1;  // delete
  });
  for (const auto& [user, edit, remove] : {std::tuple{u"BOB", 0, 0}, {u"ANN", 1, 0}, {u"CID", 1, 1}}) {
    ASSERT_TRUE(LogonSecurityUser(u"GRP", user, u"pw"));
    for (const bool readOnly : {false, true}) {
      CursorHandle c = 0;
      ASSERT_EQ(EngineOpenTable(Database()->handle, u"people", u"TAZRA", readOnly, false, c), 0);
      vxe::CursorProps props;
      ASSERT_EQ(vxe::GetCursorProps(c, props), 0);
      CDBFSecurity security;
      security.Init(props.isProtected != 0, props, c);
      const int writable = readOnly ? 0 : 1;
      EXPECT_EQ(security.Check(CDBFSecurity::kEdit, 0), edit * writable) << WideToCurrent(user);
      EXPECT_EQ(security.Check(CDBFSecurity::kAppend, 0), writable) << WideToCurrent(user);
      EXPECT_EQ(security.Check(CDBFSecurity::kFourth, 0), remove * writable) << WideToCurrent(user);
      EXPECT_EQ(security.Check(CDBFSecurity::kRead, 0), 1) << WideToCurrent(user);
      EXPECT_EQ(security.Check(CDBFSecurity::kReadOnlyOpen, 0), readOnly ? 1 : 0);
      // With the level-only flag, edit and append answer by the level alone.
      EXPECT_EQ(security.Check(CDBFSecurity::kEdit, 1), edit) << WideToCurrent(user);
      EXPECT_EQ(security.Loads(), 1);
      security.FreeFieldRights();
      security.Check(CDBFSecurity::kRead, 0);
      EXPECT_EQ(security.Loads(), 2);
      ASSERT_EQ(vxe::CloseCursor(c), 0);
    }
  }
  // An unprotected table open read-only refuses edit, append and delete, allows read.
  const vxe::CursorProps readOnly = [] {
    vxe::CursorProps p;
    p.openMode = 1;
    return p;
  }();
  CDBFSecurity plain;
  plain.Init(false, readOnly);
  EXPECT_EQ(plain.Check(CDBFSecurity::kEdit, 0), 0);
  EXPECT_EQ(plain.Check(CDBFSecurity::kAppend, 0), 0);
  EXPECT_EQ(plain.Check(CDBFSecurity::kFourth, 0), 0);
  EXPECT_EQ(plain.Check(CDBFSecurity::kRead, 0), 1);
  EXPECT_EQ(plain.Loads(), 0);
}

// A protected table keeps only the field rights that are not full, each by
// its field's number: read back, each lands on its own field.
TEST_F(TableSecurityTest, StoredFieldRightsAreReadBackByFieldNumber) {
  StartWithUsers(true);
  ProtectPeople([](vxe::TableRights& rights) {
    rights.groups[4].fields = {{2, 0}};
    rights.groups[7].fields = {{1, 1}};
  });
  CTazraTableRights read(Database()->handle, u"people");
  EXPECT_EQ(read.GetGroupName(), u"GRP");
  for (const auto& [field, level, right] : {std::tuple{0, 4, 0}, {1, 4, 2}, {0, 7, 1}, {1, 7, 0}, {1, 3, 0}})
    EXPECT_EQ(read.GetFieldRight(field, level), right) << field << " " << level;
}

TEST_F(TableSecurityTest, ProtectingRebuildsTheTableEncrypted) {
  StartWithUsers(true);
  CDbSystem admin;
  ASSERT_TRUE(admin.OpenAdministration(u"admin"));
  std::ofstream(Path("people.dbk")) << "an older backup";
  Run(u"USE people");
  vxe::TableRights rights;
  rights.group = "GRP";
  EXPECT_EQ(RebuildTableWithRights(rights), 0);
  EXPECT_EQ(Run(u"? ALIAS()"), u"\n");  // the work area stays closed
  admin.Close();
  EXPECT_EQ(Bytes("people.dbf")[15], 1);
  // The plain table's backup (which replaced the older one) is not left behind, and no index was added.
  EXPECT_FALSE(std::filesystem::exists(Path("people.dbk")));
  EXPECT_FALSE(std::filesystem::exists(Path("people.mdx")));
  const std::string outside = RunPython("people.dbf",
                                        "try:\n    print([r['NAME'] for r in dbfread.DBF(path)])\n"
                                        "except Exception as e:\n    print('refused')");
  EXPECT_EQ(outside.find("ANN"), std::string::npos) << outside;
  EXPECT_EQ(outside.find("BOB"), std::string::npos) << outside;
  ASSERT_TRUE(LogonSecurityUser(u"GRP", u"ANN", u"pw"));
  Run(u"USE people");
  EXPECT_EQ(Run(u"LIST OFF"), u"\n ANN         31 \n BOB         42 \n CID         27 \n");
}

TEST_F(TableSecurityTest, AFailedMoveRaises10AndPutsBackWhatMoved) {
  StartWithUsers(true);
  MakeTable("notes", 4, {TableField("NAME", vxe::kNativeChar, 10), TableField("TEXT", vxe::kNativeMemo, 10)});
  std::filesystem::create_directories(Path("notes.mbk/inside"));  // the memo cannot move there
  CDbSystem admin;
  ASSERT_TRUE(admin.OpenAdministration(u"admin"));
  Run(u"USE notes");
  std::u16string argument;
  EXPECT_EQ(RaisedError([] { RebuildTableWithRights(vxe::TableRights{}); }, &argument), 10u);
  EXPECT_EQ(argument, CurrentToWide(Path("notes.dbt")));
  EXPECT_TRUE(std::filesystem::exists(Path("notes.dbf")));
  EXPECT_FALSE(std::filesystem::exists(Path("notes.dbk")));
  EXPECT_EQ(Bytes("notes.dbf")[15], 0);
  admin.Close();
  Run(u"USE notes");
  EXPECT_EQ(Run(u"? RECCOUNT()"), u"\n         0");
}

TEST_F(TableSecurityTest, ARestructuredProtectedTableStaysProtected) {
  StartWithUsers(true);
  ProtectPeople([](vxe::TableRights& rights) {
    rights.levels[2] = 3;                      // edit
    rights.groups[1].fields.push_back({2, 1});  // AGE read-only for level 2
  });
  ASSERT_TRUE(LogonSecurityUser(u"GRP", u"ANN", u"pw"));
  TableStructure s(Database()->handle, "people", 1);
  ASSERT_EQ(s.Load(), 0);
  ASSERT_TRUE(s.AddField("BORN", 'D', 8, 0));
  s.MoveField(2, 0);  // BORN first: AGE becomes field 3
  s.SetFieldWidth(1, 20);
  ASSERT_EQ(s.Save(), 0) << s.LastError();
  // The new table is sealed as the old one was: outside readers see nothing of it.
  EXPECT_EQ(Bytes("people.dbf")[15], 1);
  const std::string outside = RunPython("people.dbf",
                                        "try:\n    print([r['NAME'] for r in dbfread.DBF(path)])\n"
                                        "except Exception as e:\n    print('refused')");
  EXPECT_EQ(outside.find("BOB"), std::string::npos) << outside;
  // Its backup is the sealed old table.
  EXPECT_EQ(Bytes("people.dbk")[15], 1);
  // The group's user reads the changed structure, the rights kept (edit by level 3).
  Run(u"USE people");
  EXPECT_EQ(Run(u"? FIELD(1), LEN(NAME)"), u"\nBORN         20");
  EXPECT_EQ(Run(u"LIST OFF NAME, AGE"), u"\n ANN                   31 \n BOB                   42 \n CID                   27 \n");
  Run(u"USE");
  vxe::TableRights kept;
  ASSERT_EQ(vxe::GetTableRights(Database()->handle, "people", kept), 0);
  EXPECT_EQ(kept.group, "GRP");
  EXPECT_EQ(kept.levels[2], 3);
  ASSERT_EQ(kept.groups[1].fields.size(), 1u);
  EXPECT_EQ(kept.groups[1].fields[0].field, 3);
  EXPECT_EQ(kept.groups[1].fields[0].right, 1);
}

TEST_F(TableSecurityTest, ATableDefOfATableItsUserMayNotReadLoadsNothing) {
  StartWithUsers(true);
  ProtectPeople([](vxe::TableRights& rights) {
    rights.levels[0] = 2;  // read: levels 1 and 2
  });
  ASSERT_TRUE(LogonSecurityUser(u"GRP", u"BOB", u"pw"));  // level 5
  ISupports* self = NewTableDefObject(nullptr, true);
  CTableDef& def = *TableDefOf(self);
  def.SetTableName(u"people");
  EXPECT_EQ(RaisedError([&] { def.Load(); }), 133u);
  EXPECT_EQ(def.FieldCount(), 0u);
  self->Release();
  // The table is closed again: its reader opens it.
  ASSERT_TRUE(LogonSecurityUser(u"GRP", u"ANN", u"pw"));
  Run(u"USE people");
  EXPECT_EQ(Run(u"? RECCOUNT()"), u"\n         3");
}

// SET ENCRYPTION ON: a protected table is copied only by a user who may
// append and edit, the copy protected as the table is (the field rights
// following their fields); OFF: a plain copy. JOIN takes a protected table
// only with another one.
TEST_F(TableSecurityTest, CopiesOfAProtectedTableFollowSetEncryption) {
  StartWithUsers(true);
  ProtectPeople([](vxe::TableRights& rights) {
    rights.levels[2] = 3;                      // edit
    rights.groups[1].fields.push_back({2, 1});  // AGE read-only for level 2
  });
  const std::string names = "try:\n    print([r['NAME'] for r in dbfread.DBF(path)])\n"
                            "except Exception as e:\n    print('refused')";
  ASSERT_TRUE(LogonSecurityUser(u"GRP", u"ANN", u"pw"));
  Run(u"USE people");
  Run(u"SET ENCRYPTION ON");
  Run(u"COPY TO sealed FIELDS age, name FOR age > 30");
  EXPECT_EQ(Bytes("sealed.dbf")[15], 1);
  EXPECT_EQ(RunPython("sealed.dbf", names).find("ANN"), std::string::npos);
  vxe::TableRights kept;
  ASSERT_EQ(vxe::GetTableRights(Database()->handle, "sealed", kept), 0);
  EXPECT_EQ(kept.group, "GRP");
  EXPECT_EQ(kept.levels[2], 3);
  ASSERT_EQ(kept.groups[1].fields.size(), 1u);
  EXPECT_EQ(kept.groups[1].fields[0].field, 1);  // AGE is the copy's first field
  EXPECT_EQ(kept.groups[1].fields[0].right, 1);
  Run(u"USE sealed");
  EXPECT_EQ(Run(u"LIST OFF"), u"\n  31 ANN        \n  42 BOB        \n");
  // SORT, TOTAL and JOIN write their tables sealed in the same way.
  Run(u"USE people");
  Run(u"SORT TO sorted ON name /D");
  Run(u"TOTAL ON name TO totals");
  Run(u"SELECT 2");
  Run(u"USE sealed");
  Run(u"SELECT 1");
  Run(u"JOIN WITH 2 TO joined FOR name = B->name FIELDS name");
  for (const char* made : {"sorted.dbf", "totals.dbf", "joined.dbf"}) {
    EXPECT_EQ(Bytes(made)[15], 1) << made;
    EXPECT_EQ(RunPython(made, names).find("BOB"), std::string::npos) << made;
  }
  Run(u"USE sorted");
  EXPECT_EQ(Run(u"LIST OFF name"), u"\n CID        \n BOB        \n ANN        \n");
  Run(u"USE joined");
  EXPECT_EQ(Run(u"LIST OFF"), u"\n ANN        \n BOB        \n");
  Run(u"SELECT 2");
  Run(u"USE");
  Run(u"SELECT 1");
  Run(u"USE people");
  Run(u"SET ENCRYPTION OFF");
  Run(u"COPY TO plain");
  EXPECT_EQ(Bytes("plain.dbf")[15], 0);
  EXPECT_EQ(RunPython("plain.dbf", names), "['ANN', 'BOB', 'CID']\n");

  // BOB (level 5) may not edit the table: no protected copy for him.
  ASSERT_TRUE(LogonSecurityUser(u"GRP", u"BOB", u"pw"));
  Run(u"USE people");
  Run(u"SET ENCRYPTION ON");
  EXPECT_EQ(RaisedError([&] { Run(u"COPY TO refused"); }), 133u);
  EXPECT_FALSE(std::filesystem::exists(Path("refused.dbf")));

  Run(u"SELECT 2");
  Run(u"USE plain");
  Run(u"SELECT 1");
  EXPECT_EQ(RaisedError([&] { Run(u"JOIN WITH 2 TO joined FOR .T."); }), 141u);
  Run(u"SET ENCRYPTION OFF");
}

}  // namespace
}  // namespace vorn::data
