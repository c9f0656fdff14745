// DISPLAY, LIST and TYPE statements.
#pragma once

namespace vorn {

void RegisterListingStatements();

}  // namespace vorn
