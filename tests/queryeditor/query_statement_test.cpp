// The query editor's statement over the SQL statement object made through
// COM from its registered server: query files, counts without a database,
// the order-by moves, removal of summaries and tables, the password loop,
// the services' texts and the criteria levels' rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/os/com.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "queryeditor/query_levels.h"
#include "queryeditor/query_services.h"
#include "queryeditor/query_statement.h"
#include "tests/queryeditor/query_fixture.h"
#include "vxe/sql.h"

namespace vorn::queryeditor {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Binary mode keeps CR LF pairs visible to the comparisons. A file that cannot be opened reads as
// an empty text.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Writes the bytes as given, embedded NULs included, and replaces what the file held. The
// temporary stream closes at the end of the statement, so a load right after it sees the whole
// text.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The order of the fields here gives the field numbers the tests use, counted from one:
// customer.NAME is 2 and orders.QTY is 3.
class QueryStatementTest : public QueryEditorTest {
 protected:
  void SetUp() override {
    QueryEditorTest::SetUp();
    Make("customer", {Field("ID", vxe::kNativeNumeric, 4), Field("NAME", vxe::kNativeChar, 12)});
    Make("orders", {Field("ONO", vxe::kNativeNumeric, 4), Field("CUST", vxe::kNativeNumeric, 4),
                    Field("QTY", vxe::kNativeNumeric, 4)});
  }
};

TEST_F(QueryStatementTest, CreatedThroughComAndRegistered) {
  // COM may already be initialized in this process, so the count is compared with its value before
  // the statement. The inner block ends the statement's life, and the count must then be back
  // where it began.
  const int before = CoInitializeCount();
  {
    TQStatement s;
    EXPECT_EQ(CoInitializeCount(), before + 1);
    EXPECT_FALSE(s.IsValid());
    // Without a database the group and order counts are 0 whatever the object says.
    EXPECT_EQ(s.GroupByCount(), 0);
    EXPECT_EQ(s.OrderByCount(), 0);
    char16_t value[300] = {};
    // The size goes in as bytes, 600 for 300 characters, not as a count of characters.
    LONG size = sizeof value;
    ASSERT_EQ(RegQueryValueW(HKEY_CLASSES_ROOT, u"CLSID\\{FB99D700-18B9-11D0-A4CF-00A024C91936}\\InProcServer32",
                             value, &size),
              0);
    // The fixture's DLLPATH names two folders split by a semicolon; the server is registered from
    // the first.
    EXPECT_EQ(std::u16string(value), HostToWindowsPath(QUELMSQL_DIR) + u"\\QUELMSQL32.DLL");
    // The text is rebuilt from the model, not echoed: the bare lower-case name comes back as
    // customer.NAME, with its table and the table's own spelling.
    ASSERT_EQ(s.SetSQL(&database_, "select name from customer order by name"), 0u);
    EXPECT_TRUE(s.IsValid());
    uint32_t mask = 0;
    std::string text;
    s.GetSQLText(mask, text);
    EXPECT_EQ(text, "SELECT customer.NAME FROM customer ORDER BY customer.NAME");
    EXPECT_EQ(mask, 1u);
    // A text the model does not hold answers 11935 and leaves the statement as it was.
    EXPECT_EQ(s.SetSQL(&database_, "SELECT NAME FROM customer UNION SELECT NAME FROM customer"), 11935u);
  }
  EXPECT_EQ(CoInitializeCount(), before);
}

TEST_F(QueryStatementTest, QueryFiles) {
  TQStatement s;
  const std::string file = Path("q.qry");
  // The bare LF is written as CR LF, and the last line gets a line end it did not have. Loading
  // takes the alias line off again but keeps both changes.
  ASSERT_TRUE(s.SaveQueryFile(file, false, "MY SALES", "SELECT *\nFROM orders"));
  EXPECT_EQ(ReadText(file), "/* ALIAS: MY SALES */\r\nSELECT *\r\nFROM orders\r\n");
  std::string alias, sql;
  TQStatement::LoadFromQueryFile(file, alias, sql);
  EXPECT_EQ(alias, "MY SALES");
  EXPECT_EQ(sql, "SELECT *\r\nFROM orders\r\n");
  EXPECT_THROW(s.SaveQueryFile(file, true, "", ""), EQueryError);  // nothing to save
  // Pairs a file's content with the alias expected from it. The s suffix on the last row matters:
  // as a plain literal the text would end at its NUL and the tail would not reach the file.
  const std::pair<std::string, std::string> bad[] = {
      {"SELECT * FROM orders\n", ""},                  // no comment
      {"/* a note */\nSELECT 1\n", ""},                // no ALIAS:
      {"/* ALIAS: A /* B */\nSELECT 1\n", ""},         // a second opening inside
      {"/* alias:   SALES */\nSELECT 1\n", "SALES"},   // any case, blanks skipped
      {"/* ALIAS: X */\nSELECT 1\0tail"s, "X"},        // read up to a NUL
  };
  for (const auto& [content, wanted] : bad) {
    WriteText(file, content);
    // alias and sql carry over from the load before, so a file without a usable alias has to clear
    // both; otherwise the first row would still show MY SALES.
    TQStatement::LoadFromQueryFile(file, alias, sql);
    EXPECT_EQ(alias, wanted) << content;
    if (wanted.empty()) {
      EXPECT_EQ(sql, "") << content;
    }
  }
  // Still the last row's text: reading stopped before the tail, and the line end was added.
  EXPECT_EQ(sql, "SELECT 1\r\n");
  EXPECT_THROW(TQStatement::LoadFromQueryFile(Path("none.qry"), alias, sql), EQueryError);
}

TEST_F(QueryStatementTest, OrderMovesAndRemovals) {
  TQStatement s;
  ASSERT_EQ(s.SetSQL(&database_, "SELECT orders.CUST, COUNT(*), orders.QTY FROM orders GROUP BY orders.CUST, "
                                  "orders.QTY ORDER BY orders.CUST, COUNT(*), orders.QTY"),
            0u);
  // Gives the text from ORDER BY on. It needs a statement that has an order: without one, find
  // answers npos and substr throws.
  auto text = [&] {
    uint32_t mask = 0;
    std::string t;
    s.GetSQLText(mask, t);
    return t.substr(t.find("ORDER BY"));
  };
  s.MoveOrderBy(1, true);  // the first up: nothing
  s.MoveOrderBy(3, false); // the last down: nothing
  EXPECT_EQ(text(), "ORDER BY orders.CUST, COUNT(*), orders.QTY");
  s.MoveOrderBy(2, false);  // the next-to-last down: last
  EXPECT_EQ(text(), "ORDER BY orders.CUST, orders.QTY, COUNT(*)");
  // Undoes the move before it, so COUNT(*) is again second in the order; the removals below count
  // on that.
  s.MoveOrderBy(3, true);
  EXPECT_EQ(text(), "ORDER BY orders.CUST, COUNT(*), orders.QTY");
  s.SetOrderDescending(1, true);
  EXPECT_TRUE(s.IsDescending(1));
  // A position past the three entries raises instead of answering false.
  EXPECT_THROW(s.IsDescending(9), EQueryError);

  std::unique_ptr<TProjector> summary = s.GetProjector(2);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->SummaryName(), "COUNT");
  EXPECT_FALSE(summary->IsFieldProjector());
  int group = 0, order = 0;
  // Reports through group and order the places the projector held. With COUNT(*) gone, orders.QTY
  // moves from third to second in both the select list and the order, which is why the next lookup
  // asks for 2 again.
  s.RemoveProjector(*summary, group, order);
  EXPECT_EQ(group, -1);  // a summary has no group entry to look for
  EXPECT_EQ(order, 2);
  std::unique_ptr<TProjector> qty = s.GetProjector(2);
  // The field number is the place in the table, so it stays 3 although the projector is now
  // second.
  EXPECT_EQ(qty->FieldNumber, 3);
  EXPECT_EQ(s.GroupByPosition(*qty), 2);
  EXPECT_EQ(s.OrderByPosition(*qty), 2);
  s.RemoveProjector(*qty, group, order);
  EXPECT_EQ(group, 2);
  EXPECT_EQ(order, 2);

