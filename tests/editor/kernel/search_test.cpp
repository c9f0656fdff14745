// Searching and replacing through command lists: literal, whole-word and
// regular-expression searches forward and backward, block and column
// ranges, the match mark with its undo, replacing one match or all of them
// quietly, and searching a caller's text.
#include "editor/kernel/search.h"

#include "tests/editor/kernel/kernel_fixture.h"

namespace vorn::editor::test {
namespace {

// Runs searches the way a host does, as command lists, and reads the outcome from the match mark,
// the cursor and the document. Find opens a search and stores its handle in search, Next and
// Replace work on that handle, and End closes it. found tells whether the last step hit something.
// Find, Next and Replace are each an undo step of their own, while End runs outside one, so an
// Undo after it still takes back the last search or replacement.
class SearchTest : public KernelTest {
 protected:
  // The search is closed here, while the base fixture and its kernel still exist.
  ~SearchTest() override { End(); }
  uint8_t Find(uint16_t options, const char16_t* pattern) {
    // An earlier search is closed first, since the handle is about to be overwritten.
    End();
    CommandListBuilder list;
    list.Add("BeginUndoStep").Add("FindText", {options, Ptr(pattern), Ptr(&search), Ptr(&found)});
    list.Add("EndAndCommit");
    Run(list);
    // Results are numbered by command from 0, and BeginUndoStep is command 0.
    return list.Result(1);
  }
  bool Next() {
    CommandListBuilder list;
    list.Add("BeginUndoStep").Add("FindNextText", {Ptr(&search), Ptr(&found)}).Add("EndAndCommit");
    Run(list);
    return found == 1;
  }
  uint8_t Replace(const char16_t* text) {
    CommandListBuilder list;
    list.Add("BeginUndoStep").Add("ReplaceText", {Ptr(&search), Ptr(text)}).Add("EndAndCommit");
    Run(list);
    return list.Result(1);
  }
  void End() {
    // Tests that dropped the kernel or got no search have nothing to close.
    if (k == nullptr || search == nullptr) return;
    CommandListBuilder list;
    list.Add("EndSearch", {Ptr(&search)}).Add("EndList");
    Run(list);
  }
  // The match mark's line and columns, "none" without one.
  std::string Mark() {
    // Columns are 1-based and the end lies behind the last character: "a.b" found at column 5
    // reads "1:5-8". The end's line is not shown, as the expected matches stay within one line.
    if (!k->matchMarkPending) return "none";
    return std::to_string(k->matchMark.begin.line) + ":" + std::to_string(k->matchMark.begin.index) + "-" +
           std::to_string(k->matchMark.end.index);
  }
  Search* search = nullptr;
  uint8_t found = 0;
};

constexpr uint16_t kAll = kSearchWholeText | kSearchForward | kSearchCaseSensitive;

struct FindCase {
  const char* name;
  std::vector<std::string> lines;
  uint16_t options;
  const char16_t* pattern;
  int cursorColumn;
  int32_t cursorLine;
  std::vector<std::string> marks;  // every step's mark, in order, until none
};

// Without kSearchForward a search runs backward. From a cursor, a backward match must end at or
// before it: in "ab ab ab" column 6 still allows 4-6, but column 5 leaves 1-3. An empty match has
// to move the search on by one position, so x* in "ab" hits columns 1, 2 and 3, the last being the
// line end, before going to the next line.
const FindCase kFindCases[] = {
    {"a literal period is only a period", {"axb a.b"}, kAll, u"a.b", 1, 1, {"1:5-8"}},
    {"whole word skips longer words", {"toto to tot", "to"}, kAll | kSearchWholeWord, u"to", 1, 1, {"1:6-8", "2:1-3"}},
    {"case-insensitive", {"Abc aBC"}, kSearchWholeText | kSearchForward, u"abc", 1, 1, {"1:1-4", "1:5-8"}},
    {"regular expression", {"user_id = 1; group_id", "x_idy"}, kAll | kSearchRegExp, u"\\<{[a-z]+}_id\\>", 1, 1,
     {"1:1-8", "1:14-22"}},
    {"backward takes the nearest before", {"ab ab ab"}, kSearchWholeText | kSearchFromCursor | kSearchCaseSensitive,
     u"ab", 6, 1, {"1:4-6", "1:1-3"}},
    {"backward needs the match to end before the start", {"ab ab ab"},
     kSearchWholeText | kSearchFromCursor | kSearchCaseSensitive, u"ab", 5, 1, {"1:1-3"}},
    {"backward from inside a match", {"abc abc"}, kSearchWholeText | kSearchFromCursor | kSearchCaseSensitive, u"abc", 6,
     1, {"1:1-4"}},
    {"backward over lines", {"x", "ab", "", "cd ab"}, kSearchWholeText | kSearchCaseSensitive, u"ab", 1, 1,
     {"4:4-6", "2:1-3"}},
    {"from the cursor forward", {"ab ab", "ab"}, kAll | kSearchFromCursor, u"ab", 2, 1, {"1:4-6", "2:1-3"}},
    {"no match", {"abc"}, kAll, u"x", 1, 1, {}},
    {"empty matches forward step on", {"ab", "c"}, kAll | kSearchRegExp, u"x*", 1, 1,
     {"1:1-1", "1:2-2", "1:3-3", "2:1-1", "2:2-2"}},
    {"empty matches backward step back", {"ab", "c"}, kSearchWholeText | kSearchCaseSensitive | kSearchRegExp, u"x*",
     1, 1, {"2:2-2", "2:1-1", "1:3-3", "1:2-2", "1:1-1"}},
    {"start of line only at the line start", {"ab", "ba"}, kAll | kSearchRegExp, u"^b", 2, 1, {"2:1-2"}},
};

TEST_F(SearchTest, StepsFindTheMatchesInOrderAndStopAtTheRangesEnd) {
  for (const FindCase& c : kFindCases) {
    SCOPED_TRACE(c.name);
    Drop();
    // The handle belonged to the dropped kernel; left in place, End inside Find would pass it to
    // the new one.
    search = nullptr;
    Make(c.lines);
    Cursor(c.cursorColumn, c.cursorLine);
    EXPECT_EQ(Find(c.options, c.pattern), 0);
    ASSERT_NE(search, nullptr);
    std::vector<std::string> marks;
    // The cap of 10 ends the loop if a search keeps finding the same place.
    for (bool hit = found == 1; hit && marks.size() < 10; hit = Next()) marks.push_back(Mark());
    EXPECT_EQ(marks, c.marks);
    End();
  }
}

TEST_F(SearchTest, TheCursorGoesAfterAForwardMatchToTheStartOfABackwardOneOrToTheCursorMark) {
  Make({"one two two"});
  Find(kAll, u"two");
  EXPECT_EQ(view.cursorColumn, 8);
  Cursor(12, 1);
  Find(kSearchWholeText | kSearchFromCursor | kSearchCaseSensitive, u"two");
  EXPECT_EQ(view.cursorColumn, 9);
  // \c sets the cursor inside the match: "two" starts at column 5, and behind its "t" is column 6.
  Find(kAll | kSearchRegExp, u"t\\cwo");
  EXPECT_EQ(view.cursorColumn, 6);
  // An unsuccessful step leaves the cursor where it was.
  Cursor(3, 1);
  Find(kAll, u"zzz");
  EXPECT_EQ(found, 0);
  EXPECT_EQ(view.cursorColumn, 3);
}

TEST_F(SearchTest, ABlockOrAColumnBlockLimitsTheSearch) {
  Make({"ab ab ab", "ab ab ab", "ab ab ab"});
  k->blockType = 2;
  k->columnBlockBegin = {4, 1};
  k->columnBlockEnd = {5, 2};
  k->modes = static_cast<uint16_t>(k->modes & ~kModeBlockHidden);
  Find(kSearchForward | kSearchCaseSensitive, u"ab");
  std::vector<std::string> marks;
  for (bool hit = found == 1; hit && marks.size() < 10; hit = Next()) marks.push_back(Mark());
  EXPECT_EQ(marks, (std::vector<std::string>{"1:4-6", "2:4-6"}));
  // From the cursor: it must lie inside the block, and a block must be there.
  Cursor(1, 3);
  End();
  EXPECT_EQ(Find(kSearchForward | kSearchFromCursor, u"ab"), 1);
  EXPECT_EQ(search, nullptr);
  k->modes |= kModeBlockHidden;
  EXPECT_EQ(Find(kSearchForward, u"ab"), 2);
  EXPECT_EQ(search, nullptr);
}

TEST_F(SearchTest, PatternErrorsAndAPatternThatDoesNotFitAnswerWithoutASearch) {
  Make({"abc"}, 16);
  EXPECT_EQ(Find(kAll | kSearchRegExp, u"a**"), 10);
  EXPECT_EQ(search, nullptr);
  EXPECT_EQ(Find(kAll, u"0123456789abcdef"), 5);
  EXPECT_EQ(search, nullptr);
  // Escaping counts against the buffer too.
  EXPECT_EQ(Find(kAll, u"........"), 5);
  EXPECT_EQ(Find(kAll, u"......."), 0);
}

// A search over many lines asks the host now and then whether to stop; told
// to (the interrupt key), it ends with error 16 and no match.
int searchStopAsked = 0;
// Answers no the first time and yes from the second on, so the test shows that a search keeps
// asking while it runs.
int StopSearchNow() { return ++searchStopAsked > 1; }

TEST_F(SearchTest, ASearchTheHostStopsEndsWithError16) {
  Make(std::vector<std::string>(2000, "abc"));
  HostServices stopping = *k->shared.host;
  stopping.stopRequested = &StopSearchNow;
  const HostServices* own = k->shared.host;
  k->shared.host = &stopping;
  searchStopAsked = 0;
  EXPECT_EQ(Find(kAll, u"zz"), 16);
  EXPECT_EQ(searchStopAsked, 2) << "it stopped the second time it asked";
  EXPECT_EQ(Mark(), "none");
  // The own host is put back before the same search is repeated, which must now reach the end of
  // the text.
  k->shared.host = own;
  EXPECT_EQ(Find(kAll, u"zz"), 0) << "not stopped, it runs to the end";
}

TEST_F(SearchTest, UndoOfASearchRemovesItsMatchMarkAndRedoBringsItBack) {
  Make({"xx ab"});
  // A search changes no text, yet its mark belongs to the undo step and so goes and returns with
  // it.
  Find(kAll, u"ab");
  EXPECT_EQ(Mark(), "1:4-6");
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Mark(), "none");
  EXPECT_TRUE(Redo());
  EXPECT_EQ(Mark(), "1:4-6");
  // Ending the mark is undone too.
  CommandListBuilder end;
  end.Add("BeginUndoStep").Add("EndMatchMark").Add("EndAndCommit");
  Run(end);
  EXPECT_EQ(Mark(), "none");
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Mark(), "1:4-6");
  // MoveToMatchEnd goes to either end.
  CommandListBuilder move;
  // The argument 1 picks the start of the match, column 4 of the mark 4-6.
  move.Add("MoveToMatchEnd", {1}).Add("EndList");
  Run(move);
  EXPECT_EQ(view.cursorColumn, 4);
}

