#include "engine/compiler/names_compile.h"

#include "engine/compiler/class_statements.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/compile_manager.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/interp/exceptions.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTraitAliasField = 1, kTraitMacroName = 4;

DeclaredNameMapper declaredNames = nullptr;
BraceBlockCompiler braceCompiler = nullptr;

std::u16string CutName(std::u16string name) {
  if (name.size() > static_cast<size_t>(MaxIdentifierLength())) name.resize(MaxIdentifierLength());
  return name;
}

std::u16string TokenName(const TokenRecord& t) {
  std::u16string text = TokenText(t);
  if (Code(&t) == kTokStrC && text.size() >= 2 && text.front() == u':' && text.back() == u':')
    text = text.substr(1, text.size() - 2);
  return CutName(text);
}

uint16_t InternMapped(const TokenRecord& t) { return InternNameString(MapDeclaredName(TokenName(t))); }

// The token after a name and the string or macro pieces glued to it.
const TokenRecord* AfterGluedPieces(const TokenRecord* t) {
  while (!t->spaceAfter && (Code(t + 1) == kTokStr || IsMacroPiece(Code(t + 1)))) ++t;
  return t + 1;
}

bool GluedToMacro(const TokenRecord* t) { return !t->spaceAfter && IsNameMacro(Code(t + 1)); }

[[noreturn]] void MissingName() {
  ParseError(67, CompilerMessage(29));
}

}  // namespace

void SetDeclaredNameMapper(DeclaredNameMapper mapper) { declaredNames = mapper; }
std::u16string MapDeclaredName(const std::u16string& name) { return declaredNames ? declaredNames(name) : name; }

void SetBraceBlockCompiler(BraceBlockCompiler compiler) { braceCompiler = compiler; }
void CompileBraceBlock() {
  if (braceCompiler) return braceCompiler();
  ParseError(56);
}

uint16_t InternTokenName() { return InternNameString(TokenName(*C().cursor)); }

std::u16string MakeConstructorName(const std::u16string& className) {
  std::u16string upper;
  for (char16_t ch : className) upper.push_back(ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - 32) : ch);
  return upper + u"::" + upper;
}

void CompileMacroText() {
  int pieces = 0;
  for (;;) {
    TokenRecord* t = C().cursor;
    int code = Code(t);
    if (IsNameMacro(code)) {
      std::u16string name = TokenText(*t);
      while (!name.empty() && (name.front() == u'&' || name.front() == u':')) name.erase(0, 1);
      while (!name.empty() && (name.back() == u'.' || name.back() == u':')) name.pop_back();
      EmitCode(OP_PUSH_MACRO_TEXT, {InternNameString(CutName(name))});
      if (code == kTokMacro + 2 || code == kTokMacro + 3) EmitCode(OP_CHECK_NO_COLON);
    } else {
      std::u16string text = TokenText(*t);
      EmitCode(OP_PUSH_LITERAL, {InternCodeString(text.data(), static_cast<uint32_t>(text.size()))});
    }
    if (pieces++) EmitCode(OP_JOIN_TEXTS);
    Next();
    if (t->spaceAfter) break;
    int next = Tok();
    if (next != kTokStr && !IsNameMacro(next)) break;
  }
  C().expressionMacro = 1;
  C().expressionTraits |= kTraitMacroName;
}

void CompileMacroStringPieces(bool join) {
  int pieces = 0;
  for (;;) {
    TokenRecord* t = C().cursor;
    int code = Code(t);
    std::u16string text = TokenText(*t);
    if (code >= kTokMacroApostrophe) {
      std::u16string name = text;
      while (!name.empty() && name.front() == u'&') name.erase(0, 1);
      while (!name.empty() && name.back() == u'.') name.pop_back();
      // The piece as written, for a variable that holds no text; the run
      // time adds the "&" and, for the closed form, the ".".
      uint16_t own = InternCodeString(name.data(), static_cast<uint32_t>(name.size()));
      EmitCode(code <= kTokMacro + 6 ? OP_MACRO_TEXT : OP_MACRO_TEXT_DOT, {InternNameString(CutName(name)), own});
    } else {
      EmitCode(OP_PUSH_LITERAL, {InternCodeString(text.data(), static_cast<uint32_t>(text.size()))});
    }
    if (join || pieces) EmitCode(OP_JOIN_TEXTS);
    ++pieces;
    Next();
    if (t->spaceAfter) break;
    int next = Tok();
    if (next != kTokStr && next < kTokMacroApostrophe) break;
  }
  C().statementMacro = 1;
}

bool IsAliasArrowAhead() {
  const TokenRecord* after = AfterGluedPieces(C().cursor);
  return Code(after) == kTokArrow && Code(after + 1) != kTokEol && Code(after + 1) != kTokSemicolon;
}

