// The expression compiler and the name operands it needs: one routine per
// precedence level, lowest first (OR, AND, NOT, comparisons, + -, * / %, ^,
// prefix signs, primaries with their suffixes).
#include "engine/compiler/expressions.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/builtins/function_call.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/interp/exceptions.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/execute.h"
#include "engine/objects/date_text.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Bits ORed into expressionTraits as suffixes and calls are compiled. The routines here add bits
// and do not clear them, so code that wants the traits of one expression has to reset the field
// beforehand.
constexpr unsigned kTraitAliasField = 1, kTraitUserCall = 2, kTraitMacroName = 4, kTraitBuiltin = 8,
                   kTraitElement = 64;

// Pads to two characters with leading blanks for the argument-count errors: 3 gives " 3", 12 gives
// "12", and a longer number is left whole.
std::u16string NumberText(int n) {
  std::u16string s = FromAscii(std::to_string(n));
  while (s.size() < 2) s.insert(s.begin(), u' ');
  return s;
}

void CompileOr();

// A short-circuit chain of OR (441) or AND (442) operands.
template <class Operand>
void CompileChain(bool (*isOperator)(int), unsigned jump, Operand operand) {
  operand();
  // A single operand without an operator gets no jump and no logical check, so a plain numeric or
  // string expression passes through this level unchanged.
  if (!isOperator(Tok())) return;
  std::vector<uint16_t> placeholders;
  placeholders.reserve(10);
  while (isOperator(Tok())) {
    Next();
    // EmitCode answers the position after the instruction, so minus 2 is its 16-bit jump target,
    // still 0 here because the end of the chain is not known yet.
    placeholders.push_back(static_cast<uint16_t>(EmitCode(jump, {0}) - 2));
    operand();
  }
  // The patched target is the position after this check. An operand that settles the result jumps
  // past it; falling through means the last operand decided. For a OR b OR c both placeholders get
  // the same target.
  uint16_t end = EmitCode(OP_CHECK_LOGICAL);
  for (uint16_t p : placeholders) PatchCodeWord(p, end);
}

bool IsOr(int code) { return code == kTokOr || code == kTokOrDotted; }
bool IsAnd(int code) { return code == kTokAnd || code == kTokAndDotted; }
bool IsNot(int code) { return code == kTokNot || code == kTokNotDotted; }

void CompileUnary();

// The loop groups from the left, so 2^3^2 is (2^3)^2 = 64. Operands come from CompileUnary, so a
// sign binds tighter than the power: -2^2 negates 2 first and gives 4.
void CompilePower() {
  CompileUnary();
  while (Tok() == kTokCaret) {
    Next();
    CompileUnary();
    EmitCode(OP_POWER);
  }
}

void CompileProductLevel() {
  CompilePower();
  for (;;) {
    int t = Tok();
    unsigned op = t == kTokSlash ? OP_DIVIDE : t == kTokStar ? OP_MULTIPLY : t == kTokPercent ? OP_MODULUS : 0;
    if (!op) return;
    Next();
    CompilePower();
    EmitCode(op);
  }
}

void CompileSum() {
  CompileProductLevel();
  for (;;) {
    int t = Tok();
    unsigned op = t == kTokPlus ? OP_ADD : t == kTokMinus ? OP_SUBTRACT : 0;
    if (!op) return;
    Next();
    CompileProductLevel();
    EmitCode(op);
  }
}

void CompileComparison() {
  CompileSum();
  for (;;) {
    int t = Tok();
    // The range test needs the comparison tokens to be numbered without gaps from kTokGreater to
    // kTokEq.
    if (t < kTokGreater || t > kTokEq) return;
    Next();
    CompileSum();
    // Comparison opcodes lie exactly 449 below their tokens and in the same order; renumbering
    // either set breaks this mapping without any compile error.
    EmitCode(static_cast<unsigned>(t - 449));
  }
}

// NOT takes a whole comparison, so NOT a = b negates the result of a = b. The recursion accepts
// repeated NOTs, each adding its own instruction after the operand.
void CompileNotTerm() {
  if (IsNot(Tok())) {
    Next();
    CompileNotTerm();
    EmitCode(OP_NOT);
    return;
  }
  CompileComparison();
}

