/*
 * Keeps the source text of one designed object in a hidden editor and lets the designer surface
 * and the user's commands work on it. A visible method editor can share the hidden editor's
 * kernel; while it is open, operations go through its cursor, otherwise through the hidden one.
 * Text changes arrive through a kernel hook and are passed on to the surface, except while the
 * manager loads text itself. A list of managers leads from a kernel back to its manager. Embedded
 * editors stand apart from this: each has a pane of its own that is deleted with its window.
 */
#include "editor/procedure_manager.h"

#include <algorithm>
#include <vector>

#include "editor/editor_frame.h"
#include "editor/editor_pane.h"
#include "editor/method_commands.h"
#include "editor/requests.h"
#include "editor/scrivo_global.h"
#include "editor/source_colouring.h"
#include "editor/colouring/languages.h"
#include "editor/source_editor.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/scope_guard.h"
#include "engine/objects/file_streams.h"
#include "host/framework/win_app.h"
#include "host/os/file_bytes.h"
#include "host/os/files.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {

constexpr unsigned kUntitledName = 20056;
constexpr size_t kMaxDesignSourceBytes = 16u << 20;
constexpr RECT kHiddenPlace{0, 0, 640, 480};
// The key of the cursor's place kept while the designer's source is
// loaded again in place (never a file name).
constexpr char16_t kSyncSnapshot[] = u"\x01sync";

std::vector<CProcedureManager*>& Managers() {
  // The list is allocated once and not freed, so it is still there for a manager that goes away
  // during program exit. It holds plain pointers and owns none of the managers.
  static auto* managers = new std::vector<CProcedureManager*>;
  return *managers;
}

CScrivoGlobal* EditorGlobal() {
  CScrivoGlobal* global = TheScrivoGlobal();
  if (global == nullptr) global = CreateScrivoGlobal(CurrentResourceHandle());
  // A global without a kernel counts as none, so callers need only the null test.
  return global != nullptr && global->Kernel() != nullptr ? global : nullptr;
}

// The file's text as the editor holds it; false when it cannot be read.
bool ReadEditorText(std::u16string_view fileName, std::u16string& text) {
  std::string bytes;
  const std::string path = ResolveWindowsPath(fileName);
  if (path.empty() || !ReadFileCapped(path, kMaxDesignSourceBytes, bytes)) return false;
  // Assigned only after the read succeeded; on failure the caller's text is untouched.
  text = EditorTextOfFileBytes(bytes);
  return true;
}

// The text is the loaded state: nothing to undo, not modified.
void SettleLoadedText(CScrivoView& view) {
  if (view.Instance() == nullptr) return;
  // Without this the load itself would remain a step the user could undo, back to the text before
  // it.
  IDEApi_ClearUndo(view.Host()->kernel->runCommands, view.Position());
  view.ResetModified();
}

// The text changed through any view over the kernel.
void OnSharedTextChanged(void* self, uint16_t, EditKernelState*) {
  // The pointer is the one stored in the hook, so the hook must be taken off the kernel before the
  // manager goes; the destructor does that.
  auto* manager = static_cast<CProcedureManager*>(self);
  // The outlines of every view of the text describe the old lines.
  InvalidateContentArrays(&manager->HiddenView());
  // Told after the outlines are invalidated, so a surface that asks for the methods from within
  // the notice does not get the old lines.
  manager->NotifySourceChanged(0x1);
}

ISupports* MakeProcedureManager(IProcedureSurface* surface, bool methodEditor) {
  // IProcedureDesign leads to ISupports as well, so the cast names the base through which the
  // object is handed out.
  return static_cast<IProcedureManager*>(CProcedureManager::Create(surface, methodEditor));
}

// An embedded editor lives as long as its window.
class CEmbeddedEditorPane final : public CScrivoEditorPane {
 public:
  explicit CEmbeddedEditorPane(CScrivoGlobal& global) : CScrivoEditorPane(global, "ModiComm") {}

 protected:
  // The pane must therefore come from new, and nothing else may delete it once its window exists.
  void PostNcDestroy() override { delete this; }
};

}  // namespace

CProcedureManager* ProcedureManagerOfKernel(const EditKernelState* kernel) {
  if (kernel == nullptr) return nullptr;
  for (CProcedureManager* m : Managers())
    if (m->HiddenView().Instance() == kernel) return m;
  return nullptr;
}

CProcedureManager* CProcedureManager::Create(IProcedureSurface* surface, bool methodEditor) {
  auto* manager = new CProcedureManager(
      surface, kDesignerEditorBit | (methodEditor ? kEditorKindMethod : kEditorKindMethodAlt));
  if (!manager->MakeHiddenEditor()) {
    // The destructor is private, so a manager without an editor goes by Release. It may have no
    // hidden_ and no design_ then, which the destructor tests for.
    manager->Release();
    return nullptr;
  }
  return manager;
}

