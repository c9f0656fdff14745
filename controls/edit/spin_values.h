// Stepping a SpinBox's value, shared by the SpinBox control and the grid's
// spin-box cells: an integer plus a whole step stays an integer until it
// would overflow 32 bits, then becomes a number; a fractional step always
// gives a number; a date steps by days, a date-time its date part, a time
// by seconds; a blank date or time with a step other than 0 becomes today
// or now, without a range check. With rangeRequired, a bound applies only
// when its kind matches the value's (numbers with numbers, dates with
// dates, logicals with logicals) and the result is held at the bound it
// passed. A date past the last date the system holds stays at that date.
#pragma once
#include "engine/interp/value.h"

namespace vorn {

struct SpinRange {
  const VarType* min = nullptr;  // null: no bound
  const VarType* max = nullptr;
  bool required = false;
};

// `out` the value stepped by `delta`; false when a bound (or the last
// date) held it. A value that is no number, date or time raises 188 with
// its type letters.
bool StepSpinValue(const VarType& value, double delta, const SpinRange& range, CVar& out);

}  // namespace vorn
