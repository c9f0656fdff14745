// BROWSE, EDIT and CHANGE (153) and the interactive APPEND (145): the
// commands that show the selected work area's records in a form. The
// handlers decode the compiled clauses (the options that take effect:
// NOAPPEND, NODELETE, NOEDIT, the FIELDS list and the KEY range; the others
// are accepted and have none), install the KEY range on the area's driver
// as SET KEY does, and open the form through the forms layer's opener.
// Registered when the work areas start.
#pragma once
#include <cstdint>
#include <string>

#include "engine/services/browse_form.h"

namespace vorn::data {

class CFenwaDriver;

// What the three words and the value cells of 153 say. Decoding takes every
// operand of the statement off the value stack, on every way out.
struct BrowseOperands {
  BrowseFormRequest request;
  int32_t keyCount = 0;
  bool keyExclude = false;
};
// Decodes the operands of the 153 instruction at the program counter for
// the selected work area: 34 when it has no table, 133 when its rights
// refuse reading, the KEY range's errors (35 without a controlling index,
// 163 for a value the key cannot take). The range, when given, is
// installed.
BrowseOperands BuildBrowseOptions();

void RegisterBrowseCommandHandlers();

}  // namespace vorn::data