CProcedureManager::CProcedureManager(IProcedureSurface* surface, uint32_t kind) : surface_(surface), kind_(kind) {}

bool CProcedureManager::MakeHiddenEditor() {
  CScrivoGlobal* global = EditorGlobal();
  if (global == nullptr) return false;
  hidden_ = std::make_unique<CScrivoEditorPane>(*global, "ModiComm");
  CWinApp* app = CurrentWinApp();
  CWnd* parent = app != nullptr ? app->mainWindow : nullptr;
  // A child of the main window that is never shown; without a main window
  // (a program without the frame) a hidden window of its own.
  if (!hidden_->Create(parent, parent != nullptr ? WS_CHILD : WS_POPUP, 0, kHiddenPlace)) {
    // Emptied so that later tests of hidden_ find no editor instead of a pane without a window.
    hidden_.reset();
    return false;
  }
  hidden_->View().SetClientSize(kHiddenPlace.right, kHiddenPlace.bottom);
  // The text is Qel source: its kernel keeps the language's line states.
  SelectColouringMode(hidden_->View(), kEditorKindSource, kDesignSourceName);
  design_ = std::make_unique<CProcedureDesign>(&hidden_->View());
  design_->SetDesignObject(surface_ != nullptr ? surface_->DesignObject() : nullptr);
  design_->openOutsideHandler = &OpenOutsideEventHandler;
  // The callbacks keep a bare pointer to the manager. That holds because the manager owns design_
  // and destroys it in its own destructor.
  design_->designChanged = [this] {
    if (surface_ != nullptr) surface_->MarkDesignModified();
  };
  design_->changed = [this](uint16_t flags) { NotifySourceChanged(flags); };
  if (EditKernelState* k = hidden_->View().Instance())
    k->hooks[1] = NotificationHook{kNotifyTextChanged, &OnSharedTextChanged, this};
  // Listed last, when the hidden editor and the design exist, so HiddenView() can be called on
  // each manager in the list.
  Managers().push_back(this);
  return true;
}

void CProcedureManager::NotifySourceChanged(uint32_t flags) {
  // The return comes before designChanged_ is set, so text put in by the manager is not taken for
  // an edit of the user.
  if (loading_) return;
  // Set before the surface is called, so that DesignChanged() already answers true inside its
  // notice.
  designChanged_ = true;
  // A plain text change of 0x1 that touched the designer's lines reaches the surface as 0x201.
  if (design_ && design_->DesignerRegionTouched()) flags |= kSourceNoticeDesignerRegion;
  if (surface_ != nullptr) surface_->SourceChanged(flags);
}

CProcedureManager::~CProcedureManager() {
  // The method editor goes with the text it shows; shown when the design
  // closed, it opens with the next design.
  releasing_ = true;
  if (CScrivoEditorView* view = MethodEditor()) {
    SetFormDesignerMethodEditor(1);
    if (CDocument* doc = view->GetDocument()) {
      doc->SetModifiedFlag(false);
      doc->OnCloseDocument();
    }
  }
  Managers().erase(std::remove(Managers().begin(), Managers().end(), this), Managers().end());
  // The hook points to this manager. It is cleared before the teardown below, so that no text
  // change on the way calls into a manager that is half gone.
  if (hidden_ && hidden_->View().Instance() != nullptr) hidden_->View().Instance()->hooks[1] = NotificationHook{};
  // The design works on the hidden view, so it goes first, then the window, then the pane that
  // owned both view and window.
  design_.reset();
  if (hidden_ && hidden_->hwnd != nullptr) hidden_->DestroyWindow();
  hidden_.reset();
}

// The pointer is handed out without AddRef; a caller that keeps it has to add its own reference.
ISupports* CProcedureManager::QueryInterface(int id) {
  if (id == kIidProcedureCommands) return static_cast<IProcedureManager*>(this);
  if (id == kIidProcedureManager) return static_cast<IProcedureDesign*>(this);
  return nullptr;
}

CScrivoView& CProcedureManager::HiddenView() { return hidden_->View(); }
HWND CProcedureManager::HiddenWindow() const { return hidden_ ? hidden_->hwnd : nullptr; }

CScrivoEditorView* CProcedureManager::MethodEditor() const {
  if (!hidden_) return nullptr;
  const EditKernelState* kernel = hidden_->View().Instance();
  // The method editor is looked up anew on each call by the kernel it shares. No pointer to it is
  // stored, so none can go stale when the user closes the window.
  for (CScrivoEditorView* view : OpenEditorViews())
    if (view->Pane() != nullptr && view->Pane()->View().Instance() == kernel) return view;
  return nullptr;
}

