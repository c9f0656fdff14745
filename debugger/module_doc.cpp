#include "debugger/module_doc.h"

#include "debugger/debugger_app.h"
#include "debugger/views/module_view.h"

namespace vorn::debugger {

VORN_IMPLEMENT_DYNCREATE(CDebuggerDoc, CDocument)
VORN_IMPLEMENT_DYNCREATE(CDebuggerModuleDoc, CDebuggerDoc)

CDebuggerModuleDoc::~CDebuggerModuleDoc() {
  if (CDebuggerApp* app = TheDebuggerApp(); app && app->moduleDocument == this) app->moduleDocument = nullptr;
}

bool CDebuggerModuleDoc::LoadModule(const std::u16string& file) {
  if (!view) return false;
  const std::u16string old = GetPathName();
  CDocument::SetPathName(file);
  if (!view->LoadFile(file)) {
    CDocument::SetPathName(old);
    return false;
  }
  if (CDebuggerApp* app = TheDebuggerApp()) app->AddToRecentFiles(file);
  view->ClearCurrentLine();
  return true;
}

void CDebuggerModuleDoc::OnCloseDocument() {
  if (CDebuggerApp* app = TheDebuggerApp(); app && app->session) app->session->ModuleClosing();
  CDebuggerDoc::OnCloseDocument();
}

}  // namespace vorn::debugger
