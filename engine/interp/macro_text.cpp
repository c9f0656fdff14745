#include "engine/interp/macro_text.h"

#include <list>
#include <string>
#include <vector>

#include "engine/compiler/codegen.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/execute.h"
#include "engine/interp/frames.h"
#include "engine/interp/literals.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/run_context.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/stack.h"
#include "engine/services/memory_blocks.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The kind word of a frame that runs command text: its code goes with it.
constexpr uint32_t kKindRunTimeText = 0x80000000u | kKindFreeOnReturn;
// Work buffers of a run-time compile (Part of the interpreter's own limits).
constexpr uint32_t kTextCodeBuffer = 4064;
constexpr size_t kTextSourceBuffer = 9217;
constexpr int kNameTokenCapacity = 250;
constexpr size_t kExpandedLiteralLimit = 1024;
constexpr uint32_t kMaxJoinedText = 0x3FFFFFFF;

// The code of a command text run at run time; it lives as long as the frame
// at `depth` (the frame store's size with that frame pushed).
struct TemporaryCode {
  CodeBlockSlot slot;
  std::vector<uint8_t> bytes;
  size_t depth = 0;
};

struct MacroState {
  // The statement text that a failing macro operand reruns, and the frame
  // (by address and depth) that recorded it.
  bool hasFallback = false;
  std::u16string fallbackText;
  CVar* fallbackFrame = nullptr;
  size_t fallbackDepth = 0;
  // Set while a macro operand or a name given as text is evaluated.
  bool evaluating = false;
  // std::list: a frame keeps a pointer to its slot, which must not move.
  std::list<TemporaryCode> codes;
};

MacroState& Macro() {
  static MacroState state;
  return state;
}

// Frees the code of every command-text frame at `depth` or deeper: those
// frames have been left.
void FreeCodesFrom(size_t depth) {
  auto& codes = Macro().codes;
  for (auto it = codes.begin(); it != codes.end();) {
    if (it->depth >= depth) {
      it = codes.erase(it);
    } else {
      ++it;
    }
  }
}

void FreeLeftCodes() { FreeCodesFrom(FrameStore.size() + 1); }

// Sets the macro-evaluation flag for a scope.
struct Evaluating {
  SaveAndRestore<bool> flag{Macro().evaluating, true};
};

}  // namespace

