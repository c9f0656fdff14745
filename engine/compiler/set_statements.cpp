/*
 * Compiles the SET statement: CompileSet reads the option word, and DispatchSetKeyword looks it up
 * in the tables of simple settings, then among the options with their own routine, then in
 * CompileSetValueKeyword, and last among the unsupported words. Routines share the token cursor of
 * the compiler state and leave it after the last token they accept, because CompileSet normally
 * ends by checking that nothing is left. Operands are pushed first, and the setting instruction
 * follows with the source line as its last operand. Where an optional clause is absent, a
 * placeholder usually takes its stack slot. Several operands are compiled twice from the same
 * tokens, so the order of cursor saves and restores matters.
 */
#include "engine/compiler/set_statements.h"

#include <string>

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/compile_manager.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/inline_blocks.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/set_value_statements.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/run_context.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The ON/OFF settings: keyword, setting number, instruction.
struct SwitchRow {
  int16_t token;
  // Spellings of one setting share the number and the opcode, so a lookup by number may stop at
  // the first row that matches. The generic and design instructions also carry this number as an
  // operand.
  int8_t number;
  uint16_t opcode;
};
// clang-format off
constexpr SwitchRow kSwitchRows[] = {
  // token              no.  opcode
  { kTokAutosave,          0,   OP_SET_SWITCH        },
  { kTokAuto,              0,   OP_SET_SWITCH        },
  { kTokCentury,           2,   OP_SET_CENTURY       },
  { kTokCent,              2,   OP_SET_CENTURY       },
  { kTokConfirm,           3,   OP_SET_SWITCH        },
  { kTokCuaenter,          4,   OP_SET_SWITCH        },
  { kTokDeleted,           6,   OP_SET_DELETED       },
  { kTokDelete,            6,   OP_SET_DELETED       },
  { kTokEncryption,        8,   OP_SET_SWITCH        },
  { kTokExact,             9,   OP_SET_EXACT         },
  { kTokExclusive,        10,  OP_SET_SWITCH        },
  { kTokExclu,            10,  OP_SET_SWITCH        },
  { kTokLdconvert,        13,  OP_SET_LDCONVERT     },
  { kTokLock,             14,  OP_SET_SWITCH        },
  { kTokNear,             15,  OP_SET_SWITCH        },
  { kTokSafety,           16,  OP_SET_SWITCH        },
  { kTokTalk,             17,  OP_SET_SWITCH        },
  { kTokUnique,           18,  OP_SET_SWITCH        },
  { kTokConsole,          23,  OP_SET_SWITCH        },
  { kTokCons,             23,  OP_SET_SWITCH        },
  { kTokCoverage,         24,  OP_SET_COVERAGE      },
  { kTokCursor,           25,  OP_SET_CURSOR        },
  { kTokDesign,           26,  OP_SET_DESIGN_SWITCH },
  { kTokDevelopment,      27,  OP_SET_DESIGN_SWITCH },
  { kTokEcho,             28,  OP_SET_DESIGN_SWITCH },
  { kTokEscape,           29,  OP_SET_SWITCH        },
  { kTokFeed,             30,  OP_SET_SWITCH        },
  { kTokFullpath,         31,  OP_SET_SWITCH        },
  { kTokHeadings,         32,  OP_SET_SWITCH        },
  { kTokHeading,          32,  OP_SET_SWITCH        },
  { kTokLdcheck,          34,  OP_SET_SWITCH        },
  { kTokSpace,            36,  OP_SET_SWITCH        },
  { kTokStep,             37,  OP_SET_DESIGN_SWITCH },
  { kTokTitle,            38,  OP_SET_SWITCH        },
  { kTokChinastr,         40,  OP_SET_SWITCH        },
  { kTokDbcsstr,          40,  OP_SET_SWITCH        },
  { kTokHangulstr,        40,  OP_SET_SWITCH        },
  { kTokKanjistr,         40,  OP_SET_SWITCH        },
  { kTokLdautochange,     41,  OP_SET_SWITCH        },
  { kTokLd19as13,         42,  OP_SET_SWITCH        },
  { kTokLdnochange,       43,  OP_SET_SWITCH        },
  { kTokAutonullfields,   44,  OP_SET_SWITCH        },
};
// clang-format on

// The instruction of a switch that its keyword's routine compiles (FIELDS,
// HOURS, HELP, PRINTER) or that has no row above: the generic one.
unsigned SwitchOpcode(int n) {
  // 35 has no table row, so without this line SET PRINTER ON would get the generic instruction
  // with its extra number operand. 11, 12 and 33 have no row either and do fall through to the
  // generic one.
  if (n == 35) return OP_SET_PRINTER;
  for (const SwitchRow& row : kSwitchRows)
    if (row.number == n) return row.opcode;
  return OP_SET_SWITCH;
}

// A marker that must differ from each real reset opcode. It is compared against in
// CompileSetValueOption and never emitted: a row that holds it takes the value branch even when
// the operand is missing.
constexpr unsigned kNoResetForm = kOpcodeCount;

