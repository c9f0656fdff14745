// The colouring languages: the language an editor gets from its kind and
// file name, the keyword tables (sizes and every word found as class 2),
// and the classifiers as tables of a line and its incoming state against
// the class of each character and the state at its end. Classes are written
// one character each: 0-9, then B for 11 and C for 12 (A for 10).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/colouring/classifiers.h"
#include "editor/colouring/keyword_tables.h"
#include "editor/colouring/languages.h"
#include "editor/kernel/keyword_languages.h"
#include "editor/requests.h"
#include "editor/scrivo_view.h"
#include "tests/editor/kernel/command_list_builder.h"
#include "tests/editor/test_kernel_api.h"

namespace vorn::editor {
namespace {

// Checks colouring in stages: the language chosen for a file, the keyword tables, the classes and
// end state of single lines, and last how many lines an edit makes the kernel lex again. Line
// cases go through Classify, which takes a line with the state left by the line before it and
// returns the classes as text, so that a failure prints both strings side by side. The end state
// comes from a separate call, because the kernel uses it to start the next line.
KernelApi* MakeApi() {
  return test::CreateTestKernelApi();
}

// Each test gets its own kernel API with the languages registered, so a language one test defines,
// such as id 9 in the re-lexing test, is not carried into the next.
class ColouringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    api = MakeApi();
    RegisterColouringLanguages(api);
  }
  void TearDown() override { DestroyEditKernelApi(api); }
  LanguageRecord* Language(uint8_t id) { return Engine::FindLanguage(api, id); }
  KernelApi* api = nullptr;
};

// Values above 12 are clamped to index 13 and print as "?". No expected string contains that
// character, so an unknown class fails the comparison.
std::string ClassText(const std::vector<uint8_t>& classes) {
  std::string s;
  for (uint8_t c : classes) s += "0123456789ABC?"[std::min<int>(c, 13)];
  return s;
}

// The state is what the previous line left and endState is what the next line would receive. The
// first rows of the program table follow on in this way: one ends in 4 and the next begins with 4.
struct LineCase {
  const char16_t* line;
  uint8_t state;
  const char* classes;
  uint8_t endState;
};

// Classes of a line by the language's classifier, and its end state by its
// end-state hook (which must agree with the state the classifier gives).
std::string Classify(LanguageRecord* record, const char16_t* line, uint8_t state, uint8_t* endState,
                     bool commandWindow = false) {
  int n = int(std::char_traits<char16_t>::length(line));
  // 99 is no class, so a character the classifier skips shows up as "?" in the text.
  std::vector<uint8_t> classes(size_t(n), 99);
  // The classifier has no parameter for the command window and takes it from this shared setting.
  // It is put back to false straight after the call, or later lines would be classed by command
  // window rules.
  ColouringCommandWindow() = commandWindow;
  record->classify(classes.data(), int16_t(n), line, state, record);
  ColouringCommandWindow() = false;
  // ClassifyProgramLine takes the command window flag as an argument, which lexLine has no
  // parameter for.
  if (record->id == kLanguageProgram)
    *endState = ClassifyProgramLine(nullptr, n, line, state, commandWindow);
  else
    *endState = record->lexLine(nullptr, int16_t(n), line, state);
  return ClassText(classes);
}

// With kind 0x2000 alone the extension decides, whatever its case (x.CPP is C), and an unlisted
// extension gives no language. The program, fix and designer kinds outrank the name, so
// kEditorKindProgram with x.sql stays the programming language. The SQL kind in turn wins over the
// designer kind.
TEST(ColouringModeTest, LanguageByKindAndName) {
  struct Case {
    uint32_t kind;
    const char16_t* name;
    uint8_t mode;
  } cases[] = {
      {kEditorKindSource, u"", kLanguageProgram},
      {kEditorKindSource, u"Untitled", kLanguageProgram},
      {kEditorKindSql, u"", kLanguageSql},
      {0x2000, u"", kLanguageNone},
      {0x2000, u"a.prg", kLanguageProgram},
      {0x2000, u"a.wfm", kLanguageProgram},
      {0x2000, u"x.CPP", kLanguageC},
      {0x2000, u"x.c", kLanguageC},
      {0x2000, u"x.hpp", kLanguageC},
      {0x2000, u"x.htm", kLanguageHtml},
      {0x2000, u"x.shtml", kLanguageHtml},
      {0x2000, u"x.sql", kLanguageSql},
      {0x2000, u"x.java", kLanguageJava},
      {0x2000, u"x.jav", kLanguageJava},
      {0x2000, u"x.txt", kLanguageNone},
      {0x2000, u"/tmp/dir.d/readme", kLanguageNone},
      {0, u"x.txt", kLanguageProgram},
      {kEditorKindFix | 0x2000, u"x.txt", kLanguageProgram},
      {kEditorKindDesigner | 0x2000, u"x.c", kLanguageProgram},
      {kEditorKindProgram, u"x.sql", kLanguageProgram},
      {kEditorKindSql | kEditorKindDesigner, u"x.txt", kLanguageSql},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColouringModeForFile(c.kind, c.name), c.mode)
        << std::hex << c.kind << " " << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
}