CommandCode CompileCommandText(std::u16string_view text, int mode, bool errorHandler) {
  if (text.size() > kMaxCommandText) RaiseError(55);
  CommandCode out;
  unsigned pending = 0;
  std::u16string argument;
  {
    std::vector<TokenRecord> savedTokens(TokenArray(), TokenArray() + kTokenArraySize);
    const char16_t* savedLine = CurrentCompileLineText();
    const uint16_t savedLineNumber = Compiler().currentLine;
    const uint16_t line = IsAtCommandLevel() ? 1 : static_cast<uint16_t>(CurrentLineNumber());
    SaveAndRestore<CodeGenState> code(CodeGen(), CodeGenState{});
    SaveAndRestore<CompilerState> compiler(Compiler(), CompilerState{});
    SaveAndRestore<int> maxTokens(TheLexerState().maxTokens, kTokenArraySize);
    ScopeExit restore([&] {
      std::copy(savedTokens.begin(), savedTokens.end(), TokenArray());
      SetCompileLine(savedLine, savedLineNumber);
    });
    std::vector<char16_t> source(kTextSourceBuffer, 0);
    for (size_t i = 0; i < text.size(); ++i) {
      const char16_t ch = text[i];
      source[i] = (ch == u'\t' || ch == u'\r' || ch == u'\n') ? u' ' : ch;
    }
    RunContextScope rc;
    rc->Set(RunFlag::NestedEval, RunFlag::CompilerActive, RunFlag::ExprEval);
    if (mode == 1) {
      rc->Set(RunFlag::ConditionOnly);
      rc->Clear(RunFlag::StatementOnly);
    } else {
      rc->Set(RunFlag::StatementOnly);
      rc->Clear(RunFlag::ConditionOnly);
    }
    Errors().current = 0;
    try {
      NewCodeBuffer(kTextCodeBuffer + 16);
      BeginCodeBlock(kTextCodeBuffer);
      SetCompileLine(source.data(), line);
      char16_t* p = source.data();
      TokenRecord* tokens = TokenArray();
      TheLexerState().macroReferences = false;
      LexToken(p, tokens, kStatementLexFlags | kLexExpandMacros);
      CompilerState& c = Compiler();
      c.cursor = c.firstToken = TokenArray();
      c.lineMacro = 0;
      const int first = Code(c.cursor);
      if (errorHandler && StatementKeyword(first) == kTokRetry) ParseErrorArg(199, text);
      CompileStatement();
      if (!AtEndOfStatement()) {
        pending = 97;
        argument = TokenSourceRest(*c.cursor);
      } else {
        if (errorHandler) EmitCode(OP_END_OF_SNIPPET, {first == kTokDo ? 1 : 0});
        EmitCode(OP_END_OF_ROUTINE);
        // Code and literals, the literal area ending the copy.
        const CodeGenState& g = CodeGen();
        out.codeLength = g.position;
        out.bytes.assign(g.codeStart, g.codeStart + g.position);
        out.bytes.insert(out.bytes.end(), g.codeEnd - g.literalSize, g.codeEnd);
      }
    } catch (const CEndExprEvalException&) {
      pending = Errors().current ? Errors().current : 63;
      argument = Errors().sharedArgument;
    } catch (const RuntimeError& e) {
      pending = e.number;
      argument = e.argument;
    } catch (const CEndIntExecException& e) {
      if (e.code != Resumption::ReportedParseError) {
        ReleaseCodeBufferMemory();
        throw;
      }
      pending = Errors().current ? Errors().current : 63;
      argument = Errors().sharedArgument;
    } catch (...) {
      ReleaseCodeBufferMemory();
      throw;
    }
    ReleaseCodeBufferMemory();
  }
  if (errorHandler && pending == 54) pending = 63;
  if (pending) RaiseErrorArg(pending, argument);
  return out;
}

namespace {

// ---- 104 to 106 ----

std::u16string LiteralString(uint16_t offset) {
  CVar cell{};
  ReadRunningLiteral(offset, cell);
  std::u16string text;
  if (cell.Is(kFlagCharacter) && cell.Text()) text.assign(cell.View());
  return text;
}

void OpRecordStatementText() {
  MacroState& m = Macro();
  m.fallbackText = LiteralString(Regs.pc[1]);
  m.hasFallback = true;
  m.fallbackFrame = Regs.fp;
  m.fallbackDepth = FrameStore.size();
}

void RunLiteralText(int mode) {
  std::u16string text = LiteralString(Regs.pc[1]);
  Regs.pc += OpcodeInfoTable[*Regs.pc].length;
  RunTextAsCode(text, mode);
}

void OpRunStatementText() { RunLiteralText(0); }
void OpRunConditionText() { RunLiteralText(1); }

// ---- macro variables' texts ----

void PushOwned(CVar& value) {
  CVar* cell = VmPushFor(value);
  cell->CopyValueFrom(value);
  cell->flags = value.flags;
}

void PushString(std::u16string_view text) {
  CVar value{};
  value.Init();
  value.SetString(text);
  PushOwned(value);
}

bool HoldsText(const VarType* variable) {
  return variable && variable->Is(kFlagCharacter) && !variable->Is(kFlagNullKind);
}

// 108: the text of a macro variable, a member reference read through.
void OpPushMacroText() {
  const uint16_t id = Regs.pc[1];
  VarType* variable = MemoryVariableCell(id);
  CVar value{};
  if (variable) {
    value.MakeOwnedCopy(*variable);
    ResolveMemberReference(value);
  }
  if (!variable || !HoldsText(&value)) {
    value.Release();
    Evaluating flag;
    RaiseErrorArg(167, NameText(id));
  }
  PushOwned(value);
}

// One name, or two words of which the second ends the text.
bool HoldsOneName(std::u16string_view text) {
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && text[i] == u' ') ++i;
  };
  auto scanWord = [&]() -> char16_t {
    while (i < text.size() && text[i] != u' ' && text[i] != u',') ++i;
    return i < text.size() ? text[i] : 0;
  };
  skipBlanks();
  if (i == text.size()) return false;
  char16_t end = scanWord();
  if (end == 0) return true;
  if (end == u',') return false;
  skipBlanks();
  if (i == text.size()) return true;
  return scanWord() == 0;
}