void CompileAndTerm() { CompileChain(IsAnd, 442, CompileNotTerm); }

// OR chains hold AND chains as operands, which makes a OR b AND c group as a OR (b AND c).
void CompileOr() { CompileChain(IsOr, 441, CompileAndTerm); }

void ExpectCloseParen() {
  if (Tok() == kTokRParen) {
    Next();
    return;
  }
  while (Tok() != kTokRParen && !AtEndOfStatement()) Next();
  // Skipping ahead serves only to pick the error: 62 when the statement ends without a ")", 63
  // when one stands further on and the tokens before it are what does not belong.
  if (AtEndOfStatement()) ParseError(62);
  ParseError(63);
}

void ExpectComma() {
  if (Tok() == kTokComma) {
    Next();
    return;
  }
  // A comma just before the cursor means the separator was already taken and something else is
  // wrong, hence the general error 63 instead of a report of a missing comma.
  if (Code(C().cursor - 1) == kTokComma) ParseError(63);
  ParseErrorArg(67, u",");
}

int CallArguments(bool& needCount) {
  int32_t savedMacro = C().expressionMacro;
  if (!C().statementMacro) C().statementMacro = savedMacro;
  // Cleared so that the test after the loop sees only macros met in these arguments. The outer
  // mark is first noted in statementMacro, and put back at the end if it was set; otherwise a mark
  // set by an argument stays for the enclosing expression.
  C().expressionMacro = 0;
  int count = 0;
  bool lastWasMacroRef = false;
  for (;;) {
    if (!TryReferenceArgument()) CompileExpression();
    ++count;
    lastWasMacroRef = LastOpcode() == 132;
    if (Tok() != kTokComma) break;
    Next();
  }
  needCount = true;
  // Only a lone macro reference may expand to several arguments at run time. With a second
  // argument present the count is fixed here, and the caller must push it.
  if (count == 1 && C().expressionMacro && C().emit && lastWasMacroRef) {
    SetLastOpcode(OP_RT_VAR_REF_2_LIST);
    needCount = false;
  }
  if (savedMacro) C().expressionMacro = savedMacro;
  return count;
}

void CompilePostfixChain() {
  // Must be entered with a suffix ahead and the primary as the last thing emitted, because that
  // instruction is rewritten in place to its value form before the first suffix is applied. Each
  // pass then works on the result of the one before, as in a(1)[2].name.
  unsigned last = LastOpcode();
  if (last == 0)
    SetLastOpcode(OP_PUSH_VAR_VALUE);
  else if (last == 119)
    SetLastOpcode(OP_RT_VAR_VALUE);
  for (;;) {
    int t = Tok();
    if (t == kTokLBracket) {
      CompileSubscripts();
      EmitCode(OP_ELEMENT_VALUE);
      C().expressionTraits |= kTraitElement;
    } else if (t == kTokLParen) {
      Next();
      int count = 0;
      bool needCount = true;
      if (Tok() != kTokRParen) count = CompileCallArguments(needCount);
      ExpectCloseParen();
      // The count goes on top of the arguments just before the call; it is left out when the
      // run-time list form replaces it.
      if (needCount) EmitCode(OP_PUSH_SMALL_INT, {count});
      EmitCode(OP_CALL, {C().currentLine});
      C().expressionTraits |= kTraitUserCall;
    } else if (t == kTokDotId) {
      std::u16string name = TokenText(*C().cursor);
      if (!name.empty() && name[0] == u'.') name.erase(0, 1);
      // Names are cut to the identifier limit before interning, so two longer names with the same
      // beginning share one name id.
      if (name.size() > static_cast<size_t>(MaxIdentifierLength())) name.resize(MaxIdentifierLength());
      uint16_t id = InternNameString(name);
      Next();
      // The second operand tells whether a "(" follows, that is, a method call and not a plain
      // member read. Next has to run first, since Tok must already show the token after the name.
      EmitCode(OP_MEMBER_VALUE, {id, Tok() == kTokLParen ? 1 : 0});
    } else {
      return;
    }
  }
}

void CompilePostfixIncrement() {
  int t = Tok();
  if (t != kTokPlusPlus && t != kTokMinusMinus) return;
  Next();
  MakeAssignTarget(0x21);
  // 0xFFFF is -1 as a 16-bit operand, so one instruction serves both ++ and --.
  EmitCode(OP_POST_INCREMENT, {t == kTokPlusPlus ? 1 : 0xFFFF});
}

