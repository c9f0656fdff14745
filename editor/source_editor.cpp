#include "editor/source_editor.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/command_window.h"
#include "app/document_templates.h"
#include "app/file_actions.h"
#include "app/file_choice.h"
#include "app/the_app.h"
#include "editor/command_wnd.h"
#include "editor/editor_frame.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/menu_shortcuts.h"
#include "editor/procedure_manager.h"
#include "editor/outline_tree.h"
#include "editor/colouring/languages.h"
#include "editor/requests.h"
#include "editor/scrivo_global.h"
#include "editor/source_colouring.h"
#include "editor/suspend_loop.h"
#include "engine/services/project_build.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/procedure_files.h"
#include "engine/objects/events.h"
#include "engine/objects/file_names.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/source_editor.h"
#include "host/framework/doc_template.h"
#include "host/framework/exceptions.h"
#include "host/framework/mdi_frame_wnd.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/settings_store.h"
#include "host/os/gdi.h"
#include "host/os/mdi.h"
#include "host/framework/win_app.h"
#include "host/os/clipboard.h"
#include "host/os/codepage.h"
#include "host/os/common_dialogs.h"
#include "host/os/errors.h"
#include "host/os/file_bytes.h"
#include "host/os/files.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "host/os/kernel_objects.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {
constexpr UINT kSourceEditorTemplate = 1129;
constexpr int kEditorPaneId = 1;
constexpr UINT kCommandSave = 2018, kCommandSaveAs = 2019, kCommandSaveAndClose = 2020, kCommandInsertFile = 2055,
               kCommandWriteBlock = 2056;
constexpr unsigned kFixTitlePrefix = 33261, kUntitledName = 20056, kEditorCaption = 33239;
constexpr unsigned kSaveAsTitle = 33221, kInsertFileTitle = 33222, kWriteFileTitle = 33223;
constexpr unsigned kLoadFailedText = 20510, kSaveFailedText = 20511, kLineTooLongText = 34100, kReadOnlyText = 33260;
// The line attribute that protects a line from change, and the kernel
// option that lets the cursor stand below the last line (a read-only text
// keeps the cursor on its protected lines).
constexpr uint16_t kProtectedLine = 0x400;
constexpr int kLineLimitStep = 128, kLongestLineLimit = 4096;
constexpr int kProgramFileKind = 23, kTextFileKind = 64;
constexpr size_t kInsertedFileLimit = size_t(256) << 20;

}  // namespace

