// The colours of a control: its colorNormal text (kept exactly as written
// once it reads as a colour pair), the base's colorHighLight (the
// colorNormal text: a control without a highlight colour of its own), and
// how a container answers a child window's request for its colours and
// fills its own background. The pair grammar is the colour parser's; this
// unit only decides which text applies and what to do with its two colours.
#pragma once
#include <string>
#include <string_view>

#include "host/os/gdi_types.h"

namespace vorn {

class CPellanPanelObject;
class CWnd;

// Writes colorNormal: a text the parser refuses raises its error and keeps
// the old text; the window, if any, is redrawn. Answers the stored text.
const std::u16string& SetColorNormal(CPellanPanelObject& control, std::u16string_view text);
// A colour text is checked as a pair when it is not empty: the parser's
// error for one it refuses.
void CheckColorText(std::u16string_view text);
// The base's colorHighLight: the colorNormal text, whatever is written.
const std::u16string& BaseColorHighLight(CPellanPanelObject& control);

// The colours a child control's window draws with, set into the device
// context: the text colour of the child's colour pair (a drop-down combo
// box takes its owner's text), and unless the child is transparent the
// background colour with a solid brush of it, its origin at the container
// window's client origin modulo 7. Answers the brush, the null brush when
// the child keeps the system colours or is transparent, and null for a
// window that is no control.
HBRUSH ApplyChildColors(HDC dc, CPellanPanelObject* child, std::u16string_view ownerColorText,
                        CWnd* containerWindow);

// The colour text a container's background is filled with: the form's
// colour for a transparent owner on a form, else the owner's own, else
// "BtnFace".
std::u16string ContainerBackgroundText(CPellanPanelObject& owner);
COLORREF ContainerBackgroundColor(CPellanPanelObject& owner);

}  // namespace vorn
