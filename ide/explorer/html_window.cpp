/*
 * Opens HTML files through a document template: RegisterHtmlWindow ties the document, frame and
 * view classes to the template and gives the file actions OpenHtmlWindow, which finds the template
 * by the document class. Once the window exists, the view's first update sends the path to the
 * control and titles the frame.
 */
#include "ide/explorer/html_window.h"

#include "app/document_templates.h"
#include "app/file_actions.h"
#include "engine/objects/dialog_checks.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr unsigned kHtmlTitle = 31623;
}  // namespace

VORN_IMPLEMENT_DYNCREATE(CHTMLDoc, CDocument)
VORN_IMPLEMENT_DYNCREATE(CHTMLWnd, CSystemMDIChildWnd)
VORN_IMPLEMENT_DYNCREATE(CHTMLView, CView)

void CHTMLView::OnInitialUpdate() {
  // Has to come first: the call below goes through the control that the document takes here.
  OnViewInitialUpdate();
  auto* doc = dynamic_cast<CActiveXDoc*>(GetDocument());
  if (!doc) return;
  const std::u16string path = doc->GetPathName();
  doc->InvokeStringArgMethod(doc->GetOpenMethodName(), path);
  // This system keeps no icon per kind of file: the frame keeps its own.
  if (CWnd* frame = GetParentFrame())
    SetWindowTextW(frame->hwnd, MakeFileCaption(ResourceString(kHtmlTitle), path).c_str());
}

bool OpenHtmlWindow(const std::u16string& path) { return OpenFileInTemplateOf(VORN_RUNTIME_CLASS(CHTMLDoc), path); }

void RegisterHtmlWindow() {
  RegisterTemplateClasses(kHtmlWindowTemplate, VORN_RUNTIME_CLASS(CHTMLDoc), VORN_RUNTIME_CLASS(CHTMLWnd),
                          VORN_RUNTIME_CLASS(CHTMLView));
  RegisterHtmlWindowOpener(OpenHtmlWindow);
}

}  // namespace vorn
