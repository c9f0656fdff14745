// The desktop properties over the test frame: each row of a table sets one
// control, applies, and reads what the SET state and the settings file
// hold afterwards; then the date sample, the frame timer, the error-action
// controls, the language, the source aliases and OK's default for new
// data sessions.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_window.h"
#include "data/workarea/data_sessions.h"
#include "design/properties/desktop_dialog.h"
#include "design/properties/property_pages.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// Drives a modeless CSetDialog by control number and checks three places: the dialog's own
// controls, the state behind GetSetState() and the settings file read back from disk. Most tests
// open the dialog through Open(), which also points the fixture's dialog handle at it, change
// fields by window messages and then call Apply(); one runs ShowDesktopProperties() with a
// scripted answer instead. The SET state outlives a single test, so the fixture copies it before
// each test and puts it back afterwards. Error numbers collect in the fixture's reports, where a
// test compares the whole list and so also notices an unexpected error.
struct DesktopMessages : RecordedMessages {
  std::vector<unsigned> errors;
  void ErrorMessageBox(const ErrorReport& report) override { errors.push_back(report.number); }
};

struct DesktopDialogTest : ReportingKitFixture<DesktopMessages> {
  // A full copy, not a reference: the tests write straight through GetSetState().
  SetState saved;
  void SetUp() override {
    ReportingKitFixture::SetUp();
    saved = GetSetState();
  }
  void TearDown() override {
    GetSetState() = saved;
    // A test that applied a refresh interval would otherwise leave its timer ticking into the next
    // test.
    KillFrameTimer();
    ReportingKitFixture::TearDown();
  }
  // The settings file's line of a key, as written.
  // "Section/Key" looks in that section only.
  std::string FileLine(const std::string& key) {
    // "CommandSettings/CURRENCY" gives the section "[CommandSettings]" and the name "CURRENCY".
    // The section matters there because the symbol and its side are both stored as CURRENCY, in
    // different sections. Without a slash the first match in any section is returned.
    const size_t slash = key.find('/');
    const std::string section = slash == std::string::npos ? "" : "[" + key.substr(0, slash) + "]";
    const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    std::ifstream in(settings);
    std::string line, current;
    while (std::getline(in, line)) {
      // A carriage return left at the end would spoil both the section comparison and the line
      // handed back.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] == '[') current = line;
      // rfind from position 0 is a prefix test, and the "=" in it keeps a key from matching a
      // longer one that starts the same way.
      if ((section.empty() || current == section) && line.rfind(name + "=", 0) == 0) return line;
    }
    // Tells a missing key from one written with an empty value, such as "ALTERNATE=".
    return "(none)";
  }
  void Open(CSetDialog& d) {
    ASSERT_TRUE(d.CreateModeless(frame));
    dialog = d.hwnd;
  }
  void Choose(int combo, int row) {
    // CB_SETCURSEL sends no notification to the parent, so the CBN_SELCHANGE that a user's choice
    // causes is sent by hand after it.
    SendDlgItemMessageW(dialog, combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(dialog, WM_COMMAND, MAKELPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, combo)));
  }
};

struct DesktopCase {
  const char* what;
  std::function<void(HWND)> set;
  std::function<bool()> engine;  // what the SET state holds afterwards
  // Handed to FileLine(), so it may name a section before a slash.
  const char* key;
  const char* line;              // the settings file's line for the key
};