// The value settings: keyword, value instruction, reset instruction (kNoResetForm:
// none, a value is required).
struct ValueRow {
  int16_t token;
  uint16_t valueOpcode, resetOpcode;
};
// clang-format off
constexpr ValueRow kValueRows[] = {
  // token                value                      reset
  { kTokDecimals,          OP_SET_DECIMALS_TO,        OP_SET_DECIMALS_TO_NONE  },
  { kTokFeptype,           OP_SET_FEPTYPE_TO,         OP_SET_FEPTYPE_TO_NONE   },
  { kTokMark,              OP_SET_MARK_TO,            OP_SET_MARK_TO_NONE      },
  { kTokMemowidth,         OP_SET_MEMOWIDTH_TO,       OP_SET_MEMOWIDTH_TO_NONE },
  { kTokMemo,              OP_SET_MEMOWIDTH_TO,       OP_SET_MEMOWIDTH_TO_NONE },
  { kTokOdometer,          OP_SET_ODOMETER_TO,        OP_SET_ODOMETER_TO_NONE  },
  { kTokPoint,             OP_SET_POINT_TO,           OP_SET_POINT_TO_NONE     },
  { kTokPrecision,         OP_SET_PRECISION_TO,       OP_SET_PRECISION_TO_NONE },
  { kTokRefresh,           OP_SET_REFRESH_TO,         OP_SET_REFRESH_TO_NONE   },
  { kTokSeparator,         OP_SET_SEPARATOR_TO,       OP_SET_SEPARATOR_TO_NONE },
  { kTokBlocksize,         OP_SET_BLOCKSIZE_TO,       kNoResetForm             },
  { kTokEpoch,             OP_SET_EPOCH_TO,           kNoResetForm             },
  { kTokIblock,            OP_SET_IBLOCK_TO,          kNoResetForm             },
  { kTokMargin,            OP_SET_MARGIN_TO,          kNoResetForm             },
  { kTokMblock,            OP_SET_MBLOCK_TO,          kNoResetForm             },
  { kTokPcol,              OP_SET_PCOL_TO,            kNoResetForm             },
  { kTokProw,              OP_SET_PROW_TO,            kNoResetForm             },
  { kTokReprocess,         OP_SET_REPROCESS_TO,       kNoResetForm             },
  { kTokTypeahead,         OP_SET_TYPEAHEAD_TO,       kNoResetForm             },
  { kTokType,              OP_SET_TYPEAHEAD_TO,       kNoResetForm             },
};
// clang-format on

// Options this system does not support: 201 outside a run-time compile.
constexpr int16_t kUnsupported[] = {
    kTokAdl, kTokBorder, kTokCatalog, kTokClock, kTokColor, kTokDevice, kTokDisplay, kTokFormat, kTokForm,
    kTokGraphprint, kTokGraph, kTokHistory, kTokPrompt, kTokUdfWord, kTokWindow, kTokWp,
};
// Unsupported options that still require ON or OFF.
constexpr int16_t kUnsupportedSwitches[] = {
    kTokCompatible, kTokComp, kTokCursormove, kTokDbtrap, kTokDebug, kTokDohistory, kTokFixed, kTokInstruct,
    kTokIntensity, kTokInte, kTokMenu, kTokMouse, kTokNotify, kTokPause, kTokRetrace, kTokRetrac,
    kTokScoreboard, kTokSql, kTokStatus, kTokStat, kTokSwapping, kTokTrap,
};

template <size_t N>
bool Contains(const int16_t (&list)[N], int token) {
  for (int16_t t : list)
    if (t == token) return true;
  return false;
}

// A required word: 63 when the token before is that word already, else 67
// with its text.
void RequireWord(int code, std::u16string_view text) {
  if (Tok() == code) {
    Next();
    return;
  }
  // Looking back one token relies on the caller having consumed something already, which holds
  // within SET because CompileSet has stepped over the option word.
  if (Code(C().cursor - 1) == code) ParseError(63);
  ParseErrorArg(67, text);
}

// Error 201 is raised in an ordinary compile only. A run-time compile accepts the option and emits
// no instruction for it.
void Unsupported() {
  if (!RunTimeCompile()) ParseError(201);
}

void CompileSetHelp() {
  // HELP is a switch and a value setting in one: ON or OFF directly after the word selects switch
  // 33, and anything else must begin with TO.
  if (Tok() == kTokOn || Tok() == kTokOff) return CompileSetSwitch(33);
  if (EmitResetAfterTo(OP_SET_HELP_TO_NONE)) return;
  CompileFileNameOperand(1);
  EmitCode(OP_SET_HELP_TO, {Line()});
}

// SET x TO [operand] with the operand as a file name (flags) or nothing.
void CompileSetFileOption(unsigned flags, unsigned valueOpcode, unsigned resetOpcode) {
  if (EmitResetAfterTo(resetOpcode)) return;
  CompileFileNameOperand(flags);
  EmitCode(valueOpcode, {Line()});
}

void CompileSetDirectory() {
  RequireTo();
  // There is no separate reset instruction here: an empty operand pushes a placeholder, so
  // OP_SET_DIRECTORY finds one stack value in both forms.
  if (AtEndOfStatement())
    EmitCode(OP_PUSH_PLACEHOLDER);
  else
    CompileFileNameOperand(0);
  EmitCode(OP_SET_DIRECTORY, {0, Line()});
}