// 109: a macro variable that must hold one name.
void OpPushMacroName() {
  const uint16_t id = Regs.pc[1];
  VarType* variable = MemoryVariableCell(id);
  if (!HoldsText(variable) || !variable->Text() || !HoldsOneName(variable->View())) {
    Evaluating flag;
    RaiseErrorArg(154, NameText(id));
  }
  CVar value{};
  value.MakeOwnedCopy(*variable);
  PushOwned(value);
}

// 436 and 437: the variable's text, or the macro as it was written.
void PushMacroPiece(bool dot) {
  VarType* variable = MemoryVariableCell(Regs.pc[1]);
  if (HoldsText(variable)) {
    CVar value{};
    value.MakeOwnedCopy(*variable);
    PushOwned(value);
    return;
  }
  std::u16string text = u"&" + LiteralString(Regs.pc[2]);
  if (dot) text += u".";
  PushString(text);
}
void OpMacroText() { PushMacroPiece(false); }
void OpMacroTextDot() { PushMacroPiece(true); }

// 521: a literal with its macros expanded.
void OpPushExpandedLiteral() {
  std::u16string text = LiteralString(Regs.pc[1]);
  std::vector<char16_t> buffer(kExpandedLiteralLimit, 0);
  if (text.size() >= kExpandedLiteralLimit) RaiseError(55);
  std::copy(text.begin(), text.end(), buffer.begin());
  ExpandMacros(buffer.data(), kExpandedLiteralLimit);
  PushString(std::u16string_view(buffer.data()));
}

// ---- names and expressions given as text ----

// The top value's text (a field read first); `required` refuses a value that
// is not a string with 63.
std::u16string TopText(bool required) {
  CVar& top = *Regs.sp;
  if (top.IsField()) FieldCellToValue(top);
  if (!top.Is(kFlagCharacter)) {
    if (required) RaiseError(63);
    return std::u16string();
  }
  return top.Text() ? std::u16string(top.View()) : std::u16string();
}

std::u16string UpperName(std::u16string_view s) {
  std::u16string upper;
  for (char16_t ch : s) upper.push_back(ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - 32) : ch);
  return upper;
}

enum NameFlags : unsigned {
  kNameList = 1,          // comma-separated names and their count
  kNameConstructor = 2,   // CLASS::CLASS of the name
  kNameNoCall = 4,        // a name followed by "(" is refused
};

// Replaces the top text by what the reference opcode `emit` pushes for each
// name the text holds.
void RunTimeName(unsigned emit, unsigned flags) {
  Evaluating flag;
  std::u16string text = TopText(false);
  VmDrop();
  std::vector<char16_t> source(text.begin(), text.end());
  source.push_back(0);
  std::vector<TokenRecord> tokens(kNameTokenCapacity + 1);
  std::vector<uint16_t> code;
  unsigned pending = 0, count = 0;
  std::u16string argument;
  {
    RunContextScope rc;
    rc->Set(RunFlag::NestedEval, RunFlag::CompilerActive, RunFlag::ExprEval);
    SaveAndRestore<int> maxTokens(TheLexerState().maxTokens, kNameTokenCapacity);
    Errors().current = 0;
    try {
      const char16_t* p = source.data();
      TokenRecord* out = tokens.data();
      LexToken(p, out, 0);
      const TokenRecord* t = tokens.data();
      for (;;) {
        const int code16 = static_cast<int>(t->code);
        if (!NameToken(code16) || ((flags & kNameNoCall) && code16 == kTokUdf)) {
          pending = 67;
          argument = std::u16string(CompilerMessage(29));
          break;
        }
        std::u16string name(t->Text());
        if (name.size() > static_cast<size_t>(MaxIdentifierLength())) name.resize(MaxIdentifierLength());
        if (flags & kNameConstructor) name = UpperName(name) + u"::" + UpperName(name);
        code.push_back(static_cast<uint16_t>(emit));
        code.push_back(InternNameString(name));
        ++count;
        ++t;
        if ((flags & kNameList) && t->code == kTokComma) {
          ++t;
          continue;
        }
        break;
      }
      if (!pending && !AtEndOfTextAt(t)) {
        pending = 97;
        argument = TokenSourceRest(*t);
      }
    } catch (const CEndExprEvalException&) {
      pending = Errors().current ? Errors().current : 63;
      argument = Errors().sharedArgument;
    } catch (const RuntimeError& e) {
      pending = e.number;
      argument = e.argument;
    }
  }
  if (pending) RaiseErrorArg(pending, argument);
  if (flags & kNameList) {
    code.push_back(OP_PUSH_SMALL_INT);
    code.push_back(static_cast<uint16_t>(count));
  }
  code.push_back(OP_END_OF_NESTED_CODE);
  code.push_back(0);
  RunNested(code.data());
  if (const uint16_t error = PendingErrorNumber()) {
    ++Errors().reraiseCounter;
    std::u16string shared = Errors().sharedArgument;
    RaiseErrorArg(error, shared);
  }
}