  qstmt::RemovalReport* report = nullptr;
  // Removing the table takes along what still uses it. The report counts the one projector left,
  // and without a table the statement is no longer valid.
  s.RemoveStatementTable(s.GetTable(1), report);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->counts[0], 1);  // orders.CUST
  EXPECT_FALSE(s.IsValid());
  EXPECT_THROW(s.GetTable(1), EQueryError);
}

TEST_F(QueryStatementTest, JoinsAndTables) {
  TQStatement s;
  qstmt::QTable *c = nullptr, *o = nullptr;
  // With an empty alias the table goes by its own name in the SQL, while orders below is written
  // with its alias o.
  s.AddStatementTable(&database_, "customer", c, "", "STANDARD", "");
  s.AddStatementTable(&database_, "orders", o, "o", "", "");
  EXPECT_TRUE(s.IsValid());
  qstmt::QJoin* join = nullptr;
  s.AddJoin(c, o, join, 2);
  qstmt::QPair* pair = nullptr;
  // Field names match in any letter case: id and cust come out as ID and CUST.
  s.AddJoinPair(join, "id", pair, 11, "cust");
  // An unknown field raises and adds no pair, so the text below has a single condition.
  EXPECT_THROW(s.AddJoinPair(join, "nope", pair, 11, "cust"), EQueryError);
  std::unique_ptr<TProjector> p;
  s.AddFieldProjector(c, 2, p);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->QualifiedName(), "customer.NAME");
  uint32_t mask = 0;
  std::string text;
  s.GetSQLText(mask, text);
  EXPECT_EQ(text, "SELECT customer.NAME FROM customer LEFT OUTER JOIN orders o ON customer.ID = o.CUST");
  // Pair positions count from one. The operator and the right-hand field change in place, and the
  // join keeps its kind.
  s.ReplaceJoinPair(join, 1, pair, 13, "ID", "QTY");
  s.GetSQLText(mask, text);
  EXPECT_EQ(text, "SELECT customer.NAME FROM customer LEFT OUTER JOIN orders o ON customer.ID >= o.QTY");
  std::string message;
  // Deleting a missing pair answers a code and shows a message instead of raising, so the hook
  // catches the text. It refers to a local string and is therefore taken out before the test ends.
  SetQueryMessageBoxHook([&](const std::string& m) { message = m; });
  EXPECT_EQ(s.DeleteJoinPair(join, 5), 8712u);
  EXPECT_EQ(message, "Attempt to access non-existent Join\r\n");
  SetQueryMessageBoxHook(nullptr);
}

