// What the formatted-text editor window tells its parent: WM_NOTIFY with
// code kFormatHtmlNotify and a FormatHtmlNotice whose sub-code says what
// happened. The hosts (the Text and Editor controls, the grid's editor
// cell) answer through the notice's result.
#pragma once
#include <cstdint>

#include "host/os/user_types.h"

namespace vorn {

// The notification of the engine's editor window: WM_NOTIFY with this code.
inline constexpr UINT kFormatHtmlNotify = static_cast<UINT>(-2);
// Its sub-codes. Where the parent may refuse, the notice's result comes
// preset to 1 (go on) and a 0 written there refuses.
enum FormatHtmlNoticeCode : int32_t {
  kNoticeLeftButtonDown = -1001,   // result 0: the press is not handled
  kNoticeLeftButtonUp = -1002,
  kNoticeLeftDoubleClick = -1003,  // result 0: not handled
  kNoticeMiddleButtonDown = -1004,
  kNoticeMiddleButtonUp = -1005,
  kNoticeMiddleDoubleClick = -1006,
  kNoticeRightButtonDown = -1007,
  kNoticeRightButtonUp = -1008,
  kNoticeRightDoubleClick = -1009,
  kNoticeMouseMove = -1010,
  kNoticeHelp = -1011,             // F1
  kNoticeLeaveByKey = -1012,       // Ctrl+Tab
  kNoticeFocusGained = -1013,
  kNoticeFocusLost = -1014,
  kNoticeFocusRequested = -1015,   // a press on the unfocused window; result 0 keeps the focus away
  kNoticeCloseRequest = -1016,     // Escape
  kNoticeTextChanged = -1017,
  kNoticeCharacterTyped = -1018,   // the parent may change the character; 0 drops it
  kNoticeMayEdit = -1019,          // result 0: the edit does not happen
  kNoticeNavigationKey = -1020,    // Tab, Page Up, Page Down, the arrows; result 0: the key is taken
  kNoticeFocusLostByTab = -1021,   // in format-bar-host mode: the focus went to the format bar
};
// In the flags of a -1018 notice: it follows a key (Delete) and carries
// the key code, not a character typed.
inline constexpr uint32_t kNoticeKeyCode = 0x1;
struct FormatHtmlNotice {
  NMHDR header;        // the editor window, its id, kFormatHtmlNotify
  int32_t subCode;     // FormatHtmlNoticeCode
  uint16_t key;        // the virtual key
  uint32_t flags;      // the mouse message's key flags
  int32_t x, y;        // the mouse position in the editor window
  intptr_t result;     // the parent's answer
  char16_t character;  // the character typed
};

}  // namespace vorn