void OpNameId() { RunTimeName(OP_PUSH_NAME_ID, 0); }
void OpConstructorNameId() { RunTimeName(OP_PUSH_NAME_ID, kNameConstructor); }
void OpVarRef() { RunTimeName(OP_PUSH_VAR_REF, kNameNoCall); }
void OpFieldRef() { RunTimeName(OP_PUSH_FIELD_REF, 0); }
void OpFieldRefCached() { RunTimeName(OP_PUSH_FIELD_REF_CACHED, 0); }
void OpNameMarker() { RunTimeName(OP_PUSH_NAME_MARKER, 0); }
void OpNameIdList() { RunTimeName(OP_PUSH_NAME_ID, kNameList); }
void OpFieldRefList() { RunTimeName(OP_PUSH_FIELD_REF, kNameList); }
void OpFieldRefCachedList() { RunTimeName(OP_PUSH_FIELD_REF_CACHED, kNameList); }
void OpVarRefList() { RunTimeName(OP_PUSH_VAR_REF, kNameList | kNameNoCall); }
void OpVarRef2() { RunTimeName(OP_PUSH_VAR_REF_2, kNameNoCall); }
void OpVarRef2List() { RunTimeName(OP_PUSH_VAR_REF_2, kNameList | kNameNoCall); }

uint16_t PopNameId() {
  const auto id = static_cast<uint16_t>(CountOf(*Regs.sp));
  VmDrop();
  return id;
}

// 120 to 122: the run-time name, then what it names.
void NamedValue(int form) {
  Evaluating flag;
  OpNameId();
  const uint16_t id = PopNameId();
  VarType* variable = MemoryVariableCell(id);
  CVar out{};
  if (form == 2) {
    if (!variable) RaiseUndefinedName(id);
    if (!variable->Is(kFlagObjectKind)) RaiseErrorArg(168, NameText(id));
    out.MakeOwnedCopy(*variable);
  } else {
    ResolveNameValue(id, out);
  }
  PushOwned(out);
}
void OpNamedValue() { NamedValue(0); }
void OpVarValue() { NamedValue(1); }
void OpVarArray() { NamedValue(2); }

// The value of an expression text, owning its characters; the evaluation's
// error is raised again here.
CVar EvaluateText(std::u16string_view text, std::vector<uint8_t>& buffer) {
  CVar* result = EvaluateExpressionText(text, buffer.data());
  if (!result) {
    ++Errors().reraiseCounter;
    std::u16string shared = Errors().sharedArgument;
    const uint16_t error = PendingErrorNumber();
    RaiseErrorArg(error ? error : 63, shared);
  }
  CVar value{};
  value.CopyValueFrom(*result);
  value.flags = result->flags;
  result->type = kTypeFree;
  result->flags = 0;
  if (value.Is(kFlagCharacter) && value.TextBorrowed()) value.MakeOwnString();
  return value;
}

