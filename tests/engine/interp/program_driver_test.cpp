// The program driver and the compile manager over a temporary folder: when
// a compiled file is used or the source compiled again, what a failed compile
// leaves behind, COMPILE lists with their log and counters, and the code the
// COMPILE, BUILD and SQL cursor statements compile into.
#include "engine/interp/program_driver.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/interp/stack.h"
#include "tests/engine/compiler/code_listing.h"

#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/compile_manager.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/statements.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/literals.h"
#include "engine/interp/loader.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/run_context.h"
#include "engine/interp/startup.h"
#include "engine/interp/value.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "host/os/global_memory.h"
#include "host/os/text.h"
#include "platform/file_kinds.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The application frame of the tests: not yet ready, message boxes and
// compile status lines are kept in one list.
struct CaptureApplication final : testing::TestApplication {
  std::vector<std::u16string> status;
  CaptureApplication() { ready = false; }
  int MessageBox(std::u16string_view text, std::u16string_view, unsigned type) override {
    status.emplace_back(text);
    return DefaultButtonAnswer(type);
  }
  void CompileStatusText(std::u16string_view text) override { status.emplace_back(text); }
};

class ProgramDriverTest : public testing::QelTest {
 protected:
  void SetUp() override {
    RegisterOutputDevices(&devices_);
    RegisterApplicationServices(&app_);
    development_ = GetSetState().switches[kSwitchDevelopment];
    talk_ = GetSetState().switches[kSwitchTalk];
    GetSetState().switches[kSwitchDevelopment] = 1;
  }
  void TearDown() override {
    GetSetState().switches[kSwitchDevelopment] = development_;
    GetSetState().switches[kSwitchTalk] = talk_;
    RegisterApplicationServices(nullptr);
    RegisterOutputDevices(nullptr);
  }

  void Write(const std::string& name, const std::string& text) { folder_.Write(name, text); }
  bool Exists(const std::string& name) { return fs::exists(folder_ / name); }
  std::string Read(const std::string& name) { return folder_.Read(name); }
  // Moves a file's modification time by whole seconds.
  void Age(const std::string& name, int seconds) {
    fs::path p = folder_ / name;
    fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(seconds));
  }
  void SameTime(const std::string& name, const std::string& as) {
    fs::last_write_time(folder_ / name, fs::last_write_time(folder_ / as));
  }
  static unsigned ErrorOf(unsigned mode, const std::u16string& name, std::u16string* argument = nullptr) {
    try {
      CompileProgramFile(mode, name);
    } catch (const RuntimeError& e) {
      if (argument) *argument = e.argument;
      return e.number;
    }
    return 0;
  }
  // Records the interpreter's source file at each output.
  struct SourceAtOutput : testing::CaptureOutput {
    std::vector<const char16_t*> sources;
    void OutputText(std::u16string_view text, unsigned kind) override {
      CaptureOutput::OutputText(text, kind);
      sources.push_back(Interp().sourceFile);
    }
  };
  void RunWith(SourceAtOutput& devices, const std::u16string& name) {
    RegisterOutputDevices(&devices);
    RunProgramFile(name);
    RegisterOutputDevices(&devices_);
  }
  std::u16string Run(const std::u16string& name) {
    devices_.out.clear();
    RunProgramFile(name);
    return devices_.out;
  }

  testing::ScratchFolder folder_{"driver", testing::ScratchFolder::kEnter};
  testing::CaptureOutput devices_;
  CaptureApplication app_;
  int32_t development_ = 0, talk_ = 0;
};