bool CompileAliasPrefix(bool macro) {
  bool isM = false;
  if (macro) {
    CompileMacroText();
  } else {
    std::u16string alias = TokenText(*C().cursor);
    isM = alias == u"M" || alias == u"m";
    if (!isM) EmitCode(OP_PUSH_LITERAL, {InternCodeString(alias.data(), static_cast<uint32_t>(alias.size()))});
    Next();
  }
  Next();  // "->"
  TokenRecord* t = C().cursor;
  if (IsMacroPiece(Code(t)) || GluedToMacro(t)) {
    CompileMacroText();
    EmitCode(OP_RT_NAME_ID);
  } else {
    EmitCode(OP_PUSH_NAME_ID, {InternTokenName()});
    Next();
  }
  EmitCode(isM ? OP_VAR_VALUE_BY_ID : OP_RT_ALIAS_VALUE);
  if (!isM) C().expressionTraits |= kTraitAliasField;
  return isM;
}

bool CompileNamePrimary() {
  TokenRecord* t = C().cursor;
  if (GluedToMacro(t)) {
    if (IsAliasArrowAhead()) {
      CompileAliasPrefix(true);
      return false;
    }
    CompileMacroText();
    EmitCode(OP_RT_EVAL_TEXT);
    return true;
  }
  if (IsAliasArrowAhead()) {
    CompileAliasPrefix(false);
    return false;
  }
  int code = Code(t);
  bool scope = Code(t + 1) == kTokScope;
  if (scope) {
    int flag = code == kTokSuper ? 1 : code == kTokClass ? 2 : 0;
    int classId = -1;
    if (flag == 0)
      classId = InternTokenName();
    else if (C().inClass && CurrentParserClass())
      classId = CurrentParserClass()->classNameId;  // SUPER:: starts at its parent at run time
    Next();
    Next();  // "::"
    if (!NameToken(Tok())) MissingName();
    uint16_t member = InternTokenName();
    Next();
    if (classId >= 0)
      EmitCode(OP_PUSH_NAME_ID, {classId});
    else
      EmitCode(OP_PUSH_MINUS_ONE);
    EmitCode(OP_CLASS, {member, flag});
    return true;
  }
  std::u16string name = TokenName(*t);
  Next();
  std::u16string mapped = MapDeclaredName(name);
  uint16_t id = InternNameString(mapped);
  if (Tok() == kTokLParen) {
    if (C().inClass && ParserClassHasMember(name)) {
      // A method of the class being compiled: a call of THIS's member.
      EmitCode(OP_PUSH_VAR_VALUE, {InternNameString(u"THIS")});
      EmitCode(OP_MEMBER_VALUE, {InternNameString(name), 0});
      return true;
    }
    if (C().inWith)
      EmitCode(OP_WITH_NAME_VALUE, {InternNameString(name), id, 1});
    else
      EmitCode(OP_PUSH_FUNCTION_POINTER, {id});
    if (C().emit) RecordRoutineName(mapped, kCompileItemCalled);
    return true;
  }
  if (C().inWith)
    EmitCode(OP_WITH_NAME_VALUE, {InternNameString(name), id, 0});
  else
    EmitCode(OP_PUSH_NAME_VALUE, {id});
  return true;
}

void MakeAssignTarget(unsigned flags) {
  if (!C().emit) return;
  CodeGenState& g = CodeGen();
  unsigned last = LastOpcode();
  uint16_t opcodeAt = static_cast<uint16_t>(g.position - 2 * g.lastOperandCount - 2);
  bool byRef = (flags & kTargetByReference) != 0;
  switch (last) {
    case OP_PUSH_NAME_VALUE:
      SetLastOpcode((flags & kTargetMustExist) ? OP_PUSH_EXISTING_VAR_REF : byRef ? OP_PUSH_VAR_REF_2 : OP_PUSH_VAR_REF);
      return;
    case OP_RT_EVAL_TEXT:
      SetLastOpcode(byRef ? OP_RT_VAR_REF_2 : OP_RT_VAR_REF);
      return;
    case OP_MEMBER_VALUE:
      SetLastOpcode(OP_MEMBER_TARGET);
      PatchCodeWord(static_cast<uint16_t>(opcodeAt + 4), (flags & 3) ? 1 : 0);
      return;
    case OP_ELEMENT_VALUE:
      SetLastOpcode(OP_ELEMENT_TARGET);
      return;
    case OP_WITH_NAME_VALUE:
      SetLastOpcode(OP_WITH_NAME_TARGET);
      PatchCodeWord(static_cast<uint16_t>(opcodeAt + 6), (flags & 3) ? 1 : 0);
      return;
    case OP_VAR_VALUE_BY_ID:
      if (flags & kTargetStrict) ParseError(63);
      SetLastOpcode(byRef ? OP_M_ALIAS_REF : OP_VAR_INDIRECT_BY_ID);
      return;
    case OP_RT_ALIAS_VALUE:
      if (flags & kTargetStrict) ParseError(63);
      SetLastOpcode(byRef ? OP_ALIAS_REF : OP_RT_M_ALIAS_REF);
      return;
    default:
      ParseError(63);
  }
}