// 119: the value of an expression given as text.
void OpEvalText() {
  Evaluating flag;
  std::u16string text = TopText(false);
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar value = EvaluateText(text, buffer);
  if (value.type == kTypeFunctionPointer) {
    value.Release();
    RaiseError(63);
  }
  Regs.sp->Release();
  Regs.sp->CopyValueFrom(value);
  Regs.sp->flags = value.flags;
}

// 130: the values of an expression list given as text, their count on top.
void OpEvalTextList() {
  Evaluating flag;
  std::u16string text = TopText(false);
  VmDrop();
  // Each expression of the list in turn, split at the commas outside
  // brackets and quotes.
  std::vector<std::u16string> items;
  std::u16string item;
  int depth = 0;
  char16_t quote = 0;
  for (char16_t ch : text) {
    if (quote) {
      if (ch == quote) quote = 0;
    } else if (ch == u'"' || ch == u'\'') {
      quote = ch;
    } else if (ch == u'[' && depth == 0 && item.find_first_not_of(u' ') == std::u16string::npos) {
      quote = u']';
    } else if (ch == u'(' || ch == u'[' || ch == u'{') {
      ++depth;
    } else if (ch == u')' || ch == u']' || ch == u'}') {
      --depth;
    } else if (ch == u',' && depth == 0) {
      items.push_back(item);
      item.clear();
      continue;
    }
    item.push_back(ch);
  }
  items.push_back(item);
  std::vector<uint8_t> buffer(kNestedBufferSize);
  unsigned pushed = 0;
  for (const std::u16string& expression : items) {
    CVar value{};
    try {
      value = EvaluateText(expression, buffer);
    } catch (...) {
      for (unsigned i = 0; i < pushed; ++i) VmDrop();
      throw;
    }
    PushOwned(value);
    ++pushed;
  }
  VmPushRaw(pushed);
}

// 136, 137 and 140: M->name given as text.
void RequireMemoryAlias() {
  std::u16string alias = TopText(false);
  size_t first = alias.find_first_not_of(u' ');
  size_t last = alias.find_last_not_of(u' ');
  if (first == std::u16string::npos || first != last || (alias[first] != u'M' && alias[first] != u'm'))
    RaiseError(71);
  VmDrop();
}

void PushIndirect(VarType* variable) {
  CVar* cell = VmPush();
  cell->type = kTypeIndirect;
  cell->PutPtr(0, variable);
}

void OpMemoryAliasRefByText() {
  const uint16_t id = PopNameId();
  RequireMemoryAlias();
  PushIndirect(MemoryVariableOrCreate(id));
}

void OpVarIndirectById() { PushIndirect(MemoryVariableOrCreate(PopNameId())); }

void OpMemoryAliasCheck() {
  const uint16_t id = PopNameId();
  RequireMemoryAlias();
  VmPushRaw(id);
}

// 141 and 142: a field of the work area the top value names.
void WorkAreaField(bool withFieldList) {
  const uint16_t id = PopNameId();
  const int32_t handle = ResolveWorkArea(0);
  CVar cell{};
  if (withFieldList) {
    CopyFieldByName(id, handle, cell);
  } else {
    cell.CopyValueFrom(*FindFieldByName(id, handle));
  }
  PushOwned(cell);
}
void OpWorkAreaField() { WorkAreaField(true); }
void OpWorkAreaField2() { WorkAreaField(false); }

// 143: a work-area designator of an alias text.
void OpWorkAreaFromAlias() {
  const auto second = static_cast<uint16_t>(CountOf(*Regs.sp));
  VmDrop();
  std::u16string text = TopText(true);
  size_t start = text.find_first_not_of(u' ');
  text = start == std::u16string::npos ? std::u16string() : text.substr(start);
  if (!text.empty() && text[0] >= u'0' && text[0] <= u'9') RaiseError(157);
  if (text.size() > 32) text.resize(32);
  while (!text.empty() && text.back() == u' ') text.pop_back();
  text = UpperName(text);
  int32_t code = 0;
  if (text.size() == 1 && text[0] >= u'A' && text[0] <= u'J') {
    code = 63 - static_cast<int32_t>(text[0]);
  } else if (text.size() >= 2 && text[0] == u'_' && text[1] >= u'0' && text[1] <= u'9') {
    int32_t n = 0;
    for (size_t i = 1; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && n < 100000; ++i) n = n * 10 + (text[i] - u'0');
    code = ~n;
  } else {
    code = InternNameString(text);
  }
  VmDrop();
  VmPushRaw(uint64_t(static_cast<uint16_t>(code)) | uint64_t(second) << 16);
}

