// The dialog kit's start-up: its help request takes the place of the window
// layer's stand-in behind every Help button and help command.
#pragma once

namespace vorn {

void RegisterDialogKit();

}  // namespace vorn
