#include "design/dialogs/dialog_kit.h"

#include "app/folder_dialog.h"
#include "app/frame_wiring.h"
#include "app/print_dlg_box.h"
#include "design/dialogs/directory_dialog.h"
#include "design/dialogs/engine_dialogs.h"
#include "design/dialogs/find_text_dialog.h"
#include "design/dialogs/help_requests.h"
#include "design/dialogs/image_tag_dialog.h"
#include "design/dialogs/numeric_dialog.h"
#include "design/dialogs/prompt_dialogs.h"
#include "design/dialogs/recent_directories.h"
#include "design/dialogs/table_utility_dialogs.h"
#include "design/dialogs/web_error_page.h"
#include "engine/interp/folder_commands.h"
#include "forms/services/record_dialogs.h"
#include "host/framework/dialog.h"
#include "html/text/format_html.h"

namespace vorn {

namespace {

// The formatted text's go-to-line prompt.
bool AskFormattedTextNumber(HWND, const std::u16string& caption, const std::u16string& prompt, int32_t maximum,
                            int32_t& value) {
  CNumericDialog dialog(caption, prompt, 1, maximum, value, 0);
  if (dialog.DoModal() != IDOK) return false;
  value = dialog.result;
  return true;
}

}  // namespace

void RegisterDialogKit() {
  FormatHtmlDialogs& formattedText = RegisteredFormatHtmlDialogs();
  formattedText.askNumber = AskFormattedTextNumber;
  formattedText.editImageTag = RunEditImageTagDialog;
  formattedText.findText = RunFindTextDialog;
  SetHelpTopicRequest([](UINT context) { InvokeHelp(kHelpTopic, context); });
  RegisterEngineDialogs();
  RegisterPromptDialogs();
  RegisterWebErrorPage();
  SetRecordDialogRunner(&RunRecordUtility);
  RecentFolderHooks& recent = RegisteredRecentFolders();
  recent.added = AddRecentDirectory;
  recent.loadStartupFolder = LoadRecentDirectories;
  recent.restoreDatabase = RestoreCurrentDatabase;
  RegisterFolderBrowser(RunDirectoryDialog);
  ExportAbortProc();
  TheFrameWiring().saveAtShutdown = [] {
    SaveRecentDirectories();
    SaveCurrentDatabaseSetting();
  };
}

}  // namespace vorn