TEST_F(ProgramDriverTest, CurrentCompiledFileIsUsedAndAnOlderOneRecompiledUnderDevelopment) {
  Write("prog.prg", "? 1\n");
  EXPECT_EQ(CompileProgramFile(kDriverDo, u"prog"), kDriverCompiled);
  ASSERT_TRUE(Exists("prog.pro"));

  // Newer than the source: used as it is. Of the very same time (both
  // written in one clock tick), the source may be the later: compiled again.
  Age("prog.prg", -10);
  EXPECT_EQ(CompileProgramFile(kDriverDo, u"prog"), kDriverLoaded);
  SameTime("prog.prg", "prog.pro");
  EXPECT_EQ(CompileProgramFile(kDriverDo, u"PROG.PRG"), kDriverCompiled);

  // Older than the source: compiled again with DEVELOPMENT on, used with it off.
  Age("prog.prg", 20);
  GetSetState().switches[kSwitchDevelopment] = 0;
  EXPECT_EQ(CompileProgramFile(kDriverDo, u"prog"), kDriverLoaded);
  GetSetState().switches[kSwitchDevelopment] = 1;
  EXPECT_EQ(CompileProgramFile(kDriverDo, u"prog"), kDriverCompiled);
  EXPECT_EQ(ProgramDriver().moduleName, u"PROG");

  // A lone compiled file loads; a name with the compiled extension is that file.
  fs::remove(folder_ / "prog.prg");
  EXPECT_EQ(CompileProgramFile(kDriverDo, u"prog"), kDriverLoaded);
  EXPECT_EQ(CompileProgramFile(kDriverDo, u"prog.pro"), kDriverLoaded);
  EXPECT_EQ(ProgramDriver().moduleName, u"PROG");
}

TEST_F(ProgramDriverTest, AnUnloadedProgramLeavesNoPointerToItsName) {
  // The interpreter's source file names a program (as a call into it sets
  // it); CLEAR PROGRAM then frees that program and its name.
  Write("bb.prg", "? 7\n");
  SourceAtOutput devices;
  RunWith(devices, u"bb");
  EXPECT_EQ(devices.out, u"\n         7");
  ASSERT_FALSE(devices.sources.empty());
  const char16_t* const name = Interp().sourceFile = devices.sources.back();
  ASSERT_NE(name, nullptr);
  EXPECT_GE(UnloadUnusedPrograms(), 1u);
  EXPECT_NE(Interp().sourceFile, name);
}

// A return makes the file of the code returned to current again: after a
// routine of another file, the caller's own, which the code frames entered
// from then on (an ON ERROR command, a macro statement) run under.
TEST_F(ProgramDriverTest, AReturnMakesTheCallersFileCurrentAgain) {
  Write("lib.prg", "PROCEDURE inlib\n? 1\n");
  Write("main.prg", "SET PROCEDURE TO lib\nDO inlib\n? 2\n");
  SourceAtOutput devices;
  RunWith(devices, u"main");
  EXPECT_EQ(devices.out, u"\n         1\n         2");
  ASSERT_EQ(devices.sources.size(), 4u);  // a new line and a number each
  for (size_t i : {1u, 3u}) {
    const std::u16string seen = devices.sources[i] ? devices.sources[i] : u"";
    EXPECT_NE(seen.find(i == 1 ? u"lib." : u"main."), std::u16string::npos) << std::string(seen.begin(), seen.end());
  }
}

TEST_F(ProgramDriverTest, SourceNamesFoundRegardlessOfCaseAndSeparator) {
  fs::create_directory(folder_ / "Sub");
  Write("Sub/Mixed.PRG", "? 2\n");
  EXPECT_EQ(CompileProgramFile(kDriverDo, u"sub\\mixed"), kDriverCompiled);
  EXPECT_EQ(ProgramDriver().moduleName, u"MIXED");
  EXPECT_EQ(Run(u"SUB/MIXED.prg"), u"\n         2");

  InitSettingsFileName((folder_ / "VORN.INI").u16string());
  SetSourceAliasPath(u"src", (folder_ / "Sub").u16string());
  EXPECT_EQ(Run(u":src:mixed"), u"\n         2");
  InitSettingsFileName(u"");
}

TEST_F(ProgramDriverTest, FormSourceCompilesIntoItsOwnCompiledKind) {
  Write("screen.wfm", "? 3\n");
  EXPECT_EQ(CompileProgramFile(kDriverDo, u"screen.wfm"), kDriverCompiled);
  EXPECT_TRUE(Exists("screen.wfo"));
  EXPECT_FALSE(Exists("screen.pro"));
  EXPECT_EQ(Run(u"screen.wfm"), u"\n         3");
}

