// The language's operators at run time: the one comparison rule of Qel
// (CompareTopValues / CompareValues), the relational and logical opcodes, `$`,
// the arithmetic operators with their number, date, time and string rules,
// unary minus and the compound assignments and increments.
// Sorting, seeking and key comparisons of other subsystems call CompareValues
// (or CompareTopValues on the value stack); the interpreter's start-up calls
// RegisterOperatorHandlers.
#pragma once
#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/interp/value.h"

namespace vorn {

// Answers of the comparison rule.
enum CompareResult : int {
  kCompareLess = -1,
  kCompareEqual = 0,
  kCompareGreater = 1,
  kCompareIncomparable = 5,  // a null, a value that cannot be converted, or equal-or-different only
};

// Compares the two top values of the value stack (the older one is the left
// operand), drops both and answers a CompareResult. exact: trailing blanks of
// texts are ignored (the `==` operator, SET EXACT ON); without it the left text
// is compared only over the length of a shorter right text.
// The cell becomes the null of a kind (a typed null; `n`: a string null's
// width in blanks).
void SetNullOfKind(CVar& c, uint8_t code, uint32_t n);
int CompareTopValues(bool exact);
// The same rule for two cells that stay untouched.
int CompareValues(const VarType& left, const VarType& right, bool exact);

// The collation of every text comparison of the operators: -1, 0 or 1, by
// the current language driver's string comparison.
int CompareTextsForRelation(std::u16string_view left, std::u16string_view right, bool exact);

// A condition that runs for a filter with text options of its own (a
// Rowset's filterOptions or locateOptions, in the engine's filter callback)
// compares texts by them instead of by SET EXACT, as the engine compares the
// parts of the same condition it evaluates itself: with `partial`, only over
// the length of the text a field is compared with, on either side (the right
// operand's when neither or both are fields); with `ignoreCase`, letters of
// either case alike; trailing blanks never count. The rule holds while its
// scope lives, for the comparisons of the condition's own code (from
// `codeBegin` to `codeEnd`), not for those of the routines it calls;
// scopes nest.
struct ConditionTextRule {
  bool partial = false;
  bool ignoreCase = false;
  const void* codeBegin = nullptr;
  const void* codeEnd = nullptr;
};
class ConditionTextRuleScope {
 public:
  explicit ConditionTextRuleScope(ConditionTextRule rule);
  ~ConditionTextRuleScope();
  ConditionTextRuleScope(const ConditionTextRuleScope&) = delete;
  ConditionTextRuleScope& operator=(const ConditionTextRuleScope&) = delete;

 private:
  ConditionTextRule rule_;
  const ConditionTextRule* outer_;
};

// The not-a-number value of undefined results (a quiet NaN).
constexpr uint64_t kNotANumberBits = 0xFFFF000000000001ull;
inline double NotANumber() { return std::bit_cast<double>(kNotANumberBits); }

// Opcode 468 (name += expr, name -= expr) finds its variable through this
// resolver: the work-area layer installs one that first copies a field of that
// name into a private variable. The default asks the memory-variable table.
// Null means no variable and no field (error 167).
using CompoundTargetResolver = VarType* (*)(uint16_t nameId);
void SetCompoundTargetResolver(CompoundTargetResolver resolver);  // null restores the default
// With SET TALK ON, opcode 468 echoes the new value through this hook (the
// assignment echo of the output commands).
using AssignmentEchoHook = void (*)(uint16_t nameId, const VarType& value);
void SetCompoundAssignmentEcho(AssignmentEchoHook hook);

// Handlers of opcodes 441-443, 445-466 and 468.
void RegisterOperatorHandlers();

// The guarded fast path of opcode 468 (see fast_paths.h): false, changing
// nothing, when its preconditions do not hold.
bool NameAddFastPath();
// Nonzero while opcode 468 finds its variable through a hook (a compound
// target or a variable-cell resolver other than the name table's): the fast
// path of the dispatch routine then leaves it to the handler. The setters
// keep it; RefreshCompoundAssignmentHooked recomputes it.
extern bool CompoundAssignmentHooked;
void RefreshCompoundAssignmentHooked();

}  // namespace vorn
