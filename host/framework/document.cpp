#include "host/framework/document.h"

#include <algorithm>

#include "host/framework/doc_template.h"
#include "host/framework/exceptions.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/view.h"
#include "host/framework/win_app.h"
#include "host/os/dialogs.h"
#include "host/os/file_bytes.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// The documents' prompts (%s: the title or the file's name).
enum class Prompt { SaveChanges, CannotOpen, CannotSave };
struct PromptRow {
  Prompt prompt;
  const char16_t* text;
  UINT type;
};
constexpr PromptRow kPrompts[] = {
    {Prompt::SaveChanges, u"Save changes to %s?", MB_YESNOCANCEL | MB_ICONEXCLAMATION},  // SaveChanges
    {Prompt::CannotOpen, u"Cannot open the file %s.", MB_OK | MB_ICONEXCLAMATION},       // CannotOpen
    {Prompt::CannotSave, u"Cannot save the file %s.", MB_OK | MB_ICONEXCLAMATION},       // CannotSave
};

int Ask(Prompt prompt, const std::u16string& name) {
  const PromptRow& row = kPrompts[static_cast<int>(prompt)];
  std::u16string text = row.text;
  text.replace(text.find(u"%s"), 2, name);
  return FrameworkMessageBox(text, row.type);
}

// The largest document file read whole.
constexpr size_t kMaxDocumentBytes = size_t{1} << 30;

}  // namespace

const MessageMap CDocument::messageMap{"CDocument", &CommandTarget::messageMap};
VORN_IMPLEMENT_DYNCREATE(CDocument, CommandTarget)

CDocument::~CDocument() {
  // No view is left pointing at a dead document.
  for (CView* view : views_) view->document_ = nullptr;
  views_.clear();
  if (template_) template_->RemoveDocument(this);
}

void CDocument::SetTitle(const std::u16string& title) {
  title_ = title;
  for (CView* view : views_)
    if (CWnd* frame = view->GetParentFrame()) static_cast<CFrameWnd*>(frame)->OnUpdateFrameTitle(true);
}

void CDocument::SetPathName(const std::u16string& path) {
  pathName_ = path;
  const size_t cut = path.find_last_of(u"\\/:");
  SetTitle(cut == std::u16string::npos ? path : path.substr(cut + 1));
}

bool CDocument::SaveModified() {
  if (!modified_) return true;
  std::u16string name = title_;
  if (name.empty()) name = pathName_;
  switch (Ask(Prompt::SaveChanges, name)) {
    case IDCANCEL:
      return false;
    case IDYES:
      return DoFileSave();
    default:  // IDNO: closed without saving
      return true;
  }
}

bool CDocument::DoFileSave() {
  if (pathName_.empty() || !OnSaveDocument(pathName_)) {
    ReportSaveFailed(pathName_.empty() ? title_ : pathName_);
    return false;
  }
  return true;
}

void CDocument::ReportSaveFailed(const std::u16string& name) { Ask(Prompt::CannotSave, name); }

bool CDocument::CanCloseFrame(CFrameWnd* frame) {
  // Another frame of the document keeps it open.
  for (CView* view : views_)
    if (view->GetParentFrame() != frame) return true;
  return SaveModified();
}

bool CDocument::OnNewDocument() {
  DeleteContents();
  pathName_.clear();
  modified_ = false;
  return true;
}

bool CDocument::OnOpenDocument(const std::u16string& path) {
  std::string bytes;
  const std::string hostPath = ResolveWindowsPath(path);
  if (hostPath.empty() || !ReadFileCapped(hostPath, kMaxDocumentBytes, bytes)) return false;
  DeleteContents();
  if (!LoadContents(bytes)) {
    DeleteContents();
    return false;
  }
  modified_ = false;
  return true;
}

bool CDocument::OnSaveDocument(const std::u16string& path) {
  std::string bytes;
  if (!SaveContents(bytes)) return false;
  const std::string hostPath = ResolveWindowsPathForCreate(path);
  if (hostPath.empty() || ReplaceFileContents(hostPath, bytes, false) != 0) return false;
  modified_ = false;
  return true;
}

void CDocument::ReportCannotOpen(const std::u16string& path) { Ask(Prompt::CannotOpen, path); }

bool CDocument::LoadContents(const std::string&) { return true; }
bool CDocument::SaveContents(std::string&) { return true; }

void CDocument::OnCloseDocument() {
  if (closing_) return;
  closing_ = true;
  // The frames (and with them the views) go first.
  std::vector<HWND> frames;
  for (CView* view : views_)
    if (CWnd* frame = view->GetParentFrame())
      if (std::find(frames.begin(), frames.end(), frame->hwnd) == frames.end()) frames.push_back(frame->hwnd);
  for (HWND h : frames)
    if (CWnd* frame = CWnd::FromHandlePermanent(h)) frame->DestroyWindow();
  DeleteContents();
  if (autoDelete) {
    delete this;
  } else {
    closing_ = false;
  }
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CommandTarget* hintObject) {
  const std::vector<CView*> walk = views_;
  for (CView* view : walk) {
    if (view == sender) continue;
    // One that went while the walk ran is skipped.
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) continue;
    view->OnUpdate(sender, hint, hintObject);
  }
}

void CDocument::AddView(CView* view) {
  if (!view || view->document_ == this) return;
  if (view->document_) view->document_->RemoveView(view);
  views_.push_back(view);
  view->document_ = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return;
  views_.erase(it);
  view->document_ = nullptr;
  OnChangedViewList();
}

void CDocument::OnChangedViewList() {
  if (views_.empty() && autoDelete && !closing_) OnCloseDocument();
}

bool CDocument::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (CommandTarget::OnCmdMsg(id, code, call)) return true;
  return template_ && template_->OnCmdMsg(id, code, call);
}

}  // namespace vorn