// 110 to 113: a character the statement's quoting cannot take.
void RefuseCharacter(char16_t ch) {
  CVar& top = *Regs.sp;
  if (top.Is(kFlagCharacter) && top.Text() && top.View().find(ch) != std::u16string_view::npos) RaiseError(61);
}
void OpCheckNoApostrophe() { RefuseCharacter(u'\''); }
void OpCheckNoDoubleQuote() { RefuseCharacter(u'"'); }
void OpCheckNoClosingBracket() { RefuseCharacter(u']'); }
void OpCheckNoColon() { RefuseCharacter(u':'); }

// 131: two texts joined, the older first.
void OpJoinTexts() {
  auto textOf = [](CVar& cell) {
    if (cell.IsField()) FieldCellToValue(cell);
    return cell.Is(kFlagCharacter) && cell.Text() ? std::u16string(cell.View()) : std::u16string();
  };
  std::u16string right = textOf(Regs.sp[0]);
  std::u16string left = textOf(Regs.sp[1]);
  if (left.size() + right.size() > kMaxJoinedText) RaiseError(181);
  VmDrop();
  VmDrop();
  PushString(left + right);
}

// 438: a call's argument count against its minimum and maximum.
void OpCheckArgCount() {
  const unsigned minimum = Regs.pc[1], maximum = Regs.pc[2];
  const auto n = static_cast<unsigned>(CountOf(*Regs.sp));
  auto twoWide = [](unsigned v) {
    std::u16string s;
    for (char ch : std::to_string(v)) s.push_back(static_cast<char16_t>(ch));
    while (s.size() < 2) s.insert(s.begin(), u' ');
    return s;
  };
  if (n < minimum) RaiseErrorArg(58, twoWide(minimum));
  if (n > maximum) RaiseErrorArg(59, twoWide(maximum));
  if (minimum == maximum) VmDrop();
}

}  // namespace

void RunTextAsCode(std::u16string_view text, int mode) {
  CommandCode compiled = CompileCommandText(text, mode, false);
  EnterCodeFrame(std::move(compiled));
}

void EnterCodeFrame(CommandCode code) {
  InterpreterState& in = Interp();
  FreeCodesFrom(FrameStore.size() + 1);
  in.routineName.clear();
  in.continueAfterReturn = 1;  // the caller's loop goes on after the code
  PushCallFrame(0, kFrameUnpinCaller, nullptr);
  auto& codes = Macro().codes;
  TemporaryCode& entry = codes.emplace_back();
  entry.depth = FrameStore.size();
  entry.bytes = std::move(code.bytes);
  CodeBlockSlot& slot = entry.slot;
  slot.code = entry.bytes.data();
  slot.size = static_cast<uint16_t>(entry.bytes.size());
  slot.codeBytes = static_cast<uint16_t>(code.codeLength);
  slot.literalLength = static_cast<uint16_t>(entry.bytes.size() - code.codeLength);
  slot.loaded = 1;
  slot.blockNumber = 1;
  Regs.codeBlockTable = &slot;
  Regs.codeBlockCount = 1;
  Regs.codeBlock = &slot;
  Regs.program = nullptr;
  Regs.procedureCount = kKindRunTimeText;
  Regs.pc = reinterpret_cast<const uint16_t*>(slot.code);
  Regs.sp = Regs.fp;
  in.restartPoint = Regs.pc;
  in.endOfCode = slot.code + slot.size;
  in.literalList = nullptr;
}

