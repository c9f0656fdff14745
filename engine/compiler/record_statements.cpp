#include "engine/compiler/record_statements.h"

#include <vector>

#include "engine/compiler/assignments.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/file_statements.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/sql_statements.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/compiler/transfer_statements.h"

namespace vorn {

namespace {

std::u16string Keyword() { return TokenText(*C().cursor); }
void EmitEmptyString() { EmitCode(OP_PUSH_PLACEHOLDER); }

// GO / GOTO: TOP, BOTTOM or [RECORD] n, and IN alias. A one-cell frame holds
// the alias (an empty text without IN); n makes it two cells with n in
// position 2.
void CompileGo() {
  ReserveZeroedCells(1);
  const uint16_t frame = CodeGen().position - 2;  // the one-word reserve just emitted
  unsigned opcode = 0;
  bool inGiven = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokTop || t == kTokBottom) {
      if (opcode) ParseErrorArg(98, Keyword());
      opcode = t == kTokTop ? OP_GO_TOP : OP_GO_BOTTOM;
      Next();
    } else if (t == kTokIn) {
      Next();
      CompileFileNameOperand(2);
      MoveToPosition(1);
      inGiven = true;
    } else if (!opcode) {
      if (t == kTokRecord) Next();
      PatchCodeWord(frame, OP_RESERVE_2);
      CompileExpression();
      MoveToPosition(2);
      opcode = OP_GO;
    } else {
      ParseError(97);
    }
  }
  if (!opcode) ParseErrorArg(67, u"TOP");
  if (!inGiven) {
    EmitEmptyString();
    MoveToPosition(1);
  }
  EmitCode(opcode, {C().currentLine});
}

// SKIP [n] [IN alias].
void CompileSkip() {
  bool counted = false, in = false;
  while (!AtEndOfStatement()) {
    if (Tok() == kTokIn) {
      Next();
      if (!counted) EmitCode(OP_PUSH_SMALL_INT, {1});
      CompileFileNameOperand(2);
      in = true;
    } else if (!counted && !in) {
      CompileExpression();
      counted = true;
    } else if (in && !counted) {
      // n after IN takes the place of the 1.
      CompileExpression();
      MoveToPosition(2);
      counted = true;
    } else {
      ParseError(97);
    }
  }
  if (in) EmitCode(OP_SKIP_IN, {C().currentLine});
  else if (counted) EmitCode(OP_SKIP_N, {C().currentLine});
  else EmitCode(OP_SKIP, {C().currentLine});
}

// APPEND BLANK, APPEND FROM ARRAY, APPEND FROM a file and APPEND MEMO.
void CompileAppendFromArray();

void CompileAppend() {
  // APPEND alone and APPEND COLUMNAR: records added in the edit window.
  if (AtEndOfStatement() || Tok() == kTokColumnar) {
    const int columnar = Tok() == kTokColumnar ? 1 : 0;
    if (columnar) Next();
    ExpectEndOfStatement();
    EmitCode(OP_APPEND, {columnar, C().currentLine});
    return;
  }
  if (Tok() == kTokFrom && static_cast<int>(C().cursor[1].code) == kTokArray) return CompileAppendFromArray();
  if (Tok() == kTokAutomem || Tok() == kTokAuto) {
    Next();
    ExpectEndOfStatement();
    EmitCode(OP_APPEND_AUTOMEM, {C().currentLine});
    return;
  }
  // Any other clause belongs to the APPEND FROM family, which names what is
  // missing or misplaced.
  if (Tok() != kTokBlank) return CompileAppendFromFile();
  Next();
  ExpectEndOfStatement();
  const uint16_t start = CodeGen().position;
  EmitCode(OP_APPEND_BLANK, {C().currentLine});
  C().appendBlank = {CodeGen().blockNumber, start, CodeGen().position};
  C().appendFlag = 1;
}

}  // namespace

bool CompileConditionClause(ClauseSet& clauses, bool asMacroText, int forPosition) {
  const int t = Tok();
  if (t != kTokFor && t != kTokWhile) return false;
  clauses.Take(t == kTokFor ? kClauseFor : kClauseWhile, Keyword());
  Next();
  if (asMacroText && ExpressionHasMacro()) {
    EmitExpressionText(false, C().cursor);
  } else {
    const uint16_t entry = CompileInlineBlock(0);
    EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
  }
  MoveToPosition(t == kTokFor ? forPosition : forPosition + 1);
  return true;
}

