// The SQL property builder and the query parameters dialog as their users
// run them: what a statement or an "@" file text opens as and is stored as,
// the designer's two commands, the builder behind a Query's sql row; the
// parameters shown by kind, checked, stored as NULL, written back by name,
// a StoredProc's Parameter objects and their types, and a Field object
// picked from the form's queries.
#include <fstream>
#include <memory>
#include <string>

#include "data/objects/parameter_object.h"
#include "data/objects/query_builder.h"
#include "design/builders/field_object_picker.h"
#include "design/builders/query_params_dialog.h"
#include "design/builders/sql_property_dialog.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/property_bag.h"
#include "resources/strings.h"
#include "tests/design/builders/data_builders_fixture.h"
#include "tests/design/builders/member_builder.h"

namespace vorn::kit_tests {
namespace {

// The SQL designer as the tests see it: the files it was opened on.
struct RecordingDesignerHost : data::IQueryDesignerHost {
  std::vector<std::u16string> opened;
  bool CloseOpenDesigner() override { return true; }
  void OpenDesigner(std::unique_ptr<data::CQueryBuilder> builder) override { opened.push_back(builder->fileName); }
};

struct SqlAndParams : DataBuildersFixture {
  RecordingDesignerHost host;
  std::u16string sqlFile, queryFile;
  void SetUp() override {
    DataBuildersFixture::SetUp();
    data::RegisterQueryDesignerHost(&host);
    Run(u"SET DESIGN ON");
    std::ofstream(folder + "/orders.sql") << "select * from people";
    sqlFile = PathOf("orders.sql");
  }
  void TearDown() override {
    data::RegisterQueryDesignerHost(nullptr);
    DataBuildersFixture::TearDown();
  }
  // Runs the builder over the text with one scripted answer.
  bool Answered(std::u16string& text, std::u16string_view answer) {
    PushModalAnswer(answer);
    return RunSQLPropertyDialog(text, nullptr, frameHandle);
  }
};

TEST_F(SqlAndParams, TheTextOpensAsAStatementOrAFileAndOKStoresIt) {
  struct Row {
    std::u16string value, answer;
    bool accepted;
    std::u16string stored;
  } rows[] = {
      // A lone "@" is a statement.
      {u"@", u"dialog 1 ?207=@", true, u"@"},
      // A named file opens on the file option with its statement shown.
      {u"@" + sqlFile, u"dialog 1 ?203=" + sqlFile + u" ?207=select * from people", true, u"@" + sqlFile},
      {u"  @" + sqlFile, u"dialog 1 ?203=" + sqlFile, true, u"@" + sqlFile},
      // Lines typed become one line.
      {u"", u"dialog 1 207=select *\r\nfrom people\nwhere age > 30", true, u"select *  from people where age > 30"},
      // A missing file names no file: the text stays a statement.
      {u"@nothere.sql", u"dialog 1 ?207=@nothere.sql", true, u"@nothere.sql"},
      {u"select 1", u"dialog 2 207=select 2", false, u"select 1"},
  };
  for (Row& row : rows) {
    std::u16string text = row.value;
    EXPECT_EQ(Answered(text, row.answer), row.accepted) << Utf16ToUtf8(row.value);
    EXPECT_EQ(text, row.stored) << Utf16ToUtf8(row.value);
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(SqlAndParams, TheFileOptionRefusesAMissingFileAndAQueryFile) {
  // OK with a file that does not exist: error 7 with its name, and the
  // dialog stays open (the script then cancels it).
  std::u16string text = u"select 1";
  const std::u16string missing = PathOf("nothere.sql");
  EXPECT_FALSE(Answered(text, u"dialog 1 201+ 203=" + missing));
  EXPECT_EQ(text, u"select 1");
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find(missing), std::u16string::npos) << Utf16ToUtf8(Shown()[0]);
  EXPECT_EQ(Shown()[0], ErrorMessageText(7, missing));

  // A named file opens on the file option.
  {
    std::u16string named = u"@" + sqlFile;
    CSQLToolDialog tool(named, frame);
    ASSERT_TRUE(tool.CreateModeless(frame));
    EXPECT_TRUE(IsDlgButtonChecked(tool.hwnd, kSqlFileRadio) == BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(tool.hwnd, kSqlDesignFile)));
    tool.DestroyWindow();
  }
  // Choosing the file option over a ".qry" name empties the name.
  std::u16string value;
  CSQLToolDialog tool(value, frame);
  ASSERT_TRUE(tool.CreateModeless(frame));
  dialog = tool.hwnd;
  EXPECT_TRUE(IsDlgButtonChecked(dialog, kSqlStatementRadio) == BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kSqlFileName)));
  SetDlgItemTextW(dialog, kSqlFileName, u"orders.QRY");
  SendMessageW(dialog, WM_COMMAND, MAKELPARAM(kSqlFileRadio, BN_CLICKED), 0);
  EXPECT_EQ(Text(kSqlFileName), u"");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kSqlFileName)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  // Typing a statement goes back to the statement option.
  SetDlgItemTextW(dialog, kSqlText, u"select 3");
  EXPECT_TRUE(IsDlgButtonChecked(dialog, kSqlStatementRadio) == BST_CHECKED);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  tool.DestroyWindow();
}