// The rows share one SET state and one settings file and depend on their order: the refused "1$"
// expects "kr" because the row before it applied that symbol.
TEST_F(DesktopDialogTest, EachControlIsAppliedAndWritten) {
  GetSetState().separator = u',';
  GetSetState().currency = u"$";
  const DesktopCase cases[] = {
      {"an empty separator keeps the current one", [](HWND d) { SetDlgItemTextW(d, 240, u""); },
       [] { return GetSetState().separator == u','; }, "SEPARATOR", "SEPARATOR=,"},
      {"a blank separator is quoted", [](HWND d) { SetDlgItemTextW(d, 240, u" "); },
       [] { return GetSetState().separator == u' '; }, "SEPARATOR", "SEPARATOR=\" \""},
      {"a symbol with a blank at an end is quoted", [](HWND d) { SetDlgItemTextW(d, 244, u"EUR "); },
       [] { return GetSetState().currency == u"EUR "; }, "CommandSettings/CURRENCY", "CURRENCY=\"EUR \""},
      {"a symbol without is written as typed", [](HWND d) { SetDlgItemTextW(d, 244, u"kr"); },
       [] { return GetSetState().currency == u"kr"; }, "CommandSettings/CURRENCY", "CURRENCY=kr"},
      {"a refused symbol is neither applied nor written", [](HWND d) { SetDlgItemTextW(d, 244, u"1$"); },
       [] { return GetSetState().currency == u"kr"; }, "CommandSettings/CURRENCY", "CURRENCY=kr"},
      {"EXACT as ON", [](HWND d) { CheckItem(d, 249, 1); }, [] { return GetSetState().switches[kSetExact] == 1; },
       "EXACT", "EXACT=ON"},
      {"the currency side", [](HWND d) { CheckRadioButton(d, 242, 243, 243); },
       [] { return GetSetState().switches[kSetCurrency] == 0; }, "OnOffCommandSettings/CURRENCY", "CURRENCY=RIGHT"},
      {"type-ahead shown as n, kept as 2n+1", [](HWND d) { SetDlgItemTextW(d, 323, u"20"); },
       [] { return GetSetState().typeAhead == 41; }, "TYPEAHEAD", "TYPEAHEAD=20"},
      {"the bell's two values", [](HWND d) { SetDlgItemTextW(d, 324, u"440"); },
       [] { return GetSetState().bellFrequency == 440; }, "BELL", "BELL=440,50"},
      {"DBTYPE", [](HWND d) { CheckRadioButton(d, 260, 261, 261); },
       [] { return GetSetState().dbType == kDbTypeCantrix; }, "DBTYPE", "DBTYPE=CANTRIX"},
      {"LOCK directly", [](HWND d) { CheckItem(d, 254, 1); }, [] { return GetSetState().switches[kSetLock] == 1; },
       "LOCK", "LOCK=ON"},
      {"a desktop preference", [](HWND d) { CheckItem(d, 433, 0); }, [] { return GetDesktopTableWizard() == 0; },
       "TableWizard", "TableWizard=0"},
  };
  // The bell row types only the frequency; the 50 in "BELL=440,50" comes from here.
  GetSetState().bellDuration = 50;
  for (const DesktopCase& c : cases) {
    // A new dialog for each row, while the state and the file carry over.
    CSetDialog d(frame);
    Open(d);
    c.set(dialog);
    // This holds for the refused symbol too: the refusal is reported but does not make Apply()
    // fail.
    EXPECT_TRUE(d.Apply()) << c.what;
    EXPECT_TRUE(c.engine()) << c.what;
    EXPECT_EQ(FileLine(c.key), c.line) << c.what;
    d.DestroyWindow();
  }
  EXPECT_EQ(reports.errors, (std::vector<unsigned>{192})) << "the refused symbol, once";
  // Alternate output on writes nothing under its keyword.
  EXPECT_EQ(FileLine("ALTERNATE"), "ALTERNATE=");
}

TEST_F(DesktopDialogTest, TheDateSampleFollowsTheFieldsAndLeavesTheStateAlone) {
  SetState& set = GetSetState();
  // The start values differ from everything chosen below, so a dialog that wrote to the state
  // early would show.
  set.dateFormat = kDateAmerican;
  set.dateSeparator = u'/';
  set.switches[kSetCentury] = 0;
  CSetDialog d(frame);
  Open(d);
  Choose(245, kDateGerman);
  EXPECT_EQ(Text(247), u".") << "the format's own mark";
  // Two digits for each part and two marks make 2+1+2+1+2 = 8, with the first mark at index 2. The
  // century adds two digits, which gives the 10 below.
  EXPECT_EQ(d.DateSample().size(), 8u);
  EXPECT_EQ(d.DateSample()[2], u'.');
  SetDlgItemTextW(dialog, 247, u"-");
  EXPECT_EQ(d.DateSample()[2], u'-');
  CheckItem(dialog, 246, 1);
  SendMessageW(dialog, WM_COMMAND, MAKELPARAM(246, BN_CLICKED), 0);
  EXPECT_EQ(d.DateSample().size(), 10u);
  EXPECT_EQ(set.dateFormat, kDateAmerican);
  EXPECT_EQ(set.dateSeparator, u'/');
  EXPECT_EQ(set.switches[kSetCentury], 0);
  // Applied: DATE first, then the typed mark.
  ASSERT_TRUE(d.Apply());
  EXPECT_EQ(set.dateFormat, kDateGerman);
  // The format brings its own ".", so applying it after the typed mark would lose the "-".
  EXPECT_EQ(set.dateSeparator, u'-');
  EXPECT_EQ(FileLine("DATE"), "DATE=GERMAN");
  EXPECT_EQ(FileLine("MARK"), "MARK=-");
  // The number and currency samples take the typed characters.
  SetDlgItemTextW(dialog, 240, u".");
  SetDlgItemTextW(dialog, 241, u",");
  // Read before a second Apply(), so the characters come from the fields and not from the state.
  EXPECT_EQ(d.NumberSample(), u"1.000.000,00");
  d.DestroyWindow();
}