void CompileVariableTarget(unsigned flags) {
  TokenRecord* t = C().cursor;
  int code = Code(t);
  if (!(NameToken(code) || IsMacroPiece(code))) MissingName();
  bool byRef = (flags & kTargetByReference) != 0;
  bool macroName = IsMacroPiece(code) || GluedToMacro(t);
  if (macroName) {
    if (IsAliasArrowAhead()) {
      CompileAliasPrefix(true);
      SetLastOpcode(byRef ? OP_ALIAS_REF : OP_RT_M_ALIAS_REF);
      return;
    }
    CompileMacroText();
    EmitCode(byRef ? OP_RT_VAR_REF_2 : OP_RT_VAR_REF);
  } else if (IsAliasArrowAhead()) {
    bool isM = CompileAliasPrefix(false);
    SetLastOpcode(isM ? (byRef ? OP_M_ALIAS_REF : OP_VAR_INDIRECT_BY_ID) : (byRef ? OP_ALIAS_REF : OP_RT_M_ALIAS_REF));
    return;
  } else {
    std::u16string name = TokenName(*t);
    std::u16string mapped = MapDeclaredName(name);
    uint16_t id = InternNameString(mapped);
    Next();
    unsigned op = (flags & kTargetMustExist) ? OP_PUSH_EXISTING_VAR_REF : byRef ? OP_PUSH_VAR_REF_2 : OP_PUSH_VAR_REF;
    if (C().inWith && Tok() != kTokDotId && Tok() != kTokLBracket) {
      EmitCode(OP_WITH_NAME_TARGET, {InternNameString(name), id, (flags & 3) ? 1 : 0});
      return;
    }
    EmitCode(op, {id});
    if (Tok() == kTokDotId || Tok() == kTokLBracket) {
      if (C().inWith) {
        SetCodePosition(static_cast<uint16_t>(CodeGen().position - 4));
        EmitCode(OP_WITH_NAME_TARGET, {InternNameString(name), id, (flags & 3) ? 1 : 0});
      } else {
        SetLastOpcode(OP_PUSH_NAME_VALUE);
      }
    }
  }
  if (macroName && (Tok() == kTokDotId || Tok() == kTokLBracket)) SetLastOpcode(OP_RT_EVAL_TEXT);
  while (Tok() == kTokDotId || Tok() == kTokLBracket) {
    if (Tok() == kTokLBracket) {
      CompileSubscripts();
      EmitCode(OP_ELEMENT_TARGET);
    } else {
      std::u16string member = TokenText(*C().cursor);
      if (!member.empty() && member[0] == u'.') member.erase(0, 1);
      Next();
      EmitCode(OP_MEMBER_TARGET, {InternNameString(CutName(member)), (flags & kTargetMustExist) ? 1 : 0});
    }
  }
}

bool CompileVariableTargetList(unsigned flags, bool single) {
  int32_t savedMacro = C().expressionMacro;
  if (!C().statementMacro) C().statementMacro = savedMacro;
  C().expressionMacro = 0;
  CompileVariableTarget(flags);
  bool result = false;
  if (C().expressionMacro && Tok() != kTokComma && C().emit && (LastOpcode() == 132 || LastOpcode() == 118)) {
    SetLastOpcode(LastOpcode() == OP_RT_VAR_REF_2 ? OP_RT_VAR_REF_2_LIST : OP_RT_VAR_REF_LIST);
  } else {
    int count = 1;
    while (Tok() == kTokComma) {
      Next();
      CompileVariableTarget(flags);
      ++count;
    }
    if (single && count == 1)
      result = true;
    else
      EmitCode(OP_PUSH_SMALL_INT, {count});
  }
  if (savedMacro) C().expressionMacro = savedMacro;
  return result;
}

