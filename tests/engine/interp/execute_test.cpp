#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compiler/name_table.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/run_context.h"
#include "engine/interp/startup.h"
#include "engine/services/app.h"
#include "engine/services/memory_blocks.h"
#include "engine/services/output.h"
#include "engine/services/schedule.h"
#include "engine/services/statement_end.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

using testing::ReadFile;

// A scripted application: the error dialog answers with `choice`, output is collected.
struct ScriptedApp final : testing::TestApplication, testing::CaptureOutput {
  ErrorChoice choice = ErrorChoice::Cancel;
  ErrorChoice then = ErrorChoice::Cancel;  // the answer after a Fix
  std::u16string dialogs;
  ScriptedApp() {
    logFile = u"vorn_test.err";
    logMaxKb = 0;
  }
  ErrorChoice ErrorDialog(const ErrorReport& report) override {
    dialogs += std::u16string(report.message) + u"|";
    return choice == ErrorChoice::Fix ? std::exchange(choice, then) : choice;
  }
  int MessageBox(std::u16string_view text, std::u16string_view, unsigned) override {
    dialogs += std::u16string(text) + u"|";
    return kIdOk;
  }
};

// Test opcodes, chosen by the shape they need among the opcodes the tests do
// not run for themselves; their handlers are put back when the suite ends.
std::vector<std::pair<unsigned, OpcodeHandler>> borrowedHandlers;

unsigned FreeOpcode(unsigned advance, unsigned length, std::vector<unsigned>& taken, bool marked = false) {
  static const unsigned kUsed[] = {96, 97, 99, 107, 484, 489};
  for (unsigned op = static_cast<unsigned>(kOpcodeCount); op-- > 0;) {
    const OpcodeInfo& info = OpcodeInfoTable[op];
    bool used = std::find(std::begin(kUsed), std::end(kUsed), op) != std::end(kUsed);
    if (info.Advance() == advance && info.Length() == length && info.HasLineMarker() == marked && !used &&
        std::find(taken.begin(), taken.end(), op) == taken.end()) {
      taken.push_back(op);
      borrowedHandlers.push_back({op, OpcodeHandlerTable[op]});
      return op;
    }
  }
  ADD_FAILURE() << "no free opcode of shape " << advance << "/" << length;
  return 0;
}

std::vector<int> trace;
unsigned raiseNumber = 0;
CodeBlockSlot* testBlock = nullptr;

struct Ops {
  unsigned record, raise, call, callDeep, nest, command;
};
Ops ops;

void OpRecord() { trace.push_back(Regs.pc[1]); }
// A command (its instruction ends the statement) that leaves work for the
// statement's end, as a record change leaves its index pages.
void OpCommand() {
  trace.push_back(Regs.pc[1]);
  RequestStatementEnd();
}
// The statement's end fails, as a write of index pages may.
void FailingStatementEnd(bool mayRaise) {
  if (mayRaise) RaiseError(12);
}
int lastResumption = -1;  // the way on the error dialog's answer asked for
void OpRaise() {
  try {
    RaiseError(raiseNumber ? raiseNumber : Regs.pc[1]);
  } catch (const CEndIntExecException& e) {
    lastResumption = static_cast<int>(e.code);
    throw;
  }
}
// Calls the named routine that starts at offset word 1 of the current block.
void OpCall() {
  Regs.pc += 2;
  Interp().routineName = u"PROC";
  PushCallFrame(0, 0, nullptr);
  Regs.pc = reinterpret_cast<const uint16_t*>(testBlock->code + Regs.pc[-1]);
}
// Recursion without end: every call enters the same named routine again.
void OpCallDeep() { OpCall(); }
// Runs a nested execution loop on the code at offset word 1.
void OpNest() {
  const uint16_t* self = Regs.pc;
  const uint16_t* at = reinterpret_cast<const uint16_t*>(testBlock->code + Regs.pc[1]);
  Regs.pc += 2;  // a loop that unwinds through here continues after this instruction
  Execute(at, testBlock);
  Regs.pc = self;
}

