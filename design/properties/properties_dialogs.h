// The designers' and the desktop's properties dialogs, wired in at start:
// the control-order dialog of the form designer, the desktop properties
// that SET alone opens, the form designer's and the report designer's
// options, the tool bars dialog and the custom class file lists. The
// development program calls RegisterPropertiesDialogs once.
#pragma once

namespace vorn {

void RegisterPropertiesDialogs();

}  // namespace vorn
