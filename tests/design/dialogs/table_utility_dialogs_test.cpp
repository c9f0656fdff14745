// The record utilities over a test rowset and a recording query: the
// calculate dialog's select list, result names and list kinds, the count's
// statement, the delete dialog's question, its delete-all and its step back
// from the end, and the names of fields with blanks.
#include <string>
#include <vector>

#include "data/objects/sql_text.h"
#include "design/dialogs/dialog_kit.h"
#include "design/dialogs/table_utility_dialogs.h"
#include "engine/interp/value.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// Runs the calculate, count, delete and results dialogs with no database behind them. The dialogs
// put a statement into the fake query and change it through the real SQL text helpers; activating
// the query logs the finished statement in steps, so a test sees what would have run and how
// often. The fake rowset counts its calls and plays a set left at its end after a delete. Modal
// dialogs are answered by a script queued beforehand, modeless ones by messages to their controls.
struct UtilityQuery : RangeQuery {
  std::u16string sql;
  std::vector<std::u16string> steps;
  void SetRequestLive(bool) override {}
  void SetSql(const std::u16string& text) override { sql = text; }
  bool AddCondition(const std::u16string& condition) override {
    std::u16string out;
    // The helper writes to a separate string, and sql changes only when it succeeds. An empty or
    // refused condition leaves the statement as it was, and the call still answers true.
    if (!condition.empty() && data::AddWhereCondition(sql, condition, out)) sql = out;
    return true;
  }
  bool MakeDelete(const std::u16string& condition) override {
    std::u16string out;
    // Unlike AddCondition, an empty condition is passed on, which gives a DELETE without a WHERE,
    // and a refusal is reported to the caller with sql unchanged.
    if (!data::MakeDeleteStatement(sql, condition, out)) return false;
    sql = out;
    return true;
  }
  void SetActive(bool active) override {
    // Switching the query off is not logged, so one run makes one step.
    if (active) steps.push_back(sql);
  }
};

// orders.dbf: two numbers, a date, a character field and a memo.
struct OrdersRowset : RangeRowset {
  // moves adds up signed counts, so a single step back reads -1.
  int firsts = 0, deletes = 0, moves = 0;
  bool atEnd = false;
  bool Save() override { return true; }
  bool First() override { return ++firsts, true; }
  std::u16string TableName() override { return u"orders.dbf"; }
  bool ParentQuerySql(std::u16string&) override { return false; }
  std::u16string DriverName() override { return u"DBASE"; }
  bool DelimitedIdentifiers() override { return false; }
  std::vector<RangeField> Fields() override {
    return {{u"AMOUNT", TypeFlags(kTypeNumber)}, {u"TAX", TypeFlags(kTypeNumber)}, {u"ORDERED", TypeFlags(kTypeDate)},
            {u"CUSTOMER", TypeFlags(kTypeString)}, {u"NOTES", kFlagMemo | kFlagCharacter}};
  }
  // Each delete leaves the set at its end, as if the last record had gone; this is the state from
  // which the delete dialog has to step back. Next clears it again.
  bool DeleteCurrent() override { return ++deletes, atEnd = true, true; }
  bool EndOfSet() override { return atEnd; }
  bool Next(int count) override {
    moves += count;
    atEnd = false;
    return true;
  }
};

// The table as the base statement names it.
std::u16string Table() { return data::QuotedSqlName(u"orders.dbf"); }

struct TableUtilities : ReportingKitFixture<> {
  UtilityQuery query;
  OrdersRowset rowset;
  std::vector<std::u16string> Listed() const {
    std::vector<std::u16string> out;
    HWND list = GetDlgItem(dialog, kCalculateFieldList);
    for (int i = 0, n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); i < n; ++i) {
      // LB_GETTEXT takes no buffer length, so the field names used here must stay under 64
      // characters.
      char16_t text[64] = {};
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.push_back(text);
    }
    return out;
  }
  // LB_SETSEL takes the on/off value first and the row second, while LB_GETSEL below takes the row
  // first.
  void Choose(int row) { SendDlgItemMessageW(dialog, kCalculateFieldList, LB_SETSEL, 1, row); }
  // An invalid row answers LB_ERR, which is -1, so testing for more than zero counts it as not
  // chosen.
  bool Chosen(int row) { return SendDlgItemMessageW(dialog, kCalculateFieldList, LB_GETSEL, row, 0) > 0; }
  void Click(CWnd& owner, int id) { owner.SendMessage(WM_COMMAND, MAKELPARAM(id, BN_CLICKED), 0); }
};

TEST_F(TableUtilities, CalculateRunsTheAggregatesOfTheChosenFieldsAndNamesThem) {
  // The leftover name shows that OK replaces the caller's list and does not append to it.
  std::vector<std::u16string> names{u"left over"};
  CCalculateDialog calculate(&rowset, &query, &names, frame);
  ASSERT_TRUE(calculate.CreateModeless(frame));
  dialog = calculate.hwnd;
  EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"AMOUNT", u"TAX"})) << "avg lists numbers";
  EXPECT_EQ(calculate.GetWindowText(), u"orders.dbf - Calculate Records");
  // CheckRadioButton only sets the buttons; the dialog learns of the change from the click sent
  // next.
  CheckRadioButton(dialog, kAverageRadio, kMaximumRadio, kSumRadio);
  Click(calculate, kSumRadio);
  Choose(0);
  Choose(1);
  calculate.OnOK();
  EXPECT_EQ(query.steps, std::vector<std::u16string>{u"SELECT sum(AMOUNT),sum(TAX) FROM " + Table()});
  EXPECT_EQ(names, (std::vector<std::u16string>{u"sum(AMOUNT)", u"sum(TAX)"}));
  calculate.DestroyWindow();
}