class ExecutionLoop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitInterpreter();
    std::vector<unsigned> taken;
    ops.record = FreeOpcode(2, 2, taken);
    ops.raise = FreeOpcode(2, 2, taken);
    ops.call = FreeOpcode(0, 2, taken);
    ops.callDeep = FreeOpcode(0, 2, taken);
    ops.nest = FreeOpcode(2, 2, taken);
    ops.command = FreeOpcode(2, 2, taken, true);
    RegisterOpcodeHandler(ops.record, OpRecord);
    RegisterOpcodeHandler(ops.raise, OpRaise);
    RegisterOpcodeHandler(ops.call, OpCall);
    RegisterOpcodeHandler(ops.callDeep, OpCallDeep);
    RegisterOpcodeHandler(ops.nest, OpNest);
    RegisterOpcodeHandler(ops.command, OpCommand);
  }
  static void TearDownTestSuite() {
    for (auto [op, handler] : borrowedHandlers) OpcodeHandlerTable[op] = handler;
    borrowedHandlers.clear();
  }
  void SetUp() override {
    InitValueStack();
    RegisterApplicationServices(&app);
    RegisterOutputDevices(&app);
    SetEngineRunning(true);
    trace.clear();
    raiseNumber = 0;
    Errors() = ErrorState{};
    Interp().pendingUnwind = 0;
  }
  void TearDown() override {
    SetEngineRunning(false);
    RegisterApplicationServices(nullptr);
    RegisterOutputDevices(nullptr);
    if (block.code) MemBlockRelease(block.code);
  }

  // Assembles words into a code block; each instruction's length must match the table.
  void Assemble(std::initializer_list<std::vector<uint16_t>> instructions) {
    std::vector<uint16_t> words;
    for (const auto& ins : instructions) {
      EXPECT_EQ(ins.size(), OpcodeInfoTable[ins[0]].Length()) << "opcode " << ins[0];
      words.insert(words.end(), ins.begin(), ins.end());
    }
    block.size = block.codeBytes = static_cast<uint16_t>(words.size() * 2);
    block.code = static_cast<uint8_t*>(MemBlockAlloc(block.size, 6));
    std::memcpy(block.code, words.data(), block.size);
    block.loaded = 1;
    testBlock = &block;
  }
  // Byte offset of the instruction with index i.
  static uint16_t At(std::initializer_list<size_t> lengths) {
    size_t words = 0;
    for (size_t n : lengths) words += n;
    return static_cast<uint16_t>(words * 2);
  }
  void RunBlock() { Execute(reinterpret_cast<const uint16_t*>(block.code), &block); }

  ScriptedApp app;
  CodeBlockSlot block;
};

TEST_F(ExecutionLoop, RunsToTheEndAndRestoresTheStack) {
  Assemble({{107, 1}, {uint16_t(ops.record), 1}, {uint16_t(ops.record), 2}, {97}});
  CVar* sp = Regs.sp;
  RunBlock();
  EXPECT_EQ(trace, (std::vector<int>{1, 2}));
  EXPECT_EQ(Regs.sp, sp);
  EXPECT_EQ(Regs.fp, StackTop);
}

TEST_F(ExecutionLoop, JumpSetsTheProgramCounterItself) {
  // 0: jump to 8; 4: record 1; 8: record 2; 12: end
  Assemble({{96, 8}, {uint16_t(ops.record), 1}, {uint16_t(ops.record), 2}, {97}});
  RunBlock();
  EXPECT_EQ(trace, (std::vector<int>{2}));
}