TEST_F(ProgramDriverTest, FailedCompileLeavesNoCompiledFileAndRestoresTheRunContext) {
  Write("bad.prg", "? 1\nx = \n");
  Write("bad.pro", "stale");
  Age("bad.pro", -60);
  RunContext* before = CurrentRunContext();
  uint8_t flags = before->flags[0];
  EXPECT_NE(ErrorOf(kDriverDo, u"bad"), 0u);
  EXPECT_FALSE(Exists("bad.pro"));
  EXPECT_EQ(CurrentRunContext(), before);
  EXPECT_EQ(CurrentRunContext()->flags[0], flags);
  EXPECT_EQ(CodeGen().objectFileMode, 0);
  // The temporary output of the preprocessor is gone as well.
  for (const auto& entry : fs::directory_iterator(folder_.Path()))
    EXPECT_EQ(entry.path().filename().string().rfind("ZQV", 0), std::string::npos) << entry.path();
}

// The error number of a compile that wrote no file: the one it raised, else
// the first "error N" among the compile's status lines; 0 for none.
unsigned CompileErrorOf(unsigned raised, const std::vector<std::u16string>& status) {
  if (raised) return raised;
  for (const std::u16string& line : status) {
    const size_t at = line.find(u": error ");
    if (at != std::u16string::npos) return static_cast<unsigned>(std::stoul(Utf16ToUtf8(line.substr(at + 8))));
  }
  return 0;
}

// Every program of the Qel tests, compiled: what the compiler writes, its
// loader takes, every code block of it. A compile that fails writes nothing;
// only the programs about a compile error may fail, each with its own error
// (the helpers under NAME.files/ that their tests meant to be broken too),
// and any other program that does not compile is named with its error.
TEST_F(ProgramDriverTest, EveryQelProgramCompilesToAFileItsLoaderTakes) {
  const std::map<std::string, unsigned> kAboutCompileErrors = {
      {"classes/constructor_return.prg", 375},
      {"control/unclosed_if.prg", 73},
      {"driver/compile_errors.files/broken.prg", 56},
      {"driver/syntax_error.prg", 56},
      {"expressions/block_assignment_compiled.prg", 97},
      {"functions/too_few.prg", 58},
      {"macro/long_line.prg", 55},
      {"macro/on_command_error.prg", 63},
      {"routines/procedure_files.files/bad.prg", 56},
      {"strings/lenargs.prg", 58},
      {"tree/tree_stream.files/bad.prg", 56},
      {"try/no_clause.prg", 63},
  };
  std::map<std::string, unsigned> uncompiled;
  int written = 0;
  for (const auto& entry : fs::recursive_directory_iterator(QEL_PROGRAMS)) {
    if (entry.path().extension() != ".prg") continue;
    for (const auto& old : fs::directory_iterator(folder_.Path())) fs::remove_all(old.path());
    fs::copy_file(entry.path(), folder_ / entry.path().filename());
    // The files a test program works on (its included headers among them).
    fs::path files = entry.path();
    files.replace_extension(".files");
    if (fs::is_directory(files)) fs::copy(files, folder_.Path(), fs::copy_options::recursive | fs::copy_options::skip_existing);
    const std::u16string name = Utf8ToUtf16(entry.path().filename().string());
    unsigned raised = 0;
    app_.status.clear();
    try {
      CompileProgramFile(kDriverCompileCommand, name);
    } catch (const RuntimeError& e) {
      raised = e.number;
    } catch (const CEndIntExecException&) {
    }
    std::u16string compiled = name;
    MakeCompiledFileName(compiled);
    if (!Exists(Utf16ToUtf8(compiled))) {
      uncompiled[fs::relative(entry.path(), QEL_PROGRAMS).generic_string()] = CompileErrorOf(raised, app_.status);
      continue;
    }
    ++written;
    SCOPED_TRACE(entry.path().string());
    ASSERT_EQ(LoadObjectFile(kLoadWholeProgram, compiled, true), kObjectLoaded);
    const uint16_t blocks = CurrentCodeObject().count;
    for (int k = 0; k < blocks; ++k) EXPECT_EQ(LoadObjectFile(k, compiled, true), kObjectLoaded) << "block " << k;
    UnloadUnusedPrograms();
  }
  EXPECT_GT(written, 300);
  for (const auto& [program, error] : uncompiled) {
    const auto meant = kAboutCompileErrors.find(program);
    if (meant == kAboutCompileErrors.end()) ADD_FAILURE() << program << " did not compile (error " << error << ")";
    else EXPECT_EQ(error, meant->second) << program;
  }
  for (const auto& [program, error] : kAboutCompileErrors)
    EXPECT_TRUE(uncompiled.count(program)) << program << " compiled, though it is about error " << error;
}