void CompileBuiltinCall() {
  TokenRecord* name = C().cursor;
  int code = Code(name);
  unsigned n = static_cast<unsigned>(TokenNumber(code));
  C().expressionTraits |= kTraitBuiltin;
  Next();  // the name
  Next();  // "("
  // IIF is compiled inline so that only the chosen branch runs: condition, jump-if-false to the
  // second value, first value, jump to the end, second value, NOP.
  if (code == kTokIif) {
    CompileExpression();
    ExpectComma();
    uint16_t j1 = static_cast<uint16_t>(EmitCode(OP_JUMP_IF_FALSE_IN_EXPR, {0}) - 2);
    CompileExpression();
    ExpectComma();
    uint16_t j2 = EmitJumpPlaceholder(0);
    PatchCodeWord(j1, CodeGen().position);
    CompileExpression();
    uint16_t end = CodeGen().position;
    // The first branch's jump lands on this NOP. It also becomes the last opcode, so callers that
    // inspect or rewrite the last instruction do not touch the second branch alone.
    EmitCode(OP_NOP);
    PatchCodeWord(j2, end);
    ExpectCloseParen();
    return;
  }
  if (code == kTokLookup) {
    // The outer two operands are compiled as name references, not values, so they cannot go
    // through the general argument loop below. The number of operands is fixed and no count is
    // pushed.
    CompileNameReference(1);
    ExpectComma();
    CompileExpression();
    ExpectComma();
    CompileNameReference(1);
    ExpectCloseParen();
    MarkFunctionUse(153);
    EmitCode(OP_CALL_BUILTIN, {153, C().currentLine});
    return;
  }
  const BuiltinFunction* fn = FindBuiltinFunction(n);
  // A function without a table entry accepts 0 to 255 arguments and, as the limits differ, gets
  // its count pushed.
  int min = fn ? fn->minArgs : 0, max = fn ? fn->maxArgs : 255;
  int count = 0;
  bool runtimeList = false;
  if (Tok() != kTokRParen) {
    int32_t savedMacro = C().expressionMacro;
    C().expressionMacro = 0;
    CompileExpression();
    ++count;
    // A single argument that is wholly a macro may turn out to be several at run time. The list
    // form then replaces the evaluation, and the limits are checked by an instruction instead of
    // here.
    if (C().expressionMacro && Tok() != kTokComma && C().emit && LastOpcode() == 119) {
      SetLastOpcode(OP_RT_EVAL_TEXT_LIST);
      EmitCode(OP_CHECK_ARG_COUNT, {min, max});
      runtimeList = true;
    }
    while (!runtimeList && Tok() == kTokComma) {
      Next();
      CompileExpression();
      ++count;
    }
    if (savedMacro) C().expressionMacro = savedMacro;
  }
  ExpectCloseParen();
  if (!runtimeList) {
    if (count < min) ParseErrorArg(58, NumberText(min));
    if (count > max) ParseErrorArg(59, NumberText(max));
    // A count is pushed only when it can vary: with limits 1 and 3, two arguments push 2, while a
    // function with equal limits gets none.
    if (min != max) EmitCode(OP_PUSH_SMALL_INT, {count});
  }
  MarkFunctionUse(n);
  EmitCode(OP_CALL_BUILTIN, {static_cast<int>(n), C().currentLine});
}

void CompileNew() {
  Next();  // NEW
  TokenRecord* t = C().cursor;
  if (!(NameToken(Code(t)) && Code(t + 1) == kTokLParen)) ParseError(63);
  std::u16string cls = TokenText(*t);
  // Cut before the constructor name is made from it, so a longer class name is looked up by its
  // first 33 characters.
  if (cls.size() > 33) cls.resize(33);
  std::u16string ctor = MakeConstructorName(cls);
  Next();
  Next();  // "("
  // The built-in object class goes straight to its built-in function and takes no arguments; other
  // classes push the constructor's pointer first, then arguments and count, as OP_CALL expects for
  // a user call.
  if (ctor == TokenTable[kTokObjectObject].name) {
    if (Tok() != kTokRParen) ParseErrorArg(67, u")");
    Next();
    EmitCode(OP_CALL_BUILTIN, {TokenNumber(kTokObjectObject), C().currentLine});
  } else {
    EmitCode(OP_PUSH_FUNCTION_POINTER, {InternNameString(ctor)});
    int count = 0;
    bool needCount = true;
    if (Tok() != kTokRParen) count = CompileCallArguments(needCount);
    ExpectCloseParen();
    if (needCount) EmitCode(OP_PUSH_SMALL_INT, {count});
    EmitCode(OP_CALL, {C().currentLine});
    C().expressionTraits |= kTraitUserCall;
  }
  EmitCode(OP_AFTER_CLASS);
}

