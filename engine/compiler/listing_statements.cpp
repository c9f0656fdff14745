// DISPLAY and LIST with their subjects (records, COVERAGE, FILES, MEMORY,
// STATUS, USERS, STRUCTURE) and TYPE: argument frames and flags words for
// the listing handlers of the interpreter and the work-area layer.
#include "engine/compiler/listing_statements.h"

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/run_context.h"

namespace vorn {

namespace {

// Reads the token under the cursor, so callers must use it before Next(); afterwards it would name
// the following token.
std::u16string Keyword() { return TokenText(*C().cursor); }

// TO PRINTER / TO PRINT (0x100) or TO FILE f (file name flag 1, moved into
// position `filePosition` when it is not 0; 0x200). `toFileOptional` lets
// "TO f" stand for "TO FILE f".
void CompileToClause(ClauseSet& clauses, int filePosition, bool toFileOptional, bool pushOnly) {
  // The printer words are tested before the file form, so with `toFileOptional` "TO PRINTER" still
  // means the printer, and a file of that name needs "TO FILE PRINTER". The clause name is given
  // as a literal because the cursor has already left TO.
  Next();  // TO
  if (Tok() == kTokPrinter || Tok() == kTokPrint) {
    clauses.Take(0x100, u"TO");
    Next();
    return;
  }
  if (Tok() == kTokFile || toFileOptional) {
    if (Tok() == kTokFile) Next();
    clauses.Take(0x200, u"TO");
    CompileFileNameOperand(1);
    // With `pushOnly` the name stays where it was pushed, for callers that reserved no position
    // for it.
    if (!pushOnly && filePosition) MoveToPosition(filePosition);
    return;
  }
  ParseError(63);
}

// Runs last, once the operands are in place: the opcode carries only the flags and the line. Loops
// that break at a token they don't know rely on the end check here.
void Finish(unsigned opcode, unsigned flags) {
  ExpectEndOfStatement();
  EmitCode(opcode, {static_cast<int>(flags), C().currentLine});
}

void CompileDisplayCoverage(ClauseSet& clauses) {
  Next();
  CompileFileNameOperand(1);
  // Pushed in advance, so the operand count is the same with or without a TO clause.
  EmitCode(OP_PUSH_LITERAL, {InternCodeString(u"", 0)});
  while (!AtEndOfStatement()) {
    if (Tok() == kTokAll) {
      clauses.Take(0x2000, Keyword());
      Next();
    } else if (Tok() == kTokSummary) {
      clauses.Take(0x1000, Keyword());
      Next();
    } else if (Tok() == kTokTo) {
      CompileToClause(clauses, 1, false, false);
    } else {
      break;
    }
  }
  Finish(OP_DISPLAY_COVERAGE, clauses.Flags());
}

void CompileDisplayFiles(ClauseSet& clauses) {
  Next();
  ReserveEmptyStrings(3);
  bool bareSkeleton = false;
  while (!AtEndOfStatement()) {
    int t = Tok();
    if (t == kTokLike) {
      // LIKE and a bare skeleton share flag 0x400 and position 1. This test rejects "a LIKE b",
      // while "LIKE a b" ends in the last branch.
      if (bareSkeleton) ParseError(63);
      clauses.Take(0x400, Keyword());
      Next();
      CompileFileNameOperand(0);
      MoveToPosition(1);
    } else if (t == kTokOn) {
      clauses.Take(0x10000, Keyword());
      Next();
      CompileFileNameOperand(0);
      MoveToPosition(3);
    } else if (t == kTokTo) {
      CompileToClause(clauses, 2, false, false);
    } else if (!clauses.Has(0x400)) {
      clauses.Take(0x400, u"LIKE");
      bareSkeleton = true;
      CompileFileNameOperand(0);
      MoveToPosition(1);
    } else {
      // Nothing advances the cursor here, so the loop depends on ParseError not returning.
      ParseError(63);
    }
  }
  // The mask drops 0x10000, so the ON bit serves only while parsing; its operand travels in
  // position 3.
  Finish(OP_DISPLAY_FILES, clauses.Flags() & 0xFFFF);
}

// Unlike the other subjects, this one reserves no strings: the single file operand is pushed
// either by the TO clause or, failing that, after the loop.
void CompileDisplayMemoryStatus(ClauseSet& clauses, unsigned opcode) {
  Next();
  bool fileGiven = false;
  while (!AtEndOfStatement()) {
    if (Tok() == kTokAll) {
      if (opcode != OP_DISPLAY_MEMORY) ParseErrorArg(97, Keyword());
      clauses.Take(0x2000, Keyword());
      Next();
    } else if (Tok() == kTokTo) {
      CompileToClause(clauses, 0, true, true);
      // TO PRINTER sets 0x100 but pushes no name, so the 0x200 bit decides whether the empty
      // string is still owed.
      fileGiven = clauses.Has(0x200);
    } else {
      break;
    }
  }
  if (!fileGiven) EmitCode(OP_PUSH_LITERAL, {InternCodeString(u"", 0)});
  Finish(opcode, clauses.Flags());
}

void CompileDisplayStructure(ClauseSet& clauses) {
  Next();
  ReserveEmptyStrings(2);
  while (!AtEndOfStatement()) {
    if (Tok() == kTokIn) {
      clauses.Take(0x800, Keyword());
      Next();
      CompileFileNameOperand(2);
      MoveToPosition(1);
    } else if (Tok() == kTokTo) {
      CompileToClause(clauses, 2, false, false);
    } else {
      break;
    }
  }
  Finish(OP_DISPLAY_STRUCTURE, clauses.Flags());
}

// Clauses may come in any order, since each operand goes to its own frame position. The field list
// is compiled once as a block and then read again for its source texts.
void CompileDisplayRecords(ClauseSet& clauses, bool display) {
  // Frame: 1 NEXT/RECORD n, 2 FOR, 3 WHILE, 4 the field block, 5 TO FILE.
  EmitCode(OP_PUSH_PLACEHOLDER);
  EmitCode(OP_RESERVE_4);
  TokenRecord* listStart = nullptr;
  while (!AtEndOfStatement()) {
    int t = Tok();
    if (CompileScopeClause(clauses, 1)) continue;
    if (t == kTokFor || t == kTokWhile) {
      clauses.Take(t == kTokFor ? kClauseFor : kClauseWhile, Keyword());
      Next();
      // The frame receives the entry of the compiled condition, not its value.
      uint16_t entry = CompileInlineBlock(0);
      EmitCode(t == kTokFor ? OP_CODE_ADDRESS_SLOT1 : OP_CODE_ADDRESS_SLOT2, {entry});
    } else if (t == kTokOff) {
      clauses.Take(0x2000, Keyword());
      Next();
    } else if (t == kTokTo) {
      Next();
      if (Tok() == kTokPrinter || Tok() == kTokPrint) {
        clauses.Take(0x100, u"TO");
        Next();
      } else if (Tok() == kTokFile) {
        Next();
        clauses.Take(0x200, u"TO");
        CompileFileNameOperand(1);
        MoveToPosition(5);
      } else {
        ParseErrorArg(67, u"PRINTER/FILE");
      }
    } else if (!clauses.Has(0x4000)) {
      if (t == kTokFields) Next();
      clauses.Take(0x4000, u"FIELDS");
      listStart = C().cursor;
      // The scan runs to the end of the statement, so macro pieces in clauses after the list are
      // refused too.
      for (TokenRecord* p = listStart; !AtEndOfStatementAt(p); ++p)
        if (IsMacroPiece(static_cast<int>(p->code))) ParseError(63);
      uint16_t entry = CompileInlineBlock(kInlineList);
      EmitCode(OP_CODE_ADDRESS_SLOT3, {entry});
    } else {
      break;
    }
  }
  ExpectEndOfStatement();
  TokenRecord* end = C().cursor;
  unsigned flags = clauses.Flags();
  // Default scope, applied only without WHILE, NEXT, RECORD or REST. Plain DISPLAY gets the
  // current record, while "DISPLAY FOR x" and plain LIST get all.
  if (!(flags & kClauseWhile) && !(flags & (kClauseNext | kClauseRecord | kClauseRest))) {
    if (display && !(flags & (kClauseAll | kClauseFor)))
      flags |= kClauseCurrent;
    else
      flags |= kClauseAll;
  }
  // The source text of each expression of the list, then their number.
  int count = 0;
  if (listStart) {
    // Second pass over the list: "LIST a, b*2" emits two texts and then the count 2; without a
    // list the count is 0. The cursor must go back to `end` afterwards, because the pass stops
    // after the last expression, possibly before later clauses.
    C().cursor = listStart;
    for (;;) {
      EmitExpressionText(false, C().cursor);
      ++count;
      if (Tok() != kTokComma) break;
      Next();
    }
    C().cursor = end;
  }
  EmitCode(OP_PUSH_SMALL_INT, {count});
  EmitCode(OP_DISPLAY_RECORDS, {static_cast<int>(flags), C().currentLine});
}

// Bit 128 tells DISPLAY from LIST. Only the first token selects a subject, so "LIST FIELDS status"
// reaches the record form and treats status as an expression.
void CompileDisplayList(bool display) {
  ClauseSet clauses;
  if (display) clauses.Set(128);
  switch (Tok()) {
    case kTokEol:
    case kTokSemicolon:
      EmitCode(OP_DISPLAY, {static_cast<int>(clauses.Flags()), C().currentLine});
      return;
    case kTokCoverage:
      return CompileDisplayCoverage(clauses);
    case kTokFiles:
    case kTokFile:
      return CompileDisplayFiles(clauses);
    case kTokHistory:
      // Accepted only in a run-time compile, where the rest of the statement is skipped and no
      // code is emitted.
      if (!RunTimeCompile()) ParseError(201);
      while (!AtEndOfStatement()) Next();
      return;
    case kTokMemory:
    case kTokMemo:
      return CompileDisplayMemoryStatus(clauses, OP_DISPLAY_MEMORY);
    case kTokStatus:
    case kTokStat:
      return CompileDisplayMemoryStatus(clauses, OP_DISPLAY_STATUS);
    case kTokUsers:
    case kTokUser:
      return CompileDisplayMemoryStatus(clauses, OP_UNWIND_TO_LOOP);
    case kTokStructure:
      return CompileDisplayStructure(clauses);
    default:
      return CompileDisplayRecords(clauses, display);
  }
}

void CompileDisplay() { CompileDisplayList(true); }
void CompileList() { CompileDisplayList(false); }

// Position 1 holds the TO FILE name and position 2 the file to type. The flags are a plain word
// without ClauseSet, so repeating NUMBER just sets the same bit again. "TYPE f TO PRINTER NUMBER"
// gives 1 | 4 = 5.
void CompileType() {
  ReserveEmptyStrings(2);
  unsigned flags = 0;
  bool fileGiven = false;
  while (!AtEndOfStatement()) {
    int t = Tok();
    if (t == kTokTo) {
      Next();
      if (Tok() == kTokPrinter || Tok() == kTokPrint) {
        flags |= 1;
        Next();
      } else if (Tok() == kTokFile) {
        Next();
        CompileFileNameOperand(1);
        MoveToPosition(1);
        flags |= 2;
      } else {
        ParseErrorArg(67, u"PRINTER/FILE");
      }
    } else if (t == kTokNumber) {
      flags |= 4;
      Next();
    } else if (t == kTokMore) {
      flags |= 8;
      Next();
    } else if (!fileGiven) {
      CompileFileNameOperand(1);
      MoveToPosition(2);
      fileGiven = true;
    } else {
      break;
    }
  }
  Finish(OP_TYPE, flags);
}

}  // namespace

// The registered functions expect the cursor already past the command word, as they start by
// testing the token after it.
void RegisterListingStatements() {
  RegisterStatementCompiler(kTokDisplay, CompileDisplay);
  RegisterStatementCompiler(kTokList, CompileList);
  RegisterStatementCompiler(kTokType, CompileType);
}

}  // namespace vorn
