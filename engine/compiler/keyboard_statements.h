// KEYBOARD, WAIT, SLEEP and CLEAR statements.
#pragma once

namespace vorn {

void RegisterKeyboardStatements();

}  // namespace vorn