void CompileBracketString() {
  TokenRecord* open = C().cursor;
  Next();
  TokenRecord* first = C().cursor;
  bool macro = false;
  // The tokens inside are scanned only to find the closing bracket and any macro piece; the text
  // itself is taken from the source.
  while (Tok() != kTokRBracket) {
    if (AtEndOfStatement()) ParseError(62);
    if (IsMacroPiece(Tok())) macro = true;
    Next();
  }
  // The raw span between the brackets keeps its blanks and quotes as written. For [] start equals
  // end and the literal is empty.
  const char16_t* start = open->text + 1;
  const char16_t* end = C().cursor->text;
  TokenRecord* close = C().cursor;
  if (!macro) {
    uint16_t literal = InternCodeString(start, static_cast<uint32_t>(end - start));
    EmitCode(OP_PUSH_LITERAL, {literal});
    C().cursor = close + 1;
    return;
  }
  // The text is built at run time: the span between the brackets lexed again
  // as string pieces (a piece takes at least one character, so the array
  // holds them all), then checked for a "]" that a value brought in.
  C().expressionMacro = 1;
  std::vector<TokenRecord> pieces(static_cast<size_t>(end - start) + 2);
  pieces[0] = *first;
  pieces[0].text = start;
  pieces[0].length = static_cast<uint32_t>(end - start);
  TokenRecord* afterPieces = SplitTokenMacros(pieces.data(), u']');
  // An end token after the last piece stops the piece compiler inside the temporary array.
  afterPieces->code = kTokEol;
  afterPieces->text = end;
  afterPieces->length = 0;
  // The cursor points into the local array from here on, so it has to be moved back to the real
  // tokens before this function returns and the array is freed.
  C().cursor = pieces.data();
  CompileMacroStringPieces(false);
  while (C().cursor < afterPieces) CompileMacroStringPieces(true);
  EmitCode(OP_CHECK_NO_CLOSING_BRACKET);
  C().cursor = close + 1;
}

