// SET(keyword [, n]) and SETTO(keyword [, n]): the state of a SET command
// read back, SET() its ON/OFF part (or the value for commands without one),
// SETTO() the value given with TO. The built-in function table calls them.
#pragma once

#include <string>

namespace vorn {

void BuiltinSET();
void BuiltinSETTO();

// The state of the selected work area that SET() reports (FILTER, ORDER,
// RELATION) belongs to the work-area layer, which registers its readers;
// until it does, each answers the empty text.
struct WorkAreaSetTexts {
  std::u16string (*filter)() = nullptr;
  std::u16string (*order)() = nullptr;
  std::u16string (*relations)() = nullptr;
};
void RegisterWorkAreaSetTexts(const WorkAreaSetTexts& readers);

}  // namespace vorn
