// The users file and protected tables: log-ons against salted hashes, the
// in-use rule, and tables whose files hold no plain record bytes.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "tests/vxe/vxe_fixture.h"
#include "vxe/protected_table.h"
#include "vxe/secure_crypto.h"

namespace vorn::vxe {
namespace {

// Exercises log-ons and table protection on real files, checking both the results returned and the
// bytes left on disk, which Contains searches for text that must not be there. MakeUsers creates
// the users file and keeps it open for administration in admin_; MakeProtectedPeople needs that
// handle to set the table's rights and then closes it. A log-on reaches OpenTable either through
// session properties, set by SetLogon, or through a callback that fills a registered buffer.
// Administration shuts out other opens of the users file, so admin_ must be closed before a test
// uses the file in another way.
bool Contains(const std::vector<uint8_t>& bytes, const std::string& text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

class SecurityTest : public VxeTest {
 protected:
  std::string Users() const { return Path("DBSYSTEM.DB"); }
  void MakeUsers() {
    ASSERT_EQ(CreateUsersFile(Users(), "admin"), kOk);
    UsersFileHandle h = 0;
    ASSERT_EQ(OpenSecurityAdmin(Users(), "admin", 1, h), kOk);
    // CID has the strongest level, 1, but sits in another group, which lets a later test show that
    // the level does not help outside the table's group.
    for (const auto& [user, group, level] : {std::tuple{"ANN", "GRP", 2}, {"BOB", "GRP", 5}, {"CID", "OTHER", 1}}) {
      UserRecord u;
      u.user = user;
      u.group = group;
      u.password = "pw";
      u.level = static_cast<uint16_t>(level);
      ASSERT_EQ(PutUser(h, u, 1), kOk) << user;
    }
    // Set last: a failed ASSERT returns from this function early and leaves admin_ at 0.
    admin_ = h;
  }
  void SetLogon(const std::string& user, const std::string& group, const std::string& password) {
    SessionHandle s;
    ASSERT_EQ(CurrentSession(s), kOk);
    // The properties are passed by address, so the values need named objects that outlive the
    // calls.
    const PropValue u = user, g = group, p = password, f = Users();
    ASSERT_EQ(SetSessionProp(s, kSessionUser, &u), kOk);
    ASSERT_EQ(SetSessionProp(s, kSessionGroup, &g), kOk);
    ASSERT_EQ(SetSessionProp(s, kSessionPassword, &p), kOk);
    ASSERT_EQ(SetSessionProp(s, kSessionUsersFile, &f), kOk);
  }
  // people with ANN, BOB, CID, protected for group GRP: read by levels 1-8,
  // edit by 1-3; level 2 may not see NOTES.
  void MakeProtectedPeople() {
    // The order matters: the records are written while the table is still plain, the rights are
    // set while the users file is open for administration, and only then is that handle closed.
    MakeUsers();
    ASSERT_EQ(CreatePeople("people", 4), kOk);
    CursorHandle c = Open("people", true);
    AppendPerson(c, "ANN", 31, 1990, true, "first note");
    AppendPerson(c, "BOB", 42, 1980, false, "");
    AppendPerson(c, "CID", 27, 1995, true, "third");
    ASSERT_EQ(CloseCursor(c), kOk);
    TableRights rights;
    rights.group = "GRP";
    // Index 2 is the edit level. Lower numbers mean more power: ANN at 2 may edit, BOB at 5 may
    // not.
    rights.levels[2] = 3;
    // Index 1 holds the entries for level 2. Each pairs a field number with a right, where 0 means
    // none and 1 read-only; GetFieldDescs reports these as 2 and 1, so the two scales must not be
    // mixed.
    rights.groups[1].fields.push_back({5, 0});
    rights.groups[1].fields.push_back({2, 1});
    ASSERT_EQ(SetTableRights(db_, "people", rights), kOk);
    ASSERT_EQ(CloseUsersFile(admin_), kOk);
  }
  // Uses EXPECT throughout because the fatal ASSERT macros cannot be used in a function that
  // returns a value.
  std::vector<std::string> Names(CursorHandle c) {
    std::vector<std::string> names;
    CursorProps p;
    EXPECT_EQ(GetCursorProps(c, p), kOk);
    std::vector<uint8_t> rec(p.recordSize);
    EXPECT_EQ(SetToBegin(c), kOk);
    while (GetNext(c, false, rec.data(), nullptr) == kOk) {
      FieldValue v;
      bool blank = false;
      EXPECT_EQ(GetField(c, 1, rec.data(), v, blank), kOk);
      names.push_back(std::get<std::string>(v));
    }
    return names;
  }
  UsersFileHandle admin_ = 0;
};

TEST_F(SecurityTest, UsersLogOnByHashAndListWithoutPasswords) {
  MakeUsers();
  UserRecord gone;
  gone.user = "BOB";
  gone.group = "GRP";
  // A password long enough that the file's random salts and hashes cannot
  // hold it by chance (two letters can).
  UserRecord eve;
  eve.user = "EVE";
  eve.group = "GRP";
  eve.password = "a-long-secret";
  eve.level = 3;
  // EVE is added before BOB is deleted, so she cannot land in his freed entry. The entries are
  // then ANN 1, an empty 2, CID 3 and EVE 4, and the listing below has a gap to cross.
  ASSERT_EQ(PutUser(admin_, eve, 1), kOk);
  ASSERT_EQ(DeleteUser(admin_, gone), kOk);
  ASSERT_EQ(CloseUsersFile(admin_), kOk);
  const std::vector<uint8_t> before = testing_files::ReadFileBytes(Users());
  EXPECT_FALSE(Contains(before, "a-long-secret"));
  // The upper-case form is searched for as well, so a case-folded copy of the password would also
  // be noticed.
  EXPECT_FALSE(Contains(before, "A-LONG-SECRET"));
  EXPECT_FALSE(Contains(before, "admin"));

  UsersFileHandle h = 0;
  ASSERT_EQ(OpenUsersFile(Users(), "", h), kOk);
  // Each check after this one changes a single thing: the case of the password, the group, then a
  // user who was deleted.
  EXPECT_EQ(CheckLogin(h, "ANN", "GRP", "pw"), kOk);
  EXPECT_EQ(CheckLogin(h, "ANN", "GRP", "PW"), kNotAuthorised);
  EXPECT_EQ(CheckLogin(h, "ANN", "OTHER", "pw"), kNotAuthorised);
  EXPECT_EQ(CheckLogin(h, "BOB", "GRP", "pw"), kNotAuthorised);  // deleted
  // A log-on check costs one password derivation, whatever the file holds;
  // listing the users costs none.
  const uint64_t derived = PasswordDerivations();
  EXPECT_EQ(CheckLogin(h, "EVE", "GRP", "a-long-secret"), kOk);
  EXPECT_EQ(PasswordDerivations() - derived, 1u);
  // Entry 2 is empty now; the list goes on past it.
  std::vector<std::string> listed;
  // A deleted entry is skipped, while any other failure ends the loop; stopping at the first gap
  // would list ANN alone.
  for (uint16_t n = 1;; ++n) {
    UserRecord u;
    u.entry = n;
    const Result r = GetUser(h, u);
    if (r == kRecordDeleted) continue;
    if (r != kOk) break;
    EXPECT_TRUE(u.password.empty());
    listed.push_back(u.user + "/" + u.group + "/" + std::to_string(u.level));
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"ANN/GRP/2", "CID/OTHER/1", "EVE/GRP/3"}));
  // The count is still 1 from EVE's log-on, so the listing added nothing.
  EXPECT_EQ(PasswordDerivations() - derived, 1u);
  UserRecord byName;
  byName.user = "CID";
  byName.group = "OTHER";
  byName.password = "pw";
  ASSERT_EQ(GetUser(h, byName), kOk);
  EXPECT_EQ(byName.level, 1);
  // A plain open changes nothing.
  UserRecord u;
  u.user = "DAN";
  u.group = "GRP";
  u.password = "x";
  u.level = 1;
  EXPECT_EQ(PutUser(h, u, 1), kNotAuthorised);
  EXPECT_EQ(SetLoginRequired(h, 1), kNotAuthorised);
  ASSERT_EQ(CloseUsersFile(h), kOk);
  // Compares the whole file, so the refused PutUser and SetLoginRequired calls, and the log-on
  // checks, must not have written a byte.
  EXPECT_EQ(testing_files::ReadFileBytes(Users()), before);
  // No built-in administrator password: only the one chosen.
  EXPECT_EQ(OpenSecurityAdmin(Users(), "", 1, h), kNotAuthorised);
  // Differs from the chosen password only in case, so the administrator's password is
  // case-sensitive too.
  EXPECT_EQ(OpenSecurityAdmin(Users(), "ADMIN", 1, h), kNotAuthorised);
  EXPECT_EQ(CreateUsersFile(Users(), "other"), kTargetExists);
}

TEST_F(SecurityTest, AdministrationHasTheFileToItself) {
  MakeUsers();
  UsersFileHandle other = 0;
  // While admin_ is open, a plain open and a second administrative open are both refused, even
  // with the right password.
  EXPECT_EQ(OpenUsersFile(Users(), "", other), kUsersFileInUse);
  EXPECT_EQ(OpenSecurityAdmin(Users(), "admin", 1, other), kUsersFileInUse);
  ASSERT_EQ(SetLoginRequired(admin_, 1), kOk);
  ASSERT_EQ(CloseUsersFile(admin_), kOk);
  ASSERT_EQ(OpenUsersFile(Users(), "", other), kOk);
  uint16_t flag = 0;
  ASSERT_EQ(GetLoginRequired(other, flag), kOk);
  // The flag is read through a new handle, so it must have reached the file when the administrator
  // closed it.
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(CloseUsersFile(other), kOk);
}

TEST_F(SecurityTest, DamagedUsersFileIsRefused) {
  MakeUsers();
  ASSERT_EQ(CloseUsersFile(admin_), kOk);
  std::vector<uint8_t> bytes = testing_files::ReadFileBytes(Users());
  // More slots than the file holds, an absurd hashing cost, another magic.
  for (const size_t at : {size_t{143}, size_t{15}, size_t{0}}) {
    // Each round starts from a fresh copy, so exactly one byte is wrong at a time.
    std::vector<uint8_t> damaged = bytes;
    damaged[at] = 0x7F;
    testing_files::WriteFileBytes(Users(), damaged);
    UsersFileHandle h = 0;
    EXPECT_EQ(OpenUsersFile(Users(), "", h), kFileCorrupt) << at;
  }
  // `bytes` itself was not damaged above, so the shortened length is the only fault tested here.
  bytes.resize(150);
  testing_files::WriteFileBytes(Users(), bytes);
  UsersFileHandle h = 0;
  EXPECT_EQ(OpenUsersFile(Users(), "", h), kFileCorrupt);
}

// `data` carries the address of the caller's counter, which must outlive the registration.
// Returning 2 declines the log-on.
uint16_t RefuseLogOn(uint16_t, uintptr_t data, void*) {
  ++*reinterpret_cast<int*>(data);
  return 2;
}

// `info` is the registered buffer, seen as three 32-byte slots for user, group and password, 96
// bytes in all. Each text must fit its slot with its terminating zero. Returning 3 makes the
// engine go on with what was filled in.
uint16_t GiveAnn(uint16_t, uintptr_t, void* info) {
  char* slots = static_cast<char*>(info);
  std::strcpy(slots, "ANN");
  std::strcpy(slots + 32, "GRP");
  std::strcpy(slots + 64, "pw");
  return 3;
}

TEST_F(SecurityTest, ProtectedTableOpensOnlyForItsUsers) {
  MakeProtectedPeople();
  const std::vector<uint8_t> table = Bytes("people.dbf"), memo = Bytes("people.dbt");
  // Byte 15 of a dBASE header is the encryption flag.
  EXPECT_EQ(table[15], 1);
  for (const char* plain : {"ANN", "BOB", "CID", "first note"}) {
    EXPECT_FALSE(Contains(table, plain)) << plain;
    EXPECT_FALSE(Contains(memo, plain)) << plain;
  }
  TableRights read;
  // Reading the rights works although the administration handle is already closed; setting them
  // does not, as the last test shows.
  ASSERT_EQ(GetTableRights(db_, "people", read), kOk);
  EXPECT_EQ(read.group, "GRP");
  EXPECT_EQ(read.levels[2], 3);

  // Without a log-on the engine asks for one; refused, the table stays shut.
  SessionHandle s;
  ASSERT_EQ(CurrentSession(s), kOk);
  const PropValue file = Users();
  ASSERT_EQ(SetSessionProp(s, kSessionUsersFile, &file), kOk);
  int asked = 0;
  uint8_t buffer[96];
  ASSERT_EQ(RegisterCallback(0, kCallbackLogOn, reinterpret_cast<uintptr_t>(&asked), buffer, sizeof buffer,
                             RefuseLogOn),
            kOk);
  OpenTableArgs a;
  a.name = "people";
  CursorHandle c = 0;
  EXPECT_EQ(OpenTable(db_, a, c), kNotAuthorised);
  // One refusal settles the open; the engine does not ask again.
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(RegisterCallback(0, kCallbackLogOn, 0, buffer, sizeof buffer, GiveAnn), kOk);
  c = Open("people");
  EXPECT_EQ(Names(c), (std::vector<std::string>{"ANN", "BOB", "CID"}));
  std::vector<FieldDesc> fields;
  ASSERT_EQ(GetFieldDescs(c, fields), kOk);
  EXPECT_EQ(fields[1].rights, 1);  // AMOUNT read-only for level 2
  EXPECT_EQ(fields[4].rights, 2);  // NOTES none
  EXPECT_EQ(fields[0].rights, 0);
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  EXPECT_EQ(p.isProtected, 1);
  EXPECT_EQ(p.tableName, "people.dbf");
  // A change is sealed back at close.
  std::vector<uint8_t> rec(p.recordSize);
  ASSERT_EQ(SetToBegin(c), kOk);
  ASSERT_EQ(GetNext(c, true, rec.data(), nullptr), kOk);
  FieldValue notes;
  bool blank = false;
  ASSERT_EQ(GetField(c, 5, rec.data(), notes, blank), kOk);
  // ANN's record does hold "first note", so the blank comes from the missing right and not from an
  // empty memo.
  EXPECT_TRUE(blank);  // a field without right reads blank
  const FieldValue amount = 99.0;
  // The refusal comes as soon as the field is put into the buffer, before Modify is reached.
  EXPECT_EQ(PutField(c, 2, rec.data(), &amount), kReadOnlyField);
  const FieldValue v = std::string("ANNE");
  ASSERT_EQ(PutField(c, 1, rec.data(), &v), kOk);
  ASSERT_EQ(Modify(c, rec.data(), true), kOk);
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_FALSE(Contains(Bytes("people.dbf"), "ANNE"));
  EXPECT_EQ(Bytes("people.dbf")[15], 1);
  ASSERT_EQ(RegisterCallback(0, kCallbackLogOn, 0, nullptr, 0, nullptr), kOk);
  // No callback is registered any more, so this open has to rest on the log-on left by the earlier
  // one.
  c = Open("people", false, true);
  EXPECT_EQ(Names(c), (std::vector<std::string>{"ANNE", "BOB", "CID"}));
  ASSERT_EQ(CloseCursor(c), kOk);

  // Level 5 may read but not edit (edit level 3); the delete level (8) admits it.
  SetLogon("BOB", "GRP", "pw");
  c = Open("people");
  ASSERT_EQ(SetToBegin(c), kOk);
  ASSERT_EQ(GetNext(c, true, rec.data(), nullptr), kOk);
  // The levels are checked per operation: 5 is beyond the edit level of 3 but within the delete
  // level of 8, so the same record can be deleted but not changed.
  EXPECT_EQ(Modify(c, rec.data(), true), kNotAuthorised);
  EXPECT_EQ(Delete(c), kOk);
  ASSERT_EQ(CloseCursor(c), kOk);
  // Another group, a wrong password, an unknown user: refused.
  for (const auto& [user, group, password] :
       {std::tuple{"CID", "OTHER", "pw"}, {"ANN", "GRP", "nope"}, {"ZED", "GRP", "pw"}}) {
    SetLogon(user, group, password);
    // CID's password is right and level 1 would satisfy the table's levels, so only the group
    // stands in the way.
    EXPECT_EQ(OpenTable(db_, a, c), kNotAuthorised) << user;
  }
}

TEST_F(SecurityTest, ChangedProtectedBytesAreFound) {
  MakeProtectedPeople();
  SetLogon("ANN", "GRP", "pw");
  const std::vector<uint8_t> good = Bytes("people.dbf");
  // The header length is a little-endian 16-bit value at bytes 8 and 9; the first record starts
  // right after it.
  const uint16_t header = static_cast<uint16_t>(good[8] | (good[9] << 8));
  // The security block (two field-rights entries) ends the header: the edit
  // level, the sealed table key, a record byte.
  const size_t block = header - 195u;
  for (const size_t at : {block + 85 + 4, block + 30, header + size_t{3}}) {
    std::vector<uint8_t> damaged = good;
    // Flipping a bit is certain to change the byte, whatever it held; storing a fixed value might
    // not.
    damaged[at] ^= 0x40;
    WriteBytes("people.dbf", damaged);
    OpenTableArgs a;
    a.name = "people";
    CursorHandle c = 0;
    const Result r = OpenTable(db_, a, c);
    // Which check notices the change depends on where it lies, so any of the three refusals will
    // do.
    EXPECT_TRUE(r == kFileCorrupt || r == kNotAuthorised || r == kHeaderCorrupt) << at << " " << r;
  }
  WriteBytes("people.dbf", good);
  CursorHandle c = Open("people");
  // With the good bytes back, the same log-on opens the table, so the refusals above came from the
  // damage.
  EXPECT_EQ(Names(c).size(), 3u);
  ASSERT_EQ(CloseCursor(c), kOk);
  // Protecting needs the users file open for administration.
  TableRights rights;
  // ANN's log-on is still set and lets her edit records, but it gives no power over the table's
  // rights.
  EXPECT_EQ(SetTableRights(db_, "people", rights), kNotAuthorised);
}

}  // namespace
}  // namespace vorn::vxe
