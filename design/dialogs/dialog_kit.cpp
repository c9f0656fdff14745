/*
 * Connects the kit's dialogs to the layers below by handing those layers functions to call, so
 * that they need not name a dialog class themselves. RegisterDialogKit does all of it in one pass,
 * partly through setter calls and partly by filling hook structures it gets by reference. Only the
 * number prompt is written out here; the other hooks point at functions declared elsewhere.
 */
#include "design/dialogs/dialog_kit.h"

#include "app/folder_dialog.h"
#include "app/frame_wiring.h"
#include "app/print_dialog.h"
#include "app/print_dlg_box.h"
#include "design/dialogs/directory_dialog.h"
#include "design/dialogs/engine_dialogs.h"
#include "design/dialogs/find_text_dialog.h"
#include "design/dialogs/help_requests.h"
#include "design/dialogs/image_tag_dialog.h"
#include "design/dialogs/numeric_dialog.h"
#include "design/dialogs/open_table_dialog.h"
#include "design/dialogs/prompt_dialogs.h"
#include "design/dialogs/recent_directories.h"
#include "design/dialogs/table_utility_dialogs.h"
#include "design/dialogs/web_error_page.h"
#include "engine/interp/folder_commands.h"
#include "engine/services/number_prompt.h"
#include "forms/services/record_dialogs.h"
#include "host/framework/dialog.h"
#include "html/text/format_html.h"

namespace vorn {

namespace {

// The number prompt of the editors' go to line and of GENERATE.
bool AskNumberInDialog(NumberQuestion& question) {
  CNumericDialog dialog(question.caption, question.prompt, question.minimum, question.maximum, question.value,
                        question.helpContext);
  // Any answer but OK leaves question.value untouched, so a caller that gets false still has its
  // starting number.
  if (dialog.DoModal() != IDOK) return false;
  question.value = dialog.result;
  return true;
}

}  // namespace

void RegisterDialogKit() {
  // Held by reference: the two assignments below must land in the shared hooks, and a copy would
  // lose them.
  FormatHtmlDialogs& formattedText = RegisteredFormatHtmlDialogs();
  SetNumberPromptRunner(AskNumberInDialog);
  formattedText.editImageTag = RunEditImageTagDialog;
  formattedText.findText = RunFindTextDialog;
  SetHelpTopicRequest([](UINT context) { InvokeHelp(kHelpTopic, context); });
  RegisterEngineDialogs();
  RegisterPromptDialogs();
  RegisterWebErrorPage();
  RegisterFileDialogDatabases();
  SetRecordDialogRunner(&RunRecordUtility);
  RecentFolderHooks& recent = RegisteredRecentFolders();
  recent.added = AddRecentDirectory;
  recent.loadStartupFolder = LoadRecentDirectories;
  recent.restoreDatabase = RestoreCurrentDatabase;
  RegisterFolderBrowser(RunDirectoryDialog);
  ExportAbortProc();
  RegisterTzwPrintDialog();
  // The lambda captures nothing and only stores the two saves; nothing is written while the kit
  // registers.
  TheFrameWiring().saveAtShutdown = [] {
    SaveRecentDirectories();
    SaveCurrentDatabaseSetting();
  };
}

}  // namespace vorn