TEST_F(ProgramDriverTest, MissingSourceGivesError7WithTheName) {
  std::u16string argument;
  EXPECT_EQ(ErrorOf(kDriverDo, u"  nothing  ", &argument), 7u);
  EXPECT_EQ(argument, u"nothing.prg");
  EXPECT_EQ(ErrorOf(kDriverDo, u"deep/none.wfm", &argument), 7u);
  EXPECT_EQ(argument, u"none.wfm");
}

TEST_F(ProgramDriverTest, WildcardChoosesNoFileOnATerminal) {
  Write("one.prg", "? 1\n");
  EXPECT_EQ(CompileProgramFile(kDriverDo, u"*.prg"), kDriverNoFile);
  EXPECT_EQ(CompileProgramFile(kDriverDo, u"on?"), kDriverNoFile);
  EXPECT_FALSE(Exists("one.pro"));
}

TEST_F(ProgramDriverTest, DoWithArgumentsRunsTheProgram) {
  Write("args.prg", "? \"ran\"\n");
  CVar name, first;
  name.Init();
  first.Init();
  name.SetString(std::u16string_view(u"args"));
  first.SetInt(5);
  devices_.out.clear();
  DoProgramWithArguments(name, {&first});
  EXPECT_EQ(devices_.out, u"\nran");
  name.Clear();
}

TEST_F(ProgramDriverTest, CommandLinesRunAtTheCommandLevelAndKeepTheirVariables) {
  devices_.out.clear();
  RunCommandLine(u"x = 2 ;\t? x * 3");
  RunCommandLine(u"? x\n");
  EXPECT_EQ(devices_.out, u"\n         6\n         2");
}

// The longest line runs, one character more is error 55; a block statement
// left open is its own error; and after each refusal the next line runs.
TEST_F(ProgramDriverTest, CommandLinesUpTo4096CharactersAndNoOpenBlock) {
  const struct {
    std::u16string line;
    unsigned error;
  } rows[] = {
      {u"? 1" + std::u16string(kMaxCommandLine - 3, u' '), 0},
      {u"? 1" + std::u16string(kMaxCommandLine - 2, u' '), 55},
      {u"IF .T.", 72 + 1},
      {u"? (", 1000},  // any compile error: not 0
  };
  for (const auto& row : rows) {
    devices_.out.clear();
    unsigned error = 0;
    try {
      RunCommandLine(row.line);
    } catch (const RuntimeError& e) {
      error = e.number;
    }
    if (row.error == 1000)
      EXPECT_NE(error, 0u);
    else
      EXPECT_EQ(error, row.error) << row.line.size();
    devices_.out.clear();
    RunCommandLine(u"? 2");
    EXPECT_EQ(devices_.out, u"\n         2") << "after a line of " << row.line.size();
  }
}

// A command's code block lives only while it runs: the registers must not keep
// pointing at it, or the next command's call frame reads a block that is gone.
TEST_F(ProgramDriverTest, RegistersForgetTheBlockOfAFinishedCommand) {
  Regs.codeBlock = nullptr;
  Regs.pc = nullptr;
  RunCommandLine(u"x = 1");
  EXPECT_EQ(Regs.codeBlock, nullptr);
  EXPECT_EQ(Regs.pc, nullptr);
  Write("args.prg", "? 1\n");
  CVar name;
  name.Init();
  name.SetString(std::u16string_view(u"args"));
  DoProgramWithArguments(name, {});
  EXPECT_EQ(Regs.codeBlock, nullptr);
  name.Clear();
}