int LongestLineOf(const std::u16string& text) {
  size_t longest = 0, start = 0;
  for (;;) {
    size_t end = text.find(u'\r', start);
    size_t length = (end == std::u16string::npos ? text.size() : end) - start;
    longest = std::max(longest, length);
    if (end == std::u16string::npos) break;
    start = end + (end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
  }
  return int(std::min<size_t>(longest, size_t(INT32_MAX)));
}

std::u16string EditorTextOfFileBytes(const std::string& bytes) {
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

VORN_IMPLEMENT_DYNCREATE(CScrivoEditorDoc, CDocument)

bool CScrivoEditorDoc::OnOpenDocument(const std::u16string& path) {
  if (!CDocument::OnOpenDocument(path)) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  readOnly_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  RegisterFileName(path);
  return true;
}

void CScrivoEditorDoc::RegisterFileName(const std::u16string& path) {
  if (path.empty()) return;
  char16_t full[MAX_PATH + 1] = {};
  const DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
  const std::u16string name = n > 0 && n <= MAX_PATH ? std::u16string(full, n) : path;
  if (name == registeredName_) return;
  ReleaseFileName();
  GetFileNameManager().Reserve(name);
  registeredName_ = name;
}

void CScrivoEditorDoc::ReleaseFileName() {
  if (registeredName_.empty()) return;
  GetFileNameManager().Release(registeredName_);
  registeredName_.clear();
}

bool CScrivoEditorDoc::LoadContents(const std::string& bytes) {
  loaded_ = bytes;
  return true;
}

bool CScrivoEditorDoc::OnSaveDocument(const std::u16string& path) {
  if (!CDocument::OnSaveDocument(path)) return false;
  saved_ = true;
  if (watch_) watch_->saved = true;
  ReleaseProgramFile(path, true);
  // A design's text written to a file names the design's file: the
  // designer holds that name and lists its files itself.
  if (!IsMethodText()) {
    RegisterFileName(path);  // Save As: the new name from now on
    RecentListManager().AddFile(path, IsTextFile() ? kTextFileKind : kProgramFileKind, kActionText);
  }
  AddFileToOpenProject(path);
  return true;
}

bool CScrivoEditorDoc::IsMethodText() const {
  for (CView* v : Views())
    if (auto* view = dynamic_cast<CScrivoEditorView*>(v))
      return ((view->KindWord() & kEditorKindBits) & (kEditorKindMethod | kEditorKindMethodAlt)) != 0;
  return false;
}

bool CScrivoEditorDoc::IsTextFile() const {
  for (CView* v : Views())
    if (auto* view = dynamic_cast<CScrivoEditorView*>(v)) return (view->KindWord() & kEditorKindBits) == kEditorKindTextFile;
  return false;
}

void CScrivoEditorDoc::ReportSaveFailed(const std::u16string& name) {
  for (CView* v : Views())
    if (auto* view = dynamic_cast<CScrivoEditorView*>(v)) {
      view->ShowMessage(view->Window(), StrPrintfRes(kSaveFailedText, {name}), view->Title(), MB_ICONHAND | MB_OK);
      return;
    }
  CDocument::ReportSaveFailed(name);
}

bool CScrivoEditorDoc::CanCloseFrame(CFrameWnd* frame) {
  auto* editor = dynamic_cast<CEditor*>(frame);
  bool otherFrame = false;
  for (CView* view : Views()) otherFrame = otherFrame || view->GetParentFrame() != frame;
  if (editor != nullptr && editor->FixMode() && !otherFrame && IsModified() && !GetPathName().empty())
    return DoFileSave();
  return CDocument::CanCloseFrame(frame);
}

bool CScrivoEditorDoc::QueryEndSession() {
  if (!IsModified()) return true;
  if (!AskToSave()) return false;
  discardAgreed_ = IsModified();  // No: the changes go with the session
  return true;
}

bool CScrivoEditorDoc::SaveModified() { return discardAgreed_ || AskToSave(); }

// The question names the file (or the untitled text) under the source
// editor's caption: Yes saves (a failed save keeps the text open), No
// discards, Cancel keeps it.
bool CScrivoEditorDoc::AskToSave() {
  if (!IsModified()) return true;
  const std::u16string name = GetPathName().empty() ? GetTitle() : GetPathName();
  switch (AskSaveChanges(name, ResourceString(kEditorCaption), false)) {
    case 2: return DoFileSave();
    case 3: return true;
    default: return false;
  }
}

void CScrivoEditorDoc::OnCloseDocument() {
  // Only a file this editor made and nobody wrote to since: an empty file
  // the user opened stays.
  const std::u16string path = GetPathName();
  const bool drop = createdEmpty_ && !saved_ && !path.empty();
  if (watch_) std::exchange(watch_, nullptr)->closed = true;
  ReleaseFileName();
  // A view in a tab of an editor frame takes only its tab along; the
  // document stays until every view went.
  const bool autoDeleteWas = autoDelete;
  autoDelete = false;
  for (CView* view : std::vector<CView*>(Views()))
    if (auto* frame = dynamic_cast<CEditor*>(view->GetParentFrame())) frame->DropView(view);
  autoDelete = autoDeleteWas;
  CDocument::OnCloseDocument();  // may delete this document
  // Every live Designer object hears that the editor of the file closed.
  if (!path.empty()) {
    std::u16string upper = path;
    UpperBuffer(upper.data(), upper.size());
    NotifyInstancesOf(u"Designer", u"SOURCE_EDITOR_CLOSE", upper.c_str());
  }
  if (!drop) return;
  std::string probe;
  if (ReadFileCapped(ResolveWindowsPath(path), 0, probe) && probe.empty()) DeleteFileW(path.c_str());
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

namespace {
// A source editor's pane: F9 saves and closes the file; the other function
// keys go through the key map like every key.
class CSourceEditorPane : public CScrivoEditorPane {
 public:
  explicit CSourceEditorPane(CScrivoGlobal& global) : CScrivoEditorPane(global, "Editor") {}

 protected:
  LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam) override {
    if (wParam == VK_F1 + 8) {  // F9
      if (HWND view = vorn::GetParent(hwnd)) vorn::SendMessageW(view, WM_COMMAND, kCommandSaveAndClose, 0);
      return 0;
    }
    return CScrivoEditorPane::OnKeyDown(wParam, lParam);
  }
};
}  // namespace

const MessageMapEntry CScrivoEditorView::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CScrivoEditorView::OnSize),
    VORN_MESSAGE(WM_SETFOCUS, CScrivoEditorView::OnSetFocus),
    VORN_COMMAND(kCommandSave, CScrivoEditorView::OnSave),
    VORN_UPDATE(kCommandSave, CScrivoEditorView::OnUpdateWritable),
    VORN_UPDATE(kCommandSaveAndClose, CScrivoEditorView::OnUpdateWritable),
    VORN_COMMAND(kCommandSaveAs, CScrivoEditorView::OnSaveAs),
    VORN_COMMAND(kCommandInsertFile, CScrivoEditorView::OnInsertFile),
    VORN_UPDATE(kCommandInsertFile, CScrivoEditorView::OnUpdateInsertFile),
    VORN_COMMAND(kCommandWriteBlock, CScrivoEditorView::OnWriteBlock),
    VORN_COMMAND(kCommandSaveAndClose, CScrivoEditorView::OnSaveAndClose),
};
const MessageMap CScrivoEditorView::messageMap{"CScrivoEditorView", &CView::messageMap,
                                               CScrivoEditorView::messageEntries};
