#include "design/properties/properties_dialogs.h"

#include "app/frame_wiring.h"
#include "design/designer/form_designer.h"
#include "design/properties/desktop_dialog.h"
#include "design/properties/form_designer_properties.h"
#include "design/properties/toolbars_dialog.h"
#include "design/properties/zorder_dialog.h"
#include "forms/core/form_window.h"

namespace vorn {

namespace {
constexpr UINT kDesignerPropertiesCommand = 2212;
}  // namespace

void RegisterPropertiesDialogs() {
  RegisterControlOrderDialog();
  RegisterDesktopProperties();
  RegisterDesignWindowCommand(kDesignerPropertiesCommand, kDesignerPropertiesCommand,
                              [](CDefFormWind* form, UINT) { RunFormDesignerPropertiesDialog(form ? form->hwnd : nullptr); });
  TheFrameWiring().showToolbarsDialog = RunToolbarsDialog;
}

}  // namespace vorn
