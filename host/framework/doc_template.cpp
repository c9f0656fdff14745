/*
 * Ties a document class to its frame and view classes and keeps the list of documents open under
 * the template. OpenDocumentFile drives the work: it creates the document, fills it as new or from
 * a path, builds the frame, and only then runs the initial update. Each listed document points
 * back to its template, and AddDocument and RemoveDocument keep the two sides in step. Loops that
 * call into documents walk a copy of the list, because such a call may take a document out of it.
 */
#include "host/framework/doc_template.h"

#include <algorithm>

#include "host/framework/document.h"
#include "host/framework/exceptions.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/menus.h"
#include "host/os/modules.h"

namespace vorn {

VORN_IMPLEMENT_DYNAMIC(CDocTemplate, CommandTarget)
VORN_IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {

// The n-th part of the template's string ("window title\ndocument name\n...").
std::u16string TemplateStringPart(UINT id, size_t part) {
  char16_t text[512];
  const int n = LoadStringW(CurrentResourceHandle(), id, text, 512);
  std::u16string all = n > 0 ? std::u16string(text, static_cast<size_t>(n)) : std::u16string{};
  size_t start = 0;
  for (size_t i = 0; i < part; ++i) {
    start = all.find(u'\n', start);
    if (start == std::u16string::npos) return {};
    ++start;
  }
  // Part 1 of "Title\nSheet\nFilter" is "Sheet". For the last part find gives npos, and the huge
  // count left after the subtraction makes substr run to the end.
  return all.substr(start, all.find(u'\n', start) - start);
}

}  // namespace

CDocTemplate::CDocTemplate(UINT id, const CRuntimeClass* document, const CRuntimeClass* frame,
                           const CRuntimeClass* view)
    : resourceId(id), documentClass(document), frameClass(frame), viewClass(view) {
  // The menu, the accelerators and the title string share one resource number.
  sharedMenu = LoadMenuW(CurrentResourceHandle(), MAKEINTRESOURCEW(id));
  sharedAccelerators = LoadAcceleratorsW(CurrentResourceHandle(), MAKEINTRESOURCEW(id));
}

CDocTemplate::~CDocTemplate() {
  CloseAllDocuments();
  // Documents still listed after closing outlive the template, so their pointers back to it are
  // cleared.
  for (CDocument* document : std::vector<CDocument*>(documents_)) document->template_ = nullptr;
  if (sharedMenu) DestroyMenu(sharedMenu);
}

void CDocTemplate::AddDocument(CDocument* document) {
  documents_.push_back(document);
  document->template_ = this;
}

void CDocTemplate::RemoveDocument(CDocument* document) {
  // A document that is not in the list is accepted, and one that belongs to another template keeps
  // its pointer there.
  auto it = std::find(documents_.begin(), documents_.end(), document);
  if (it != documents_.end()) documents_.erase(it);
  if (document->template_ == this) document->template_ = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  CommandTarget* object = documentClass ? documentClass->CreateObject() : nullptr;
  // The runtime class may make some other kind of object; the check has to come before the
  // static_cast, and deleting null does nothing.
  if (!object || !object->IsKindOf(VORN_RUNTIME_CLASS(CDocument))) {
    delete object;
    return nullptr;
  }
  auto* document = static_cast<CDocument*>(object);
  AddDocument(document);
  return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other) {
  // Tested first, so a view class that cannot be created fails before a frame is made.
  if (!viewClass || !viewClass->create) return nullptr;
  CommandTarget* object = frameClass ? frameClass->CreateObject() : nullptr;
  if (!object || !object->IsKindOf(VORN_RUNTIME_CLASS(CFrameWnd))) {
    delete object;
    return nullptr;
  }
  auto* frame = static_cast<CFrameWnd*>(object);
  CCreateContext context{viewClass, document, this, other};
  // A child frame borrows the template's menu and accelerators, so the template must outlive its
  // use of them. They are set before LoadFrame so that they are in place while the window is
  // created.
  if (frame->IsKindOf(VORN_RUNTIME_CLASS(CMDIChildWnd))) {
    auto* child = static_cast<CMDIChildWnd*>(frame);
    child->sharedMenu = sharedMenu;
    child->sharedAccelerators = sharedAccelerators;
  }
  // The object is ours until its window exists; a refused window leaves nothing.
  if (!frame->LoadFrame(resourceId, WS_OVERLAPPEDWINDOW | (frame->IsKindOf(VORN_RUNTIME_CLASS(CMDIChildWnd))
                                                               ? WS_CHILD
                                                               : 0),
                        nullptr, &context)) {
    delete frame;
    return nullptr;
  }
  // Set only on success, since the failure path above deletes the frame itself.
  frame->deleteOnDestroy = true;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible) {
  frame->InitialUpdateFrame(document, makeVisible);
}

// The count rises before it is used, so with the name "Sheet" the titles run Sheet1, Sheet2 and so
// on. A number is used up even if the new document then fails.
void CDocTemplate::SetDefaultTitle(CDocument* document) {
  std::u16string name = TemplateStringPart(resourceId, 1);
  if (name.empty()) name = u"Untitled";
  const std::string digits = std::to_string(++untitledCount_);
  document->SetTitle(name + std::u16string(digits.begin(), digits.end()));
}

CDocument* CDocTemplate::OpenDocumentFile(const char16_t* path, bool makeVisible) {
  CDocument* document = CreateNewDocument();
  if (!document) return nullptr;
  const bool autoDelete = document->autoDelete;
  document->autoDelete = false;  // no frame yet: nothing may close it under us
  bool ready = false;
  if (!path) {
    // The title comes first, so OnNewDocument can still replace it.
    SetDefaultTitle(document);
    ready = document->OnNewDocument();
  } else {
    try {
      ready = document->OnOpenDocument(path);
    } catch (const CException&) {
      ready = false;  // a file exception is the same answer as false
    }
    if (ready) {
      // The path is recorded only after a successful read.
      document->SetPathName(path);
    } else {
      CDocument::ReportCannotOpen(path);
    }
  }
  CFrameWnd* frame = ready ? CreateNewFrame(document, nullptr) : nullptr;
  if (!frame) {
    delete document;
    return nullptr;
  }
  // Restored before the initial update, because from here on the document has a frame and may be
  // closed through it.
  document->autoDelete = autoDelete;
  InitialUpdateFrame(frame, document, makeVisible);
  return document;
}

bool CDocTemplate::SaveAllModified() {
  // Stops at the first document that refuses; those saved before it stay saved and the later ones
  // are not asked.
  for (CDocument* document : std::vector<CDocument*>(documents_))
    if (!document->SaveModified()) return false;
  return true;
}

void CDocTemplate::CloseAllDocuments() {
  for (CDocument* document : std::vector<CDocument*>(documents_)) {
    // Read before closing, because an auto-deleted document may be gone afterwards. One that is
    // not auto-deleted survives and is taken off the list here.
    const bool autoDelete = document->autoDelete;
    document->OnCloseDocument();
    if (!autoDelete) RemoveDocument(document);
  }
}

void AddDocTemplate(CWinApp& app, CDocTemplate* docTemplate) { app.documentTemplates.push_back(docTemplate); }

CDocTemplate* DocTemplateOf(const CWinApp& app, size_t index) {
  // The application's list holds a more general pointer type, so the cast relies on each entry
  // being a CDocTemplate.
  return index < app.documentTemplates.size() ? static_cast<CDocTemplate*>(app.documentTemplates[index]) : nullptr;
}

}  // namespace vorn
