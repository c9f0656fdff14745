#include "engine/compiler/transfer_statements.h"

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/record_statements.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"

namespace vorn {

namespace {

CompilerState& C() { return Compiler(); }
int Tok() { return static_cast<int>(C().cursor->code); }
int TokAt(const TokenRecord* t) { return static_cast<int>(t->code); }
void Next() { ++C().cursor; }
std::u16string Keyword() { return TokenText(*C().cursor); }

// File types a structure cannot be written as (COPY numbering).
constexpr unsigned kCopyDelimited = 512, kCopySdf = 1024, kCopyTzMemo3 = 2048;
constexpr unsigned kCopyProduction = 0x8000;

// Whether the token starts a file-type clause (TZMEMO3 only for COPY).
bool IsFileTypeToken(int t, bool copy) {
  return t == kTokType || t == kTokTazra || t == kTokCantrix || t == kTokSdf || t == kTokDelimited ||
         t == kTokDelimite || t == kTokWj2 || t == kTokWj3 || (copy && t == kTokTzMemo3);
}

// PRODUCTION or WITH PRODUCTION.
bool CompileProductionClause(ClauseSet& clauses) {
  if (Tok() == kTokProduction) {
    clauses.Take(kCopyProduction, Keyword());
    Next();
    return true;
  }
  if (Tok() != kTokWith) return false;
  Next();
  if (Tok() != kTokProduction) {
    if (TokAt(C().cursor - 1) == kTokProduction) ParseError(63);
    ParseErrorArg(67, u"PRODUCTION");
  }
  clauses.Take(kCopyProduction, Keyword());
  Next();
  return true;
}

// TO file into `position`, once.
bool CompileToClause(int t, bool& to, int position) {
  if (t != kTokTo || to) return false;
  Next();
  to = true;
  CompileTargetName();
  MoveToPosition(position);
  return true;
}

bool IsTableTypeToken(int t) { return t == kTokType || t == kTokTazra || t == kTokCantrix; }

// [TYPE] TAZRA | CANTRIX, as the command's bits; another word gives 63.
void CompileTableTypeClause(ClauseSet& clauses, unsigned tazraBit, unsigned cantrixBit) {
  if (Tok() == kTokType) Next();
  if (Tok() == kTokTazra) clauses.Set(tazraBit);
  else if (Tok() == kTokCantrix) clauses.Set(cantrixBit);
  else ParseError(63);
  Next();
}

enum class CopyForm { kRecords, kArray, kStructure, kStructureExtended, kTable };

}  // namespace

namespace {

// COPY TABLE a TO b [[TYPE] TAZRA | CANTRIX]: three cells (TO 1, type 2,
// TABLE 3); text types cannot hold a table; 186.
void CompileCopyTable() {
  ReserveZeroedCells(3);
  ClauseSet clauses;
  bool to = false, table = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (CompileToClause(t, to, 1)) {
      continue;
    } else if (t == kTokTable && !table) {
      Next();
      table = true;
      CompileTargetName();
      MoveToPosition(3);
    } else if (IsFileTypeToken(t, true)) {
      const unsigned bit = CompileFileTypeClause(false);
      if (bit == kCopyDelimited || bit == kCopySdf || bit == kCopyTzMemo3) ParseError(63);
      clauses.Take(bit, u"TYPE");
      MoveToPosition(2);
    } else {
      ParseError(97);
    }
  }
  if (!to) ParseErrorArg(67, u"TO");
  EmitCode(OP_COPY_TABLE, {static_cast<int>(clauses.Flags()), C().currentLine});
}

}  // namespace

void CompileDeleteTable() {
  Next();
  CompileTargetName();
  int kind = 0;
  if (Tok() == kTokType) Next();
  if (Tok() == kTokTazra) kind = 1;
  else if (Tok() == kTokCantrix) kind = 2;
  else if (TokAt(C().cursor - 1) == kTokType) ParseError(63);
  if (kind) Next();
  ExpectEndOfStatement();
  EmitCode(OP_DELETE_TABLE, {kind, C().currentLine});
}

void CompileTargetName() {
  if (AtEndOfStatement()) EmitCode(OP_PUSH_PLACEHOLDER);
  else CompileFileNameOperand(1);
}

