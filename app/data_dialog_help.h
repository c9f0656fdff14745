// Help in the data dialogs of a built application. The runtime program has
// no help file of its own, so its data dialogs offer Help only when the
// application's SET HELP TO names a file, and their help context then says
// only that one is set (1, else 0). In the development environment each
// dialog keeps its own context.
#pragma once
#include "engine/builtins/set_state.h"
#include "engine/services/program_kind.h"
#include "host/os/win_types.h"

namespace vorn {

inline bool RuntimeOffersNoHelp() { return RunningAsRuntime() && GetSetState().helpFile.empty(); }

inline UINT DataDialogHelpContext(UINT own) {
  if (!RunningAsRuntime()) return own;
  return GetSetState().helpFile.empty() ? 0 : 1;
}

}  // namespace vorn
