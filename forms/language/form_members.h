// The language classes Form and SubForm: their member table (one row per
// property in the classes' descriptor order, then the records that no
// descriptor lists), their methods, the accessors of the form interfaces
// 36 and 102 that the rows name, and the names of the enumerations the
// rows use. Registered once, before a form is first made.
#pragma once

namespace vorn {

void RegisterFormClasses();

}  // namespace vorn