TEST_F(ExecutionLoop, UnboundAndUnavailableOpcodesRaise198WithTheirNumber) {
  app.choice = ErrorChoice::Cancel;
  std::vector<uint16_t> unavailable(OpcodeInfoTable[489].Length(), 0);
  unavailable[0] = 489;
  Assemble({{107, 1}, {uint16_t(ops.call), 10}, {97}, unavailable, {97}});
  EXPECT_THROW(RunBlock(), CEndPromptException);
  EXPECT_NE(app.dialogs.find(u"(489)"), std::u16string::npos);
  EXPECT_EQ(Regs.fp, StackTop);
}

TEST_F(ExecutionLoop, WordsPastTheLastOpcodeRaise198WithTheirNumber) {
  // Damaged code: an instruction word no opcode has, the first past the
  // table and the highest one, after an instruction that runs inline.
  for (uint16_t op : {static_cast<uint16_t>(kOpcodeCount), uint16_t{0xFFFF}}) {
    app.dialogs.clear();
    app.choice = ErrorChoice::Cancel;
    const uint16_t words[] = {OP_PUSH_SMALL_INT, 1, op, 97};
    if (block.code) MemBlockRelease(block.code);
    block.size = block.codeBytes = sizeof words;
    block.code = static_cast<uint8_t*>(MemBlockAlloc(block.size, 6));
    std::memcpy(block.code, words, sizeof words);
    block.loaded = 1;
    testBlock = &block;
    EXPECT_THROW(RunBlock(), CEndPromptException);
    const std::string number = "(" + std::to_string(op) + ")";
    EXPECT_NE(app.dialogs.find(std::u16string(number.begin(), number.end())), std::u16string::npos) << op;
    EXPECT_EQ(Regs.fp, StackTop);
  }
}

TEST_F(ExecutionLoop, IgnoredErrorInANamedRoutineGoesOnAfterTheStatement) {
  app.choice = ErrorChoice::Ignore;
  // 0: call PROC at 10; 4: record 9; 8: end
  // PROC (10): statement 10: raise 12, record 1 (skipped); statement 11: record 2; end
  Assemble({{uint16_t(ops.call), 10}, {uint16_t(ops.record), 9}, {97},
            {107, 10}, {uint16_t(ops.raise), 12}, {uint16_t(ops.record), 1}, {107, 11}, {uint16_t(ops.record), 2}, {97}});
  RunBlock();
  EXPECT_EQ(trace, (std::vector<int>{2, 9}));
  EXPECT_EQ(Errors().current, 0);
  EXPECT_EQ(Regs.fp, StackTop);
}

// The panel's Fix: while compiling (kind 12) the statement runs again; while
// running (kind 1) there is no editor, so the routine goes on after it, which
// for its last statement is the routine's end.
TEST_F(ExecutionLoop, FixIsResumption1OrWhileCompiling12) {
  for (bool compiling : {false, true}) {
    app.choice = ErrorChoice::Fix;
    app.dialogs.clear();
    trace.clear();
    lastResumption = -1;
    Assemble({{uint16_t(ops.call), 10}, {uint16_t(ops.record), 9}, {97}, {107, 10}, {uint16_t(ops.raise), 12}, {97}});
    RunContextScope rc;
    if (compiling) rc->Set(RunFlag::Compiling);
    if (compiling) {
      // Run again, its error is cancelled then.
      EXPECT_THROW(RunBlock(), CEndPromptException);
      EXPECT_EQ(std::count(app.dialogs.begin(), app.dialogs.end(), u'|'), 2);
      EXPECT_TRUE(trace.empty());
    } else {
      RunBlock();
      EXPECT_EQ(std::count(app.dialogs.begin(), app.dialogs.end(), u'|'), 1);
      EXPECT_EQ(trace, (std::vector<int>{9}));
    }
    EXPECT_EQ(lastResumption, compiling ? 12 : 1);
    EXPECT_EQ(Regs.fp, StackTop);
    MemBlockRelease(block.code);
    block.code = nullptr;
  }
}