// The counts are exact, so a word added to or removed from a table needs its number changed here.
// Each entry is also looked up by its own text, which catches a word the lookup cannot reach even
// when the count is right. A word not found gets class 3, the identifier class.
TEST_F(ColouringTest, KeywordTablesHoldTheirWordsAsClassTwo) {
  struct Case {
    uint8_t language;
    int count;
  } cases[] = {{kLanguageC, 110}, {kLanguageSql, 217}, {kLanguageJava, 59}, {kLanguageProgram, 465}};
  for (const Case& c : cases) {
    LanguageRecord* record = Language(c.language);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->tableCount, 1);
    const KeywordTable& t = record->tables[0];
    EXPECT_EQ(t.count, c.count) << int(c.language);
    for (int i = 0; i < t.count; ++i) {
      const char16_t* w = t.entries[i].keyword;
      EXPECT_EQ(Engine::LookupKeyword(record, w, int16_t(std::char_traits<char16_t>::length(w))), 2)
          << int(c.language) << " " << i;
    }
  }
  // Exact case in C and Java, upper-cased words in SQL and the programming language.
  EXPECT_EQ(Engine::LookupKeyword(Language(kLanguageC), u"INT", 3), 3);
  EXPECT_EQ(Engine::LookupKeyword(Language(kLanguageSql), u"select", 6), 2);
  EXPECT_EQ(Engine::LookupKeyword(Language(kLanguageProgram), u"replace", 7), 2);
  EXPECT_EQ(Engine::LookupKeyword(Language(kLanguageProgram), u"nosuchword", 10), 3);
}

// An unclosed string is an error (C) and leaves state 0, unless the line ends in ";", which makes
// it a proper string carried to the next line: state 4 for a single quote, 1 for a bracket. An
// open block comment carries 0x80. A directive on a line that starts inside something else, as
// with state 6, is an error throughout.
TEST_F(ColouringTest, ProgramLanguageLines) {
  // In the first row "x = " gives 3333, and the quote, a, b, the space and the ";" give 55555, so
  // the continuation mark takes the string's class. In this language blanks and operators share
  // class 3 with identifiers. An empty line passes 0x47 on unchanged but ends state 4.
  const LineCase cases[] = {
      // An unclosed single-quoted string continued by ";" carries state 4.
      {u"x = 'ab ;", 0, "333355555", 4},
      {u"cd' + 1", 4, "5553336", 0},
      {u"' + 1", 4, "53336", 0},
      {u"x = 'ab", 0, "3333CCC", 0},
      // Directive lines and what is not one.
      {u"#define x", 0, "BBBBBBBBB", 0},
      {u"# define x", 0, "3322222233", 0},
      {u"#foo", 0, "CCCC", 0},
      {u"#ifdef X // c", 0, "BBBBBBBBB1111", 0},
      {u"#define x", 6, "CCCCCCCCC", 0},
      // Comments.
      {u"x = 1 ; // note", 0, "333363331111111", 0},
      {u"* a comment", 0, "11111111111", 0},
      {u"x = 1 /* open", 0, "3333631111111", 0x80},
      {u"still */ y", 0x80, "1111111133", 0},
      {u"*/ y", 0x80, "1133", 0},
      {u"a*/ y", 0x80, "11133", 0},
      {u"inside", 0x80, "111111", 0x80},
      {u"x", 0x80, "1", 0x80},
      // Numbers and literals.
      {u"? 12.5", 0, "337777", 0},
      {u"? 12", 0, "3366", 0},
      {u"? 0x1F, 0x12345", 0, "336666337777777", 0},
      {u"x = .T.", 0, "3333555", 0},
      {u"x = \"a\" + {b}", 0, "3333555333555", 0},
      {u"x = [abc", 0, "3333CCCC", 0},
      {u"x = [abc] + 1", 0, "3333555553336", 0},
      {u"x = [abc ;", 0, "3333555555", 1},
      // Keywords and built-in functions of the table (statement words and functions), not clause words.
      {u"if len(x) > 0 to", 0, "2232223333336333", 0},
      // Other text: "." and a macro reference are plain, anything else ends the line as an error.
      {u"? &name", 0, "3333333", 0},
      {u"? `x", 0, "33CC", 0},
      {u"", 0x47, "", 0x47},
      {u"", 4, "", 0},
  };
  for (const LineCase& c : cases) {
    uint8_t end = 0xFF;
    std::string got = Classify(Language(kLanguageProgram), c.line, c.state, &end);
    std::string line(c.line, c.line + std::char_traits<char16_t>::length(c.line));
    EXPECT_EQ(got, c.classes) << line;
    EXPECT_EQ(int(end), int(c.endState)) << line;
  }
}