void CompileSetEditor() {
  RequireTo();
  if (AtEndOfStatement()) {
    EmitCode(OP_SET_EDITOR_TO_NONE, {1, Line()});
    return;
  }
  CompileExpression();
  EmitCode(OP_SET_EDITOR_TO, {1, Line()});
}

void CompileSetError() {
  if (EmitResetAfterTo(OP_SET_ERROR_TO_NONE)) return;
  CompileExpression();
  // The second expression is optional, and the placeholder in its stead keeps two values under the
  // instruction.
  if (Tok() == kTokComma) {
    Next();
    CompileExpression();
  } else {
    EmitCode(OP_PUSH_PLACEHOLDER);
  }
  EmitCode(OP_SET_ERROR_TO, {Line()});
}

void CompileSetPath() {
  if (EmitResetAfterTo(OP_SET_PATH_TO_NONE)) return;
  // The operand is taken as the remaining statement text and not as an expression, so a path list
  // needs no quotes to get through.
  EmitStatementRestText(nullptr, C().cursor);
  EmitCode(OP_SET_PATH_TO, {Line()});
}

void CompileSetProcedure() {
  if (EmitResetAfterTo(OP_SET_PROCEDURE_TO_NONE)) return;
  CompileFileNameOperand(1);
  int value = 0;
  // The words may come in either order and a repeat is harmless, since the bits are or-ed:
  // ADDITIVE gives 1, PERSISTENT 2, both together 3.
  while (Tok() == kTokAdditive || Tok() == kTokPersistent) {
    value |= Tok() == kTokAdditive ? 1 : 2;
    Next();
  }
  RecordCurrentFile();
  EmitCode(OP_SET_PROCEDURE_TO, {value, Line()});
}

void CompileSetTime() {
  RequireTo();
  CompileExpression();
  EmitCode(OP_SET_TIME_TO, {Line()});
}

void CompileSetView() {
  RequireTo();
  CompileFileNameOperand(1);
  RecordDependency(34, 35);
  EmitCode(OP_SET_VIEW_TO, {Line()});
}

// SET TRANSACTION: the statement's text goes to the data engine.
void CompileSetTransaction() {
  // The text has to start at SET itself. The cursor is normally two tokens past it, and the walk
  // back covers any other distance, stopping at the first token so that it cannot leave the
  // statement's tokens.
  TokenRecord* set = C().cursor - 2;
  while (set > C().firstToken && Code(set) != kTokSet) --set;
  EmitStatementRestText(nullptr, set);
  EmitCode(OP_SQL_CONTROL, {Line()});
}

// SET RETRY has no run-time setting: its operand is checked and nothing runs.
void CompileSetRetry() {
  RequireTo();
  if (AtEndOfStatement()) return;
  // With emission off, CompileExpression still parses the operand and moves the cursor past it,
  // which the end check in CompileSet depends on.
  EmissionOff off;
  CompileExpression();
}

// SET FUNCTION key TO [text]: a key Fn, CTRL-Fn or SHIFT-Fn is its text.
bool IsFunctionKeyName(const TokenRecord& t) {
  std::u16string_view s = t.Text();
  // Only an identifier token counts, so a quoted "F1" is compiled as an ordinary expression. Two
  // or three characters leave room for one or two digits.
  if (Code(&t) != kTokId || s.size() < 2 || s.size() > 3 || (s[0] != u'F' && s[0] != u'f')) return false;
  int n = 0;
  for (char16_t ch : s.substr(1)) {
    if (ch < u'0' || ch > u'9') return false;
    n = n * 10 + (ch - u'0');
  }
  // F10 is read as 1, then 1 * 10 + 0 = 10, and passes; F0 and F11 are outside the range and end
  // up as expressions.
  return n >= 1 && n <= 10;
}