TEST_F(ProgramDriverTest, CompileListWritesItsLogAndCounts) {
  GetSetState().switches[kSwitchTalk] = 1;
  Write("good.prg", "? 1\n? 2\n");
  Write("bad.prg", "? 1\nx = \n? 3\n? 4 +\n");
  Write("main.prg", "COMPILE good, bad LOG build.log\n? \"after\"\n");
  EXPECT_EQ(Run(u"main"), u"\nafter");
  EXPECT_TRUE(Exists("good.pro"));
  EXPECT_FALSE(Exists("bad.pro"));

  const CompileCounters& s = CompileStatus();
  EXPECT_EQ(s.filesCompiled, 1);
  EXPECT_EQ(s.filesFailed, 1);
  EXPECT_EQ(s.lines, 2);  // the failed file's lines are taken off
  EXPECT_EQ(s.errors, 0);

  // Both errors of bad.prg are reported, each with its line.
  ASSERT_GE(app_.status.size(), 3u);
  EXPECT_EQ(app_.status[0].rfind(u"bad.prg(2): error ", 0), 0u) << ToUtf8(app_.status[0]);
  EXPECT_EQ(app_.status[1].rfind(u"bad.prg(4): error ", 0), 0u) << ToUtf8(app_.status[1]);
  EXPECT_EQ(app_.status.back().rfind(u"Compiled 1 file(s), 1 failed", 0), 0u) << ToUtf8(app_.status.back());

  std::string log = Read("build.log");
  EXPECT_EQ(log.find('\r'), std::string::npos) << "the log's lines end with LF";
  EXPECT_NE(log.find("good.prg\n0 warnings, 0 errors\n\n"), std::string::npos) << log;
  EXPECT_NE(log.find("bad.prg\nx = \nError in line 2: "), std::string::npos) << log;
  EXPECT_NE(log.find("? 4 +\nError in line 4: "), std::string::npos) << log;
  EXPECT_NE(log.find("0 warnings, 2 errors\n"), std::string::npos) << log;
}

TEST_F(ProgramDriverTest, CompileListSkipsCompiledFilesAndReportsMissingOnes) {
  Write("a.prg", "? 1\n");
  Write("b.prg", "? 2\n");
  Write("main.prg", "COMPILE *.prg\n? \"one\"\nCOMPILE a.pro\n? \"two\"\nCOMPILE a, none\n? \"three\"\n");
  GetSetState().switches[kSwitchTalk] = 1;
  // main.prg compiles itself among *.prg: the program goes on from memory.
  EXPECT_EQ(Run(u"main"), u"\none\ntwo\nthree");
  EXPECT_TRUE(Exists("a.pro"));
  EXPECT_TRUE(Exists("b.pro"));
  // Naming a compiled file counts it as failed; a missing name of several is
  // reported without stopping.
  bool missingReported = false;
  for (const std::u16string& line : app_.status)
    if (line.find(u"none.prg") != std::u16string::npos) missingReported = true;
  EXPECT_TRUE(missingReported);

  Write("alone.prg", "COMPILE nowhere\n? \"not reached\"\n");
  devices_.out.clear();
  try {
    RunProgramFile(u"alone");
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 7);
    EXPECT_EQ(e.argument, u"nowhere.prg");
  }
  EXPECT_EQ(devices_.out, u"");
}

TEST_F(ProgramDriverTest, CompileDefinitionsReachThePreprocessor) {
  Write("defs.prg", "#ifdef SHOW\n? VALUE\n#else\n? \"hidden\"\n#endif\n");
  Write("main.prg", "COMPILE defs /D SHOW, VALUE=42\n");
  Run(u"main");
  // The compiled file is current, so running defs uses what COMPILE made.
  EXPECT_EQ(Run(u"defs"), u"\n        42");
}