TEST_F(QueryStatementTest, CriteriaLevels) {
  TQStatement s;
  ASSERT_EQ(s.SetSQL(&database_, "SELECT customer.NAME FROM customer"), 0u);
  std::unique_ptr<TWhereExpression> where = s.NewWhereExpression();
  ASSERT_TRUE(where->ExprID);
  auto row = where->SetSimpleCondition(1, "customer.ID", ">", "2");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->LevelRowType(), 0);
  Cells cells;
  row->GetLevelCells(0, cells);
  EXPECT_EQ(cells, (Cells{"customer.ID", ">", "2"}));
  // A refused row can answer null, as here, or raise, as in the next two calls, so callers have to
  // handle both.
  EXPECT_FALSE(where->SetBetweenCondition(2, "ID", "=", "1", "2"));  // BETWEEN rows want BETWEEN
  EXPECT_THROW(where->SetExistsCondition(2, "NOT EXISTS", "SELECT * FROM orders"), EQueryError);
  EXPECT_THROW(where->SetSimpleCondition(2, "ID", "=>", "2"), EQueryError);
  // Without quotes Smith is read as a field name, not as a text value. The catch is written out
  // because the message is compared too, not just the exception's type.
  try {
    where->SetSimpleCondition(2, "NAME", "=", "Smith");
    ADD_FAILURE();
  } catch (const EQueryError& e) {
    EXPECT_STREQ(e.what(), "Error: Illegal field name or invalid Input.  You may need to use quotes.");
  }
  // Row 2 is still free because the refused conditions left nothing behind. The line break in the
  // text is folded into one blank.
  auto sql = where->SetWhereSQL(2, "customer.ID\r\n< 9");
  Cells line;
  sql->GetLevelCells(3, line);
  EXPECT_EQ(line, (Cells{"customer.ID < 9"}));
  where->SetBlockOp("SOMETHING");
  // An unknown block operator falls back to ALL instead of raising.
  EXPECT_EQ(where->BlockOp(), "ALL");
  EXPECT_EQ(BlockOpCode("SOMETHING"), 43);
  uint32_t mask = 0;
  std::string text;
  s.GetSQLText(mask, text);
  EXPECT_EQ(text, "SELECT customer.NAME FROM customer WHERE customer.ID > 2 AND customer.ID < 9");

  TProjector summary;
  // An unknown summary is refused before the statement is touched, so the projector count below
  // stays at 1.
  EXPECT_THROW(summary.SetAsSummary(&s, 1, "", "MEDIAN", "ID"), EQueryError);
  uint16_t count = 0;
  s.Stmt()->GetProjectorCount(&count);
  EXPECT_EQ(count, 1);  // nothing changed
  ASSERT_TRUE(summary.SetAsSummary(&s, 2, "N", "COUNT DISTINCT", "customer.NAME"));
  EXPECT_EQ(summary.SummaryName(), "COUNT DISTINCT");
  EXPECT_EQ(summary.ProjectorRowType(), 1);
  TProjector free;
  // Unlike the criteria row with Smith, a projector over an unknown field is kept as written. It
  // also asks for position 2, yet lands behind the summary rather than replacing it.
  ASSERT_TRUE(free.SetAsField(&s, 2, "X", "nosuch + 1"));  // rated 11951: it stays
  s.GetSQLText(mask, text);
  EXPECT_EQ(text.substr(0, text.find(" FROM")), "SELECT customer.NAME, COUNT(DISTINCT customer.NAME) AS N, nosuch + 1 AS X");
  std::unique_ptr<THavingExpression> having = s.NewHavingExpression();
  auto h = having->SetHavingSimple(1, "COUNT", "customer.NAME", ">", "1");
  ASSERT_TRUE(h);
  EXPECT_EQ(h->LevelRowType(), 5);
}

