// The range dialog base's statement rewriting over a recording query and
// rowset, its literals, its cancel answer; and the number prompt's size,
// range check, prompt text and answer.
#include <string>

#include "data/objects/sql_text.h"
#include "design/dialogs/numeric_dialog.h"
#include "design/dialogs/range_dialog.h"
#include "host/framework/exceptions.h"
#include "engine/services/app.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/system_info.h"
#include "host/os/nonclient.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// A query that writes down what it is asked; its add-condition and
// make-delete are the data layer's own rewritings.
struct RecordingQuery : RangeQuery {
  // Calls in the order they arrive, so a test can compare the whole sequence and not only the
  // final statement.
  std::vector<std::u16string> steps;
  std::u16string sql;
  bool failOpen = false;
  void SetRequestLive(bool live) override { steps.push_back(live ? u"live" : u"not live"); }
  void SetSql(const std::u16string& text) override {
    sql = text;
    steps.push_back(u"sql");
  }
  bool AddCondition(const std::u16string& condition) override {
    std::u16string out;
    // An empty condition or a rewriting that fails leaves the statement as it was. The step is
    // noted and true answered either way, so "condition" in the steps shows the call, not a
    // changed statement.
    if (!condition.empty() && data::AddWhereCondition(sql, condition, out)) sql = out;
    steps.push_back(u"condition");
    return true;
  }
  bool MakeDelete(const std::u16string& condition) override {
    std::u16string out;
    // A refused rewriting leaves before the statement or the steps change.
    if (!data::MakeDeleteStatement(sql, condition, out)) return false;
    sql = out;
    steps.push_back(u"delete");
    return true;
  }
  void SetActive(bool active) override {
    // Noted before the throw, so a failed open still shows as "open" in the steps. Closing never
    // throws here.
    steps.push_back(active ? u"open" : u"close");
    if (active && failOpen) throw CUserException();
  }
};

struct RecordingRowset : RangeRowset {
  std::u16string table = u"customer", driver = u"DBASE", parentSql;
  bool parentIsQuery = false;
  int firsts = 0;
  bool Save() override { return true; }
  bool First() override { return ++firsts, true; }
  std::u16string TableName() override { return table; }
  bool ParentQuerySql(std::u16string& out) override {
    // The caller's text stays untouched when the answer is false.
    if (parentIsQuery) out = parentSql;
    return parentIsQuery;
  }
  std::u16string DriverName() override { return driver; }
  bool DelimitedIdentifiers() override { return false; }
};

using RangeTest = KitFixture;

TEST_F(RangeTest, TheSelectListReplacesTheStatementsAndItsConditionIsAdded) {
  std::u16string withCondition;
  // The expected text comes from the data layer's own rewriting, so the second row checks that
  // list and condition are combined without fixing how the clause is laid out.
  ASSERT_TRUE(data::AddWhereCondition(u"select sum(a) from t where x > 1", u"b = 2", withCondition));
  struct Row {
    std::u16string sql, list, condition, ran;  // ran empty: nothing runs
  } rows[] = {
      {u"SELECT * FROM customer ORDER BY name", u"count(*)", u"", u"SELECT count(*) FROM customer"},
      {u"select a, b from t where x > 1", u"sum(a)", u"b = 2", withCondition},
      {u"  Select * From t  ", u"max(x)", u"", u"Select max(x) From t"},
      {u"select a", u"count(*)", u"", u""},
      {u"update t set a = 1 from u", u"count(*)", u"", u""},
  };
  for (const Row& row : rows) {
    // Fresh objects for each row: the steps start empty, and a run that succeeds ends its dialog.
    RecordingQuery query;
    RecordingRowset rowset;
    CPellanDialog2 d(kPlainDialog, frame, &rowset, &query);
    ASSERT_TRUE(d.CreateModeless(frame));
    const bool ran = d.RunSelectQuery(row.sql, row.list, row.condition);
    EXPECT_EQ(ran, !row.ran.empty()) << Utf16ToUtf8(row.sql);
    if (ran) {
      // In the first row ORDER BY name is dropped along with the replaced list. The third loses
      // its outer blanks but keeps the case of "Select" and "From".
      EXPECT_EQ(query.sql, row.ran);
      // "condition" appears for rows without one too, since the add-condition call is made even
      // with an empty text.
      EXPECT_EQ(query.steps, (std::vector<std::u16string>{u"not live", u"sql", u"condition", u"open"}));
      EXPECT_FALSE(IsWindowVisible(d.hwnd));  // ended with IDOK
    } else {
      EXPECT_TRUE(query.steps.empty());
    }
    d.DestroyWindow();
  }
}

