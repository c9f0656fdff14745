// DEFINE and REDEFINE: an object of a class made (or an existing one
// taken), named as a memory variable or as a member of a parent object (OF),
// its properties set (PROPERTY) and new ones made (CUSTOM) in one statement.
// The interpreter's start-up calls RegisterDefineObjectHandler.
#pragma once

namespace vorn {

void RegisterDefineObjectHandler();

}  // namespace vorn