TEST_F(DesktopDialogTest, RefreshZeroStopsTheFrameTimer) {
  CSetDialog d(frame);
  Open(d);
  SetDlgItemTextW(dialog, 311, u"5");
  ASSERT_TRUE(d.Apply());
  // An id of 0 stands for no timer. The first Apply() must start one, or the check for 0 further
  // down would prove nothing.
  EXPECT_NE(RefreshTimer().id, 0u);
  SetDlgItemTextW(dialog, 311, u"0");
  ASSERT_TRUE(d.Apply());
  EXPECT_EQ(RefreshTimer().id, 0u);
  EXPECT_EQ(GetSetState().refresh, 0);
  d.DestroyWindow();
}

TEST_F(DesktopDialogTest, TheErrorActionEnablesItsControls) {
  CSetDialog d(frame);
  Open(d);
  struct Row {
    int action;
    bool log, page;
  };
  // One dialog stays open for all rows, so the order makes the controls go off as well as on: both
  // groups on, both off twice, then the page control alone, then the log controls alone.
  for (const Row& row : {Row{3, true, true}, Row{0, false, false}, Row{4, false, false}, Row{1, false, true},
                         Row{5, true, false}}) {
    Choose(381, row.action);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 383)) != 0, row.log) << row.action;
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 386)) != 0, row.log) << row.action;
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 388)) != 0, row.page) << row.action;
  }
  d.DestroyWindow();
}

TEST_F(DesktopDialogTest, LanguageEntryZeroRemovesTheKey) {
  // The stored key says DE while the running language is EN, so the selection below shows that the
  // list follows the running language and not the key.
  WriteSettingString(u"CommandSettings", u"Language", u"DE");
  CSetDialog d(frame);
  Open(d);
  EXPECT_EQ(SendDlgItemMessageW(dialog, 429, CB_GETCURSEL, 0, 0), 1) << "the test language is EN";
  ASSERT_TRUE(d.Apply());
  EXPECT_TRUE(reports.texts.empty()) << "the current language: nothing happens";
  Choose(429, 0);
  ASSERT_TRUE(d.Apply());
  EXPECT_EQ(FileLine("Language"), "(none)");
  // One text over both calls of Apply(): only the real change of language reports anything.
  ASSERT_EQ(reports.texts.size(), 1u);
  d.DestroyWindow();
}

// The alias name is checked before anything is applied, so the EXACT box ticked here reaches
// neither the state nor the file.
TEST_F(DesktopDialogTest, AnAliasNameWithABlankStopsEverything) {
  GetSetState().switches[kSetExact] = 0;
  CSetDialog d(frame);
  Open(d);
  CheckItem(dialog, 249, 1);
  SetDlgItemTextW(dialog, 281, u"my src");
  SetDlgItemTextW(dialog, 274, u"lib");
  d.OnOK();
  EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays";
  EXPECT_EQ(reports.errors, (std::vector<unsigned>{139}));
  EXPECT_EQ(GetSetState().switches[kSetExact], 0);
  EXPECT_EQ(FileLine("EXACT"), "(none)");
  d.DestroyWindow();
}