// Going on after an ignored error stops on an instruction that ends the
// routine, line-marked ones too, and runs it, rather than stepping over it
// into the code that follows; a block that ends before any next statement
// is damaged and ends the run with error 17.
TEST_F(ExecutionLoop, IgnoringTheLastStatementEndsTheRoutine) {
  app.choice = ErrorChoice::Ignore;
  // PROC (10): statement 10 raises; then its end, and behind it code that must not run.
  for (std::vector<uint16_t> end : {std::vector<uint16_t>{97}, {OP_END_OF_BODY, 11}, {OP_RETURN, 11}}) {
    trace.clear();
    if (block.code) MemBlockRelease(block.code);
    Assemble({{uint16_t(ops.call), 10}, {uint16_t(ops.record), 9}, {97},
              {107, 10}, {uint16_t(ops.raise), 12}, end, {uint16_t(ops.record), 1}, {97}});
    RunBlock();
    EXPECT_EQ(trace, (std::vector<int>{9})) << end[0];
    EXPECT_EQ(Regs.fp, StackTop);
  }
  // Cut short after the failing statement: nothing past the block is read.
  trace.clear();
  app.warnings.clear();
  MemBlockRelease(block.code);
  Assemble({{uint16_t(ops.call), 10}, {uint16_t(ops.record), 9}, {97}, {107, 10}, {uint16_t(ops.raise), 12}});
  RunBlock();
  EXPECT_NE(app.warnings.find(ErrorMessageText(17, u"")), std::u16string::npos);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(Regs.fp, StackTop);
}

// An error raised by a statement's end (after its instruction, the program
// counter already at the next statement) is the finished statement's:
// ignored, the program goes on with the next statement, which runs, here a
// line-marked jump that closes a loop, and is never stepped over.
TEST_F(ExecutionLoop, IgnoringAFailedStatementEndGoesOnWithTheNextStatement) {
  RegisterStatementEndHook(FailingStatementEnd);
  app.choice = ErrorChoice::Ignore;
  // PROC (10): the command (10) fails at its end; the jump (14) goes over
  // record 5 (22) to record 2 (26).
  Assemble({{uint16_t(ops.call), 10}, {uint16_t(ops.record), 9}, {97},
            {uint16_t(ops.command), 1}, {OP_JUMP, 26, 0, 11}, {uint16_t(ops.record), 5},
            {uint16_t(ops.record), 2}, {97}});
  RunBlock();
  RegisterStatementEndHook(nullptr);
  EXPECT_EQ(trace, (std::vector<int>{1, 2, 9}));
  EXPECT_EQ(Errors().current, 0);
  EXPECT_EQ(Regs.fp, StackTop);
}

// A reported error discards what the program queued for later.
TEST_F(ExecutionLoop, AReportedErrorDiscardsTheQueuedTasks) {
  testing::CountingSchedule schedule;
  RegisterNotifier(&schedule);
  app.choice = ErrorChoice::Ignore;
  Assemble({{uint16_t(ops.call), 10}, {uint16_t(ops.record), 9}, {97},
            {107, 10}, {uint16_t(ops.raise), 12}, {107, 11}, {97}});
  RunBlock();
  RegisterNotifier(nullptr);
  EXPECT_EQ(schedule.discardAll, 1);
}

TEST_F(ExecutionLoop, CancelReturnsToThePromptWithFramesLeft) {
  app.choice = ErrorChoice::Cancel;
  Assemble({{uint16_t(ops.call), 10}, {uint16_t(ops.record), 9}, {97}, {107, 10}, {uint16_t(ops.raise), 12}, {97}});
  EXPECT_THROW(RunBlock(), CEndPromptException);
  EXPECT_EQ(Regs.fp, StackTop);
  EXPECT_EQ(Regs.sp, StackTop);
  EXPECT_TRUE(trace.empty());
}

