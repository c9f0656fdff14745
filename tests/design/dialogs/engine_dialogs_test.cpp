// The dialogs the data layer and the environment open in the middle of
// their work, answered by the modal script: the engine's input request
// (its record's bytes, the option radios, the kind-6 rule, cancel), the
// language warning's three answers, the database log-in (241 without a
// database, the user name of a log-in text, a refused try that stays), the
// commit warning with and without its cancel, the message box with help
// (icon, width, help request) and the binary-type question.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "data/workarea/engine_prompts.h"
#include "design/dialogs/dialog_items.h"
#include "design/dialogs/dialog_kit.h"
#include "design/dialogs/engine_dialogs.h"
#include "design/dialogs/find_records_dialogs.h"
#include "design/dialogs/prompt_dialogs.h"
#include "design/security/cantrix_password.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/exceptions.h"
#include "engine/services/program_kind.h"
#include "forms/services/experts.h"
#include "host/os/characters.h"
#include "host/os/icons.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// An engine record with the given options ("KEY|help" each).
std::vector<uint8_t> RequestBytes(uint32_t kind, std::vector<std::string> options, const std::string& message) {
  std::vector<uint8_t> bytes(data::EngineInputRequest::kSize, 0);
  bytes[0] = static_cast<uint8_t>(kind);
  bytes[4] = static_cast<uint8_t>(options.size());
  std::memcpy(bytes.data() + 10, message.data(), std::min<size_t>(message.size(), 128));
  for (size_t i = 0; i < options.size() && i < 4; ++i) {
    const size_t bar = options[i].find('|');
    const std::string key = options[i].substr(0, bar), help = options[i].substr(bar + 1);
    std::memcpy(bytes.data() + 138 + i * 160, key.data(), key.size());
    std::memcpy(bytes.data() + 138 + i * 160 + 32, help.data(), help.size());
  }
  return bytes;
}

struct EngineDialogs : ReportingKitFixture<> {
  void SetUp() override {
    ReportingKitFixture::SetUp();
    RegisterDialogKit();
  }
  void TearDown() override {
    data::RegisterEnginePrompts(nullptr);
    ReportingKitFixture::TearDown();
  }
};

TEST_F(EngineDialogs, AnInputRequestOffersItsOptionsAndWritesTheChoiceBack) {
  EXPECT_EQ(InputRequestTemplate(2), 1060u);
  EXPECT_EQ(InputRequestTemplate(3), 1061u);
  EXPECT_EQ(InputRequestTemplate(4), 1062u);
  EXPECT_EQ(InputRequestTemplate(7), 1062u);
  for (const auto& [kind, string] : {std::pair{1u, 32160u}, {2u, 32161u}, {3u, 32162u}, {4u, 32163u}, {5u, 32213u},
                                     {6u, 32212u}, {9u, 32213u}})
    EXPECT_EQ(InputRequestCaptionString(kind), string) << kind;
  struct Row {
    uint32_t kind;
    std::vector<std::string> options;
    const char16_t* answer;
    bool chosen;
    uint16_t selection, saved;
  } rows[] = {
      // The third of three: radio 222 shows the third key word.
      {1, {"RETRY|a", "SKIP|b", "ABORT|c"}, u"dialog 1 ?222=ABORT 222+", true, 3, 0},
      // For kind 6 the third way on is handed back as the first.
      {6, {"A|", "B|", "C|"}, u"dialog 1 222+ 225+", true, 1, 1},
      // Four options and the last; a fifth is not shown.
      {2, {"A|", "B|", "C|", "D|"}, u"dialog 1 ?223=D 223+", true, 4, 0},
      {2, {"A|", "B|"}, u"dialog 1", true, 1, 0},
      {3, {"A|", "B|"}, u"cancel", false, 0, 0},
  };
  for (const Row& row : rows) {
    std::vector<uint8_t> bytes = RequestBytes(row.kind, row.options, "Choose");
    data::EngineInputRequest request = data::EngineInputRequest::Read(bytes.data());
    EXPECT_EQ(request.optionCount, row.options.size());
    EXPECT_EQ(request.keyWords[0], row.options[0].substr(0, row.options[0].find('|')));
    PushModalAnswer(row.answer);
    EXPECT_EQ(data::EnginePrompts().ShowEngineErrorDialog(request), row.chosen) << Utf16ToUtf8(row.answer);
    request.WriteAnswer(bytes.data());
    EXPECT_EQ(bytes[6] | (bytes[7] << 8), row.selection) << Utf16ToUtf8(row.answer);
    EXPECT_EQ(bytes[8] | (bytes[9] << 8), row.saved) << Utf16ToUtf8(row.answer);
    EXPECT_FALSE(TakeModalAnswer(u"dialog")) << "the answer was taken";
  }
  // A message that fills its 128 bytes without a terminator is cut there.
  std::vector<uint8_t> full = RequestBytes(1, {"A|", "B|"}, std::string(140, 'm'));
  EXPECT_EQ(data::EngineInputRequest::Read(full.data()).message.size(), 128u);
}