// A protected table's query asks for the password once per refused try;
// cancelling raises the engine's error for it.
TEST_F(QueryStatementTest, PasswordLoop) {
  vxe::TableDesc t;
  t.name = "secret.db";
  t.fields = {Field("NAME", 0x101, 10)};
  t.options = {{"PASSWORD", "secret"}};
  ASSERT_EQ(vxe::CreateTable(db_, false, t), vxe::kOk);
  int asked = 0;
  // Counts the call and answers false, which stands for a cancelled prompt.
  QuerySession().PasswordPrompt = [&](std::string&) { return ++asked, false; };
  {
    // The code is compared as well as the type, hence the explicit catch. One call to the prompt
    // shows that a cancel ends the loop at once.
    TQStatement s;
    try {
      s.SetSQL(&database_, "SELECT NAME FROM \"secret.db\"");
      ADD_FAILURE();
    } catch (const EEngineError& e) {
      EXPECT_EQ(e.Code(), 10498);
    }
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(s.IsValid());
  }
  const std::vector<std::string> answers = {"wrong", "secret"};
  asked = 0;
  // The password goes back through the reference and true asks for a try with it: wrong is
  // refused, so the prompt comes again and secret opens the table.
  QuerySession().PasswordPrompt = [&](std::string& password) {
    password = answers[static_cast<size_t>(asked++)];
    return true;
  };
  TQStatement s;
  ASSERT_EQ(s.SetSQL(&database_, "SELECT NAME FROM \"secret.db\""), 0u);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(s.IsValid());
  // The session outlives this test, and the prompt refers to its locals, so it is cleared here.
  QuerySession().PasswordPrompt = nullptr;
}

