#include "design/properties/properties_dialogs.h"

#include "design/properties/desktop_dialog.h"
#include "design/properties/zorder_dialog.h"

namespace vorn {

void RegisterPropertiesDialogs() {
  RegisterControlOrderDialog();
  RegisterDesktopProperties();
}

}  // namespace vorn