TEST_F(RangeTest, AFailedOpenIsCaughtClosesTheQueryAndKeepsTheDialog) {
  RecordingQuery query;
  query.failOpen = true;
  RecordingRowset rowset;
  CPellanDialog2 d(kPlainDialog, frame, &rowset, &query);
  ASSERT_TRUE(d.CreateModeless(frame));
  ShowWindow(d.hwnd, SW_SHOW);
  // The exception thrown by the open must not reach the caller; it comes back as false.
  EXPECT_FALSE(d.RunSelectQuery(u"select * from t", u"count(*)", u""));
  // The query is closed even though its open failed, so "close" follows "open" as the last step.
  EXPECT_EQ(query.steps.back(), u"close");
  EXPECT_TRUE(IsWindowVisible(d.hwnd));
  d.DestroyWindow();
}

TEST_F(RangeTest, TheBaseStatementQuotesTheTableForOracleAndDeletesMoveToTheFirstRow) {
  // The driver name is matched without case. A quote inside a name is doubled: cu"st becomes
  // "cu""st". A name with a blank is quoted for DBASE as well.
  struct Row {
    std::u16string driver, table, sql;
  } rows[] = {
      {u"DBASE", u"customer", u"SELECT * FROM customer"},
      {u"oracle", u"customer", u"SELECT * FROM \"customer\""},
      {u"ORACLE", u"cu\"st", u"SELECT * FROM \"cu\"\"st\""},
      {u"DBASE", u"my table", u"SELECT * FROM " + data::QuotedSqlName(u"my table")},
  };
  for (const Row& row : rows) {
    RecordingRowset rowset;
    rowset.driver = row.driver;
    rowset.table = row.table;
    std::u16string sql;
    ASSERT_TRUE(CPellanDialog2::BaseSelectSql(&rowset, sql));
    EXPECT_EQ(sql, row.sql) << Utf16ToUtf8(row.table);
  }
  RecordingRowset owned;
  // A rowset that belongs to a query answers with that query's own statement, and its table name
  // (still customer here) is not used.
  owned.parentIsQuery = true;
  owned.parentSql = u"select a from t where b = 1";
  std::u16string sql;
  ASSERT_TRUE(CPellanDialog2::BaseSelectSql(&owned, sql));
  EXPECT_EQ(sql, owned.parentSql);

  for (const char16_t* condition : {u"", u"a > 1"}) {
    RecordingQuery query;
    RecordingRowset rowset;
    CPellanDialog2 d(kPlainDialog, frame, &rowset, &query);
    // This runs without a window; the dialog is never created here.
    ASSERT_TRUE(d.RunDeleteQuery(condition));
    EXPECT_EQ(query.sql.substr(0, 6), u"DELETE");
    // Only a delete without a condition moves to the first row, and exactly once; with "a > 1" the
    // row position is left alone.
    EXPECT_EQ(rowset.firsts, *condition ? 0 : 1);
  }
}

class ClosingRange : public CPellanDialog2 {
 public:
  ClosingRange(CWnd* parent, bool close) : CPellanDialog2(kPlainDialog, parent, nullptr, nullptr), close_(close) {}
  bool OnInitDialog() override {
    // Posted, not sent: the message waits in the queue until the dialog's loop runs, after the
    // initialisation below has finished.
    if (close_) PostMessage(WM_CLOSE);
    return CPellanDialog2::OnInitDialog();
  }

 private:
  bool close_;
};

TEST_F(RangeTest, CancelAndClosingAnswerZero) {
  PushModalAnswer(u"dialog 2");
  ClosingRange cancelled(frame, false);
  // The answer is 0 and not IDCANCEL, which is 2.
  EXPECT_EQ(cancelled.DoModal(), 0);
  ClosingRange closed(frame, true);
  EXPECT_EQ(closed.DoModal(), 0);
}

TEST(Literals, QuoteAsLiteralAndTheDateShape) {
  // Kind 8 rows go in braces if they have a date's shape. Kind 4 rows take double quotes, then
  // single quotes, then brackets, whichever the text does not contain; the last row holds a double
  // quote, a single quote and a closing bracket, so nothing is left and it is refused.
  struct Row {
    std::u16string text;
    int kind;
    std::u16string literal;  // empty: refused
  } rows[] = {
      {u"12/31/99", 8, u"{12/31/99}"},  {u"12-31/99", 8, u""},       {u"2000.1.1", 8, u"{2000.1.1}"},
      {u"12345", 8, u""},               {u"12/31/19999", 8, u""},    {u"plain", 4, u"\"plain\""},
      {u"say \"hi\"", 4, u"'say \"hi\"'"}, {u"it's \"x\"", 4, u"[it's \"x\"]"}, {u"it's \"x\"]", 4, u""},
  };
  for (const Row& row : rows) {
    // A copy, because the literal is written back into the argument.
    std::u16string text = row.text;
    EXPECT_EQ(QuoteAsLiteral(text, row.kind), !row.literal.empty()) << Utf16ToUtf8(row.text);
    if (!row.literal.empty()) {
      EXPECT_EQ(text, row.literal);
    }
  }
  EXPECT_FALSE(LooksLikeDate(u"1/2/3", 5));
  EXPECT_TRUE(LooksLikeDate(u"1-2-2000", 8));
}