// AUTO compiles the programs and procedure files the code names or calls as
// functions, each once however they refer to each other, and records the
// files it uses as they are (an image, with its format's extension) or could
// not find, and the routines it defines and declares; a name known only at
// run time is not followed.
TEST_F(ProgramDriverTest, CompileAutoFollowsWhatTheCodeNames) {
  Write("main.prg",
        "DO sub\nSET PROCEDURE TO lib\nRESTORE IMAGE FROM logo TYPE PNG\nRESTORE IMAGE FROM \"photo.jpg\"\n"
        "IF .F.\n  REPORT FORM sales\nENDIF\nEXTERN CINT Beep(CINT) kernel\nx = \"dyn\"\nDO (x)\n"
        "y = Helper(1) + Twice(2)\n\nFUNCTION Twice(n)\nRETURN 2 * n\n");
  Write("helper.prg", "PARAMETERS n\nRETURN n\n");
  Write("sub.prg", "DO main\n? 2\n");
  Write("lib.prg", "PROCEDURE p\n? 3\n");
  Write("dyn.prg", "? 4\n");
  Write("logo.png", "not really an image");
  Write("build.prg", "COMPILE main AUTO\n");
  Run(u"build");
  EXPECT_TRUE(Exists("main.pro"));
  EXPECT_TRUE(Exists("sub.pro"));
  EXPECT_TRUE(Exists("lib.pro"));
  EXPECT_FALSE(Exists("dyn.pro"));
  EXPECT_TRUE(Exists("helper.pro")) << "a function call may run a program file";
  auto flagsOf = [](std::u16string_view tail) {
    int found = -1;
    for (const CCompFileItem& item : LastCompileListItems())
      if (item.name.size() >= tail.size() && item.name.compare(item.name.size() - tail.size(), tail.size(), tail) == 0)
        found = found < 0 ? static_cast<int>(item.flags) : -2;  // -2: listed twice
    return found;
  };
  EXPECT_EQ(flagsOf(u"SUB.PRG"), static_cast<int>(kCompileItemDone));
  EXPECT_EQ(flagsOf(u"LOGO.PNG"), static_cast<int>(kCompileItemDone | kCompileItemRecorded));
  EXPECT_EQ(flagsOf(u"PHOTO.JPG"), static_cast<int>(kCompileItemNotFound));
  EXPECT_EQ(flagsOf(u"SALES.FRG"), static_cast<int>(kCompileItemNotFound));
  EXPECT_EQ(flagsOf(u"BEEP") & static_cast<int>(kCompileItemRoutine), static_cast<int>(kCompileItemRoutine));
  EXPECT_EQ(flagsOf(u"TWICE") & static_cast<int>(kCompileItemRoutine | kCompileItemCalled),
            static_cast<int>(kCompileItemRoutine | kCompileItemCalled));
  EXPECT_EQ(flagsOf(u"DYN.PRG"), -1);
}

TEST(CompareTmTimes, EqualCountsAsNotEarlier) {
  std::tm a{}, b{};
  a.tm_year = b.tm_year = 126;
  a.tm_sec = b.tm_sec = 5;
  EXPECT_EQ(CompareTmTimes(a, b), 1);
  a.tm_sec = 4;
  EXPECT_EQ(CompareTmTimes(a, b), -1);
  a.tm_min = 1;  // a minute outweighs the seconds
  EXPECT_EQ(CompareTmTimes(a, b), 1);
  a.tm_year = 125;
  EXPECT_EQ(CompareTmTimes(a, b), -1);
}

// ---- the code of the statements ----

using testing::Instruction;

class CompileStatementCode : public testing::LineCompileTest {
 protected:
  // The texts of the literals that the 54 instructions push, in order.
  std::vector<std::u16string> Literals(const std::vector<Instruction>& code) {
    std::vector<std::u16string> texts;
    for (const Instruction& i : code)
      if (i.op == 54) {
        texts.emplace_back(LiteralText(LiteralCellAt(CodeGen().codeEnd, i.operands[0])));
      }
    return texts;
  }
};

using Codes = std::vector<unsigned>;

TEST_F(CompileStatementCode, CompileEmitsListLogDefinitionsThenTheOpcode) {
  auto code = Compile(u"COMPILE a, b /D X = 1, Y AUTO LOG build.log");
  std::vector<unsigned> ops;
  for (const Instruction& i : code) ops.push_back(i.op);
  EXPECT_EQ(ops, (Codes{54, 54, 27, 54, 54, 54, 54, 91, 27, 177}));
  EXPECT_EQ(Literals(code), (std::vector<std::u16string>{u"a", u"b", u"build.log", u"X", u"1", u"Y"}));
  EXPECT_EQ(code.back().operands, (std::vector<uint16_t>{3, 7}));
  EXPECT_EQ(code[2].operands[0], 2);
  EXPECT_EQ(code[8].operands[0], 2);

  // The definition name glued to the D, and COMP for COMPILE.
  code = Compile(u"COMP p /DDEBUG=2");
  EXPECT_EQ(Literals(code), (std::vector<std::u16string>{u"p", u"DEBUG", u"2"}));
  EXPECT_EQ(code.back().operands, (std::vector<uint16_t>{0, 7}));
  EXPECT_EQ(Ops(u"COMPILE p RUNTIME"), (Codes{54, 27, 27, 177}));
}

