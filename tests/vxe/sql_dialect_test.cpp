// The dialect's function forms written in SQLite's terms, and the answer
// types of the columns that are a CAST.
#include <gtest/gtest.h>

#include "vxe/sql_dialect.h"

namespace vorn::vxe {
namespace {

TEST(SqlDialect, WritesTheDialectsFormsInSqlitesTerms) {
  const struct {
    const char* text;
    const char* sqlite;
  } cases[] = {
      {"SELECT SUBSTRING(a FROM 2 FOR 3) FROM t", "SELECT substr(a, 2, 3) FROM t"},
      {"select substring(upper(a) from 2) from t", "select substr(upper(a), 2) from t"},
      {"SELECT SUBSTRING(a, 1, 2) FROM t", "SELECT SUBSTRING(a, 1, 2) FROM t"},
      {"SELECT SUBSTRING(SUBSTRING(a FROM 2) FROM 1 FOR (1 + 1)) FROM t", "SELECT substr(substr(a, 2), 1, (1 + 1)) FROM t"},
      {"SELECT TRIM(LEADING 'x' FROM a), TRIM(TRAILING FROM a), TRIM(BOTH FROM a), TRIM(a) FROM t",
       "SELECT ltrim(a, 'x'), rtrim(a), trim(a), TRIM(a) FROM t"},
      {"SELECT POSITION('b' IN a) FROM t", "SELECT instr(a, 'b') FROM t"},
      {"SELECT a FROM t WHERE EXTRACT(year FROM d) = 2024", "SELECT a FROM t WHERE vxe_extract('YEAR', d) = 2024"},
      {"SELECT CAST(a AS CHAR(5)), CAST(n AS NUMERIC(8,2)), CAST(x AS TEXT) FROM t",
       "SELECT vxe_cast(a, 'CHAR', 5, -1), vxe_cast(n, 'NUMERIC', 8, 2), CAST(x AS TEXT) FROM t"},
      {"SELECT CAST(n AS DOUBLE PRECISION) FROM t", "SELECT vxe_cast(n, 'DOUBLE PRECISION', -1, -1) FROM t"},
      // Words in texts, quoted names and comments stay as they are.
      {"SELECT 'SUBSTRING(a FROM 2)', \"substring\" FROM t -- CAST(a AS DATE)",
       "SELECT 'SUBSTRING(a FROM 2)', \"substring\" FROM t -- CAST(a AS DATE)"},
      {"SELECT 'it''s', SUBSTRING('a FROM b' FROM 2) FROM t", "SELECT 'it''s', substr('a FROM b', 2) FROM t"},
  };
  for (const auto& c : cases) EXPECT_EQ(RewriteDialect(c.text, nullptr), c.sqlite) << c.text;
}

TEST(SqlDialect, AColumnThatIsACastTakesItsType) {
  const struct {
    const char* text;
    std::vector<std::string> types;
  } cases[] = {
      {"SELECT CAST(a AS CHAR(5)) AS c, n, CAST(n AS NUMERIC(8,2)) m FROM t", {"CHAR(5)", "", "NUMERIC(8,2)"}},
      {"SELECT DISTINCT CAST(d AS DATE), CAST(n AS INTEGER), CAST(b AS BOOLEAN) FROM t",
       {"DATE", "NUMERIC(11,0)", "BOOLEAN"}},
      // A CAST inside an expression, or a width no answer field holds: the values decide.
      {"SELECT CAST(a AS CHAR(5)) || 'x', CAST(a AS CHAR(300)), CAST(a AS VARCHAR(4)) FROM t", {"", "", "CHAR(4)"}},
      // With a table's columns the columns' count is not known: none.
      {"SELECT *, CAST(a AS CHAR(5)) FROM t", {}},
      {"SELECT t.*, CAST(a AS CHAR(5)) FROM t", {}},
      {"SELECT COUNT(*), CAST(1 AS SMALLINT) FROM t", {"", "NUMERIC(6,0)"}},
      {"UPDATE t SET a = CAST(b AS CHAR(2))", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> types{"left over"};
    RewriteDialect(c.text, &types);
    EXPECT_EQ(types, c.types) << c.text;
  }
}

}  // namespace
}  // namespace vorn::vxe
