// Every statement keyword of the token table compiles the same in every short
// form that the lexer turns into it (a prefix of four or more letters, or the
// table's own short entries), on the command line and in a program file.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/compiler/code_listing.h"

#include "engine/compiler/lexer.h"
#include "engine/compiler/token_table.h"
#include "host/os/text.h"

namespace vorn {
namespace {

struct Outcome {
  unsigned error = 0;
  std::vector<uint8_t> code;
  std::vector<uint8_t> literals;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
  *out << "error " << o.error << ", code";
  for (size_t i = 0; i + 1 < o.code.size(); i += 2) *out << ' ' << (o.code[i] | o.code[i + 1] << 8);
  *out << ", " << o.literals.size() << " literal bytes";
}

// The operands the statements are tried with: each keyword meets forms it
// takes and forms it refuses, and both must come out the same.
const char16_t* const kOperands[] = {
    u"", u" x", u" a WITH 1", u" FOR .T.", u" FROM x", u" TO x", u" ALL", u" CINT f(CINT)",
};

// The checks, over the fixture of a command line or of a program file.
template <class Fixture>
class ShortFormChecks : public Fixture {
 protected:
  Outcome CompileFresh(const std::u16string& line) {
    ReleaseCodeBufferMemory();
    CodeGen() = CodeGenState{};
    Compiler() = CompilerState{};
    NewCodeBuffer(4080);
    BeginCodeBlock(4076);
    this->text_ = line;
    Outcome out;
    try {
      CompileLine(this->text_.c_str(), 7);
    } catch (const RuntimeError& e) {
      out.error = e.number;
    } catch (const CEndIntExecException& e) {
      out.error = 100000 + static_cast<unsigned>(e.code);
    }
    const CodeGenState& g = CodeGen();
    out.code.assign(g.codeStart, g.codeStart + g.position);
    out.literals.assign(g.codeEnd - g.literalSize, g.codeEnd);
    return out;
  }

  // The statement keyword a word lexes to at the start of a statement.
  static int StatementWordCode(const std::u16string& word) {
    std::u16string line = word;
    const char16_t* p = line.c_str();
    TokenRecord tokens[8];
    TokenRecord* out = tokens;
    TheLexerState().maxTokens = 8;
    LexToken(p, out, kStatementLexFlags);
    return StatementKeyword(static_cast<int>(tokens[0].code));
  }

  void CheckAllKeywords() {
    int shortFormsTried = 0;
    for (int keyword = 0; keyword < kKeywordCount; ++keyword) {
      const uint16_t attribute = TokenTable[keyword].attribute;
      if (!(attribute & kAttrStatement) || !(attribute & kAttrFullForm)) continue;
      if (StatementKeyword(keyword) != keyword) continue;  // itself a short form (ENDT, REST)
      const std::u16string full = TokenTable[keyword].name;
      for (const char16_t* operands : kOperands) {
        const Outcome expected = CompileFresh(full + operands);
        // Every statement keyword has its statement routine, but for the
        // words that the language gives no statement of their own (they go
        // to the identifier statement, which refuses them).
        if (keyword != kTokArray && keyword != kTokDblink && keyword != kTokMember) {
          EXPECT_NE(expected.error, 54u) << Utf16ToUtf8(full + operands);
        }
        for (size_t length = 4; length < full.size(); ++length) {
          const std::u16string word = full.substr(0, length);
          if (StatementWordCode(word) != keyword) continue;  // the lexer gives another keyword
          ++shortFormsTried;
          EXPECT_EQ(CompileFresh(word + operands), expected)
              << Utf16ToUtf8(word + operands) << " compiles otherwise than " << Utf16ToUtf8(full + operands);
        }
      }
    }
    // REPL, LOCA, UNLO, CONVER, EXTE, REST, PRINT, ENDT and the others.
    EXPECT_GT(shortFormsTried, 100);
  }
};

TEST(StatementShortFormTable, EveryShortStatementEntryHasItsKeyword) {
  for (int code = 0; code < kKeywordCount; ++code) {
    const uint16_t attribute = TokenTable[code].attribute;
    if (!(attribute & kAttrStatement) || (attribute & kAttrFullForm)) continue;
    const int keyword = StatementKeyword(code);
    ASSERT_NE(keyword, code) << Utf16ToUtf8(TokenTable[code].name);
    const std::u16string word = TokenTable[code].name, name = TokenTable[keyword].name;
    EXPECT_EQ(name.substr(0, word.size()), word) << Utf16ToUtf8(word);
    EXPECT_TRUE(TokenTable[keyword].attribute & kAttrStatement) << Utf16ToUtf8(name);
  }
  EXPECT_EQ(StatementKeyword(kTokEndT), kTokEndText);
  EXPECT_EQ(StatementKeyword(kTokRest), kTokRestore);
  EXPECT_EQ(StatementKeyword(kTokEndC), kTokEndCase);
  EXPECT_EQ(StatementKeyword(kTokLoca), kTokLocate);
}

using StatementShortForms = ShortFormChecks<testing::LineCompileTest>;
using StatementShortFormsInAProgram = ShortFormChecks<testing::ProgramFileCode>;

TEST_F(StatementShortForms, OnTheCommandLine) { CheckAllKeywords(); }
TEST_F(StatementShortFormsInAProgram, InAProgramFile) { CheckAllKeywords(); }

}  // namespace
}  // namespace vorn
