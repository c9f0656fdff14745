// SQL texts: the statement reader with its header entries, SQL files, the
// designer binding without its editor library, and the rewriting routines.
#include "data/objects/sql_text.h"
#include "data/objects/query_builder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/data/data_fixture.h"

namespace vorn::data {
namespace {

using SqlTextTest = DataLayerTest;

TEST_F(SqlTextTest, ReaderSplitsHeaderEntriesCommentsAndTheStatement) {
  CSqlParse parse;
  // Indentation is dropped in both results. Body keeps the line ends, while Statement turns each
  // into one blank, which is why it ends in a blank.
  parse.Scan(u"--Database:MYDB\r\nselect name\r\n  from people\r\n", false);
  EXPECT_EQ(parse.Statement(), u"select name from people ");
  EXPECT_EQ(parse.Body(), u"select name\r\nfrom people\r\n");
  std::u16string value = u"untouched";
  for (const char16_t* key : {u"database", u"DATABASE", u"Database"}) {
    ASSERT_TRUE(parse.LookupName(key, value));
    EXPECT_EQ(value, u"MYDB");
  }
  struct Case {
    const char16_t* text;
    const char16_t* body;
    const char16_t* value;  // of "Database", null when there is none
  };
  // An entry needs its name right after the dashes and its value right after the colon. A line
  // that misses this is no entry and stays in the body as an ordinary comment.
  const Case cases[] = {
      {u"--Database: X\r\nselect 1", u"--Database: X\r\nselect 1", nullptr},  // a blank after the colon
      {u"-- Database:X\r\nselect 1", u"-- Database:X\r\nselect 1", nullptr},  // a blank after the dashes
      {u"--1Database:X\r\nselect 1", u"--1Database:X\r\nselect 1", nullptr},  // a digit there
      {u"   --Database:a:b\r\nselect\t1\x1A", u"select 1 ", u"a:b"},      // indented; the value keeps its colon
      {u"--Database:X\nselect 1\n", u"select 1\n", u"X"},                    // lines ended by LF alone
  };
  for (const Case& c : cases) {
    CSqlParse p;
    p.Scan(c.text, false);
    EXPECT_EQ(p.Body(), c.body);
    std::u16string v;
    EXPECT_EQ(p.LookupName(u"database", v), c.value != nullptr);
    if (c.value) {
      EXPECT_EQ(v, c.value);
    }
  }
  // A text of nothing but a comment gives an empty statement and no entry.
  CSqlParse none;
  none.Scan(u"-- only a comment", false);
  EXPECT_EQ(none.Statement(), u"");
  EXPECT_FALSE(none.LookupName(u"database", value));
}

TEST_F(SqlTextTest, SqlFilesRoundTripAndTheirSizesDoNotMatter) {
  const std::u16string file = CurrentToWide(Path("q.sql"));
  // The header line is written without a blank after the colon, the form the reader accepts as an
  // entry. No line end is added after the statement.
  WriteSqlFile(file, u"orders", u"select *\r\nfrom a");
  EXPECT_EQ(testing_files::ReadFileBytes(Path("q.sql")),
            (std::vector<uint8_t>{'-', '-', 'D', 'a', 't', 'a', 'b', 'a', 's', 'e', ':', 'o', 'r', 'd', 'e', 'r', 's',
                                  '\r', '\n', 's', 'e', 'l', 'e', 'c', 't', ' ', '*', '\r', '\n', 'f', 'r', 'o', 'm',
                                  ' ', 'a'}));
  // Reading back drops the header, and a blank follows the last line although the file has no line
  // end there.
  EXPECT_EQ(ReadSqlFileText(file), u"select * from a ");
  // With no database name there is no header line, so the file is the 8 bytes of the statement.
  WriteSqlFile(file, u"", u"select 1");
  EXPECT_EQ(testing_files::ReadFileBytes(Path("q.sql")).size(), 8u);
  // 512 and 513 bytes read alike.
  for (size_t size : {512u, 513u}) {
    // The header takes 14 bytes, `select '` 8 and the closing quote 1, so with size - 26 letters
    // the text is 3 short of the size. The next line fills these with blanks: for 512 that is 486
    // letters and 509 bytes before the filling.
    std::string text = "--Database:D\r\nselect '" + std::string(size - 26, 'x') + "'";
    text += std::string(size - text.size(), ' ');
    ASSERT_EQ(text.size(), size);
    std::ofstream(Path("big.sql"), std::ios::binary) << text;
    std::u16string first, second;
    ReadSqlFileTexts(CurrentToWide(Path("big.sql")), first, second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.substr(0, 8), u"select '");
    // The 14 header bytes go and one blank is added at the end: 512 gives 499 and 513 gives 500.
    EXPECT_EQ(first.size(), size - 14 + 1);
  }
  try {
    ReadSqlFileText(CurrentToWide(Path("missing.sql")));
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 7u);
  }
  try {
    // The editor library is not there to load in the tests, so the call must fail with the
    // library's name as the argument.
    InvokeQueryBuilder(file, nullptr, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 305u);
    EXPECT_EQ(e.argument, u"GRAFQUERY.DLL");
  }
}

TEST_F(SqlTextTest, AFailedSqlFileWriteKeepsWhatWasThere) {
  // A folder where the file would go cannot be replaced: the write is
  // refused with the name, the folder stays, no half-written file is left.
  std::filesystem::create_directories(Path("taken.sql"));
  // A file inside keeps the folder from being empty, so it cannot be replaced by a rename.
  std::ofstream(Path("taken.sql/inside.txt")) << "kept";
  // Counting the entries catches a leftover work file whatever its name is.
  const size_t before = std::distance(std::filesystem::directory_iterator(Path("")), {});
  try {
    WriteSqlFile(CurrentToWide(Path("taken.sql")), u"", u"select 1");
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_NE(e.number, 0u);
    EXPECT_NE(e.argument.find(u"taken.sql"), std::u16string::npos);
  }
  EXPECT_TRUE(std::filesystem::exists(Path("taken.sql/inside.txt")));
  EXPECT_EQ(static_cast<size_t>(std::distance(std::filesystem::directory_iterator(Path("")), {})), before);
}

TEST_F(SqlTextTest, RewritingRoutines) {
  std::u16string out;
  // The old condition is put in parentheses so that an OR inside it could not escape the added
  // AND. The ORDER BY goes, as a DELETE has no use for it.
  EXPECT_EQ(MakeDeleteStatement(u"select * from a where x = 1 order by y", u"z = 2", out), 1);
  EXPECT_EQ(out, u"DELETE from a WHERE (x = 1) AND z = 2");
  // More than one table is refused with 0, and the output is then the source text unchanged.
  EXPECT_EQ(MakeDeleteStatement(u"select * from a, b where x = 1", u"z = 2", out), 0);
  EXPECT_EQ(out, u"select * from a, b where x = 1");
  EXPECT_EQ(MakeDeleteStatement(u"select 1", u"z = 2", out), 0);
  // An empty condition adds no WHERE, so the statement deletes from the whole table.
  EXPECT_EQ(MakeDeleteStatement(u"select * from :db:t", u"", out), 1);
  EXPECT_EQ(out, u"DELETE from :db:t");

  std::u16string table;
  struct Simple {
    const char16_t* sql;
    bool simple;
    const char16_t* table;
  };
  // Simple means a star, one table and nothing after it; an alias or a database prefix already
  // rules it out. The name comes back without its quotes.
  const Simple simples[] = {
      {u"select * from a", true, u"a"},     {u"SELECT * FROM \"my table.dbf\"", true, u"my table.dbf"},
      {u"select * from a order by b", false, nullptr}, {u"select x from a", false, nullptr},
      {u"select * from a b", false, nullptr},  {u"select * from :db:a", false, nullptr},
  };
  for (const Simple& s : simples) {
    EXPECT_EQ(SimpleSelectTable(s.sql, table), s.simple);
    if (s.simple) {
      EXPECT_EQ(table, s.table);
    }
  }

  // The new WHERE goes before the clauses that follow the table list.
  EXPECT_EQ(AddWhereCondition(u"select * from a order by b", u"x > 1", out), 1);
  EXPECT_EQ(out, u"select * from a WHERE x > 1 order by b");
  EXPECT_EQ(AddWhereCondition(u"select * from a where y = 2 group by y", u"x > 1", out), 1);
  EXPECT_EQ(out, u"select * from a WHERE (y = 2) AND x > 1 group by y");
  // A condition of blanks counts as none, and 0 is returned.
  EXPECT_EQ(AddWhereCondition(u"select * from a", u"  ", out), 0);

  // Starts as true so that the false expected below must come from the call. Case and extra blanks
  // do not count as a difference, and the result is 1 even when nothing changes.
  bool changed = true;
  EXPECT_EQ(SetOrderBy(u"select * from a order by name,  AGE desc", {u"NAME", u"age  DESC"}, changed, out), 1);
  EXPECT_FALSE(changed);
  EXPECT_EQ(SetOrderBy(u"select * from a order by name", {u"age desc", u"x"}, changed, out), 1);
  EXPECT_TRUE(changed);
  EXPECT_EQ(out, u"select * from a ORDER BY age DESC,x");
  // The callback supplies the text written for each field. CR and LF become a blank each, hence
  // the two blanks before `from`.
  EXPECT_EQ(SetOrderBy(u"select *\r\nfrom a", {u"my field"}, changed, out,
                       [](const std::u16string& f, const std::u16string&) { return u"a.\"" + f + u"\""; }),
            1);
  EXPECT_EQ(out, u"select *  from a ORDER BY a.\"my field\"");
  EXPECT_EQ(SetOrderBy(u"", {u"x"}, changed, out), 0);
  EXPECT_EQ(SetOrderBy(u"select 1", {}, changed, out), 0);

  // The result is the quote character a name needs, or nothing for a plain name. An empty name
  // needs it too.
  EXPECT_EQ(SqlNameQuote(u"people"), u"");
  for (const char16_t* name : {u"my table", u"", u" people", u"a.dbf", u"x-y"}) EXPECT_EQ(SqlNameQuote(name), u"\"");
}

TEST_F(SqlTextTest, TheFromListNamesEachTableAsAnOrderFieldWould) {
  // An alias stands in for its table, so `:db:people p` gives p. Quotes and owner prefixes stay,
  // and the list ends at WHERE.
  EXPECT_EQ(FromListTables(u"select * from :db:people p, \"my table\", s.t where x = 1"),
            (std::vector<std::u16string>{u"p", u"\"my table\"", u"s.t"}));
  EXPECT_TRUE(FromListTables(u"select 1").empty());
  std::vector<std::u16string> seen;
  bool changed = false;
  std::u16string out;
  // The callback also sees the statement as built so far, so its second call finds the first field
  // and the comma already in place.
  SetOrderBy(u"select * from a", {u"x y", u"p q"}, changed, out, [&](const std::u16string& f, const std::u16string& soFar) {
    seen.push_back(soFar);
    return f;
  });
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"select * from a ORDER BY ", u"select * from a ORDER BY x y,"}));
}

}  // namespace
}  // namespace vorn::data