TEST_F(SearchTest, ReplacingARegularExpressionInsertsGroups) {
  struct Case {
    const char16_t* pattern;
    // Groups count from 0 here, unlike in RegExp::starts: with {a}{b}, \0 is "a" and \1 is "b". A
    // group that does not exist inserts nothing, \n splits the line, and a single backslash at the
    // end is dropped.
    const char16_t* replacement;
    std::vector<std::string> lines;
  } cases[] = {
      {u"{a}{b}", u"\\1", {"xby"}},
      {u"{a}{b}", u"\\0-\\1-\\9", {"xa-b-y"}},
      {u"{a}b", u"[\\t]", {"x[\t]y"}},
      {u"ab", u"1\\n2", {"x1", "2y"}},
      {u"ab", u"\\\\z\\", {"x\\zy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lines[0]));
    Drop();
    search = nullptr;
    Make({"xaby"});
    Find(kAll | kSearchRegExp, c.pattern);
    ASSERT_EQ(found, 1);
    EXPECT_EQ(Replace(c.replacement), 0);
    EXPECT_EQ(Lines(), c.lines);
    // The mask stays narrowed after the replacement until EndSearch restores it.
    EXPECT_EQ(k->notificationMask, 66);
    End();
    EXPECT_EQ(k->notificationMask, 0xFFFF);
  }
}

TEST_F(SearchTest, TwoLiteralReplacementsUndoOneByOne) {
  Make({"ab ab ab"});
  Find(kAll, u"ab");
  // Replace and find the next, each an undo step of its own.
  for (int i = 0; i < 2; ++i) {
    CommandListBuilder list;
    list.Add("BeginUndoStep").Add("ReplaceText", {Ptr(&search), Ptr(u"xyz")});
    // Replacing and finding the next match share one list, so one Undo takes back one replacement.
    list.Add("FindNextText", {Ptr(&search), Ptr(&found)}).Add("EndAndCommit");
    Run(list);
  }
  EXPECT_EQ(Line(1), "xyz xyz ab");
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Line(1), "xyz ab ab");
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Line(1), "ab ab ab");
  EXPECT_TRUE(Redo());
  EXPECT_EQ(Line(1), "xyz ab ab");
}

