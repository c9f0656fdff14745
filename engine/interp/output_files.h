// The alternate output file: SET ALTERNATE TO opens it (created anew, or
// appended to with ADDITIVE), SET ALTERNATE TO without a file and CLOSE
// ALTERNATE close it; SET ALTERNATE ON lets the console output go there too.
// The interpreter's start-up calls RegisterOutputFileHandlers.
#pragma once

namespace vorn {

void RegisterOutputFileHandlers();

}  // namespace vorn
