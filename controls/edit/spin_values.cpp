#include "controls/edit/spin_values.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "engine/objects/calendar.h"

namespace vorn {

namespace {

constexpr int32_t kLastDay = kBlankDate - 1;
constexpr int64_t kSpinMsPerDay = 86400000;

enum class BoundKind { None, Number, Logical, Date };

BoundKind KindOf(const VarType& cell) {
  if (cell.Is(kFlagNumeric)) return BoundKind::Number;
  if (cell.Is(kFlagLogical)) return BoundKind::Logical;
  if (cell.Is(kFlagDate)) return BoundKind::Date;
  return BoundKind::None;
}

double BoundValue(const VarType& bound) {
  if (bound.Is(kFlagDate)) return ValueToDayNumber(bound);
  if (bound.Is(kFlagLogical)) return ValueToLogical(bound);
  return ValueToDouble(bound);
}

// Holds x within the bounds of its kind; false when a bound held it.
bool WithinRange(double& x, BoundKind kind, const SpinRange& range) {
  if (!range.required) return true;
  if (range.min && KindOf(*range.min) == kind && x < BoundValue(*range.min)) {
    x = BoundValue(*range.min);
    return false;
  }
  if (range.max && KindOf(*range.max) == kind && x > BoundValue(*range.max)) {
    x = BoundValue(*range.max);
    return false;
  }
  return true;
}

// A day number stepped and held within the range and the calendar.
bool StepDay(int32_t day, double delta, const SpinRange& range, int32_t& out) {
  double x = static_cast<double>(day) + std::trunc(delta);
  bool inRange = WithinRange(x, BoundKind::Date, range);
  if (x > kLastDay) {
    x = kLastDay;
    inRange = false;
  } else if (x < -kLastDay) {
    x = -kLastDay;
    inRange = false;
  }
  out = static_cast<int32_t>(x);
  return inRange;
}

}  // namespace

bool StepSpinValue(const VarType& value, double delta, const SpinRange& range, CVar& out) {
  switch (value.type) {
    case kTypeInteger: {
      const int64_t v = value.Int();
      if (delta == std::floor(delta)) {
        const double sum = static_cast<double>(v) + delta;
        if (sum >= std::numeric_limits<int32_t>::min() && sum <= std::numeric_limits<int32_t>::max()) {
          double x = sum;
          const bool inRange = WithinRange(x, BoundKind::Number, range);
          if (x == std::floor(x)) out.SetInt(static_cast<int32_t>(x));
          else out.SetDouble(x);
          return inRange;
        }
      }
      double x = static_cast<double>(v) + delta;
      const bool inRange = WithinRange(x, BoundKind::Number, range);
      out.SetDouble(x);
      return inRange;
    }
    case kTypeNumber: {
      double x = ValueToDouble(value) + delta;
      const bool inRange = WithinRange(x, BoundKind::Number, range);
      out.SetDouble(x);
      return inRange;
    }
    case kTypeDate: {
      const int32_t day = ValueToDayNumber(value);
      if (day == kBlankDate) {
        if (delta != 0) out.SetDate(TodayDayNumber());
        else out.SetDate(kBlankDate);
        return true;
      }
      int32_t stepped = 0;
      const bool inRange = StepDay(day, delta, range, stepped);
      out.SetDate(stepped);
      return inRange;
    }
    case kTypeDateTime: {
      int32_t parts[2] = {0, 0};
      ValueToDateTime(value, parts);
      if (parts[0] == kBlankDate) {
        out.SetDateTime(delta != 0 ? TodayDayNumber() : kBlankDate, parts[1]);
        return true;
      }
      int32_t stepped = 0;
      const bool inRange = StepDay(parts[0], delta, range, stepped);
      out.SetDateTime(stepped, parts[1]);
      return inRange;
    }
    case kTypeTime: {
      const int32_t t = ValueToTime(value);
      if (t == kBlankTime) {
        out.SetTime(delta != 0 ? TimeOfDayMs() : kBlankTime);
        return true;
      }
      int64_t ms = (static_cast<int64_t>(t) + static_cast<int64_t>(std::llround(delta * 1000))) % kSpinMsPerDay;
      if (ms < 0) ms += kSpinMsPerDay;
      out.SetTime(static_cast<int32_t>(ms));
      return true;
    }
    default: ThrowRuntimeError(188, TypeLetter(value, true));
  }
}

}  // namespace vorn