TEST_F(DesktopDialogTest, OkGivesNewSessionsTheDialogsSettings) {
  GetSetState().switches[kSetExact] = 0;
  // Captured while EXACT is off, so the 1 found at the end can only have come from the dialog's
  // OK.
  data::CaptureStartupSettings();
  // The answer has to be waiting before the modal dialog runs; "249+" ticks the EXACT box.
  PushModalAnswer(u"dialog 1 249+");
  ShowDesktopProperties();
  EXPECT_EQ(GetSetState().switches[kSetExact], 1);
  EXPECT_EQ(data::StartupSettings().switches[kSetExact], 1);
  EXPECT_EQ(GetDesktopCurrentTab(), 0);
}

// Add and Delete work on the dialog's own list, and the stored aliases change only when that list
// is applied.
TEST_F(DesktopDialogTest, SourceAliases) {
  SetSourceAliasPath(u"Old", u"/tmp/old");
  SetSourceAliasPath(u"gone", u"/tmp/gone");
  {
    CSetDialog d(frame);
    Open(d);
    EXPECT_EQ(Text(281), u"Old") << "the first alias is shown";
    // Trailing backslashes go; "\" stays.
    SetDlgItemTextW(dialog, 281, u"lib");
    // The text ends in two backslashes and both are removed: it is stored as C:\work\lib.
    SetDlgItemTextW(dialog, 274, u"C:\\work\\lib\\\\");
    EXPECT_TRUE(d.Aliases().Add());
    SetDlgItemTextW(dialog, 281, u"root");
    // Trimming this one as well would leave an empty folder.
    SetDlgItemTextW(dialog, 274, u"\\");
    EXPECT_TRUE(d.Aliases().Add());
    // A known name in another case updates that alias.
    SetDlgItemTextW(dialog, 281, u"OLD");
    // The alias keeps its first spelling, so the new folder is read back under "Old" below.
    SetDlgItemTextW(dialog, 274, u"/tmp/new");
    EXPECT_TRUE(d.Aliases().Add());
    // The known name with its folder unchanged empties both fields.
    SetDlgItemTextW(dialog, 281, u"root");
    SetDlgItemTextW(dialog, 274, u"\\");
    // Still true although nothing changes: an unchanged alias is no failure.
    EXPECT_TRUE(d.Aliases().Add());
    EXPECT_EQ(Text(281), u"");
    EXPECT_EQ(Text(274), u"");
    SetDlgItemTextW(dialog, 281, u"gone");
    // Deletes the alias named in the name field, not one picked in the list.
    d.Aliases().Delete();
    EXPECT_EQ(GetSourceAliasPath(u"gone"), u"/tmp/gone") << "nothing saved before OK or Apply";
    ASSERT_TRUE(d.Apply());
    d.DestroyWindow();
  }
  EXPECT_EQ(GetSourceAliasPath(u"lib"), u"C:\\work\\lib");
  EXPECT_EQ(GetSourceAliasPath(u"root"), u"\\");
  EXPECT_EQ(GetSourceAliasPath(u"Old"), u"/tmp/new");
  EXPECT_EQ(FileLine("gone"), "(none)");
  // Delete then Cancel keeps the key.
  {
    CSetDialog d(frame);
    Open(d);
    SetDlgItemTextW(dialog, 281, u"lib");
    d.Aliases().Delete();
    d.OnCancel();
  }
  EXPECT_EQ(GetSourceAliasPath(u"lib"), u"C:\\work\\lib");
  // A first name with a blank: no selection.
  SetSourceAliasPath(u"Old", std::nullopt);
  // Passing nullopt removes an alias. With the others gone, "a b" is the only one and therefore
  // the first.
  SetSourceAliasPath(u"lib", std::nullopt);
  SetSourceAliasPath(u"root", std::nullopt);
  SetSourceAliasPath(u"a b", u"/tmp");
  {
    CSetDialog d(frame);
    Open(d);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 283, LB_GETCURSEL, 0, 0), LB_ERR);
    // With no row selected there is nothing for this control to act on, so it is disabled.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 368)));
    d.DestroyWindow();
  }
  SetSourceAliasPath(u"a b", std::nullopt);
}

}  // namespace
}  // namespace vorn::kit_tests
