// Record filters of the language (CFilter): the FOR and WHILE conditions and
// the NEXT count of a record scope, installed on a work area's engine cursor.
// A condition is compiled code (inline code of the running block, or a text
// compiled here); as much of it as the engine can evaluate is translated
// into an engine filter tree, and the rest runs in the filter callback,
// which evaluates the compiled code on the record the engine offers. No
// language exception crosses the engine: a failing condition leaves a
// pending error that the walker raises once the engine call returned.
// Used by the record scopes (scope.cpp).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/interp/nested_eval.h"
#include "engine/interp/operators.h"
#include "engine/interp/value.h"
#include "vxe/filter.h"

namespace vorn::data {

class CFenwaDriver;
class CVXERowSet;

// A condition as a command hands it over: inline code, or text to compile.
struct ConditionCode {
  const uint16_t* code = nullptr;
  std::u16string text;
  InlineCodeContext context;  // the code's own block and program, for code
  bool Given() const { return code || !text.empty(); }
};

// What the filter callbacks write while the engine scans.
struct ScanState {
  bool endFlag = false;
  uint16_t stopReason = 0;  // 4 NEXT count used up, 64 WHILE false while moving
  uint16_t lastAnswer = vxe::kFilterPass;
  uint32_t stopRecord = 0;  // the record that stopped a WHILE, or the last one a NEXT count took
};

// The callback error waiting for the end of the engine call.
struct PendingFilterError {
  uint16_t number = 0;
  std::u16string argument;
};
PendingFilterError& FilterError();
// Raises the pending callback error, if any, and clears it.
void RaisePendingFilterError();
// Filter callback calls since the start (tests tell native runs by it);
// callbacks of other filter owners count theirs too.
uint64_t FilterCallbackCount();
void CountFilterCallback();

class CFilter {
 public:
  // kSetFilter: a work area's SET FILTER, kept until it is cleared; the
  // memory variables its tree holds as constants are watched, and assigning
  // one installs the filter again.
  enum Kind { kFor = 0, kWhile = 1, kNextCount = 2, kSetFilter = 3 };
  // mode 1: a condition evaluated in scope order (a scope with WHILE, NEXT or RECORD).
  CFilter(Kind kind, int mode, ConditionCode condition);
  CFilter(int mode, int32_t count);  // a NEXT count
  CFilter(const CFilter&) = delete;
  CFilter& operator=(const CFilter&) = delete;
  ~CFilter();

  // Compiles a text condition, translates what it can into a tree and adds
  // the filter to the driver's cursor, switched on. Raises compile and
  // translation errors (204 for FORM or THIS) and engine failures.
  void Install(CFenwaDriver& driver, ScanState& state);
  void Activate();
  void Deactivate();
  // Compiles a text condition now (its compile error raised), so that a
  // filter that is not installed on a work area fails where it is set.
  void CompileText() { Compile(); }
  // The options of a rowset's filterOptions and locateOptions.
  enum TextMatch { kMatchPartialLength = 1, kIgnoreCase = 2 };
  // The engine tree of a rowset's condition text over the cursor's own
  // fields: comparisons of fields with constants, texts compared as the
  // options say; memory variables and the rest stay with the callback. Empty
  // when nothing translates; whole when the tree is the entire condition.
  // Raises the condition's compile error.
  std::vector<uint8_t> RowsetTree(CVXERowSet& cursor, int options, bool& whole);
  // Evaluates the condition on the work area's current record: 1 true, 0
  // false, -1 with the error pending. With `texts` (partial length, ignore
  // case) the condition's own text comparisons follow them, not SET EXACT.
  int EvaluateCurrent(const ConditionTextRule* texts = nullptr);
  bool HasTree() const { return hasTree_; }
  bool HasCallback() const { return hasCallback_; }
  const std::u16string& Text() const { return condition_.text; }
  // While the filter's condition runs on an offered record.
  bool Evaluating() const { return evaluating_ != 0; }

 private:
  static uint16_t Callback(void* self, uint8_t* record, uint32_t recordNo);
  uint16_t Offer(uint8_t* record, uint32_t recordNo);
  std::vector<uint8_t> Translate(CFenwaDriver& driver, bool& whole);
  void Drop();
  void Unwatch();
  // A watched variable was assigned (1) or freed (2).
  void VariableChanged(VarType* cell, int code);
  struct Watcher;
  // A text condition is compiled on first use; a compile error is raised.
  void Compile();

  Kind kind_;
  int mode_;
  ConditionCode condition_;
  int32_t count_ = 0;
  uint32_t lastRecord_ = 0;
  // A text condition compiled into its own buffer (code, then literals down from its end).
  std::vector<uint8_t> compiled_;
  uint32_t compiledTraits_ = 0;
  uint32_t compiledLength_ = 0;
  CFenwaDriver* driver_ = nullptr;
  ScanState* state_ = nullptr;
  vxe::CursorHandle cursor_ = 0;
  vxe::FilterHandle handle_ = 0;
  bool active_ = false;
  bool hasTree_ = false;
  bool hasCallback_ = false;
  int evaluating_ = 0;
  std::vector<VarType*> watched_;
  std::unique_ptr<Watcher> watcher_;
};

}  // namespace vorn::data
