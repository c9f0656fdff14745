// Code that is not run where it stands: inline blocks (code-block bodies, the
// FOR and WHILE conditions of record commands) that the surrounding code
// jumps over and the interpreter runs on demand; expressions pushed as their
// source text; and the brace literals that are no date (code blocks and
// array literals).
#pragma once
#include <cstdint>
#include <string>

#include "engine/compiler/lexer.h"

namespace vorn {

// Flags of CompileInlineBlock.
constexpr unsigned kInlineList = 1, kInlineParameters = 2, kInlineStatements = 4;

// Compiles an inline block at the cursor; answers its entry point.
uint16_t CompileInlineBlock(unsigned flags);
// The same block with its code compiled by `body` in place of an expression.
uint16_t CompileInlineBlockWith(unsigned flags, void (*body)());
// Whether the expression at the cursor holds a macro substitution.
bool ExpressionHasMacro();
// Pushes the source text of the expression (or list) at the cursor, which
// starts at `first`; answers whether it held macros.
bool EmitExpressionText(bool list, TokenRecord* first);
// Pushes the text from `first` to the end of the statement (or up to `to`).
void EmitStatementRestText(TokenRecord* to, TokenRecord* first);
// The same for an SQL statement that the database engine reads, from its
// keyword on: a keyword written short is pushed in full.
void EmitSqlStatementText(TokenRecord* to, TokenRecord* keyword);
// The source text of the tokens [first, afterLast), and its push as a string literal.
std::u16string SourceText(const TokenRecord* first, const TokenRecord* afterLast);
void EmitTextLiteral(const std::u16string& text);
// The {} token at the cursor that is no date.
void CompileBraceLiteral();

void RegisterInlineBlocks();

}  // namespace vorn
