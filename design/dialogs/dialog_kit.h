// The dialog kit's start-up: its help request takes the place of the window
// layer's stand-in behind every Help button and help command, and the data
// dialogs become the prompts of the data layer, the output window's pause
// and the forms' binary-type question.
#pragma once

namespace vorn {

void RegisterDialogKit();

}  // namespace vorn