TokenRecord* SkipNameList() {
  TokenRecord* at = C().cursor;
  const int32_t emit = C().emit;
  C().emit = 0;
  CompileNameReferenceList(1);
  C().emit = emit;
  return at;
}

void CompileNameListAt(TokenRecord* at) {
  TokenRecord* end = C().cursor;
  C().cursor = at;
  CompileNameReferenceList(1);
  C().cursor = end;
}

namespace {

// A frame of three zeroed cells (NEXT/RECORD n, FOR, WHILE), the scope
// clauses and the conditions, with the default scope; any other text is 97.
ClauseSet CompileScopeFrame(bool currentRecordByDefault, bool asMacroText) {
  ReserveZeroedCells(3);
  ClauseSet clauses;
  while (!AtEndOfStatement()) {
    if (CompileScopeClause(clauses, 1) || CompileConditionClause(clauses, asMacroText)) continue;
    ParseError(97);
  }
  clauses.ApplyDefaultScope(currentRecordByDefault);
  return clauses;
}

// REPLACE BINARY / MEMO / OLE field FROM (or WITH) file, or MEMO field WITH
// ARRAY: the field, then the file name (or an empty string) or the array.
void CompileReplaceBlob(int kind) {
  Next();
  CompileNameReference(1);
  const bool from = Tok() == kTokFrom;
  if (Tok() != kTokWith && !from) {
    if ((C().cursor - 1)->code == static_cast<uint32_t>(kTokWith)) ParseError(63);
    ParseErrorArg(67, u"WITH");
  }
  Next();
  unsigned bits = 0;
  if (kind == kTokMemo && !from && Tok() == kTokArray) {
    Next();
    CompileExpression();
    bits = 1;
    if (Tok() == kTokAdditive) {
      Next();
      bits |= 4;
    }
  } else {
    if (AtEndOfStatement()) EmitEmptyString();
    else CompileFileNameOperand(1);
    if (kind == kTokBinary) {
      bits = 64;
      if (Tok() == kTokType) {
        Next();
        CompileExpression();
        bits = 96;
      }
    } else if (kind == kTokMemo) {
      bits = 2;
      if (Tok() == kTokAdditive) {
        Next();
        bits |= 4;
      }
    } else {
      bits = 16;
      if (Tok() == kTokLink) {
        Next();
        bits |= 8;
      }
    }
  }
  ExpectEndOfStatement();
  EmitCode(OP_REPLACE_BINARY, {static_cast<int>(bits), C().currentLine});
}

// APPEND FROM ARRAY a [FIELDS list] [FOR c] [REINDEX]: a three-cell frame,
// the array in position 2 and FOR in 3 (bit 1), REINDEX bit 2; the field
// list with its count (or 27 0) on top.
void CompileAppendFromArray() {
  Next();
  Next();
  ReserveZeroedCells(3);
  CompileExpression();
  MoveToPosition(2);
  ClauseSet clauses;
  TokenRecord* fields = nullptr;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokFor) {
      clauses.Take(1, Keyword());
      Next();
      const uint16_t entry = CompileInlineBlock(0);
      EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
      MoveToPosition(3);
    } else if (t == kTokReindex) {
      clauses.Take(2, Keyword());
      Next();
    } else if (t == kTokFields && !fields) {
      Next();
      fields = SkipNameList();
    } else {
      ParseError(97);
    }
  }
  if (fields) CompileNameListAt(fields);
  else EmitCode(OP_PUSH_SMALL_INT, {0});
  EmitCode(OP_APPEND_FROM_ARRAY, {static_cast<int>(clauses.Flags()), C().currentLine});
}