TEST_F(EngineDialogs, TheLanguageWarningAnswersOneThreeOrTwo) {
  struct Row {
    int step;
    const char16_t* answer;
    int out;
  } rows[] = {{1, u"dialog 1", 1}, {1, u"dialog 1 220+", 3}, {1, u"cancel", 2}, {2, u"dialog 1", 1}, {2, u"cancel", 2}};
  for (const Row& row : rows) {
    PushModalAnswer(row.answer);
    int answer = row.step;
    EXPECT_EQ(data::EnginePrompts().ShowEngineWarningDialog(answer, u"t.dbf", u"TZ850DE0"), 1);
    EXPECT_EQ(answer, row.out) << Utf16ToUtf8(row.answer);
  }
}

struct FakeLogin : data::DatabaseLogin {
  std::vector<std::u16string> tried;
  int refusals = 0;
  int LogIn(std::u16string_view name, std::u16string_view login) override {
    tried.push_back(std::u16string(name) + u":" + std::u16string(login));
    return refusals-- > 0 ? 11 : 0;
  }
  std::u16string ErrorText(int code) override { return u"refused " + Utf8ToUtf16(std::to_string(code)); }
};

TEST_F(EngineDialogs, TheLogInTriesTheDatabaseAndStaysOpenWhenRefused) {
  std::u16string login;
  try {
    ShowOpenDatabaseDialog(u"SALES", login, nullptr, nullptr);
    ADD_FAILURE() << "no database raises";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 241u);
  }
  EXPECT_FALSE(TakeModalAnswer(u"cancel")) << "no dialog ran before the error";
  // A log-in text without "/" is the user name; OK answers user/password.
  FakeLogin db;
  login = u"scott";
  PushModalAnswer(u"dialog 1 ?201=scott ?203=SALES 202=tiger");
  EXPECT_TRUE(data::EnginePrompts().ShowOpenDatabaseDialog(u"SALES", login, &db, nullptr));
  EXPECT_EQ(login, u"scott/tiger");
  EXPECT_EQ(db.tried, std::vector<std::u16string>{u"SALES:scott/tiger"});
  // Refused once: the engine's text, the dialog stays for a second try.
  db.tried.clear();
  db.refusals = 1;
  login = u"adam/old";
  PushModalAnswer(u"dialog 1 ?201=adam 202=bad !1 202=good");
  EXPECT_TRUE(data::EnginePrompts().ShowOpenDatabaseDialog(u"SALES", login, &db, nullptr));
  EXPECT_EQ(login, u"adam/good");
  EXPECT_EQ(db.tried, (std::vector<std::u16string>{u"SALES:adam/bad", u"SALES:adam/good"}));
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(reports.texts[0], u"refused 11");
  // Cancelled: false, the log-in text as it was.
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(data::EnginePrompts().ShowOpenDatabaseDialog(u"SALES", login, &db, nullptr));
  EXPECT_EQ(login, u"adam/good");
}

TEST_F(EngineDialogs, TheCommitWarningWithoutCancelComesBackUntilAnswered) {
  struct Row {
    bool mayCancel;
    std::vector<const char16_t*> answers;
    int result;
  } rows[] = {
      {true, {u"dialog 201"}, 1},
      {true, {u"dialog 202"}, 2},
      {true, {u"cancel"}, 3},
      {false, {u"cancel", u"cancel", u"dialog 202"}, 2},
      {false, {u"cancel", u"dialog 201"}, 1},
  };
  for (const Row& row : rows) {
    for (const char16_t* a : row.answers) PushModalAnswer(a);
    EXPECT_EQ(data::EnginePrompts().ShowCommitWarning(row.mayCancel, nullptr), row.result);
    EXPECT_FALSE(TakeModalAnswer({u"dialog", u"cancel"})) << "every answer was asked";
  }
}