CProcedureDesign* CProcedureManager::MethodEditorDesign() const {
  CScrivoEditorView* view = MethodEditor();
  return view != nullptr && view->Methods() != nullptr ? view->Methods()->Design() : nullptr;
}

CProcedureDesign& CProcedureManager::Active() const {
  CProcedureDesign* shown = MethodEditorDesign();
  // design_ is dereferenced without a test; it exists in each manager that Create returns.
  return shown != nullptr ? *shown : *design_;
}

CScrivoEditorView* CProcedureManager::GetMethodEditor(bool create, bool activate) {
  // An editor that is already open comes back as it is; activate matters only for a new one.
  if (CScrivoEditorView* open = MethodEditor()) return open;
  if (!create) return nullptr;
  CScrivoEditorView* view = OpenSourceEditor(u"", 0, (kind_ & kEditorKindBits) | (activate ? 0 : kNoActivationFlag));
  if (view == nullptr || view->Pane() == nullptr) return nullptr;
  view->AttachToDesignedObject(*this);
  // The kernel is asked for after attaching, so that the hook lands on the one the view then works
  // with.
  if (EditKernelState* k = view->Pane()->View().Instance())
    k->hooks[1] = NotificationHook{kNotifyTextChanged, &OnSharedTextChanged, this};
  return view;
}

bool CProcedureManager::GetMethodEditorFor(bool wanted, bool keepSetting) {
  if (!keepSetting) SetFormDesignerMethodEditor(wanted ? 1 : 0);
  if (wanted) GetMethodEditor(true, false);
  // With wanted false nothing is closed, so the answer can still be true when an editor was open
  // already.
  return MethodEditor() != nullptr;
}

void CProcedureManager::MethodEditorClosing() {
  // The user closed it: designs open without it from now on. A design
  // that closes takes its method editor along and keeps the setting.
  if (!releasing_) SetFormDesignerMethodEditor(0);
}

bool CProcedureManager::ShowMethodEditor(bool keepChangeFlag) {
  // With the flag the opening counts as no change of the text.
  const bool wasChanged = designChanged_;
  ScopeExit restore([this, keepChangeFlag, wasChanged] {
    if (keepChangeFlag) designChanged_ = wasChanged;
  });
  CScrivoEditorView* view = GetMethodEditor(true, true);
  if (view == nullptr) return false;
  if (auto* frame = dynamic_cast<CEditor*>(view->GetParentFrame())) frame->ActivateView(view);
  vorn::SetFocus(view->Pane()->hwnd);
  return true;
}

bool CProcedureManager::RunShown(bool (CProcedureDesign::*operation)()) {
  if (!ShowMethodEditor(false)) return false;
  // Looked up only after showing, because the editor may have just been made. False means either
  // that no editor could be shown or that the operation itself answered false.
  CProcedureDesign* shown = MethodEditorDesign();
  return shown != nullptr && (shown->*operation)();
}

bool CProcedureManager::AddMethod() { return RunShown(&CProcedureDesign::AddMethodSkeleton); }
bool CProcedureManager::CompileMethod() { return RunShown(&CProcedureDesign::CompileCurrentMethod); }
bool CProcedureManager::NewEventHandler() { return RunShown(&CProcedureDesign::NewMethod); }
bool CProcedureManager::LinkMethod() { return RunShown(&CProcedureDesign::LinkMethodAtCursor); }
bool CProcedureManager::UnlinkEvents() { return RunShown(&CProcedureDesign::UnlinkMethodAtCursor); }

bool CProcedureManager::EditEventHandler(ISupports* object, std::u16string_view event) {
  CProcedureDesign* d = MethodEditorDesign();
  // Opens no editor here: without a method editor the hidden editor's design does the work.
  return (d != nullptr ? d : design_.get())->EditEventHandler(object, event);
}

void CProcedureManager::FollowDesign() {
  ISupports* object = surface_ != nullptr ? surface_->DesignObject() : nullptr;
  if (design_->DesignObject() != object) design_->SetDesignObject(object);
  if (surface_ != nullptr) design_->className = surface_->DesignClassName();
}

bool CProcedureManager::LoadDesignSource(std::u16string_view fileName, std::u16string_view className) {
  std::u16string text;
  // The file is read before anything is changed, so an unreadable one leaves the present text and
  // flags as they were.
  if (!ReadEditorText(fileName, text)) return false;
  // Silences NotifySourceChanged for the whole load and gets its old value back on return.
  SaveAndRestore<bool> loading(loading_, true);
  FollowDesign();
  // The cursor that goes back onto its text is the one the user works with.
  CProcedureDesign* shown = MethodEditorDesign();
  (shown != nullptr ? shown : design_.get())->LoadDesignText(text, std::u16string(fileName), className);
  // FollowDesign took the class name from the surface; the name given by the caller replaces it
  // here.
  design_->className.assign(className);
  SettleLoadedText(HiddenView());
  design_->MarkDesignerRegion();
  // The text is now what the designer handed over, so there is no change left for it to take.
  designChanged_ = false;
  if (CScrivoEditorView* view = MethodEditor()) view->TakeDesignedFileName();
  return true;
}