// GENERATE [n] [REINDEX]: n pushed when given (bit 1), REINDEX bit 2.
void CompileGenerate() {
  unsigned flags = 0;
  while (!AtEndOfStatement()) {
    if (Tok() == kTokReindex) {
      if (flags & 2) ParseErrorArg(98, Keyword());
      flags |= 2;
      Next();
    } else if (!(flags & 1)) {
      CompileExpression();
      flags |= 1;
    } else {
      ParseError(97);
    }
  }
  EmitCode(OP_GENERATE, {static_cast<int>(flags), C().currentLine});
}

// REPLACE FROM ARRAY a [FIELDS list] [scope] [REINDEX].
void CompileReplaceFromArray() {
  Next();
  if (Tok() != kTokArray) ParseErrorArg(67, u"ARRAY");
  Next();
  ReserveZeroedCells(3);
  CompileExpression();
  ClauseSet clauses;
  TokenRecord* fields = nullptr;
  while (!AtEndOfStatement()) {
    if (CompileScopeClause(clauses, 2) || CompileConditionClause(clauses, false, 3)) continue;
    const int t = Tok();
    if (t == kTokReindex) {
      clauses.Take(0x80, Keyword());
      Next();
    } else if (t == kTokFields && !fields) {
      Next();
      fields = SkipNameList();
    } else {
      ParseError(97);
    }
  }
  if (fields) CompileNameListAt(fields);
  else EmitCode(OP_PUSH_SMALL_INT, {0});
  clauses.ApplyDefaultScope(true);
  EmitCode(OP_REPLACE_FROM_ARRAY, {static_cast<int>(clauses.Flags()), C().currentLine});
}

// A target that is a plain field name: no alias, no macro.
bool PlainTargetAhead() {
  const TokenRecord* t = C().cursor;
  const int code = Code(t);
  if (!NameToken(code) || IsMacroPiece(code) || (!t->spaceAfter && IsNameMacro(Code(t + 1)))) return false;
  return !IsAliasArrowAhead();
}

// The names and value codes of a REPLACE list (nothing is emitted while
// the compiler's emit is off); false when the statement starts with a
// clause, a target is not a plain name, a WITH is missing or a clause
// follows: the general form compiles those and names their errors.
struct NamedAssignment {
  uint16_t nameId;
  uint16_t entry;
  int additive;
};
bool CompileNamedAssignments(std::vector<NamedAssignment>& list) {
  switch (Tok()) {
    case kTokAll: case kTokRest: case kTokNext: case kTokRecord: case kTokFor: case kTokWhile: case kTokReindex:
      return false;
    default:
      break;
  }
  for (;;) {
    if (!PlainTargetAhead()) return false;
    const uint16_t id = InternTokenName();
    Next();
    if (Tok() != kTokWith) return false;
    Next();
    const uint16_t entry = CompileInlineBlock(0);
    int additive = 0;
    if (Tok() == kTokAdditive) {
      Next();
      additive = 128;
    }
    list.push_back({id, entry, additive});
    if (Tok() != kTokComma) break;
    Next();
  }
  return AtEndOfStatement();
}

// REPLACE of the current record whose targets are all plain field names
// and that has no clause: the values' code stays inline and one
// instruction reads the items (name, ADDITIVE, value code) laid out just
// before it, so the statement pushes no operands. False, with nothing
// compiled, for any other REPLACE.
bool CompileReplaceOfNamedFields(bool afterAppend) {
  std::vector<NamedAssignment> list;
  {
    // A look ahead that leaves the compiler as it found it (the cursor, and
    // the numbers the inline blocks take), so that either form compiles as
    // if it came first. A parse error goes out as the general form's would.
    const CompilerState before = C();
    C().emit = 0;
    const bool plain = CompileNamedAssignments(list);
    C() = before;
    if (!plain) return false;
  }
  list.clear();
  CompileNamedAssignments(list);
  const uint16_t jump = EmitJumpPlaceholder(0);
  const uint16_t items = CodeGen().position;
  for (const NamedAssignment& a : list) EmitCode(OP_REPLACE_ITEM, {a.nameId, a.additive, a.entry});
  PatchCodeWord(jump, CodeGen().position);
  ClauseSet clauses;
  clauses.ApplyDefaultScope(true);
  unsigned flags = clauses.Flags();
  if (afterAppend) flags |= 0x100;
  EmitCode(OP_REPLACE_FIELDS, {items, static_cast<int>(flags), C().currentLine});
  if (afterAppend) {
    const AppendBlankPlace& lastAppendBlank = C().appendBlank;
    PatchCodeWord(lastAppendBlank.start, OP_JUMP_IN_BLOCK);
    PatchCodeWord(lastAppendBlank.start + 2, lastAppendBlank.end);
  }
  return true;
}

