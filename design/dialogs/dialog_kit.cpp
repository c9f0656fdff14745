#include "design/dialogs/dialog_kit.h"

#include "design/dialogs/help_requests.h"
#include "host/framework/dialog.h"

namespace vorn {

void RegisterDialogKit() {
  SetHelpTopicRequest([](UINT context) { InvokeHelp(kHelpTopic, context); });
}

}  // namespace vorn
