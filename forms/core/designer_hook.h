// The design-mode mouse hook. While at least one CDesignerHook lives (every
// form window, every report designer view), one WH_MOUSE hook of the UI
// thread takes the mouse messages aimed at windows inside a design surface
// away from them and posts them to the surface's redirect target instead,
// so that controls are selected, moved and sized without reacting
// themselves. Windows on the exemption list (a control activated in place)
// keep their own input. Everything is posted, never sent: a send would run
// the designer inside the hook.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

class CDesignerHook {
 public:
  CDesignerHook();
  ~CDesignerHook();
  CDesignerHook(const CDesignerHook&) = delete;
  CDesignerHook& operator=(const CDesignerHook&) = delete;

  // The mouse messages of `window` and of every window inside it go to
  // `target` (an earlier entry of the window is replaced).
  static void RedirectAdd(HWND window, HWND target);
  static void RedirectRemove(HWND window);
  static void ExemptAdd(HWND window);
  static void ExemptRemove(HWND window);  // the first equal entry

  static HHOOK HookHandle();
  static int UseCount();
  // Empties the map and the list (test support and the end of the run).
  static void ForgetRedirects();
};

// The hook procedure (code, mouse message, MOUSEHOOKSTRUCT*).
LRESULT DesignerHook(int code, WPARAM message, LPARAM data);

}  // namespace vorn