// The commit warning's buttons (commit, roll back, cancel, help) as shown:
// each one's place, or an empty place when hidden.
std::vector<RECT> CommitButtonPlaces(bool mayCancel, CWnd* frame) {
  CCommitWarning dialog(mayCancel, frame);
  std::vector<RECT> places;
  if (!dialog.CreateModeless(frame)) return places;
  for (int id : {kCommitButton, kRollBackButton, IDCANCEL, static_cast<int>(kHelpButtonId)}) {
    HWND item = GetDlgItem(dialog.hwnd, id);
    places.push_back(item && IsWindowVisible(item) ? ItemRectInDialog(dialog.hwnd, item) : RECT{});
  }
  dialog.DestroyWindow();
  return places;
}

bool SamePlace(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// 0 when a built application's commit warning closes up over its hidden
// Help button, with and without Cancel, and keeps Help with a help file.
int CheckRuntimeCommitWarning(CWnd* frame) {
  const std::vector<RECT> template_ = CommitButtonPlaces(true, frame);
  if (template_.size() != 4) return 1;
  const RECT commit = template_[0], rollBack = template_[1], cancel = template_[2], help = template_[3], none{};
  SetRunningAsRuntime();
  int failures = 0;
  const auto expect = [&](bool mayCancel, std::vector<RECT> expected) {
    const std::vector<RECT> shown = CommitButtonPlaces(mayCancel, frame);
    for (size_t i = 0; i < expected.size(); ++i)
      if (shown.size() != expected.size() || !SamePlace(shown[i], expected[i])) ++failures;
  };
  expect(true, {rollBack, cancel, help, none});
  expect(false, {rollBack, help, none, none});
  GetSetState().helpFile = u"app.hlp";
  expect(true, {commit, rollBack, cancel, help});
  expect(false, {rollBack, cancel, none, help});
  return failures;
}

TEST_F(EngineDialogs, ABuiltApplicationsCommitWarningOffersHelpOnlyWithAHelpFile) {
  EXPECT_EXIT(std::exit(CheckRuntimeCommitWarning(frame)), ::testing::ExitedWithCode(0), "");
}

// The places of OK, Cancel and Help (item 9) of a dialog as shown, an
// empty place for one hidden.
std::vector<RECT> OkCancelHelpPlaces(CDialog& dialog, CWnd* frame) {
  std::vector<RECT> places;
  if (!dialog.CreateModeless(frame)) return places;
  for (int id : {IDOK, IDCANCEL, static_cast<int>(kHelpButtonId)}) {
    HWND item = GetDlgItem(dialog.hwnd, id);
    const bool shown = item && (GetWindowLongPtrW(item, GWL_STYLE) & WS_VISIBLE) != 0;
    places.push_back(shown ? ItemRectInDialog(dialog.hwnd, item) : RECT{});
  }
  dialog.DestroyWindow();
  return places;
}

// 0 when a built application's data dialogs drop Help without a help file:
// removed (Cancel into Help's place, OK into Cancel's) or hidden where it
// stands as each dialog does, and all keep it once a help file is set.
int CheckRuntimeHelpButtons(CWnd* frame) {
  struct Row {
    std::function<std::unique_ptr<CDialog>()> make;
    bool removed;  // else hidden in place
    UINT context;  // the dialog's own help context
  };
  const Row rows[] = {
      {[frame] { return std::make_unique<CBinaryType>(frame); }, true, 741},
      {[frame] { return std::make_unique<CCantrixPassword>(u"people", frame); }, true, 47},
      {[frame] { return std::make_unique<CFindDialog>(nullptr, u"", frame); }, false, 41},
  };
  // The help context: the dialog's own in the development environment;
  // in a built application only whether a help file is set (1, else 0).
  const auto contextsAre = [&rows](const std::function<UINT(const Row&)>& expected) {
    int wrong = 0;
    for (const Row& row : rows) {
      std::unique_ptr<CDialog> dialog = row.make();
      if (dialog->HelpContext(dialog->templateId) != expected(row)) ++wrong;
    }
    return wrong;
  };
  int failures = contextsAre([](const Row& row) { return row.context; });
  std::vector<std::vector<RECT>> developed;
  for (const Row& row : rows) developed.push_back(OkCancelHelpPlaces(*row.make(), frame));
  SetRunningAsRuntime();
  failures += contextsAre([](const Row&) { return 0u; });
  const RECT none{};
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::vector<RECT>& was = developed[i];
    if (was.size() != 3 || SamePlace(was[2], none)) {
      ++failures;  // the template has a Help button
      continue;
    }
    const std::vector<RECT> expected =
        rows[i].removed ? std::vector<RECT>{was[1], was[2], none} : std::vector<RECT>{was[0], was[1], none};
    const std::vector<RECT> shown = OkCancelHelpPlaces(*rows[i].make(), frame);
    for (size_t k = 0; k < expected.size(); ++k)
      if (shown.size() != 3 || !SamePlace(shown[k], expected[k])) ++failures;
  }
  GetSetState().helpFile = u"app.hlp";
  failures += contextsAre([](const Row&) { return 1u; });
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::vector<RECT> shown = OkCancelHelpPlaces(*rows[i].make(), frame);
    for (size_t k = 0; k < 3; ++k)
      if (shown.size() != 3 || !SamePlace(shown[k], developed[i][k])) ++failures;
  }
  return failures;
}

