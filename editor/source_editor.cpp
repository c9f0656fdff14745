#include "editor/source_editor.h"

#include <vector>

#include "app/command_window.h"
#include "app/document_templates.h"
#include "app/the_app.h"
#include "editor/command_wnd.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/colouring/languages.h"
#include "editor/requests.h"
#include "editor/scrivo_global.h"
#include "editor/source_colouring.h"
#include "engine/interp/procedure_files.h"
#include "engine/services/source_editor.h"
#include "host/framework/doc_template.h"
#include "host/framework/win_app.h"
#include "host/os/clipboard.h"
#include "host/os/codepage.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/window_tree.h"

namespace vorn::editor {

namespace {
constexpr UINT kSourceEditorTemplate = 1129;
constexpr int kEditorPaneId = 1;

// The bytes of a file as wide text for the kernel, every line end CR LF.
std::u16string WideTextOf(const std::string& bytes) {
  std::string narrow;
  narrow.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) narrow += '\r';
    narrow += c;
  }
  if (narrow.empty()) return {};
  int chars = MultiByteToWideChar(CP_ACP, 0, narrow.data(), int(narrow.size()), nullptr, 0);
  std::u16string wide(size_t(chars > 0 ? chars : 0), u'\0');
  if (chars > 0) MultiByteToWideChar(CP_ACP, 0, narrow.data(), int(narrow.size()), wide.data(), chars);
  return wide;
}
}  // namespace

VORN_IMPLEMENT_DYNCREATE(CScrivoEditorDoc, CDocument)

bool CScrivoEditorDoc::LoadContents(const std::string& bytes) {
  loaded_ = bytes;
  return true;
}

bool CScrivoEditorDoc::OnSaveDocument(const std::u16string& path) {
  if (!CDocument::OnSaveDocument(path)) return false;
  ReleaseProgramFile(path, true);
  return true;
}

bool CScrivoEditorDoc::SaveContents(std::string& bytes) {
  for (CView* v : Views()) {
    if (auto* view = dynamic_cast<CScrivoEditorView*>(v)) {
      bytes = view->FileBytes();
      return true;
    }
  }
  bytes = loaded_;
  return true;
}

// ---- the view ----

const MessageMapEntry CScrivoEditorView::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CScrivoEditorView::OnSize),
    VORN_MESSAGE(WM_SETFOCUS, CScrivoEditorView::OnSetFocus),
    VORN_COMMAND(2018, CScrivoEditorView::OnSave),
};
const MessageMap CScrivoEditorView::messageMap{"CScrivoEditorView", &CView::messageMap,
                                               CScrivoEditorView::messageEntries};
VORN_IMPLEMENT_DYNCREATE(CScrivoEditorView, CView)

CScrivoEditorView::~CScrivoEditorView() {
  if (pane_ && pane_->View().Instance() != nullptr) pane_->View().Instance()->hooks[1] = NotificationHook{};
  if (pane_ && pane_->hwnd != nullptr) pane_->DestroyWindow();
}

void CScrivoEditorView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  if (pane_) return;
  CScrivoGlobal* global = TheScrivoGlobal();
  if (global == nullptr) global = CreateScrivoGlobal(CurrentResourceHandle());
  if (global == nullptr || global->Kernel() == nullptr) return;
  pane_ = std::make_unique<CScrivoEditorPane>(*global, "Editor");
  RECT client{};
  GetClientRect(&client);
  if (!pane_->Create(this, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, kEditorPaneId, client)) {
    pane_.reset();
    return;
  }
  CScrivoEditWindow& view = pane_->View();
  commands_ = std::make_unique<CSourceEditorCommands>(*this);
  auto* doc = dynamic_cast<CScrivoEditorDoc*>(GetDocument());
  if (doc != nullptr && !doc->LoadedBytes().empty()) {
    std::u16string text = WideTextOf(doc->LoadedBytes());
    RunEntry run = global->Kernel()->runCommands;
    IDEApi_InsertText(run, view.Position(), text.c_str());
    uint8_t hide[] = {63, 0, 35, 0};  // HideBlock, EndList
    view.Run(hide);
    IDEApi_ClearUndo(run, view.Position());
    view.ResetModified();
    view.MoveTo(1, 1);
  }
  SelectColouringMode(view, kEditorKindSource, doc != nullptr ? std::u16string_view(doc->GetPathName()) : u"");
  // A change of the text marks the document modified.
  if (EditKernelState* k = view.Instance()) k->hooks[1] = NotificationHook{kNotifyTextChanged, &OnTextChanged, this};
  view.InvalidateRect(ViewRect{0, 0, client.right, client.bottom});
}