// REPLACE field WITH value [ADDITIVE], ... with scope clauses, and the
// AUTOMEM, BINARY, MEMO, OLE and FROM ARRAY forms.
void CompileReplace() {
  const int first = Tok();
  const int second = static_cast<int>(C().cursor[1].code);
  if (first == kTokAutomem || first == kTokAuto) {
    Next();
    ExpectEndOfStatement();
    EmitCode(OP_REPLACE_AUTOMEM, {C().currentLine});
    return;
  }
  if (first == kTokFrom && second == kTokArray) return CompileReplaceFromArray();
  if ((first == kTokBinary || first == kTokMemo || first == kTokOle) && second != kTokWith && second != kTokArrow)
    return CompileReplaceBlob(first);
  const uint16_t before = CodeGen().position;
  const AppendBlankPlace& lastAppendBlank = C().appendBlank;
  const bool afterAppend = C().appendFlag && LastOpcode() == OP_APPEND_BLANK &&
                           lastAppendBlank.block == CodeGen().blockNumber && lastAppendBlank.end == before;
  if (CompileReplaceOfNamedFields(afterAppend)) return;
  ReserveZeroedCells(3);
  ClauseSet clauses;
  int count = 0;
  bool aliased = false;
  // The assignment list: compiled after the clauses, so that the clause
  // values reach their frame positions first.
  auto compileList = [&] {
    count = 0;
    for (;;) {
      const bool arrow = IsAliasArrowAhead();
      aliased = aliased || arrow;
      CompileNameReference(1);
      if (Tok() != kTokWith) ParseErrorArg(67, u"WITH");
      Next();
      const uint16_t entry = CompileInlineBlock(0);
      EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
      if (Tok() == kTokAdditive) {
        Next();
        EmitCode(OP_PUSH_SMALL_INT, {128});
      } else {
        EmitCode(OP_PUSH_SMALL_INT, {0});
      }
      ++count;
      if (Tok() != kTokComma) break;
      Next();
    }
    EmitCode(OP_PUSH_SMALL_INT, {count});
  };
  TokenRecord* list = nullptr;
  while (!AtEndOfStatement()) {
    if (CompileScopeClause(clauses, 1) || CompileConditionClause(clauses, false)) continue;
    if (Tok() == kTokReindex) {
      clauses.Take(0x200, Keyword());
      Next();
      continue;
    }
    if (list) ParseError(97);
    list = C().cursor;
    const int32_t emit = C().emit;
    C().emit = 0;
    compileList();
    C().emit = emit;
  }
  if (list) {
    TokenRecord* end = C().cursor;
    C().cursor = list;
    compileList();
    C().cursor = end;
  }
  if (!count) ParseErrorArg(67, u"WITH");
  clauses.ApplyDefaultScope(true);
  unsigned flags = clauses.Flags();
  const bool current = (flags & kClauseCurrent) != 0;
  unsigned opcode = aliased || !current || (flags & 0x200) ? OP_REPLACE : OP_REPLACE_CURRENT;
  const bool appends = opcode == OP_REPLACE_CURRENT && afterAppend;
  if (appends) flags |= 0x100;
  EmitCode(opcode, {static_cast<int>(flags), C().currentLine});
  if (appends) {
    // The APPEND BLANK just before does nothing: REPLACE appends the record
    // itself. Patched only once REPLACE is in the block: a REPLACE that starts
    // the next block again must leave the APPEND BLANK as it was.
    PatchCodeWord(lastAppendBlank.start, OP_JUMP_IN_BLOCK);
    PatchCodeWord(lastAppendBlank.start + 2, lastAppendBlank.end);
  }
}

