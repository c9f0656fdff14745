// The main frame's private messages, one list: the type-ahead queue, the
// start-up and the file actions post them to the frame.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT kMsgRunDeferredTasks = 4024;  // every queued deferred task runs
inline constexpr UINT kMsgReleaseHold = 4026;      // typed keys stop waiting
inline constexpr UINT kMsgRunOnKey = 4027;         // wParam the ON KEY entry, lParam its key code
inline constexpr UINT kMsgRestoreKeyState = 4028;  // lParam Shift, Ctrl, Alt, Caps Lock, a byte each
inline constexpr UINT kMsgRunCommandLine = 4029;   // lParam an owned std::u16string
inline constexpr UINT kMsgEndApplication = 4030;   // the runtime's application has nothing left open
inline constexpr WPARAM kEndWhateverIsOpen = 1;      // 4030's wParam: its program was ended, forms or not
inline constexpr UINT kMsgWebRequest = 4033;       // wParam a semaphore (or none), lParam a const std::u16string*
inline constexpr UINT kMsgOpenStartupFile = 5054;  // lParam an owned std::u16string

}  // namespace vorn