void CScrivoEditorView::OnTextChanged(void* self, uint16_t, EditKernelState*) {
  auto* view = static_cast<CScrivoEditorView*>(self);
  if (CDocument* doc = view->GetDocument()) doc->SetModifiedFlag(true);
}

std::string CScrivoEditorView::FileBytes() {
  if (!pane_) return {};
  std::u16string text = pane_->DocumentText();
  if (text.empty()) return {};
  int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), out.data(), bytes, nullptr, nullptr);
  return out;
}

bool CScrivoEditorView::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (commands_ && commands_->OnCmdMsg(id, code, call)) return true;
  return CView::OnCmdMsg(id, code, call);
}

CScrivoView* CScrivoEditorView::EditorView() { return pane_ ? &pane_->View() : nullptr; }

std::u16string CScrivoEditorView::Title() {
  CWnd* frame = GetParentFrame();
  return frame != nullptr ? frame->GetWindowText() : std::u16string();
}

std::u16string CScrivoEditorView::FileName() {
  CDocument* doc = GetDocument();
  return doc != nullptr ? doc->GetPathName() : std::u16string();
}

HWND CScrivoEditorView::Window() { return pane_ ? pane_->hwnd : hwnd; }

bool CScrivoEditorView::SaveFile() {
  CDocument* doc = GetDocument();
  return doc != nullptr && !doc->GetPathName().empty() && doc->DoFileSave();
}

LRESULT CScrivoEditorView::OnSize(WPARAM, LPARAM lParam) {
  if (pane_ && pane_->hwnd != nullptr)
    vorn::MoveWindow(pane_->hwnd, 0, 0, int(uint32_t(lParam) & 0xFFFF), int(uint32_t(lParam) >> 16), 1);
  return 0;
}

// Save (2018), sent by the key map's SaveFile to the focused editor pane,
// whose unhandled commands reach the frame's active view.
void CScrivoEditorView::OnSave() {
  if (CDocument* doc = GetDocument(); doc != nullptr && !doc->GetPathName().empty()) doc->DoFileSave();
}

LRESULT CScrivoEditorView::OnSetFocus(WPARAM, LPARAM) {
  if (pane_ && pane_->hwnd != nullptr) vorn::SetFocus(pane_->hwnd);
  return 0;
}

// ---- opening ----

bool OpenSourceEditor(const std::u16string& file, bool) {
  CTheApp* app = TheApp();
  if (app == nullptr || file.empty()) return false;
  CDocTemplate* editorTemplate = nullptr;
  for (CommandTarget* target : app->documentTemplates) {
    auto* t = dynamic_cast<CDocTemplate*>(target);
    if (t != nullptr && t->resourceId == kSourceEditorTemplate && t->viewClass == VORN_RUNTIME_CLASS(CScrivoEditorView))
      editorTemplate = t;
  }
  if (editorTemplate == nullptr) return false;
  // A file that does not exist yet is made empty, as the editor opens it.
  if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
    HANDLE made = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (made == INVALID_HANDLE_VALUE) return false;
    CloseHandle(made);
  }
  CDocument* doc = editorTemplate->OpenDocumentFile(file.c_str());
  if (doc == nullptr) return false;
  // The keys go to the new editor.
  for (CView* v : doc->Views())
    if (auto* view = dynamic_cast<CScrivoEditorView*>(v); view != nullptr && view->Pane() != nullptr)
      vorn::SetFocus(view->Pane()->hwnd);
  return true;
}

void RegisterEditorWithApplication() {
  RegisterSourceEditorClasses(VORN_RUNTIME_CLASS(CScrivoEditorDoc), VORN_RUNTIME_CLASS(CScrivoEditorView));
  SetSourceEditorOpener(&OpenSourceEditor);
  RegisterCommandWindowPane();
}

}  // namespace vorn::editor
