// Start-up of the object model and the pieces of it that the interpreter
// reaches directly: InitObjectModel (called once by the interpreter's
// start-up, after the name table exists) binds the built-in routines of the
// routine registry and interns the name "Object"; BuiltinOBJECTOBJECT is the
// handler of NEW Object() (built-in function OBJECT::OBJECT), which pushes a
// new plain object. The object model's own built-in routines ("Release",
// "Refcount", "Object::Object") are named by the registry's start-up list.
#pragma once
#include <cstdint>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

void InitObjectModel();
void BuiltinOBJECTOBJECT();

void NativeRelease(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void NativeRefcount(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void NativeObjectObject(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

// Objects waiting in the release queue (0 except while it drains).
uint32_t PendingReleaseCount();

}  // namespace vorn