TEST_F(CompileStatementCode, BuildEmitsListSplashIconAndToLast) {
  auto code = Compile(u"BUILD a, b TO app.exe WEB ICON i.ico SPLASH s.bmp");
  EXPECT_EQ(Literals(code), (std::vector<std::u16string>{u"a", u"b", u"s.bmp", u"i.ico", u"app.exe"}));
  EXPECT_EQ(code.back().op, 154u);
  EXPECT_EQ(code.back().operands, (std::vector<uint16_t>{0x1E, 7}));
  code = Compile(u"BUILD a, b TO app WEB");
  EXPECT_EQ(code.back().operands[0], 0x18);
  EXPECT_EQ(Ops(u"BUILD FROM proj"), (Codes{54, 154}));
}

TEST_F(CompileStatementCode, CursorAndDataStatementsCompile) {
  EXPECT_EQ(Ops(u"FETCH"), (Codes{491}));
  EXPECT_EQ(Ops(u"FETCH AUTOMEM"), (Codes{493}));
  EXPECT_EQ(Ops(u"STOP DATABASE"), (Codes{503}));
  EXPECT_EQ(Ops(u"START DATA \"x\""), (Codes{54, 502}));
  auto code = Compile(u"UNLOAD DATA FROM out.txt FROM TABLE people DELIMITED WITH BLANK");
  EXPECT_EQ(Literals(code), (std::vector<std::u16string>{u"out.txt", u"people", u" "}));
  EXPECT_EQ(code.back().op, 505u);
  EXPECT_EQ(code.back().operands[0], 128);
  code = Compile(u"LOAD DATA FROM in.txt INTO TABLE people TYPE SDF");
  EXPECT_EQ(code.back().op, 504u);
  EXPECT_EQ(code.back().operands[0], 1);
  EXPECT_EQ(code[code.size() - 2].op, 91u);
}

TEST_F(CompileStatementCode, ClauseErrors) {
  struct Case {
    const char16_t* line;
    unsigned error;
    const char16_t* argument;
  };
  const Case cases[] = {
      {u"COMPILE", 63, u""},                    // no file list
      {u"COMPILE AUTO AUTO x", 98, u"AUTO"},    // a clause twice
      {u"COMPILE x LOG", 63, u""},              // LOG without its file
      {u"COMPILE x /Q", 63, u""},               // a definition must start with D
      {u"BUILD", 63, u""},                      // neither FROM nor a list
      {u"BUILD FROM p a, b", 63, u""},          // a list after FROM
      {u"BUILD TO x TO y a", 98, u"TO"},        // a clause twice
      {u"STOP", 63, u""},                       // DATABASE missing
      {u"START x", 67, u"DATABASE"},            // DATABASE missing before an operand
      {u"UNLOAD DATA FROM f INTO TABLE t", 67, u"FROM"},
      {u"EXPORT TO x", 201, u"EXPORT"},         // unsupported
  };
  for (const Case& c : cases) {
    std::u16string argument;
    EXPECT_EQ(ErrorOf(c.line, &argument), c.error) << ToUtf8(c.line);
    if (*c.argument) {
      EXPECT_EQ(argument, c.argument) << ToUtf8(c.line);
    }
  }
}

// A large text or array asked for beyond the memory left fails with 107 at
// once, before anything is filled; below that it is made.
TEST_F(ProgramDriverTest, LargeTextsAndArraysBeyondTheMemoryLeftFailWith107) {
  const struct {
    const char* line;
    unsigned error;
  } cases[] = {
      {"s = SPACE(60000000)", 107},
      {"s = REPLICATE(\"ab\", 30000000)", 107},
      {"s = SPACE(30000000)\ns = s + s", 107},
      {"s = SPACE(30000000)\ns = s + \"x\"", 0},
      {"DECLARE a[6000000]", 107},
      {"DECLARE a[1000]\na.size = 6000000", 107},
      {"s = SPACE(30000000)", 0},
  };
  SetGlobalMemoryLimit(size_t(100) * 1024 * 1024);
  for (const auto& c : cases) {
    Write("big.prg", std::string(c.line) + "\n");
    unsigned error = 0;
    try {
      Run(u"big");
    } catch (const RuntimeError& e) {
      error = e.number;
    }
    EXPECT_EQ(error, c.error) << c.line;
  }
  SetGlobalMemoryLimit(SIZE_MAX);
}

}  // namespace
}  // namespace vorn
