// The handlers of SET FIELDS TO (ALL, LIKE/EXCEPT, a list with calculated
// items name = expression) and CLEAR FIELDS:
// the field list of the current work-area set, which LIST, DISPLAY and the
// names of a program see while SET FIELDS is on. Registered when the work
// areas start.
#pragma once
#include "engine/interp/value.h"

namespace vorn::data {

// The value of a calculated item of the list (its cell of type 47) into
// out, which holds nothing; the expression's errors are raised.
void EvaluateCalculatedField(const VarType& cell, CVar& out);
// A calculated item's column in a record listing: its value (heading false)
// or its name (true), padded to the wider of the two; numbers to the right.
std::u16string CalculatedFieldText(const VarType& cell, bool heading);

void RegisterFieldListHandlers();

}  // namespace vorn::data