TEST_F(ExecutionLoop, CategoriesDecideHowAnErrorTravels) {
  // 17 is a warning: reported, and the statement goes on.
  Assemble({{107, 1}, {uint16_t(ops.raise), 17}, {uint16_t(ops.record), 1}, {97}});
  RunBlock();
  EXPECT_EQ(trace, (std::vector<int>{1}));
  EXPECT_NE(app.warnings.find(ErrorMessageText(17, u"")), std::u16string::npos);
  // 158 warns too while no ON ERROR is set.
  trace.clear();
  raiseNumber = 158;
  RunBlock();
  EXPECT_EQ(trace, (std::vector<int>{1}));
  // A fatal error ends the application after the message box.
  raiseNumber = 147;
  app.dialogs.clear();
  EXPECT_THROW(RunBlock(), CEndApplicationException);
  EXPECT_NE(app.dialogs.find(ErrorMessageText(147, u"")), std::u16string::npos);
}

TEST_F(ExecutionLoop, PendingUnwindEndsTheInnerLoops) {
  // Outer loop nests a middle loop, which nests an inner one that throws 14 with 2 pending.
  static unsigned unwindOp = 0;
  if (!unwindOp) {
    std::vector<unsigned> taken{ops.record, ops.raise, ops.call, ops.callDeep, ops.nest};
    unwindOp = FreeOpcode(2, 2, taken);
    RegisterOpcodeHandler(unwindOp, [] {
      Interp().pendingUnwind = Regs.pc[1];
      throw CEndIntExecException(Resumption::UnwindLevels);
    });
  }
  // 0: nest 12; 4: record 1; 8: end | 10: (pad) | 12: nest 20; 16: record 2; 18: end; 20: unwind 2; 24: record 3; 26: end
  Assemble({{uint16_t(ops.nest), 12}, {uint16_t(ops.record), 1}, {97}, {484},
            {uint16_t(ops.nest), 24}, {uint16_t(ops.record), 2}, {97}, {484},
            {uint16_t(unwindOp), 2}, {uint16_t(ops.record), 3}, {97}});
  RunBlock();
  EXPECT_EQ(trace, (std::vector<int>{1}));
  EXPECT_EQ(Regs.fp, StackTop);
}

TEST_F(ExecutionLoop, RunawayRecursionRaises146AndLeavesNoFrames) {
  app.choice = ErrorChoice::Cancel;
  Assemble({{uint16_t(ops.callDeep), 0}});
  // 146 is a fatal error: it is reported and the application ends, with every
  // frame left on the way out.
  EXPECT_THROW(RunBlock(), CEndApplicationException);
  EXPECT_NE(app.dialogs.find(ErrorMessageText(146, u"")), std::u16string::npos);
  EXPECT_EQ(Regs.fp, StackTop);
  EXPECT_EQ(Regs.sp, StackTop);
}

TEST_F(ExecutionLoop, CurrentLineNumberReadsTheStatementMark) {
  static unsigned lineOp = 0;
  static uint32_t seen = 0;
  if (!lineOp) {
    std::vector<unsigned> taken{ops.record, ops.raise, ops.call, ops.callDeep, ops.nest};
    lineOp = FreeOpcode(1, 1, taken);
    RegisterOpcodeHandler(lineOp, [] { seen = CurrentLineNumber(); });
  }
  Assemble({{uint16_t(ops.call), 10}, {uint16_t(ops.record), 9}, {97}, {uint16_t(lineOp)}, {107, 42}, {97}});
  RunBlock();
  EXPECT_EQ(seen, 42u);
}

TEST(ErrorMessages, ArgumentsAndCutting) {
  std::u16string plain = ErrorMessageText(7, u"");
  EXPECT_EQ(plain.back(), u'.');
  std::u16string withArg = ErrorMessageText(7, u"x.dbf");
  EXPECT_NE(withArg.find(u":  x.dbf"), std::u16string::npos);
  // A long message is never cut, inside a program as at the prompt.
  std::u16string longArg(120, u'a');
  const std::u16string whole = plain.substr(0, plain.size() - 1) + u":  " + longArg;
  EXPECT_EQ(ErrorMessageText(7, longArg), whole);
  {
    RunContextScope rc;
    rc->Set(RunFlag::CommandLevel);
    EXPECT_EQ(ErrorMessageText(7, longArg), whole);
  }
  EXPECT_EQ(ErrorMessageText(167, u"NAME$PROC"), ErrorMessageText(167, u"NAME"));
}

