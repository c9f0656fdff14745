#include "engine/builtins/set_state.h"

namespace vorn {

SetState& GetSetState() {
  static SetState state;
  return state;
}

}  // namespace vorn
