// The statement dispatcher: compiles the statements of one lexed line by
// their first token, through the statement compilers that each family
// registers by token code. Also the compiler's error model: parse errors by
// number, statements that need macro substitution compiled as text, restarts
// when a code block fills, and the statement source text kept for macro lines.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/compiler/lexer.h"

namespace vorn {

// Compiles the statement at the token cursor and those after ";" on the line.
// The line's text and number come from SetCompileLine.
void CompileStatement();
// Lexes one line into the compiler's token array and compiles it.
void CompileLine(const char16_t* text, uint16_t lineNumber);
void SetCompileLine(const char16_t* text, uint16_t lineNumber);
const char16_t* CurrentCompileLineText();

// ParseErrorArg, and the statement ends even when that returns.
[[noreturn]] void ParseError(unsigned n, std::u16string_view text = {});
// Normally does not return; returns only for warnings and when the run-time
// error handler lets the program go on.
void ParseErrorArg(unsigned n, std::u16string_view text);
void ReportCompileWarning(unsigned n, std::u16string_view text);
// Warning 200 for a statement the skip flag drops, with its cause.
void ReportSkippedStatement();
void ExpectEndOfStatement();
// Block statements that allow trailing text with warning 202.
void ExpectEndOfBlockStatement();
void EmitStatementText();
// Makes the current code position and compiler state the point that a full
// code block rolls back to (code emitted between statements takes it first,
// so that a new block drops only that code).
void TakeStatementStartCopies();
void EmitStatementAsText();

// Statement compilers, entered with the cursor on the token after the keyword
// (or on the first token for the identifier, expression and number routines).
using StatementCompiler = void (*)();
void RegisterStatementCompiler(int tokenCode, StatementCompiler routine);
// The routine registered for a keyword, null when it starts no statement
// (the reference page lists the commands from it).
StatementCompiler StatementCompilerOf(int tokenCode);
// The routines of the table rows that stand for many tokens.
void SetIdentifierStatementCompiler(StatementCompiler routine);
void SetExpressionStatementCompiler(StatementCompiler routine);
void SetNumberStatementCompiler(StatementCompiler routine);

// Token helpers for statement compilers.
inline TokenRecord* Cursor();
inline int CurrentToken();
bool AtEndOfStatement();
// Whether a token ends the statement (end of line or ";").
bool AtEndOfStatementAt(const TokenRecord* t);
// The end of an expression or name given as text at run time: the text's
// end, or a closing ";" with nothing after it (text after a ";" would be
// dropped unseen, so it does not count as an end).
bool AtEndOfTextAt(const TokenRecord* t);
std::u16string TokenText(const TokenRecord& t);
// A token's source as written: a string with its delimiters, a braces
// token with its braces, a logical with its dots.
const char16_t* TokenSourceStart(const TokenRecord& t);
const char16_t* TokenSourceEnd(const TokenRecord& t);
std::u16string TokenSourceText(const TokenRecord& t);
// The source from a token's start to the end of its text, trailing blanks
// dropped: what an error about text left over shows.
std::u16string TokenSourceRest(const TokenRecord& t);

// The lexer flags of a statement line: statement start and macro splitting.
constexpr unsigned kStatementLexFlags = kLexStatementStart | kLexSplitMacros;

// The compiler's token array (640 records).
constexpr int kTokenArraySize = 640;
TokenRecord* TokenArray();

}  // namespace vorn

#include "engine/compiler/codegen.h"

namespace vorn {
inline TokenRecord* Cursor() { return Compiler().cursor; }
inline int CurrentToken() { return static_cast<int>(Compiler().cursor->code); }
}  // namespace vorn