// DELETE and RECALL of records: the current one, or a scope.
void CompileDeleteRecall(unsigned plain, unsigned scoped) {
  if (AtEndOfStatement()) {
    EmitCode(plain, {C().currentLine});
    return;
  }
  const ClauseSet clauses = CompileScopeFrame(true, false);
  EmitCode(scoped, {static_cast<int>(clauses.Flags()), C().currentLine});
}

// LOCATE [scope] [FOR c] [WHILE c]; a condition with macros goes as text.
void CompileLocate() {
  const ClauseSet clauses = CompileScopeFrame(false, true);
  EmitCode(OP_LOCATE, {static_cast<int>(clauses.Flags()), C().currentLine});
}

// SEEK expression list; SEEK( is a call of SEEK().
void CompileSeek() {
  CompileExpressionList();
  ExpectEndOfStatement();
  EmitCode(OP_SEEK, {C().currentLine});
}

// FIND text: the rest of the statement is the key. Without one the handler
// raises 63 when it runs.
void CompileFind() {
  if (AtEndOfStatement()) {
    EmitEmptyString();
  } else if (C().lineMacro) {
    while (!AtEndOfStatement()) CompileMacroText();
    MarkFunctionUse(231);
    EmitCode(OP_CALL_BUILTIN, {231, 0});
  } else {
    EmitStatementRestText(nullptr, C().cursor);
  }
  EmitCode(OP_FIND, {C().currentLine});
}

// INDEX ON keys TAG name [OF file] | TO file [FOR c] [UNIQUE] [DESCENDING]
// [PRIMARY] [DISTINCT]. Frame: 1 OF file, 2 TAG name or TO file, 3 the key
// text, 4 the FOR block, 5 the FOR text.
void CompileIndex() {
  EmitEmptyString();
  ReserveZeroedCells(1);
  ReserveEmptyStrings(3);
  ClauseSet clauses;
  bool on = false, keyFromMacros = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokOn) {
      clauses.Take(0x4000, Keyword());
      Next();
      if (!AtEndOfStatement()) {
        keyFromMacros = EmitExpressionText(true, C().cursor);
        MoveToPosition(3);
        on = true;
      }
    } else if (t == kTokTag) {
      clauses.Take(0x100, Keyword());
      Next();
      CompileFileNameOperand(1);
      MoveToPosition(2);
      if (Tok() == kTokOf) {
        Next();
        CompileFileNameOperand(1);
        MoveToPosition(1);
      }
    } else if (t == kTokTo) {
      clauses.Take(0x80, Keyword());
      Next();
      if (!AtEndOfStatement()) {
        CompileFileNameOperand(1);
        MoveToPosition(2);
      }
    } else if (t == kTokFor) {
      clauses.Take(kClauseFor, Keyword());
      Next();
      TokenRecord* condition = C().cursor;
      const uint16_t entry = CompileInlineBlock(0);
      EmitCode(OP_PUSH_CODE_ADDRESS, {entry});
      MoveToPosition(4);
      TokenRecord* end = C().cursor;
      C().cursor = condition;
      EmitExpressionText(false, condition);
      C().cursor = end;
      MoveToPosition(5);
    } else if (t == kTokUnique) {
      clauses.Take(0x200, Keyword());
      Next();
    } else if (t == kTokDescending || t == kTokDesc) {
      clauses.Take(0x400, Keyword());
      Next();
    } else if (t == kTokPrimary) {
      clauses.Take(0x800, Keyword());
      Next();
    } else if (t == kTokDistinct) {
      clauses.Take(0x1000, Keyword());
      Next();
    } else {
      ParseError(97);
    }
  }
  const unsigned flags = clauses.Flags() & ~0x4000u;
  const bool to = flags & 0x80, tag = flags & 0x100;
  if (((flags & 0x800) && to) || (tag && to)) ParseError(63);
  if ((!tag && (flags & (0x400 | kClauseFor))) || !on) ParseError(63);
  if (!to && !tag && keyFromMacros) ParseError(63);
  EmitCode(OP_INDEX, {static_cast<int>(flags), C().currentLine});
}