TEST(ErrorMessages, ExceptionMapping) {
  struct Case { FileCause cause; unsigned flags, n; } cases[] = {
      {FileCause::FileNotFound, 0, 7}, {FileCause::FileNotFound, kQuietNotFound, 1}, {FileCause::BadPath, 0, 138},
      {FileCause::TooManyOpenFiles, 0, 209}, {FileCause::AccessDenied, 0, 248}, {FileCause::InvalidFile, 0, 185},
      {FileCause::DirectoryFull, kQuietNotFound, 1}, {FileCause::DiskFull, 0, 29}, {FileCause::BadSeek, 0, 6},
      {FileCause::SharingViolation, 0, 108}, {FileCause::LockViolation, 0, 108}, {FileCause::Generic, 0, 2},
      {FileCause::Generic, kQuietNotFound, 1}};
  for (const Case& c : cases) EXPECT_EQ(FileErrorToRuntimeError(c.cause, c.flags), c.n);
  EXPECT_EQ(ArchiveErrorToRuntimeError(ArchiveCause::ReadOnly), 24u);
  EXPECT_EQ(ArchiveErrorToRuntimeError(ArchiveCause::BadClass), 279u);
  EXPECT_EQ(ArchiveErrorToRuntimeError(ArchiveCause::BadSchema), 280u);
  EXPECT_EQ(LoadErrorToRuntimeError(16), 304u);
  EXPECT_EQ(LoadErrorToRuntimeError(2), 7u);
}

TEST(ErrorLog, EntriesAndTrimmingAtAnEntryBoundary) {
  ScriptedApp app;
  const testing::ScratchFolder folder("log");
  std::string path = (folder / "vorn.err").string();
  app.logFile = FromUtf8(path);
  RegisterApplicationServices(&app);
  WriteErrorLog(7, u"File does not exist", u"01/02/2026 10:00:00.00", u"vorn", u"a.prg", u"MAIN", 3);
  EXPECT_EQ(ReadFile(path), "01/02/2026 10:00:00.00\nvorn\na.prg\nMAIN\n3\n7\nFile does not exist\n--\n");
  // Grow it past 2 KB, then write with a maximum of 2 KB.
  for (int i = 0; i < 80; ++i) WriteErrorLog(100 + i, u"message", u"d", u"p", u"s", u"r", i);
  app.logMaxKb = 2;
  WriteErrorLog(999, u"newest", u"d", u"p", u"s", u"r", 0);
  std::string log = ReadFile(path);
  size_t account = 0;
  for (size_t start = 0; start < log.size();) {
    size_t end = log.find('\n', start);
    account += (end - start) * 2 + 4;
    start = end + 1;
  }
  EXPECT_LE(account, 2048u * 9 / 10 + 200);
  EXPECT_EQ(log.rfind("newest\n--\n"), log.size() - 10);
  EXPECT_EQ(log.find("01/02/2026"), std::string::npos);
  // The kept part starts at an entry's first line.
  EXPECT_EQ(log.substr(0, 2), "d\n");
  RegisterApplicationServices(nullptr);
}

TEST(FatalStartup, WritesTheLogAndEndsWithExitCodeOne) {
  const testing::ScratchFolder folder("fatal");
  std::string path = (folder / "vorn.err").string();
  EXPECT_EXIT(
      {
        static ScriptedApp app;
        app.errorAction = 2;
        app.logFile = FromUtf8(path);
        RegisterApplicationServices(&app);
        std::u16string message = u"cannot start";
        FatalStartupError(&message, true);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_NE(ReadFile(path).find("cannot start\n--\n"), std::string::npos);
}

}  // namespace
}  // namespace vorn