// COPY TO file [TYPE t] [FIELDS list] [scope] [FOR c] [WHILE c] [WITH
// PRODUCTION]: five cells (TO 1, type 2, n 3, FOR 4, WHILE 5) and the field
// list on top; 180. COPY STRUCTURE [EXTENDED] TO file [TYPE t]: two cells
// (TO 1, type 2), the plain form with its field list on top; 184 and 185.
void CompileCopyRecords() {
  CopyForm form = CopyForm::kRecords;
  // STRUCTURE and TABLE name the form only right after COPY: a target file
  // may be called "struct" or "table" too.
  if (TokAt(C().cursor) == kTokStructure) {
    const int after = TokAt(C().cursor + 1);
    form = after == kTokExtended || after == kTokExte ? CopyForm::kStructureExtended : CopyForm::kStructure;
  } else if (TokAt(C().cursor) == kTokTable) {
    form = CopyForm::kTable;
  }
  for (const TokenRecord* t = C().cursor; form == CopyForm::kRecords && !AtEndOfStatementAt(t); ++t)
    if (TokAt(t) == kTokTo && TokAt(t + 1) == kTokArray) form = CopyForm::kArray;
  if (form == CopyForm::kTable) return CompileCopyTable();
  const bool records = form == CopyForm::kRecords || form == CopyForm::kArray;
  ReserveZeroedCells(records ? 5 : 2);
  ClauseSet clauses;
  TokenRecord* fields = nullptr;
  bool to = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokTo && !to) {
      Next();
      to = true;
      if (form == CopyForm::kArray) {
        Next();
        CompileExpression();
        // The array itself, never a field of the same name.
        RetargetLastReference(OP_RT_VAR_ARRAY);
      } else {
        CompileTargetName();
      }
      MoveToPosition(1);
    } else if (t == kTokStructure && !records) {
      Next();
      if (Tok() == kTokExtended || Tok() == kTokExte) Next();
    } else if (IsFileTypeToken(t, true) && form != CopyForm::kArray) {
      const unsigned bit = CompileFileTypeClause(false);
      if (form != CopyForm::kRecords && (bit == kCopyDelimited || bit == kCopySdf || bit == kCopyTzMemo3)) {
        ParseError(63);
      }
      clauses.Take(bit, u"TYPE");
      MoveToPosition(2);
    } else if (t == kTokFields && !fields && form != CopyForm::kStructureExtended) {
      Next();
      fields = SkipNameList();
    } else if (records && (CompileScopeClause(clauses, 3) || CompileConditionClause(clauses, false, 4))) {
      continue;
    } else if (form != CopyForm::kStructureExtended && form != CopyForm::kArray &&
               CompileProductionClause(clauses)) {
      continue;
    } else {
      ParseError(97);
    }
  }
  if (!to) ParseErrorArg(67, u"TO");
  if (form == CopyForm::kStructureExtended) {
    EmitCode(OP_COPY_STRUCTURE_EXTENDED, {static_cast<int>(clauses.Flags()), C().currentLine});
    return;
  }
  if (records) clauses.ApplyDefaultScope(false);
  if (fields) CompileNameListAt(fields);
  else EmitCode(OP_PUSH_SMALL_INT, {0});
  const int opcode = form == CopyForm::kStructure ? OP_COPY_STRUCTURE : form == CopyForm::kArray ? OP_COPY_TO_ARRAY
                                                                                                 : OP_COPY_TO;
  EmitCode(opcode, {static_cast<int>(clauses.Flags()), C().currentLine});
}

// APPEND FROM file [TYPE t] [FOR c] [REINDEX] [POSITION] [NOVERIFY]: three
// cells (type 1, file 2, FOR 3; without a type the table kind 30); 148.
// APPEND MEMO field FROM file [OVERWRITE]: two cells (field 1, file 2); 150.
void CompileAppendFromFile() {
  const bool memo = Tok() == kTokMemo;
  ReserveZeroedCells(memo ? 2 : 3);
  ClauseSet clauses;
  bool from = false, typed = false, overwrite = false;
  // FOR, REINDEX, POSITION and NOVERIFY use the bits of the scope clauses,
  // which ClauseSet counts as one: each is checked for a repeat on its own.
  unsigned given = 0;
  auto take = [&](unsigned bit) {
    if (given & bit) ParseErrorArg(98, Keyword());
    given |= bit;
    clauses.Set(bit);
  };
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokFrom && !from) {
      Next();
      from = true;
      CompileTargetName();
      MoveToPosition(2);
    } else if (memo && t == kTokMemo) {
      Next();
      CompileNameReference(1);
      MoveToPosition(1);
    } else if (memo && t == kTokOverwrite) {
      Next();
      overwrite = true;
    } else if (!memo && t == kTokFor) {
      take(1);
      Next();
      const uint16_t entry = CompileInlineBlock(0);
      EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
      MoveToPosition(3);
    } else if (!memo && (t == kTokReindex || t == kTokPosition || t == kTokNoverify)) {
      take(t == kTokReindex ? 2 : t == kTokPosition ? 4 : 8);
      Next();
    } else if (!memo && !typed && IsFileTypeToken(t, false)) {
      clauses.Set(CompileFileTypeClause(true));
      typed = true;
      MoveToPosition(1);
    } else {
      ParseError(97);
    }
  }
  if (!from) ParseErrorArg(67, u"FROM");
  if (memo) {
    EmitCode(OP_APPEND_MEMO, {overwrite ? 2 : 6, C().currentLine});
    return;
  }
  if (!typed) {
    EmitCode(OP_PUSH_SMALL_INT, {30});
    MoveToPosition(1);
  }
  EmitCode(OP_APPEND_FROM, {static_cast<int>(clauses.Flags()), C().currentLine});
}

