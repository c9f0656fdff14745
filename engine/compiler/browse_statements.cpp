#include "engine/compiler/browse_statements.h"

#include <string>

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/scope_guard.h"

namespace vorn {

namespace {

std::u16string Keyword() { return TokenText(*C().cursor); }

// ---- Colours

// Tokens of a colour run: names, "+", "/", "*" and the one-letter keywords.
bool ColourRunToken(const TokenRecord* t) {
  const int c = Code(t);
  if (c == kTokId || c == kTokPlus || c == kTokSlash || c == kTokStar) return true;
  return c < kKeywordCount && TokenTable[c].name[1] == 0;
}

bool StartsColourPiece(const TokenRecord* t) {
  return IsNameMacro(Code(t)) || ColourRunToken(t) || Code(t) < kKeywordCount;
}

// One colour setting from glued pieces, joined into one text: a macro
// name's value, a run of names and colour signs as written, a keyword's text.
// It ends after a run with "/", after a keyword, or where no glued piece
// follows.
void CompileColorSpec() {
  int pieces = 0;
  auto joined = [&] {
    if (pieces++) EmitCode(OP_JOIN_TEXTS);
  };
  if (!StartsColourPiece(C().cursor)) ParseErrorArg(97, Keyword());
  for (;;) {
    TokenRecord* t = C().cursor;
    const int c = Code(t);
    bool ends = false;
    if (IsNameMacro(c)) {
      std::u16string name = TokenText(*t);
      while (!name.empty() && (name.front() == u'&' || name.front() == u':')) name.erase(0, 1);
      while (!name.empty() && (name.back() == u'.' || name.back() == u':')) name.pop_back();
      EmitCode(OP_PUSH_MACRO_NAME, {InternNameString(name)});
      if (c == kTokMacro + 2 || c == kTokMacro + 3) EmitCode(OP_CHECK_NO_COLON);
      C().expressionMacro = 1;
      Next();
    } else if (ColourRunToken(t)) {
      TokenRecord* end = t + 1;
      ends = c == kTokSlash;
      while (!(end - 1)->spaceAfter && ColourRunToken(end)) {
        ends = ends || Code(end) == kTokSlash;
        ++end;
      }
      EmitTextLiteral(SourceText(t, end));
      C().cursor = end;
    } else {
      EmitTextLiteral(TokenText(*t));
      Next();
      ends = true;
    }
    joined();
    if (ends || (C().cursor - 1)->spaceAfter || AtEndOfStatement() || !StartsColourPiece(C().cursor)) return;
  }
}

// Up to three colour settings separated by ",", into positions first,
// first + 1 and first + 2; an empty item keeps its position.
void CompileColorList(int first) {
  for (int k = 0; k < 3; ++k) {
    if (Tok() == kTokComma) {
      Next();
      continue;
    }
    if (AtEndOfStatement() || !StartsColourPiece(C().cursor)) return;
    CompileColorSpec();
    MoveToPosition(first + k);
    if (Tok() != kTokComma) return;
    Next();
  }
}

// ---- Fields

// A calculated value: its text where a macro makes it known only at run
// time, else an inline block.
void CompileCalcExpression() {
  if (ExpressionHasMacro()) {
    EmitExpressionText(false, C().cursor);
    return;
  }
  EmitCode(OP_PUSH_CODE_ADDRESS, {CompileInlineBlock(0)});
}

// Whether a "/" or "\\" at t begins a field option (a width, a letter with
// "=", R), not a division.
bool StartsFieldOption(const TokenRecord* t) {
  if (Code(t) != kTokSlash && Code(t) != kTokBackslash) return false;
  const int letter = Code(t + 1);
  if (letter >= kTokNum && letter <= kTokExpNum) return true;
  if (letter == kTokR || letter == kTokF) return true;
  const bool takesValue = letter == kTokB || letter == kTokC || letter == kTokE || letter == kTokH ||
                          letter == kTokP || letter == kTokV || letter == kTokW;
  return takesValue && Code(t + 2) == kTokEq;
}

// Compiles a value of a field list: the expression ends before the next
// field option, which the field's "/" would otherwise divide by.
void CompileFieldValue(void (*compile)()) {
  TokenRecord* cut = nullptr;
  int depth = 0;
  for (TokenRecord* t = C().cursor; !AtEndOfStatementAt(t); ++t) {
    const int c = Code(t);
    if (c == kTokLParen || c == kTokLBracket) ++depth;
    if (c == kTokRParen || c == kTokRBracket) --depth;
    if (depth == 0 && StartsFieldOption(t)) {
      cut = t;
      break;
    }
  }
  if (!cut) return compile();
  const uint32_t code = cut->code;
  cut->code = kTokEol;
  struct PutBack {
    TokenRecord* at;
    uint32_t code;
    ~PutBack() { at->code = code; }
  } putBack{cut, code};
  compile();
}

// The options of a field that take a value after "=": how the value is
// compiled, its position in the field's frame, its bit, and the bit of a
// "/F" after it.
struct FieldOption {
  int letter;
  bool calculated;  // a calculated value (CompileCalcExpression), else an expression
  int position;
  unsigned bit;
  unsigned bitF;
};
constexpr FieldOption kFieldOptions[] = {
    // letter  calculated  position  bit     /F
    {kTokB,    true,       6,        0x40,   0x4000},  // B = low [, high]: high in 7, bit 0x80
    {kTokC,    false,      5,        0x800,  0},
    {kTokE,    false,      9,        0x200,  0},       // only after V
    {kTokH,    false,      3,        0x1000, 0},
    {kTokP,    false,      4,        0x10,   0},
    {kTokV,    true,       8,        0x100,  0x8000},
    {kTokW,    true,       2,        0x400,  0},
};

// The options of a field after "/" or "\\": a width, R, or a letter with its
// value; each at most once.
void CompileFieldOptions() {
  unsigned bits = 0;
  while (Tok() == kTokSlash || Tok() == kTokBackslash) {
    Next();
    const int t = Tok();
    if (t >= kTokNum && t <= kTokExpNum) {
      // The width is the number alone: a "/" after it starts the next option.
      if (bits & 2) ParseErrorArg(98, Keyword());
      EmitCode(OP_PUSH_LITERAL, {InternCodeValue(ParseNumberLiteral(*C().cursor))});
      Next();
      MoveToPosition(1);
      bits |= 2;
      continue;
    }
    if (t == kTokR) {
      if (bits & 1) ParseErrorArg(98, Keyword());
      Next();
      bits |= 1;
      continue;
    }
    const FieldOption* option = nullptr;
    for (const FieldOption& o : kFieldOptions)
      if (o.letter == t) option = &o;
    if (!option) ParseError(63);
    if (bits & option->bit) ParseErrorArg(98, Keyword());
    if (t == kTokE && !(bits & 0x100)) ParseError(63);
    Next();
    ExpectToken(kTokEq, u"=");
    CompileFieldValue(option->calculated ? CompileCalcExpression : CompileExpression);
    MoveToPosition(option->position);
    bits |= option->bit;
    if (t == kTokB && Tok() == kTokComma) {
      Next();
      CompileFieldValue(CompileCalcExpression);
      MoveToPosition(7);
      bits |= 0x80;
    }
    if (option->bitF && (Tok() == kTokSlash || Tok() == kTokBackslash) && Code(C().cursor + 1) == kTokF) {
      C().cursor += 2;
      bits |= option->bitF;
    }
  }
  EmitCode(OP_PUSH_SMALL_INT, {static_cast<int>(bits)});
  MoveToPosition(12);
}

// FIELDS: per field a frame of 12 cells (the option bits in position 12, the
// field reference or the calculated field's name and value above it, the
// option values in positions 1 to 9), then the list's text and the count.
void CompileBrowseFieldList() {
  TokenRecord* first = C().cursor;
  int fields = 0;
  for (;;) {
    EmitCode(OP_RESERVE_1);
    if (NameToken(Tok()) && Code(C().cursor + 1) == kTokEq) {
      CompileNameOperand();
      Next();  // =
      CompileFieldValue(CompileCalcExpression);
      ReserveZeroedCells(9);
    } else {
      CompileNameReference(1);
      ReserveZeroedCells(10);
    }
    CompileFieldOptions();
    ++fields;
    if (Tok() != kTokComma) break;
    Next();
  }
  EmitStatementRestText(C().cursor, first);
  EmitCode(OP_PUSH_SMALL_INT, {fields});
}

// ---- BROWSE, CHANGE, EDIT

// The switches of the window: a bit of the second operand word (B) or, for
// EXCLUDE and COLUMNAR, of the third (C).
struct WindowSwitch {
  int token;
  unsigned bit;
};
constexpr WindowSwitch kWindowSwitches[] = {
    // switch word      bit of B
    {kTokCompress,      0x1},
    {kTokComp,          0x1},
    {kTokNoappend,      0x4},
    {kTokNoclear,       0x8},
    {kTokNodelete,      0x10},
    {kTokNoedit,        0x20},
    {kTokNomodify,      0x20},
    {kTokNomo,          0x20},
    {kTokNofollow,      0x40},
    {kTokLast,          0x80},
    {kTokNoinit,        0x80},
    {kTokNomenu,        0x100},
    {kTokNormal,        0x200},
    {kTokNotoggle,      0x400},
    {kTokNowait,        0x800},
    {kTokNoorganize,    0x1000},
    {kTokMark,          0x2000},
};

// The clauses with one operand: how it is compiled, its frame position and
// the bit of the first operand word.
enum class OperandKind { kExpression, kName, kFile };
struct OperandClause {
  int token;
  OperandKind kind;
  int position;
  unsigned bit;
};
constexpr OperandClause kOperandClauses[] = {
    // clause      operand                   position  bit of F
    {kTokFreeze,   OperandKind::kName,       9,        0x80},
    {kTokLock,     OperandKind::kExpression, 10,       0x100},
    {kTokTable,    OperandKind::kFile,       13,       0},
    {kTokTitle,    OperandKind::kExpression, 12,       0},
    {kTokWidth,    OperandKind::kExpression, 5,        0x200},
};

// Frame, from the top: 1-3 the colours, 5 WIDTH, 6 NEXT or RECORD n, 7 the
// FOR block, 8 the WHILE block, 9 FREEZE, 10 LOCK, 11 the lone expression,
// 12 TITLE, 13 TABLE. After the clauses: the FOR and WHILE texts, the KEY
// values and their count, the field list; then 153 with the words F, B, C.
void CompileBrowseEdit(unsigned flags) {
  const bool browse = (flags & 0x4000) != 0;
  ReserveEmptyStrings(2);
  ReserveZeroedCells(8);
  ReserveEmptyStrings(3);
  ClauseSet clauses;
  unsigned f = flags, b = 0, c = 0;
  unsigned given = 0;
  auto take = [&](unsigned mark) {
    if (given & mark) ParseErrorArg(98, Keyword());
    given |= mark;
  };
  enum : unsigned { kColor = 1, kColumnar = 2, kFields = 4, kKey = 8, kOther = 16 };  // operand clauses: 1 << 16 on
  TokenRecord *forAt = nullptr, *whileAt = nullptr, *keyAt = nullptr, *fieldsAt = nullptr;
  // What is compiled after the clauses is passed over here without code.
  auto passOver = [&](void (*compile)()) {
    SaveAndRestore<int32_t> noCode(C().emit, 0);
    compile();
  };
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (CompileScopeClause(clauses, 6)) continue;
    if (t == kTokFor || t == kTokWhile) (t == kTokFor ? forAt : whileAt) = C().cursor + 1;
    if (CompileConditionClause(clauses, false, 7)) continue;
    const WindowSwitch* sw = nullptr;
    for (const WindowSwitch& s : kWindowSwitches)
      if (s.token == t) sw = &s;
    if (sw) {
      if (b & sw->bit) ParseErrorArg(98, Keyword());
      b |= sw->bit;
      Next();
      continue;
    }
    const OperandClause* oc = nullptr;
    for (const OperandClause& o : kOperandClauses)
      if (o.token == t) oc = &o;
    if (oc) {
      take(1u << (16 + (oc - kOperandClauses)));
      Next();
      if (oc->kind == OperandKind::kName) CompileNameOperand();
      else if (oc->kind == OperandKind::kFile) CompileFileNameOperand(1);
      else CompileExpression();
      MoveToPosition(oc->position);
      f |= oc->bit;
      continue;
    }
    switch (t) {
      case kTokColor:
        take(kColor);
        Next();
        CompileColorList(1);
        break;
      case kTokColumnar:
        take(kColumnar);
        if (browse) ParseError(63);
        c |= 2;
        Next();
        break;
      case kTokFields:
        take(kFields);
        Next();
        fieldsAt = C().cursor;
        passOver(CompileBrowseFieldList);
        break;
      case kTokKey:
        take(kKey);
        Next();
        keyAt = C().cursor;
        passOver([] { CompileCommaSeparated(CompileExpression); });
        if (Tok() == kTokExclude) {
          Next();
          c |= 1;
        }
        break;
      case kTokFormat:
      case kTokForm:
      case kTokWindow:
        // Not supported; in a run-time compile the clause is passed over.
        if (!RunTimeCompile()) ParseErrorArg(201, Keyword());
        Next();
        if (NameToken(Tok())) Next();
        break;
      default:
        if (given & kOther) ParseErrorArg(97, Keyword());
        given |= kOther;
        CompileExpression();
        MoveToPosition(11);
        f |= 0x800;
        break;
    }
  }
  if (browse && (clauses.Has(kClauseNext) || clauses.Has(kClauseRecord))) ParseError(63);
  TokenRecord* end = C().cursor;
  auto conditionText = [&](TokenRecord* at) {
    if (!at) return EmitCode(OP_PUSH_PLACEHOLDER), void();
    C().cursor = at;
    EmitExpressionText(false, at);
  };
  conditionText(forAt);
  conditionText(whileAt);
  int keys = 0;
  if (keyAt) {
    C().cursor = keyAt;
    keys = CompileCommaSeparated(CompileExpression);
  }
  EmitCode(OP_PUSH_SMALL_INT, {keys});
  if (fieldsAt) {
    C().cursor = fieldsAt;
    CompileBrowseFieldList();
  } else {
    EmitCode(OP_PUSH_SMALL_INT, {0});
  }
  C().cursor = end;
  f |= ListingScope(clauses.Flags(), browse);
  ExpectEndOfStatement();
  EmitCode(OP_BROWSE, {static_cast<int>(f), static_cast<int>(b), static_cast<int>(c), Line()});
}

void CompileBrowse() { CompileBrowseEdit(0x4000); }
void CompileEdit() { CompileBrowseEdit(0); }

}  // namespace

void RegisterBrowseStatements() {
  RegisterStatementCompiler(kTokBrowse, CompileBrowse);
  RegisterStatementCompiler(kTokChange, CompileEdit);
  RegisterStatementCompiler(kTokEdit, CompileEdit);
}

}  // namespace vorn
