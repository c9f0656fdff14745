// The check made when a value is assigned to system memory variable n: it may
// raise an error, or put a corrected value into `replacement` and answer true.
#pragma once

namespace vorn {
struct VarType;
struct CVar;
bool CheckSystemVarValue(unsigned n, const VarType& source, CVar& replacement);
}  // namespace vorn