namespace {

// SORT TO file ON f [/A][/C][/D] [, ...] [ASCENDING | DESCENDING] [scope]
// [FOR c] [WHILE c] [[TYPE] TAZRA | CANTRIX]: an empty text (TO, position 4)
// under three cells (n 1, FOR 2, WHILE 3), then each key's field and its
// options (the text after "/", or an empty text), and the key count; 329.
void CompileSort() {
  ReserveEmptyStrings(1);
  ReserveZeroedCells(3);
  ClauseSet clauses;
  TokenRecord* on = nullptr;
  bool to = false, typed = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (CompileToClause(t, to, 4)) {
      continue;
    } else if (t == kTokOn && !on) {
      Next();
      on = C().cursor;
      const int32_t emit = C().emit;
      C().emit = 0;
      for (;;) {
        CompileNameReference(1);
        if (Tok() == kTokSlash) {
          Next();
          CompileFileNameOperand(0);
        }
        if (Tok() != kTokComma) break;
        Next();
      }
      C().emit = emit;
    } else if (t == kTokAscending || t == kTokDescending || t == kTokDesc) {
      if (clauses.Has(0x80) || clauses.Has(0x100)) ParseErrorArg(98, Keyword());
      clauses.Take(t == kTokAscending ? 0x80 : 0x100, Keyword());
      Next();
    } else if (!typed && IsTableTypeToken(t)) {
      CompileTableTypeClause(clauses, 0x200, 0x400);
      typed = true;
    } else if (CompileScopeClause(clauses, 1) || CompileConditionClause(clauses, false, 2)) {
      continue;
    } else {
      ParseError(97);
    }
  }
  if (!to) ParseErrorArg(67, u"TO");
  clauses.ApplyDefaultScope(false);
  int keys = 0;
  if (on) {
    TokenRecord* end = C().cursor;
    C().cursor = on;
    for (;;) {
      CompileNameReference(1);
      if (Tok() == kTokSlash) {
        Next();
        CompileFileNameOperand(0);
      } else {
        EmitCode(OP_PUSH_LITERAL, {InternCodeString(u"", 0)});
      }
      ++keys;
      if (Tok() != kTokComma) break;
      Next();
    }
    C().cursor = end;
  }
  EmitCode(OP_PUSH_SMALL_INT, {keys});
  EmitCode(OP_SORT, {static_cast<int>(clauses.Flags()), C().currentLine});
}

// TOTAL ON key TO file [FIELDS list] [scope] [FOR c] [WHILE c] [[TYPE]
// TAZRA | CANTRIX]: an empty string and four zeroed cells (n 1, FOR 2,
// WHILE 3, ON 4, TO 5), the field list on top; 337.
void CompileTotal() {
  ReserveEmptyStrings(1);
  ReserveZeroedCells(4);
  ClauseSet clauses;
  TokenRecord* fields = nullptr;
  bool to = false, on = false, typed = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (CompileToClause(t, to, 5)) {
      continue;
    } else if (t == kTokOn && !on) {
      Next();
      on = true;
      CompileNameReference(1);
      MoveToPosition(4);
    } else if (t == kTokFields && !fields) {
      Next();
      fields = SkipNameList();
    } else if (!typed && IsTableTypeToken(t)) {
      CompileTableTypeClause(clauses, 0x80, 0x100);
      typed = true;
    } else if (CompileScopeClause(clauses, 1) || CompileConditionClause(clauses, false, 2)) {
      continue;
    } else {
      ParseError(97);
    }
  }
  if (!on) ParseErrorArg(67, u"ON");
  if (!to) ParseErrorArg(67, u"TO");
  clauses.ApplyDefaultScope(false);
  if (fields) CompileNameListAt(fields);
  else EmitCode(OP_PUSH_SMALL_INT, {0});
  EmitCode(OP_TOTAL, {static_cast<int>(clauses.Flags()), C().currentLine});
}

