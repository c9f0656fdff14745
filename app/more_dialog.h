// The "More" pause of a paged listing (DISPLAY, TYPE ... MORE, REPORT FORM
// ... MORE) that has filled the frame's output window. The data dialogs
// register the pause at start-up; it answers true to go on with the
// listing, false to end it. Without one the output window shows its own
// prompt on its last row and waits for a key.
#pragma once

namespace vorn {

using MorePrompt = bool (*)();
void SetMorePrompt(MorePrompt prompt);  // null: none
// 1 go on, 0 end the listing, -1 without a registered pause.
int RunMorePrompt();

}  // namespace vorn
