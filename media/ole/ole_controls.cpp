/*
 * Registers the OLE control's module, then the ActiveX control's module.
 */
#include "media/ole/ole_controls.h"

#include "media/ole/activex_control.h"
#include "media/ole/ole_control.h"

namespace vorn {

void RegisterOleControls() {
  OleModule::Register();
  ActiveXModule::Register();
}

}  // namespace vorn
