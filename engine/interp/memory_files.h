// SAVE TO and RESTORE FROM: the user memory variables written to a memory
// file (.mem) and read back, replacing the variables or (ADDITIVE) added to
// them, filtered by LIKE and EXCEPT skeletons; RESTORE also reads the older
// fixed-layout files. The interpreter's start-up calls
// RegisterMemoryFileHandlers.
#pragma once

namespace vorn {

void RegisterMemoryFileHandlers();

}  // namespace vorn
