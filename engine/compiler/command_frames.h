// Command argument frames and the clauses that table commands share. A
// command reserves cells on the value stack (zeroed cells or empty strings),
// moves each clause value into its frame position, then emits its opcode with
// a flags word (one bit per clause) and the line number. Also file-name
// operands, which commands take as expressions or as bare text.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace vorn {

// Shared clause bits of the flags word.
constexpr unsigned kClauseAll = 1, kClauseRest = 2, kClauseNext = 4, kClauseRecord = 8, kClauseCurrent = 0x10,
                   kClauseFor = 0x20, kClauseWhile = 0x40, kClauseNothing = 128;

// Reserves n zeroed cells (82-88, or 81 n).
void ReserveZeroedCells(int n);
// Reserves n empty strings (91, or 92 n).
void ReserveEmptyStrings(int n);
// Moves the value just compiled into frame position k (1 is nearest the top).
void MoveToPosition(int k);

// The clause bookkeeping of one command statement.
class ClauseSet {
 public:
  // Marks a clause as given; a second time gives error 98 with its keyword.
  // ALL, NEXT, RECORD and REST count as one clause.
  void Take(unsigned bit, std::u16string_view keyword);
  bool Has(unsigned bit) const { return (flags_ & bit) != 0; }
  unsigned Flags() const { return flags_; }
  void Set(unsigned bit) { flags_ |= bit; }
  // The default scope after the clause loop (bit 1, or the current record).
  void ApplyDefaultScope(bool currentRecordByDefault);

 private:
  unsigned flags_ = 0;
  bool scopeGiven_ = false;
};

// The scope of LABEL, REPORT, BROWSE, CHANGE and EDIT once their clauses are
// read: ALL is added when neither WHILE nor a scope was given, or FOR without
// NEXT, RECORD or REST; with currentByDefault (BROWSE) the current record
// instead when neither a scope nor FOR was given.
unsigned ListingScope(unsigned flags, bool currentByDefault);

// Scope clauses at the cursor (ALL, REST, NEXT n, RECORD n); n goes to
// position `scopePosition`. Answers whether a scope clause was compiled.
bool CompileScopeClause(ClauseSet& clauses, int scopePosition);

// FOR and WHILE of a scoped command: the condition in position forPosition
// (FOR) or the one after it (WHILE), as an inline block, or as its source
// text when macros make it text only at run time (and asMacroText is set).
// Answers whether the token at the cursor was one of them.
bool CompileConditionClause(ClauseSet& clauses, bool asMacroText, int forPosition = 2);

// File-name operands: flags 1 record with the compile manager (and try a
// quoted literal or an expression), 2 aliases and work areas (strip the colons
// of a strC piece).
void CompileFileNameOperand(unsigned flags);
void CompileFileNameList(unsigned flags);

// The delimiter after DELIMITED: WITH BLANK pushes a blank, WITH x the
// character x (a file-name operand), nothing the double quote.
void CompileDelimiterOperand();

// The file kind pushed by a file-type clause (27 with the kind, or the
// delimiter text for DELIMITED); answers the clause's bit for APPEND (true)
// or COPY (false) numbering.
unsigned CompileFileTypeClause(bool appendBits);

// Keywords of unsupported commands: no code in a run-time compile, else 201.
void CompileUnsupportedCommand();

}  // namespace vorn