bool TryReferenceArgument() {
  TokenRecord* t = C().cursor;
  int code = Code(t);
  if (code == kTokTrue || code == kTokFalse || code == kTokNull) return false;
  if (!(code == kTokId || code < kKeywordCount || code == kTokStrC || IsMacroPiece(code))) return false;
  if (code < kKeywordCount && t->isFunction && Code(t + 1) == kTokLParen) return false;
  if (Code(t + 1) == kTokLParen) return false;
  CodeGenState& g = CodeGen();
  uint16_t position = g.position, literals = g.literalSize;
  int32_t lastOperands = g.lastOperandCount;
  int32_t macro = C().expressionMacro;
  try {
    CompileVariableTarget(kTargetByReference);
  } catch (const CEndParsingException& e) {
    if (e.code == ParseRestart::NextBlock || e.code == ParseRestart::BufferGrown) throw;
    g.position = position;
    g.literalSize = literals;
    g.lastOperandCount = lastOperands;
    C().cursor = t;
    C().expressionMacro = macro;
    return false;
  }
  int next = Tok();
  if (next == kTokComma || next == kTokRParen || next == kTokSemicolon || next == kTokEol) return true;
  g.position = position;
  g.literalSize = literals;
  g.lastOperandCount = lastOperands;
  C().cursor = t;
  C().expressionMacro = macro;
  return false;
}

void CompileNameReference(int kind) {
  TokenRecord* t = C().cursor;
  int code = Code(t);
  if (!(NameToken(code) || IsMacroPiece(code))) MissingName();
  bool macroName = IsMacroPiece(code) || GluedToMacro(t);
  if (!macroName && IsAliasArrowAhead()) {
    bool isM = CompileAliasPrefix(false);
    if (isM) {
      if (kind != 0) ParseError(178);
      SetCodePosition(static_cast<uint16_t>(CodeGen().position - 2));  // the name operand remains
      return;
    }
    SetLastOpcode(kind == 0 ? OP_M_ALIAS_CHECK : kind == 1 ? OP_WORKAREA_FIELD : kind == 2 ? OP_WORKAREA_FIELD_2 : OP_WORKAREA_FROM_ALIAS);
    return;
  }
  if (macroName) {
    CompileMacroText();
    EmitCode(kind == 0 ? OP_RT_NAME_ID : kind == 1 ? OP_RT_FIELD_REF : kind == 2 ? OP_RT_FIELD_REF_CACHED : OP_RT_NAME_MARKER);
    return;
  }
  uint16_t id = kind == 0 ? InternMapped(*t) : InternNameString(TokenName(*t));
  Next();
  EmitCode(kind == 0 ? OP_PUSH_NAME_ID : kind == 1 ? OP_PUSH_FIELD_REF : kind == 2 ? OP_PUSH_FIELD_REF_CACHED : OP_PUSH_NAME_MARKER, {id});
}

void CompileNameOperand() {
  TokenRecord* t = C().cursor;
  int code = Code(t);
  if (AtEndOfStatement()) MissingName();
  if (IsMacroPiece(code) || GluedToMacro(t)) {
    CompileMacroText();
    EmitCode(OP_RT_NAME_ID);
    return;
  }
  if (!NameToken(code)) {
    ParseErrorArg(63, TokenText(*t));
    return;
  }
  EmitCode(OP_PUSH_NAME_ID, {InternMapped(*t)});
  Next();
}

void CompileNameOperandList() {
  // A lone macro operand may stand for a whole list: its text becomes the
  // names at run time.
  TokenRecord* t = C().cursor;
  if ((IsMacroPiece(Code(t)) || GluedToMacro(t)) && !AtEndOfStatement()) {
    TokenRecord* after = t;
    while (!after->spaceAfter && !AtEndOfStatementAt(after + 1) && Code(after + 1) != kTokComma) ++after;
    if (AtEndOfStatementAt(after + 1)) {
      CompileMacroText();
      EmitCode(OP_RT_NAME_ID_LIST);
      return;
    }
  }
  EmitCode(OP_PUSH_SMALL_INT, {CompileCommaSeparated(CompileNameOperand)});
}

// Comma-separated name references of one kind and 27 with their number; a
// lone macro reference becomes a run-time name list instead.
void CompileNameReferenceList(int kind) {
  int32_t savedMacro = C().expressionMacro;
  C().expressionMacro = 0;
  int count = 0;
  bool lastMacro = false;
  for (;;) {
    CompileNameReference(kind);
    ++count;
    lastMacro = C().emit && LastOpcode() == (kind == 0 ? 116u : kind == 1 ? 123u : kind == 2 ? 124u : 125u);
    if (Tok() != kTokComma) break;
    Next();
  }
  if (count == 1 && lastMacro && C().expressionMacro)
    SetLastOpcode(kind == 0 ? OP_RT_NAME_ID_LIST : kind == 1 ? OP_RT_FIELD_REF_LIST : OP_RT_FIELD_REF_CACHED_LIST);
  else
    EmitCode(OP_PUSH_SMALL_INT, {count});
  if (savedMacro) C().expressionMacro = savedMacro;
}

}  // namespace vorn
