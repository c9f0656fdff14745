// The language classes Menu, Popup and MenuBar over the menu objects: their
// member tables in the order programs list them, the accessors of the
// three property interfaces (37, 95, 38), the methods release and open, and
// the constructors NEW Menu(parent [, name]), NEW MenuBar(parent [, name])
// and NEW Popup(form [, name]) with their naming and attachment to the
// frame, a form or a parent item. Registered once with the forms layer.
#pragma once
#include <cstdint>

#include "engine/interp/value.h"

namespace vorn {

struct ISupports;

void RegisterMenuClasses();

void NativeNewMenu(ISupports*, CVar& result, uint32_t argc, CVar* const* args);
void NativeNewMenuBar(ISupports*, CVar& result, uint32_t argc, CVar* const* args);
void NativeNewPopup(ISupports*, CVar& result, uint32_t argc, CVar* const* args);

}  // namespace vorn
