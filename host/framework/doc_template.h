// CDocTemplate and CMultiDocTemplate: a resource number (the menu and
// accelerators a child frame of the template shows, the title's parts in
// its string) and the runtime classes of the document, the frame and the
// view. OpenDocumentFile makes a document (new, or read from a path), then
// its frame and view inside the application's MDI frame, and shows them;
// whatever fails leaves no document, frame or view behind. Commands that
// reach a template go to its own map.
#pragma once
#include <string>
#include <vector>

#include "host/framework/command_target.h"
#include "host/framework/runtime_class.h"
#include "host/os/menus.h"

namespace vorn {

class CDocument;
class CFrameWnd;
class CWinApp;

class CDocTemplate : public CommandTarget {
  VORN_DECLARE_DYNAMIC(CDocTemplate)

 public:
  CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
               const CRuntimeClass* viewClass);
  ~CDocTemplate() override;

  // The document, shown in a new frame; null when it cannot be opened or made
  // (one message box tells which file could not be opened).
  virtual CDocument* OpenDocumentFile(const char16_t* path, bool makeVisible = true);
  virtual CDocument* CreateNewDocument();
  // A frame with a view of the document; null, and nothing made, when
  // either class cannot be made or the window refuses.
  virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
  virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible = true);
  virtual void SetDefaultTitle(CDocument* document);
  bool SaveAllModified();
  void CloseAllDocuments();

  void AddDocument(CDocument* document);
  void RemoveDocument(CDocument* document);
  const std::vector<CDocument*>& Documents() const { return documents_; }

  const UINT resourceId;
  const CRuntimeClass* const documentClass;
  const CRuntimeClass* const frameClass;
  const CRuntimeClass* const viewClass;
  HMENU sharedMenu = nullptr;  // owned
  HACCEL sharedAccelerators = nullptr;

 protected:
  std::vector<CDocument*> documents_;
  UINT untitledCount_ = 0;
};

class CMultiDocTemplate : public CDocTemplate {
  VORN_DECLARE_DYNAMIC(CMultiDocTemplate)

 public:
  using CDocTemplate::CDocTemplate;
};

// The application's template list (CWinApp::documentTemplates).
void AddDocTemplate(CWinApp& app, CDocTemplate* docTemplate);
CDocTemplate* DocTemplateOf(const CWinApp& app, size_t index);

}  // namespace vorn
