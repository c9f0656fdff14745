/*
 * Runs the language's array functions on the value stack. A handler builds an Arguments view over
 * its cells, asks it for the array in argument 0, fills in the defaults, lets one array operation
 * do the work and ends in Finish, which swaps the arguments for one integer. The result starts at
 * 0, so a call that goes on after a wrong argument kind still leaves exactly one value. Finish
 * also clears NullValueFlag for the functions that pass true.
 */
#include "engine/builtins/array_functions.h"

#include <vector>

#include "engine/builtins/builtin_args.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/objects/array_object.h"
#include "engine/objects/method_args.h"
#include "engine/services/workareas.h"

namespace vorn {
namespace {

// The arguments of one call: the count cell (when the limits differ) is
// taken at once; the cells stay on the stack until the result is pushed.
struct Arguments {
  uint32_t count;
  // With equal limits no count cell was pushed, so popping one would eat the last argument. AGROW
  // (2, 2) takes 2 as given; ADEL (2, 3) pops the count.
  Arguments(uint32_t least, uint32_t most) : count(least == most ? least : PopArgumentCount()) {}
  // The last argument is on top: of three, argument 0 lies two cells below it. The index is not
  // checked here, so optional arguments need Has first.
  CVar& operator[](uint32_t i) const { return *ArgumentCell(count, i); }
  bool Has(uint32_t i) const { return i < count; }
  // The caller works out the fallback before the call, even when the argument is present.
  int32_t Int(uint32_t i, int32_t fallback) const { return Has(i) ? (*this)[i].ToLong() : fallback; }
  // The array argument; null (after error 163 with the array kind name)
  // when it is none.
  CFixedArray* Array(uint32_t i) const {
    CFixedArray* array = ArrayOf((*this)[i]);
    // The raise can return, so callers must test for null before using the array.
    if (!array) RaiseWrongKind(kKindArray);
    return array;
  }
  void Finish(int32_t result, bool changed) const {
    // Cells obtained through operator[] are dead from here on; whatever a handler needs from them
    // must be read before.
    DropArguments(count);
    if (changed) NullValueFlag = 0;
    PushIntegerResult(result);
  }
};

// ADEL, AINS and AGROW: dimension 1 (rows) or 2 (columns).
bool RowsByDimension(const Arguments& args, uint32_t at) {
  const int32_t dimension = args.Int(at, 1);
  if (dimension != 1 && dimension != 2) ThrowRuntimeError(193);
  return dimension == 1;
}

}  // namespace

void BuiltinACOPY() {
  const Arguments args(2, 5);
  int32_t result = 0;
  CFixedArray* source = args.Array(0);
  // The target is looked at only when the source is an array, so one call raises error 163 at most
  // once.
  CFixedArray* target = source ? args.Array(1) : nullptr;
  if (source && target) {
    const int32_t start = args.Int(2, 1);
    // Without a count, the copy takes what CountFrom gives for the source from the start element;
    // the target position defaults to 1.
    result = source->CopyTo(*target, start, args.Int(3, source->CountFrom(start)), args.Int(4, 1));
  }
  args.Finish(result, true);
}

void BuiltinADEL() {
  const Arguments args(2, 3);
  int32_t result = 0;
  if (CFixedArray* array = args.Array(0)) result = array->Delete(args[1].ToLong(), RowsByDimension(args, 2));
  args.Finish(result, true);
}

void BuiltinAINS() {
  const Arguments args(2, 3);
  int32_t result = 0;
  if (CFixedArray* array = args.Array(0)) result = array->Insert(args[1].ToLong(), RowsByDimension(args, 2));
  args.Finish(result, true);
}

void BuiltinAGROW() {
  const Arguments args(2, 2);
  int32_t result = 0;
  // Both arguments are required here, so the default dimension is not used.
  if (CFixedArray* array = args.Array(0)) result = array->Grow(RowsByDimension(args, 1));
  args.Finish(result, true);
}

void BuiltinAELEMENT() {
  const Arguments args(2, 3);
  int32_t result = 0;
  if (CFixedArray* array = args.Array(0)) {
    const int32_t row = args[1].ToLong();
    // The function checks the row of a one-dimensional array too.
    if (array->DimensionCount() == 1 && (row < 1 || row > array->Rows())) ThrowRuntimeError(193);
    // The last parameter tells a column given as 1 from the default 1.
    result = array->Element(row, args.Int(2, 1), args.Has(2));
  }
  args.Finish(result, false);
}

void BuiltinASUBSCRIPT() {
  const Arguments args(3, 3);
  int32_t result = 0;
  if (CFixedArray* array = args.Array(0)) result = array->Subscript(args[1].ToLong(), args[2].ToLong());
  args.Finish(result, false);
}

void BuiltinAFILL() {
  const Arguments args(2, 4);
  int32_t result = 0;
  if (CFixedArray* array = args.Array(0)) {
    const int32_t start = args.Int(2, 1);
    // The fill value is passed as the cell still on the stack, so the fill has to come before
    // Finish.
    result = array->Fill(args[1], start, args.Int(3, array->CountFrom(start)));
  }
  args.Finish(result, true);
}

void BuiltinASCAN() {
  const Arguments args(2, 4);
  int32_t result = 0;
  if (CFixedArray* array = args.Array(0)) {
    const int32_t start = args.Int(2, 1);
    // An empty array without an explicit range answers 0 and skips the scan; once a start is
    // given, Scan runs even on an empty array.
    if (args.count > 2 || array->Count() > 0)
      result = array->Scan(args[1], start, args.Int(3, array->CountFrom(start)));
  }
  args.Finish(result, false);
}

void BuiltinALEN() {
  const Arguments args(1, 2);
  int32_t result = 0;
  if (CFixedArray* array = args.Array(0)) {
    const int32_t which = args.Int(1, 0);
    if (which < 0 || which > 2) {
      RaiseError(158);
    } else {
      // This applies to all three requests, the total count included.
      if (array->DimensionCount() > 2) ThrowRuntimeError(283);
      result = which == 0 ? array->Count() : which == 1 ? array->Rows() : array->Columns();
    }
  }
  args.Finish(result, false);
}

void BuiltinARESIZE() {
  const Arguments args(2, 4);
  int32_t result = 0;
  if (CFixedArray* array = args.Array(0)) {
    // Any nonzero number counts as true, 0.5 too, because the test is made on the double.
    const bool keep = args.Has(3) && args[3].ToDouble() != 0;
    // Leaving out the columns keeps the present number of columns.
    result = array->Resize(args[1].ToLong(), args.Int(2, array->Columns()), keep);
  }
  args.Finish(result, true);
}

// ADIR and ADIREXT: the skeleton and the attribute letters, both optional.
void DirectoryFill(bool extended) {
  // Tables' files are listed as the tables are.
  WorkAreas().SettleTableFiles();
  // Taken after the tables are settled, so that step happens even when the first argument turns
  // out not to be an array.
  const Arguments args(1, 3);
  int32_t result = 0;
  if (CFixedArray* array = args.Array(0)) {
    const std::u16string skeleton = args.Has(1) ? ValueText(args[1]) : std::u16string();
    const std::u16string attributes = args.Has(2) ? ValueText(args[2]) : std::u16string();
    result = array->FillDirectory(skeleton, attributes, extended);
  }
  args.Finish(result, true);
}

void BuiltinADIR() { DirectoryFill(false); }
void BuiltinADIREXT() { DirectoryFill(true); }

void BuiltinAFIELDS() {
  const Arguments args(1, 1);
  int32_t result = 0;
  if (CFixedArray* array = args.Array(0)) result = array->FillFields();
  args.Finish(result, true);
}

void BuiltinASORT() {
  const Arguments args(1, 4);
  int32_t result = 0;
  if (CFixedArray* array = args.Array(0)) {
    const int32_t start = args.Int(1, 1);
    // Sorting has its own default count, worked out only when the argument is missing.
    const int32_t count = args.Has(2) ? args[2].ToLong() : DefaultSortCount(*array, start);
    result = array->Sort(start, count, args.Int(3, 0));
  }
  args.Finish(result, true);
}

}  // namespace vorn
