// The compiler's start-up: the statement compilers of every family,
// registered from one list in a fixed order.
#pragma once

namespace vorn {

void InitCompiler();

}  // namespace vorn