TEST_F(SqlAndParams, TheDesignButtonsRunTheDesignersCommandsAndStoreNothing) {
  std::u16string text = u"@" + sqlFile;
  EXPECT_FALSE(Answered(text, u"dialog 209"));
  EXPECT_EQ(text, u"@" + sqlFile);
  std::u16string statement = u"select 1";
  EXPECT_FALSE(Answered(statement, u"dialog 208"));
  EXPECT_EQ(statement, u"select 1");
  // A name that needs quoting reaches the designer whole.
  std::ofstream(folder + "/my orders.sql") << "select * from people";
  std::u16string blank = u"@" + PathOf("my orders.sql");
  EXPECT_FALSE(Answered(blank, u"dialog 209"));
  ASSERT_EQ(host.opened.size(), 3u) << (Shown().empty() ? "" : Utf16ToUtf8(Shown()[0]));
  // The designer is given the name resolved.
  EXPECT_TRUE(host.opened[0].ends_with(sqlFile)) << Utf16ToUtf8(host.opened[0]);
  EXPECT_EQ(host.opened[1], u"");
  EXPECT_TRUE(host.opened[2].ends_with(PathOf("my orders.sql"))) << Utf16ToUtf8(host.opened[2]);
}


TEST_F(SqlAndParams, AQuerysSqlRowIsBuiltInTheDialog) {
  Run(u"q = new Query()");
  ISupports* query = Object(u"q");
  ASSERT_NE(query, nullptr);
  PushModalAnswer(u"dialog 1 207=select * from\r\npeople");
  EXPECT_EQ(RunMemberBuilder(query, u"sql"), 1);
  EXPECT_EQ(Run(u"? q.sql"), u"\nselect * from  people");
  PushModalAnswer(u"dialog 2");
  EXPECT_EQ(RunMemberBuilder(query, u"sql"), 0);
  EXPECT_EQ(Run(u"? q.sql"), u"\nselect * from  people");
  Run(u"release q");
}

// ---- parameters

struct Params : SqlAndParams {
  ISupports* query = nullptr;
  ISupports* params = nullptr;
  void Make(std::initializer_list<std::u16string_view> setup) {
    Run(u"q = new Query()");
    for (std::u16string_view line : setup) Run(line);
    query = Object(u"q");
    ASSERT_NE(query, nullptr);
    params = Object(u"q.params");
    ASSERT_NE(params, nullptr);
  }
  int Kind() { return static_cast<int>(SendMessageW(GetDlgItem(dialog, kParamsKind), CB_GETCURSEL, 0, 0)); }
  void Choose(int item, int index) {
    SendMessageW(GetDlgItem(dialog, item), item == kParamsList ? LB_SETCURSEL : CB_SETCURSEL, index, 0);
    SendMessageW(dialog, WM_COMMAND, MAKELPARAM(item, item == kParamsList ? LBN_SELCHANGE : CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, item)));
  }
};

