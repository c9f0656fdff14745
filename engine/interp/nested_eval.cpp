#include "engine/interp/nested_eval.h"

#include <algorithm>
#include <memory>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/builtins/program_state_functions.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/statements.h"
#include "engine/interp/calls.h"
#include "engine/interp/codeblock_text.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/frames.h"
#include "engine/interp/run_context.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/value_access.h"
#include "engine/services/memory_blocks.h"

namespace vorn {

namespace {

constexpr uint32_t kMaxSnippetLiterals = 100;

uint32_t GetLong(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void PutLong(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Drops (releasing) the cells pushed above `mark`.
void DropTo(CVar* mark) {
  while (Regs.sp < mark) {
    Regs.sp->Clear();
    ++Regs.sp;
  }
}


// A result whose text lives in code that is about to go away gets its own.
void OwnResult(CVar& value) {
  if ((value.type == kTypeString || value.type == kTypeNullString) && value.TextBorrowed()) value.MakeOwnString();
}

// The registers a nested run changes, restored on every way out.
struct CodeRegisters {
  const uint16_t* pc = Regs.pc;
  CodeBlockSlot* codeBlock = Regs.codeBlock;
  CodeBlockSlot* codeBlockTable = Regs.codeBlockTable;
  uint16_t codeBlockCount = Regs.codeBlockCount;
  ProcedureRecord* program = Regs.program;
  uint32_t procedureCount = Regs.procedureCount;
  const uint16_t* restartPoint = Interp().restartPoint;
  const uint8_t* endOfCode = Interp().endOfCode;
  void* literalList = Interp().literalList;
  bool continueLoop = Regs.continueLoop;
  std::u16string routineName = Interp().routineName;
  const char16_t* sourceFile = Interp().sourceFile;

  void RestoreCode() const {
    Regs.pc = pc;
    Regs.codeBlock = codeBlock;
    Regs.codeBlockTable = codeBlockTable;
    Regs.codeBlockCount = codeBlockCount;
    Regs.program = program;
    Regs.procedureCount = procedureCount;
    Interp().restartPoint = restartPoint;
    Interp().endOfCode = endOfCode;
    Interp().literalList = literalList;
  }
  void RestoreLoop() const {
    Regs.stop = false;
    Regs.continueLoop = continueLoop;
    Interp().routineName = routineName;
    Interp().sourceFile = sourceFile;
  }
};

// The nested-run marks and the stack mark.
struct NestedMarks {
  CVar* frame = Interp().nestedEvaluationMark;
  CVar* stack = Interp().nestedEvaluationStack;
  CVar* stackMark = VmStackMark;
  void Set() {
    Interp().nestedEvaluationMark = Regs.fp;
    Interp().nestedEvaluationStack = Regs.sp;
  }
  void Restore() const {
    Interp().nestedEvaluationMark = frame;
    Interp().nestedEvaluationStack = stack;
    VmStackMark = stackMark;
  }
};

CodeBlockSlot SlotOver(const uint8_t* code, uint32_t length, uint32_t codeLength) {
  CodeBlockSlot slot;
  slot.code = const_cast<uint8_t*>(code);
  slot.size = static_cast<uint16_t>(length);
  slot.codeBytes = static_cast<uint16_t>(codeLength);
  slot.literalLength = static_cast<uint16_t>(length - codeLength);
  slot.loaded = 1;
  slot.blockNumber = 0;
  slot.useCount = 0;
  return slot;
}

// Makes the slot the running code of a frame entered from native code.
void EnterNestedCode(CodeBlockSlot& slot) {
  Regs.codeBlockTable = &slot;
  Regs.codeBlockCount = 1;
  Regs.codeBlock = &slot;
  Regs.program = nullptr;
  Regs.procedureCount = kKindNestedEvaluation;
  Regs.sp = Regs.fp;
  Interp().endOfCode = slot.code + slot.size;
  Interp().literalList = nullptr;
}

void StartRun(const uint8_t* code) {
  Errors().current = 0;
  Regs.pc = reinterpret_cast<const uint16_t*>(code);
  Interp().restartPoint = Regs.pc;
}

// ---- opcodes ----

void OpEndNestedCode() {
  Regs.stop = true;
  Regs.continueLoop = false;
}

// 512: the display text and above it the inline code's address or the body text.
void OpMakeCodeblock() {
  RequireFrameCells(2);
  const bool expression = Regs.pc[1] == 0;
  CVar& top = *Regs.sp;
  const bool fromText = top.type == kTypeString || top.type == kTypeNullString;
  const uint32_t bufferSize = fromText ? kNestedBufferSize : kLargestSnippetBuffer;
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[bufferSize]);
  uint32_t traits = 0, codeLength = 0, literalSize = 0;
  if (fromText) {
    std::u16string body(top.Text() ? top.View() : std::u16string_view());
    std::fill_n(buffer.get(), bufferSize, uint8_t{0});
    CompiledText compiled = CompileExpressionText(body, buffer.get(), kLexCommand, false);
    if (!compiled.ok) RaiseErrorArg(PendingErrorNumber(), std::u16string(Errors().sharedArgument));
    traits = compiled.traits;
    codeLength = compiled.codeLength;
    literalSize = compiled.literalSize;
  } else {
    const auto* entry = reinterpret_cast<const uint16_t*>(top.w[0]);
    CodeSnippet snippet = ExtractCodeSnippet(buffer.get(), entry, OP_END_OF_NESTED_CODE, bufferSize);
    traits = snippet.traits;
    codeLength = snippet.codeLength;
    literalSize = snippet.literalSize;
  }
  CVar& displayCell = Regs.sp[1];
  std::u16string display;
  if (displayCell.type == kTypeString || displayCell.type == kTypeNullString)
    display.assign(displayCell.Text() ? displayCell.View() : std::u16string_view());
  if (expression) traits |= kTraitExpressionBlock;
  void* object = NewCodeObject(traits, buffer.get(), codeLength, buffer.get() + bufferSize, literalSize, display);
  VmDrop();
  VmDrop();
  CVar* cell = VmPush();
  cell->type = kTypeLogical;
  cell->w[0] = 0;
  cell->flags = 0;
  cell->SetCodeblock(object, nullptr);
  MemBlockRelease(object);
}

// The call opcode's code-block callee: the cell itself, or the variable that a
// function pointer's name holds.
void CallCodeblockValue(CVar& callee, unsigned arguments, CVar* thisCell) {
  const VarType* value = &callee;
  if (callee.type != kTypeCodeblock) {
    NameEntry* e = NameTableEntry(static_cast<uint16_t>(callee.w[0] & 0xFFFF));
    value = e ? e->variable : nullptr;
    if (value && value->type == kTypeIndirect) value = value->Ptr<VarType>(0);
  }
  if (!value || value->type != kTypeCodeblock || value->w[0] <= 0xFFFF) RaiseKindMismatch(kKindCodeblock);
  void* block = value->Ptr<void>(0);
  ISupports* owner = nullptr;
  if (thisCell && thisCell->Is(kFlagObjectKind)) owner = thisCell->Ptr<ISupports>(0);
  else if (value->w[1]) owner = value->Ptr<ISupports>(1);
  MemBlockAddRef(block);
  ObjectAddRef(owner);
  if (Regs.pc && *Regs.pc == OP_CALL) Regs.pc += OpcodeInfoTable[OP_CALL].length;
  try {
    CallCodeblock(block, arguments, owner);
  } catch (...) {
    ObjectRelease(owner);
    MemBlockRelease(block);
    throw;
  }
  ObjectRelease(owner);
  MemBlockRelease(block);
}

std::u16string ReadCodeblockSource(const void* block) { return std::u16string(CodeObjectText(block)); }

// A function pointer shows the routine it names.
std::u16string ReadRoutineName(uint16_t nameId) {
  const char16_t* text = NameTableText(nameId);
  return text ? std::u16string(text) : std::u16string();
}

// TYPE()'s evaluation: the value, or the error the text raised.
unsigned EvaluateForType(std::u16string_view text, CVar& result) {
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* cell = EvaluateExpressionText(text, buffer.data());
  if (!cell) {
    unsigned n = PendingErrorNumber();
    return n ? n : 63;
  }
  result.CopyValueFrom(*cell);
  result.flags = static_cast<uint8_t>((result.flags & ~kOwnBits) | (cell->flags & kOwnBits));
  cell->type = kTypeFree;
  cell->flags = 0;
  OwnResult(result);
  return 0;
}

}  // namespace

// ---- code objects ----

void* NewCodeObject(uint32_t traits, const uint8_t* code, uint32_t codeLength, const uint8_t* literalEnd,
                    uint32_t literalLength, std::u16string_view displayText) {
  const uint32_t length = codeLength + literalLength;
  const size_t bytes = kCodeObjectHeader + length + 2 * displayText.size() + 2;
  auto* object = static_cast<uint8_t*>(MemBlockAlloc(bytes, kCodeObjectKind));
  PutLong(object, traits);
  PutLong(object + 4, length);
  PutLong(object + 8, literalLength);
  PutLong(object + 12, codeLength);
  std::memcpy(object + kCodeObjectHeader, code, codeLength);
  std::memcpy(object + kCodeObjectHeader + codeLength, literalEnd - literalLength, literalLength);
  uint8_t* text = object + kCodeObjectHeader + length;
  for (size_t i = 0; i < displayText.size(); ++i) {
    text[2 * i] = static_cast<uint8_t>(displayText[i]);
    text[2 * i + 1] = static_cast<uint8_t>(displayText[i] >> 8);
  }
  text[2 * displayText.size()] = text[2 * displayText.size() + 1] = 0;
  return object;
}

uint32_t CodeObjectTraits(const void* object) { return GetLong(static_cast<const uint8_t*>(object)); }
uint32_t CodeObjectLength(const void* object) { return GetLong(static_cast<const uint8_t*>(object) + 4); }
uint32_t CodeObjectLiteralLength(const void* object) { return GetLong(static_cast<const uint8_t*>(object) + 8); }
uint32_t CodeObjectCodeLength(const void* object) { return GetLong(static_cast<const uint8_t*>(object) + 12); }
const uint8_t* CodeObjectCode(const void* object) { return static_cast<const uint8_t*>(object) + kCodeObjectHeader; }

std::u16string_view CodeObjectText(const void* object) {
  const uint8_t* text = CodeObjectCode(object) + CodeObjectLength(object);
  const uint8_t* end = static_cast<const uint8_t*>(object) + MemBlockHeaderOf(object)->bytes;
  std::u16string_view view(reinterpret_cast<const char16_t*>(text), 0);
  size_t n = 0;
  while (text + 2 * n + 1 < end && (text[2 * n] | text[2 * n + 1])) ++n;
  return std::u16string_view(view.data(), n);
}

// ---- runs ----

uint16_t PendingErrorNumber() { return Errors().current; }

void RunNested(const uint16_t* code) {
  CVar* savedSp = Regs.sp;
  RunContextScope rc;
  SaveAndRestore<const uint16_t*> pc(Regs.pc);
  SaveAndRestore<const uint16_t*> restart(Interp().restartPoint);
  SaveAndRestore<CVar*> mark(VmStackMark);
  rc->Set(RunFlag::ExprEval);
  Errors().current = 0;
  try {
    Regs.pc = code;
    Dispatch(DispatchMode::Nested);
  } catch (const CEndExprEvalException&) {
    DropTo(savedSp);
  } catch (const RuntimeError& e) {
    // Outside a running engine the raise only records the error.
    Errors().current = e.number;
    DropTo(savedSp);
  } catch (...) {
    DropTo(savedSp);
    throw;
  }
}

CVar* EvaluateCompiledExpression(const uint8_t* code, uint32_t codeLength, uint32_t literalSize) {
  (void)literalSize;  // literals need no fix-up
  CVar* savedSp = Regs.sp;
  CodeBlockSlot slot = SlotOver(code, codeLength, 0);
  {
    SaveAndRestore<CodeBlockSlot*> block(Regs.codeBlock, &slot);
    SaveAndRestore<const uint8_t*> end(Interp().endOfCode, code + codeLength);
    RunNested(reinterpret_cast<const uint16_t*>(code));
  }
  if (PendingErrorNumber()) return nullptr;
  if (Regs.sp >= savedSp) {
    CVar* none = Regs.sp - 1;
    none->type = kTypeCallee;
    none->flags = 0;
    return none;
  }
  DropTo(savedSp - 1);  // an expression leaves one value; more would be a fault
  CVar* top = Regs.sp;
  ++Regs.sp;
  return top;
}

CVar* RunCodeObject(const uint8_t* code, int32_t length, uint32_t codeLength, unsigned flags) {
  InterpreterState& in = Interp();
  const CodeRegisters saved;
  NestedMarks marks;
  const bool full = length > 0;
  std::vector<uint8_t> copy;
  const uint8_t* run = code;
  CodeBlockSlot slot;
  CVar* frame = nullptr;
  CVar* startSp = Regs.sp;
  if (full) {
    if (flags & kRunCopyCode) {
      try {
        copy.assign(code, code + length);
      } catch (const std::bad_alloc&) {
        RaiseError(107);
      }
      run = copy.data();
    }
    slot = SlotOver(run, static_cast<uint32_t>(length), codeLength);
    in.routineName.clear();
    in.continueAfterReturn = 0;
    PushCallFrame(0, ((flags & kRunOwnLevel) ? kFrameOwnLevel : 0) | (copy.empty() ? 0 : kFrameUnpinCaller), nullptr);
    frame = Regs.fp;
    EnterNestedCode(slot);
  }
  RunContextScope rc;
  if (!(flags & kRunUnmarked)) {
    rc->Set(RunFlag::NestedEval);
    if (length == -1) rc->Set(RunFlag::UnwindNested);
  }
  if (flags & kRunQuietErrors) rc->Set(RunFlag::NestedEval, RunFlag::UnwindNested);
  marks.Set();
  StartRun(run);
  try {
    Execute(nullptr, nullptr);
  } catch (...) {
    if (frame && Interp().nestedEvaluationMark == Regs.fp && Regs.fp == frame) ReturnFromCall();
    marks.Restore();
    saved.RestoreLoop();
    throw;
  }
  CVar* result = nullptr;
  if (full) {
    std::vector<CVar> results;
    if (Regs.fp == frame) {
      while (Regs.sp < frame) results.insert(results.begin(), VmTakeTop());
      ReturnFromCall();
    }
    LeaveFrameStates();
    saved.RestoreCode();
    for (CVar& r : results) OwnResult(r);
    if (PendingErrorNumber()) {
      for (CVar& r : results) r.Release();
    } else {
      for (size_t i = 0; i + 1 < results.size(); ++i) {
        CVar* cell = VmPush();
        cell->CopyValueFrom(results[i]);
        cell->flags = results[i].flags;
      }
      result = Regs.sp - 1;
      result->flags = 0;
      if (results.empty()) {
        result->type = kTypeCallee;
      } else {
        result->CopyValueFrom(results.back());
        result->flags = results.back().flags;
      }
    }
  } else {
    if (PendingErrorNumber()) DropTo(startSp);
    Regs.pc = saved.pc;
    Interp().restartPoint = saved.restartPoint;
  }
  marks.Restore();
  saved.RestoreLoop();
  return result;
}

CompiledText CompileExpressionText(std::u16string_view text, uint8_t* buffer, unsigned mode, bool alternative) {
  (void)mode;  // every mode lexes expressions the same here
  CompiledText out;
  ErrorState& errors = Errors();
  errors.current = 0;
  CompilerState& c = Compiler();
  CodeGenState& g = CodeGen();
  LexerState& lexer = TheLexerState();
  const char16_t* savedLine = CurrentCompileLineText();
  const uint16_t savedLineNumber = c.currentLine;
  ScopeExit line([&] { SetCompileLine(savedLine, savedLineNumber); });
  SaveAndRestore<int> maxTokens(lexer.maxTokens);
  SaveAndRestore<CodeGenState> savedGen(g);
  SaveAndRestore<CompilerState> savedCompiler(c);
  std::vector<TokenRecord> tokens(kTokenArraySize);
  std::vector<char16_t> source(text.begin(), text.end());
  source.resize(std::max<size_t>(source.size() + 1, 4096), 0);
  unsigned pending = 0;
  std::u16string argument;
  {
    RunContextScope rc;
    rc->Set(RunFlag::NestedEval, RunFlag::CompilerActive, RunFlag::ExprEval);
    try {
      g = CodeGenState{};
      g.codeStart = buffer;
      g.codeEnd = buffer + kNestedBufferSize;
      BeginCodeBlock(kNestedBufferSize);
      c = CompilerState{};
      c.emit = 1;
      c.stackCapacity = 100;
      lexer.maxTokens = 250;
      lexer.macroReferences = false;
      TokenRecord* cursor = tokens.data();
      // A text with more tokens than the array holds is refused here: an
      // error raised inside the lexer would pass as a macro's fallback.
      if (text.size() < 4096) {
        char16_t* p = source.data();
        LexToken(p, cursor, kLexExpandMacros | kLexMayTruncate);
      } else {
        const char16_t* p = source.data();
        LexToken(p, cursor, kLexMayTruncate);
      }
      c.cursor = c.firstToken = tokens.data();
      SetCompileLine(source.data(), 0);
      if (lexer.tokensDropped) {
        pending = 55;
      } else if (c.cursor->code == kTokEol || c.cursor->code == kTokSemicolon) {
        pending = 56;
      } else {
        if (savedCompiler.Saved().expressionMacro) c.expressionTraits = kTraitMacro;
        if (CompileExpressionGuarded(alternative ? 1 : 0) != 0) {
          pending = 63;
        } else if (!AtEndOfTextAt(c.cursor)) {
          pending = 97;
          argument = TokenSourceRest(*c.cursor);
        } else if (c.blockDepth > 0) {
          pending = 72 + (c.blockStack[c.blockDepth - 1] & 31u);
        } else {
          EmitCodeAlways(OP_END_OF_NESTED_CODE, {0});
          out.ok = true;
          out.codeLength = g.position;
          out.literalSize = g.literalSize;
          out.traits = c.expressionTraits | (c.expressionMacro ? kTraitMacro : 0);
        }
      }
    } catch (const CEndExprEvalException&) {
      pending = errors.current ? errors.current : 63;
    } catch (const RuntimeError& e) {
      pending = e.number;
    } catch (const CUserException&) {
      pending = 63;
    }
  }
  errors.current = static_cast<uint16_t>(pending);
  errors.sharedArgument = argument;
  return out;
}

CVar* EvaluateExpressionText(std::u16string_view text, uint8_t* buffer) {
  CompiledText compiled = CompileExpressionText(text, buffer, kLexCommand, false);
  if (!compiled.ok) return nullptr;
  if (!(compiled.traits & kTraitsNeedingFullRun)) return EvaluateCompiledExpression(buffer, kNestedBufferSize, 0);
  // The run may compile: the compiler's state comes back afterwards.
  SaveAndRestore<CodeGenState> savedGen(CodeGen());
  SaveAndRestore<CompilerState> savedCompiler(Compiler());
  return RunCodeObject(buffer, kNestedBufferSize, compiled.codeLength, kRunQuietErrors);
}

int32_t EvaluateCompiledList(const uint8_t* code, const CompiledText& compiled) {
  if (!(compiled.traits & kTraitsNeedingFullRun)) {
    CVar* savedSp = Regs.sp;
    CodeBlockSlot slot = SlotOver(code, kNestedBufferSize, 0);
    {
      SaveAndRestore<CodeBlockSlot*> block(Regs.codeBlock, &slot);
      SaveAndRestore<const uint8_t*> end(Interp().endOfCode, code + kNestedBufferSize);
      RunNested(reinterpret_cast<const uint16_t*>(code));
    }
    if (PendingErrorNumber()) return -1;
    if (Regs.sp >= savedSp) return 0;
    const int32_t n = CountOf(*Regs.sp);
    VmDrop();
    if (n < 0 || savedSp - Regs.sp != n) {
      DropTo(savedSp);
      return 0;
    }
    return n;
  }
  CVar* savedSp = Regs.sp;
  SaveAndRestore<CodeGenState> savedGen(CodeGen());
  SaveAndRestore<CompilerState> savedCompiler(Compiler());
  CVar* result = RunCodeObject(code, kNestedBufferSize, compiled.codeLength, kRunQuietErrors);
  if (!result) return -1;
  const int32_t n = result->type == kTypeCallee ? 0 : CountOf(*result);
  if (n < 0 || savedSp - Regs.sp != n) {
    DropTo(savedSp);
    return 0;
  }
  return n;
}

bool EvaluateInlineCode(const uint16_t* entry) {
  const uint32_t traits = entry[-1];
  if (traits & kTraitsNeedingFullRun)
    RunCodeObject(reinterpret_cast<const uint8_t*>(entry), (traits & kTraitUserCall) ? 0 : -1, 0, 0);
  else if (!PushPlainInlineValue(entry))
    RunNested(entry);
  return PendingErrorNumber() == 0;
}

InlineCodeContext CurrentInlineCodeContext() {
  InlineCodeContext c;
  if (!Regs.codeBlock) return c;
  c.taken = true;
  c.block = *Regs.codeBlock;
  c.codeBlockTable = Regs.codeBlockTable;
  c.codeBlockCount = Regs.codeBlockCount;
  c.program = Regs.program;
  c.procedureCount = Regs.procedureCount;
  c.literalList = Interp().literalList;
  return c;
}

bool EvaluateInlineCodeIn(const InlineCodeContext& context, const uint16_t* entry) {
  if (!context.taken || Regs.codeBlock == nullptr ||
      (Regs.codeBlock->code == context.block.code && Regs.program == context.program))
    return EvaluateInlineCode(entry);
  const CodeRegisters saved;
  CodeBlockSlot block = context.block;
  ScopeExit restore([&] { saved.RestoreCode(); });
  Regs.codeBlock = &block;
  Regs.codeBlockTable = context.codeBlockTable;
  Regs.codeBlockCount = context.codeBlockCount;
  Regs.program = context.program;
  Regs.procedureCount = context.procedureCount;
  Interp().endOfCode = block.code + block.size;
  Interp().literalList = context.literalList;
  return EvaluateInlineCode(entry);
}

bool EvaluateLogicalCode(const uint16_t* entry) {
  if (!EvaluateInlineCode(entry)) return false;
  return VmPopLogical() != 0;
}

namespace {

// The run of CallCodeblock; answers the error an expression block ended with.
uint16_t RunCodeblock(void* block, unsigned argumentCount, ISupports* owner) {
  InterpreterState& in = Interp();
  const bool expression = (CodeObjectTraits(block) & kTraitExpressionBlock) != 0;
  CurrentRunContext()->Clear(RunFlag::CommandLevel);
  const CodeRegisters saved;
  NestedMarks marks;
  CodeBlockSlot slot = SlotOver(CodeObjectCode(block), CodeObjectLength(block), CodeObjectCodeLength(block));

  // The callee cell passes its reference to this run, which holds the block.
  CVar* callee = Regs.sp + argumentCount;
  MemBlockAddRef(block);
  struct Unlock {
    void* block;
    ~Unlock() { MemBlockRelease(block); }
  } unlock{block};
  callee->Release();
  callee->type = kTypeCallee;
  callee->flags = 0;

  CVar thisCell{};
  if (owner) {
    thisCell.type = kTypeLogical;
    thisCell.SetObject(owner);
  }
  in.routineName.clear();
  in.continueAfterReturn = 0;
  try {
    PushCallFrame(argumentCount, kFrameOwnLevel | kFrameUnpinCaller, owner ? &thisCell : nullptr);
  } catch (...) {
    thisCell.Release();
    saved.RestoreLoop();
    throw;
  }
  thisCell.Release();
  CVar* frame = Regs.fp;
  EnterNestedCode(slot);
  in.pendingParameters = static_cast<int32_t>(argumentCount);

  RunContextScope rc;
  if (expression) {
    rc->Set(RunFlag::NestedEval, RunFlag::UnwindNested);
  }
  marks.Set();
  StartRun(slot.code);
  try {
    Execute(nullptr, nullptr);
  } catch (...) {
    if (Interp().nestedEvaluationMark == Regs.fp && Regs.fp == frame) ReturnFromCall();
    marks.Restore();
    saved.RestoreLoop();
    throw;
  }
  const uint16_t pending = PendingErrorNumber();
  if (Regs.fp == frame) {
    if (expression && !pending) {
      CVar result{};
      if (Regs.sp < frame) result = VmTakeTop();
      else result.type = kTypeCallee;
      ReturnFromCall();
      OwnResult(result);
      callee->CopyValueFrom(result);
      callee->flags = result.flags;
    } else {
      ReturnFromCall();
    }
  }
  LeaveFrameStates();  // what belonged to the block's frame (its TRY records) goes
  if (callee->type == kTypeCallee && !(expression && !pending)) callee->type = kTypeFree;
  saved.RestoreCode();
  marks.Restore();
  saved.RestoreLoop();
  return expression ? pending : 0;
}

}  // namespace

void CallCodeblock(void* block, unsigned argumentCount, ISupports* owner) {
  // The error is raised again in the caller's run context.
  if (const uint16_t pending = RunCodeblock(block, argumentCount, owner)) {
    std::u16string argument = Errors().sharedArgument;
    RaiseErrorArg(pending, argument);
  }
}

CodeSnippet ExtractCodeSnippet(uint8_t* buffer, const uint16_t* code, unsigned endOpcode, uint32_t bufferSize) {
  CodeSnippet out;
  auto* running = Regs.codeBlock;
  // The inline code must lie in the running block, its three words of
  // header before it: a damaged compiled file may point anywhere, so the
  // addresses are compared as numbers, never moved as pointers first.
  const auto inRunningBlock = [&](uintptr_t from, size_t words) {
    if (!running || !running->code) return true;
    const auto first = reinterpret_cast<uintptr_t>(running->code);
    const auto last = reinterpret_cast<uintptr_t>(running->code + running->size);
    return from >= first && from <= last && words <= (last - from) / 2;
  };
  const auto at = reinterpret_cast<uintptr_t>(code);
  if (!code || at < 6 || !inRunningBlock(at - 6, 4)) ThrowRuntimeError(185);
  out.traits = code[-1];
  const uint16_t blockNumber = code[-3];
  const uint8_t* blockStart = running ? running->code : reinterpret_cast<const uint8_t*>(code);
  const uint8_t* literalEnd = Interp().endOfCode;
  const auto startOffset = static_cast<uint16_t>(reinterpret_cast<const uint8_t*>(code) - blockStart);
  uint8_t* end = buffer + bufferSize;
  std::vector<std::pair<uint16_t, uint16_t>> literals;
  uint32_t position = 0;
  const uint16_t* p = code;
  auto put = [&](uint32_t at, uint16_t word) {
    buffer[at] = static_cast<uint8_t>(word);
    buffer[at + 1] = static_cast<uint8_t>(word >> 8);
  };
  // The copy's code and literals share the buffer: 149 when `bytes` more do not fit.
  auto needRoom = [&](uint32_t bytes) {
    if (position + out.literalSize + bytes >= bufferSize) RaiseError(149);
  };
  for (;;) {
    if (!inRunningBlock(reinterpret_cast<uintptr_t>(p), 1)) ThrowRuntimeError(185);
    const unsigned op = *p;
    const OpcodeInfo& info = GetOpcodeInfo(op);
    if (!inRunningBlock(reinterpret_cast<uintptr_t>(p), info.length)) ThrowRuntimeError(185);
    const uint32_t bytes = 2u * info.length;
    needRoom(bytes);
    for (unsigned i = 0; i < info.length; ++i) put(position + 2 * i, p[i]);
    const unsigned operands = info.operandFlags;
    if (operands & kOperandFarPosition) RaiseError(149);
    if (operands & kOperandLiteral) {
      const unsigned word = operands == kOperandLiteral ? 1 : 2;
      const uint16_t old = p[word];
      uint16_t index = 0;
      for (const auto& [from, to] : literals)
        if (from == old) index = to;
      if (!index) {
        // The literal and its text must lie in the running block too.
        const auto* first = running && running->code ? running->code : nullptr;
        if (first && (!literalEnd || literalEnd < first || old < kStoredCellSize ||
                      old > static_cast<size_t>(literalEnd - first)))
          ThrowRuntimeError(185);
        const uint8_t* cell = literalEnd - old;
        const uint8_t type = cell[16];
        uint32_t chars = (type == kTypeString || type == kTypeNullString) ? 2 * GetLong(cell + 4) + 2 : 0;
        if (first && chars > static_cast<size_t>(cell - first)) ThrowRuntimeError(185);
        uint32_t size = kStoredCellSize + chars;
        if (literals.size() >= kMaxSnippetLiterals) RaiseError(149);
        needRoom(bytes + size);
        index = static_cast<uint16_t>(out.literalSize + kStoredCellSize);
        std::memcpy(end - index, cell, kStoredCellSize);
        std::memcpy(end - index - chars, cell - chars, chars);
        out.literalSize += size;
        literals.emplace_back(old, index);
      }
      put(position + 2 * word, index);
    }
    if (operands & kOperandCodePosition) {
      const unsigned word = operands == kOperandCodePosition ? 1 : 3;
      put(position + 2 * word, static_cast<uint16_t>(p[word] - startOffset));
    }
    position += bytes;
    p += info.length;
    if (op == endOpcode && (endOpcode != OP_END_OF_NESTED_CODE || p[-1] == blockNumber)) break;
  }
  if (endOpcode == OP_END_OF_NESTED_CODE) {
    needRoom(8);
    put(position, OP_RETURN);
    put(position + 2, 0);
    put(position + 4, OP_END_OF_NESTED_CODE);
    put(position + 6, 0);
    position += 8;
  }
  out.codeLength = position;
  return out;
}

bool CompileCodeBlock(std::u16string_view text, CVar& cell, bool isStatement) {
  std::vector<uint8_t> buffer(kNestedBufferSize);
  if (isStatement) {
    std::u16string source = u"{";
    if (text.empty() || (text[0] != u';' && text[0] != u'|')) source += u";";
    source += text;
    source += u"}";
    CVar* result = EvaluateExpressionText(source, buffer.data());
    if (!result) return false;
    AssignValue(*result, cell);
    result->Clear();
    return true;
  }
  CompiledText compiled = CompileExpressionText(text, buffer.data(), kLexCommand, false);
  if (!compiled.ok) return false;
  std::u16string display = u"||" + std::u16string(text);
  void* object = NewCodeObject(compiled.traits | kTraitExpressionBlock, buffer.data(), compiled.codeLength,
                               buffer.data() + kNestedBufferSize, compiled.literalSize, display);
  cell.SetCodeblock(object, nullptr);
  MemBlockRelease(object);
  return true;
}

void RegisterNestedEvaluation() {
  RegisterOpcodeHandler(OP_END_OF_NESTED_CODE, OpEndNestedCode);
  RegisterOpcodeHandler(OP_MAKE_CODEBLOCK, OpMakeCodeblock);
  SetCodeblockCaller(CallCodeblockValue);
  SetCodeblockSourceReader(ReadCodeblockSource);
  SetNameTextReader(ReadRoutineName);
  SetExpressionTextEvaluator(EvaluateForType);
}

}  // namespace vorn