TEST(QueryServices, Texts) {
  // Three outcomes: a code that passes, one raised as the editor's own error and one raised as the
  // engine's.
  EXPECT_NO_THROW(CheckResult(65536));
  EXPECT_THROW(CheckResult(10038), EQueryError);
  EXPECT_THROW(CheckResult(0x2301), EEngineError);
  EXPECT_EQ(OperatorCode("like"), 16);
  EXPECT_EQ(OperatorCode("=>"), 45);
  EXPECT_EQ(OperatorCode("not between"), 49);
  // Quotes go around just the part that needs them: a field with a blank here, a table name with a
  // dot below.
  EXPECT_EQ(QuoteQualified("orders", "unit price"), "orders.\"unit price\"");
  EXPECT_EQ(QuoteQualified("a.dbf", "x"), "\"a.dbf\".x");
  EXPECT_EQ(StripQuotes("\"abc\""), "abc");
  // A quote inside the text leaves the outer pair in place, so nothing is stripped.
  EXPECT_EQ(StripQuotes("\"ab\"c\""), "ab\"c\"");
  EXPECT_EQ(FieldPart("\"t\".\"f x\""), "\"f x\"");
  EXPECT_EQ(FieldPart("t.f"), "f");
  // The same type code reads differently by table type: A20 with its length for table type 1,
  // plain Character for type 2.
  EXPECT_EQ(FieldTypeText(1, 1, 20), "A20");
  EXPECT_EQ(FieldTypeText(2, 1, 20), "Character");
  EXPECT_EQ(FieldTypeText(1, 11, 0), "@");
  // The engine's logical types (as a table window reads its fields) name
  // the class library's types: a numeric DBF field is a Float, not the low
  // byte of its native code.
  struct {
    int logical, subType, tableType;
    const char* text;
  } const kinds[] = {{vxe::kLogicalString, 0, 2, "Character"},  {vxe::kLogicalFloat, 0, 2, "Float"},
                     {vxe::kLogicalFloat, 21, 1, "$"},           {vxe::kLogicalInt32, 29, 1, "+"},
                     {vxe::kLogicalDate, 0, 2, "Date"},          {vxe::kLogicalBool, 0, 2, "Logical"},
                     {vxe::kLogicalBlob, vxe::kSubTypeMemo, 2, "Memo"}, {vxe::kLogicalBlob, vxe::kSubTypeOle, 2, "Tazra OLE"},
                     {vxe::kLogicalBlob, vxe::kSubTypeBinary, 2, "Binary"}, {vxe::kLogicalTimeStamp, 0, 2, "DateTime"}};
  for (const auto& k : kinds)
    EXPECT_EQ(FieldTypeText(k.tableType, ClassLibraryFieldType(k.logical, k.subType, k.tableType), 0), k.text)
        << k.logical << "/" << k.subType;
  int32_t distinct = 0;
  EXPECT_EQ(SummaryCode("count distinct", distinct), 3);
  // The flag for DISTINCT is -1, not 1, so code using it should test for nonzero.
  EXPECT_EQ(distinct, -1);
}

TEST_F(QueryStatementTest, LoginCallbackAnswers) {
  StartQueryLibrary();
  // The callback looks the record's name up among the session's databases: an unlisted name
  // answers 2, a listed one answers 4 and fills in the open handle.
  QuerySession().Databases = {&database_};
  LoginRecord record{};
  std::strcpy(record.databaseName, "NOT OPEN");
  EXPECT_EQ(LoginCallback(kCallbackDatabaseLogin, 0, &record), 2);
  std::strcpy(record.databaseName, "MY SALES");
  EXPECT_EQ(LoginCallback(kCallbackDatabaseLogin, 0, &record), 4);
  EXPECT_EQ(record.databaseHandle, db_);
  EXPECT_EQ(record.callBackToClose, -1);
  // The list points at the fixture's database, so it is emptied before that object goes away.
  QuerySession().Databases.clear();
  EndQueryLibrary();
  uintptr_t data = 1;
  void* buffer = nullptr;
  uint32_t size = 1;
  vxe::CallbackFn fn = nullptr;
  vxe::GetCallback(0, kCallbackDatabaseLogin, data, buffer, size, fn);
  EXPECT_EQ(fn, nullptr);  // what was there before: nothing
}

}  // namespace
}  // namespace vorn::queryeditor
