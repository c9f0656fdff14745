// The log-on dialogs of table security over a recording security system,
// answered by the modal script: the administrator's password (a refusal by
// another program's administration is told and not counted, the third wrong
// password ends the dialog, the first password is confirmed without case),
// a user changed without a password keeps it, the users' log-on (empty
// boxes named, three wrong tries, collect-only asks nothing), the engine's
// log-on request (nothing shown until the engine's open loop allows it,
// the slots in upper case) and the start-up check (retried while the
// answer is Yes, the log-on when it is required).
#include <cstring>
#include <string>
#include <vector>

#include "data/engine/db_system.h"
#include "data/workarea/session_security.h"
#include "design/security/security_dialogs.h"
#include "engine/services/app.h"
#include "host/os/modal_answers.h"
#include "resources/strings.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

struct RecordingDbSystem : data::IDbSystem {
  bool installed = true, required = false;
  int refusals = 0;                // openings still refused by another program
  std::vector<int> adminAnswers;   // per OpenAsAdministrator: 1 right, 0 wrong, 2 refused
  std::u16string password = u"GOOD";  // what VerifyUser takes (as typed)
  std::vector<std::u16string> calls;

  bool IsInstalled() const override { return installed; }
  bool OpenAsAdministrator(std::u16string_view) override {
    calls.push_back(u"administrator");
    const int answer = adminAnswers.empty() ? 0 : adminAnswers.front();
    if (!adminAnswers.empty()) adminAnswers.erase(adminAnswers.begin());
    refusals = answer == 2 ? 1 : 0;
    return answer == 1;
  }
  bool CreateSecurity(std::u16string_view text) override {
    calls.push_back(u"create " + std::u16string(text));
    return installed = true;
  }
  bool WasRefused() const override { return refusals > 0; }
  bool GetFirstUser(data::SecurityUserRecord&) override { return false; }
  bool GetNextUser(data::SecurityUserRecord&) override { return false; }
  bool AddUser(const data::SecurityUserRecord& r) override {
    calls.push_back(u"add " + r.user);
    return true;
  }
  bool ModifyUser(const data::SecurityUserRecord& r) override {
    calls.push_back(u"modify " + r.group + u"/" + r.user + u" [" + r.password + u"] " + r.fullName + u" " +
                    static_cast<char16_t>(u'0' + r.level));
    return true;
  }
  bool DeleteUser(const data::SecurityUserRecord&) override { return true; }
  bool VerifyUser(const data::SecurityUserRecord& r) override {
    calls.push_back(u"verify " + r.group + u"/" + r.user);
    return r.password == password;
  }
  void SetSessionUser(const data::SecurityUserRecord& r) override { calls.push_back(u"session " + r.user); }
  void ClearSessionUser() override { calls.push_back(u"clear"); }
  bool GetLogonRequired() const override { return required; }
  bool SetLogonRequired(bool on) override {
    required = on;
    return true;
  }
  void CloseSecurity() override {}
  bool ReopenAsAdministrator() override { return true; }
  bool ReopenWithoutPassword() override {
    calls.push_back(u"reopen");
    --refusals;
    return refusals <= 0;
  }
};

