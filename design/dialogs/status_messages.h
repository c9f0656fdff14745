// The status-bar help of the kit's controls: the string a control names is
// shown in the main frame's message pane while the control has the focus,
// and the pane is cleared when it leaves. Without a main frame (a dialog
// run before the frame exists) nothing is shown.
#pragma once
#include "host/framework/wnd.h"

namespace vorn {

void ShowControlMessage(unsigned stringId);
void ClearControlMessage();
// A control's WM_SETFOCUS and WM_KILLFOCUS: default processing, then its
// message shown (a non-zero id) or the pane cleared (a control with an id).
LRESULT FocusWithMessage(CWnd& control, unsigned messageId);
LRESULT BlurWithMessage(CWnd& control, unsigned messageId);

}  // namespace vorn
