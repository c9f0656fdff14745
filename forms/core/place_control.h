// Placing a new control on its form window: the designer's and the
// language constructors' shared step after a control is made. It takes the
// rectangle (pixels of the form's client area), the current design scheme
// when there is one, and its window when the form may make it now.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

class CDefWind;
class CPellanPanelObject;

void PlaceNewControl(CDefWind* form, const RECT& rect, CPellanPanelObject* control);

}  // namespace vorn
