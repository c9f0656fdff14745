// The constructor routines of the twelve control classes that the built-in
// routine registry binds ("TEXTLABEL::TEXTLABEL", "StreamFrame::StreamFrame"
// ...): NEW TextLabel(parent [, name]) checks its arguments, finds the
// parent's control container, makes the control through the control
// services (engine/services/controls.h) and answers its language object.
// The registry's start-up list asks ControlConstructorEntry for each class.
#pragma once
#include <string_view>

#include "engine/objects/native_routines.h"

namespace vorn {

// The constructor of a control class by its name as the table writes it
// ("TextLabel", case-insensitive); null for any other name.
NativeEntry ControlConstructorEntry(std::u16string_view className);

}  // namespace vorn