// Whether suffixes may follow the primary.
bool CompilePrimaryOperand() {
  TokenRecord* t = C().cursor;
  int code = Code(t);
  if (t->isFunction && Code(t + 1) == kTokLParen && code < kKeywordCount) {
    CompileBuiltinCall();
    // IIF and LOOKUP results take no suffixes; other built-in results may be called, indexed or
    // followed by a member.
    return code != kTokIif && code != kTokLookup;
  }
  switch (code) {
    case kTokTrue:
    case kTokFalse:
      Next();
      EmitCode(OP_PUSH_LITERAL, {InternLogicalLiteral(code == kTokTrue)});
      return false;
    case kTokNull:
      Next();
      EmitCode(OP_PUSH_LITERAL, {InternNullLiteral()});
      return false;
    case kTokNum:
    case kTokExpNum:
    case kTokHexNum:
    case kTokOctNum: {
      VarType value = ParseNumberLiteral(*t);
      Next();
      EmitCode(OP_PUSH_LITERAL, {InternCodeValue(value)});
      return false;
    }
    case kTokEscStr: {
      std::u16string text = TokenText(*t);
      Next();
      EmitCode(OP_PUSH_LITERAL, {InternEscapedString(text.data(), static_cast<uint32_t>(text.size()), 0)});
      return true;
    }
    case kTokStrA:
    case kTokStrQ: {
      std::u16string text = TokenText(*t);
      Next();
      EmitCode(OP_PUSH_LITERAL, {InternCodeString(text.data(), static_cast<uint32_t>(text.size()))});
      // Although Next has moved on, t is still the literal itself. Only a piece touching it is
      // joined to it, and the result is then checked for the delimiter, which a macro value could
      // have brought in.
      if (!t->spaceAfter && (Tok() == kTokStr || Tok() >= kTokMacroApostrophe)) {
        CompileMacroStringPieces(true);
        EmitCode(code == kTokStrA ? OP_CHECK_NO_APOSTROPHE : OP_CHECK_NO_DOUBLE_QUOTE);
      }
      return true;
    }
    case kTokLBracket:
      CompileBracketString();
      return true;
    case kTokLParen:
      // Parentheses can nest without limit in the source and each level recurses through the whole
      // chain of routines, so the native stack is tested here and error 161 raised before it runs
      // out.
      if (NativeStackLow()) ParseError(161);
      Next();
      CompileExpression();
      if (Tok() != kTokRParen) ParseError(62);
      Next();
      return true;
    case kTokRParen:
    case kTokRBracket:
      // ParseError leaves by exception, so control does not fall into the next case.
      ParseError(63);
    case kTokBraces: {
      std::u16string text = TokenText(*t);
      if (IsDateLiteral(text.c_str())) {
        Next();
        EmitCode(OP_PUSH_LITERAL, {InternDateLiteral(text.data(), static_cast<uint32_t>(text.size()))});
        return true;
      }
      CompileBraceBlock();
      Next();  // the brace token
      return true;
    }
    case kTokNew:
      CompileNew();
      return true;
    case kTokNot:
    case kTokNotDotted:
      // The cursor stays on NOT on purpose: the logical levels consume it. In 1 + NOT a AND b the
      // operand of + is therefore all of NOT a AND b.
      CompileExpression();
      return false;
    case kTokArStr:
      if (!t->spaceAfter && IsMacroPiece(Code(t + 1))) C().expressionMacro = 1;
      ParseError(61);
    default:
      break;
  }
  if (code >= kTokMacro && code <= kTokMacro + 3) {
    // A macro before an alias arrow names a work area rather than a value, so it must be tested
    // before the text is compiled for evaluation.
    if (IsAliasArrowAhead()) {
      CompileAliasPrefix(true);
      return false;
    }
    CompileMacroText();
    EmitCode(OP_RT_EVAL_TEXT);
    return true;
  }
  if (code == kTokMacroApostrophe || code == kTokMacroQuote || code == kTokMacro + 7 || code == kTokMacro + 8) {
    CompileMacroStringPieces(false);
    EmitCode((code == kTokMacroApostrophe || code == kTokMacro + 7) ? OP_CHECK_NO_APOSTROPHE : OP_CHECK_NO_DOUBLE_QUOTE);
    C().expressionMacro = 1;
    return true;
  }
  if (NameToken(code)) return CompileNamePrimary();
  ParseError(56);
}

void CompileUnary() {
  int t = Tok();
  if (t == kTokPlus) {
    Next();
    CompileUnary();
    return;
  }
  if (t == kTokMinus) {
    Next();
    CompileUnary();
    EmitCode(OP_NEGATE);
    return;
  }
  if (t == kTokPlusPlus || t == kTokMinusMinus) {
    Next();
    CompileUnary();
    MakeAssignTarget(0x21);
    EmitCode(OP_PRE_INCREMENT, {t == kTokPlusPlus ? 1 : 0xFFFF});
    return;
  }
  if (CompilePrimaryOperand()) {
    // The chain is entered only when a suffix is really there, since entering it rewrites the
    // primary's last instruction.
    int s = Tok();
    if (s == kTokLParen || s == kTokLBracket || s == kTokDotId) CompilePostfixChain();
    CompilePostfixIncrement();
  }
}

}  // namespace

// Widens each char to one UTF-16 unit without decoding, so the text has to be plain ASCII.
std::u16string FromAscii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

