/*
 * Compiles code that the surrounding code jumps over, and pushes source text as string values.
 * CompileInlineBlockWith lays down the jump, the body and its end marks and answers the entry
 * address; CompileBraceLiteral lexes a {} token a second time and turns it into an array or a code
 * block, which takes both its source text and such a block. The routines share the compiler state,
 * the token array and the lexer state, so each saves what it changes and puts it back.
 * expressionMacro is the exception: it carries the news of a macro out to the caller.
 */
#include "engine/compiler/inline_blocks.h"

#include <string>
#include <vector>

#include "engine/compiler/codegen.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"
#include "engine/interp/scope_guard.h"

namespace vorn {

namespace {

constexpr unsigned kTraitCodeblock = 16, kTraitElement = 64, kTraitMacroName = 4;

// Cuts the text straight from the source line, from the start of the first token to the end of the
// last, so blanks and quotes between them survive. An empty span gives an empty text, and a span
// without usable source positions gives the first token's text alone.
std::u16string SpanText(const TokenRecord* first, const TokenRecord* afterLast) {
  if (first >= afterLast) return std::u16string();
  const char16_t* start = TokenSourceStart(*first);
  const char16_t* end = TokenSourceEnd(*(afterLast - 1));
  if (!start || !end || end < start) return TokenText(*first);
  return std::u16string(start, static_cast<size_t>(end - start));
}

void EmitText(const std::u16string& text) {
  EmitCode(OP_PUSH_LITERAL, {InternCodeString(text.data(), static_cast<uint32_t>(text.size()))});
}

// Text the braces hold past what was compiled is refused, never dropped:
// assignment is a statement, so {|| n := 5} compiles "n" and stops at ":=",
// and running only that would answer n and assign nothing. A code block's
// lone closing ";" drops nothing and stays accepted.
void ExpectEndOfBraces(bool closingSemicolon) {
  const TokenRecord* rest = C().cursor;
  if (Code(rest) == kTokEol) return;
  if (closingSemicolon && Code(rest) == kTokSemicolon && Code(rest + 1) == kTokEol) return;
  // The error quotes everything left over: {|| n := 5} reports ":= 5".
  const TokenRecord* end = rest;
  while (Code(end) != kTokEol) ++end;
  ParseErrorArg(97, SpanText(rest, end));
}

bool SpanHasMacro(const TokenRecord* first, const TokenRecord* afterLast) {
  for (const TokenRecord* t = first; t < afterLast; ++t)
    if (IsMacroPiece(Code(t))) return true;
  return false;
}

}  // namespace

std::u16string SourceText(const TokenRecord* first, const TokenRecord* afterLast) {
  return SpanText(first, afterLast);
}

void EmitTextLiteral(const std::u16string& text) { EmitText(text); }

uint16_t CompileInlineBlock(unsigned flags) { return CompileInlineBlockWith(flags, nullptr); }

// Layout: a jump, the end mark with the block's number, a push of the traits word, the entry, the
// body, the same end mark, and then the jump's target. The traits word lies directly before the
// entry but is known only after the body, so it starts as 0 and is patched at the end.
uint16_t CompileInlineBlockWith(unsigned flags, void (*body)()) {
  CompilerState& c = C();
  int number = c.inlineBlockCounter++;
  int32_t savedMacro = c.expressionMacro;
  // The next line clears expressionMacro, so a macro met earlier in the statement is first noted
  // in statementMacro.
  if (!c.statementMacro) c.statementMacro = savedMacro;
  c.expressionMacro = 0;
  c.expressionTraits = 0;
  uint16_t jump = EmitJumpPlaceholder(0);
  EmitCode(OP_END_OF_NESTED_CODE, {number});
  uint16_t traitsOperand = static_cast<uint16_t>(EmitCode(OP_PUSH_SMALL_INT, {0}) - 2);
  uint16_t entry = CodeGen().position;
  if ((flags & kInlineParameters) && Tok() == kTokBar) {
    Next();
    if (Tok() != kTokBar) {
      // |a, b| pushes the two names and then their count, 2; an empty || emits nothing.
      EmitCode(OP_PUSH_SMALL_INT, {CompileCommaSeparated(CompileNameOperand)});
      EmitCode(OP_PARAMETERS, {0, c.currentLine});
      if (Tok() != kTokBar) {
        // Tokens that end right after the opening bar give error 63, a list that lacks its closing
        // bar gives 67.
        if (Code(c.cursor - 1) == kTokBar) ParseError(63);
        ParseErrorArg(67, u"|");
      }
    }
    Next();
  }
  if ((flags & kInlineStatements) && Tok() == kTokSemicolon) {
    Next();
    if (Tok() == kTokStrA || Tok() == kTokStrQ || Tok() == kTokLBracket) ParseError(63);
    // The statements after ";" compile as statements of their own.
    CompilerState saved = c;
    // The inner statements take their own statement starts; an overflow
    // goes back to the start of the statement that holds the block.
    const uint16_t savedStatementPosition = CodeGen().statementPosition;
    const uint16_t savedStatementLiteralSize = CodeGen().statementLiteralSize;
    const char16_t* savedLine = CurrentCompileLineText();
    // The inner LexToken writes into the same global token array that holds the outer line, so the
    // whole array is copied out first.
    std::vector<TokenRecord> tokens(TokenArray(), TokenArray() + kTokenArraySize);
    // The inner tokens point into this copy, which therefore has to live until the outer tokens
    // are back.
    std::u16string body = c.cursor->text ? std::u16string(TokenSourceStart(*c.cursor)) : std::u16string();
    unsigned noted = 0;
    {
      RunContextScope rc;
      rc->Set(RunFlag::EmbeddedStatement);
      try {
        const char16_t* text = body.c_str();
        TokenRecord* out = TokenArray();
        TheLexerState().macroReferences = false;
        LexToken(text, out, kStatementLexFlags);
        c.cursor = TokenArray();
        c.firstToken = TokenArray();
        SetCompileLine(body.c_str(), saved.currentLine);
        CompileStatement();
        EmitCode(OP_END_OF_BODY, {0});
      } catch (const CEndParsingException& e) {
        // No room left in this code block: the holding statement moves on
        // (149 is what the end of the block's compile takes for that).
        noted = e.code == ParseRestart::NextBlock && CodeGen().objectFileMode ? 149 : 63;
      } catch (const RuntimeError& e) {
        noted = e.number;
      } catch (...) {
        // An exception of another kind leaves through here, and the outer statement's state has to
        // be whole before it travels on.
        std::copy(tokens.begin(), tokens.end(), TokenArray());
        CodeGen().statementPosition = savedStatementPosition;
        CodeGen().statementLiteralSize = savedStatementLiteralSize;
        c = saved;
        SetCompileLine(savedLine, saved.currentLine);
        throw;
      }
    }
    std::copy(tokens.begin(), tokens.end(), TokenArray());
    CodeGen().statementPosition = savedStatementPosition;
    CodeGen().statementLiteralSize = savedStatementLiteralSize;
    // Blocks nested in the body have taken numbers of their own. If this block is 3 and two nested
    // ones took 4 and 5, the saved state would bring the counter back to 4 and hand out 4 again,
    // so the advanced value 6 is kept.
    int counter = c.inlineBlockCounter;
    c = saved;
    c.inlineBlockCounter = counter;
    SetCompileLine(savedLine, saved.currentLine);
    while (Code(c.cursor) != kTokEol) Next();
    // Comes after the restore, so a noted error is handled with the holding statement's line and
    // tokens in place.
    EndOutOfLineCompile(noted);
  } else if (body) {
    body();
  } else if (flags & kInlineList) {
    CompileExpressionList();
  } else {
    CompileExpression();
  }
  EmitCode(OP_END_OF_NESTED_CODE, {number});
  PatchCodeWord(jump, CodeGen().position);
  uint32_t traits = c.expressionTraits;
  if (c.expressionMacro) traits |= kTraitMacroName;
  // The element trait alone leaves the word at 0; with another trait the whole value is written,
  // as 64 + 16 = 80 for an element and a code block.
  if ((traits & ~kTraitElement) || c.expressionMacro) PatchCodeWord(traitsOperand, static_cast<int>(traits));
  // The caller's macro mark returns only if the block had none; a macro inside the block stays
  // visible outside it.
  if (!c.expressionMacro) c.expressionMacro = savedMacro;
  return entry;
}

// Compiles the expression with code output switched off, then puts the cursor back.
// expressionMacro is not restored: it ends up holding the answer.
bool ExpressionHasMacro() {
  CompilerState& c = C();
  {
    SaveAndRestore<TokenRecord*> cursor(c.cursor);
    SaveAndRestore<int32_t> noCode(c.emit, 0);
    c.expressionMacro = 0;
    CompileInlineBlock(0);
  }
  return c.expressionMacro != 0;
}

// A first compile without output finds where the expression ends and which traits it has. Text
// without macros becomes one literal, and text with the element trait one expanded literal;
// otherwise the text is put together from its pieces at run time. In each case the cursor ends
// behind the expression.
bool EmitExpressionText(bool list, TokenRecord* first) {
  CompilerState& c = C();
  int32_t savedMacro = c.expressionMacro;
  c.expressionMacro = 0;
  c.expressionTraits = 0;
  TokenRecord* start = c.cursor;
  {
    SaveAndRestore<int32_t> noCode(c.emit, 0);
    if (list)
      CompileExpressionList();
    else
      CompileExpression();
  }
  TokenRecord* end = c.cursor;
  bool macro = SpanHasMacro(first ? first : start, end);
  std::u16string text = SpanText(first ? first : start, end);
  if (!macro) {
    c.expressionMacro = savedMacro;
    EmitText(text);
    return false;
  }
  c.expressionMacro = 1;
  if (c.expressionTraits & kTraitElement) {
    EmitCode(OP_PUSH_EXPANDED_LITERAL, {InternCodeString(text.data(), static_cast<uint32_t>(text.size()))});
    return true;
  }
  // The text is built at run time: the pieces as double-quoted string macros.
  std::vector<TokenRecord> saved(start, end);
  for (TokenRecord* t = start; t < end; ++t) {
    if (Code(t) == kTokMacro || Code(t) == kTokMacro + 2) t->code = kTokMacroQuote;
    else if (Code(t) == kTokMacro + 1 || Code(t) == kTokMacro + 3) t->code = kTokMacro + 8;
  }
  TokenRecord* resume = end;
  c.cursor = start;
  {
    // The original token codes come back even when a piece throws, because CompileBraceLiteral
    // reads the same tokens again.
    ScopeExit putBack([&] { std::copy(saved.begin(), saved.end(), start); });
    while (c.cursor < end) CompileMacroStringPieces(false);
  }
  c.cursor = resume;
  return true;
}

namespace {

// The text from `first` to the end of the statement (or up to `to`); with
// `firstAs`, the first token's text is replaced by it.
void EmitRestText(TokenRecord* to, TokenRecord* first, std::u16string_view firstAs) {
  CompilerState& c = C();
  if (to)
    c.cursor = to;
  else
    while (!AtEndOfStatement()) Next();
  TokenRecord* end = c.cursor;
  std::u16string text = SpanText(first, end);
  // Replaces as many characters as were written: for SELE the first 4 go and the full keyword
  // stands in their place.
  if (!firstAs.empty() && first < end) text = std::u16string(firstAs) + text.substr(first->length);
  if (!c.lineMacro || !SpanHasMacro(first, end)) {
    EmitText(text);
    return;
  }
  // The text as written, with each name macro's text put in its place at
  // run time: literal runs (blanks included) and macro texts, joined.
  int pieces = 0;
  // Joins as it goes, so one value remains: "a &b c" pushes "a ", the text of b and " c", with a
  // join after the second and the third.
  auto pushText = [&](const std::u16string& piece) {
    EmitText(piece);
    if (pieces++) EmitCode(OP_JOIN_TEXTS);
  };
  auto push = [&](const char16_t* from, const char16_t* to) {
    if (!from || !to || to <= from) return;
    pushText(std::u16string(from, static_cast<size_t>(to - from)));
  };
  const char16_t* at = TokenSourceStart(*first);
  if (!firstAs.empty()) {
    pushText(std::u16string(firstAs));
    at = TokenSourceEnd(*first);
  }
  for (TokenRecord* t = first; t < end; ++t) {
    if (!IsNameMacro(Code(t))) continue;
    // A macro token's text may start behind its "&"; the next loop steps back over it so that it
    // does not land in the literal run.
    const char16_t* macroStart = TokenSourceStart(*t);
    while (macroStart && macroStart > at && macroStart[-1] == u'&') --macroStart;
    push(at, macroStart);
    std::u16string name = TokenText(*t);
    while (!name.empty() && (name.front() == u'&' || name.front() == u':')) name.erase(0, 1);
    while (!name.empty() && (name.back() == u'.' || name.back() == u':')) name.pop_back();
    EmitCode(OP_PUSH_MACRO_TEXT, {InternNameString(name)});
    if (pieces++) EmitCode(OP_JOIN_TEXTS);
    at = TokenSourceEnd(*t);
  }
  push(at, TokenSourceEnd(*(end - 1)));
  // The opcode that follows expects one value, so even an empty span pushes an empty text.
  if (!pieces) EmitText(u"");
  c.cursor = end;
  c.expressionMacro = 1;
}

}  // namespace

void EmitStatementRestText(TokenRecord* to, TokenRecord* first) { EmitRestText(to, first, {}); }

void EmitSqlStatementText(TokenRecord* to, TokenRecord* keyword) {
  // The database engine reads the statement's keyword: one written short
  // (SELE, VALIDA, COMM) goes to it in full.
  const int code = Code(keyword);
  std::u16string_view full;
  // A keyword of full length passes as written, whatever its letter case.
  if (code < kKeywordCount && keyword->text && keyword->length != std::char_traits<char16_t>::length(TokenTable[code].name))
    full = TokenTable[code].name;
  EmitRestText(to, keyword, full);
}

// Tells the kinds apart by their first tokens: {1, 2} is an array, {|x| ...} and {; ...} are code
// blocks. The cursor goes back to the brace token on every way out, and nothing at all happens
// while code output is off.
void CompileBraceLiteral() {
  CompilerState& c = C();
  if (!c.emit) return;
  std::u16string text = TokenText(*c.cursor);
  std::vector<TokenRecord> tokens(kTokenArraySize);
  TokenRecord* savedCursor = c.cursor;
  TokenRecord* savedFirst = c.firstToken;
  int32_t savedLineMacro = c.lineMacro, savedWith = c.inWith, savedTry = c.tryContext, savedCtor = c.constructorOpen;
  // The contents are compiled as if outside any WITH, TRY or constructor; restore brings these
  // marks back.
  c.inWith = c.tryContext = c.constructorOpen = 0;
  auto restore = [&] {
    c.cursor = savedCursor;
    c.firstToken = savedFirst;
    c.lineMacro = savedLineMacro;
    c.inWith = savedWith;
    c.tryContext = savedTry;
    c.constructorOpen = savedCtor;
  };
  try {
    const char16_t* p = text.c_str();
    TokenRecord* out = tokens.data();
    // The lexer sets this mark but does not clear it, so it is reset here to speak for these
    // braces alone.
    TheLexerState().macroReferences = false;
    LexToken(p, out, kStatementLexFlags | kLexSplitMacros);
    // The line's lexer saw the braces as one token: their own lexing tells
    // whether they hold macro references (a command line typed with a
    // "{|| &name}" block among other statements has no other sign of it).
    const bool lineMacro = c.lineMacro || TheLexerState().macroReferences;
    c.cursor = tokens.data();
    int32_t savedMacro = c.expressionMacro;
    c.expressionMacro = 0;
    TokenRecord* first = c.cursor;
    bool parameters = false;
    if (Tok() == kTokBar) {
      parameters = true;
      Next();
      // This pass only looks for what follows the parameters; the cursor returns to the first
      // token before the block is compiled.
      while (Tok() != kTokBar) {
        if (Tok() == kTokEol) {
          if (Code(c.cursor - 1) == kTokBar) ParseError(63);
          ParseErrorArg(67, u"|");
        }
        Next();
      }
      Next();
    }
    bool statements = Tok() == kTokSemicolon;
    if (!statements && !parameters) {
      // An array literal.
      if (c.lineMacro) {
        c.statementTextSlot[0] = CodeGen().position;
        EmitCode(OP_RECORD_STATEMENT_TEXT, {0});
      }
      c.cursor = first;
      CompileExpressionList();
      ExpectEndOfBraces(false);
      EmitCode(OP_PUSH_FUNCTION_POINTER, {InternNameString(u"ARRAY::ARRAY")});
      EmitCode(OP_PUSH_SMALL_INT, {0});
      EmitCode(OP_CALL, {0});
      EmitCode(OP_FILL_COLLECTION);
      c.expressionMacro = c.expressionMacro || savedMacro;
      restore();
      return;
    }
    // The source text is pushed before the block's address, the order in which OP_MAKE_CODEBLOCK
    // is given them.
    TokenRecord* end = tokens.data();
    while (Code(end) != kTokEol) ++end;
    if (statements)
      EmitStatementRestText(end, first);
    else
      EmitExpressionText(false, first);
    bool macro = SpanHasMacro(first, end);
    c.cursor = first;
    if (!macro) {
      c.expressionMacro = savedMacro;
      uint16_t entry = CompileInlineBlock(kInlineParameters | kInlineStatements);
      ExpectEndOfBraces(true);
      EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
      EmitCode(OP_MAKE_CODEBLOCK, {statements ? 1 : 0});
      // With a macro inside there is no compiled body: the block is made from texts. That works
      // for an empty || only; named parameters or a leading ";" together with a macro end in error
      // 63.
      c.expressionTraits |= kTraitCodeblock;
    } else if (lineMacro && Code(first) == kTokBar && Code(first + 1) == kTokBar) {
      c.cursor = first + 2;
      EmitExpressionText(false, first + 2);
      EmitCode(OP_MAKE_CODEBLOCK, {statements ? 1 : 0});
    } else {
      ParseError(63);
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void RegisterInlineBlocks() { SetBraceBlockCompiler(CompileBraceLiteral); }

}  // namespace vorn