// ---- the number prompt

struct PromptTest : KitFixture {
  RecordedMessages reports;
  std::unique_ptr<CNumericDialog> d;
  void SetUp() override {
    KitFixture::SetUp();
    RegisterApplicationServices(&reports);
  }
  void TearDown() override {
    // The window goes first, then the dialog object, and the services are withdrawn while the
    // reports they point to still exist.
    if (d && d->hwnd) d->DestroyWindow();
    d.reset();
    RegisterApplicationServices(nullptr);
    KitFixture::TearDown();
  }
  void Open(const std::u16string& prompt, int32_t low, int32_t high, int32_t start) {
    // A test may open several prompts in turn; the earlier window must be gone before its object
    // is replaced.
    if (d && d->hwnd) d->DestroyWindow();
    d = std::make_unique<CNumericDialog>(u"Go To", prompt, low, high, start, 0);
    ASSERT_TRUE(d->CreateModeless(frame));
    dialog = d->hwnd;
    ShowWindow(dialog, SW_SHOW);
    SetActiveWindow(dialog);
    // The field needs the focus so that a later Tab really leaves it and sets off the range check.
    SetFocus(GetDlgItem(dialog, kNumberPromptField));
    Pump();
  }
  int CharWidth() const {
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    // The average width plus a quarter of the gap to the widest character: with 6, 14 and no
    // overhang, 6 + 8 / 4 = 8.
    return tm.tmAveCharWidth + (tm.tmMaxCharWidth - tm.tmAveCharWidth) / 4 + tm.tmOverhang;
  }
  RECT FieldRect() const {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, kNumberPromptField), &r);
    return r;
  }
};

TEST_F(PromptTest, TheFieldIsSizedForTheWidestNumberOfTheRange) {
  // One more than the longer bound's characters: 1000000000 has 10, giving 11; -1000 has 5 with
  // its sign, giving 6.
  struct Row {
    int32_t low, high;
    int characters;
  } rows[] = {{1, 1000000000, 11}, {-1000, 5, 6}, {1, 100, 4}};
  for (const Row& row : rows) {
    Open(u"Record", row.low, row.high, row.low);
    const RECT r = FieldRect();
    // Two borders, the characters, and a further width equal to the field's height.
    EXPECT_EQ(r.right - r.left, 2 * GetSystemMetrics(SM_CXBORDER) + row.characters * CharWidth() + (r.bottom - r.top))
        << row.high;
    // The prompt and the field sit side by side, 5 pixels apart.
    RECT prompt{};
    GetWindowRect(GetDlgItem(dialog, kNumberPromptText), &prompt);
    EXPECT_EQ(r.left - prompt.right, 5);
  }
}

TEST_F(PromptTest, APromptEndsInOneColon) {
  Open(u"Line", 1, 10, 1);
  EXPECT_EQ(Text(kNumberPromptText), u"Line:");
  Open(u"Go to line:", 1, 10, 1);
  EXPECT_EQ(Text(kNumberPromptText), u"Go to line:");
  EXPECT_EQ(d->GetWindowText(), u"Go To");
  EXPECT_EQ(Text(kNumberPromptField), u"1");
}

TEST_F(PromptTest, AValueOutsideTheRangeBringsTheFocusBackWithTheBounds) {
  Open(u"Record", 1, 100, 5);
  SetWindowTextW(GetDlgItem(dialog, kNumberPromptField), u"0");
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kNumberPromptField));
  // Asserted, because the next line reads the first entry.
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(reports.texts[0], u"The value must lie between 1 and 100.");
  // Cancel leaves without a check.
  Click(GetDlgItem(dialog, IDCANCEL));
  EXPECT_FALSE(IsWindowVisible(dialog));
  // Still the one report from the Tab key.
  EXPECT_EQ(reports.texts.size(), 1u);
}

TEST_F(PromptTest, OkAnswersTheTypedValueAndRefusesOneOutsideTheRange) {
  Open(u"Record", 1, 100, 5);
  // Emptied first so that the typed digits cannot join the starting 5.
  SetWindowTextW(GetDlgItem(dialog, kNumberPromptField), u"");
  Type(u"42");
  Click(GetDlgItem(dialog, IDOK));
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_EQ(d->result, 42);
  EXPECT_TRUE(reports.texts.empty());

  // However OK is pressed, a value outside the range stays in the field.
  Open(u"Record", 1, 100, 5);
  SetWindowTextW(GetDlgItem(dialog, kNumberPromptField), u"500");
  // Sent straight to the dialog, so the focus is not moved by a click and the check on leaving the
  // field cannot be what stops it.
  d->SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(IsWindowVisible(dialog));
  // One report and no second for the same value.
  EXPECT_EQ(reports.texts.size(), 1u);
}

}  // namespace
}  // namespace vorn::kit_tests