// Compares the token's text, not its code. Only the letters a to z of the token are raised to
// upper case, so the word passed in must be upper case already.
bool IsWord(const TokenRecord& t, std::u16string_view word) {
  std::u16string_view s = t.Text();
  if (s.size() != word.size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if ((s[i] >= u'a' && s[i] <= u'z' ? char16_t(s[i] - 32) : s[i]) != word[i]) return false;
  return true;
}

void CompileSetFunction() {
  CompilerState& c = C();
  TokenRecord* t = c.cursor;
  if (IsFunctionKeyName(*t)) {
    std::u16string text(t->Text());
    // The key name becomes a string literal with the letter case as typed. Left to
    // CompileExpression, F2 would be read as a variable name.
    EmitCode(OP_PUSH_LITERAL, {InternCodeString(text.data(), static_cast<uint32_t>(text.size()))});
    // CTRL-F2 arrives as three tokens, which an expression would treat as a subtraction. The
    // checks run left to right, so the third token is looked at only once the second is known to
    // be a minus.
    Next();
  } else if ((IsWord(*t, u"CTRL") || IsWord(*t, u"SHIFT")) && Code(t + 1) == kTokMinus && IsFunctionKeyName(t[2])) {
    std::u16string text = std::u16string(t->Text()) + u"-" + std::u16string(t[2].Text());
    EmitCode(OP_PUSH_LITERAL, {InternCodeString(text.data(), static_cast<uint32_t>(text.size()))});
    c.cursor += 3;
  } else {
    CompileExpression();
  }
  if (EmitResetAfterTo(OP_SET_FUNCTION_TO_NONE)) return;
  CompileExpression();
  EmitCode(OP_SET_FUNCTION_TO, {Line()});
}

// SET HOURS TO [12 | 24]: switch 12 holds the 24-hour clock.
void CompileSetHours() {
  RequireTo();
  // TO without an operand turns the switch off, the same as TO 12.
  if (AtEndOfStatement()) {
    EmitCode(OP_SET_SWITCH, {12, 0, Line()});
    return;
  }
  if (Tok() == kTokNum) {
    VarType value = ParseNumberLiteral(*C().cursor);
    const double d = value.type == kTypeInteger ? value.Int() : value.Num();
    // 12 stores 0 and 24 stores 1. Any other operand emits nothing and leaves the cursor on it, so
    // the end check in CompileSet meets it as surplus text.
    if (d == 12 || d == 24) {
      EmitCode(OP_SET_SWITCH, {12, d == 24 ? 1 : 0, Line()});
      Next();
    }
  }
}

void CompileSetFields() {
  CompilerState& c = C();
  if (Tok() != kTokTo) return CompileSetSwitch(11);
  Next();
  if (EmitResetAtEnd(OP_CLEAR_FIELDS)) return;
  if (Tok() == kTokAll) {
    Next();
    // ALL on its own has a separate instruction. With patterns, two placeholders are pushed first,
    // and each pattern is then followed by EmitCount with 1 for LIKE or 2 for EXCEPT; either word
    // may appear once.
    if (AtEndOfStatement()) {
      EmitCode(OP_SET_FIELDS_TO_ALL, {Line()});
      return;
    }
    EmitCode(OP_PUSH_PLACEHOLDERS_N, {2});
    bool like = false, except = false;
    while (Tok() == kTokLike || Tok() == kTokExcept) {
      const bool isLike = Tok() == kTokLike;
      bool& seen = isLike ? like : except;
      if (seen) ParseErrorArg(98, TokenText(*c.cursor));
      seen = true;
      Next();
      CompileFileNameOperand(0);
      EmitCount(isLike ? 1 : 2);
    }
    EmitCode(OP_SET_FIELDS_LIKE, {Line()});
    return;
  }
  int count = 0;
  for (;;) {
    // Whether an entry is a plain or a calculated field shows only after its name, so the name is
    // first parsed without code, and the cursor then returns here to compile the entry for real.
    TokenRecord* start = c.cursor;
    {
      EmissionOff off;
      CompileNameReference(2);
    }
    if (Tok() == kTokEq) {
      // A calculated field: name = expression.
      c.cursor = start;
      // Every entry starts with its kind: 0 for a plain field, 1 for a read-only one marked /R, 2
      // for a calculated one. In "name /R, total = price * 2" the kinds are 1 and 2, and the count
      // pushed after the loop is 2.
      EmitCode(OP_PUSH_SMALL_INT, {2});
      CompileNameOperand();
      Next();  // "="
      TokenRecord* expression = c.cursor;
      // A macro's text is known only at run time, so such an expression cannot become a compiled
      // block and its source text takes the block's slot. The text is pushed once more below in
      // both cases, which is why the cursor goes back to the start of the expression.
      if (ExpressionHasMacro()) {
        EmitExpressionText(false, expression);
      } else {
        EmitCode(OP_PUSH_CODE_ADDRESS, {CompileInlineBlock(0)});
      }
      c.cursor = expression;
      EmitExpressionText(false, expression);
    } else {
      const bool readOnly = Tok() == kTokSlash && IsWord(c.cursor[1], u"R");
      EmitCode(OP_PUSH_SMALL_INT, {readOnly ? 1 : 0});
      EmitCode(OP_RESERVE_2);
      c.cursor = start;
      CompileNameReference(2);
      // Steps over the slash and the R, which the name reference does not include.
      if (readOnly) c.cursor += 2;
    }
    ++count;
    if (Tok() != kTokComma) break;
    Next();
  }
  EmitCode(OP_PUSH_SMALL_INT, {count});
  EmitCode(OP_SET_FIELDS_TO, {Line()});
}

void CompileSetFilter() {
  if (EmitResetAfterTo(OP_SET_FILTER_TO_NONE)) return;
  if (Tok() == kTokFile) {
    Next();
    CompileFileNameOperand(1);
    EmitCode(OP_SET_FILTER_TO, {1, Line()});
    return;
  }
  // The condition is passed on as source text; the operand 2 of the instruction tells this form
  // from the file form, which has 1.
  EmitExpressionText(false, nullptr);
  EmitCode(OP_SET_FILTER_TO, {2, Line()});
}

void CompileSetIndex() {
  if (EmitResetAfterTo(OP_CLOSE_INDEXES)) return;
  int count = 0;
  // The list may be empty, as in SET INDEX TO ORDER 2, which pushes a count of 0.
  while (!AtEndOfStatement() && Tok() != kTokOrder) {
    CompileFileNameOperand(1);
    ++count;
    if (Tok() != kTokComma) break;
    Next();
  }
  EmitCode(OP_PUSH_SMALL_INT, {count});
  if (Tok() == kTokOrder) {
    Next();
    if (Tok() == kTokTag) Next();
    CompileFileNameOperand(1);
    if (Tok() == kTokOf) {
      Next();
      CompileFileNameOperand(1);
    } else {
      EmitCode(OP_PUSH_PLACEHOLDER);
    }
  } else {
    // The order and its OF file always fill two slots above the count. "a, b ORDER TAG c OF d"
    // pushes a, b, 2, c, d, while "a, b" pushes a, b, 2 and two placeholders.
    EmitCode(OP_PUSH_PLACEHOLDERS_N, {2});
  }
  EmitCode(OP_SET_INDEX_TO, {Line()});
}

void CompileSetOrder() {
  CompilerState& c = C();
  if (EmitResetAfterTo(OP_SET_ORDER_TO_NONE)) return;
  // TAG is the optional clause word unless a parenthesis follows it without a space. TAG(1) is
  // therefore a function call that belongs to the operand, while in TAG (cName) the word is
  // skipped.
  if (Tok() == kTokTag && !(Code(c.cursor + 1) == kTokLParen && !c.cursor->spaceAfter)) Next();
  TokenRecord* name = c.cursor;
  CompileFileNameOperand(1);
  TokenRecord* after = c.cursor;
  c.cursor = name;
  // The same tokens are compiled a second time as an inline block, so the instruction gets the
  // order both as a name operand and as code. The cursor then jumps back to the end found by the
  // first pass.
  EmitCode(OP_PUSH_CODE_ADDRESS, {CompileInlineBlock(0)});
  c.cursor = after;
  bool of = false, noSave = false;
  while (Tok() == kTokOf || Tok() == kTokNoSave) {
    bool& seen = Tok() == kTokOf ? of : noSave;
    if (seen) ParseErrorArg(98, TokenText(*c.cursor));
    seen = true;
    if (Tok() == kTokOf) {
      Next();
      CompileFileNameOperand(1);
    } else {
      Next();
    }
  }
  // The placeholder is pushed after the loop because OF may come before or after the other word,
  // or not at all. Either way exactly one slot follows the block address.
  if (!of) EmitCode(OP_PUSH_PLACEHOLDER);
  EmitCode(OP_SET_ORDER_TO, {noSave ? 1 : 0, Line()});
}

void CompileSetPrinter() {
  CompilerState& c = C();
  if (Tok() != kTokTo) return CompileSetSwitch(35);
  Next();
  if (EmitResetAtEnd(OP_SET_PRINTER_TO_NONE)) return;
  // FILE is the clause only when a name follows it: FILE alone is the FILE
  // device, and file.txt names a file.
  if (Tok() == kTokFile && c.cursor->spaceAfter) {
    // Remembered so that FILE can be read again as the device name when it turns out to be the
    // last word.
    TokenRecord* file = c.cursor;
    Next();
    if (!AtEndOfStatement()) {
      CompileFileNameOperand(1);
      EmitCode(OP_SET_PRINTER_TO_FILE, {Line()});
      return;
    }
    c.cursor = file;
  }
  if (Tok() == kTokBackslash) {
    // A network name starts with two backslash tokens; a single one is error 56.
    if (Code(c.cursor + 1) != kTokBackslash) ParseErrorArg(56, u"\\");
    c.cursor += 2;
    if (Tok() == kTokSpooler || Tok() == kTokCapture) {
      const int kind = Tok() == kTokSpooler ? 1 : 2;
      Next();
      EmitCode(OP_SET_PRINTER_TO_SPOOLER, {kind, Line()});
      return;
    }
    // Goes back over both backslashes so that the text holds the whole name. Kind 4 marks such a
    // name, against 1 for SPOOLER and 2 for CAPTURE.
    EmitStatementRestText(nullptr, c.cursor - 2);
    EmitCode(OP_SET_PRINTER_TO_SPOOLER, {4, Line()});
    return;
  }
  CompileFileNameOperand(1);
  EmitCode(OP_SET_PRINTER_TO, {Line()});
}

// SET RELATION TO key INTO alias [CONSTRAIN] [INTEGRITY [CASCADE |
// RESTRICTED]] [, ...] [ADDITIVE]: a first pass checks and measures the
// relations without code, a second one emits them last first.
void CompileSetRelation() {
  CompilerState& c = C();
  if (EmitResetAfterTo(OP_SET_RELATION_TO_NONE)) return;
  struct Relation {
    TokenRecord* key;
    TokenRecord* alias;
    int bits;
    bool macro;
  };
  Relation relations[9];
  int count = 0;
  const int32_t expressionMacro = c.expressionMacro;
  bool anyMacro = false;
  {
    EmissionOff off;
    for (;;) {
      Relation& r = relations[count];
      r.key = c.cursor;
      // Cleared for each relation, so that a nonzero value after the key means this key has a
      // macro and not an earlier one.
      c.expressionMacro = 0;
      CompileInlineBlock(kInlineList);
      r.macro = c.expressionMacro != 0;
      anyMacro = anyMacro || r.macro;
      RequireWord(kTokInto, u"INTO");
      r.alias = c.cursor;
      CompileFileNameOperand(2);
      // The bits are INTEGRITY 1, CASCADE 2, RESTRICTED 4 and CONSTRAIN 8, so INTEGRITY CASCADE
      // CONSTRAIN gives 1 + 2 + 8 = 11. CASCADE and RESTRICTED are accepted only directly after
      // INTEGRITY, and only one of them.
      r.bits = 0;
      for (;;) {
        const int t = Tok();
        if (t == kTokConstrain) {
          if (r.bits & 8) ParseErrorArg(98, TokenText(*c.cursor));
          r.bits |= 8;
          Next();
        } else if (t == kTokIntegrity) {
          if (r.bits & 1) ParseErrorArg(98, TokenText(*c.cursor));
          r.bits |= 1;
          Next();
          if (Tok() == kTokCascade) {
            r.bits |= 2;
            Next();
          } else if (Tok() == kTokRestricted || Tok() == kTokRest) {
            r.bits |= 4;
            Next();
          }
        } else {
          break;
        }
      }
      ++count;
      // Nine relations fill the array. The comma before a tenth is left unread, so nothing is
      // stored past the end and the end check finds the comma.
      if (Tok() != kTokComma || count == 9) break;
      Next();
    }
  }
  TokenRecord* end = c.cursor;
  // With three relations the groups go out as 3, 2, 1, which leaves the first one nearest the top
  // of the stack, just below the count. Each group is the key text, the key's block or its text
  // again for a macro, the alias and the bits.
  for (int i = count - 1; i >= 0; --i) {
    Relation& r = relations[i];
    c.cursor = r.key;
    EmitExpressionText(true, r.key);
    c.cursor = r.key;
    if (r.macro)
      EmitExpressionText(true, r.key);
    else
      EmitCode(OP_PUSH_CODE_ADDRESS, {CompileInlineBlock(kInlineList)});
    c.cursor = r.alias;
    CompileFileNameOperand(2);
    EmitCode(OP_PUSH_SMALL_INT, {r.bits});
  }
  // The emitting pass has moved the cursor back into the list, and ADDITIVE can be read only from
  // behind it.
  c.cursor = end;
  EmitCode(OP_PUSH_SMALL_INT, {count});
  int additive = 0;
  if (Tok() == kTokAdditive) {
    additive = 1;
    Next();
  }
  EmitCode(OP_SET_RELATION_TO, {additive, Line()});
  if (!c.statementMacro) c.statementMacro = c.expressionMacro;
  if (anyMacro) c.expressionMacro = expressionMacro;
}

void CompileSetSkip() {
  if (EmitResetAfterTo(OP_SET_SKIP_TO_NONE)) return;
  CompileFileNameList(2);
  EmitCode(OP_SET_SKIP_TO, {Line()});
}

void CompileSetTopic() {
  CompilerState& c = C();
  if (EmitResetAfterTo(OP_SET_TOPIC_TO_NONE)) return;
  TokenRecord* start = c.cursor;
  EmitExpressionText(false, start);
  bool macro = false;
  // Looks through the operand's tokens for macro pieces. With one present, the text is pushed a
  // second time where the compiled block would go, so the instruction still has two values.
  for (TokenRecord* t = start; !AtEndOfStatementAt(t); ++t)
    if (IsMacroPiece(Code(t))) macro = true;
  TokenRecord* end = c.cursor;
  c.cursor = start;
  if (macro)
    EmitExpressionText(false, start);
  else
    EmitCode(OP_PUSH_CODE_ADDRESS, {CompileInlineBlock(0)});
  c.cursor = end;
  EmitCode(OP_SET_TOPIC_TO, {Line()});
}

// SET KEY key TO [routine]: the routine runs through an inline DO.
void CompileSetKeyValue() {
  CompilerState& c = C();
  CodeGenState& g = CodeGen();
  TokenRecord* key = c.cursor;
  // The key is compiled first only to find the TO behind it. These two marks allow that code and
  // its literals to be dropped again, because with a routine given the key has to come last on the
  // stack.
  const uint16_t position = g.position, literals = g.literalSize;
  CompileExpression();
  // In the reset form the key code just emitted is kept, as it is the operand of this instruction.
  if (EmitResetAfterTo(OP_SET_KEY_KEY_TO_NONE)) return;
  SetCodePosition(position);
  g.literalSize = literals;
  TokenRecord* routine = c.cursor;
  const int32_t savedMacro = c.expressionMacro, savedStatementMacro = c.statementMacro;
  // Cleared so that it answers for the routine name alone; both macro marks are put back
  // afterwards. The name operand emitted by this call stays in the code as the lowest of the three
  // stack values.
  c.expressionMacro = 0;
  CompileFileNameOperand(0);
  const bool macro = c.expressionMacro != 0;
  c.expressionMacro = savedMacro;
  c.statementMacro = savedStatementMacro;
  TokenRecord* end = c.cursor;
  if (macro) {
    // A name built by a macro cannot be compiled into a DO in advance, so the block's slot is left
    // empty.
    EmitCode(OP_PUSH_PLACEHOLDER);
  } else {
    // The body lies in the middle of the statement's code, so normal execution has to jump over
    // it. The start address is taken after the jump and the jump is patched once the body is
    // complete; the body itself calls the routine with 0 arguments and ends like a routine.
    const uint16_t jump = EmitJumpPlaceholder(0);
    const uint16_t start = g.position;
    EmitCode(OP_PUSH_SMALL_INT, {0});
    c.cursor = routine;
    CompileFileNameOperand(0);
    EmitCode(OP_DO, {Line()});
    EmitCode(OP_END_OF_ROUTINE);
    PatchCodeWord(jump, g.position);
    EmitCode(OP_PUSH_CODE_ADDRESS, {start});
  }
  c.cursor = key;
  CompileExpression();
  c.cursor = end;
  EmitCode(OP_SET_KEY_KEY_TO, {Line()});
}

// SET KEY TO [value list | RANGE [low] [, high] | LOW list | HIGH list]
// [EXCLUDE] [IN alias].
void CompileSetKeyRange() {
  CompilerState& c = C();
  if (AtEndOfStatement()) {
    EmitCode(OP_PUSH_PLACEHOLDER);
    EmitCode(OP_SET_KEY_TO_NONE, {Line()});
    return;
  }
  // Bit 1 is a plain value list, 2 RANGE, 4 LOW or HIGH, 8 EXCLUDE. The first three forms exclude
  // one another, and mixing them gives error 63.
  unsigned bits = 0;
  int lowCount = 0, highCount = 0;
  bool in = false, lowSeen = false, highSeen = false;
  TokenRecord* inAt = nullptr;  // the IN designator goes on top, after the counts
  auto ends = [&] { return AtEndOfStatement() || Tok() == kTokExclude || Tok() == kTokIn; };
  auto take = [&](unsigned bit) {
    if (bits & bit) ParseErrorArg(98, TokenText(*c.cursor));
    bits |= bit;
  };
  // A value (or a list of them), each as an inline block, then the text.
  auto valueList = [&](int& counter, bool list) {
    // The start is kept because the values are read twice: once each as a block, then together as
    // one text. "5, 7" emits two block addresses and a single text, and raises the counter by 2.
    TokenRecord* start = c.cursor;
    for (;;) {
      EmitCode(OP_PUSH_CODE_ADDRESS, {CompileInlineBlock(0)});
      ++counter;
      if (!list || Tok() != kTokComma) break;
      Next();
    }
    TokenRecord* end = c.cursor;
    c.cursor = start;
    EmitExpressionText(list, start);
    c.cursor = end;
  };
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokRange) {
      if (bits & (1 | 4)) ParseError(63);
      take(2);
      Next();
      // The comma separates low from high here, so each side takes one value and not a list.
      // "RANGE 5, 10" gives counts 1 and 1, "RANGE , 10" gives 0 and 1.
      if (!ends() && Tok() != kTokComma) valueList(lowCount, false);
      if (Tok() == kTokComma) {
        Next();
        if (!ends()) valueList(highCount, false);
      }
    } else if (t == kTokLow || t == kTokHigh) {
      if (bits & (1 | 2)) ParseError(63);
      bool& seen = t == kTokLow ? lowSeen : highSeen;
      if (seen) ParseErrorArg(98, TokenText(*c.cursor));
      seen = true;
      // Set without the repeat check of take, since LOW and HIGH may both occur; their own flags
      // catch a second LOW or HIGH.
      bits |= 4;
      Next();
      valueList(t == kTokLow ? lowCount : highCount, true);
    } else if (t == kTokExclude) {
      if (bits & 1) ParseError(63);
      take(8);
      Next();
    } else if (t == kTokIn) {
      if (in) ParseErrorArg(98, TokenText(*c.cursor));
      in = true;
      Next();
      inAt = c.cursor;
      // Parsed without code for now, only to get past it. Emitting it at this point could put the
      // alias below values that are still to come.
      const int32_t emit = c.emit;
      c.emit = 0;
      CompileFileNameOperand(2);
      c.emit = emit;
    } else {
      if (bits & (2 | 4 | 8)) ParseError(63);
      take(1);
      valueList(lowCount, true);
    }
  }
  // EXCLUDE or IN alone names no values, so the counts are left out and the reset instruction is
  // emitted with just the alias or its placeholder.
  const bool range = (bits & (1 | 2 | 4)) != 0;
  if (range) {
    EmitCode(OP_PUSH_SMALL_INT, {lowCount});
    EmitCode(OP_PUSH_SMALL_INT, {highCount});
  }
  if (inAt) {
    TokenRecord* end = c.cursor;
    c.cursor = inAt;
    CompileFileNameOperand(2);
    c.cursor = end;
  } else {
    EmitCode(OP_PUSH_PLACEHOLDER);
  }
  if (range)
    EmitCode(OP_SET_KEY_TO, {static_cast<int>(bits), Line()});
  else
    EmitCode(OP_SET_KEY_TO_NONE, {Line()});
}