TEST_F(EngineDialogs, ABuiltApplicationsDataDialogsOfferHelpOnlyWithAHelpFile) {
  EXPECT_EXIT(std::exit(CheckRuntimeHelpButtons(frame)), ::testing::ExitedWithCode(0), "");
}

TEST_F(EngineDialogs, TheMessageBoxWithHelpShowsItsIconAndAsksForItsTopic) {
  struct Row {
    UINT style;
    unsigned icon;
    uint32_t context;
    UINT command;
  } rows[] = {{0x30, IDI_EXCLAMATION, 77, 1}, {0x10, IDI_ASTERISK, 0, 3}, {0, IDI_ASTERISK, 5, 1}};
  for (const Row& row : rows) {
    CMoreMessageBox box(frame, u"Short", u"Caption", row.style, u"APP.HLP", row.context);
    ASSERT_TRUE(box.CreateModeless(frame));
    dialog = box.hwnd;
    EXPECT_EQ(reinterpret_cast<HICON>(SendDlgItemMessageW(box.hwnd, kMoreBoxIcon, STM_GETICON, 0, 0)),
              LoadIconW(nullptr, MAKEINTRESOURCEW(row.icon)));
    RECT text{};
    GetWindowRect(GetDlgItem(box.hwnd, kMoreBoxText), &text);
    EXPECT_GE(text.right - text.left, kMoreBoxMinTextWidth) << "never narrower than 225";
    EXPECT_EQ(GetFocus(), GetDlgItem(box.hwnd, kMoreBoxHelp));
    EXPECT_EQ(box.GetWindowText(), u"Caption");
    ClearHelpCalls();
    box.SendMessage(WM_COMMAND, kMoreBoxHelp);
    ASSERT_FALSE(HelpCalls().empty());
    EXPECT_EQ(HelpCalls().back().command, row.command);
    EXPECT_EQ(HelpCalls().back().file, u"APP.HLP");
    box.DestroyWindow();
    dialog = nullptr;
  }
  PushModalAnswer(u"dialog 1");
  EXPECT_EQ(ShowMoreMessageBox(frameHandle, u"Text", u"", 0x30, u"APP.HLP", 1), IDOK);
}

TEST_F(EngineDialogs, TheTextDialogRefusesAnEmptyTextAndDropsTrailingBlanks) {
  std::u16string text = u"old";
  PushModalAnswer(u"dialog 1 ?2301=old 2301= !1 2301=new  ");
  CTextDialog edit(frame, &text, 20);
  EXPECT_EQ(edit.DoModal(), IDOK);
  EXPECT_EQ(text, u"new");
  ASSERT_EQ(reports.texts.size(), 1u) << "the empty text was refused once";
  PushModalAnswer(u"cancel");
  CTextDialog again(frame, &text, 20);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(text, u"new");
}

TEST_F(EngineDialogs, TheBinaryTypeQuestionAnswersImageSoundOrNothing) {
  struct Row {
    const char16_t* answer;
    int kind;
  } rows[] = {{u"dialog 1", 1}, {u"dialog 1 203+", 2}, {u"cancel", 0}};
  for (const Row& row : rows) {
    PushModalAnswer(row.answer);
    EXPECT_EQ(Experts().AskBinaryType(frameHandle), row.kind) << Utf16ToUtf8(row.answer);
  }
}

}  // namespace
}  // namespace vorn::kit_tests