// JOIN WITH alias TO file [[TYPE] TAZRA | CANTRIX] FOR c [FIELDS list]: two
// zeroed cells and an empty text (TO 1, WITH 2, FOR 3), the field list (or
// 27 with 0) on top; 250.
void CompileJoin() {
  ReserveZeroedCells(2);
  ReserveEmptyStrings(1);
  ClauseSet clauses;
  TokenRecord* fields = nullptr;
  bool with = false, to = false, forGiven = false, typed = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (CompileToClause(t, to, 1)) {
      continue;
    } else if (t == kTokWith && !with) {
      Next();
      with = true;
      CompileFileNameOperand(2);
      MoveToPosition(2);
    } else if (t == kTokFor && !forGiven) {
      Next();
      forGiven = true;
      const uint16_t entry = CompileInlineBlock(0);
      EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
      MoveToPosition(3);
    } else if (t == kTokFields && !fields) {
      Next();
      fields = SkipNameList();
    } else if (!typed && IsTableTypeToken(t)) {
      CompileTableTypeClause(clauses, 1, 2);
      typed = true;
    } else {
      ParseError(97);
    }
  }
  if (!with) ParseErrorArg(67, u"WITH");
  if (!to) ParseErrorArg(67, u"TO");
  if (!forGiven) ParseErrorArg(67, u"FOR");
  if (fields) CompileNameListAt(fields);
  else EmitCode(OP_PUSH_SMALL_INT, {0});
  EmitCode(OP_JOIN, {static_cast<int>(clauses.Flags()), C().currentLine});
}

}  // namespace

// UPDATE ON key FROM alias REPLACE f WITH e [, ...] [RANDOM] [REINDEX]: two
// zeroed cells (ON 1, FROM 2), then each assignment's field and value code
// and their count; 340 (RANDOM bit 1, REINDEX bit 2).
void CompileUpdateFromTable() {
  ReserveZeroedCells(2);
  ClauseSet clauses;
  bool on = false, from = false;
  TokenRecord* list = nullptr;
  int count = 0;
  auto compileList = [&] {
    count = 0;
    for (;;) {
      CompileNameReference(1);
      if (Tok() != kTokWith) {
        if (TokAt(C().cursor - 1) == kTokWith) ParseError(63);
        ParseErrorArg(67, u"WITH");
      }
      Next();
      const uint16_t entry = CompileInlineBlock(0);
      EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
      ++count;
      if (Tok() != kTokComma) break;
      Next();
    }
  };
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokOn && !on) {
      Next();
      on = true;
      CompileNameReference(1);
      MoveToPosition(1);
    } else if (t == kTokFrom && !from) {
      Next();
      from = true;
      CompileFileNameOperand(2);
      MoveToPosition(2);
    } else if (t == kTokRandom || t == kTokReindex) {
      clauses.Take(t == kTokRandom ? 1 : 2, Keyword());
      Next();
    } else if ((t == kTokReplace || t == kTokRepl) && !list) {
      Next();
      list = C().cursor;
      const int32_t emit = C().emit;
      C().emit = 0;
      compileList();
      C().emit = emit;
    } else {
      ParseError(97);
    }
  }
  if (!on) ParseErrorArg(67, u"ON");
  if (!from) ParseErrorArg(67, u"FROM");
  if (!list) ParseErrorArg(67, u"REPLACE");
  TokenRecord* end = C().cursor;
  C().cursor = list;
  compileList();
  C().cursor = end;
  EmitCode(OP_PUSH_SMALL_INT, {count});
  EmitCode(OP_UPDATE, {static_cast<int>(clauses.Flags()), C().currentLine});
}

void RegisterTransferStatements() {
  RegisterStatementCompiler(kTokSort, CompileSort);
  RegisterStatementCompiler(kTokTotal, CompileTotal);
  RegisterStatementCompiler(kTokJoin, CompileJoin);
}

}  // namespace vorn
