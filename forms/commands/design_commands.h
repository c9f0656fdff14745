// The form window's own messages and the commands of its design mode: the
// keys of a running form (Escape closes it when escExit allows and canClose
// agrees, PageUp and PageDown move the rowset on a form without a menu bar,
// Shift+F2 switches between running and designing while design is
// allowed), a caption that does not drag a form whose moveable is off, the
// button-face background, vertical and horizontal scrolling by character
// steps, and for a design window its close with the save question, the
// page-number dialog (0 to 255), the run command and the position pane.
// The handlers are CDefFormWind's (its message map names them); the page
// dialog and the pane texts are offered here for the command table.
#pragma once
#include <optional>
#include <string>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

class CDefFormWind;
class CommandUpdate;

// The page-number dialog of a design window (prompt 31238, title 31239):
// the number typed, when it lies in 0-255 and OK was pressed.
std::optional<int> AskPageNumber(CDefFormWind& form);
// The status panes of a design window, about its single selected control
// (else the form): 30001 top, left, height and width in the form's metric,
// whole numbers for twips, points and pixels, two decimals for the others;
// 30004 the control's name (its class without one; with nothing selected
// the name of a form that has a parent, else no text); 30006 the control's
// tab position from 1 (0 when none is selected); 30007 its page (the pageno
// of a form that has a parent, else 0). None for another id.
inline constexpr UINT kPanePosition = 30001, kPaneName = 30004, kPaneTab = 30006, kPanePage = 30007;
std::optional<std::u16string> DesignPaneText(CDefFormWind& form, UINT pane);
// The caption title of a design window's kind (31350 form ... 31353).
unsigned DesignKindTitle(CDefFormWind& form);
// A design window's caption: its kind's title, " - " and its file's name
// ("Untitled", string 20056, while it has none).
std::u16string DesignCaption(CDefFormWind& form);
// The form window's background: the update rectangle (the whole client
// area when it is empty) in the button face.
void FillFormBackground(HWND window, HDC dc);

}  // namespace vorn
