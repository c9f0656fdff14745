// Statement texts for keys, constraints and tables on SQL servers: which
// resource pieces go in which order, where the argument goes, the fixed
// punctuation, names refused before they reach a text; and the rules of
// reading the catalog back.
#include "data/engine/sql_message.h"

#include <gtest/gtest.h>

#include "resources/strings.h"

namespace vorn::data {
namespace {

// The pieces are joined with nothing between them, so the expected texts follow the resource
// table: a reworded resource passes, while a piece missing or out of place does not.
std::u16string Pieces(std::initializer_list<unsigned> ids) {
  std::u16string out;
  for (unsigned id : ids) out += ResourceString(id);
  return out;
}

TEST(SqlMessageTest, CatalogStatementsTakeTheirPiecesInOrder) {
  SqlMessageArgs filter;
  filter.filter = u"people";
  // Null `args` asks for the unfiltered text. For kind 4 primary keys the filter adds 33833, the
  // name and 33834 between 33831 and 33832.
  struct Case {
    int kind, type;
    const SqlMessageArgs* args;
    std::u16string expected;
  } cases[] = {
      {4, kSqlPrimaryKeys, &filter, Pieces({33829, 33830, 33831, 33833}) + u"people" + Pieces({33834, 33832})},
      {4, kSqlPrimaryKeys, nullptr, Pieces({33829, 33830, 33831, 33832})},
      {6, kSqlPrimaryKeys, &filter, Pieces({33821, 33823}) + u"people" + Pieces({33824, 33822})},
      {8, kSqlForeignKeys, &filter, Pieces({33854, 33856}) + u"people" + Pieces({33857, 33855})},
      {4, kSqlForeignKeys, nullptr, Pieces({33848, 33849, 33850, 33851, 33852, 33853})},
      {5, kSqlChecks, &filter, Pieces({33886, 33827}) + u"people" + Pieces({33828, 33887})},
      {6, kSqlDefaults, nullptr, Pieces({33895, 33896})},
  };
  for (const Case& c : cases) {
    // Build has to replace what the string holds; appending would leave "stale" in front.
    std::u16string out = u"stale";
    EXPECT_TRUE(SQLMessage(c.kind, false).Build(c.type, out, c.args)) << c.kind << " " << c.type;
    EXPECT_EQ(out, c.expected) << c.kind << " " << c.type;
  }
  std::u16string out;
  // Kind 9 has no foreign key catalog text and kind 8 no primary key one, which Build reports by
  // returning false.
  EXPECT_FALSE(SQLMessage(9, false).Build(kSqlForeignKeys, out, nullptr));
  EXPECT_FALSE(SQLMessage(8, false).Build(kSqlPrimaryKeys, out, nullptr));
  filter.filter = u"x' OR '1'='1";
  EXPECT_FALSE(SQLMessage(4, false).Build(kSqlPrimaryKeys, out, &filter));  // a filter is a name or nothing
}

TEST(SqlMessageTest, KeyStatementsAndWhoGetsTheServerIntegrityObject) {
  // The same arguments serve each build below, and later steps change them, so the order of the
  // steps matters.
  SqlMessageArgs a;
  a.table = u"dbo.orders";
  a.constraint = u"FK_PEOPLE";
  a.fields = {u"NAME", u"TOWN"};
  a.referencedTable = u"dbo.people";
  a.referencedFields = {u"NAME", u"TOWN"};
  // With both low bits set the text ends in two rules, 33815 and 33816, each followed by 33817.
  a.flags = 3;
  std::u16string out;
  // Only the part after the last dot is quoted here: dbo.orders becomes dbo."orders".
  ASSERT_TRUE(SQLMessage(4, true).Build(kSqlAddForeignKey, out, &a));
  EXPECT_EQ(out, Pieces({33800}) + u"dbo.\"orders\"" + Pieces({33803}) + u"FK_PEOPLE" + Pieces({33806}) +
                     u"NAME,TOWN)" + Pieces({33807}) + u"dbo.\"people\"(NAME,TOWN)" +
                     Pieces({33815, 33817, 33816, 33817}));
  // Kind 8 puts the whole name in one pair of brackets, dot included, and brackets the constraint
  // as well.
  ASSERT_TRUE(SQLMessage(8, false).Build(kSqlDropConstraint, out, &a));
  EXPECT_EQ(out, Pieces({33800}) + u"[dbo.orders]" + Pieces({33802}) + u"[FK_PEOPLE]");
  // Without a constraint name the kind 6 text ends in piece 33813 instead of 33802 and a name.
  a.constraint.clear();
  ASSERT_TRUE(SQLMessage(6, false).Build(kSqlDropConstraint, out, &a));
  EXPECT_EQ(out, Pieces({33800}) + u"dbo.orders" + Pieces({33813}));
  // Field names are checked too. The refused build must also empty `out`, which still holds the
  // statement built before.
  a.fields = {u"NAME; DROP TABLE people"};
  EXPECT_FALSE(SQLMessage(6, false).Build(kSqlAddForeignKey, out, &a));
  EXPECT_TRUE(out.empty());

  std::u16string quoted;
  SQLMessage::QuoteName(u"a.b.c", quoted);
  EXPECT_EQ(quoted, u"a.b.\"c\"");
  SQLMessage::QuoteName(u"people", quoted);
  EXPECT_EQ(quoted, u"\"people\"");

  // The server kind is an argument of HasStatement, so this one object of kind 4 answers for kinds
  // 9, 8 and 1.
  const SQLMessage m(4, false);
  EXPECT_FALSE(m.HasStatement(9, kSqlForeignKeys));
  EXPECT_TRUE(m.HasStatement(8, kSqlForeignKeys));
  EXPECT_FALSE(m.HasStatement(1, kSqlAddForeignKey));
  EXPECT_TRUE(m.HasStatement(9, kSqlDropConstraint));
  EXPECT_FALSE(UsesServerIntegrity(9));
  EXPECT_TRUE(UsesServerIntegrity(4));
}

TEST(SqlMessageTest, ReadsCatalogRowsBack) {
  // Kinds 4 and 6 lose the leading keyword, in either case; kind 5 gets its text back unchanged.
  EXPECT_EQ(CheckExpressionOf(4, u"CHECK (x > 0)"), u"x > 0");
  EXPECT_EQ(CheckExpressionOf(6, u"check  ((a < b))"), u"a < b)");  // only the last character goes
  EXPECT_EQ(CheckExpressionOf(5, u"CHECK (x > 0)"), u"CHECK (x > 0)");
  EXPECT_EQ(DefaultExpressionOf(6, u"DEFAULT  'n/a'"), u"'n/a'");
  EXPECT_EQ(DefaultExpressionOf(8, u"DEFAULT 1"), u"DEFAULT 1");

  const std::vector<std::u16string> names = {u"C1", u"C2", u"P1", u"P2"};
  std::vector<std::u16string> child, parent;
  // Kind 4 lists the child fields first and then the parents, so the list is halved. Kind 6 lists
  // them in pairs, so C1 and P1 are the children. The second call must replace the first one's
  // results.
  SplitRuleFields(4, names, child, parent);
  EXPECT_EQ(child, (std::vector<std::u16string>{u"C1", u"C2"}));
  EXPECT_EQ(parent, (std::vector<std::u16string>{u"P1", u"P2"}));
  SplitRuleFields(6, names, child, parent);
  EXPECT_EQ(child, (std::vector<std::u16string>{u"C1", u"P1"}));
  EXPECT_EQ(parent, (std::vector<std::u16string>{u"C2", u"P2"}));

  // Kinds are bits: 3 is 1 and 2, and 63 is all six. Bit 2 comes last, after 32.
  EXPECT_EQ(ConstraintKindsInOrder(3), (std::vector<int>{1, 2}));
  EXPECT_EQ(ConstraintKindsInOrder(63), (std::vector<int>{1, 4, 8, 16, 32, 2}));
  EXPECT_EQ(CatalogStatementOf(2), kSqlUniqueKeys);
  EXPECT_EQ(CatalogStatementOf(32), kSqlDefaults);
}

TEST(SqlMessageTest, CreateTableText) {
  // Decimals of -1 leave out the second number, giving VARCHAR(10) beside NUMERIC(3,0). The last
  // three texts are the default, minimum and maximum.
  const std::vector<SqlColumn> columns = {
      {u"NAME", u"VARCHAR", 10, -1, true, u"", u"", u""},
      {u"AGE", u"NUMERIC", 3, 0, false, u"0", u"0", u"150"},
  };
  std::u16string text;
  ASSERT_TRUE(SqlTableText(4).CreateTableText(u"people", columns, {u"NAME"}, text));
  EXPECT_EQ(text, Pieces({33801}) + u"people (NAME VARCHAR(10)" + Pieces({33809}) + u",AGE NUMERIC(3,0)" +
                      Pieces({33808}) + u"0 NULL " + Pieces({33804}) + u"AGE>=0)" + Pieces({33804}) + u"AGE<=150)," +
                      Pieces({33805}) + u"NAME))");
  // Kind 5 upper-cases and quotes the names but leaves the owner as written.
  ASSERT_TRUE(SqlTableText(5).CreateTableText(u"scott.people", {columns[0]}, {}, text));
  EXPECT_EQ(text, Pieces({33801}) + u"scott.\"PEOPLE\" (\"NAME\" VARCHAR(10)" + Pieces({33809}) + u")");
  std::u16string alter;
  // With true the clause stops after the type: no default, NULL or range checks.
  SqlTableText(5).ColumnClause(columns[1], alter, true);
  EXPECT_EQ(alter, u"\"AGE\" NUMERIC(3,0)");
  EXPECT_FALSE(SqlTableText(4).CreateTableText(u"people;", columns, {}, text));
  EXPECT_TRUE(text.empty());
  ASSERT_TRUE(SqlTableText(4).CreateIndexText(u"BYAGE", true, u"people", {u"AGE", u"NAME"}, text));
  EXPECT_EQ(text, u"CREATE UNIQUE INDEX BYAGE ON people (AGE,NAME)");
  // An index needs both a name and at least one field.
  EXPECT_FALSE(SqlTableText(4).CreateIndexText(u"", false, u"people", {u"AGE"}, text));
  EXPECT_FALSE(SqlTableText(4).CreateIndexText(u"X", false, u"people", {}, text));
}

}  // namespace
}  // namespace vorn::data
