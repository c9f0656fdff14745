#include "engine/builtins/set_state.h"

#include "engine/builtins/set_switches.h"

namespace vorn {

namespace {
// The switches that start ON when the settings file says nothing of them.
SetState InitialSetState() {
  SetState state;
  for (int n : {int(kSetBell), int(kSetConfirm), int(kSetConsole), int(kSetCursor), int(kSetSafety), int(kSwitchEscape), int(kSwitchSpace),
                int(kSwitchDevelopment)})
    state.switches[n] = 1;
  return state;
}
}  // namespace

SetState& GetSetState() {
  static SetState state = InitialSetState();
  return state;
}

}  // namespace vorn