VORN_IMPLEMENT_DYNCREATE(CScrivoEditorView, CView)

CScrivoEditorView::~CScrivoEditorView() {
  // A design's method editor that closes is remembered as closed.
  if (pane_)
    if (CProcedureManager* manager = ProcedureManagerOfKernel(pane_->View().Instance())) manager->MethodEditorClosing();
  // The last view of a text takes the document's hook along.
  if (pane_ && pane_->View().Instance() != nullptr && pane_->View().Instance()->references <= 1)
    pane_->View().Instance()->hooks[1] = NotificationHook{};
  if (pane_ && pane_->hwnd != nullptr) pane_->DestroyWindow();
}

void CScrivoEditorView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  if (pane_) return;
  CScrivoGlobal* global = TheScrivoGlobal();
  if (global == nullptr) global = CreateScrivoGlobal(CurrentResourceHandle());
  if (global == nullptr || global->Kernel() == nullptr) return;
  pane_ = std::make_unique<CSourceEditorPane>(*global);
  RECT client{};
  GetClientRect(&client);
  if (!pane_->Create(this, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, kEditorPaneId, client)) {
    pane_.reset();
    return;
  }
  pane_->EnableTextDragAndDrop();
  CScrivoEditWindow& view = pane_->View();
  commands_ = std::make_unique<CSourceEditorCommands>(*this);
  methods_ = std::make_unique<CMethodCommands>(*this);
  auto* doc = dynamic_cast<CScrivoEditorDoc*>(GetDocument());
  if (CScrivoEditorView* other = OtherViewOfText()) {
    // A second view: the other's text, its cursor where this one starts.
    view.AttachClone(other->pane_->View());
    view.SetClientSize(int(client.right), int(client.bottom));
  } else if (doc != nullptr && !doc->LoadedBytes().empty()) {
    CHourGlass loading;
    std::u16string text = EditorTextOfFileBytes(doc->LoadedBytes());
    if (!FitLineLimit(text)) {
      loadFailed_ = true;
      return;
    }
    RunEntry run = global->Kernel()->runCommands;
    IDEApi_InsertText(run, view.Position(), text.c_str());
    uint8_t hide[] = {63, 0, 35, 0};  // HideBlock, EndList
    view.Run(hide);
    IDEApi_ClearUndo(run, view.Position());
    view.ResetModified();
    view.MoveTo(1, 1);
  }
  if (doc != nullptr && doc->ReadOnlyOnDisk()) {
    // Every line protected, the cursor kept on them: the kernel refuses
    // each change, whichever way it comes (keys, drops, pastes).
    if (EditKernelState* k = view.Instance()) {
      view.SetLineAttributes(1, k->lineCount, kProtectedLine, true);
      pane_->SetReadOnlyKind(true);
    }
  }
  SelectColouringMode(view, kEditorKindSource, doc != nullptr ? std::u16string_view(doc->GetPathName()) : u"");
  // A change of the text marks the document modified (whichever of its
  // views made it).
  if (EditKernelState* k = view.Instance(); k != nullptr && doc != nullptr)
    k->hooks[1] = NotificationHook{kNotifyTextChanged, &OnTextChanged, doc};
  view.InvalidateRect(ViewRect{0, 0, client.right, client.bottom});
}

CScrivoEditorView* CScrivoEditorView::OtherViewOfText() const {
  CDocument* doc = GetDocument();
  if (doc == nullptr) return nullptr;
  for (CView* v : doc->Views())
    if (auto* other = dynamic_cast<CScrivoEditorView*>(v);
        other != nullptr && other != this && other->pane_ && other->pane_->View().Instance() != nullptr)
      return other;
  return nullptr;
}

void CScrivoEditorView::OnTextChanged(void* doc, uint16_t, EditKernelState*) {
  auto* document = static_cast<CScrivoEditorDoc*>(doc);
  // The outlines of every view of the text (the method commands') describe
  // the old lines.
  for (CView* v : document->Views())
    if (auto* view = dynamic_cast<CScrivoEditorView*>(v); view && view->Pane()) {
      InvalidateContentArrays(&view->Pane()->View());
      break;
    }
  document->SetModifiedFlag(true);
  document->discardAgreed_ = false;
  document->NoteTextChanged();
}

