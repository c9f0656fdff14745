// SET(keyword [, n]) and SETTO(keyword [, n]): the state of a SET command
// read back, SET() its ON/OFF part (or the value for commands without one),
// SETTO() the value given with TO. The built-in function table calls them.
#pragma once

namespace vorn {

void BuiltinSET();
void BuiltinSETTO();

}  // namespace vorn