// Message boxes written down and answered in turn (then OK).
struct AnsweredMessages : RecordedMessages {
  std::vector<int> answers;
  int MessageBox(std::u16string_view text, std::u16string_view caption, unsigned type) override {
    RecordedMessages::MessageBox(text, caption, type);
    if (answers.empty()) return kIdOk;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

struct SecurityDialogs : ReportingKitFixture<AnsweredMessages> {
  RecordingDbSystem system;
  void SetUp() override {
    ReportingKitFixture::SetUp();
    RegisterSecurityDialogs();
  }
  void TearDown() override {
    data::RegisterSecurityDialogs({});
    ReportingKitFixture::TearDown();
  }
  static std::u16string Text(unsigned id) { return std::u16string(ResourceString(id)); }
};

TEST_F(SecurityDialogs, TheAdministratorHasThreeTriesAndARefusalCountsNone) {
  system.adminAnswers = {2, 0, 0, 0};
  PushModalAnswer(u"dialog 0 204=a !1 204=b !1 204=c !1 204=d !1");
  CLogonToProtectDialog refused(false, system, nullptr);
  EXPECT_EQ(refused.DoModal(), IDCANCEL);
  EXPECT_EQ(reports.texts, (std::vector<std::u16string>{Text(33526), Text(33522), Text(33522)}));
  EXPECT_EQ(system.calls.size(), 4u);
  // Right at the second try.
  reports.texts.clear();
  system.adminAnswers = {0, 1};
  PushModalAnswer(u"dialog 0 204=a !1 204=b !1");
  CLogonToProtectDialog second(false, system, nullptr);
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(reports.texts, std::vector<std::u16string>{Text(33522)});
  // OK with an empty box cancels without asking.
  system.calls.clear();
  PushModalAnswer(u"dialog 1");
  CLogonToProtectDialog empty(false, system, nullptr);
  EXPECT_EQ(empty.DoModal(), IDCANCEL);
  EXPECT_TRUE(system.calls.empty());
}

TEST_F(SecurityDialogs, TheFirstPasswordIsConfirmedOnceMoreWithoutCase) {
  system.installed = false;
  PushModalAnswer(u"dialog 0 204=Pw1 !1 204=Pw1 !1");
  PushModalAnswer(u"dialog 1 ?209=" + Text(33497) + u" 204=other");
  PushModalAnswer(u"dialog 1 204=pW1");
  CLogonToProtectDialog first(false, system, nullptr);
  EXPECT_EQ(first.DoModal(), IDOK);
  EXPECT_EQ(reports.texts, std::vector<std::u16string>{Text(33501)});
  EXPECT_EQ(system.calls, std::vector<std::u16string>{u"create pW1"});
}

TEST_F(SecurityDialogs, AUserChangedWithAnEmptyPasswordBoxKeepsThePassword) {
  data::SecurityUserRecord record;
  record.user = u"ANN";
  record.group = u"GRP";
  record.fullName = u"Ann";
  record.level = 2;
  PushModalAnswer(u"dialog 1 ?221=ANN ?211=GRP ?204= 203=Ann Smith 205=4");
  CUserDialog dialog(false, record, system, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(system.calls, std::vector<std::u16string>{u"modify GRP/ANN [] Ann Smith 4"});
  EXPECT_EQ(record.fullName, u"Ann Smith");
  EXPECT_EQ(record.level, 4);
  // A new user needs a password; a level outside 1 to 8 is refused.
  data::SecurityUserRecord fresh;
  system.calls.clear();
  PushModalAnswer(u"dialog 0 221=bob 211=grp !1 204=pw 205=9 !1 205=8 !1");
  CUserDialog added(true, fresh, system, nullptr);
  EXPECT_EQ(added.DoModal(), IDOK);
  ASSERT_EQ(reports.texts.size(), 2u);
  EXPECT_EQ(reports.texts[0], Text(33506));
  EXPECT_EQ(reports.texts[1], u"The value must lie between 1 and 8.");
  EXPECT_EQ(system.calls, std::vector<std::u16string>{u"add BOB"});
  EXPECT_EQ(fresh.user, u"BOB");
  EXPECT_TRUE(fresh.password.empty()) << "the list's record keeps no password";
}

TEST_F(SecurityDialogs, TheLogOnNamesAnEmptyBoxAndEndsAfterThreeWrongPasswords) {
  data::SecurityUserRecord record;
  PushModalAnswer(u"dialog 0 201=grp !1 203=ann 205=x !1 205=y !1 205=z !1");
  EXPECT_FALSE(RunUserLogon(system, record, false, nullptr));
  EXPECT_EQ(reports.texts, (std::vector<std::u16string>{Text(33508), Text(33521), Text(33521), Text(33521)}));
  EXPECT_EQ(system.calls, (std::vector<std::u16string>{u"verify grp/ann", u"verify grp/ann", u"verify grp/ann"}));
  system.calls.clear();
  PushModalAnswer(u"dialog 1 201=grp 203=ann 205=GOOD");
  EXPECT_TRUE(RunUserLogon(system, record, false, nullptr));
  EXPECT_EQ(system.calls, (std::vector<std::u16string>{u"verify grp/ann", u"session ann"}));
  // Collect-only: the texts come back, nothing is asked of the system.
  system.calls.clear();
  PushModalAnswer(u"dialog 1 201=grp 203=ann 205=secret");
  EXPECT_TRUE(RunUserLogon(system, record, true, nullptr));
  EXPECT_TRUE(system.calls.empty());
  EXPECT_EQ(record.group + u"/" + record.user + u"/" + record.password, u"grp/ann/secret");
}

TEST_F(SecurityDialogs, TheEnginesLogOnRequestIsAnsweredOnlyWhileItsOpenLoopAllowsIt) {
  const bool allowed = data::LogonPromptAllowed();
  char buffer[96];
  std::memset(buffer, 'x', sizeof buffer);
  data::LogonPromptAllowed() = false;
  PushModalAnswer(u"dialog 1 201=grp 203=ann 205=pw");
  EXPECT_FALSE(data::ShowUserLogonDialog(buffer));
  EXPECT_TRUE(TakeModalAnswer(u"dialog")) << "nothing was shown";
  data::LogonPromptAllowed() = true;
  PushModalAnswer(u"dialog 1 201=grp 203=ann 205=pw");
  EXPECT_TRUE(data::ShowUserLogonDialog(buffer));
  data::LogonPromptAllowed() = allowed;
  EXPECT_STREQ(buffer, "ANN");
  EXPECT_STREQ(buffer + 32, "GRP");
  EXPECT_STREQ(buffer + 64, "PW");
}

TEST_F(SecurityDialogs, StartUpAsksAgainWhileRefusedAndLogsOnWhenRequired) {
  // Refused twice: Yes tries again, No gives up.
  system.refusals = 2;
  reports.answers = {kIdYes, kIdNo};
  EXPECT_FALSE(data::CheckProtectLogin(system, nullptr));
  EXPECT_EQ(system.calls, std::vector<std::u16string>{u"reopen"});
  EXPECT_EQ(reports.texts, (std::vector<std::u16string>{Text(33527), Text(33527)}));
  // Free again after a Yes; no log-on required: no dialog.
  system.calls.clear();
  system.refusals = 1;
  reports.answers = {kIdYes};
  EXPECT_TRUE(data::CheckProtectLogin(system, nullptr));
  EXPECT_FALSE(TakeModalAnswer(u"dialog"));
  // Required: the log-on decides.
  system.required = true;
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(data::CheckProtectLogin(system, nullptr));
  PushModalAnswer(u"dialog 1 201=grp 203=ann 205=GOOD");
  EXPECT_TRUE(data::CheckProtectLogin(system, nullptr));
}

}  // namespace
}  // namespace vorn::kit_tests