uint32_t CScrivoEditorView::TextVersion() const {
  auto* doc = dynamic_cast<CScrivoEditorDoc*>(const_cast<CScrivoEditorView*>(this)->GetDocument());
  return doc != nullptr ? doc->TextVersion() : 0;
}

bool CScrivoEditorView::ReadOnly() {
  auto* doc = dynamic_cast<CScrivoEditorDoc*>(GetDocument());
  return doc != nullptr && doc->ReadOnlyOnDisk();
}

void CScrivoEditorView::RefuseChange() {
  ShowMessage(Window(), ResourceString(kReadOnlyText), Title(), MB_ICONEXCLAMATION | MB_OK);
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
  if (methods_ && methods_->OnCmdMsg(id, code, call)) return true;
  return CView::OnCmdMsg(id, code, call);
}

bool CScrivoEditorView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = UINT(wParam & 0xFFFF);
  if (id < kOutlineGoTop || id > kOutlineGoBottom || !pane_ || !commands_) return CView::OnCommand(wParam, lParam);
  EditKernelState* k = pane_->View().Instance();
  const int32_t last = k != nullptr ? std::max<int32_t>(k->lineCount, 1) : 1;
  const int32_t line = id == kOutlineGoTop ? 1 : id == kOutlineGoBottom ? last : std::clamp<int32_t>(int32_t(lParam), 1, last);
  commands_->GoToLine(line, false);
  if (id == kOutlineGoLineStart || id == kOutlineGoTop || id == kOutlineGoBottom) vorn::SetFocus(pane_->hwnd);
  return true;
}

CScrivoView* CScrivoEditorView::EditorView() { return pane_ ? &pane_->View() : nullptr; }

std::u16string CScrivoEditorView::Title() {
  std::u16string title = fixMode_ ? std::u16string(ResourceString(kFixTitlePrefix)) : std::u16string();
  const std::u16string file = ShownFileName();
  if (file.empty()) {
    title += ResourceString(kUntitledName);
  } else {
    char16_t buffer[260] = {};
    const size_t slash = file.find_last_of(u"\\/");
    const std::u16string name = slash == std::u16string::npos ? file : file.substr(slash + 1);
    // No file types are registered here, so a name the title function
    // cannot give stays whole, extension and all.
    if (GetFileTitleW(name.c_str(), buffer, WORD(std::size(buffer))) == 0) title += buffer;
    else title += name;
  }
  return title + u" - " + std::u16string(ResourceString(kEditorCaption));
}

bool CScrivoEditorView::FileBeingCorrected() {
  const std::u16string file = FileName();
  if (fixMode_ || file.empty()) return fixMode_;
  for (CEditor* frame : EditorFrames())
    for (int i = 0; i < frame->TabCount(); ++i) {
      CScrivoEditorView* view = frame->GetView(i);
      if (view != nullptr && view->fixMode_ && EqualNoCase(view->FileName(), file)) return true;
    }
  return false;
}

void CScrivoEditorView::UseFileName(bool inUse) {
  auto* doc = dynamic_cast<CScrivoEditorDoc*>(GetDocument());
  if (doc == nullptr) return;
  if (inUse) doc->RegisterFileName(doc->GetPathName());
  else doc->ReleaseFileName();
}

std::u16string CScrivoEditorView::FileName() {
  CDocument* doc = GetDocument();
  return doc != nullptr ? doc->GetPathName() : std::u16string();
}

std::u16string CScrivoEditorView::ShownFileName() {
  std::u16string file = FileName();
  return file.empty() ? designedName_ : file;
}

void CScrivoEditorView::AttachToDesignedObject(CProcedureManager& manager) {
  if (!pane_) return;
  CScrivoEditWindow& shown = pane_->View();
  shown.AttachClone(manager.HiddenView());
  SelectColouringMode(shown, kEditorKindSource, kDesignSourceName);
  SetKindWord(manager.KindWord() & kEditorKindBits);
  // The frame's own text went: the shared text marks nothing modified.
  if (CDocument* doc = GetDocument()) doc->SetModifiedFlag(false);
  RECT client{};
  vorn::GetClientRect(pane_->hwnd, &client);
  shown.SetClientSize(client.right, client.bottom);
  shown.UpdateVScrollRange();
  shown.InvalidateRect(ViewRect{0, 0, client.right, client.bottom});
  TakeDesignedFileName();
}

