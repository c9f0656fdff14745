#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/builtins/set_switches.h"
#include "engine/compiler/token_table.h"
#include "tests/engine/builtins/call_builtin.h"
#include "tests/engine/test_support.h"

namespace vorn::test {
namespace {

std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

std::vector<std::u16string> SplitNames(std::u16string_view list) {
  std::vector<std::u16string> names;
  while (!list.empty()) {
    const size_t comma = list.find(u',');
    names.emplace_back(list.substr(0, comma));
    list = comma == list.npos ? std::u16string_view() : list.substr(comma + 1);
  }
  return names;
}

// Function-name tokens of the token table by exact text.
const TokenTableEntry* FunctionToken(std::u16string_view name, int* code = nullptr) {
  for (int i = 0; i < kKeywordCount; ++i) {
    if ((TokenTable[i].attribute & kAttrFunction) && name == TokenTable[i].name) {
      if (code) *code = i;
      return &TokenTable[i];
    }
  }
  return nullptr;
}

TEST(FunctionTable, EveryNameReachesItsRowAndEveryFunctionTokenHasOne) {
  std::set<std::u16string> named;
  for (unsigned n = 0; n < kBuiltinFunctionRows; ++n) {
    const BuiltinFunctionRow& row = BuiltinFunctionTable[n];
    const std::string what = Narrow(row.name) + " (" + std::to_string(n) + ")";
    EXPECT_LE(row.minArgs, row.maxArgs) << what;
    EXPECT_LE(row.maxArgs, 7) << what;
    ASSERT_NE(row.handler, nullptr) << what;

    // The primary name is the first of the number's tokens in table order.
    int primaryCode = -1;
    const TokenTableEntry* primary = FunctionToken(row.name, &primaryCode);
    ASSERT_NE(primary, nullptr) << what;
    EXPECT_EQ(TokenNumber(primaryCode), int(n)) << what;
    EXPECT_TRUE(primary->attribute & kAttrFullForm) << what;
    for (int i = 0; i < primaryCode; ++i)
      EXPECT_FALSE((TokenTable[i].attribute & kAttrFunction) && TokenNumber(i) == int(n)) << what;
    named.insert(row.name);

    for (const std::u16string& synonym : SplitNames(row.synonyms)) {
      int code = -1;
      const TokenTableEntry* t = FunctionToken(synonym, &code);
      ASSERT_NE(t, nullptr) << what << " " << Narrow(synonym);
      EXPECT_EQ(TokenNumber(code), int(n)) << what << " " << Narrow(synonym);
      EXPECT_TRUE(t->attribute & kAttrFullForm) << what << " " << Narrow(synonym);
      named.insert(synonym);
    }
    if (*row.shortForm) {
      int code = -1;
      const TokenTableEntry* t = FunctionToken(row.shortForm, &code);
      ASSERT_NE(t, nullptr) << what;
      EXPECT_EQ(TokenNumber(code), int(n)) << what;
      EXPECT_FALSE(t->attribute & kAttrFullForm) << what;
      named.insert(row.shortForm);
    }
  }
  for (int i = 0; i < kKeywordCount; ++i) {
    if (TokenTable[i].attribute & kAttrFunction) {
      EXPECT_TRUE(named.count(TokenTable[i].name)) << Narrow(TokenTable[i].name) << " has no row";
    }
  }
}

TEST(FunctionTable, RegistrationCarriesLimitsAndTheEngineFlag) {
  RegisterBuiltinFunctions();
  struct Row {
    const char16_t* name;
    uint8_t min, max;
    bool engine;
  };
  for (const Row& r : {Row{u"UPPER", 1, 1, true}, Row{u"ACOS", 1, 1, false}, Row{u"STR", 1, 4, true},
                       Row{u"SUBSTR", 2, 3, true}, Row{u"LEN", 1, 1, true}, Row{u"CALL", 0, 7, false},
                       Row{u"FV", 3, 3, true}, Row{u"ENUMERATE", 1, 1, false}}) {
    const BuiltinFunction* f = FindBuiltinFunction(FunctionNumber(r.name));
    ASSERT_NE(f, nullptr) << Narrow(r.name);
    EXPECT_EQ(f->minArgs, r.min) << Narrow(r.name);
    EXPECT_EQ(f->maxArgs, r.max) << Narrow(r.name);
    EXPECT_EQ((f->flags & kFunctionEngineExpressible) != 0, r.engine) << Narrow(r.name);
  }
  EXPECT_EQ(FindBuiltinFunction(kBuiltinFunctionRows), nullptr);
}

using FunctionCalls = BuiltinTest;

// Every handler, built or still waiting for its family, consumes exactly its
// arguments and leaves one result, or raises an error by number.
TEST_F(FunctionCalls, EveryRowLeavesOneResultForItsArguments) {
  // FUNIQUE() makes its file in the folder for temporary files: here one of
  // the test's own, gone with it.
  const testing::ScratchFolder scratch("calls");
  const char* tmp = std::getenv("TMP");
  const std::optional<std::string> savedTmp = tmp ? std::optional<std::string>(tmp) : std::nullopt;
  setenv("TMP", scratch.Text().c_str(), 1);
  for (unsigned n = 0; n < kBuiltinFunctionRows; ++n) {
    const BuiltinFunctionRow& row = BuiltinFunctionTable[n];
    for (unsigned count : {unsigned(row.minArgs), unsigned(row.maxArgs)}) {
      for (uint8_t kind : {kTypeNull, kTypeLogical}) {
        const std::vector<Val> args(count, kind == kTypeNull ? Null() : L(false));
        const Outcome out = CallBuiltin(n, args);
        if (out.error == 0) {
          EXPECT_TRUE(out.balanced) << Narrow(row.name) << " with " << count << " arguments";
        }
      }
    }
  }
  if (savedTmp) setenv("TMP", savedTmp->c_str(), 1);
  else unsetenv("TMP");
  EXPECT_EQ(Regs.sp, Regs.fp);
}

// A function whose family is not built yet stops with error 198 naming it.
TEST_F(FunctionCalls, FamiliesNotYetBuiltRaiseErrorNamingThem) {
  struct Case {
    const char16_t* name;
    std::vector<Val> args;
  };
  for (const Case& c : {Case{u"ORDER", {}}, Case{u"TAGCOUNT", {}}, Case{u"DATABASE", {}}, Case{u"USERNAME", {}},
                        Case{u"ACCESS", {}}}) {
    const Outcome out = Call(c.name, c.args);
    EXPECT_EQ(out.error, 198u) << Narrow(c.name);
    EXPECT_EQ(out.errorArgument, u"(" + std::u16string(c.name) + u")");
  }
}

// Without a work-area layer every work area is unused: the record functions
// answer as they do for an unused area.
TEST_F(FunctionCalls, RecordFunctionsOfAnUnusedWorkArea) {
  ExpectValue(Call(u"RECCOUNT", {}), I(0), "RECCOUNT");
  ExpectValue(Call(u"RECNO", {}), I(0), "RECNO");
  ExpectValue(Call(u"EOF", {}), L(false), "EOF");
  ExpectValue(Call(u"DBF", {}), S(u""), "DBF");
  ExpectValue(Call(u"FIELD", {I(1)}), S(u""), "FIELD");
  ExpectValue(Call(u"SELECT", {}), I(1), "SELECT");
  ExpectValue(Call(u"WORKAREA", {}), I(1), "WORKAREA");
}

// A damaged compiled file may call a function with fewer values than it
// reads, or with a count word outside its limits: refused before the handler
// reads past the frame.
TEST_F(FunctionCalls, ArgumentsMissingFromTheFrameAreRefused) {
  EXPECT_EQ(Call(u"LEFT", {S(u"abc")}).error, 147u);
  EXPECT_EQ(Call(u"SUBSTR", {S(u"abc")}).error, 147u);
  EXPECT_EQ(Call(u"SUBSTR", {S(u"abc"), I(1), I(1), I(1)}).error, 147u);
  EXPECT_EQ(Regs.sp, Regs.fp);
}

// WBITMAP() does nothing by design: it answers false.
TEST_F(FunctionCalls, WbitmapAnswersFalse) {
  ExpectValue(Call(u"WBITMAP", {I(1), I(2)}), L(false), "WBITMAP");
}

TEST(OnOffSettings, NumbersKeywordsAndAliases) {
  const char16_t* const keywords[kOnOffSettingCount] = {
      u"AUTOSAVE", u"CARRY", u"CENTURY", u"CONFIRM", u"CUAENTER", u"CURRENCY", u"DELETED", u"DELIMITERS",
      u"ENCRYPTION", u"EXACT", u"EXCLUSIVE", u"FIELDS", u"HOURS", u"LDCONVERT", u"LOCK", u"NEAR",
      u"SAFETY", u"TALK", u"UNIQUE", u"SET", u"ALTERNATE", u"BELL", u"CATALOG", u"CONSOLE",
      u"COVERAGE", u"CURSOR", u"DESIGN", u"DEVELOPMENT", u"ECHO", u"ESCAPE", u"FEED", u"FULLPATH",
      u"HEADINGS", u"HELP", u"LDCHECK", u"PRINTER", u"SPACE", u"STEP", u"TITLE", u"INTDEBUG",
      u"DBCSSTR", u"LDAUTOCHANGE", u"LD19AS13", u"LDNOCHANGE", u"AUTONULLFIELDS", u"ALIAS"};
  for (int n = 0; n < kOnOffSettingCount; ++n) {
    EXPECT_EQ(OnOffSettingKeyword(n), std::u16string_view(keywords[n])) << n;
    EXPECT_EQ(OnOffSettingOfKeyword(keywords[n], false), n) << n;
  }
  EXPECT_EQ(OnOffSettingOfKeyword(u"KANJISTR", true), kSetDbcsStr);
  EXPECT_EQ(OnOffSettingOfKeyword(u"KANJISTR", false), -1);  // never a settings-file key
  EXPECT_EQ(OnOffSettingOfKeyword(u"DECIMALS", true), -1);
  EXPECT_TRUE(OnOffSettingKeyword(46).empty());

  // The last setting has its place in the SET state's array.
  const int32_t saved = GetSetState().switches[kSetAlias];
  GetSetState().switches[kSetAlias] = 1;
  EXPECT_TRUE(OnOffSettingIsOn(kSetAlias));
  GetSetState().switches[kSetAlias] = saved;
}

}  // namespace
}  // namespace vorn::test
