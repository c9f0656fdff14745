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
class CPellanWinMenu;

void RegisterMenuClasses();

// An item the menu designer makes over its own item object (which then
// answers the design interfaces 60 and 69 for it): a Menu, Popup or
// MenuBar named "menu" and the designer's next number, with no form, no
// parent and no command id until the designer gives them. The result holds
// the caller's reference.
enum class DesignerMenuKind { kMenu, kPopup, kMenuBar };
CPellanWinMenu* NewDesignerMenuItem(ISupports* designerItem, DesignerMenuKind kind);

void NativeNewMenu(ISupports*, CVar& result, uint32_t argc, CVar* const* args);
void NativeNewMenuBar(ISupports*, CVar& result, uint32_t argc, CVar* const* args);
void NativeNewPopup(ISupports*, CVar& result, uint32_t argc, CVar* const* args);

}  // namespace vorn