void CScrivoEditorView::TakeDesignedFileName() {
  CProcedureManager* manager = pane_ ? ProcedureManagerOfKernel(pane_->View().Instance()) : nullptr;
  std::u16string name = manager && manager->Surface() ? manager->Surface()->DesignFileName() : std::u16string();
  if (!name.empty() && StrCompareNoCase(name, ResourceString(kUntitledName))) name.clear();
  if (name == designedName_) return;
  designedName_ = name;
  if (auto* frame = dynamic_cast<CEditor*>(GetParentFrame())) frame->UpdateCaption();
}

HWND CScrivoEditorView::Window() { return pane_ ? pane_->hwnd : hwnd; }

bool CScrivoEditorView::SaveFile() {
  CDocument* doc = GetDocument();
  return doc != nullptr && !doc->GetPathName().empty() && doc->DoFileSave();
}

bool CScrivoEditorView::FitLineLimit(const std::u16string& text) {
  CScrivoEditWindow& view = pane_->View();
  EditKernelState* k = view.Instance();
  if (k == nullptr) return false;
  const int longest = LongestLineOf(text);
  int limit = EditKernel::From(k)->maxLineLength;
  if (longest <= limit) return true;
  while (limit < longest && limit < kLongestLineLimit) limit = std::min(limit + kLineLimitStep, kLongestLineLimit);
  if (longest > limit) {
    ShowMessage(Window(), StrPrintfRes(kLineTooLongText, {kLongestLineLimit}), FileName(), MB_ICONHAND | MB_OK);
    return false;
  }
  return view.SetMaxLineLength(limit - view.Host()->editorLineLength);
}

std::u16string CScrivoEditorView::ChooseFile(unsigned title, bool save) {
  CFileTypeList kinds;
  // The editor's program kinds first, then text and the designers' sources.
  for (FileKind kind : {23, 56, 58, 64, 1, 3, 9, 11, 17, 5, 7, 38, 40, 32}) kinds.Add(kind);
  std::u16string name = ChooseFileOfKinds(Window(), std::u16string(ResourceString(title)), kinds, save);
  if (pane_ && pane_->hwnd != nullptr) vorn::SetFocus(pane_->hwnd);
  return name;
}

bool CScrivoEditorView::SaveAs() {
  CDocument* doc = GetDocument();
  if (doc == nullptr) return false;
  std::u16string name = ChooseFile(kSaveAsTitle, true);
  if (name.empty()) return false;
  if (!doc->OnSaveDocument(name)) {
    ShowMessage(Window(), StrPrintfRes(kSaveFailedText, {name}), Title(), MB_ICONHAND | MB_OK);
    return false;
  }
  // A method editor's text is its design's: the design takes the new name
  // and the editor keeps no file of its own.
  if (CProcedureManager* manager = pane_ ? ProcedureManagerOfKernel(pane_->View().Instance()) : nullptr) {
    doc->SetModifiedFlag(false);
    manager->SourceSavedAs(name);
    return true;
  }
  doc->SetPathName(name);
  return true;
}

void CScrivoEditorView::OnUpdateInsertFile(CommandUpdate* update) { update->Enable(!ReadOnly()); }

void CScrivoEditorView::InsertFile() {
  if (!pane_ || ReadOnly()) return;
  std::u16string name = ChooseFile(kInsertFileTitle, false);
  if (name.empty()) return;
  std::string bytes;
  if (!ReadFileCapped(ResolveWindowsPath(name), kInsertedFileLimit, bytes)) {
    ShowMessage(Window(), StrPrintfRes(kLoadFailedText, {name}), Title(), MB_ICONHAND | MB_OK);
    return;
  }
  CScrivoEditWindow& view = pane_->View();
  RunEntry run = view.Host()->kernel->runCommands;
  if (IDEApi_HasValidBlock(run, view.Position())) view.DeleteBlock();
  std::u16string text = EditorTextOfFileBytes(bytes);
  if (!text.empty()) IDEApi_InsertText(run, view.Position(), text.c_str());
  view.UpdateAllViews(true);
  view.OnContentChanged();
}

void CScrivoEditorView::WriteBlockToFile() {
  if (!pane_) return;
  CScrivoEditWindow& view = pane_->View();
  RunEntry run = view.Host()->kernel->runCommands;
  std::u16string text;
  if (IDEApi_HasValidBlock(run, view.Position())) {
    int32_t length = IDEApi_GetBlockTextLength(run, view.Position());
    std::vector<char16_t> block(size_t(std::max(length, 0)) + 1, 0);
    if (length > 0) IDEApi_GetBlockText(run, view.Position(), length, block.data());
    text = block.data();
  } else {
    text = pane_->DocumentText();
  }
  std::u16string name = ChooseFile(kWriteFileTitle, true);
  if (name.empty()) return;
  std::string bytes;
  if (!text.empty()) {
    int n = WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    bytes.assign(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), bytes.data(), n, nullptr, nullptr);
  }
  const std::string hostPath = ResolveWindowsPathForCreate(name);
  if (hostPath.empty() || ReplaceFileContents(hostPath, bytes, false) != 0)
    ShowMessage(Window(), StrPrintfRes(kSaveFailedText, {name}), Title(), MB_ICONHAND | MB_OK);
}

