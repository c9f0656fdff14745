// The find and replace dialogs over a recording search: what they open
// with, the options they put into the search state, and the operations
// their buttons call, answered by the modal script.
#include <string>
#include <vector>

#include "design/dialogs/find_text_dialog.h"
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
  int Replace(int all) override { return Note(all ? "replace all" : "replace"); }
  SearchState& SearchStateRecord() override { return state; }
  int AtStart() override { return 0; }
  int AtEnd() override { return 0; }
  int NeedsCodePageConversion() override { return 0; }
  void CancelSelection() override {}
  std::u16string DialogTitle() override { return u"Find"; }
};

struct FindTextTest : ReportingKitFixture<> {
  RecordingSearch search;
};

TEST_F(FindTextTest, FindNextTakesTheTextAndTheOptions) {
  // The options the state held do not carry over: every dialog opens
  // case-blind and downwards.
  search.state.flags = SearchState::kMatchCase | SearchState::kBackwards;
  std::u16string_view(u"dog").copy(search.state.findText, 79);
  PushModalAnswer(u"dialog 538 533=cat 543+ !535");
  RunFindTextDialog(frameHandle, &search, false);
  ASSERT_EQ(search.calls, (std::vector<std::string>{"find"}));
  EXPECT_EQ(search.textAtCall, u"cat");
  EXPECT_EQ(search.flagsAtCall & ~SearchState::kSelectedMatch, SearchState::kWholeWords);
  PushModalAnswer(u"dialog 538 539+ 544+ !535");
  RunFindTextDialog(frameHandle, &search, false);
  EXPECT_EQ(search.textAtCall, u"cat") << "the dialog opens with the text searched for";
  EXPECT_EQ(search.flagsAtCall & (SearchState::kMatchCase | SearchState::kBackwards),
            SearchState::kMatchCase | SearchState::kBackwards);
}

TEST_F(FindTextTest, ReplaceAndReplaceAll) {
  std::u16string_view(u"cat").copy(search.state.findText, 79);
  PushModalAnswer(u"dialog 538 531=dog !535 !536 !537");
  RunFindTextDialog(frameHandle, &search, true);
  EXPECT_EQ(search.calls, (std::vector<std::string>{"find", "replace", "replace all"}));
  EXPECT_EQ(std::u16string(search.state.replaceText), u"dog");
}

}  // namespace
}  // namespace vorn::kit_tests
