/*
 * Opens picture files through a document template that RegisterImageWindow sets up and
 * OpenImageWindow finds by the document class. The document only carries the path; the view loads
 * the picture from it at its first update and then titles the frame.
 */
#include "ide/explorer/image_window.h"

#include "app/document_templates.h"
#include "app/file_actions.h"
#include "host/os/window_tree.h"

namespace vorn {

VORN_IMPLEMENT_DYNCREATE(CImageDoc, CDocument)
VORN_IMPLEMENT_DYNCREATE(CImageWnd, CSystemMDIChildWnd)
VORN_IMPLEMENT_DYNCREATE(CImageFileView, CImageView)

void CImageFileView::OnInitialUpdate() {
  CImageView::OnInitialUpdate();
  CDocument* doc = GetDocument();
  if (!doc) return;
  const std::u16string path = doc->GetPathName();
  LoadFile(path);
  // Both separators count: "C:\pics/a.gif" gives "a.gif", and a path without any is used whole.
  const size_t slash = path.find_last_of(u"\\/");
  const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  if (CWnd* frame = GetParentFrame()) SetWindowTextW(frame->hwnd, name.c_str());
}

bool OpenImageWindow(const std::u16string& path) { return OpenFileInTemplateOf(VORN_RUNTIME_CLASS(CImageDoc), path); }

void RegisterImageWindow() {
  RegisterTemplateClasses(kImageWindowClasses, VORN_RUNTIME_CLASS(CImageDoc), VORN_RUNTIME_CLASS(CImageWnd),
                          VORN_RUNTIME_CLASS(CImageFileView));
  RegisterImageWindowOpener(OpenImageWindow);
}

}  // namespace vorn