LRESULT CScrivoEditorView::OnSize(WPARAM, LPARAM lParam) {
  if (pane_ && pane_->hwnd != nullptr)
    vorn::MoveWindow(pane_->hwnd, 0, 0, int(uint32_t(lParam) & 0xFFFF), int(uint32_t(lParam) >> 16), 1);
  return 0;
}

// Save (2018), sent by the key map's SaveFile to the focused editor pane,
// whose unhandled commands reach the frame's active view.
// An untitled text asks for its name.
void CScrivoEditorView::OnSave() {
  CDocument* doc = GetDocument();
  if (doc == nullptr) return;
  // A method editor's text is its design's: the designer saves it.
  if (CProcedureManager* manager = pane_ ? ProcedureManagerOfKernel(pane_->View().Instance()) : nullptr)
    if (const std::optional<bool> saved = manager->SaveDesign()) {
      if (*saved) doc->SetModifiedFlag(false);
      return;
    }
  if (doc->GetPathName().empty()) SaveAs();
  else doc->DoFileSave();
}

// Save and close (2020, F9): saved, the frame closes (after this handler,
// since the view goes with it).
void CScrivoEditorView::OnSaveAndClose() {
  CDocument* doc = GetDocument();
  if (doc == nullptr || (doc->IsModified() && !doc->DoFileSave())) return;
  if (CWnd* frame = GetParentFrame()) vorn::PostMessageW(frame->hwnd, WM_CLOSE, 0, 0);
}

LRESULT CScrivoEditorView::OnSetFocus(WPARAM, LPARAM) {
  // A design saved under a new name is shown under it.
  if (!designedName_.empty() || ((kindWord_ & kEditorKindBits) & (kEditorKindMethod | kEditorKindMethodAlt)) != 0)
    TakeDesignedFileName();
  if (pane_ && pane_->hwnd != nullptr) vorn::SetFocus(pane_->hwnd);
  return 0;
}

// ---- opening ----

namespace {

CDocTemplate* SourceEditorTemplate() {
  CTheApp* app = TheApp();
  if (app == nullptr) return nullptr;
  CDocTemplate* editorTemplate = nullptr;
  for (CommandTarget* target : app->documentTemplates) {
    auto* t = dynamic_cast<CDocTemplate*>(target);
    if (t != nullptr && t->resourceId == kSourceEditorTemplate && t->viewClass == VORN_RUNTIME_CLASS(CScrivoEditorView))
      editorTemplate = t;
  }
  return editorTemplate;
}

// The open editor view that shows the file, if any.
CScrivoEditorView* EditorShowing(CDocTemplate* editorTemplate, const std::u16string& file) {
  const std::string wanted = ResolveWindowsPath(file);
  if (wanted.empty()) return nullptr;
  for (CDocument* open : editorTemplate->Documents()) {
    if (ResolveWindowsPath(open->GetPathName()) != wanted) continue;
    for (CView* v : open->Views())
      if (auto* view = dynamic_cast<CScrivoEditorView*>(v)) return view;
  }
  return nullptr;
}

// The place of a new frame: the stored place of its kind (or a default),
// fitted into the MDI client when correcting an error, then moved a quarter
// inch down and right while another editor frame stands at its corner.
RECT NewFramePlace(uint32_t flags) {
  RECT area{0, 0, 640, 480};
  CTheApp* app = TheApp();
  auto* main = app != nullptr ? dynamic_cast<CMDIFrameWnd*>(app->mainWindow) : nullptr;
  if (main != nullptr && main->mdiClient != nullptr) vorn::GetClientRect(main->mdiClient, &area);
  const bool method = (flags & (kEditorKindMethod | kEditorKindMethodAlt)) != 0;
  const SettingRect stored = method ? GetMethodEditorPosition() : GetEditorPosition();
  RECT place{stored.left, stored.top, stored.right, stored.bottom};
  if (place.right <= place.left || place.bottom <= place.top)
    place = RECT{0, 0, std::max(200, int(area.right) * 3 / 4), std::max(150, int(area.bottom) * 3 / 4)};
  if (flags & kFixModeFlag) {
    const int width = place.right - place.left, height = place.bottom - place.top;
    if (place.top < 0) place = RECT{place.left, 0, place.right, height - 1};
    if (place.left < 0) place = RECT{0, place.top, width - 1, place.bottom};
    if (place.right > area.right) place = RECT{std::max(0, int(area.right) - width + 1), place.top, area.right, place.bottom};
    if (place.bottom > area.bottom)
      place = RECT{place.left, std::max(0, int(area.bottom) - height + 1), place.right, area.bottom};
  }
  HDC screen = vorn::GetDC(nullptr);
  const int stepX = GetDeviceCaps(screen, LOGPIXELSX) / 4, stepY = GetDeviceCaps(screen, LOGPIXELSY) / 4;
  vorn::ReleaseDC(nullptr, screen);
  const std::vector<CEditor*> frames = EditorFrames();
  for (bool moved = true; moved;) {
    moved = false;
    for (CEditor* frame : frames) {
      WINDOWPLACEMENT at{};
      if (!GetWindowPlacement(frame->hwnd, &at)) continue;
      if (at.rcNormalPosition.left == place.left && at.rcNormalPosition.top == place.top) {
        OffsetRect(&place, stepX, stepY);
        moved = true;
      }
    }
  }
  return place;
}

// A file that neither opens nor can be made: the run-time error its
// failure maps to, with the name, over the main window.
void ReportOpenFailure(const std::u16string& file, DWORD error) {
  const auto cause = static_cast<FileCause>(CFileException::OsErrorToCause(static_cast<LONG>(error)));
  const std::u16string text = ErrorMessageText(FileErrorToRuntimeError(cause, 0), file);
  CTheApp* app = TheApp();
  HWND owner = app != nullptr && app->mainWindow != nullptr ? app->mainWindow->hwnd : nullptr;
  const size_t cut = file.find_last_of(u"\\/:");
  const std::u16string caption = cut == std::u16string::npos ? file : file.substr(cut + 1);
  MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONHAND | MB_OK);
}

