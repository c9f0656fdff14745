#include "engine/compiler/output_statements.h"

#include "engine/compiler/codegen.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"

namespace vorn {

namespace {

// Item clauses: keyword, frame position, bit of the item's clause flags.
struct ItemClause {
  int token;
  int position;
  int bit;
};
constexpr ItemClause kItemClauses[] = {
    // token               position  bit
    {kTokPicture,    1,        0x02},  // PICTURE
    {kTokFunction,   2,        0x04},  // FUNCTION
    {kTokAtWord,         3,        0x08},  // AT
    {kTokStyle,      4,        0x10},  // STYLE
};
constexpr int kAtBit = 0x08;

// Restores the emission switch, the cursor and the macro flag of a trial parse.
struct TrialParse {
  CompilerState& c = Compiler();
  int32_t emit = c.emit;
  int32_t macro = c.expressionMacro;
  TokenRecord* cursor = c.cursor;
  TrialParse() { c.emit = 0; }
  ~TrialParse() {
    c.emit = emit;
    c.expressionMacro = macro;
    c.cursor = cursor;
  }
};

// Parses a plain comma list (a final empty item allowed); answers whether it
// reached the end of the statement. Emits nothing.
bool ItemsArePlain() {
  TrialParse trial;
  for (;;) {
    CompileExpression();
    if (CurrentToken() != kTokComma) break;
    Next();
    if (AtEndOfStatement()) break;
  }
  return AtEndOfStatement();
}

// The plain items and their count; an empty item after a final "," is an
// empty string; a lone macro that expands to a list counts itself.
void CompilePlainItems() {
  CompilerState& c = Compiler();
  const int32_t savedMacro = c.expressionMacro;
  if (!c.statementMacro) c.statementMacro = savedMacro;
  c.expressionMacro = 0;
  CompileExpression();
  if (c.expressionMacro && CurrentToken() != kTokComma && c.emit && LastOpcode() == OP_RT_EVAL_TEXT) {
    SetLastOpcode(OP_RT_EVAL_TEXT_LIST);
  } else {
    int count = 1;
    while (CurrentToken() == kTokComma) {
      Next();
      ++count;
      if (AtEndOfStatement()) {
        EmitCode(OP_PUSH_PLACEHOLDER);
        break;
      }
      CompileExpression();
    }
    EmitCode(OP_PUSH_SMALL_INT, {count});
  }
  if (savedMacro) c.expressionMacro = savedMacro;
}

const ItemClause* ClauseAtCursor() {
  for (const ItemClause& clause : kItemClauses)
    if (CurrentToken() == clause.token) return &clause;
  return nullptr;
}

// Items with clauses: per item its value, a frame of four cells that the
// clauses fill, and the clause bits; then the count.
void CompileFormattedItems(int flags) {
  int count = 0;
  for (;;) {
    if (AtEndOfStatement())
      EmitCode(OP_PUSH_PLACEHOLDER);
    else
      CompileExpression();
    EmitCode(OP_RESERVE_4);
    int bits = 0;
    while (const ItemClause* clause = ClauseAtCursor()) {
      if (bits & clause->bit) ParseErrorArg(98, TokenText(*Cursor()));
      Next();
      CompileExpression();
      EmitCount(clause->position);
      bits |= clause->bit;
    }
    EmitCode(OP_PUSH_SMALL_INT, {bits});
    if (count == 0 && (bits & kAtBit)) flags |= kAtBit;
    ++count;
    if (CurrentToken() != kTokComma) break;
    Next();
  }
  ExpectEndOfStatement();
  EmitCode(OP_PUSH_SMALL_INT, {count});
  EmitCode(OP_PRINT_FORMATTED, {flags, Line()});
}

// ? (flags 1: a new line first) and ?? (flags 0).
void CompilePrint(int flags) {
  if (AtEndOfStatement()) {
    EmitCode(OP_PUSH_SMALL_INT, {0});
    EmitCode(OP_PRINT, {flags, Line()});
    return;
  }
  if (ItemsArePlain()) {
    CompilePlainItems();
    EmitCode(OP_PRINT, {flags, Line()});
    return;
  }
  CompileFormattedItems(flags);
}

void CompileQuestion() { CompilePrint(1); }
void CompileDoubleQuestion() { CompilePrint(0); }

// ??? expr: raw output to the printer.
void CompileTripleQuestion() {
  CompileExpression();
  ExpectEndOfStatement();
  EmitCode(OP_PRINT_RAW, {Line()});
}

// EJECT and EJECT PAGE.
void CompileEject() {
  if (CurrentToken() == kTokPage) {
    Next();
    ExpectEndOfStatement();
    EmitCode(OP_EJECT_PAGE, {Line()});
    return;
  }
  ExpectEndOfStatement();
  EmitCode(OP_EJECT, {Line()});
}

SourceLineReader& Reader() {
  static SourceLineReader reader;
  return reader;
}

void RequireProgramFile() {
  if (!CurrentRunContext()->Has(RunFlag::Compiling) || !Reader()) ParseError(RunTimeCompile() ? 153 : 115);
}

// The first blank-delimited word of a line is ENDTEXT (or a short form of it).
bool IsEndTextLine(const std::u16string& line) {
  const size_t start = line.find_first_not_of(u" \t");
  if (start == std::u16string::npos) return false;
  size_t end = line.find_first_of(u" \t", start);
  if (end == std::u16string::npos) end = line.size();
  const std::u16string word = line.substr(start, std::min<size_t>(end - start, 255));
  const int code = KeywordOfText(word.c_str());
  return code >= 0 && StatementKeyword(code) == kTokEndText;
}

// TEXT: each following line up to ENDTEXT is printed as it stands.
void CompileText() {
  RequireProgramFile();
  ExpectEndOfStatement();
  std::u16string line;
  uint16_t number = 0;
  for (;;) {
    if (!Reader()(line, number)) ParseError(93);
    C().currentLine = number;
    if (IsEndTextLine(line)) return;
    // A full code block starts the next one with this line.
    TakeStatementStartCopies();
    for (;;) {
      try {
        const uint16_t literal = InternCodeString(line.c_str(), static_cast<uint32_t>(line.size()));
        EmitCode(OP_TEXT_LINE, {literal, number});
        break;
      } catch (const CEndParsingException& e) {
        if (e.code != ParseRestart::NextBlock) throw;
      }
    }
  }
}

// ENDTEXT without TEXT.
void CompileEndText() {
  if (!CurrentRunContext()->Has(RunFlag::Compiling)) ParseError(RunTimeCompile() ? 153 : 115);
  ParseError(92);
}

}  // namespace

void SetSourceLineReader(SourceLineReader reader) { Reader() = std::move(reader); }

void RegisterOutputStatements() {
  RegisterStatementCompiler(kTokQuestion, CompileQuestion);
  RegisterStatementCompiler(kTokQuestion2, CompileDoubleQuestion);
  RegisterStatementCompiler(kTokQuestion3, CompileTripleQuestion);
  RegisterStatementCompiler(kTokEject, CompileEject);
  RegisterStatementCompiler(kTokText, CompileText);
  RegisterStatementCompiler(kTokEndText, CompileEndText);
}

}  // namespace vorn