// BLANK [FIELDS list | FIELDS LIKE p EXCEPT q] [scope] [REINDEX]. Frame:
// 1 LIKE, 2 EXCEPT, 3 NEXT/RECORD n, 4 FOR, 5 WHILE; a field list goes on top.
void CompileBlank() {
  ReserveZeroedCells(3);
  ReserveEmptyStrings(2);
  ClauseSet clauses;
  TokenRecord* fields = nullptr;
  while (!AtEndOfStatement()) {
    if (CompileScopeClause(clauses, 3) || CompileConditionClause(clauses, false, 4)) continue;
    const int t = Tok();
    if (t == kTokReindex) {
      clauses.Take(0x100, Keyword());
      Next();
    } else if (t == kTokFields) {
      clauses.Take(0x8000, Keyword());
      Next();
      if (Tok() == kTokLike || Tok() == kTokExcept) {
        while (Tok() == kTokLike || Tok() == kTokExcept) {
          const int position = Tok() == kTokLike ? 1 : 2;
          clauses.Take(position == 1 ? 0x10000 : 0x20000, Keyword());
          Next();
          CompileFileNameOperand(0);
          MoveToPosition(position);
        }
      } else {
        fields = SkipNameList();
      }
    } else {
      ParseError(97);
    }
  }
  if (fields) CompileNameListAt(fields);
  clauses.ApplyDefaultScope(true);
  const unsigned flags = (clauses.Flags() & 0x7FFF) | (fields ? 0x80 : 0);
  EmitCode(OP_BLANK, {static_cast<int>(flags), C().currentLine});
}

// UNLOCK [ALL | IN alias].
void CompileUnlock() {
  int flags = 0;
  if (Tok() == kTokAll) {
    Next();
    flags = 1;
  } else if (Tok() == kTokIn) {
    Next();
    CompileFileNameOperand(2);
    flags = 2;
  }
  ExpectEndOfStatement();
  EmitCode(OP_UNLOCK, {flags, C().currentLine});
}

// INSERT [BEFORE] [BLANK | AUTOMEM] [NOORGANIZE]; INSERT INTO is SQL.
void CompileInsert() {
  if (Tok() == kTokInto) return CompileSqlInsert();
  int flags = 0;
  bool blank = false, automem = false, noOrganize = false;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokBefore) flags |= 1;
    else if (t == kTokBlank) blank = true;
    else if (t == kTokAutomem || t == kTokAuto) automem = true;
    else if (t == kTokNoorganize) noOrganize = true;
    else ParseError(97);
    Next();
  }
  if ((blank && automem) || (noOrganize && (blank || automem))) ParseError(63);
  if (noOrganize) flags |= 2;
  EmitCode(automem ? OP_INSERT_AUTOMEM : blank ? OP_INSERT_BLANK : OP_INSERT, {flags, C().currentLine});
}

// CONVERT [TO n]: the width of the change-detection field, 16 by default.
void CompileConvert() {
  if (Tok() == kTokTo) {
    Next();
    CompileExpression();
  } else {
    EmitCode(OP_PUSH_SMALL_INT, {16});
  }
  ExpectEndOfStatement();
  EmitCode(OP_CONVERT, {C().currentLine});
}

// n [IN alias]: a statement that begins with a number goes to record n, GO's
// values without its frame.
void CompileRecordNumber() {
  CompileExpression();
  if (Tok() == kTokIn) {
    Next();
    CompileFileNameOperand(2);
  } else {
    EmitEmptyString();
  }
  ExpectEndOfStatement();
  EmitCode(OP_GO, {C().currentLine});
}

void CompileRecall() { CompileDeleteRecall(OP_RECALL, OP_RECALL_SCOPE); }

// DELETE of records and DELETE FILE; DELETE TABLE, TAG and FROM come with
// their commands, and DELETE( is a call of DELETED().
void CompileDeleteTag();
void CompileDelete() {
  const int t = Tok();
  if (t == kTokLParen) {
    TokenRecord* keyword = C().cursor - 1;
    C().cursor = keyword;
    keyword->isFunction = 0;
    return CompileExpressionStatement();
  }
  if (t == kTokFile) return CompileDeleteFile();
  if (t == kTokTag) return CompileDeleteTag();
  if (t == kTokFrom) {
    TokenRecord* keyword = C().cursor - 1;
    Next();
    return CompileSqlDeleteUpdate(keyword);
  }
  if (t == kTokTable) return CompileDeleteTable();
  CompileDeleteRecall(OP_DELETE, OP_DELETE_SCOPE);
}