// The frame that lends itself to a new tab: the first editor frame with a
// tab strip, not correcting an error, whose kind is a method kind exactly
// when the new one is.
CEditor* LendingFrame(uint32_t flags) {
  if ((flags & kFixModeFlag) || GetScrivoEditorTabbedWindow() == 0) return nullptr;
  const bool method = (flags & (kEditorKindMethod | kEditorKindMethodAlt)) != 0;
  for (CEditor* frame : EditorFrames())
    if (frame->HasTabStrip() && !frame->FixMode() && frame->MethodKind() == method) return frame;
  return nullptr;
}

}  // namespace

CScrivoEditorView* OpenSourceEditor(const std::u16string& file, int32_t line, uint32_t flags) {
  CDocTemplate* editorTemplate = SourceEditorTemplate();
  if (editorTemplate == nullptr) return nullptr;
  if ((flags & kEditorKindBits) == 0) flags |= kEditorKindSourceFile;
  CScrivoEditorView* shown = file.empty() ? nullptr : EditorShowing(editorTemplate, file);
  // A file an open editor shows: that editor comes to the front, its cursor
  // where it was.
  if (shown != nullptr && !(flags & kFixModeFlag)) {
    if (auto* frame = dynamic_cast<CEditor*>(shown->GetParentFrame())) frame->ActivateView(shown);
    else if (shown->Pane() != nullptr) vorn::SetFocus(shown->Pane()->hwnd);
    return shown;
  }
  // To correct an error in a file an editor shows: a frame of its own with
  // a second view of that text (one text, so that no save of one copy
  // overwrites another).
  if (shown != nullptr) {
    CDocument* doc = shown->GetDocument();
    CEditor::Creation& next = CEditor::NextCreation();
    next.kind = flags & 0x3F400;
    next.rect = NewFramePlace(flags);
    next.placed = true;
    CFrameWnd* made = editorTemplate->CreateNewFrame(doc, nullptr);
    CEditor::NextCreation() = CEditor::Creation{};
    auto* frame = dynamic_cast<CEditor*>(made);
    if (frame == nullptr) return nullptr;
    editorTemplate->InitialUpdateFrame(frame, doc);
    CScrivoEditorView* view = frame->GetView(0);
    if (view == nullptr || view->Pane() == nullptr) {
      frame->DestroyWindow();
      return nullptr;
    }
    frame->ActivateTab(0);
    if (line > 0 && view->Commands() != nullptr) view->Commands()->GoToLine(line, false);
    vorn::SetFocus(view->Pane()->hwnd);
    return view;
  }
  // The file opens for reading, sharing it with other readers and writers;
  // one that does not exist yet is made empty, as the editor opens it.
  // Neither: the mapped run-time error's message with the name, nothing
  // opens.
  bool made = false;
  if (!file.empty()) {
    HANDLE opened =
        CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD error = opened == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (opened == INVALID_HANDLE_VALUE && error == ERROR_FILE_NOT_FOUND) {
      opened = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, 0, nullptr);
      made = opened != INVALID_HANDLE_VALUE;
      if (!made) error = GetLastError();
    }
    if (opened == INVALID_HANDLE_VALUE) {
      ReportOpenFailure(file, error);
      return nullptr;
    }
    CloseHandle(opened);
  }
  CScrivoEditorView* view = nullptr;
  CDocument* doc = nullptr;
  if (CEditor* frame = LendingFrame(flags)) {
    doc = editorTemplate->CreateNewDocument();
    if (doc == nullptr) return nullptr;
    const bool autoDelete = doc->autoDelete;
    doc->autoDelete = false;  // no view yet: nothing may close it under us
    bool ready = false;
    try {
      ready = file.empty() ? doc->OnNewDocument() : doc->OnOpenDocument(file);
    } catch (const CException&) {
      ready = false;
    }
    if (ready && !file.empty()) doc->SetPathName(file);
    if (!ready && !file.empty()) CDocument::ReportCannotOpen(file);
    view = ready ? frame->AddTab(doc, editorTemplate) : nullptr;
    if (view == nullptr) {
      delete doc;
      return nullptr;
    }
    doc->autoDelete = autoDelete;
  } else {
    CEditor::Creation& next = CEditor::NextCreation();
    next.kind = flags & 0x3F400;
    next.rect = NewFramePlace(flags);
    next.placed = true;
    doc = editorTemplate->OpenDocumentFile(file.empty() ? nullptr : file.c_str());
    CEditor::NextCreation() = CEditor::Creation{};
    if (doc == nullptr) return nullptr;
    for (CView* v : doc->Views())
      if ((view = dynamic_cast<CScrivoEditorView*>(v)) != nullptr) break;
    if (view == nullptr) return nullptr;
  }
  if (auto* editorDoc = dynamic_cast<CScrivoEditorDoc*>(doc); editorDoc != nullptr && made)
    editorDoc->MarkCreatedEmpty();
  // A text that did not load closes again.
  if (view->LoadFailed() || view->Pane() == nullptr) {
    doc->OnCloseDocument();
    return nullptr;
  }
  if (auto* frame = dynamic_cast<CEditor*>(view->GetParentFrame())) frame->ActivateTab(frame->FindTab(view));
  if (line > 0 && view->Commands() != nullptr) view->Commands()->GoToLine(line, false);
  vorn::SetFocus(view->Pane()->hwnd);
  return view;
}