bool MacroFallbackApplies() {
  MacroState& m = Macro();
  if (!m.evaluating || !m.hasFallback) return false;
  if (m.fallbackFrame != Regs.fp || m.fallbackDepth != FrameStore.size()) return false;
  m.evaluating = false;
  return true;
}

void RunMacroFallback() {
  MacroState& m = Macro();
  if (!m.hasFallback) return;
  std::u16string text = std::move(m.fallbackText);
  m.fallbackText.clear();
  m.hasFallback = false;
  RunTextAsCode(text, 1);
}

void RegisterMacroHandlers() {
  struct Row {
    unsigned op;
    OpcodeHandler handler;
  };
  static constexpr Row rows[] = {
      {OP_RECORD_STATEMENT_TEXT,    OpRecordStatementText},    // 104
      {OP_RUN_STATEMENT_TEXT,       OpRunStatementText},       // 105
      {OP_RUN_STATEMENT_TEXT_2,     OpRunConditionText},       // 106
      {OP_PUSH_MACRO_TEXT,          OpPushMacroText},          // 108
      {OP_PUSH_MACRO_NAME,          OpPushMacroName},          // 109
      {OP_CHECK_NO_APOSTROPHE,      OpCheckNoApostrophe},      // 110
      {OP_CHECK_NO_DOUBLE_QUOTE,    OpCheckNoDoubleQuote},     // 111
      {OP_CHECK_NO_CLOSING_BRACKET, OpCheckNoClosingBracket},  // 112
      {OP_CHECK_NO_COLON,           OpCheckNoColon},           // 113
      {OP_RT_NAME_ID,               OpNameId},                 // 116
      {OP_RT_CONSTRUCTOR_NAME_ID,   OpConstructorNameId},      // 117
      {OP_RT_VAR_REF,               OpVarRef},                 // 118
      {OP_RT_EVAL_TEXT,             OpEvalText},               // 119
      {OP_RT_NAMED_VALUE,           OpNamedValue},             // 120
      {OP_RT_VAR_VALUE,             OpVarValue},               // 121
      {OP_RT_VAR_ARRAY,             OpVarArray},               // 122
      {OP_RT_FIELD_REF,             OpFieldRef},               // 123
      {OP_RT_FIELD_REF_CACHED,      OpFieldRefCached},         // 124
      {OP_RT_NAME_MARKER,           OpNameMarker},             // 125
      {OP_RT_NAME_ID_LIST,          OpNameIdList},             // 126
      {OP_RT_FIELD_REF_LIST,        OpFieldRefList},           // 127
      {OP_RT_FIELD_REF_CACHED_LIST, OpFieldRefCachedList},     // 128
      {OP_RT_VAR_REF_LIST,          OpVarRefList},             // 129
      {OP_RT_EVAL_TEXT_LIST,        OpEvalTextList},           // 130
      {OP_JOIN_TEXTS,               OpJoinTexts},              // 131
      {OP_RT_VAR_REF_2,             OpVarRef2},                // 132
      {OP_RT_VAR_REF_2_LIST,        OpVarRef2List},            // 133
      {OP_RT_M_ALIAS_REF,           OpMemoryAliasRefByText},   // 136
      {OP_VAR_INDIRECT_BY_ID,       OpVarIndirectById},        // 137
      {OP_M_ALIAS_CHECK,            OpMemoryAliasCheck},       // 140
      {OP_WORKAREA_FIELD,           OpWorkAreaField},          // 141
      {OP_WORKAREA_FIELD_2,         OpWorkAreaField2},         // 142
      {OP_WORKAREA_FROM_ALIAS,      OpWorkAreaFromAlias},      // 143
      {OP_MACRO_TEXT,               OpMacroText},              // 436
      {OP_MACRO_TEXT_DOT,           OpMacroTextDot},           // 437
      {OP_CHECK_ARG_COUNT,          OpCheckArgCount},          // 438
      {OP_PUSH_EXPANDED_LITERAL,    OpPushExpandedLiteral},    // 521
  };
  for (const Row& r : rows) RegisterOpcodeHandler(r.op, r.handler);
  AddLeaveFrameStatesHook(FreeLeftCodes);
}

}  // namespace vorn
