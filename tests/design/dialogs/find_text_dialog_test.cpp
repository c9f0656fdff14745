// The find and replace dialogs over a recording search: what they open
// with, the options they put into the search state, the operations typing
// and their buttons call, answered by the modal script, the counts the
// status bar shows and the place they come back to.
#include <string>
#include <vector>

#include "design/dialogs/find_text_dialog.h"
#include "engine/builtins/settings_store.h"
#include "engine/services/status_bar.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

struct RecordingSearch : ISearchReplace {
  SearchState state;
  std::vector<std::string> calls;
  std::u16string textAtCall;
  uint32_t flagsAtCall = 0;
  int Note(const char* what) {
    calls.push_back(what);
    textAtCall = state.findText;
    flagsAtCall = state.flags;
    return 1;
  }
  int FindNext() override {
    state.flags |= SearchState::kSelectedMatch;
    return Note("find");
  }
  int Replace(int all) override {
    state.replaceCount += all ? 2 : 1;
    return Note(all ? "replace all" : "replace");
  }
  SearchState& SearchStateRecord() override { return state; }
  int AtStart() override { return Note("from start"); }
  int AtEnd() override { return Note("from end"); }
  int NeedsCodePageConversion() override { return 0; }
  void CancelSelection() override { Note("cancel"); }
  std::u16string DialogTitle() override { return u"notes.txt"; }
};

// The status bar's texts.
struct StatusTexts final : IStatusBarServices {
  std::vector<std::u16string> shown;
  void ShowStatusText(std::u16string_view text) override { shown.emplace_back(text); }
  bool StatusBarVisible() override { return true; }
  bool ToggleStatusBar() override { return true; }
  bool SpeedBar() override { return false; }
  bool SetSpeedBar(bool) override { return false; }
};

struct FindTextTest : ReportingKitFixture<> {
  RecordingSearch search;
  StatusTexts status;
  void SetUp() override {
    ReportingKitFixture<>::SetUp();
    RegisterStatusBarServices(&status);
  }
  void TearDown() override {
    RegisterStatusBarServices(nullptr);
    ReportingKitFixture<>::TearDown();
  }
};

TEST_F(FindTextTest, FindNextTakesTheTextAndTheOptions) {
  // The options the state held do not carry over: every dialog opens
  // case-blind and downwards.
  search.state.flags = SearchState::kMatchCase | SearchState::kBackwards;
  std::u16string_view(u"dog").copy(search.state.findText, 79);
  PushModalAnswer(u"dialog 538 533=cat 543+ !535");
  RunFindTextDialog(frameHandle, &search, false);
  // Typed: the window hears of it and searches from its start position.
  ASSERT_EQ(search.calls, (std::vector<std::string>{"cancel", "from start", "find"}));
  EXPECT_EQ(search.textAtCall, u"cat");
  EXPECT_EQ(search.flagsAtCall & ~SearchState::kSelectedMatch, SearchState::kWholeWords);
  search.calls.clear();
  PushModalAnswer(u"dialog 538 539+ 544+ !535");
  RunFindTextDialog(frameHandle, &search, false);
  EXPECT_EQ(search.calls, (std::vector<std::string>{"find"}));
  EXPECT_EQ(search.textAtCall, u"cat") << "the dialog opens with the text searched for";
  EXPECT_EQ(search.flagsAtCall & (SearchState::kMatchCase | SearchState::kBackwards),
            SearchState::kMatchCase | SearchState::kBackwards);
}

TEST_F(FindTextTest, ReplaceAndReplaceAll) {
  std::u16string_view(u"cat").copy(search.state.findText, 79);
  PushModalAnswer(u"dialog 538 531=dog !535 !536 !537");
  RunFindTextDialog(frameHandle, &search, true);
  // Replace goes on to the next match; each replace tells the count.
  EXPECT_EQ(search.calls, (std::vector<std::string>{"find", "replace", "find", "replace all"}));
  EXPECT_EQ(std::u16string(search.state.replaceText), u"dog");
  EXPECT_EQ(status.shown, (std::vector<std::u16string>{u"1 occurrence replaced.", u"3 occurrences replaced."}));
}

// Titled after the window searched; closed, each dialog keeps its place.
TEST_F(FindTextTest, TitledAfterTheWindowAndPlacedWhereLastClosed) {
  struct Caption final : CFindTextDialog {
    using CFindTextDialog::CFindTextDialog;
    std::u16string seen;
    bool OnInitDialog() override {
      const bool result = CFindTextDialog::OnInitDialog();
      seen = GetWindowText();
      return result;
    }
  };
  WriteSettingString(kDialogPositionSection, u"FindText", u"");
  PushModalAnswer(u"dialog 538");
  Caption dialog(&search, CWnd::FromHandle(frameHandle));
  dialog.DoModal();
  EXPECT_EQ(dialog.seen, u"notes.txt - Find");
  EXPECT_NE(ReadSettingString(kDialogPositionSection, u"FindText", u"", 80), u"");
  EXPECT_EQ(ReadSettingString(kDialogPositionSection, u"ReplaceText", u"", 80), u"");
}

}  // namespace
}  // namespace vorn::kit_tests