bool CProcedureManager::SyncWithDesigner() {
  std::u16string text;
  if (surface_ == nullptr || !surface_->WriteDesignSource(text)) return false;
  SaveAndRestore<bool> loading(loading_, true);
  FollowDesign();
  CProcedureDesign* shown = MethodEditorDesign();
  CProcedureDesign& active = shown != nullptr ? *shown : *design_;
  // A text seen before keeps the cursor's place; a first one shows the
  // design's class.
  const bool first = hidden_->DocumentText().empty();
  // LoadDesignText below gets this same key in place of a file name, which ties the stored place
  // to the new text.
  if (!first) active.StoreSnapshot(kSyncSnapshot);
  active.LoadDesignText(text, kSyncSnapshot, design_->className);
  if (first) active.PlaceCursorOnFormClass();
  SettleLoadedText(HiddenView());
  design_->MarkDesignerRegion();
  designChanged_ = false;
  if (CScrivoEditorView* view = MethodEditor()) view->TakeDesignedFileName();
  return true;
}

bool CProcedureManager::CompileToTempFile(std::u16string* fileName) {
  CScrivoEditorView* editor = MethodEditor();
  const std::u16string temp =
      WriteTextToTempFile(editor != nullptr ? editor->Pane()->DocumentText() : hidden_->DocumentText());
  CProcedureDesign& active = Active();
  // A method editor of the second kind hands its text out uncompiled.
  if ((kind_ & kEditorKindBits) != kEditorKindMethodAlt) {
    // The compile serves as a test of the text: its object file is deleted at once, whether the
    // compile succeeded or not.
    unsigned number = 0;
    long line = 0;
    const bool compiled = CompileFileReportingError(temp, &number, &line, true);
    std::u16string objectFile = temp;
    // The name is changed in place. The comparison with temp keeps the source file from being
    // deleted when both names are the same.
    if (MakeCompiledFileName(objectFile) == 0 && objectFile != temp) DeleteFileW(objectFile.c_str());
    if (!compiled) {
      RemoveTempFile(temp);
      active.View()->Position()->firstVisibleLine =
          std::max<int32_t>(1, int32_t(line) - active.View()->VisibleRows() / 2);
      // Raised to 1 as well, since line stays 0 when the compiler reports none.
      active.View()->MoveTo(std::max<int32_t>(1, int32_t(line)), 1);
      return false;
    }
  }
  // Stored under the temporary file's name, the same kind of key that LoadDesignSource passes on
  // when a file is loaded.
  active.StoreSnapshot(temp);
  if (fileName != nullptr) *fileName = temp;
  return true;
}

void CProcedureManager::DesignRenamed() {
  if (CScrivoEditorView* view = MethodEditor()) view->TakeDesignedFileName();
}

void CProcedureManager::SourceSavedAs(const std::u16string& fileName) {
  // The surface learns the new name first, so that the method editor refreshes its own from a
  // design that has been told.
  if (surface_ != nullptr) surface_->SourceSavedAs(fileName);
  DesignRenamed();
}

std::u16string CProcedureManager::GetFileName() {
  std::u16string name = surface_ != nullptr ? surface_->DesignFileName() : std::u16string();
  return name.empty() ? std::u16string(ResourceString(kUntitledName)) : name;
}

HWND CreateEmbeddedSourceEditor(HWND parent, const std::u16string& fileName) {
  CScrivoGlobal* global = EditorGlobal();
  if (global == nullptr || parent == nullptr || !IsWindow(parent)) return nullptr;
  auto* pane = new CEmbeddedEditorPane(*global);
  RECT place{};
  GetClientRect(parent, &place);
  if (!pane->Create(CWnd::FromHandle(parent), WS_CHILD | WS_BORDER, 0, place)) {
    delete pane;
    return nullptr;
  }
  pane->View().SetClientSize(place.right, place.bottom);
  std::u16string text;
  // With no name, or with a file that cannot be read, the editor stays empty and its window is
  // returned all the same.
  if (!fileName.empty() && ReadEditorText(fileName, text)) {
    pane->View().InsertText(text.c_str());
    uint8_t hide[] = {63, 0, 35, 0};  // HideBlock, EndList: the text is not marked
    pane->View().Run(hide);
    SettleLoadedText(pane->View());
    // The insertion moved the cursor, so it is set back to the start of the text.
    pane->View().MoveTo(1, 1);
  }
  return pane->hwnd;
}

void RegisterProcedureManagers() { RegisterProcedureManagerFactory(&MakeProcedureManager); }

}  // namespace vorn::editor
