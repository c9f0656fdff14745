/*
 * Connects a module document to its view, the app and the session. Loading goes through whichever
 * view the frame last put in view, so it fails quietly with no message box while that is null.
 */
#include "debugger/module_doc.h"

#include "debugger/debugger_app.h"
#include "debugger/ui_utils.h"
#include "debugger/views/module_view.h"

namespace vorn::debugger {

namespace {
constexpr UINT kStringCannotRead = 20510, kStringEditorCaption = 36412;
}  // namespace

VORN_IMPLEMENT_DYNCREATE(CDebuggerDoc, CDocument)
VORN_IMPLEMENT_DYNCREATE(CDebuggerModuleDoc, CDebuggerDoc)

CDebuggerModuleDoc::~CDebuggerModuleDoc() {
  // Cleared only while the app still points here, so the end of an older document leaves a newer
  // one registered.
  if (CDebuggerApp* app = TheDebuggerApp(); app && app->moduleDocument == this) app->moduleDocument = nullptr;
}

bool CDebuggerModuleDoc::LoadModule(const std::u16string& file) {
  if (!view) return false;
  // Kept because the new path is already set while the view loads.
  const std::u16string old = GetPathName();
  CDocument::SetPathName(file);
  if (!view->LoadFile(file)) {
    CDocument::SetPathName(old);
    // Said, never made: a file that is not there is not created.
    if (CDebuggerApp* app = TheDebuggerApp())
      DebuggerMessageBox(app->mainWindow ? app->mainWindow->GetSafeHwnd() : nullptr,
                         app->LoadResString(kStringCannotRead) + file, app->LoadResString(kStringEditorCaption),
                         MB_ICONHAND | MB_OK);
    return false;
  }
  // Reached only after a successful load, so an unreadable file is not added to the recent list.
  if (CDebuggerApp* app = TheDebuggerApp()) app->AddToRecentFiles(file);
  view->ClearCurrentLine();
  return true;
}

void CDebuggerModuleDoc::OnCloseDocument() {
  if (CDebuggerApp* app = TheDebuggerApp(); app && app->session) app->session->ModuleClosing();
  CDebuggerDoc::OnCloseDocument();
}

}  // namespace vorn::debugger