// A command window line stands alone. The string ending in ";" that gave 333355555 and state 4 in
// a program is an error here and ends in 0, and "#define x" is no directive: "#" is plain and
// "define" an ordinary keyword.
TEST_F(ColouringTest, CommandWindowLinesCarryNoState) {
  const LineCase cases[] = {
      {u"? 1 // c", 0, "33631111", 0},
      {u"? 1 && c", 0, "33631111", 0},
      {u"x = 'ab ;", 0, "3333CCCCC", 0},
      {u"#define x", 0, "322222233", 0},
  };
  for (const LineCase& c : cases) {
    uint8_t end = 0xFF;
    std::string line(c.line, c.line + std::char_traits<char16_t>::length(c.line));
    EXPECT_EQ(Classify(Language(kLanguageProgram), c.line, c.state, &end, true), c.classes) << line;
    EXPECT_EQ(int(end), int(c.endState)) << line;
  }
}

// State numbers belong to a language. In C, 1 is a continued directive, 2 an open comment and 3 an
// open string, while in SQL 1 is an open brace comment. Blanks are 0 and operators 4 in C, so "x =
// 017;" reads 3, 0, 4, 0, then 888 for the octal number and 4; "019" is an error because 9 is no
// octal digit. A state C does not know, such as 9, is lexed as 0, whereas HTML hands its 7 back.
TEST_F(ColouringTest, CFamilySqlAndHtmlLines) {
  struct Case {
    uint8_t language;
    LineCase line;
  } cases[] = {
      {kLanguageC, {u"x = 0x1F;", 0, "304099994", 0}},
      {kLanguageC, {u"x = 0x;", 0, "3040CC4", 0}},
      {kLanguageC, {u"x = 019;", 0, "3040CCC4", 0}},
      {kLanguageC, {u"x = 017;", 0, "30408884", 0}},
      {kLanguageC, {u"1.5e3f 0 12UL", 0, "7777770606666", 0}},
      {kLanguageC, {u"12ab .5", 0, "CCCC077", 0}},
      {kLanguageC, {u"int x;", 0, "222034", 0}},
      {kLanguageC, {u"a /* b", 0, "301111", 2}},
      {kLanguageC, {u"c */ d", 2, "111103", 0}},
      {kLanguageC, {u"#define X \\", 0, "BBBBBBBBBBB", 1}},
      {kLanguageC, {u"  1 /* c */ 2 // c", 1, "BBBB1111111BBB1111", 0}},
      {kLanguageC, {u"s = \"ab\\", 0, "30405555", 3}},
      {kLanguageC, {u"x\" + 'a' L\"w\"", 3, "55040AAA05555", 0}},
      {kLanguageC, {u"a # $", 0, "30C0C", 0}},
      {kLanguageC, {u"a", 9, "3", 0}},
      {kLanguageJava, {u"class int", 0, "222220222", 0}},
      {kLanguageJava, {u"klass", 0, "33333", 0}},
      {kLanguageSql, {u"SELECT a; rest", 0, "22222203111111", 0}},
      {kLanguageSql, {u"select 1.5 2x", 0, "22222207770CC", 0}},
      {kLanguageSql, {u"x { open", 0, "30111111", 1}},
      {kLanguageSql, {u"still } y", 1, "111111103", 0}},
      {kLanguageSql, {u"'it\\", 0, "5555", 3}},
      {kLanguageHtml, {u"<a href=\"x\" n=5>", 0, "3B32222335332363", 0}},
      {kLanguageHtml, {u"<p v=1.5 w=\"x>", 0, "3B3237773233C3", 0}},
      {kLanguageHtml, {u"<b <i>", 7, "3333B3", 7}},
  };
  for (const Case& c : cases) {
    uint8_t end = 0xFF;
    std::string line(c.line.line, c.line.line + std::char_traits<char16_t>::length(c.line.line));
    EXPECT_EQ(Classify(Language(c.language), c.line.line, c.line.state, &end), c.line.classes)
        << int(c.language) << " " << line;
    EXPECT_EQ(int(end), int(c.line.endState)) << int(c.language) << " " << line;
  }
}

