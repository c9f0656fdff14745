// The query model: SELECT texts read into the model and written back in
// their canonical form (which then runs on the engine's SQL with the same
// answer), the edit operations, the removal of tables and what goes with
// them, and texts the model refuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/vxe/vxe_fixture.h"
#include "vxe/sql.h"
#include "vxe/statement_model/engine_catalog.h"
#include "vxe/statement_model/sql_model.h"

namespace vorn::vxe {
namespace {

using sqlmodel::Statement;
using Lines = std::vector<std::string>;

// Each test starts with three small tables filled through the engine's own SQL, and with models
// that look up names in those same tables. A text written by a model can therefore be run at once,
// and its rows compared with those of the text it came from. The rows matter as much as the
// columns: several tests need an answer that is not empty.
class SqlModelTest : public VxeTest {
 protected:
  void SetUp() override {
    VxeTest::SetUp();
    Make("customer", {Field("ID", kNativeNumeric, 4), Field("NAME", kNativeChar, 12), Field("CITY", kNativeChar, 10)});
    Make("orders", {Field("ONO", kNativeNumeric, 4), Field("CUST", kNativeNumeric, 4), Field("QTY", kNativeNumeric, 4)});
    Make("items", {Field("ONO", kNativeNumeric, 4), Field("PART", kNativeChar, 8), Field("PRICE", kNativeNumeric, 6)});
    // DEE has no CITY, so the IS NULL and IS NOT NULL conditions divide the rows, and two
    // customers share BERN for the join of the table with itself.
    for (const char* row : {"1, 'ANN', 'BERN'", "2, 'BOB', 'AARAU'", "3, 'CID', 'BERN'", "4, 'DEE', NULL"})
      ASSERT_EQ(Run(std::string("insert into customer values (") + row + ")"), kOk);
    // Order 13 names customer 9, who does not exist, and customers 3 and 4 have no orders. The
    // join kinds therefore differ in their answers: INNER gives 3 rows, LEFT 5, RIGHT 4 and FULL
    // 6.
    for (const char* row : {"10, 1, 2", "11, 1, 5", "12, 2, 7", "13, 9, 1"})
      ASSERT_EQ(Run(std::string("insert into orders values (") + row + ")"), kOk);
    // The join that also asks for QTY > PRICE has exactly one row, order 10 with NUT (2 > 1); BOLT
    // (2 > 3) and GEAR (7 > 9) fail. Raising NUT's price to 2 would leave that answer empty and
    // fail the test.
    for (const char* row : {"10, 'NUT', 1", "10, 'BOLT', 3", "12, 'GEAR', 9"})
      ASSERT_EQ(Run(std::string("insert into items values (") + row + ")"), kOk);
  }
  // Each call gives an empty model of its own, so nothing read by one model can show up in
  // another.
  Statement Model() { return Statement(sqlmodel::EngineCatalog(db_)); }
};

// Canonical texts: each comes back byte for byte and runs.
TEST_F(SqlModelTest, CanonicalTextsComeBackAndRun) {
  // A text added here has to be canonical already: columns qualified by the alias or else the
  // table name, INNER and OUTER written out, parentheses only where the form keeps them. It also
  // has to find at least one of the rows made in SetUp.
  const Lines texts = {
      "SELECT customer.NAME FROM customer",
      "SELECT * FROM customer",
      "SELECT c.NAME, c.CITY FROM customer c",
      "SELECT \"my c\".NAME FROM customer \"my c\"",
      "SELECT a.NAME, b.NAME FROM customer a INNER JOIN customer b ON a.CITY = b.CITY",
      "SELECT customer.NAME, orders.QTY FROM customer INNER JOIN orders ON customer.ID = orders.CUST",
      "SELECT customer.NAME, orders.QTY FROM customer LEFT OUTER JOIN orders ON customer.ID = orders.CUST",
      "SELECT customer.NAME, orders.QTY FROM customer RIGHT OUTER JOIN orders ON customer.ID = orders.CUST",
      "SELECT customer.NAME, orders.QTY FROM customer FULL OUTER JOIN orders ON customer.ID = orders.CUST",
      "SELECT orders.ONO, items.PART FROM orders INNER JOIN items ON orders.ONO = items.ONO AND orders.QTY > "
      "items.PRICE",
      "SELECT customer.NAME FROM customer WHERE customer.ID = 1 AND (customer.CITY > 'B' OR NOT (customer.NAME LIKE "
      "'C%'))",
      "SELECT orders.ONO FROM orders WHERE orders.QTY BETWEEN 2 AND 5",
      "SELECT customer.NAME FROM customer WHERE customer.ID IN (1, 2, 3)",
      "SELECT customer.NAME FROM customer WHERE customer.CITY IS NULL OR customer.ID = 4",
      "SELECT customer.NAME FROM customer WHERE customer.CITY IS NOT NULL AND customer.ID NOT IN (2)",
      "SELECT customer.NAME FROM customer WHERE EXISTS (SELECT * FROM orders WHERE orders.CUST = customer.ID)",
      "SELECT orders.CUST, COUNT(*) FROM orders GROUP BY orders.CUST HAVING COUNT(*) > 1",
      "SELECT customer.NAME, customer.CITY FROM customer ORDER BY 2 DESC, customer.NAME",
      "SELECT DISTINCT customer.CITY FROM customer",
      "SELECT COUNT(DISTINCT orders.CUST) FROM orders",
      "SELECT orders.QTY * 2 AS DOUBLED, -orders.QTY AS NEG FROM orders",
      "SELECT customer.NAME FROM customer, orders WHERE customer.ID = orders.CUST",
      "SELECT customer.NAME FROM customer WHERE NOT (customer.ID = 1 AND customer.CITY = 'BERN')",
  };
  for (const std::string& text : texts) {
    Statement model = Model();
    ASSERT_EQ(model.SetText(text), 0) << text << ": " << model.SyntaxMessage();
    // Starting from 0 makes sure that the value compared below was set by GetText.
    uint32_t mask = 0;
    EXPECT_EQ(model.GetText(&mask), text);
    EXPECT_EQ(mask, 0x1u) << text;
    // Running the given text also runs the model's output, as the two were just compared byte for
    // byte.
    Lines rows = Answer(text);
    EXPECT_FALSE(rows.empty()) << text;
  }
}

// Other spellings come back in the canonical form, which is a fixed point
// and gives the same answer.
TEST_F(SqlModelTest, OtherSpellingsBecomeCanonical) {
  // An ORDER BY on a column's alias comes back as the expression behind it: "order by total"
  // becomes ORDER BY SUM(orders.QTY). In that case customers 1 (2 + 5) and 2 (7) both reach 7 and
  // stay, while customer 9 with 1 is dropped by HAVING. One ";" at the end is accepted and left
  // out.
  const std::pair<const char*, const char*> cases[] = {
      {"select name from customer", "SELECT customer.NAME FROM customer"},
      {"SELECT   c.name ,c.city  FROM customer   AS c", "SELECT c.NAME, c.CITY FROM customer c"},
      {"select * from orders.dbf", "SELECT * FROM \"orders.dbf\""},
      {"select name from customer where id != 2 and (city = 'BERN')",
       "SELECT customer.NAME FROM customer WHERE customer.ID <> 2 AND customer.CITY = 'BERN'"},
      {"select name from customer, orders where id = cust;",
       "SELECT customer.NAME FROM customer, orders WHERE customer.ID = orders.CUST"},
      {"select qty from orders join customer on cust = id order by qty desc",
       "SELECT orders.QTY FROM orders INNER JOIN customer ON orders.CUST = customer.ID ORDER BY orders.QTY DESC"},
      {"select name, qty from customer left join orders on orders.cust = customer.id",
       "SELECT customer.NAME, orders.QTY FROM customer LEFT OUTER JOIN orders ON customer.ID = orders.CUST"},
      {"select cust, sum(qty) as total from orders group by cust having sum(qty)>=5 order by total",
       "SELECT orders.CUST, SUM(orders.QTY) AS total FROM orders GROUP BY orders.CUST HAVING SUM(orders.QTY) >= 5 "
       "ORDER BY SUM(orders.QTY)"},
      {"select name from customer where (id = 1 or id = 2) and not city like 'A%'",
       "SELECT customer.NAME FROM customer WHERE (customer.ID = 1 OR customer.ID = 2) AND NOT (customer.CITY LIKE "
       "'A%')"},
      {"select name from customer where id = -1 or upper(name) = 'ANN'",
       "SELECT customer.NAME FROM customer WHERE customer.ID = -1 OR UPPER(customer.NAME) = 'ANN'"},
  };
  for (auto [given, canonical] : cases) {
    Statement model = Model();
    ASSERT_EQ(model.SetText(given), 0) << given << ": " << model.SyntaxMessage();
    EXPECT_EQ(model.GetText(), canonical) << given;
    // A second model reads the canonical text, so the fixed point is shown without anything left
    // from the first reading.
    Statement again = Model();
    ASSERT_EQ(again.SetText(canonical), 0) << canonical;
    EXPECT_EQ(again.GetText(), canonical);
    // An unquoted file name is no SQL the engine runs; its canonical form is.
    Lines a = Answer(std::string(given).find("orders.dbf") == std::string::npos ? given : canonical), b = Answer(canonical);
    // Without ORDER BY, SQL promises no order of rows, so both answers are sorted before they are
    // compared; with it the order is part of the answer. The test looks at the canonical text
    // because the given ones write "order by" in small letters, which this search would not find.
    if (std::string(canonical).find("ORDER BY") == std::string::npos) {
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
    }
    EXPECT_EQ(a, b) << given;
  }
}

// Texts outside the form reset the model with 11935; what is no SQL gets
// the syntax code; a table that is not there the engine's code.
TEST_F(SqlModelTest, RefusedTexts) {
  // The code tells how far the reading got. A UNION or a DELETE is SQL the model has no place for,
  // while a second statement after ";" counts as a syntax error. Grouping by an expression and
  // ordering by a column that is not selected are also outside the form.
  const std::pair<const char*, uint16_t> cases[] = {
      {"SELECT NAME FROM customer UNION SELECT PART FROM items", sqlmodel::kNotGraphical},
      {"SELECT * FROM (SELECT * FROM customer)", sqlmodel::kNotGraphical},
      {"SELECT * FROM customer CROSS JOIN orders", sqlmodel::kNotGraphical},
      {"SELECT 1", sqlmodel::kNotGraphical},
      {"DELETE FROM customer", sqlmodel::kNotGraphical},
      {"SELECT name FROM customer GROUP BY upper(name)", sqlmodel::kNotGraphical},
      {"SELECT name FROM customer ORDER BY city", sqlmodel::kNotGraphical},
      {"SELECT name FROM customer; DROP TABLE customer", sqlmodel::kSqlSyntax},
      {"SELECT name FROM customer WHERE name = 'x", sqlmodel::kSqlSyntax},
      {"SELECT name FROM customer WHERE (id = 1", sqlmodel::kSqlSyntax},
      {"SELECT name FROM customer WHERE id BETWEEN 1", sqlmodel::kSqlSyntax},
      {"SELECT FROM customer", sqlmodel::kSqlSyntax},
      {"SELECT name FROM nosuch", kTableNotFound},
  };
  for (auto [text, code] : cases) {
    Statement model = Model();
    EXPECT_EQ(model.SetText(text), code) << text;
    // A text may fail after some of it was understood, as with customer in the UNION; no table of
    // it may remain.
    EXPECT_TRUE(model.Tables().empty()) << text;
    EXPECT_EQ(model.GetText(), "") << text;
  }
  // Deep nesting is refused, not followed down the stack.
  std::string deep = "SELECT name FROM customer WHERE " + std::string(300, '(') + "id = 1" + std::string(300, ')');
  Statement model = Model();
  EXPECT_EQ(model.SetText(deep), sqlmodel::kSqlSyntax);
  // The NOTs nest without a single parenthesis, so a limit that counted only parentheses would let
  // this text through to 100,000 levels.
  std::string nots = "SELECT name FROM customer WHERE ";
  for (int i = 0; i < 100000; ++i) nots += "NOT ";
  EXPECT_EQ(model.SetText(nots + "id = 1"), sqlmodel::kSqlSyntax);
  // Depth 150 has to pass and 300 has to be refused, which leaves room for the limit between them.
  // The same model has refused two texts by now and must still take a good one; all 150 pairs are
  // dropped from its output.
  std::string fine = "SELECT name FROM customer WHERE " + std::string(150, '(') + "id = 1" + std::string(150, ')');
  EXPECT_EQ(model.SetText(fine), 0);
  EXPECT_EQ(model.GetText(), "SELECT customer.NAME FROM customer WHERE customer.ID = 1");
}

// Edits of the model and the text they give.
TEST_F(SqlModelTest, EditsGiveTheirText) {
  Statement m = Model();
  sqlmodel::Table *customer = nullptr, *orders = nullptr;
  ASSERT_EQ(m.AddTable("customer", "", "", "", customer), 0);
  ASSERT_EQ(m.AddTable("orders", "", "", "o", orders), 0);
  sqlmodel::Projector *name = nullptr, *qty = nullptr, *sum = nullptr, *text = nullptr;
  // Field numbers count from 1: field 2 of customer is NAME, as the text below shows.
  ASSERT_EQ(m.AddFieldProjector(customer, 2, name), 0);
  ASSERT_EQ(m.AddFieldRefProjector(m.FindField("o.QTY"), nullptr, qty), 0);
  // A summary starts without its operand; the field is hung under its expression in a second step.
  ASSERT_EQ(m.AddSummaryProjector(sqlmodel::kSum, nullptr, sum), 0);
  sqlmodel::Node* operand = nullptr;
  ASSERT_EQ(m.AddFieldChild(sum->expression, m.FindField("o.QTY"), operand), 0);
  // The second argument is the entry to insert before, so this one comes first in the list; null
  // puts an entry at the end. The free text is written out with its names resolved, "qty * 2" as
  // o.QTY * 2.
  ASSERT_EQ(m.AddTextProjector("qty * 2", name, text), 0);
  EXPECT_EQ(m.CheckProjector(text), 0);
  EXPECT_EQ(m.GetText(), "SELECT o.QTY * 2, customer.NAME, o.QTY, SUM(o.QTY) FROM customer, orders o");
  sqlmodel::Join* join = nullptr;
  ASSERT_EQ(m.AddJoin(customer, orders, 2, join), 0);
  sqlmodel::Pair* pair = nullptr;
  ASSERT_EQ(m.AddPair(join, "ID", "CUST", sqlmodel::kOpEq, nullptr, pair), 0);
  // The refused pair must leave the join as it was: the text further down has the single condition
  // customer.ID = o.CUST.
  sqlmodel::Pair* refused = nullptr;
  EXPECT_EQ(m.AddPair(join, "ID", "NOPE", sqlmodel::kOpEq, nullptr, refused), sqlmodel::kNamesNothing);
  // Positions count from 1. Moving entry 1 to 4 turns (text, name, qty, sum) into (name, qty, sum,
  // text).
  ASSERT_EQ(m.MoveProjector(1, 4), 0);
  ASSERT_EQ(m.SetProjectorName(sum, "TOTAL"), 0);
  sqlmodel::GroupItem* g1 = nullptr;
  ASSERT_EQ(m.AddGroup(name->expression->field, nullptr, g1), 0);
  sqlmodel::OrderItem *o1 = nullptr, *o2 = nullptr;
  // Orders refer to the projector, so the text repeats SUM(o.QTY) although the column is now named
  // TOTAL.
  ASSERT_EQ(m.AddOrder(sum, 1, true, o1), 0);
  ASSERT_EQ(m.AddOrder(name, 2, false, o2), 0);
  EXPECT_EQ(m.GetText(),
            "SELECT customer.NAME, o.QTY, SUM(o.QTY) AS TOTAL, o.QTY * 2 FROM customer LEFT OUTER JOIN orders o ON "
            "customer.ID = o.CUST GROUP BY customer.NAME ORDER BY SUM(o.QTY) DESC, customer.NAME");
  // The join's kind and pair change.
  ASSERT_EQ(m.SetJoinKind(join, 4), 0);
  sqlmodel::Pair* other = nullptr;
  // The new pair is added before the old one is removed, so the join has a condition throughout.
  ASSERT_EQ(m.AddPair(join, "ID", "ONO", sqlmodel::kOpLe, pair, other), 0);
  ASSERT_EQ(m.RemovePair(join, pair), 0);
  EXPECT_NE(m.GetText().find("FROM customer FULL OUTER JOIN orders o ON customer.ID <= o.ONO GROUP BY"),
            std::string::npos)
      << m.GetText();
  // Removing the summary takes its order entry along; group entries stay.
  ASSERT_EQ(m.RemoveProjector(sum), 0);
  EXPECT_EQ(m.Orders().size(), 1u);
  EXPECT_EQ(m.Groups().size(), 1u);
  // With null as the entry to go before, the entry moves to the end; being the only one left, it
  // is then at position 1.
  ASSERT_EQ(m.MoveOrder(o2, nullptr), 0);
  EXPECT_EQ(m.OrderPosition(o2), 1);

  // Removing a table removes its projectors and joins and reports them.
  const sqlmodel::RemovalLists* report = nullptr;
  // The report is set by the call. List 0 holds the projectors removed with the table and list 2
  // the joins.
  ASSERT_EQ(m.RemoveTable(orders, report), 0);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->lists[0].size(), 1u);  // o.QTY (the text entry names no field node)
  EXPECT_EQ(report->lists[0][0], qty);
  ASSERT_EQ(report->lists[2].size(), 1u);
  EXPECT_EQ(report->lists[2][0], join);
  EXPECT_EQ(m.Joins().size(), 0u);
  ASSERT_EQ(m.RemoveTable(customer, report), 0);
  EXPECT_TRUE(m.Tables().empty());
  EXPECT_EQ(m.GetText(), "");
}

// Criteria rows are read left to right; free texts are refused where they
// would end the statement, and plain names that name nothing are told.
TEST_F(SqlModelTest, CriteriaOperandsAndChecks) {
  Statement m = Model();
  ASSERT_EQ(m.SetText("SELECT name FROM customer WHERE id BETWEEN 1 AND 3 AND city IS NULL HAVING COUNT(*) > 1"), 0);
  sqlmodel::Node* where = m.WhereRoot();
  // The AND inside BETWEEN belongs to its row: the condition has two children, not three.
  ASSERT_EQ(where->children.size(), 2u);
  auto codes = [&](sqlmodel::Node* n) {
    std::vector<int32_t> out;
    for (sqlmodel::Node* o : m.Operands(n)) out.push_back(o->code);
    return out;
  };
  // BETWEEN is one row of four operands, in the order they are read.
  EXPECT_EQ(codes(where->children[0]), (std::vector<int32_t>{12, 48, 1, 1}));
  EXPECT_EQ(codes(where->children[1]), (std::vector<int32_t>{12, 26}));
  EXPECT_EQ(codes(m.HavingRoot()->children[0]), (std::vector<int32_t>{3, 1, 14, 1}));
  std::string first, second;
  // A field operand gives its table and its name apart, spelled as in the table: "id" comes back
  // as ID.
  m.OperandTexts(m.Operands(where->children[0])[0], first, second);
  EXPECT_EQ(first + "|" + second, "customer|ID");

  sqlmodel::Node *row = nullptr, *operand = nullptr;
  // The row is made empty and its operands follow in order. Each text tried below is removed
  // before the next is added, otherwise the row would hold more than its two sides.
  ASSERT_EQ(m.AddOperatorChild(where, sqlmodel::kOpEq, nullptr, row), 0);
  m.AddFieldChild(row, m.FindField("NAME"), operand);
  m.AddTextChild(row, "Smith", nullptr, operand);
  // Without quotes Smith reads as a column name, and no table in the statement has such a column.
  EXPECT_EQ(m.CheckNode(row), sqlmodel::kNamesNothing);
  m.RemoveChild(row, operand);
  m.AddTextChild(row, "'O''Brien'", nullptr, operand);
  EXPECT_EQ(m.CheckNode(row), 0);
  m.RemoveChild(row, operand);
  m.AddTextChild(row, "'x' UNION SELECT PART FROM items", nullptr, operand);
  // In an operand a UNION is a syntax error, although a whole statement with one is refused as not
  // graphical: the text has to end where its expression ends.
  EXPECT_EQ(m.CheckNode(row), sqlmodel::kSqlSyntax);
  m.RemoveChild(row, operand);
  m.AddTextChild(row, "1; DROP TABLE customer", nullptr, operand);
  EXPECT_EQ(m.CheckNode(row), sqlmodel::kSqlSyntax);
  m.RemoveChild(row, operand);
  m.AddTextChild(row, "'Ann'", nullptr, operand);
  EXPECT_EQ(m.CheckNode(row), 0);
  EXPECT_EQ(m.GetText(),
            "SELECT customer.NAME FROM customer WHERE customer.ID BETWEEN 1 AND 3 AND customer.CITY IS NULL AND "
            "customer.NAME = 'Ann' HAVING COUNT(*) > 1");
  // Blocks: ANY under the root, then the root itself made NONE.
  sqlmodel::Node* block = nullptr;
  // An ANY block joins its children with OR and gets parentheses because it stands under an AND.
  ASSERT_EQ(m.AddOperatorChild(where, sqlmodel::kBlockAny, nullptr, block), 0);
  m.AddTextChild(block, "id = 1", nullptr, operand);
  m.AddTextChild(block, "id = 2", nullptr, operand);
  EXPECT_NE(m.GetText().find("AND (customer.ID = 1 OR customer.ID = 2) HAVING"), std::string::npos) << m.GetText();
  // Changing the operator keeps the children: the same rows are now joined with OR inside one NOT.
  m.SetBlockOperator(where, sqlmodel::kBlockNone);
  EXPECT_NE(m.GetText().find("WHERE NOT (customer.ID BETWEEN 1 AND 3 OR"), std::string::npos) << m.GetText();

  // Free expressions in the select list.
  sqlmodel::Projector* p = nullptr;
  m.AddTextProjector("upper(city) || '!'", nullptr, p);
  EXPECT_EQ(m.CheckProjector(p), 0);
  m.AddTextProjector("nosuch + 1", nullptr, p);
  // An unknown name within an expression has a code of its own, unlike the lone name Smith above.
  EXPECT_EQ(m.CheckProjector(p), sqlmodel::kExpressionNames);
  m.AddTextProjector("1); DELETE FROM customer; (", nullptr, p);
  EXPECT_EQ(m.CheckProjector(p), sqlmodel::kSqlSyntax);
}

TEST(SqlModelNames, QuoteName) {
  // A name stays bare only if SQL would read it as a name. A blank, a leading digit or a reserved
  // word such as order calls for quotes, and a quote inside is doubled.
  EXPECT_EQ(sqlmodel::QuoteName("NAME"), "NAME");
  EXPECT_EQ(sqlmodel::QuoteName("unit price"), "\"unit price\"");
  EXPECT_EQ(sqlmodel::QuoteName("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(sqlmodel::QuoteName("order"), "\"order\"");
  EXPECT_EQ(sqlmodel::QuoteName("1st"), "\"1st\"");
}

}  // namespace
}  // namespace vorn::vxe
