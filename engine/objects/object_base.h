// Start-up of the object model and the pieces of it that the interpreter
// reaches directly: InitObjectModel (called once by the interpreter's
// start-up, after the name table exists) binds the named native routines
// ("Release", "Refcount", "Object::Object", ...) and the object opcodes;
// BuiltinOBJECTOBJECT is the handler of NEW Object() (built-in function
// OBJECT::OBJECT), which pushes a new plain object.
#pragma once
#include <cstdint>

namespace vorn {

void InitObjectModel();
void BuiltinOBJECTOBJECT();

// Objects waiting in the release queue (0 except while it drains).
uint32_t PendingReleaseCount();

}  // namespace vorn