// DELETE TAG t [OF f] [, t [OF f]] ...: the pairs (tag, OF file), then their count.
void CompileDeleteTag() {
  Next();
  int count = 0;
  while (!AtEndOfStatement()) {
    CompileFileNameOperand(1);
    if (Tok() == kTokOf) {
      Next();
      CompileFileNameOperand(1);
    } else {
      EmitEmptyString();
    }
    ++count;
    if (Tok() != kTokComma) break;
    Next();
  }
  ExpectEndOfStatement();
  EmitCode(OP_PUSH_SMALL_INT, {count});
  EmitCode(OP_DELETE_TAG, {C().currentLine});
}

// Compiles the file-name operand that starts at `at`, then goes back to
// where the cursor stood.
void CompileFileNameOperandAt(TokenRecord* at) {
  TokenRecord* here = C().cursor;
  C().cursor = at;
  CompileFileNameOperand(1);
  C().cursor = here;
}

// The token after the file-name operand that starts at the cursor.
TokenRecord* SkipFileNameOperand() {
  const int32_t emit = C().emit;
  C().emit = 0;
  CompileFileNameOperand(1);
  C().emit = emit;
  return C().cursor;
}

}  // namespace

// COPY TAG t [OF f] TO file: the OF file deepest, then the tag, the target on top.
void CompileCopyTag() {
  Next();  // TAG
  TokenRecord* tag = C().cursor;
  TokenRecord* of = nullptr;
  TokenRecord* to = nullptr;
  SkipFileNameOperand();
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if ((t != kTokOf || of) && (t != kTokTo || to)) ParseError(97);
    Next();
    (t == kTokOf ? of : to) = C().cursor;
    SkipFileNameOperand();
  }
  if (of)
    CompileFileNameOperandAt(of);
  else
    EmitEmptyString();
  CompileFileNameOperandAt(tag);
  // A missing target is asked for when the command runs.
  if (to)
    CompileFileNameOperandAt(to);
  else
    EmitCode(OP_PUSH_PLACEHOLDER);
  EmitCode(OP_COPY_TAG, {C().currentLine});
}

// COPY INDEXES names [TO file]: the TO file (or an empty text) deepest, then
// the names in written order and their count.
void CompileCopyIndexes() {
  Next();  // INDEXES
  std::vector<TokenRecord*> names;
  TokenRecord* to = nullptr;
  while (!AtEndOfStatement() && Tok() != kTokTo) {
    names.push_back(C().cursor);
    SkipFileNameOperand();
    if (Tok() != kTokComma) break;
    Next();
  }
  if (Tok() == kTokTo) {
    Next();
    to = C().cursor;
    SkipFileNameOperand();
  }
  ExpectEndOfStatement();
  if (to)
    CompileFileNameOperandAt(to);
  else
    EmitEmptyString();
  for (TokenRecord* name : names) CompileFileNameOperandAt(name);
  EmitCode(OP_PUSH_SMALL_INT, {static_cast<int>(names.size())});
  EmitCode(OP_COPY_INDEXES, {C().currentLine});
}

