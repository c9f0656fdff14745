#include "media/ole/ole_controls.h"

#include "media/ole/activex_control.h"

namespace vorn {

void RegisterOleControls() { ActiveXModule::Register(); }

}  // namespace vorn
