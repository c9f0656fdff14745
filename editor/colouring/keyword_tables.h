// The keyword tables of the colouring languages: the built-in tables of C
// and C++, SQL and Java (class 2, entries {-1, 0, word}, in their given
// order) and the programming language's table, built once per process from
// the compiler's token table (the keyword and built-in-function names that
// can begin a statement or name a function). The kernel hashes a table in
// place when a language is defined with it.
#pragma once

#include "editor/kernel/kernel_api.h"

namespace vorn::editor {

inline constexpr uint8_t kKeywordClass = 2;
// Tokens of the token table that the programming language's table may take.
inline constexpr int kProgramKeywordSlots = 879;

KeywordTable* CKeywordTable();
KeywordTable* SqlKeywordTable();
KeywordTable* JavaKeywordTable();

// The programming language's table: built on the first call after it was
// released, shared by every registration; ReleaseProgramKeywordTable undoes
// one registration and empties the table after the last.
KeywordTable* AcquireProgramKeywordTable();
void ReleaseProgramKeywordTable();

}  // namespace vorn::editor