namespace {

// USE [table] [IN alias] [ALIAS name] [INDEX files] [ORDER [TAG] name [OF file]]
// [EXCLUSIVE | SHARED] [NOUPDATE] [AGAIN] [AUTOMEM] [NOLOG]. The
// clauses are read first; their operands are then compiled in a fixed order:
// the index files and their number, ORDER and its OF file, the table, the
// alias name id (-1 for none), the IN alias.
void CompileUse() {
  if (AtEndOfStatement()) {
    EmitCode(OP_USE, {1, C().currentLine});
    return;
  }
  unsigned flags = 0;
  TokenRecord *table = nullptr, *alias = nullptr, *in = nullptr, *order = nullptr, *orderOf = nullptr;
  int indexCount = 0;
  const bool emit = C().emit;
  auto skipOperand = [&](unsigned fileFlags) {
    TokenRecord* at = C().cursor;
    C().emit = false;
    CompileFileNameOperand(fileFlags);
    C().emit = emit;
    return at;
  };
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokAgain) { flags |= 0x20; Next(); }
    else if (t == kTokAutomem) { flags |= 0x10; Next(); }
    else if (t == kTokExclusive || t == kTokExclu) { flags |= 4; Next(); }
    else if (t == kTokShared) { flags |= 0x80; Next(); }
    else if (t == kTokNoupdate) { flags |= 8; Next(); }
    else if (t == kTokNolog) { Next(); }
    else if (t == kTokType || t == kTokTazra || t == kTokCantrix || t == kTokPara) {
      if (t == kTokType) Next();
      if (Tok() == kTokTazra) flags |= 0x200;
      else if (Tok() == kTokCantrix || Tok() == kTokPara) flags |= 0x400;
      else ParseError(97);
      Next();
    }
    else if (t == kTokIn) { Next(); in = skipOperand(2); }
    else if (t == kTokAlias && C().cursor[1].code != static_cast<uint32_t>(kTokLParen)) {
      Next();
      alias = C().cursor;
      if (AtEndOfStatement()) ParseErrorArg(67, u"ALIAS");
      Next();
    } else if (t == kTokIndex) {
      Next();
      for (;;) {
        CompileFileNameOperand(1);
        ++indexCount;
        if (Tok() != kTokComma) break;
        Next();
      }
    } else if (t == kTokOrder) {
      Next();
      if (Tok() == kTokTag && C().cursor[1].code != static_cast<uint32_t>(kTokLParen)) Next();
      order = skipOperand(1);
      if (Tok() == kTokOf) {
        Next();
        orderOf = skipOperand(1);
      }
    } else if (!table) {
      table = skipOperand(1);
    } else {
      ParseError(97);
    }
  }
  if ((flags & 4) && (flags & 0x80)) ParseError(63);
  TokenRecord* end = C().cursor;
  auto compileAt = [&](TokenRecord* at, unsigned fileFlags) {
    C().cursor = at;
    CompileFileNameOperand(fileFlags);
  };
  EmitCode(OP_PUSH_SMALL_INT, {indexCount});
  if (order) compileAt(order, 1);
  else EmitEmptyString();
  if (orderOf) compileAt(orderOf, 1);
  else EmitEmptyString();
  if (table) {
    compileAt(table, 1);
  } else if (!indexCount) {
    ReserveZeroedCells(1);
    flags |= 2;
  } else {
    EmitEmptyString();
  }
  if (alias) {
    C().cursor = alias;
    CompileNameOperand();
  } else {
    EmitCode(OP_PUSH_MINUS_ONE);
  }
  if (in) compileAt(in, 2);
  else EmitEmptyString();
  C().cursor = end;
  EmitCode(OP_USE, {static_cast<int>(flags), C().currentLine});
}

}  // namespace

void RegisterRecordStatements() {
  RegisterStatementCompiler(kTokUse, CompileUse);
  RegisterStatementCompiler(kTokGo, CompileGo);
  RegisterStatementCompiler(kTokGoto, CompileGo);
  RegisterStatementCompiler(kTokSkip, CompileSkip);
  RegisterStatementCompiler(kTokAppend, CompileAppend);
  RegisterStatementCompiler(kTokReplace, CompileReplace);
  RegisterStatementCompiler(kTokRecall, CompileRecall);
  RegisterStatementCompiler(kTokDelete, CompileDelete);
  RegisterStatementCompiler(kTokLocate, CompileLocate);
  RegisterStatementCompiler(kTokSeek, CompileSeek);
  RegisterStatementCompiler(kTokFind, CompileFind);
  RegisterStatementCompiler(kTokIndex, CompileIndex);
  RegisterStatementCompiler(kTokBlank, CompileBlank);
  RegisterStatementCompiler(kTokUnlock, CompileUnlock);
  RegisterStatementCompiler(kTokInsert, CompileInsert);
  RegisterStatementCompiler(kTokConvert, CompileConvert);
  RegisterStatementCompiler(kTokGenerate, CompileGenerate);
  SetNumberStatementCompiler(CompileRecordNumber);
}

}  // namespace vorn