void CompileSetKey() {
  if (Tok() == kTokTo) {
    Next();
    return CompileSetKeyRange();
  }
  CompileSetKeyValue();
}

void CompileSetLibrary(unsigned opcode, unsigned emptyOpcode) {
  if (EmitResetAfterTo(emptyOpcode)) return;
  CompileFileNameOperand(1);
  RecordCurrentFile();
  EmitCode(opcode, {Line()});
}

// The keyword's routine; false when the keyword is no SET option.
bool DispatchSetKeyword(int t, bool& checkEnd) {
  for (const SwitchRow& row : kSwitchRows) {
    if (row.token == t) {
      CompileSetSwitch(row.number);
      return true;
    }
  }
  for (const ValueRow& row : kValueRows) {
    if (row.token == t) {
      CompileSetValueOption(row.valueOpcode, row.resetOpcode);
      return true;
    }
  }
  switch (t) {
    case kTokFields: case kTokField: CompileSetFields(); return true;
    case kTokFilter: CompileSetFilter(); return true;
    case kTokFunction: CompileSetFunction(); return true;
    case kTokHours: case kTokHour: CompileSetHours(); return true;
    case kTokIndex: CompileSetIndex(); return true;
    case kTokOrder: CompileSetOrder(); return true;
    case kTokPrinter: case kTokPrint: CompileSetPrinter(); return true;
    case kTokRelation: case kTokRela: CompileSetRelation(); return true;
    case kTokSkip: CompileSetSkip(); return true;
    case kTokTopic: CompileSetTopic(); return true;
    case kTokKey: CompileSetKey(); return true;
    case kTokLibrary: CompileSetLibrary(OP_SET_LIBRARY_TO, OP_SET_LIBRARY_TO_NONE); return true;
    case kTokHelp: CompileSetHelp(); return true;
    case kTokDatabase: case kTokData: CompileSetFileOption(1, OP_SET_DATABASE_TO, OP_SET_DATABASE_TO_NONE); return true;
    case kTokDefault: CompileSetFileOption(0, OP_SET_DEFAULT_TO, OP_SET_DEFAULT_TO_NONE); return true;
    case kTokDirectory: CompileSetDirectory(); return true;
    case kTokEditor: case kTokEdit: CompileSetEditor(); return true;
    case kTokError: case kTokOops: CompileSetError(); return true;
    case kTokPath: CompileSetPath(); return true;
    case kTokProcedure: CompileSetProcedure(); return true;
    case kTokTime: CompileSetTime(); return true;
    case kTokView: CompileSetView(); return true;
    case kTokTransaction: CompileSetTransaction(); return true;
    case kTokRetry: CompileSetRetry(); return true;
    // This short form fits two options: with ON or OFF it is an unsupported switch, otherwise it
    // is compiled as SET RETRY.
    case kTokRetr:
      if (Tok() == kTokOn || Tok() == kTokOff) {
        Unsupported();
        Next();
        return true;
      }
      CompileSetRetry();
      return true;
    default:
      break;
  }
  if (CompileSetValueKeyword(t, checkEnd)) return true;
  if (Contains(kUnsupported, t)) {
    Unsupported();
    return true;
  }
  if (Contains(kUnsupportedSwitches, t)) {
    if (Tok() != kTokOn && Tok() != kTokOff) ParseErrorArg(67, u"ON");
    Unsupported();
    Next();
    return true;
  }
  return false;
}

}  // namespace

