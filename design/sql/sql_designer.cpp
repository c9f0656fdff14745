/*
 * Hosts the SQL designer as an MDI frame, document and view around an editor window that comes
 * from a separately loaded library. OpenQueryDesignerWindow loads the library, opens the document,
 * has the library create the editor inside the view, then gives the document the query builder and
 * lets the view load the statement. The statement itself lives in the editor: the document fetches
 * it by message for each save or run, checks it and writes it through the builder. The view also
 * links a source editor, whose edits raise a flag and are read back when the frame is activated
 * again. The document owns both library and builder, so its destructor ends them in a fixed order.
 */
#include "design/sql/sql_designer.h"

#include <string>
#include <utility>

#include "engine/services/project_build.h"
#include "app/document_templates.h"
#include "app/file_choice.h"
#include "data/engine/data_objects.h"
#include "data/objects/query_builder.h"
#include "data/objects/query_object.h"
#include "data/objects/sql_text.h"
#include "data/workarea/data_sessions.h"
#include "data/workarea/work_areas.h"
#include "design/dialogs/help_requests.h"
#include "design/sql/add_table_dialog.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/folder_commands.h"
#include "engine/interp/message_boxes.h"
#include "engine/objects/dialog_checks.h"
#include "engine/services/app.h"
#include "engine/services/browse_form.h"
#include "forms/language/form_life.h"
#include "forms/services/form_menus.h"
#include "host/framework/doc_template.h"
#include "host/framework/win_app.h"
#include "host/os/icons.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "queryeditor/form/query_open.h"
#include "queryeditor/query_messages.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr int kSqlFileKindNumber = 32;
constexpr int32_t kSqlRecentAction = 3;
constexpr UINT kSqlHelpTopic = 9000;
constexpr UINT kSqlDesignerIcon = 7;
constexpr const char16_t* kQueryEditorLibrary = u"GRAFQUERY.DLL";

// The designer document that last took a builder, or null. TakeBuilder sets it and the document's
// destructor clears it.
CVisualSqlDoc*& CurrentSqlDesigner() {
  static CVisualSqlDoc* current = nullptr;
  return current;
}

std::u16string DesignerTitlePart() { return std::u16string(ResourceString(kSqlDesignerText)); }

