/*
 * Builds the starting switch values and turns the epoch year into a hundred-year window, stored in
 * the shared state, that later places two-digit years.
 */
#include "engine/builtins/set_state.h"

#include "engine/builtins/set_switches.h"

namespace vorn {

// The switches that start ON when the settings file says nothing of them.
SetState InitialSetState() {
  SetState state;
  for (int n : {int(kSetBell), int(kSetConfirm), int(kSetConsole), int(kSetCursor), int(kSetSafety), int(kSwitchEscape), int(kSwitchSpace),
                int(kSwitchDevelopment), int(kSetHours), int(kSetCurrency)})
    state.switches[n] = 1;
  return state;
}

void SetEpochYear(int year) {
  SetState& set = GetSetState();
  set.epoch = year;
  if (year >= 100) {
    set.epochLowDigits = year % 100;
    set.epochCentury = year / 100 * 100;
  } else {
    set.epochLowDigits = year;
    set.epochCentury = 100;
  }
}

int WindowedYear(int year) {
  const SetState& set = GetSetState();
  // Years below the epoch's low digits fall in the next century: with epoch 1950, 50 gives 1950
  // and 49 gives 2049.
  return year + set.epochCentury + (year < set.epochLowDigits ? 100 : 0);
}

}  // namespace vorn