namespace {

// The error panel's fix: the failing file in an editor at the error line;
// the program waits until that editor closes. True when it was saved then.
bool FixInEditor(const std::u16string& file, uint32_t line) {
  CScrivoEditorView* view = OpenSourceEditor(file, int32_t(line), kEditorKindSourceFile | kFixModeFlag);
  auto* doc = view != nullptr ? dynamic_cast<CScrivoEditorDoc*>(view->GetDocument()) : nullptr;
  auto* frame = view != nullptr ? dynamic_cast<CEditor*>(view->GetParentFrame()) : nullptr;
  if (doc == nullptr || frame == nullptr) return false;
  // The frame's modal loop runs until the frame closes; a save of the text
  // meanwhile (from this view or another of the same text) counts.
  CScrivoEditorDoc::CloseWatch watch;
  doc->Watch(&watch);
  frame->RunModalLoop();
  if (!watch.closed) doc->Watch(nullptr);
  return watch.saved;
}

}  // namespace

std::vector<CScrivoEditorView*> OpenEditorViews() {
  std::vector<CScrivoEditorView*> views;
  if (CDocTemplate* editorTemplate = SourceEditorTemplate())
    for (CDocument* open : editorTemplate->Documents())
      for (CView* v : open->Views())
        if (auto* view = dynamic_cast<CScrivoEditorView*>(v)) views.push_back(view);
  return views;
}

bool OpenSourceEditor(const std::u16string& file, bool textFile) {
  if (file.empty()) return false;
  return OpenSourceEditor(file, 0, textFile ? kEditorKindTextFile : kEditorKindSourceFile) != nullptr;
}

void RegisterEditorWithApplication() {
  RegisterSourceEditorClasses(VORN_RUNTIME_CLASS(CScrivoEditorDoc), VORN_RUNTIME_CLASS(CScrivoEditorView),
                              VORN_RUNTIME_CLASS(CEditor));
  RegisterTemplateShortcutWriter();
  RegisterProcedureManagers();
  RegisterSuspendLoop();
  SetSourceEditorOpener(&OpenSourceEditor);
  SetRuntimeErrorFixer(&FixInEditor);
  RegisterCommandWindowPane();
}

}  // namespace vorn::editor