TEST_F(TableUtilities, MinimumListsDatesAndCharactersTooAndMaximumKeepsTheChoice) {
  CCalculateDialog calculate(&rowset, &query, nullptr, frame);
  ASSERT_TRUE(calculate.CreateModeless(frame));
  dialog = calculate.hwnd;
  Click(calculate, kMinimumRadio);
  EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"AMOUNT", u"TAX", u"ORDERED", u"CUSTOMER"})) << "no memo";
  Choose(2);
  Click(calculate, kMaximumRadio);
  EXPECT_TRUE(Chosen(2)) << "max after min keeps the list";
  calculate.OnOK();
  EXPECT_EQ(query.steps, std::vector<std::u16string>{u"SELECT max(ORDERED) FROM " + Table()});
  // Nothing chosen: message 31605, the dialog stays.
  Click(calculate, kAverageRadio);
  // Earlier reports are dropped so that only the one from OK is counted.
  reports.texts.clear();
  calculate.OnOK();
  EXPECT_EQ(reports.texts.size(), 1u);
  // The one statement is still the max from before, so the refused OK ran nothing.
  EXPECT_EQ(query.steps.size(), 1u);
  calculate.DestroyWindow();
}

TEST_F(TableUtilities, CountAddsTheConditionAndCancelAnswersZero) {
  // The script must be queued before DoModal, which does not return until the dialog has been
  // answered.
  PushModalAnswer(u"dialog 1 111=AMOUNT > 10");
  CCountDialog count(&rowset, &query, frame);
  EXPECT_EQ(count.DoModal(), IDOK);
  std::u16string expected;
  // The expected text comes from the same helper the fake query uses, so this checks that the
  // condition reaches the statement, not how the helper words it.
  ASSERT_TRUE(data::AddWhereCondition(u"SELECT count(*) FROM " + Table(), u"AMOUNT > 10", expected));
  EXPECT_EQ(query.steps, std::vector<std::u16string>{expected});
  PushModalAnswer(u"cancel");
  CCountDialog again(&rowset, &query, frame);
  // A cancelled count answers 0, not IDCANCEL.
  EXPECT_EQ(again.DoModal(), 0);
}

TEST_F(TableUtilities, DeletingAsksBeforeAllRecordsGoAndStepsBackFromTheEnd) {
  // An empty condition asks first; No (the recorded box answers OK, not
  // Yes) keeps the dialog, which the script then cancels.
  PushModalAnswer(u"dialog 1 201+");
  EXPECT_EQ(RunDeleteDialog(frame, &rowset, &query), 1);
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_TRUE(query.steps.empty());
  // All records, answered Yes: the DELETE runs and the rowset goes first.
  struct YesMessages : RecordedMessages {
    int MessageBox(std::u16string_view text, std::u16string_view c, unsigned t) override {
      // The base class still records the question; only the answer changes, to 6, which is IDYES.
      RecordedMessages::MessageBox(text, c, t);
      return 6;
    }
  } yes;
  RegisterApplicationServices(&yes);
  PushModalAnswer(u"dialog 1 202+");
  RunDeleteDialog(frame, &rowset, &query);
  EXPECT_EQ(query.steps, std::vector<std::u16string>{u"DELETE FROM " + Table()});
  EXPECT_EQ(rowset.firsts, 1);
  // The current record: deleted, and the rowset, left at the end, steps back.
  PushModalAnswer(u"dialog 1");
  RunDeleteDialog(frame, &rowset, &query);
  EXPECT_EQ(rowset.deletes, 1);
  // The single move is Next(-1), made because the delete left the rowset at its end.
  EXPECT_EQ(rowset.moves, -1);
  // The message object registered above is local to this test, so the fixture's own is put back
  // before it goes.
  RegisterApplicationServices(&reports);
}

TEST_F(TableUtilities, TheResultsListTheNamesWithTheirValuesUnderTheGivenCaption) {
  const std::u16string caption = u"Sums";
  CCalculateResultsDialog results({u"sum(AMOUNT)", u"sum(TAX)"}, {u"45.00  ", u"4.50"}, &caption);
  ASSERT_TRUE(results.CreateModeless(frame));
  dialog = results.hwnd;
  EXPECT_EQ(results.GetWindowText(), u"Sums");
  HWND list = GetDlgItem(dialog, kResultsList);
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  char16_t text[64] = {};
  SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  // The row is the name with the value directly after it; "45.00  " loses its two blanks.
  EXPECT_EQ(std::u16string(text), u"sum(AMOUNT)45.00") << "the value's trailing blanks go";
  EXPECT_EQ(results.values[1], u"4.50");
  results.DestroyWindow();
}

TEST(TableUtilityNames, AFieldWithABlankIsQualifiedByTheQuotedTable) {
  EXPECT_EQ(AggregateFieldName(u"orders.db", u"AMOUNT"), u"AMOUNT");
  // Only a name with a blank is qualified. The table loses its folder and extension, and both
  // parts are quoted.
  EXPECT_EQ(AggregateFieldName(u"orders.db", u"unit price"), u"\"orders\".\"unit price\"");
  EXPECT_EQ(AggregateFieldName(u"C:\\data\\orders", u"unit price"), u"\"orders\".\"unit price\"");
  // A quote inside a name is doubled within the quoted form: o"dd becomes "o""dd".
  EXPECT_EQ(AggregateFieldName(u"o\"dd.db", u"a b"), u"\"o\"\"dd\".\"a b\"");
}

}  // namespace
}  // namespace vorn::kit_tests