VarType ParseNumberLiteral(const TokenRecord& t) {
  VarType v{};
  std::u16string text = TokenText(t);
  int code = static_cast<int>(t.code);
  auto setDouble = [&](double d) {
    v.type = kTypeNumber;
    v.w[0] = std::bit_cast<uint64_t>(d);
  };
  auto setInt = [&](int64_t i) {
    v.type = kTypeInteger;
    // The value is narrowed to 32 bits and stored with the upper half of the word zero, also for
    // negative numbers.
    v.w[0] = static_cast<uint32_t>(static_cast<int32_t>(i));
  };
  if (code == kTokHexNum || code == kTokOctNum) {
    int base = code == kTokHexNum ? 16 : 8;
    // Skips the prefix, two characters for hexadecimal and one for octal.
    size_t start = code == kTokHexNum ? 2 : 1;
    double sum = 0;
    size_t digits = 0;
    for (size_t i = start; i < text.size(); ++i) {
      char16_t ch = text[i];
      int d = ch >= u'0' && ch <= u'9' ? ch - u'0' : (ch | 0x20) >= u'a' && (ch | 0x20) <= u'f' ? (ch | 0x20) - u'a' + 10 : -1;
      if (d < 0 || d >= base) break;
      // Summing in a double keeps long literals from overflowing an integer. 0x1F runs 1, then 1 *
      // 16 + 15 = 31.
      sum = sum * base + d;
      ++digits;
    }
    // The digit count decides the type, not the value: six hex or eight octal digits reach at most
    // 16777215 and stay integers, while 0x0000001 has seven digits and becomes a double.
    if (digits >= (code == kTokHexNum ? 7u : 9u))
      setDouble(sum);
    else
      setInt(static_cast<int64_t>(sum));
    return v;
  }
  std::string narrow(text.begin(), text.end());
  double d = std::strtod(narrow.c_str(), nullptr);
  if (t.width >= 9 || t.decimals != 0)
    setDouble(d);
  else if (code == kTokExpNum)
    setInt(static_cast<int64_t>(std::trunc(d)));
  else
    setInt(std::strtoll(narrow.c_str(), nullptr, 10));
  return v;
}

int CompileCallArguments(bool& needCount) { return CallArguments(needCount); }

void CompileExpression() { CompileOr(); }

void CompileProduct() { CompileProductLevel(); }

void CompileSubscripts() {
  Next();
  CompileExpressionList();
  if (Tok() != kTokRBracket) {
    // A "]" just before the cursor means the brackets are already closed, so the error is the
    // general one and not a missing "]".
    if (Code(C().cursor - 1) == kTokRBracket) ParseError(63);
    ParseErrorArg(67, u"]");
  }
  Next();
}

void CompileExpressionList() {
  int32_t savedMacro = C().expressionMacro;
  if (!C().statementMacro) C().statementMacro = savedMacro;
  C().expressionMacro = 0;
  CompileExpression();
  // A lone macro becomes a run-time list that takes the place of the count instruction; when a
  // comma follows, or the macro is only part of the expression, the count is known and pushed
  // below.
  if (C().expressionMacro && Tok() != kTokComma && C().emit && LastOpcode() == 119) {
    SetLastOpcode(OP_RT_EVAL_TEXT_LIST);
  } else {
    int count = 1;
    while (Tok() == kTokComma) {
      Next();
      CompileExpression();
      ++count;
    }
    EmitCode(OP_PUSH_SMALL_INT, {count});
  }
  if (savedMacro) C().expressionMacro = savedMacro;
}

unsigned CompileExpressionGuarded(int list) {
  // Taken before anything is compiled, so Restore can bring back the state from before the
  // attempt.
  const CompileCheckpoint start;
  C().guardedCompile = 1;
  try {
    if (list)
      CompileExpressionList();
    else
      CompileExpression();
    C().guardedCompile = 0;
    return 0;
  } catch (const CEndParsingException& e) {
    C().guardedCompile = 0;
    // A restart at the next block concerns the enclosing compile loop, so it passes through
    // without being turned into an error number and without a rollback.
    if (e.code == ParseRestart::NextBlock) throw;
    // For a guarded error the exception carries only a marker and the number is in lastParseError,
    // read before the rollback; for the other codes the code itself is the number.
    const unsigned error =
        e.code == ParseRestart::GuardedError ? static_cast<unsigned>(C().lastParseError) : static_cast<unsigned>(e.code);
    start.Restore();
    return error;
  } catch (...) {
    // Exceptions of other types still clear the flag and undo the partial code before they travel
    // on.
    C().guardedCompile = 0;
    start.Restore();
    throw;
  }
}

}  // namespace vorn
