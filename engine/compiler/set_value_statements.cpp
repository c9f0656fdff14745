#include "engine/compiler/set_value_statements.h"

#include <string>

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/set_statements.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/opcode_info.h"

namespace vorn {

namespace {

// SET DATE format words and their format codes.
struct DateWord {
  int16_t token;
  int8_t format;
};
// clang-format off
constexpr DateWord kDateWords[] = {
  // token  code     word
  { kTokAmerican,    0 },
  { kTokAnsi,        1 },
  { kTokBritish,     2 },
  { kTokFrench,      3 },
  { kTokItalian,     4 },
  { kTokItali,       4 },
  { kTokGerman,      5 },
  { kTokJapan,       6 },
  { kTokUsa,         7 },
  { kTokYmd,         8 },
  { kTokMdy,         9 },
  { kTokDmy,        10 },
};
// clang-format on

// Without TO the ON/OFF form of setting n; TO alone the reset form. True when
// either was compiled.
bool SwitchOrReset(int n, unsigned resetOpcode) {
  if (Tok() != kTokTo) {
    CompileSetSwitch(n);
    return true;
  }
  Next();
  return EmitResetAtEnd(resetOpcode);
}

int TakeAdditive() {
  if (Tok() != kTokAdditive) return 0;
  Next();
  return 1;
}

void CompileSetAlternate() {
  if (SwitchOrReset(20, OP_SET_ALTERNATE_TO_NONE)) return;
  CompileFileNameOperand(1);
  const int additive = TakeAdditive();
  EmitCode(OP_SET_ALTERNATE_TO, {additive, Line()});
}

void CompileSetBell() {
  if (SwitchOrReset(21, OP_SET_BELL_TO_NONE)) return;
  CompileExpression();
  if (Tok() != kTokComma) {
    if (static_cast<int>((Compiler().cursor - 1)->code) == kTokComma) ParseError(63);
    ParseErrorArg(67, u",");
    return;
  }
  Next();
  CompileExpression();
  EmitCode(OP_SET_BELL_TO, {Line()});
}

void CompileSetCarry() {
  if (SwitchOrReset(1, OP_SET_CARRY_TO_NONE)) return;
  CompileNameReferenceList(2);
  const int additive = TakeAdditive();
  EmitCode(OP_SET_CARRY_TO, {additive, Line()});
}

// Switch 5 holds the currency symbol's side: 1 left, 0 right.
void CompileSetCurrency() {
  if (Tok() == kTokLeft || Tok() == kTokRight) {
    EmitCode(OP_SET_SWITCH, {5, Tok() == kTokLeft ? 1 : 0, Line()});
    Next();
    return;
  }
  if (Tok() != kTokTo) ParseError(63);
  Next();
  if (EmitResetAtEnd(OP_SET_CURRENCY_TO_NONE)) return;
  CompileExpression();
  EmitCode(OP_SET_CURRENCY_TO, {Line()});
}

void CompileSetDate() {
  const bool to = Tok() == kTokTo;
  if (to) Next();
  for (const DateWord& w : kDateWords) {
    if (Tok() == w.token) {
      Next();
      EmitCode(OP_SET_DATE, {w.format, Line()});
      return;
    }
  }
  if (!to) {
    ParseErrorArg(97, TokenSourceText(*Compiler().cursor));
    return;
  }
  CompileExpression();
  EmitCode(OP_SET_DATE_TO, {Line()});
}

void CompileSetDbType() {
  RequireTo();
  int type;
  if (AtEndOfStatement() || Tok() == kTokTazra) {
    type = 1;
  } else if (Tok() == kTokCantrix || Tok() == kTokPara) {
    type = 2;
  } else {
    ParseErrorArg(97, TokenSourceText(*Compiler().cursor));
    return;
  }
  if (!AtEndOfStatement()) Next();
  EmitCode(OP_SET_DBTYPE_TO, {type, Line()});
}

void CompileSetDelimiters() {
  if (Tok() != kTokTo) return CompileSetSwitch(7);
  Next();
  if (AtEndOfStatement() || Tok() == kTokDefault) {
    if (!AtEndOfStatement()) Next();
    EmitCode(OP_SET_DELIMITERS_TO_NONE, {Line()});
    return;
  }
  CompileExpression();
  EmitCode(OP_SET_DELIMITERS_TO, {Line()});
}

void CompileSetMessage() {
  if (EmitResetAfterTo(OP_SET_MESSAGE_TO_NONE)) return;
  CompileExpression();
  if (Tok() == kTokAtWord) {
    // The position is a leftover of the character screen: checked, not kept.
    Next();
    EmissionOff off;
    CompileExpression();
    if (Tok() == kTokComma) {
      Next();
      CompileExpression();
    }
  }
  EmitCode(OP_SET_MESSAGE_TO, {Line()});
}

}  // namespace

bool CompileSetValueKeyword(int token, bool& checkEnd) {
  switch (token) {
    case kTokAlternate: case kTokAlter: CompileSetAlternate(); return true;
    case kTokBell: CompileSetBell(); return true;
    case kTokCarry: CompileSetCarry(); return true;
    case kTokCurrency: case kTokCurren: CompileSetCurrency(); return true;
    case kTokDate: CompileSetDate(); return true;
    case kTokDbType: CompileSetDbType(); return true;
    case kTokDelimiters: case kTokDelimite:
      CompileSetDelimiters();
      checkEnd = false;
      return true;
    case kTokMessage: CompileSetMessage(); return true;
    default:
      return false;
  }
}

}  // namespace vorn