void RequireTo() { RequireWord(kTokTo, u"TO"); }

// True means the statement is finished and the caller must return at once; false leaves the cursor
// on the operand.
bool EmitResetAtEnd(unsigned resetOpcode) {
  if (!AtEndOfStatement()) return false;
  EmitCode(resetOpcode, {Line()});
  return true;
}

bool EmitResetAfterTo(unsigned resetOpcode) {
  RequireTo();
  return EmitResetAtEnd(resetOpcode);
}

// Saves the old value instead of assuming emission was on, so a scope nested in another one does
// not switch code back on when it ends. The destructor restores it on early returns as well.
EmissionOff::EmissionOff() : saved_(Compiler().emit) { Compiler().emit = 0; }
EmissionOff::~EmissionOff() { Compiler().emit = saved_; }

void CompileSetSwitch(int n) {
  int value;
  if (Tok() == kTokOn)
    value = 1;
  else if (Tok() == kTokOff)
    value = 0;
  else {
    ParseErrorArg(67, ResourceString(20559));
    return;
  }
  Next();
  const unsigned opcode = SwitchOpcode(n);
  // Only these two instructions serve several settings and need the number. SET TALK OFF emits 17,
  // 0 and the line, while SET DELETED ON emits its own instruction with 1 and the line.
  if (opcode == OP_SET_SWITCH || opcode == OP_SET_DESIGN_SWITCH)
    EmitCode(opcode, {n, value, Line()});
  else
    EmitCode(opcode, {value, Line()});
}

void CompileSetValueOption(unsigned valueOpcode, unsigned resetOpcode) {
  RequireTo();
  if (!AtEndOfStatement() || resetOpcode == kNoResetForm) {
    CompileExpression();
    EmitCode(valueOpcode, {Line()});
  } else {
    EmitCode(resetOpcode, {Line()});
  }
}

void CompileSet() {
  if (AtEndOfStatement()) {
    EmitCode(OP_SET, {Line()});
    return;
  }
  const int t = Tok();
  Next();
  bool checkEnd = true;
  // Stepping back puts the unknown word under the cursor again; otherwise a statement made of SET
  // and that word alone would look complete.
  if (!DispatchSetKeyword(t, checkEnd)) --C().cursor;  // the end check reports the word
  if (checkEnd)
    ExpectEndOfStatement();
  else
    while (!AtEndOfStatement()) Next();
}

void RegisterSetStatements() { RegisterStatementCompiler(kTokSet, CompileSet); }

}  // namespace vorn
