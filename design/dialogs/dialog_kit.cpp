#include "design/dialogs/dialog_kit.h"

#include "design/dialogs/engine_dialogs.h"
#include "design/dialogs/help_requests.h"
#include "design/dialogs/prompt_dialogs.h"
#include "design/dialogs/table_utility_dialogs.h"
#include "design/dialogs/web_error_page.h"
#include "forms/services/record_dialogs.h"
#include "host/framework/dialog.h"

namespace vorn {

void RegisterDialogKit() {
  SetHelpTopicRequest([](UINT context) { InvokeHelp(kHelpTopic, context); });
  RegisterEngineDialogs();
  RegisterPromptDialogs();
  RegisterWebErrorPage();
  SetRecordDialogRunner(&RunRecordUtility);
}

}  // namespace vorn
