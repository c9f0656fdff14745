// The dialog kit's start-up: its help request takes the place of the window
// layer's stand-in behind every Help button and help command, and the data
// dialogs become the prompts of the data layer, the output window's pause
// and the forms' binary-type question; the look-in boxes' recent folders
// are read by the settings initialisation, grow with each new default
// folder and are written (with the current database) as the environment
// shuts down; the program's own folder dialog answers every request for a
// folder (GETDIRECTORY() among them); the formatted text finds, replaces,
// asks its line number and edits its image tags in the kit's dialogs.
#pragma once

namespace vorn {

void RegisterDialogKit();

}  // namespace vorn
