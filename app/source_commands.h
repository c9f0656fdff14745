// The commands and the message by which a designer and the method editor
// trade a design's source: one list for the designers and the editor.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT kCmdShowDesigner = 2128;     // the design's text in the method editor, or back
inline constexpr UINT kCmdAddMethod = 4350;        // a new method in the method editor
inline constexpr UINT kCmdNewEventHandler = 4353;  // a new event handler there
// Posted by a designer at its activation: the source typed in the method
// editor comes back into the design.
inline constexpr UINT kWmHandBackSource = WM_APP + 0x24;

}  // namespace vorn