TEST_F(Params, EachValueShowsItsKindAndIsCheckedForTheKindChosen) {
  Make({u"q.params['d'] = DATETIME()", u"q.params['n'] = 12.5", u"q.params['s'] = 'abc'",
        u"q.params['l'] = .t.", u"q.params['t'] = CTOD('01/02/2026')"});
  CQueryParamsDialog tool(params, query, true, frame);
  ASSERT_TRUE(tool.CreateModeless(frame));
  dialog = tool.hwnd;
  ASSERT_EQ(tool.names.size(), 5u);
  struct Row {
    const char16_t* name;
    int kind;
  } shown[] = {{u"d", kParamDateTime}, {u"n", kParamNumeric}, {u"s", kParamCharacter}, {u"l", kParamLogical},
               {u"t", kParamDate}};
  for (const Row& row : shown) {
    const auto at = std::find(tool.names.begin(), tool.names.end(), row.name) - tool.names.begin();
    Choose(kParamsList, static_cast<int>(at));
    EXPECT_EQ(Kind(), row.kind) << Utf16ToUtf8(row.name);
  }
  // NULL passes whatever the kind; a text is checked for the kind chosen.
  for (int kind = 0; kind < kParamKindCount; ++kind) {
    SendMessageW(GetDlgItem(dialog, kParamsKind), CB_SETCURSEL, kind, 0);
    SetDlgItemTextW(dialog, kParamsValue, u"null");
    EXPECT_TRUE(tool.CheckAndStore(false)) << kind;
  }
  struct Check {
    int kind;
    const char16_t* text;
    bool passes;
  } checks[] = {
      {kParamNumeric, u"3 * 4", true},  {kParamNumeric, u"'x'", false}, {kParamCharacter, u"it's \"x\"", true},
      {kParamCharacter, u"a'b\"c[d]", false}, {kParamLogical, u"1 > 2", true}, {kParamDate, u"date()", true},
      {kParamDate, u".t.", false},      {kParamObjectKind, u"this", true}, {kParamCodeblock, u"{|| 1}", true},
  };
  for (const Check& check : checks) {
    SendMessageW(GetDlgItem(dialog, kParamsKind), CB_SETCURSEL, check.kind, 0);
    SetDlgItemTextW(dialog, kParamsValue, check.text);
    EXPECT_EQ(tool.CheckAndStore(false), check.passes) << Utf16ToUtf8(check.text);
  }
  // Changing the kind shows the value again and checks it under the new kind.
  Choose(kParamsList, static_cast<int>(std::find(tool.names.begin(), tool.names.end(), u"n") - tool.names.begin()));
  Choose(kParamsKind, kParamCharacter);
  EXPECT_EQ(Text(kParamsValue), u"12.50");
  EXPECT_TRUE(tool.ValueOf(static_cast<size_t>(
                               std::find(tool.names.begin(), tool.names.end(), u"n") - tool.names.begin()))
                  .Is(kFlagCharacter));
  tool.DestroyWindow();
  // The dialog worked on copies: the query's values are as they were.
  EXPECT_EQ(Run(u"? q.params['n'], q.params['s']"), u"\n        12.50 abc");
  Run(u"release q");
}

TEST_F(Params, OKWritesEveryValueBackByNameAndCancelNothing) {
  Make({u"q.params['a'] = 1", u"q.params['b'] = 'x'"});
  PushModalAnswer(u"dialog 2 202=99");
  EXPECT_FALSE(RunQueryParamsDialog(frameHandle, params, query, true));
  EXPECT_EQ(Run(u"? q.params['a'], q.params['b']"), u"\n         1 x");
  // A value typed for the first; the second NULL of its kind, the string null.
  PushModalAnswer(u"dialog 1 202=41 200#1 202=null");
  EXPECT_TRUE(RunQueryParamsDialog(frameHandle, params, query, true));
  EXPECT_EQ(Run(u"? q.params['a'], q.params['b'] == null, type('q.params[\"b\"]')"), u"\n        41 true C");
  // A key removed while the dialog was open is made again by OK.
  CQueryParamsDialog tool(params, query, true, frame);
  ASSERT_TRUE(tool.CreateModeless(frame));
  dialog = tool.hwnd;
  Run(u"q.params.removeKey('b')");
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(Run(u"? q.params.isKey('b')"), u"\ntrue");
  Run(u"release q");
  EXPECT_TRUE(Shown().empty()) << Utf16ToUtf8(Shown()[0]);
}

