// The statement compilers of the output commands: ? and ?? (plain items, or
// items with PICTURE, FUNCTION, AT and STYLE clauses), ??? and EJECT [PAGE].
// RegisterOutputStatements enters them in the statement dispatcher; the
// compiler's start-up calls it once.
#pragma once

namespace vorn {

void RegisterOutputStatements();

}  // namespace vorn
