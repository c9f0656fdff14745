// The start-up of the OLE and ActiveX form controls: their members, their
// language constructors and their rows in the control registry. The
// programs call it with the forms layer, before the engine binds its
// built-in routines.
#pragma once

namespace vorn {

void RegisterOleControls();

}  // namespace vorn
