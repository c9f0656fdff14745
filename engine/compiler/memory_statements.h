// The statement compilers of SAVE TO, RESTORE FROM, SHOW, DEFINE, REDEFINE
// and DEFINE COLOR; the compiler's start-up registers them.
#pragma once

namespace vorn {

void RegisterMemoryStatements();

}  // namespace vorn
