// The CLOSE statements.
#pragma once

namespace vorn {

void RegisterCloseStatements();

}  // namespace vorn
