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
};

inline constexpr size_t kMaxBreakpointEntry = 660;
void SaveBreakpointList(const CBreakpointStore& store);
void LoadBreakpointList(CBreakpointStore& store);

}  // namespace vorn::debugger
