// Prints the tables the reference page is made from, one row a line, tab
// separated: every row of the built-in function table
//   F <number> <name> <synonyms> <short form> <min args> <max args>
// and every token that starts a statement once the compiler has registered
// its statement routines
//   S <token code> <token text> <full form: 1 or 0>
// scripts/make_reference.py reads this and the descriptions under
// docs/reference/ and writes docs/reference.md.
#include <cstdio>
#include <string>

#include "engine/builtins/function_table.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"

namespace {

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out += static_cast<char>(*text < 128 ? *text : '?');
  return out;
}

}  // namespace

int main() {
  using namespace vorn;
  for (unsigned n = 0; n < kBuiltinFunctionRows; ++n) {
    const BuiltinFunctionRow& row = BuiltinFunctionTable[n];
    std::printf("F\t%u\t%s\t%s\t%s\t%u\t%u\n", n, Narrow(row.name).c_str(), Narrow(row.synonyms).c_str(),
                Narrow(row.shortForm).c_str(), row.minArgs, row.maxArgs);
  }
  InitCompiler();
  for (int code = 0; code < kTokenCount; ++code) {
    if (!StatementCompilerOf(code)) continue;
    const bool fullForm = code >= kKeywordCount || (TokenTable[code].attribute & kAttrFullForm);
    std::printf("S\t%d\t%s\t%d\n", code, Narrow(TokenTable[code].name).c_str(), fullForm ? 1 : 0);
  }
  return 0;
}
