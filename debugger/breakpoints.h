// The debugger's breakpoint store. The engine knows nothing of breakpoints:
// it reports every line, and the debugger asks this store whether the line
// stops. Breakpoints belong to source files (one CBreakInfo per file that
// has or had breakpoints, in order of creation) and lines (one CLineInfo
// per line, in order of creation); a line may carry conditions, and global
// conditions stop at any line while one of them holds. Conditions are Qel
// expressions that only the engine evaluates: the store joins them as
// "(" c ")" with "or" between them (no blanks) and asks `conditionHolds`,
// which the session answers through the link (true exactly for "T").
// File names are kept and compared lower-cased.
//
// The engine tells which lines of a file can hold a breakpoint (request
// 16). The list is fetched for a file while a source window shows it, the
// first time the file is selected and at the next match until a list came;
// when it comes, every breakpoint of the file on a line that cannot hold
// one moves to the next line that can (two that meet become one), and the
// window's mark moves with it. A new run may have compiled the file anew:
// the lists are forgotten at the end of each run.
//
// The saved form is one entry a condition or unconditional line, global
// conditions first, then file by file and line by line: ",," and the
// condition; the file name, ",", the line number; or both and ",", the
// condition. A file name holding "," is written in double quotes (the
// reader takes both forms). SaveBreakpointList and LoadBreakpointList keep
// the entries in the settings file's section "Breakpoints" (NumberBreakpoints
// and "break0" upward, each at most 660 characters).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::debugger {

struct CLineInfo {
  int32_t line = 0;
  std::vector<std::u16string> conditions;  // empty: unconditional
};

struct CBreakInfo {
  std::u16string fileName;  // lower-cased
  std::vector<std::unique_ptr<CLineInfo>> lines;
  // The lines that can hold a breakpoint, ascending, once the engine told.
  std::vector<int32_t> breakableLines;
  bool needsBreakableLines = true;
};

// What the store asks of the source windows and of the link.
struct BreakpointWindows {
  // Whether a source window shows the file.
  std::function<bool(std::u16string_view file)> viewShows;
  // The engine's reply to request 16 for the file (empty: none).
  std::function<std::vector<int32_t>(std::u16string_view file)> fetchBreakableLines;
  // The line that can hold a breakpoint at or after `line` (the file's
  // view decides, with the store's list).
  std::function<int32_t(std::u16string_view file, int32_t line)> nextExecutableLine;
  // A breakpoint line of the file moved.
  std::function<void(std::u16string_view file, int32_t from, int32_t to)> lineMoved;
};

// A transient question to the store: a reported line, or a line with one
// of its conditions.
struct BreakpointQuery {
  int32_t line = 0;
  std::u16string file;
  std::u16string condition;
};

// Where a match was found (-1: not found).
struct BreakpointMatch {
  int32_t file = -1;
  int32_t line = -1;
  int32_t condition = -1;
};

class CBreakpointStore {
 public:
  // Whether the joined condition holds now; unset: never.
  std::function<bool(std::u16string_view joined)> conditionHolds;
  BreakpointWindows windows;

  const std::vector<std::unique_ptr<CBreakInfo>>& Files() const { return files_; }
  const std::vector<std::u16string>& GlobalConditions() const { return globals_; }

  bool MatchBreakpoint(const BreakpointQuery& query, BreakpointMatch* where, bool evaluate);
  bool CheckGlobalConditions(std::u16string_view text, bool evaluate, int32_t* index);
  // A reported line: a global condition holds, or the line's breakpoint.
  bool CheckBreakpointStop(std::u16string_view file, int32_t line);

  // An unconditional line; false when the line has a breakpoint already.
  bool AddBreakpoint(std::u16string_view file, int32_t line);
  // Removes the line with all its conditions, or one condition of it
  // (the line stays while conditions remain); false when nothing matched.
  bool RemoveBreakpoint(std::u16string_view file, int32_t line, std::u16string_view condition = {});
  // Adds the line, or removes it with all its conditions; true when added.
  bool ToggleBreakpoint(std::u16string_view file, int32_t line);
  // Appends the condition to the line (the line and the file's record made
  // as needed); false when the line has that condition already.
  bool AddConditionalBreakpoint(std::u16string_view file, int32_t line, std::u16string_view condition);
  // Removes the line entry's condition (index >= 0) or the whole line; true
  // when the line went away.
  static bool RemoveLineEntry(CBreakInfo& file, int32_t lineIndex, int32_t conditionIndex);

  // Appends the text unless present; false when present or empty.
  bool AddGlobalCondition(std::u16string_view text);
  bool RemoveGlobalCondition(std::u16string_view text);
  // The index of a global condition, -1 when absent.
  int32_t FindGlobalCondition(std::u16string_view text) const;
  // Replaces the global condition `oldText` (looked for at `*index` first,
  // then anywhere) by `newText`, or adds `newText` when `oldText` is not
  // there; `*index` receives the entry's place. Nothing changes when the
  // new text is empty or another entry holds it already.
  enum class GlobalEdit { Unchanged, Added, Replaced };
  GlobalEdit AddOrReplaceGlobalCondition(std::u16string_view oldText, std::u16string_view newText,
                                         int32_t* index);
  // Replaces the condition `oldText` of the file's line by `newText` (adds
  // it when `oldText` is empty and the line has none); false when the new
  // text is empty, the line or the old condition is not there, or the line
  // has the new text already.
  bool SetBreakpointCondition(std::u16string_view file, int32_t line, std::u16string_view oldText,
                              std::u16string_view newText);

  // The file's record (made without lines when there is none) becomes the
  // current one; its breakable lines are fetched when still needed.
  CBreakInfo& SelectBreakFile(std::u16string_view file);
  // Request 16 for a record that a window shows and that has no list yet;
  // a list that came moves the file's breakpoints.
  void EnsureBreakableLines(CBreakInfo& file);
  // Moves each breakpoint line of the file that cannot hold one to the
  // next line that can (lines that meet are joined: unconditional when
  // either was, else with the conditions of both).
  void AdjustBreakpointLines(std::u16string_view file);
  // The known breakable lines of the file; null until the engine told, or
  // when it listed none.
  const std::vector<int32_t>* BreakableLinesOf(std::u16string_view file) const;
  // After a run: every file's list is asked for again.
  void ForgetBreakableLines();
  // Whether a record of the name has at least one line (its index too).
  bool FindBreakFileWithLines(std::u16string_view file, int32_t* index = nullptr) const;
  int32_t CurrentBreakFile() const { return current_; }

  // Removes the global conditions and every line (the file records stay).
  void ClearAllBreakpoints();
  bool HasAnyBreakpoint() const;
  // The breakpoint lines of a file, in order of creation.
  std::vector<int32_t> LinesOf(std::u16string_view file) const;

  // The saved form's entries, and the store's additions from them (an
  // entry without a line number, or with a negative one, is passed over).
  std::vector<std::u16string> SavedEntries() const;
  void LoadEntries(const std::vector<std::u16string>& entries);

 private:
  CBreakInfo* FileWithLines(const std::u16string& name);
  CBreakInfo& FileRecord(const std::u16string& name);
  bool Holds(const std::vector<std::u16string>& conditions);

  std::vector<std::unique_ptr<CBreakInfo>> files_;
  std::vector<std::u16string> globals_;
  int32_t current_ = -1;
};

inline constexpr size_t kMaxBreakpointEntry = 660;
void SaveBreakpointList(const CBreakpointStore& store);
void LoadBreakpointList(CBreakpointStore& store);

}  // namespace vorn::debugger
