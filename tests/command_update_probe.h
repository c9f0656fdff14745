// A command-update target for tests: asked of a window's routing, it keeps
// the check mark and the enabled state the update handler left (-1: none).
#pragma once
#include "host/framework/command_target.h"

namespace vorn {

struct CommandUpdateProbe : CommandUpdate {
  explicit CommandUpdateProbe(UINT command) { id = command; }
  int check = -1, enabled = -1;
  void SetCheck(int c) override { check = c; }
  void Enable(bool on) override { enabled = on ? 1 : 0; }
};

}  // namespace vorn
