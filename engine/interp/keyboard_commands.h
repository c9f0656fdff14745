// The keyboard commands and the pause: KEYBOARD (keys with names in braces),
// CLEAR TYPEAHEAD, WAIT, SLEEP and SLEEP UNTIL. The interpreter's start-up
// calls RegisterKeyboardCommandHandlers.
#pragma once
#include <string_view>

namespace vorn {

// Types a text into the type-ahead queue; a brace group naming a key ("{ENTER}",
// "{CTRL-L}", "{27}", "{-1}") is that key, any other group is typed as it is.
void StuffKeys(std::u16string_view text);

void RegisterKeyboardCommandHandlers();

}  // namespace vorn
