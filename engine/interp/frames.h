// Code blocks, procedure records, call frames and PRIVATE saves.
// A program is a table of code blocks (instructions first, literal cells at
// the end) and a directory of procedure records chained by name. A call
// pushes a frame onto the value stack: it takes the slots that its size of
// account (56 bytes + the routine name) needs, and its fields live in a frame
// record that the first slot refers to. A return releases the frame's values
// and arguments and restores the caller. PRIVATE variables are saved on a
// stack of their own and restored when the declaring routine returns.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/interp/run_context.h"
#include "engine/interp/stack.h"

namespace vorn {

struct CodeBlockSlot {
  uint8_t* code = nullptr;    // the instructions start here
  uint16_t size = 0;          // the end of code (and of the literal area) is code + size
  uint16_t codeBytes = 0;     // bytes of instructions
  uint16_t literalLength = 0; // bytes of the literal area at the end
  uint8_t loaded = 0;
  uint8_t discardable = 0;
  uint8_t blockNumber = 0;
  uint8_t useCount = 0;
};

// Code memory of program blocks is handed out by the loader, which counts
// each block it loads: what was worked out from a block's code holds while
// the block's code pointer and this count are those it was worked out with.
extern uint32_t CodeBlockLoads;

// How a routine's call binds its arguments when the routine opens with
// PARAMETERS of names (the names pushed in the code, their count, then the
// statement): worked out at the routine's first inline call and kept while
// the routine's code and the name table are the same.
// The most parameters a deferred frame (frame_steps.h) binds.
constexpr unsigned kDeferredNames = 4;

struct ParameterPlan {
  const uint8_t* code = nullptr;   // the block's code it was worked out for
  uint32_t loads = 0;              // CodeBlockLoads then
  uint32_t names = 0;              // the name table's generation then
  uint8_t count = 0;               // names to bind
  bool binds = false;              // the routine opens with such a PARAMETERS
  bool fewDistinct = false;        // binds at most kDeferredNames names, no two alike, not THIS or FORM
  uint16_t statementWords = 0;     // words from the routine's start to that statement
  uint16_t ids[16] = {};           // the names, first argument first
  // A LOCAL or PRIVATE of at most kDeferredNames names right after that
  // statement: its names, and the words from the PARAMETERS instruction to
  // the instruction after it (0: none). A deferred call skips it when none
  // of its names is bound, as the statement's own inline step would.
  uint8_t localCount = 0;
  uint16_t localEndWords = 0;
  uint16_t localIds[kDeferredNames] = {};
  static const ParameterPlan none; // binds nothing
};

struct ProcedureRecord {
  uint8_t block = 0;        // procedure: its code block; program: the last block number
  uint8_t defined = 0;      // non-zero in a procedure record holding code
  uint16_t offset = 0;      // procedure: first instruction; program: number of procedures
  CodeBlockSlot* table = nullptr;
  ProcedureRecord* next = nullptr;  // the next record of the same name's chain
  const char16_t* sourceFile = nullptr;
  void* literalList = nullptr;
  uint16_t name = 0;
  ParameterPlan plan;       // kept by the inline call
};

// The compiler's current code-object state, which Execute and the loader take.
struct CodeObjectState {
  CodeBlockSlot* table = nullptr;
  uint16_t count = 0;
  ProcedureRecord* program = nullptr;
  uint32_t kindWord = 0;  // procedure count, or the kind word of run-time code
  int currentBlockNumber = 0;  // -1 while code from the command line runs
};
extern CodeObjectState CurrentCodeObjectState;
inline CodeObjectState& CurrentCodeObject() { return CurrentCodeObjectState; }

// Kind words of code made at run time.
constexpr uint32_t kKindNestedEvaluation = 0xE0000000;
constexpr uint32_t kKindStoredCommand = 0xA0000000;
constexpr uint32_t kKindOtherCommand = 0x90000000;
constexpr uint32_t kKindIgnoreContinues = 1u << 30;
constexpr uint32_t kKindFreeOnReturn = 1u << 29;
constexpr uint32_t kKindUseCountRule = 1u << 28;

struct CallFrame {
  uint16_t returnPosition;   // caller's pc relative to its code block (0 when none)
  uint16_t statementStart;   // caller's restart point, relative
  CVar* argumentTop;         // the stack pointer before the arguments were pushed
  CVar* callerFrame;
  // The caller's code registers, laid out as in InterpreterRegisters (the
  // argument count in the place of their padding).
  CodeBlockSlot* codeBlock;
  CodeBlockSlot* codeBlockTable;
  ProcedureRecord* program;
  uint16_t codeBlockCount;
  uint16_t argumentCount;
  uint32_t procedureCount;
  // The caller's loop and literal state, laid out as in InterpreterState
  // (the frame's own-level mark in the place of its padding).
  uint8_t continueAfterReturn;
  uint8_t ownLevel;
  uint16_t forDepth;
  uint32_t loopState;
  void* literalList;
  int32_t workAreaSet;
  uint8_t objectState;
  bool objectStateTaken = false;  // objectState came from THIS's container (given back on return)
  uint16_t slots;            // value-stack slots the frame takes
  const char16_t* sourceFile;
  // The routine's name: a name id whose text is read when it is asked for
  // (a routine called by its name id), else -1 and the text held here.
  int32_t nameId = -1;
  std::u16string routineName;
  uint16_t keptValues = 0;   // cells kept above the frame record (opcode 483)
};

// The routine name of a frame (empty for an unnamed frame).
inline std::u16string_view RoutineNameOf(const CallFrame& frame) {
  if (frame.nameId < 0) return frame.routineName;
  const char16_t* text = NameTableText(static_cast<uint16_t>(frame.nameId));
  return text ? std::u16string_view(text) : std::u16string_view();
}

// The frame records, innermost last; the first slot of a frame holds its
// record's number (index + 1). Every record the value stack can hold is made
// at the first call and reused from then on, so a call neither builds nor
// destroys one (its name keeps its storage) and records never move.
struct FrameRecords {
  std::vector<CallFrame> records;
  size_t count = 0;  // records in use
  size_t made = 0;   // records.size(), kept so that a call need not divide by a record's size
  size_t size() const { return count; }
  CallFrame& operator[](size_t i) { return records[i]; }
  CallFrame& back() { return records[count - 1]; }
};
extern FrameRecords FrameStore;

// Inline even where link-time optimisation would keep them out of line:
// every call and return asks for them.
#if defined(__GNUC__)
#define VORN_FRAME_INLINE inline __attribute__((always_inline))
#define VORN_FRAME_INLINE_LAMBDA __attribute__((always_inline))
#else
#define VORN_FRAME_INLINE inline
#define VORN_FRAME_INLINE_LAMBDA
#endif

// The frame that a frame pointer designates; null for the empty stack.
VORN_FRAME_INLINE CallFrame* FrameAt(const CVar* fp) {
  if (!fp || fp >= StackTop || fp->type != kTypeFree || fp->w[0] == 0 || fp->w[0] > FrameStore.count)
    return nullptr;
  return &FrameStore.records[fp->w[0] - 1];
}
VORN_FRAME_INLINE CallFrame* CurrentFrame() { return FrameAt(Regs.fp); }
// The frame that called the frame at fp, null at the outermost: a caller lies
// above its callee on the stack, so a walk out through the frames ends
// whatever a damaged program wrote into the stack's cells.
inline CVar* CallerFrameOf(const CallFrame& frame, const CVar* fp) {
  return frame.callerFrame > fp ? frame.callerFrame : nullptr;
}
inline bool IsNamedFrame(const CallFrame* frame) {
  return frame && (frame->nameId >= 0 || !frame->routineName.empty());
}

// Interpreter state kept beside the registers.
struct InterpreterState {
  const uint16_t* restartPoint = nullptr;
  // While the end of a finished statement runs (the work it left for its
  // end): where the next statement starts. An error raised there goes on
  // from it.
  const uint16_t* finishedStatementNext = nullptr;
  const uint8_t* endOfCode = nullptr;
  uint8_t continueAfterReturn = 1;
  uint16_t forDepth = 0;
  uint32_t loopState = 0;
  void* literalList = nullptr;
  uint32_t pendingUnwind = 0;
  // The program file the error panel's fix saved: the run goes on at the
  // statement of its caller that called it.
  std::u16string fixedProgramFile;
  uint32_t useStamp = 0;
  bool debuggerAttached = false;
  // Set by the caller before PushCallFrame.
  std::u16string routineName;
  const char16_t* sourceFile = nullptr;
  uint16_t parameterCountForCall = 0;  // arguments of the call being made
  // Line number saved with the last error that left a nested evaluation.
  uint32_t savedErrorLine = 0;
  std::u16string savedErrorSource;
  std::u16string savedErrorRoutine;
  CVar* nestedEvaluationMark = nullptr;  // frame marked by a running nested evaluation
  CVar* nestedEvaluationStack = nullptr; // stack position marked with it
  // Arguments of the last call still waiting for PARAMETERS; -1 when none.
  int32_t pendingParameters = -1;
  // The dispatch routine's guarded fast paths (tests turn them off to check
  // that both ways give the same values, errors and lines).
  bool fastPaths = true;
  // The number of records the last record command processed.
  int32_t lastCommandRecordCount = 0;
};
extern InterpreterState InterpState;
inline InterpreterState& Interp() { return InterpState; }

// Frame flags of PushCallFrame.
constexpr unsigned kFrameOwnLevel = 1;
constexpr unsigned kFrameUnpinCaller = 2;

// The frame takes its routine name from InterpreterState::routineName;
// PushNamedCallFrame takes it as given (a call of a routine by name).
void PushCallFrame(unsigned arguments, unsigned flags, CVar* object);
void PushNamedCallFrame(std::u16string_view name, unsigned arguments, unsigned flags, CVar* object);
// The frame of a routine's call and the routine's start: the program
// counter goes past the call, the routine's block is loaded (185 when it
// cannot be) and pinned, and the registers run the routine, whose code-block
// table holds `blocks` blocks under the kind word `kind`. A routine called
// by its name id without an object (thisCell null) keeps the id in its
// frame and reads the name's text only when it is asked for.
void StartRoutineFrame(uint16_t nameId, ProcedureRecord* routine, uint16_t blocks, uint32_t kind, unsigned arguments,
                       CVar* thisCell);
// Called by the inline routine call once the routine's frame is open and the
// program counter is on its first instruction: when that is PARAMETERS of
// names in the code (ParametersOfNamesInCode) whose arguments are plain
// values, binds them as the statement would and moves the program counter
// past it; otherwise changes nothing, and the statement runs as it always
// does.
void BindParametersOfCall();
// A call needs this much value stack below the stack pointer (221).
constexpr long kCallStackRoom = 1624 / static_cast<long>(kStoredCellSize);
// The inline call and its RETURN with a value: frame_steps.h.
void ReturnFromCall(CVar* limit = nullptr);
void SwitchCodeBlock(unsigned block, unsigned offset);
void ChainProcedures(bool append);
// Takes the program's routine records out of their names' chains.
void UnchainProcedures(ProcedureRecord* program);
void LeaveFrameStates();

// Hooks of the states bound to frames (ON ERROR handler mark, output modes,
// TRY blocks); their owners register them.
using FrameStateHook = void (*)();
void AddLeaveFrameStatesHook(FrameStateHook hook);

// Called by ReturnFromCall with the frame being left, before its values are
// released: the loop handlers cut the FOR-loop stack back to the frame's depth
// and release the values the frame kept. Only called when there is something
// to cut or release (FOR records above the frame's depth, or kept values).
using FrameReturnHook = void (*)(CallFrame& leaving);
void SetFrameReturnHook(FrameReturnHook hook);
// States bound to a frame that end when it returns (a print job, a SCAN):
// called by ReturnFromCall while Regs.fp is still the frame being left, each
// answering whether its owner still holds such a state. They run only while
// armed: an owner arms them whenever it binds a state to a frame, and they
// stay armed until a return finds that no owner holds one (most returns then
// look at one word).
using FrameReturnStateHook = bool (*)();
void AddFrameReturnStateHook(FrameReturnStateHook hook);
void ArmFrameReturnStates();

// Loading a discarded code block again (the loader registers it).
using CodeBlockLoader = void (*)(CodeBlockSlot& slot, const char16_t* sourceFile);
void SetCodeBlockLoader(CodeBlockLoader loader);

// PRIVATE saves.
void PushPrivateLevel();
int DeclarePrivate(uint16_t name, int32_t second);
// DeclarePrivate where the current frame is known to be a routine's own
// with its level open (not the command level): only the level is looked at.
int DeclarePrivateInRoutine(uint16_t name, int32_t second);
void RestorePrivates();
bool IsPrivateAtLevel(uint16_t name, CVar** savedCell);
void ClearPrivateLinks(uint16_t name);
size_t PrivateSaveDepth();
// The saves of a name on the PRIVATE-save stack (PUBLIC's check): -1 when one
// of them saved a variable cell, else how many there are; with remove set
// they restore nothing any more when their routines return.
int PrivateSavesOf(uint16_t name, bool remove);
// The cell of the latest save of a name that kept one (a variable hidden by
// a routine's level, as THIS and FORM are in every call), or null.
CVar* HiddenCellOf(uint16_t name);
// Calls visit for each name saved within the current routine's level.
void ForEachPrivateAtLevel(void (*visit)(uint16_t name));
// Drops every save but the level marks, freeing the cells the saves owned
// (CLEAR MEMORY).
void DiscardPrivateSaves();

// True at the interactive command level: no named frame between the current
// frame and the outermost one, or the run context says so.
bool IsAtCommandLevelByWalk();
// Inline for the common answer: a routine's own frame is named.
VORN_FRAME_INLINE bool IsAtCommandLevel() {
  if (CurrentRunContext()->Has(RunFlag::CommandLevel)) return true;
  if (Regs.fp < Regs.frameLimit && IsNamedFrame(FrameAt(Regs.fp))) return false;
  return IsAtCommandLevelByWalk();
}

}  // namespace vorn