TEST_F(SearchTest, AProtectedLineRefusesTheReplacement) {
  Make({"ab"});
  Find(kAll, u"ab");
  // The flag is set after the match was found, so it is the replacement that has to notice it.
  k->docLines.GetLine(1).SetFlags(kLineProtected);
  EXPECT_EQ(Replace(u"x"), 255);
  EXPECT_EQ(Line(1), "ab");
}

TEST_F(SearchTest, AReplacementTooLongForTheLineInsertsNothingAndSays64) {
  Make({"xx ab yy"}, 12);
  HookLog log;
  k->hooks[0] = NotificationHook{0xFFFF, &Hook, &log};
  Find(kAll, u"ab");
  // Without the match 6 characters remain, and 7 more would make 13, over the limit of 12. The
  // match is still deleted, the command answers 0, and only the notification tells of the failure.
  EXPECT_EQ(Replace(u"1234567"), 0);
  EXPECT_EQ(Line(1), "xx  yy");
  EXPECT_NE(log.bits & kNotifyLineTooLong, 0);
  End();
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Line(1), "xx ab yy");
}

TEST_F(SearchTest, QuietReplaceAllRepaintsOnceAtTheEnd) {
  Make({"a-a", "b", "a"});
  // Cleared rows have leftColumn 0, so a row that still reads 0 has had no repaint asked for.
  for (auto& row : rows) row = RowRepaint{};
  Find(kAll | kSearchQuiet, u"a");
  int replaced = 0;
  for (bool hit = found == 1; hit && replaced < 10; hit = Next()) {
    Replace(u"zz");
    ++replaced;
  }
  EXPECT_EQ(replaced, 3);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"zz-zz", "b", "zz"}));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(rows[r].leftColumn, 0) << "row " << r;
  EXPECT_EQ(k->notificationMask, 66);
  End();
  // Closing the search repaints each row from column 1, even "b", which did not change.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(rows[r].leftColumn, 1) << "row " << r;
  EXPECT_EQ(k->notificationMask, 0xFFFF);
}