void ShowSqlDesignerMessage(unsigned id) {
  AppMessageBox(ResourceString(id), DesignerTitlePart(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

VORN_IMPLEMENT_DYNCREATE(CVisualSqlWnd, CSystemMDIChildWnd)
VORN_IMPLEMENT_DYNCREATE(CVisualSqlDoc, CDocument)
VORN_IMPLEMENT_DYNCREATE(CVisualSqlView, CView)

bool IsDesignableSelect(std::u16string_view statement) {
  // Works on a lower-case copy with tabs and line breaks turned into spaces, so case and layout do
  // not matter. "SELECT\t* FROM t" passes. "select  from t" is refused because the first word
  // after the blanks is "from", and a bare "select" because nothing follows it.
  std::u16string text(statement);
  for (char16_t& c : text) c = (c == u'\t' || c == u'\n' || c == u'\r') ? u' ' : CharToLower(c);
  const size_t start = text.find_first_not_of(u' ');
  if (start == std::u16string::npos) return false;
  std::u16string_view rest = std::u16string_view(text).substr(start);
  if (!rest.starts_with(u"select ")) return false;
  // Seven is the length of "select " with its blank; what remains starts at the field list or at
  // further blanks.
  rest.remove_prefix(7);
  const size_t listStart = rest.find_first_not_of(u' ');
  if (listStart == std::u16string_view::npos) return false;
  return !rest.substr(listStart).starts_with(u"from ");
}

// Counts loads and frees of the editor library over the whole program; a load is counted only once
// the entry point is found.
QueryLibraryCounts& QueryLibraryUse() {
  static QueryLibraryCounts counts;
  return counts;
}

// ---- the frame

const MessageMapEntry CVisualSqlWnd::messageEntries[] = {
    VORN_MESSAGE(WM_QUERYENDSESSION, CVisualSqlWnd::OnQueryEndSession),
};
const MessageMap CVisualSqlWnd::messageMap{"CVisualSqlWnd", &CSystemMDIChildWnd::messageMap,
                                           CVisualSqlWnd::messageEntries};

void CVisualSqlWnd::OnUpdateFrameTitle(bool) {
  if (CDocument* document = GetActiveDocument()) SetWindowTextW(hwnd, document->GetTitle().c_str());
}

// The reread is posted, so it runs after the activation has been dealt with. It costs nothing when
// the source was not edited, as Reread checks its flag first.
void CVisualSqlWnd::OnActivationChange(bool active, CWnd*) {
  if (!active) return;
  data::ActivateWorkAreaSet(0);
  if (HWND view = vorn::GetDlgItem(hwnd, static_cast<int>(AFX_IDW_PANE_FIRST)))
    PostMessageW(view, WM_COMMAND, kSqlRereadCommand, 0);
}

bool CVisualSqlWnd::PreCreateWindow(CREATESTRUCTW& create) {
  if (!CSystemMDIChildWnd::PreCreateWindow(create)) return false;
  // If the icon cannot be loaded, the window class chosen by the base stays.
  if (HICON icon = LoadIconW(CurrentResourceHandle(), MAKEINTRESOURCEW(kSqlDesignerIcon)))
    create.lpszClass = FrameClassFor(icon);
  return true;
}

// The view answers for the frame by offering to save; with no view there is nothing to lose and
// the session may end.
LRESULT CVisualSqlWnd::OnQueryEndSession(WPARAM wParam, LPARAM lParam) {
  HWND view = vorn::GetDlgItem(hwnd, static_cast<int>(AFX_IDW_PANE_FIRST));
  return view ? SendMessageW(view, WM_QUERYENDSESSION, wParam, lParam) : 1;
}

// ---- the document

const MessageMapEntry CVisualSqlDoc::messageEntries[] = {
    VORN_COMMAND(kSqlSaveCommand, CVisualSqlDoc::OnSaveCommand),
    VORN_COMMAND(kSqlSaveAsCommand, CVisualSqlDoc::OnSaveAsCommand),
    VORN_COMMAND(kSqlSaveCloseCommand, CVisualSqlDoc::OnSaveCloseCommand),
    VORN_COMMAND(kSqlRunCommand, CVisualSqlDoc::OnRunCommand),
    VORN_COMMAND(kSqlHelpCommand, CVisualSqlDoc::OnHelpCommand),
    VORN_UPDATE(kSqlDesignModeCommand, CVisualSqlDoc::OnUpdateDesignMode),
};
const MessageMap CVisualSqlDoc::messageMap{"CVisualSqlDoc", &CDocument::messageMap, CVisualSqlDoc::messageEntries};

CVisualSqlDoc::~CVisualSqlDoc() {
  // A newer designer may have taken the place already, so only this document's own entry is
  // cleared.
  if (CurrentSqlDesigner() == this) CurrentSqlDesigner() = nullptr;
  // The builder tells the Designer objects; the library goes last, after
  // every window it made.
  builder_.reset();
  if (library_) {
    FreeLibrary(library_);
    ++QueryLibraryUse().frees;
  }
}

CVisualSqlDoc* CVisualSqlDoc::Current() { return CurrentSqlDesigner(); }

// The callback holds a bare pointer to this document, which is valid because the document owns the
// builder. It returns the chosen name, or an empty string when the user cancels.
void CVisualSqlDoc::TakeBuilder(std::unique_ptr<data::CQueryBuilder> builder) {
  builder_ = std::move(builder);
  if (builder_) builder_->askFileName = [this] { return AskFileName() ? builder_->fileName : std::u16string(); };
  CurrentSqlDesigner() = this;
}

CVisualSqlView* CVisualSqlDoc::View() const {
  for (CView* view : Views())
    if (auto* sql = dynamic_cast<CVisualSqlView*>(view)) return sql;
  return nullptr;
}

// Asks the editor for the length, then for the text. The buffer has one zeroed byte more than the
// length, so a statement of 20 bytes gets 21, and the text is cut at the first zero byte. No
// editor or no text gives an empty string, which callers take as an empty query.
std::u16string CVisualSqlDoc::GetSqlText() {
  if (!editor_) return {};
  const LRESULT n = SendMessageW(editor_, queryeditor::GQM_GETSQL, queryeditor::kGetSqlLength, 0);
  if (n <= 0) return {};
  std::string buffer(static_cast<size_t>(n) + 1, '\0');
  SendMessageW(editor_, queryeditor::GQM_GETSQL, queryeditor::kGetSqlCopy, reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(buffer.find('\0'));
  return Utf8ToUtf16(buffer);
}

// Replaces the editor's statement and tells it where the tables are. A query without a builder, or
// on the default database, is located by the current directory; otherwise by the database name.
// Without a database the driver is empty and the handle 0.
void CVisualSqlDoc::LoadSql(std::u16string_view text) {
  if (!editor_) return;
  data::CDatabase* database = builder_ ? builder_->Database() : nullptr;
  const bool local = !builder_ || builder_->DatabaseIsDefault();
  // The editor's 8-bit copies, which live for the call.
  const std::string narrowText = Utf16ToUtf8(text);
  const std::string location = Utf16ToUtf8(local || !database ? CurrentDirectoryText() : database->databaseName);
  const std::string driver = database ? Utf16ToUtf8(database->driverName) : std::string();
  queryeditor::GqmSourceRecord record{narrowText.c_str(), location.c_str(), driver.c_str(),
                                      database ? static_cast<uintptr_t>(database->handle) : 0};
  // The send returns only after the editor has handled the record, so the pointers into the local
  // strings stay good.
  SendMessageW(editor_, queryeditor::GQM_LOADSQL, queryeditor::kLoadSqlText, reinterpret_cast<LPARAM>(&record));
}

// Only the statement that the parser finds in the text is judged. Empty text fails without
// parsing, and every failure shows the same message.
bool CVisualSqlDoc::ValidateSql(std::u16string_view text) {
  bool valid = false;
  if (!text.empty()) {
    data::CSqlParse parse;
    parse.Scan(text, false);
    valid = IsDesignableSelect(parse.Statement());
  }
  if (!valid) ShowSqlDesignerMessage(kSqlInvalidText);
  return valid;
}

// The title is the file's name without its folder and with a capital first letter, then " - " and
// the designer's name. The frames copy the document title, so they are refreshed after it is set.
void CVisualSqlDoc::UpdateTitle(std::u16string_view fileName) {
  std::u16string title = fileName.empty() ? std::u16string(ResourceString(kSqlUntitledText))
                                          : UpperFirstChar(fileName.substr(GetFileNamePart(fileName)));
  SetTitle(title + u" - " + DesignerTitlePart());
  for (CView* view : Views())
    if (auto* frame = dynamic_cast<CFrameWnd*>(view->GetParentFrame())) frame->OnUpdateFrameTitle(true);
}

// Cancelling leaves the builder's old file name untouched.
bool CVisualSqlDoc::AskFileName() {
  CFileTypeList kinds;
  kinds.Add(kSqlFileKindNumber);
  CVisualSqlView* view = View();
  const std::u16string name =
      ChooseFileOfKinds(view ? view->hwnd : nullptr, std::u16string(ResourceString(kSqlAskFileTitle)), kinds, true);
  if (name.empty()) return false;
  if (builder_) builder_->fileName = name;
  return true;
}

// Callers have already validated the text and cleared the modified flag; the error branch has to
// raise that flag again. The recent list and the open project learn of the file only after a
// successful write.
bool CVisualSqlDoc::WriteText(const std::u16string& text) {
  if (!builder_) return false;
  try {
    if (!data::SaveQueryBuilderSql(*builder_, text)) return false;
  } catch (const RuntimeError& e) {
    // The designer stays open and modified with the error said.
    SetModifiedFlag(true);
    ShowErrorText(e.number, e.argument);
    return false;
  }
  RecentListManager().AddFile(builder_->fileName, kSqlFileKindNumber, kSqlRecentAction);
  AddFileToOpenProject(builder_->fileName);
  return true;
}

// Unlike Save, this neither asks for a name here nor clears the modified flag or changes the
// title.
bool CVisualSqlDoc::WriteSqlFile() {
  const std::u16string text = GetSqlText();
  if (!ValidateSql(text)) return false;
  return WriteText(text);
}

// The statement is checked before a name is asked for, so a refused one never brings up the file
// dialog. The text is handed back so that the caller writes exactly what was checked.
bool CVisualSqlDoc::ReadyToSave(bool askName, std::u16string& text) {
  text = GetSqlText();
  if (!ValidateSql(text)) return false;
  if (askName || !builder_ || builder_->fileName.empty()) return AskFileName();
  return true;
}

bool CVisualSqlDoc::Save(bool askName) {
  std::u16string text;
  if (!ReadyToSave(askName, text)) return false;
  // Cleared before the write, because WriteText sets it again when an error is raised; clearing it
  // afterwards without looking at the result would lose that.
  SetModifiedFlag(false);
  if (!WriteText(text)) return false;
  UpdateTitle(builder_->fileName);
  return true;
}

// The document closes only when the write succeeded, so a failed save keeps the statement on
// screen.
bool CVisualSqlDoc::SaveAndClose() {
  std::u16string text;
  if (!ReadyToSave(false, text)) return false;
  SetModifiedFlag(false);
  if (!WriteText(text)) return false;
  OnCloseDocument();
  return true;
}

// Saves first, then runs the same text that was saved. A failed check, a cancelled name or a
// failed write stops it before anything is executed.
bool CVisualSqlDoc::Run() {
  std::u16string text;
  if (!ReadyToSave(false, text)) return false;
  SetModifiedFlag(false);
  if (!WriteText(text)) return false;
  // The builder exists here, since WriteText fails without one. A builder with no database falls
  // back to the session's current or default one.
  data::CDatabase* database = builder_->Database();
  if (!database) {
    data::CDbSession* session = data::CurrentWorkAreaSet().Session();
    database = session ? session->CurrentOrDefaultDatabase() : nullptr;
  }
  try {
    // Thrown inside the try, so a missing database is reported in the same way as an error from
    // the statement.
    if (!database) ThrowRuntimeError(244);
    // The answer opens in the lowest free work area, which the browse shows.
    data::ExecuteSqlThroughQuery(*database, text, data::kQueryPlain, nullptr, data::kQueryToWorkArea, -1);
    BrowseFormRequest request;
    request.statement = u"BROWSE";
    request.layout = kBrowseLayoutGrid;
    OpenBrowseForm(request);
  } catch (const RuntimeError& e) {
    // Saved, but not run: the designer stays for the statement to be mended.
    ShowErrorText(e.number, e.argument);
    return false;
  }
  OnCloseDocument();
  return true;
}

void CVisualSqlDoc::OnHelpCommand() { InvokeHelp(kHelpTopic, kSqlHelpTopic); }

void CVisualSqlDoc::OnUpdateDesignMode(CommandUpdate* update) {
  update->Enable(true);
  update->SetRadio(true);
}

// True means the caller may go on and close: nothing was modified, the changes were discarded
// (answer 3), or they were saved (answer 2). Any other answer, a refused statement or a cancelled
// file name returns false and keeps the designer.
bool CVisualSqlDoc::SaveModified() {
  if (!IsModified()) return true;
  const std::u16string name = builder_ && !builder_->fileName.empty() ? builder_->fileName
                                                                       : std::u16string(ResourceString(kSqlUntitledText));
  const int answer = AskSaveChanges(name, DesignerTitlePart(), false);
  if (answer == 3) {
    SetModifiedFlag(false);
    return true;
  }
  if (answer != 2) return false;
  std::u16string text;
  if (!ReadyToSave(false, text)) return false;
  SetModifiedFlag(false);
  return WriteText(text);
}

bool CVisualSqlDoc::CanCloseFrame(CFrameWnd* frame) { return CDocument::CanCloseFrame(frame); }

// The flag makes a repeated or nested call return at once. The editor is closed and forgotten
// before the base closes the document, so later requests for the text find no window.
void CVisualSqlDoc::OnCloseDocument() {
  if (closed_) return;
  closed_ = true;
  if (editor_ && IsWindow(editor_)) SendMessageW(editor_, WM_CLOSE, 0, 0);
  editor_ = nullptr;
  CDocument::OnCloseDocument();
}

// ---- the view

const MessageMapEntry CVisualSqlView::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CVisualSqlView::OnSize),
    VORN_MESSAGE(WM_DESTROY, CVisualSqlView::OnDestroy),
    VORN_MESSAGE(WM_ERASEBKGND, CVisualSqlView::OnEraseBackground),
    VORN_MESSAGE(queryeditor::GQM_REGISTEREDIT, CVisualSqlView::OnRegisterEdit),
    VORN_MESSAGE(queryeditor::GQM_MODIFIED, CVisualSqlView::OnQueryModified),
    VORN_MESSAGE(WM_QUERYENDSESSION, CVisualSqlView::OnQueryEndSession),
    VORN_COMMAND(kSqlAddTableCommand, CVisualSqlView::OnAddTableCommand),
    VORN_COMMAND(kSqlRereadCommand, CVisualSqlView::OnRereadCommand),
    VORN_COMMAND(kSqlShowSourceCommand, CVisualSqlView::OnShowSourceCommand),
};
const MessageMap CVisualSqlView::messageMap{"CVisualSqlView", &CView::messageMap, CVisualSqlView::messageEntries};

LRESULT CVisualSqlView::OnDestroy(WPARAM, LPARAM) {
  // The source editor goes while the designer's windows still stand.
  if (sourceManager_) std::exchange(sourceManager_, nullptr)->Release();
  return Default();
}

CVisualSqlView::~CVisualSqlView() {
  // Covers a view whose WM_DESTROY handler did not run.
  if (sourceManager_) std::exchange(sourceManager_, nullptr)->Release();
  // The edits of a window already gone are only forgotten.
  for (std::unique_ptr<CTEdit>& edit : edits_)
    if (edit->hwnd && !IsWindow(edit->hwnd)) edit->Detach();
  edits_.clear();
}

CVisualSqlDoc* CVisualSqlView::Document() const { return dynamic_cast<CVisualSqlDoc*>(GetDocument()); }

// Can be called before the editor exists, as a WM_SIZE may come first; it then does nothing, and
// AttachQuery fits the editor later.
void CVisualSqlView::FitEditor() {
  CVisualSqlDoc* doc = Document();
  HWND editor = doc ? doc->EditorWindow() : nullptr;
  if (!editor) return;
  RECT r{};
  GetClientRect(&r);
  vorn::SetWindowPos(editor, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_SHOWWINDOW);
}

// Needs the document to have its editor window and builder already, because the fitting and the
// loading go through them. The builder pointer is only borrowed. The frame is placed before the
// editor is fitted, so the editor takes the final size.
void CVisualSqlView::AttachQuery(data::CQueryBuilder* builder, const std::u16string& fileName, const RECT* placement) {
  CVisualSqlDoc* doc = Document();
  if (!doc) return;
  if (placement)
    if (CWnd* frame = GetParentFrame())
      vorn::SetWindowPos(frame->hwnd, nullptr, placement->left, placement->top, placement->right - placement->left,
                   placement->bottom - placement->top, SWP_NOZORDER | SWP_SHOWWINDOW);
  doc->UpdateTitle(fileName);
  FitEditor();
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  // A name whose file is not there counts as a new query too: it gets the add-table dialog and no
  // statement is loaded.
  const bool exists = !fileName.empty() && FileExists(fileName);
  // A new query starts with the add-table dialog, once the window is up.
  if (!exists) PostMessage(WM_COMMAND, kSqlAddTableCommand);
  if (exists && builder) {
    doc->LoadSql(builder->sqlText);
    RecentListManager().AddFile(fileName, kSqlFileKindNumber, kSqlRecentAction);
  }
  // The source editor takes the statement; its window opens beside the
  // designer when the setting says so.
  if (IProcedureDesign* source = SourceEditor()) {
    // While this is set, SourceChanged ignores what the source editor reports, so filling it here
    // does not look like an edit by the user.
    busy_ = true;
    source->SyncWithDesigner();
    source->GetMethodEditorFor(GetFormDesignerMethodEditor() != 0, false);
    busy_ = false;
  }
}

// ---- the view as a design surface

ISupports* CVisualSqlView::QueryInterface(int id) {
  // The view answers for the design surface itself and passes procedure requests to the manager
  // only if one already exists; asking does not create it.
  if (id == kIidDesignSurface) return static_cast<IDesignSurface*>(this);
  if ((id == kIidProcedureCommands || id == kIidProcedureManager) && sourceManager_)
    return sourceManager_->QueryInterface(id);
  return nullptr;
}

std::u16string& CVisualSqlView::FileNameBuffer() {
  CVisualSqlDoc* doc = Document();
  // Refreshed from the builder at each call. The caller gets a reference to the view's own copy,
  // so writing to it does not rename the query.
  fileNameBuffer_ = doc && doc->Builder() ? doc->Builder()->fileName : std::u16string();
  return fileNameBuffer_;
}

void CVisualSqlView::SetModified(bool modified) {
  if (CVisualSqlDoc* doc = Document()) doc->SetModifiedFlag(modified);
}

RECT CVisualSqlView::SurfaceWindowRect() {
  // Stays all zero when there is no frame window.
  RECT place{};
  if (CWnd* frame = GetParentFrame(); frame && frame->hwnd) ::vorn::GetWindowRect(frame->hwnd, &place);
  return place;
}

CDocTemplate* CVisualSqlView::SurfaceTemplate(int) {
  CDocument* doc = GetDocument();
  return doc ? doc->GetDocTemplate() : nullptr;
}

bool CVisualSqlView::RouteCommand(UINT id) {
  if (!hwnd) return false;
  // Sent, so the command has been handled on return. True means only that the view had a window to
  // send it to.
  SendMessageW(hwnd, WM_COMMAND, id, 0);
  return true;
}

bool CVisualSqlView::SaveSource() {
  CVisualSqlDoc* doc = Document();
  return doc && doc->Save(false);
}

void CVisualSqlView::ActivateDesignWindow() {
  if (auto* frame = dynamic_cast<CMDIChildWnd*>(GetParentFrame())) frame->MDIActivate();
}

IProcedureDesign* CVisualSqlView::SourceEditor() {
  if (!sourceManager_) {
    // The link is given its view before the manager is created, because its methods use that
    // pointer without a check. The manager is made on first use and then kept until the view goes.
    source_.view = this;
    sourceManager_ = CreateProcedureManager(&source_, false);
  }
  return sourceManager_ ? QueryAs<IProcedureDesign>(sourceManager_, kIidProcedureManager) : nullptr;
}

std::u16string CVisualSqlView::SourceLink::DesignFileName() {
  CVisualSqlDoc* doc = view->Document();
  return doc && doc->Builder() ? doc->Builder()->fileName : std::u16string();
}

bool CVisualSqlView::SourceLink::WriteDesignSource(std::u16string& text) {
  CVisualSqlDoc* doc = view->Document();
  if (!doc) return false;
  // Takes the text from the editor rather than the file, so unsaved changes are included.
  text = doc->GetSqlText();
  return true;
}

void CVisualSqlView::SourceLink::ActivateDesigner() { view->ActivateDesignWindow(); }

void CVisualSqlView::SourceLink::SourceChanged(uint32_t flags) {
  // The view's own loading is no edit of the user's.
  if ((flags & 0x1) && !(flags & 0x80) && !view->busy_) view->sourceChanged = true;
}

LRESULT CVisualSqlView::OnSize(WPARAM, LPARAM) {
  FitEditor();
  return 0;
}

// Keeps a wrapper for each edit control the editor announces, held until the view is destroyed. If
// subclassing fails the wrapper is dropped at once; the answer is 1 in every case.
LRESULT CVisualSqlView::OnRegisterEdit(WPARAM wParam, LPARAM) {
  HWND edit = reinterpret_cast<HWND>(wParam);
  if (!edit || !IsWindow(edit)) return 1;
  auto control = std::make_unique<CTEdit>();
  if (control->SubclassWindow(edit)) edits_.push_back(std::move(control));
  return 1;
}

LRESULT CVisualSqlView::OnQueryModified(WPARAM, LPARAM) {
  if (CVisualSqlDoc* doc = Document()) doc->SetModifiedFlag(true);
  // The callback may touch the source editor, and the busy mark keeps that from being taken for a
  // user's edit.
  if (changed) {
    busy_ = true;
    changed();
    busy_ = false;
  }
  return 1;
}

LRESULT CVisualSqlView::OnQueryEndSession(WPARAM, LPARAM) {
  CVisualSqlDoc* doc = Document();
  return !doc || doc->SaveModified() ? 1 : 0;
}

void CVisualSqlView::AddTables() {
  CVisualSqlDoc* doc = Document();
  if (!doc || !doc->EditorWindow() || !doc->Builder()) return;
  // An empty statement is what makes a query new, and only a new one may still choose its location
  // freely.
  const bool newQuery = doc->GetSqlText().empty();
  CVisualSqlAddTableDialog dialog(doc->EditorWindow(), doc->Builder()->Database(), newQuery, this);
  dialog.DoModal();
  // Done while the dialog object still holds its reference to the database. It applies however the
  // dialog was closed, since the location may have been changed without adding a table.
  doc->Builder()->SetDatabase(dialog.Database());
}

void CVisualSqlView::Reread() {
  // The source editor's copy of the statement is what changed; nothing
  // else is read back.
  if (!sourceChanged) return;
  sourceChanged = false;
  CVisualSqlDoc* doc = Document();
  IProcedureDesign* source = SourceEditor();
  if (!doc || !source) return;
  std::u16string file;
  // When the source cannot be compiled to a file, its window is brought up and the designer keeps
  // its statement.
  if (!source->CompileToTempFile(&file)) {
    source->ShowMethodEditor(true);
    return;
  }
  data::CSqlParse parse;
  // Here the parser is given a file name, not the text itself, so the temporary file may be
  // deleted only after the scan.
  parse.Scan(file, true);
  DeleteFileW(file.c_str());
  const std::u16string edited = parse.Statement();
  if (edited.empty()) return;
  // A statement the editor refuses leaves the one it had.
  const std::u16string kept = doc->GetSqlText();
  busy_ = true;
  doc->LoadSql(edited);
  // An empty editor after loading is the sign of refusal; the earlier statement is then loaded
  // again, unless there was none.
  if (doc->GetSqlText().empty() && !kept.empty()) doc->LoadSql(kept);
  busy_ = false;
}

void CVisualSqlView::OnShowSourceCommand() {
  busy_ = true;
  if (IProcedureDesign* source = SourceEditor()) source->ShowMethodEditor(false);
  busy_ = false;
}

// ---- opening

void OpenQueryDesignerWindow(std::unique_ptr<data::CQueryBuilder> builder) {
  HMODULE library = LoadLibraryW(kQueryEditorLibrary);
  if (!library) ThrowRuntimeError(305, kQueryEditorLibrary);
  // A library without its entry point counts as missing.
  auto open = reinterpret_cast<QueryOpenFunction>(GetProcAddress(library, "QueryOpen"));
  if (!open) {
    // Not counted as a free, since the load is counted only below.
    FreeLibrary(library);
    ThrowRuntimeError(305, kQueryEditorLibrary);
  }
  ++QueryLibraryUse().loads;
  // The designer is a window of the application frame.
  if (!MainFrame()) {
    FreeLibrary(library);
    ++QueryLibraryUse().frees;
    RefuseWithoutFrame();
  }
  CDocTemplate* designerTemplate = nullptr;
  if (CWinApp* app = CurrentWinApp())
    for (CommandTarget* target : app->documentTemplates)
      if (auto* t = dynamic_cast<CDocTemplate*>(target);
          t && t->resourceId == kSqlDesignerTemplate && t->documentClass == VORN_RUNTIME_CLASS(CVisualSqlDoc))
        designerTemplate = t;
  // Opened without a file name, so the framework makes an empty document with its frame and view;
  // the query is attached further down.
  auto* doc = designerTemplate ? dynamic_cast<CVisualSqlDoc*>(designerTemplate->OpenDocumentFile(nullptr)) : nullptr;
  if (!doc) {
    FreeLibrary(library);
    ++QueryLibraryUse().frees;
    RaiseNotAvailable(u"SQL designer window");
  }
  doc->SetLibrary(library);
  CVisualSqlView* view = doc->View();
  const std::string fileName8 = Utf16ToUtf8(builder->fileName), database8 = Utf16ToUtf8(builder->HeaderDatabaseName());
  HWND editor = view ? open(view->hwnd, fileName8.c_str(), database8.c_str()) : nullptr;
  if (!editor) {
    // The document has the library by now, so closing it is the clean-up and freeing the library
    // here as well would be one free too many.
    doc->OnCloseDocument();
    ThrowRuntimeError(305, kQueryEditorLibrary);
  }
  doc->SetEditorWindow(editor);
  // The pointer, name and placement are taken before the move, which leaves the local builder
  // empty.
  data::CQueryBuilder* attached = builder.get();
  const std::u16string fileName = attached->fileName;
  const std::optional<RECT> placement = attached->placement;
  doc->TakeBuilder(std::move(builder));
  view->AttachQuery(attached, fileName, placement ? &*placement : nullptr);
}

namespace {

struct SqlDesignerHost final : data::IQueryDesignerHost {
  // True means no designer is in the way any more; false means the user kept the open one or its
  // save did not go through.
  bool CloseOpenDesigner() override {
    CVisualSqlDoc* open = CVisualSqlDoc::Current();
    if (!open) return true;
    if (!open->SaveModified()) return false;
    open->OnCloseDocument();
    return true;
  }
  void OpenDesigner(std::unique_ptr<data::CQueryBuilder> builder) override {
    OpenQueryDesignerWindow(std::move(builder));
  }
};

}  // namespace

void RegisterSqlDesigner() {
  // Static, because the data layer is given its address and may call it long after this function
  // has returned.
  static SqlDesignerHost host;
  data::RegisterQueryDesignerHost(&host);
  RegisterTemplateClasses(kSqlDesignerTemplate, VORN_RUNTIME_CLASS(CVisualSqlDoc), VORN_RUNTIME_CLASS(CVisualSqlWnd),
                          VORN_RUNTIME_CLASS(CVisualSqlView));
}

}  // namespace vorn