TEST_F(Params, AStoredProceduresParametersHaveATypeAndAValue) {
  Run(u"p = new StoredProc()");
  for (std::u16string_view line : {u"p.params['in'] = new Parameter()", u"p.params['in'].value = 5",
                                   u"p.params['out'] = new Parameter()", u"p.params['out'].type = 1"})
    Run(line);
  ISupports* proc = Object(u"p");
  ISupports* procParams = Object(u"p.params");
  ASSERT_NE(procParams, nullptr);
  {
    CQueryParamsDialog tool(procParams, proc, false, frame);
    ASSERT_TRUE(tool.CreateModeless(frame));
    dialog = tool.hwnd;
    HWND types = GetDlgItem(dialog, kParamsType);
    ASSERT_EQ(SendMessageW(types, CB_GETCOUNT, 0, 0), 4);
    for (int n = 0; n < 4; ++n) {
      char16_t text[64] = {};
      SendMessageW(types, CB_GETLBTEXT, n, reinterpret_cast<LPARAM>(text));
      EXPECT_EQ(std::u16string(text), ResourceString(34460 + unsigned(n)));
    }
    const auto at = [&](const char16_t* name) {
      return static_cast<int>(std::find(tool.names.begin(), tool.names.end(), name) - tool.names.begin());
    };
    Choose(kParamsList, at(u"out"));
    EXPECT_EQ(SendMessageW(types, CB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kParamsValue))) << "an output has no value to type";
    Choose(kParamsType, 2);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kParamsValue)));
    Choose(kParamsType, 3);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kParamsValue)));
    Choose(kParamsList, at(u"in"));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kParamsValue)));
    EXPECT_EQ(Text(kParamsValue), u"5");
    SetDlgItemTextW(dialog, kParamsValue, u"7");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  }
  EXPECT_EQ(Run(u"? p.params['in'].value, p.params['out'].type"), u"\n         7          3");
  Run(u"release p");
}

TEST_F(Params, AnObjectValueIsAFieldOfTheFormsQueries) {
  // The query's parent holds the queries offered.
  for (std::u16string_view line : {u"pf = new Object()", u"pf.people1 = new Query()", u"pf.people1.parent = pf", u"pf.people1.sql = 'select * from people.dbf'",
                                   u"pf.people1.active = .t.", u"pf.q = new Query()", u"pf.q.parent = pf", u"pf.q.params['who'] = 'x'"})
    Run(line);
  EXPECT_EQ(Run(u"? pf.people1.rowset.fields.size, pf.people1.rowset.fields[2].fieldName"), u"\n         2 AGE");
  query = Object(u"pf.q");
  params = Object(u"pf.q.params");
  ASSERT_NE(params, nullptr);
  // The object kind, the picker's second field (AGE) of PEOPLE1, then OK.
  PushModalAnswer(u"dialog 1 201@" + std::u16string(ResourceString(20136)) + u" !203");
  PushModalAnswer(u"dialog 1 201@people1 202#1");
  EXPECT_TRUE(RunQueryParamsDialog(frameHandle, params, query, true)) << (Shown().empty() ? "" : Utf16ToUtf8(Shown()[0]));
  EXPECT_EQ(Run(u"? pf.q.params['who'].fieldName"), u"\nAGE");
  // A form without queries: the picker says so and picks nothing.
  ISupports* picked = nullptr;
  EXPECT_FALSE(RunFieldObjectPicker(frameHandle, {}, picked));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], ResourceString(32092));
  // The queries' parents make a cycle, which a release alone leaves alive.
  for (std::u16string_view line : {u"pf.q.params['who'] = null", u"pf.people1.active = .f.", u"pf.people1.parent = null",
                                   u"pf.q.parent = null", u"release pf"})
    Run(line);
}

}  // namespace
}  // namespace vorn::kit_tests
