// The parse cursor: the short names the statement and expression compilers
// use for the compiler state, the code generator, the token under the cursor
// and the facts about token codes they all ask. One definition for every
// compiler unit (each had its own copy of these).
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/compiler/codegen.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/run_context.h"

namespace vorn {

inline CompilerState& C() { return Compiler(); }
inline CodeGenState& G() { return CodeGen(); }

// The token code of a record, and of the record under the cursor.
inline int Code(const TokenRecord* t) { return static_cast<int>(t->code); }
inline int Tok() { return CurrentToken(); }
inline void Next() { ++Compiler().cursor; }
// The source line of the statement being compiled.
inline int Line() { return Compiler().currentLine; }

// The code block being written and the position in it.
inline int Block() { return CodeGen().blockNumber; }
inline uint16_t Pos() { return CodeGen().position; }

// Compiling command text at run time (a macro, a code block from text).
inline bool RunTimeCompile() { return CurrentRunContext()->Has(RunFlag::NestedEval); }

// A piece of a macro: "&name" or "&name." in any of its forms.
inline bool IsMacroPiece(int code) { return code >= kTokMacro && code <= kTokMacro + 9; }
// A macro piece in its plain or colon form, which can stand for a name.
inline bool IsNameMacro(int code) { return code >= kTokMacro && code <= kTokMacro + 3; }
// A token that can be a name: an identifier, a call, a keyword, a quoted name.
inline bool NameToken(int code) {
  return code == kTokId || code == kTokUdf || code < kKeywordCount || code == kTokStrC;
}

// Items separated by ",", each compiled by `item`; answers their number.
template <class Item>
int CompileCommaSeparated(Item item) {
  int count = 0;
  for (;;) {
    item();
    ++count;
    if (Tok() != kTokComma) return count;
    Next();
  }
}

// A required token: taken when it is under the cursor; else 63 when the token
// before is that token already (it was given twice), else 67 naming the text.
inline void ExpectToken(int code, std::u16string_view text) {
  if (Tok() == code) {
    Next();
    return;
  }
  if (Code(Compiler().cursor - 1) == code) ParseError(63);
  ParseError(67, text);
}

}  // namespace vorn