TEST_F(SearchTest, FindInStringAnswersTheFirstMatchOfACallersText) {
  Make();
  struct Case {
    uint16_t options;
    const char16_t* text;
    const char16_t* pattern;
    // Offsets count from 0. A miss also answers result 0 and shows as length 0. Backward, the
    // match starting nearest the end wins: in "a1b22" that is the single "2" at 4, not "22" at 3.
    int result, offset, length;
  } cases[] = {
      {kSearchForward, u"hello world", u"WORLD", 0, 6, 5},
      {kSearchForward | kSearchCaseSensitive, u"hello world", u"WORLD", 0, 0, 0},
      {kSearchForward | kSearchRegExp, u"a1b22", u"[0-9]+", 0, 1, 1},
      {kSearchRegExp, u"a1b22", u"[0-9]+", 0, 4, 1},
      {kSearchForward | kSearchRegExp, u"abc", u"[z-a]", 11, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 proves that the command writes both values, also on a miss or a pattern
    // error.
    int16_t offset = -1, length = -1;
    CommandListBuilder list;
    list.Add("FindInString", {c.options, Ptr(c.text), Ptr(c.pattern), Ptr(&offset), Ptr(&length)}).Add("EndList");
    Run(list);
    EXPECT_EQ(list.Result(0), c.result);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(length, c.length);
  }
}

}  // namespace
}  // namespace vorn::editor::test
