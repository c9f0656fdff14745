// The compile manager: compiles lists of source files (the COMPILE command,
// opcode 177), optionally following the files the compiled code refers to
// (AUTO), with an optional log file and a progress window; keeps the
// bookkeeping the statement compiler records dependencies and messages in.
// Without an application frame the progress window is headless: its error
// and warning messages and its final summary go to standard error through
// the application services. Called by the COMPILE opcode, the program driver
// (status reports while a file compiles) and the statement compiler.
#pragma once
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

class CTextFileStream;

// Item flags.
constexpr unsigned kCompileItemDone = 1, kCompileItemInterrupted = 2, kCompileItemRoutine = 4,
                   kCompileItemCalled = 8, kCompileItemNotFound = 16, kCompileItemRecorded = 32;

struct CCompFileItem {
  std::u16string name;  // upper-cased full path
  unsigned flags = 0;
};

// The bookkeeping of one compile-list run; one at a time.
class CCompFileInfo {
 public:
  CCompFileInfo();
  ~CCompFileInfo();
  bool autoFollow = false;
  std::vector<CCompFileItem> items;
  size_t nextDependency = 0;
  std::u16string currentPath;    // the compiler's latest possible dependency
  std::u16string compilingFile;  // the file being compiled, as found
  bool notFound = false;
  std::unique_ptr<CTextFileStream> log;
  int errors = 0, warnings = 0;  // of the current file, for its log summary

  // Cut to 259 characters, upper-cased.
  void SetCurrentFile(std::u16string_view path);
  // Records the current path as a source of extension `sourceExt` (given
  // when it has none) or a compiled file of `compiledExt` (".prg", ".pro").
  void AddDependency(std::u16string_view sourceExt, std::u16string_view compiledExt);
  // Records the current path as a file that is never compiled.
  void AddDependencyWithExt(std::u16string_view ext);
  void AddCurrentFile(unsigned flags);
  // Adds a name (upper-cased), or ORs the flags into its item.
  size_t AddFile(std::u16string_view name, unsigned flags);
  bool IsActive() const;  // a log file is open
};
// The running list's bookkeeping, or null.
CCompFileInfo* CompileBookkeeping();

// What a statement names for AUTO to follow, taken from the file operand it
// compiled last (nothing when the list follows no dependencies or the
// operand names no file before the run). Each use forgets that operand, so
// a later statement without one records nothing.
// A program, procedure or library file, compiled after the list's files.
void RecordCurrentFile();
// A file of a source kind or of its compiled kind (LABEL FORM, REPORT FORM,
// SET VIEW), the source kind's extension given when the name has none.
void RecordDependency(int sourceKind, int compiledKind);
// A file that is used as it is and never compiled (an image).
void RecordDependencyOfKind(int kind);
// A routine the compiled code defines or declares (FUNCTION, PROCEDURE,
// EXTERN: kCompileItemRoutine) or calls (kCompileItemCalled); a program
// file of that name is compiled after the list's files.
void RecordRoutineName(std::u16string_view name, unsigned kind);

// The progress window's counters.
struct CompileCounters {
  std::u16string fileName;  // lower-cased
  long fileLines = 0, lines = 0;
  long fileStatements = 0, statements = 0;
  long fileWarnings = 0, warnings = 0;
  long fileErrors = 0, errors = 0;
  long filesCompiled = 0, filesFailed = 0;
};
CompileCounters& CompileStatus();
bool CompileProgressShown();

// Flags of CompileFileList.
constexpr unsigned kCompileAuto = 1, kCompileLog = 2;
// Takes its arguments from the value stack (from the top: the definition
// count and (name, value) pairs, with kCompileLog the log name, then the
// skeleton count and the skeletons). Answers 1 when every file compiled.
int CompileFileList(unsigned flags, bool quiet);
// Events 1-10 of the progress window.
void CompileStatusReport(int event, long argument = 0);
// One error or warning: to the log, and to the status window.
void CompileStatusMessage(std::u16string_view lineText, unsigned n, std::u16string_view argument, long line,
                          bool isError);
// The last compile error written (number 0: none since it was forgotten):
// what a caller that compiles one file reads back for its own report.
struct CompileErrorRecord {
  unsigned number = 0;
  long line = 0;
  std::u16string argument;
};
const CompileErrorRecord& LastCompileError();
void ForgetLastCompileError();
// Error messages written so far (the driver reports a parse error itself
// when the statement compiler did not write it).
long CompileErrorsWritten();
void EndCompileList(bool showSummary);
// The items of the list that ended last: what it compiled and what the
// compiled code was found to use (images, routines, files not found), for a
// build that packs a program with what it needs.
const std::vector<CCompFileItem>& LastCompileListItems();
// -1 when a is earlier than b, else 1 (equal times give 1).
int CompareTmTimes(const std::tm& a, const std::tm& b);
bool ConfirmInterruptCompile();

// The kind of the innermost control structure still open at the end of a
// file (-1 when none); the control-flow compiler installs the query.
using OpenBlockKindQuery = int (*)();
void SetOpenBlockKindQuery(OpenBlockKindQuery query);
int OpenBlockKind();

void RegisterCompileManagerHandlers();

}  // namespace vorn
