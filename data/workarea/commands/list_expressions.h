// DISPLAY and LIST of expressions: per record of the scope, the values of the
// command's expression list on one line (after the record number and the
// deletion mark), with SET HEADINGS a heading line of the expression texts
// first, each column as wide as its value's display width. Called by the
// DISPLAY/LIST handler when the command names expressions.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/workarea/scope.h"

namespace vorn::data {

class CFenwaDriver;

// What every record and heading line of DISPLAY and LIST starts with: the
// record number (unless OFF; the heading line has its column's heading) and
// the deletion mark (a blank on the heading line).
std::u16string RecordLinePrefix(CFenwaDriver& driver, bool off, bool heading);

// listCode: the inline code that leaves the values and their count; texts:
// the expressions' source texts in their order.
void ListExpressionRecords(CFenwaDriver& driver, unsigned flags, const ScopeOperands& cells,
                           const uint16_t* listCode, const std::vector<std::u16string>& texts, bool display);

}  // namespace vorn::data