// Blanks and tabs at the end are skipped, so "a ; " with a tab still counts. A line of blanks
// alone has no last character to test and gives false.
TEST(EndsWithSemicolonTest, LastNonSeparator) {
  EXPECT_TRUE(EndsWithSemicolon(u"a ; \t", 5));
  EXPECT_FALSE(EndsWithSemicolon(u"a ;x", 4));
  EXPECT_FALSE(EndsWithSemicolon(u"   ", 3));
}

// A line of the maximum length with more tokens than the lexer's buffer
// takes is classed within its buffer.
TEST_F(ColouringTest, LongestLineWithManyTokens) {
  // The loop stops at exactly 4096 characters: 2048 names and 2048 plus signs, with no blanks
  // between them.
  std::u16string line;
  while (line.size() + 2 <= 4096) line += u"a+";
  // The 16 extra bytes are a guard; any that no longer hold 0xEE show a write past the line's end.
  std::vector<uint8_t> classes(line.size() + 16, 0xEE);
  LanguageRecord* record = Language(kLanguageProgram);
  record->classify(classes.data(), int16_t(line.size()), line.data(), 0, record);
  // Names and plus signs have the same class here, so one value fits the whole line. ASSERT stops
  // at the first wrong character instead of reporting thousands.
  for (size_t i = 0; i < line.size(); ++i) ASSERT_EQ(classes[i], kColourIdentifier) << i;
  for (size_t i = line.size(); i < classes.size(); ++i) ASSERT_EQ(classes[i], 0xEE) << i;
}

// Typing on line 50,000 of a 100,000-line program re-lexes only the lines
// whose start state may change: at most six.
int g_endStates = 0;
// The hook is a plain function pointer, so the count has to live in a global. The state itself
// comes from ProgramEndState unchanged, which keeps the lexing the same as for real programs.
uint8_t CountingEndState(EditKernelState* kernel, int16_t length, const char16_t* chars, uint8_t state) {
  ++g_endStates;
  return ProgramEndState(kernel, length, chars, state);
}

TEST_F(ColouringTest, TypingRelexesAFewLines) {
  // The id 9 must match the SetSyntaxMode argument below, or the counting hook is never used.
  api->defineLanguage(nullptr, &CountingEndState, &ProgramClassifier, nullptr, 0, 9, api);
  EditorHost host;
  host.kernel = api;
  std::u16string text;
  // No line leaves a string or comment open, so each starts in state 0 and a letter typed into one
  // does not alter the start state of those after it.
  for (int n = 0; n < 100000; ++n) text += n % 7 == 0 ? u"* note\r\n" : u"x = 'a' + 1 // c\r\n";
  // The view is destroyed at the end of the test body, before TearDown destroys the API it works
  // with.
  auto view = std::make_unique<CScrivoView>(&host, 0, true);
  IDEApi_InsertText(api->runCommands, view->Position(), text.c_str());
  test::CommandListBuilder mode;
  mode.Add("SetSyntaxMode", {9}).Add("EndList");
  view->Run(mode.Data());
  char16_t buffer[256];
  PaintRun runs[64];
  LinePaintInfo info;
  // The paint info only points at the two local arrays, so the capacities given must match their
  // sizes, 256 and 64.
  info.text = buffer;
  info.textCapacity = 256;
  info.runs = runs;
  info.runCapacity = 64;
  view->MoveTo(50000, 3);
  // Asking for the line below the edit lets the kernel do any lexing still due for the lines above
  // before counting starts.
  ASSERT_EQ(api->getLineForPaint(&info, 50001, view->Position()), 1);
  // Inserting the text, setting the mode and painting may have called the hook already; only the
  // edit is to be counted.
  g_endStates = 0;
  test::CommandListBuilder type;
  type.Add("BeginUndoStep").Add("InsertChar", {'y'}).Add("EndAndCommit");
  view->Run(type.Data());
  // Without this lower bound a hook that is never called would satisfy the limit of six.
  EXPECT_GE(g_endStates, 1);
  EXPECT_LE(g_endStates, 6);
}

}  // namespace
}  // namespace vorn::editor
