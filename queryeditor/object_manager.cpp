/*
 * Keeps one query statement in step with the windows, grids and panels that show and edit it.
 * Child views send GQM messages; Dispatch finds the handler in a table, the handler changes the
 * statement first, then the matching view, and most end in QueryChanged, which tells the host. In
 * the other direction LoadSQL parses a text into a fresh statement and QueryToGUI rebuilds the
 * views from it. The list of projectors is shared by nearly all of this: entry n-1 stands for
 * projection row n and must follow the statement's own order.
 */
#include "queryeditor/object_manager.h"

#include <algorithm>
#include <filesystem>

#include "host/os/common_dialogs.h"
#include "host/os/dialogs.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/message_queue.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "queryeditor/dm_join.h"
#include "queryeditor/dm_table.h"
#include "queryeditor/query_levels.h"
#include "queryeditor/query_windows.h"
#include "queryeditor/sql_error_form.h"
#include "vxe/database.h"
#include "vxe/result_codes.h"

namespace vorn::queryeditor {
namespace {

constexpr const char16_t* kManagerClass = u"TQryObjectManager";
// Label and pattern pairs, each part ended by a NUL. The dialog needs a second NUL after the last
// pair, and the literal's own terminator supplies it.
constexpr const char16_t* kQueryFileFilter = u"SQL Files (*.sql)\0*.SQL\0Text Files (*.txt)\0*.TXT\0";

// The user's answer is not returned, so the extra buttons make no difference to the caller.
void ErrorBox(HWND owner, const char16_t* text, UINT buttons = MB_OK) {
  MessageBoxW(owner, text, u"Error", buttons | MB_ICONHAND);
}

// Window updates of one window held back for one operation, released on
// every path.
class UpdateLock {
 public:
  // Only one window at a time can be locked. When a lock is already held, as when OnSetSQL calls
  // LoadSQL, the inner call fails, locked_ stays false, and the inner object leaves the outer lock
  // in place.
  explicit UpdateLock(HWND hwnd) : locked_(hwnd && LockWindowUpdate(hwnd)) {}
  ~UpdateLock() {
    if (locked_) LockWindowUpdate(nullptr);
  }
  // A copy would release the same lock a second time, perhaps while someone else holds a new one.
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

 private:
  bool locked_;
};

// Asks the engine for a description of the name. An empty or unknown name gives false and leaves
// driver untouched, so callers set their own default; an alias without a type counts as STANDARD.
bool IsEngineAlias(const std::string& name, std::string& driver) {
  vxe::DatabaseDescRecord desc;
  if (name.empty() || vxe::DatabaseDesc(name, desc) != vxe::kOk) return false;
  driver = desc.type.empty() ? "STANDARD" : desc.type;
  return true;
}

// Walks a list whose address came in a message parameter. A null parameter counts as an empty
// list, and each item is handed on by value.
template <typename List, typename F>
void EachOf(WPARAM wParam, F each) {
  if (auto* list = reinterpret_cast<List*>(wParam))
    for (auto item : *list) each(item);
}

}  // namespace

// One row per message: the handler, and whether the result starts at -1
// (a failed store that the sending grid must see).
struct TQryObjectManager::Row {
  UINT message;
  // All handlers share this signature so that one table can hold them; the last argument is the
  // message result, which the handler may overwrite.
  void (TQryObjectManager::*handler)(WPARAM, LPARAM, LRESULT&);
  bool failedFirst;
};

//  message                 handler                                     starts at -1
const TQryObjectManager::Row TQryObjectManager::kMessageTable[] = {
    {GQM_CHANGED, &TQryObjectManager::OnChanged, false},                      // 0x8001
    {GQM_PROJECTFIELD, &TQryObjectManager::OnProjectField, false},            // 0x8002
    {GQM_UNPROJECTFIELD, &TQryObjectManager::OnUnprojectField, false},        // 0x8003
    {GQM_REMOVETABLE, &TQryObjectManager::OnRemoveTable, false},              // 0x8004
    {GQM_ADDJOIN, &TQryObjectManager::OnAddJoin, true},                       // 0x8005
    {GQM_DELETEJOIN, &TQryObjectManager::OnDeleteJoin, false},                // 0x8006
    {GQM_SELECTROW, &TQryObjectManager::OnSelectRow, true},                   // 0x8007
    {GQM_WHEREROW, &TQryObjectManager::OnWhereRow, true},                     // 0x8008
    {GQM_GROUPBYADD, &TQryObjectManager::OnGroupByAdd, false},                // 0x8009
    {GQM_GROUPBYREMOVE, &TQryObjectManager::OnGroupByRemove, false},          // 0x800A
    {GQM_ORDERBYADD, &TQryObjectManager::OnOrderByAdd, false},                // 0x800B
    {GQM_ORDERBYREMOVE, &TQryObjectManager::OnOrderByRemove, false},          // 0x800C
    {GQM_HAVINGROW, &TQryObjectManager::OnHavingRow, true},                   // 0x800D
    {GQM_JOINROW, &TQryObjectManager::OnJoinRow, true},                       // 0x800E
    {GQM_ORDERBYADDLIST, &TQryObjectManager::OnOrderByAddList, false},        // 0x8010
    {GQM_ORDERBYREMOVELIST, &TQryObjectManager::OnOrderByRemoveList, false},  // 0x8011
    {GQM_GROUPBYADDLIST, &TQryObjectManager::OnGroupByAddList, false},        // 0x8012
    {GQM_GROUPBYREMOVELIST, &TQryObjectManager::OnGroupByRemoveList, false},  // 0x8013
    {GQM_SETSQL, &TQryObjectManager::OnSetSQL, false},                        // 0x8014
    {GQM_RUNQUERY, &TQryObjectManager::OnRunQuery, false},                    // 0x8015
    {GQM_ORDERDESC, &TQryObjectManager::OnOrderDesc, false},                  // 0x8016
    {GQM_ORDERASC, &TQryObjectManager::OnOrderAsc, false},                    // 0x8017
    {GQM_ORDERUP, &TQryObjectManager::OnOrderUp, false},                      // 0x8018
    {GQM_ORDERDOWN, &TQryObjectManager::OnOrderDown, false},                  // 0x8019
    {GQM_RENAMEALIAS, &TQryObjectManager::OnRenameAlias, false},              // 0x801A
};

// Without an owner the client rectangle stays zero and the window becomes an empty popup instead
// of a child. The object's pointer is stored after creation, so messages sent during creation get
// default handling. The panel comes last because it needs the window as its parent and as the
// target of its messages.
TQryObjectManager::TQryObjectManager(HWND owner) : owner_(owner), statement_(std::make_unique<TQStatement>()) {
  RegisterQueryWindowClass(kManagerClass, &TQryObjectManager::WindowProc, 0);
  RECT client{};
  if (owner) GetClientRect(owner, &client);
  hwnd_ = CreateWindowExW(0, kManagerClass, u"", (owner ? WS_CHILD : WS_POPUP) | WS_VISIBLE, 0, 0, client.right,
                          client.bottom, owner, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  panel_ = std::make_unique<TDataModelPanel>(this);
  panel_->Create(hwnd_);
  panel_->QueryHost = hwnd_;
}

// The order matters: the query is reset while panel and grids still exist, and the panel goes
// before the databases are closed. The window loses its pointer to this object before it is
// destroyed, so its last messages cannot reach a half-destroyed manager. An exception must not
// leave a destructor, hence the catch.
TQryObjectManager::~TQryObjectManager() {
  try {
    ResetQuery();
  } catch (const std::exception&) {
    // Going anyway: what could not be reset goes with the manager.
  }
  if (WhereGrid) WhereGrid->DropBlockPanel();
  if (HavingGrid) HavingGrid->DropBlockPanel();
  panel_.reset();
  for (auto& d : ownDatabases_) {
    // The session holds bare pointers to the databases made in DatabaseByName. Each is withdrawn
    // before it is closed, so that nobody finds a dead one by name.
    auto& list = QuerySession().Databases;
    list.erase(std::remove(list.begin(), list.end(), d.get()), list.end());
    if (d->Handle) vxe::CloseDatabase(d->Handle);
  }
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// The callback keeps a bare pointer to the manager, so the box must not report clicks after the
// manager is gone. A null box detaches the view, and ToggleOuter then does nothing.
void TQryObjectManager::SetLeftOuter(ICheckBoxView* box) {
  leftOuter_ = box;
  if (box) box->SetOnClick([this] { LeftOuterClick(); });
}

void TQryObjectManager::SetRightOuter(ICheckBoxView* box) {
  rightOuter_ = box;
  if (box) box->SetOnClick([this] { RightOuterClick(); });
}

void TQryObjectManager::SetDistinct(bool on) {
  statement_->SetDistinct(on);
  QueryChanged();
}

// Frees the old statement before making the new one. Callers clear the views with PurgeGUI first,
// and the criteria grids must be bound again afterwards, which AddTable and QueryToGUI do.
void TQryObjectManager::NewStatement() {
  statement_.reset();
  statement_ = std::make_unique<TQStatement>();
}

void TQryObjectManager::FreeProjectors() {
  while (!projectors_.empty()) projectors_.pop_back();
}

// Databases opened by the manager stay open here, since only the list of those in use is emptied;
// the destructor closes them.
void TQryObjectManager::ResetQuery() {
  SetPage(0);
  PurgeGUI();
  FreeProjectors();
  dbList_.clear();
  NewStatement();
  lastKnownSQL_.clear();
  lastGoodSQL_.clear();
  RefreshGroupByPanel();
  RefreshOrderByPanel();
  QueryChanged();
  fileName_.clear();
  // Must follow QueryChanged, which sets the flag to true.
  modified_ = false;
}

void TQryObjectManager::ShowPageControl() {
  if (notebook) notebook->SetVisible(true);
}

// Adds the table to the statement first and gives it a window only if that worked. For an engine
// alias the database name comes from the database object, or from source when there is none. Any
// other source is taken as the database name itself, with the STANDARD driver. Returns null when
// the statement refuses the table, before any window is made.
TdmTable* TQryObjectManager::AddTable(TDatabase* database, const std::string& source, const std::string& tableName) {
  std::string driver, databaseName;
  const bool alias = IsEngineAlias(source, driver);
  if (alias) databaseName = database ? database->DatabaseName : source;
  else driver = "STANDARD";
  const std::string tableAlias = panel_->MakeTableAlias(tableName, driver, false);
  qstmt::QTable* table = nullptr;
  if (statement_->AddStatementTable(database, tableName, table, tableAlias, driver, databaseName) != 0 || !table)
    return nullptr;
  if (!alias) {
    databaseName = source;
    // Called for its effect: it enters the database in the list of those in use. The result is
    // ignored, so a failed connection does not stop the window from appearing.
    DatabaseByName(source);
  }
  POINT origin{0, 0};
  TdmTable* window =
      panel_->AddTableWindow(tableName, databaseName, table, origin, tableAlias, TQStatement::TableDriverOf(table));
  ShowPageControl();
  // The grids may still be bound to an earlier statement, or to none, so they are bound each time
  // a table arrives.
  if (WhereGrid) WhereGrid->Bind(statement_.get());
  if (HavingGrid) HavingGrid->Bind(statement_.get());
  if (ProjectionGrid) ProjectionGrid->Bind(statement_.get());
  QueryChanged();
  return window;
}

// Replaces the whole query by the parsed text and returns whether the result is valid. An invalid
// text leaves the views purged and the last good text as it was. If the parser throws, the old
// statement is already gone, but lastGoodSQL_ still holds its text for a revert.
bool TQryObjectManager::LoadSQL(TDatabase* database, const std::string& sql) {
  UpdateLock lock(owner_ ? owner_ : hwnd_);
  // Held across the purge so that a text that fails to parse cannot cost the user the last good
  // one.
  const std::string good = lastGoodSQL_;
  PurgeGUI();
  lastGoodSQL_ = good;
  NewStatement();
  statement_->SetSQL(database, sql);
  lastKnownSQL_ = sql;
  const bool valid = statement_->IsValid();
  if (valid) {
    QueryToGUI();
    lastGoodSQL_ = sql;
  }
  // A loaded text counts as a change; only an empty one leaves the query unmodified.
  modified_ = !sql.empty();
  return valid;
}

// Links a projector with the window of its table and marks the field there as projected. A
// projector without a table has nothing to mark and is passed over. A table without a window means
// that statement and panel have drifted apart, which is raised as an error.
void TQryObjectManager::TieToWindow(TProjector* projector) {
  if (!projector || !projector->Table) return;
  TdmTable* window = panel_->TableByInterface(projector->Table);
  if (!window) throw EQueryError("Error: We have an interface to a table that's not in the data model!");
  projector->TableWindow = window;
  window->SetProjected(projector->FieldNumber, projector, true);
  InvalidateRect(window->Handle(), nullptr, kTrue);
}

// Builds the views from the statement in the order of their needs: table windows first, then
// projectors, which TieToWindow links to those windows, then joins, which run between them. The
// statement counts tables and projectors from 1. The caller must have purged the views beforehand.
void TQryObjectManager::QueryToGUI() {
  if (WhereGrid) WhereGrid->Bind(statement_.get());
  if (HavingGrid) HavingGrid->Bind(statement_.get());
  const uint16_t tables = statement_->TableCount();
  for (uint16_t i = 1; i <= tables; ++i) {
    qstmt::QTable* t = statement_->GetTable(i);
    if (!t) RaiseAssertion("ASSERT @ TqryObjectManager.QueryToGUI: Null table obj", __LINE__, "QOBJMGR");
    std::string alias = TQStatement::TableAliasOf(t);
    std::string databaseName = TQStatement::TableDatabaseOf(t);
    const std::string driver = TQStatement::TableDriverOf(t);
    const std::string name = TQStatement::TableNameOf(t);
    // A table that names no database of its own takes the statement's.
    if (databaseName.empty() && statement_->Database()) databaseName = statement_->Database()->DatabaseName;
    DatabaseByName(databaseName);
    const std::string label = alias.empty() ? name : alias;
    const std::string proposal = panel_->MakeTableAlias(label, driver, false);
    // The statement is renamed only when the proposal differs from the label by more than case.
    // For a table ORDERS without an alias, a proposal of orders changes nothing and the alias
    // stays empty; a proposal of ORDERS_1 is stored in the statement and, once accepted there,
    // used for the window.
    if (!proposal.empty() && UpperName(proposal) != UpperName(label) && statement_->SetTableAlias(t, proposal) == 0)
      alias = proposal;
    POINT origin{0, 0};
    panel_->AddTableWindow(name, databaseName, t, origin, alias, driver);
    ShowPageControl();
  }
  // Leftover entries would shift the list: with one left over, the statement's projector 1 would
  // land at index 1 and be taken for row 2.
  if (!projectors_.empty())
    RaiseAssertion("Error: Somehow PurgeGUI didn't clear the projectors list", __LINE__, "QOBJMGR");
  const uint16_t count = statement_->ProjectorCount();
  for (uint16_t i = 1; i <= count; ++i) {
    projectors_.push_back(statement_->GetProjector(i));
    TieToWindow(projectors_.back().get());
  }
  if (ProjectionGrid) ProjectionGrid->Reload();
  panel_->ReadJoins(*statement_);
  if (JoinGrid) JoinGrid->UpdateOuterChecks();
  // ShowJoin fills the join grid but switches page and focus only when the joins page is already
  // open.
  if (!panel_->joins().empty()) ShowJoin(panel_->joins().front());
  if (WhereGrid) WhereGrid->Reload();
  if (HavingGrid) HavingGrid->Reload();
  RefreshOrderByPanel();
  RefreshGroupByPanel();
}

// Empties the views and the projector list but leaves the statement alone. Callers that want an
// empty query follow it with NewStatement.
void TQryObjectManager::PurgeGUI() {
  panel_->RemoveAllTables();
  FreeProjectors();
  if (DistinctCheckBox) DistinctCheckBox->SetChecked(false);
  SetPage(0);
  if (notebook) notebook->SetVisible(false);
  if (JoinGrid) JoinGrid->Clear();
  // The captions are reset before the grid is given them, so it does not list joins whose lines
  // are gone.
  panel_->ResetJoinCaptions();
  if (JoinGrid) JoinGrid->SetCaptions(panel_->JoinCaptions());
  if (WhereGrid) WhereGrid->Clear();
  if (HavingGrid) HavingGrid->Clear();
}

// For a valid statement gives its text and the database that suits the drivers it uses. Otherwise
// the text is empty and the name is that of the first database in use, or empty when there is
// none.
void TQryObjectManager::GetSQL(std::string& databaseName, std::string& sql) {
  if (statement_->IsValid()) {
    uint32_t mask = 0;
    statement_->GetSQLText(mask, sql);
    lastGoodSQL_ = sql;
    databaseName = DatabaseForDriverMask(mask);
    return;
  }
  sql.clear();
  databaseName = dbList_.empty() ? std::string() : dbList_.front()->DatabaseName;
}

// Makes the statement's current text both the known and the good one. An invalid statement changes
// neither.
void TQryObjectManager::AcceptSQL() {
  if (!statement_->IsValid()) return;
  uint32_t mask = 0;
  std::string sql;
  statement_->GetSQLText(mask, sql);
  lastKnownSQL_ = lastGoodSQL_ = sql;
}

void TQryObjectManager::RunQuery() {
  // The focused control is told it is being left before the statement is read, so that an edit it
  // stores on leaving is included.
  if (HWND focus = GetFocus()) SendMessageW(focus, CM_EXIT, 0, 0);
  if (!statement_->IsValid()) {
    ErrorBox(hwnd_, u"No query to run");
    return;
  }
  uint32_t mask = 0;
  std::string sql;
  statement_->GetSQLText(mask, sql);
  if (sql.empty()) ErrorBox(hwnd_, u"Empty Query", MB_OKCANCEL);
}

// Every edit ends here. The last good text is replaced only while the statement is valid, so a
// half-finished edit keeps the earlier text available for a revert. The host is told by a sent
// message, so its handler has run by the time this returns.
void TQryObjectManager::QueryChanged() {
  modified_ = true;
  if (statement_->IsValid()) {
    uint32_t mask = 0;
    std::string sql;
    statement_->GetSQLText(mask, sql);
    lastGoodSQL_ = sql;
  }
  if (host_) SendMessageW(host_, GQM_MODIFIED, 0, 0);
}

// Does nothing while the statement is valid, even if the caller caught an error. Reverting is
// offered only when a good text exists, and it needs a database in use to load that text against.
void TQryObjectManager::ShowSQLError(const std::string& message) {
  if (statement_->IsValid()) return;
  TSQLErrorForm form;
  form.RevertAllowed = !lastGoodSQL_.empty();
  form.Message = message;
  form.ShowModal(hwnd_);
  if (form.Choice == kSQLErrorEdit) {
    AcceptSQL();
  } else if (form.Choice == kSQLErrorRevert && !dbList_.empty()) {
    // A copy is needed: LoadSQL takes its text by reference and assigns lastGoodSQL_ while still
    // using it.
    const std::string good = lastGoodSQL_;
    LoadSQL(dbList_.front(), good);
  }
}

void TQryObjectManager::OpenQueryFile(bool replace) {
  char16_t name[1024] = {};
  std::error_code ec;
  // The error code overload keeps an unreadable current directory from throwing; the dialog then
  // gets an empty start folder. The string is a named local because the dialog structure holds
  // only a pointer into it.
  const std::u16string folder = Utf8ToUtf16(std::filesystem::current_path(ec).string());
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd_;
  ofn.lpstrFilter = kQueryFileFilter;
  ofn.lpstrFile = name;
  ofn.nMaxFile = 1024;
  ofn.lpstrInitialDir = folder.c_str();
  ofn.lpstrDefExt = u"sql";
  ofn.Flags = OFN_FILEMUSTEXIST;
  // Cancelling leaves before anything is purged, so the current query is untouched.
  if (!GetOpenFileNameW(&ofn)) return;
  std::string file;
  WindowsToHostPath(name, file);
  std::string alias, sql;
  if (replace) {
    PurgeGUI();
    NewStatement();
  }
  TQStatement::LoadFromQueryFile(file, alias, sql);
  if (!replace) return;
  TDatabase* database = DatabaseByName(alias);
  if (!database) {
    // Nothing to load the text for: the current query stays.
    ShowErrorMessage(EQueryError("Missing Database for this query"));
    return;
  }
  std::string driver;
  if (IsEngineAlias(alias, driver)) database->LoginPrompt = true;
  // Set before the load, so the name stays even if the load throws. SaveQuery then refuses to
  // write as long as the statement is not valid.
  fileName_ = file;
  try {
    LoadSQL(database, sql);
  } catch (const std::exception& e) {
    ShowErrorMessage(e);
  }
}

// Without a file name it hands over to SaveQueryAs, which asks for one and calls back here. An
// invalid statement throws instead of overwriting the file with nothing.
bool TQryObjectManager::SaveQuery() {
  if (fileName_.empty()) return SaveQueryAs();
  if (!statement_->IsValid()) throw EQueryError("Error:  Query is empty. Nothing to save");
  uint32_t mask = 0;
  std::string sql;
  statement_->GetSQLText(mask, sql);
  const std::string alias = statement_->Database() ? statement_->Database()->DatabaseName : std::string();
  const bool written = statement_->SaveQueryFile(fileName_, true, alias, sql);
  // A failed write leaves the query marked as modified.
  modified_ = !written;
  return written;
}

bool TQryObjectManager::SaveQueryAs() {
  char16_t name[1024] = {};
  std::error_code ec;
  const std::u16string folder = Utf8ToUtf16(std::filesystem::current_path(ec).string());
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd_;
  ofn.lpstrFilter = kQueryFileFilter;
  ofn.lpstrFile = name;
  ofn.nMaxFile = 1024;
  ofn.lpstrInitialDir = folder.c_str();
  ofn.lpstrDefExt = u"sql";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  // Cancelling keeps the old file name and reports that nothing was saved.
  if (!GetSaveFileNameW(&ofn)) return false;
  WindowsToHostPath(name, fileName_);
  return SaveQuery();
}

// Changes the operator of the nesting level the grid is showing, not of the whole clause. With no
// grid or no level nothing changes and the host is not told.
void TQryObjectManager::SetWhereBlockOp(const std::string& text) {
  TNestedExpression* level = WhereGrid ? WhereGrid->CurrentLevel() : nullptr;
  if (!level) return;
  level->SetBlockOp(text);
  QueryChanged();
}

void TQryObjectManager::SetHavingBlockOp(const std::string& text) {
  TNestedExpression* level = HavingGrid ? HavingGrid->CurrentLevel() : nullptr;
  if (!level) return;
  level->SetBlockOp(text);
  QueryChanged();
}

// Rows count from 1. With three projectors, row 3 gives index 2, while rows 0 and 4 give null;
// OnSelectRow relies on that null to tell a new row from a replaced one.
TProjector* TQryObjectManager::ProjectorAt(int row) const {
  return row >= 1 && row <= NProjectors() ? projectors_[static_cast<size_t>(row - 1)].get() : nullptr;
}

// Moves the entry in the statement and in the list alike, so that rows keep matching. The target
// is the position after the move: in A B C D, moving 1 to 3 takes out A, inserts it at index 2 and
// gives B C A D. In the list, a target past the end means the last place. The caller has to report
// the change.
void TQryObjectManager::MoveProjector(int from, int to) {
  if (from < 1 || from > NProjectors() || to < 1) return;
  statement_->MoveProjector(static_cast<uint16_t>(from), static_cast<uint16_t>(to));
  auto moved = std::move(projectors_[static_cast<size_t>(from - 1)]);
  projectors_.erase(projectors_.begin() + (from - 1));
  const size_t at = std::min(static_cast<size_t>(to - 1), projectors_.size());
  projectors_.insert(projectors_.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
}

// Rebuilds the two lists only while the page is open. Each grouped projector goes to the slot of
// its position, so position 2 fills index 1 whatever the projection order is. A slot that no
// projector claims stays as an empty entry, which keeps later positions right.
void TQryObjectManager::RefreshGroupByPanel() {
  if (CurPage != QueryPage::qpGroupBy || !GroupByPanel) return;
  std::vector<PanelEntry> positions(statement_->GroupByCount()), free;
  for (auto& p : projectors_) {
    const int at = statement_->GroupByPosition(*p);
    if (at >= 1 && at <= static_cast<int>(positions.size())) {
      positions[static_cast<size_t>(at - 1)] = PanelEntry{p->QualifiedName(), p.get()};
    } else if (p->IsGroupable() && p->IsFieldProjector()) {
      free.push_back(PanelEntry{p->QualifiedName(), p.get()});
    }
  }
  GroupByPanel->SetLists(positions, free);
  GroupByPanel->UpdateButtons();
}

// Works like the group panel, but every unsorted projector is offered. A tab separates the name
// from the direction. Free entries carry the TProjector, the type the add handlers expect; sorted
// entries carry the engine's projector, and the handlers for those work by position.
void TQryObjectManager::RefreshOrderByPanel() {
  if (CurPage != QueryPage::qpOrderBy || !OrderByPanel) return;
  std::vector<PanelEntry> positions(statement_->OrderByCount()), free;
  for (auto& p : projectors_) {
    const int at = statement_->OrderByPosition(*p);
    if (at == -1 || at < 1) {
      free.push_back(PanelEntry{p->QualifiedName(), p.get()});
    } else if (at <= static_cast<int>(positions.size())) {
      positions[static_cast<size_t>(at - 1)] = PanelEntry{
          p->QualifiedName() + "\t" + (statement_->IsDescending(at) ? "Descending" : "Ascending"),
          p->EngineProjector};
    }
  }
  OrderByPanel->SetLists(positions, free);
  OrderByPanel->UpdateButtons();
}

// Takes the focus only if the user is already on the joins page, so a join made while another page
// is open does not pull the user away from it.
void TQryObjectManager::ShowJoin(TdmJoin* join) {
  if (JoinGrid) JoinGrid->ShowJoin(join);
  if (CurPage == QueryPage::qpJoins) {
    SetPage(5);
    if (JoinGrid) JoinGrid->TakeFocus();
  }
}

void TQryObjectManager::ShowJoinInGrid(TdmJoin* join) {
  if (JoinGrid) JoinGrid->ShowJoin(join);
}

// The table follows the order of the notebook's pages, so index 4 is the sort page. An index
// outside 0 to 5 is ignored. CurPage is set before the notebook turns, so anything the notebook
// triggers sees the new page.
void TQryObjectManager::SetPage(int index) {
  static constexpr QueryPage kPageOfIndex[] = {QueryPage::qpWhere,  QueryPage::qpSelect,  QueryPage::qpGroupBy,
                                               QueryPage::qpHaving, QueryPage::qpOrderBy, QueryPage::qpJoins};
  if (index < 0 || index > 5) return;
  CurPage = kPageOfIndex[index];
  if (notebook) notebook->SetPage(index);
}

// Needed after a table label changes, since field names in all views may carry it. The panel's
// field names are rebuilt before the views that show them, and the join grid is given the join it
// already shows so that it redraws.
void TQryObjectManager::RefreshAll() {
  panel_->RebuildFieldNames();
  if (ProjectionGrid) ProjectionGrid->Reload();
  if (WhereGrid) WhereGrid->Reload();
  if (HavingGrid) HavingGrid->Reload();
  if (JoinGrid) JoinGrid->ShowJoin(JoinGrid->ShownJoin());
  RefreshGroupByPanel();
  RefreshOrderByPanel();
  QueryChanged();
  ShowPageControl();
}

// Ignores null and duplicates. Order matters, because the first entry is the default database
// throughout the manager. The list does not own its entries.
void TQryObjectManager::AddDatabase(TDatabase* database) {
  if (database && std::find(dbList_.begin(), dbList_.end(), database) == dbList_.end()) dbList_.push_back(database);
}

// Looks among the databases in use, then in the session, and only then makes and connects a new
// one; names match regardless of case. Whatever is found or made joins the list in use. A new one
// that cannot connect is freed and null is returned, so callers must check.
TDatabase* TQryObjectManager::DatabaseByName(const std::string& name) {
  for (TDatabase* d : dbList_)
    if (UpperName(d->DatabaseName) == UpperName(name)) return d;
  if (TDatabase* known = QuerySession().FindDatabase(name)) {
    AddDatabase(known);
    return known;
  }
  auto made = std::make_unique<TDatabase>();
  made->DatabaseName = name;
  std::string driver;
  made->IsAlias = IsEngineAlias(name, driver);
  made->DriverName = made->IsAlias ? driver : "STANDARD";
  if (made->Connect() != vxe::kOk) return nullptr;
  // The bare pointer is taken before ownership moves to ownDatabases_; the session and the list in
  // use share it until the destructor withdraws it.
  TDatabase* d = made.get();
  ownDatabases_.push_back(std::move(made));
  QuerySession().Databases.push_back(d);
  AddDatabase(d);
  return d;
}

// Picks the first database in use that fits the drivers reported with the text. If any of the low
// four bits is set, a database that is not an alias, or has one of the four drivers named below,
// will do. If none fits, the first database in use is the answer, or an empty name when there is
// none.
std::string TQryObjectManager::DatabaseForDriverMask(uint32_t mask) const {
  static constexpr struct {
    uint32_t bit;
    const char* driver;
  } kServerDrivers[] = {{0x100, "DB2"},       {0x200, "INFORMIX"}, {0x400, "VOLTERM"}, {0x800, "MSSQL"},
                        {0x1000, "AUTO ODBC"}, {0x2000, "ORACLE"},  {0x4000, "SYBASE"}};
  for (TDatabase* d : dbList_) {
    const std::string driver = UpperName(d->DriverName);
    if (mask & 0xF) {
      if (!d->IsAlias || driver == "CANTRIX" || driver == "TAZRA" || driver == "ASCIIDRV" || driver == "STANDARD")
        return d->DatabaseName;
    }
    // The mask must equal the bit, not merely contain it. 0x2000 finds the first ORACLE alias;
    // 0x2800 names two servers, matches no row and falls through to the first database.
    for (const auto& s : kServerDrivers)
      if (d->IsAlias && driver == s.driver && mask == s.bit) return d->DatabaseName;
  }
  return dbList_.empty() ? std::string() : dbList_.front()->DatabaseName;
}

// Relies on the panel keeping its tables and their field lists in the same order, and returns null
// when the label is unknown or has no list yet. The label must match exactly, case included. The
// result points into the panel's own data, so it should not be kept across a rebuild.
const std::vector<std::string>* TQryObjectManager::TableFieldList(const std::string& label) const {
  const auto& tables = panel_->tablelist();
  for (size_t i = 0; i < tables.size(); ++i)
    if (tables[i]->TableLabel() == label && i < panel_->TableFields().size()) return &panel_->TableFields()[i];
  return nullptr;
}

// The join's kind from both flags: neither 1, left only 2, right only 3,
// both 4; a refusal puts the flag back.
void TQryObjectManager::ToggleOuter(bool left) {
  TdmJoin* join = JoinGrid ? JoinGrid->ShownJoin() : nullptr;
  ICheckBoxView* box = left ? leftOuter_ : rightOuter_;
  if (!join || !box) return;
  // A reference into the join, so the kind below is worked out from the new flag together with the
  // other one. Checking left while right is already set gives 4; clearing right again gives 2.
  bool& flag = left ? join->LeftOuter : join->RightOuter;
  const bool before = flag;
  flag = box->Checked();
  const int32_t kind = join->LeftOuter ? (join->RightOuter ? 4 : 2) : (join->RightOuter ? 3 : 1);
  // Only the low 16 bits tell whether the statement refused, as with the other join calls in this
  // class.
  if (statement_->SetJoinKind(join->StatementJoin(), kind) & 0xFFFF) {
    flag = before;
    ErrorBox(hwnd_, left ? u"Cannot toggle Left Outer Join" : u"Cannot toggle Right Outer Join");
    return;
  }
  QueryChanged();
}

// ---- messages

LRESULT TQryObjectManager::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  for (const Row& row : kMessageTable) {
    if (row.message != message) continue;
    // A handler that returns early or throws leaves this start value standing. A GQM_SELECTROW
    // without row data thus answers -1, while a GQM_ORDERBYADD always answers 0.
    LRESULT result = row.failedFirst ? -1 : 0;
    try {
      (this->*row.handler)(wParam, lParam, result);
    } catch (const std::exception& e) {
      // The application's exception display; the sender sees the result
      // the handler had reached.
      ShowErrorMessage(e);
    }
    return result;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// The pointer is missing before the constructor has stored it and after the destructor has cleared
// it; both times default handling applies.
LRESULT TQryObjectManager::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* manager = WindowObject<TQryObjectManager>(hwnd))
    return manager->Dispatch(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void TQryObjectManager::OnChanged(WPARAM, LPARAM, LRESULT&) { QueryChanged(); }

// The manager's list owns the new projector, while the window's check info holds a bare pointer to
// it, taken before the move. If the statement yields no projector, the field is not ticked and
// nothing is reported.
void TQryObjectManager::OnProjectField(WPARAM wParam, LPARAM lParam, LRESULT&) {
  auto* info = reinterpret_cast<TFieldCheckInfo*>(wParam);
  auto* window = reinterpret_cast<TdmTable*>(lParam);
  if (!info || !window) return;
  std::unique_ptr<TProjector> projector;
  statement_->AddFieldProjector(window->TableInterface(), static_cast<uint16_t>(info->FieldNumber), projector);
  if (!projector) return;
  if (info->Projectors) info->Projectors->push_back(projector.get());
  window->FieldList().SetChecked(info->ItemNumber, true);
  projector->TableWindow = window;
  projector->FieldNumber = info->FieldNumber;
  projectors_.push_back(std::move(projector));
  // The count already includes the new entry, so it is the new row's number.
  if (ProjectionGrid) ProjectionGrid->ShowProjector(NProjectors());
  RefreshGroupByPanel();
  RefreshOrderByPanel();
  QueryChanged();
}

// Takes a zero-based index and hands ownership to the caller. A caller that ignores the result
// frees the projector at once.
std::unique_ptr<TProjector> TQryObjectManager::TakeProjector(size_t index) {
  std::unique_ptr<TProjector> p = std::move(projectors_[index]);
  projectors_.erase(projectors_.begin() + static_cast<std::ptrdiff_t>(index));
  return p;
}

void TQryObjectManager::OnUnprojectField(WPARAM wParam, LPARAM lParam, LRESULT&) {
  auto* info = reinterpret_cast<TFieldCheckInfo*>(wParam);
  auto* window = reinterpret_cast<TdmTable*>(lParam);
  if (!info || !info->Projectors || info->Projectors->empty())
    throw EQueryError("Error - tried to unproject a field for which we have no projector info");
  // Walks a copy, so changes made to the window's list during the removal do not disturb the loop.
  // A field may have been projected more than once, and all of its rows go.
  for (TProjector* p : std::vector<TProjector*>(*info->Projectors)) {
    const auto at = std::find_if(projectors_.begin(), projectors_.end(), [&](const auto& q) { return q.get() == p; });
    if (at == projectors_.end()) continue;
    // Looked up afresh each time because removals shift the rows. In A B C, removing A and C takes
    // row 1 first and then row 2, not row 3.
    const int row = static_cast<int>(at - projectors_.begin()) + 1;
    int group = -1, order = -1;
    // The statement needs the projector alive, so it goes first, then the grid row, and the object
    // is freed last.
    statement_->RemoveProjector(*p, group, order);
    if (ProjectionGrid) ProjectionGrid->RemoveRow(row);
    TakeProjector(static_cast<size_t>(row - 1));
  }
  // The pointers in it are dangling by now.
  info->Projectors->clear();
  if (window) window->FieldList().SetChecked(info->ItemNumber, false);
  QueryChanged();
  RefreshGroupByPanel();
  RefreshOrderByPanel();
}

// The statement decides what falls with the table and reports it; projectors and join lines are
// then dropped to match, and the window goes after them. If the statement refuses, all views stay
// as they are.
void TQryObjectManager::OnRemoveTable(WPARAM, LPARAM lParam, LRESULT&) {
  auto* window = reinterpret_cast<TdmTable*>(lParam);
  if (!window) return;
  qstmt::RemovalReport* report = nullptr;
  if (statement_->RemoveStatementTable(window->TableInterface(), report) != 0) return;
  if (report) {
    for (uint16_t i = 0; i < report->counts[0]; ++i) {
      const void* id = report->lists[0][i];
      // The report names projectors by the engine's identity, so they are matched on
      // EngineProjector and not on the object's address.
      const auto at = std::find_if(projectors_.begin(), projectors_.end(),
                                   [&](const auto& p) { return p->EngineProjector == id; });
      if (at != projectors_.end()) TakeProjector(static_cast<size_t>(at - projectors_.begin()));
    }
    for (uint16_t i = 0; i < report->counts[2]; ++i) {
      TdmJoin* join = panel_->JoinByStatementJoin(static_cast<qstmt::QJoin*>(const_cast<void*>(report->lists[2][i])));
      if (!join) continue;
      // The grid must let go of the join before it is deleted.
      if (JoinGrid && JoinGrid->ShownJoin() == join) JoinGrid->Clear();
      panel_->RemoveJoinLine(join);
      delete join;
    }
  }
  if (!panel_->joins().empty()) panel_->SelectJoin(panel_->joins().front());
  if (JoinGrid) JoinGrid->UpdateOuterChecks();
  panel_->RemoveTableWindow(window);
  if (ProjectionGrid) ProjectionGrid->Reload();
  if (statement_->IsValid()) {
    if (WhereGrid) WhereGrid->Reload();
    if (HavingGrid) HavingGrid->Reload();
  }
  // With the last window gone the query starts over with a new statement, so no leftovers of the
  // old one survive.
  if (panel_->tablelist().empty()) {
    SetPage(0);
    if (notebook) notebook->SetVisible(false);
    PurgeGUI();
    NewStatement();
  }
  RefreshGroupByPanel();
  RefreshOrderByPanel();
  QueryChanged();
}

// Enters a join line drawn in the panel into the statement. If the two tables are already joined,
// its pairs go to that join; otherwise a new one is made. The result turns to 0 only at the very
// end, so the sender can tell a completed join from all other outcomes.
void TQryObjectManager::OnAddJoin(WPARAM, LPARAM lParam, LRESULT& result) {
  auto* line = reinterpret_cast<TdmJoin*>(lParam);
  if (!line) return;
  TdmJoin* existing = panel_->FindJoin(line->FirstTable(), line->SecondTable());
  qstmt::QJoin* target = existing ? existing->StatementJoin() : nullptr;
  bool made = false;
  if (!existing) {
    const uint32_t r = statement_->AddJoin(line->FirstTable()->TableInterface(), line->SecondTable()->TableInterface(),
                                           target, 1);
    JoinCaptionList& captions = const_cast<JoinCaptionList&>(panel_->JoinCaptions());
    // The caption goes before the last entry, which stays at the end. The list must therefore hold
    // at least one entry here.
    captions.insert(captions.end() - 1, JoinCaption{line->Caption(), line});
    if (r & 0xFFFF) return;
    line->SetStatementJoin(target);
    made = true;
  }
  // The existing join may run the other way. If it goes from ORDERS to ITEMS and the new line from
  // ITEMS to ORDERS, each pair's two fields change places before they are added.
  const bool swap = existing && existing->FirstTable() != line->FirstTable();
  try {
    for (int i = 0; i < line->PairCount(); ++i) {
      std::string a = line->FirstFieldAt(i), b = line->SecondFieldAt(i);
      if (swap) std::swap(a, b);
      qstmt::QPair* pair = nullptr;
      if (statement_->AddJoinPair(target, a, pair, line->OperatorAt(i), b) & 0xFFFF) return;
      line->SetPairObject(i, pair);
    }
  } catch (...) {
    // Only a join made in this call is taken back; one that existed before stays in the statement.
    if (made) statement_->DeleteJoin(target);
    JoinCaptionList& captions = const_cast<JoinCaptionList&>(panel_->JoinCaptions());
    // The caption holds a pointer to the line, so it goes before the line is deleted. The
    // exception then travels on to Dispatch, which shows it and answers -1.
    captions.erase(std::remove_if(captions.begin(), captions.end(), [&](const JoinCaption& c) { return c.join == line; }),
                   captions.end());
    delete line;
    throw;
  }
  if (existing) {
    existing->MergeFrom(line);
    panel_->SelectJoin(existing);
    ShowJoin(existing);
  } else {
    panel_->AddJoinLine(line);
    panel_->SelectJoin(line);
    ShowJoin(line);
  }
  QueryChanged();
  result = 0;
}

// The line is removed and freed only when the statement agreed. The rest runs in any case, so
// after a refusal or a null join the grid still ends up on the join of its last caption.
void TQryObjectManager::DeleteJoin(TdmJoin* join) {
  if (join && !(statement_->DeleteJoin(join->StatementJoin()) & 0xFFFF)) {
    // The grid drops the join while the pointer is still valid.
    if (JoinGrid && JoinGrid->ShownJoin() == join) JoinGrid->Clear();
    panel_->RemoveJoinLine(join);
    delete join;
  }
  if (JoinGrid) JoinGrid->SelectLastCaption();
  panel_->SelectJoin(nullptr);
  if (JoinGrid) JoinGrid->ShowJoin(JoinGrid->SelectedCaptionJoin());
  QueryChanged();
}

void TQryObjectManager::OnDeleteJoin(WPARAM, LPARAM lParam, LRESULT&) { DeleteJoin(reinterpret_cast<TdmJoin*>(lParam)); }

// Deletes, replaces or appends one projection row. A replacement is a removal followed by an
// insertion, so the old row's grouping, sort position and direction are noted first and put back
// on the new projector.
void TQryObjectManager::OnSelectRow(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const int row = static_cast<int>(wParam);
  auto* info = reinterpret_cast<TGridRowInfo*>(lParam);
  if (!info) return;
  struct Refresh {
    TQryObjectManager* m;
    // Runs on every way out, including exceptions, so the panels and the host learn of a removal
    // even when the new entry is then refused.
    ~Refresh() {
      m->RefreshGroupByPanel();
      m->RefreshOrderByPanel();
      m->QueryChanged();
    }
  } refresh{this};
  int group = -1, order = -1;
  bool replaced = false, descending = false;
  if (TProjector* old = ProjectorAt(row)) {
    // Position and direction must be read before the removal, because afterwards the statement no
    // longer knows this projector. The position also stands in when the removal reports none.
    const int sorted = statement_->OrderByPosition(*old);
    descending = sorted > 0 && statement_->IsDescending(sorted);
    statement_->RemoveProjector(*old, group, order);
    if (order <= 0) order = sorted;
    if (old->IsFieldProjector() || old->TableWindow) {
      if (auto* window = static_cast<TdmTable*>(old->TableWindow)) {
        // The window forgets the projector before TakeProjector frees it.
        window->SetProjected(old->FieldNumber, old, false);
        InvalidateRect(window->Handle(), nullptr, kTrue);
      }
    }
    TakeProjector(static_cast<size_t>(row - 1));
    replaced = true;
  }
  if (info->Action == kRowActionDelete) {
    if (ProjectionGrid) ProjectionGrid->RemoveRow(row);
    return;
  }
  auto projector = std::make_unique<TProjector>();
  // Cells the grid did not send read as empty text.
  auto cell = [&](size_t i) { return i < info->Cells.size() ? info->Cells[i] : std::string(); };
  // Stays false for a row type other than 0 and 1, and the row is then treated like a refused one.
  bool ok = false;
  try {
    // SetAsField puts the entry before the one at row + 1; a replaced row's
    // follower is at `row` once the old entry went, so it is asked one less
    // to keep the row in its place.
    if (info->RowType == 0) ok = projector->SetAsField(statement_.get(), replaced ? row - 1 : row, cell(0), cell(1));
    else if (info->RowType == 1) ok = projector->SetAsSummary(statement_.get(), row, cell(0), cell(1), cell(2));
  } catch (...) {
    // The grid shows the statement again, so rows and projectors stay in step.
    if (replaced && ProjectionGrid) ProjectionGrid->Reload();
    throw;
  }
  if (!ok) {
    if (replaced && ProjectionGrid) ProjectionGrid->Reload();
    return;
  }
  if (group > 0) statement_->AddGroupBy(*projector, group);
  // A replaced field keeps its place in the sort as well.
  if (order > 0 && statement_->OrderByPosition(*projector) < 1) {
    // The new entry starts at the end of the sort and is then moved up one place at a time. If it
    // replaces position 2 of 4, it is added at 4, and the loop runs for 4 and 3, which leaves it
    // at 2.
    statement_->AddOrderBy(*projector, descending);
    for (int p = statement_->OrderByCount(); p > order; --p) statement_->MoveOrderBy(p, true);
  }
  TProjector* made = projector.get();
  // A replacement goes back to its own index: for row 2 of 3 the list is down to two entries and
  // the new one enters at index 1. A new row goes to the end, whatever row number was sent.
  const size_t at = replaced ? std::min(static_cast<size_t>(row - 1), projectors_.size()) : projectors_.size();
  projectors_.insert(projectors_.begin() + static_cast<std::ptrdiff_t>(at), std::move(projector));
  TieToWindow(made);
  statement_->Reconcile();
  result = 0;
}

// Stores one row at the level the grid is showing. Types 0 to 3 serve both clauses, 4 only the
// where clause, and 5 to 7 only the having clause; a type that does not belong to the clause sets
// no condition.
void TQryObjectManager::SetCriteriaRow(ICriteriaGridView* grid, const TGridRowInfo& info, bool having) {
  TNestedExpression* level = grid ? grid->CurrentLevel() : nullptr;
  if (!level) return;
  auto cell = [&](size_t i) { return i < info.Cells.size() ? info.Cells[i] : std::string(); };
  const int row = info.Row;
  try {
    std::unique_ptr<TNestedExpression> made;
    switch (info.RowType) {
      case 0: made = level->SetSimpleCondition(row, cell(0), cell(1), cell(2)); break;
      case 1: made = level->SetBetweenCondition(row, cell(0), cell(1), cell(2), cell(3)); break;
      case 2: made = level->SetNullCondition(row, cell(0), cell(1)); break;
      case 3: made = having ? level->SetHavingSQL(row, cell(0)) : level->SetWhereSQL(row, cell(0)); break;
      case 4:
        if (!having) made = level->SetExistsCondition(row, cell(0), cell(1));
        break;
      case 5:
        if (having) made = level->SetHavingSimple(row, cell(0), cell(1), cell(2), cell(3));
        break;
      case 6:
        if (having) made = level->SetHavingTwoSummary(row, cell(0), cell(1), cell(2), cell(3), cell(4));
        break;
      case 7:
        if (having) made = level->SetHavingBetween(row, cell(0), cell(1), cell(2), cell(3), cell(4));
        break;
      default: break;
    }
  } catch (const std::exception& e) {
    // Rethrown with a prefix that says where it happened. It passes through OnWhereRow or
    // OnHavingRow before they set the result, so the grid sees -1 and can tell that the row was
    // not stored.
    throw EQueryError(std::string("Error in Criteria Row: ") + e.what());
  }
  // Having rows can bring summaries into the statement, so only this clause asks for it to be
  // reconciled.
  if (having) statement_->Reconcile();
  QueryChanged();
}

void TQryObjectManager::OnWhereRow(WPARAM, LPARAM lParam, LRESULT& result) {
  auto* info = reinterpret_cast<TGridRowInfo*>(lParam);
  if (!info) return;
  SetCriteriaRow(WhereGrid, *info, false);
  result = 0;
}

void TQryObjectManager::OnHavingRow(WPARAM, LPARAM lParam, LRESULT& result) {
  auto* info = reinterpret_cast<TGridRowInfo*>(lParam);
  if (!info) return;
  SetCriteriaRow(HavingGrid, *info, true);
  result = 0;
}

// Cells are first field, operator, second field. A row with a join is deleted, added or replaced
// in it; a row without one starts a new join from the two field names.
void TQryObjectManager::OnJoinRow(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const int row = static_cast<int>(wParam);
  auto* info = reinterpret_cast<TJoinRowInfo*>(lParam);
  if (!info) return;
  auto cell = [&](size_t i) { return i < info->Cells.size() ? info->Cells[i] : std::string(); };
  TdmJoin* join = info->Join;
  if (info->Action == kRowActionDelete && join) {
    if (!(statement_->DeleteJoinPair(join->StatementJoin(), static_cast<uint16_t>(row)) & 0xFFFF)) {
      join->DeletePair(row);
      if (join->PairCount() == 0 &&
          MessageBoxW(hwnd_, u"No more fields in join. Delete the join as well?", u"Delete Join", MB_YESNO) ==
              IDYES) {
        DeleteJoin(join);
        // DeleteJoin has freed the object, so the calls below must not see the old pointer.
        join = nullptr;
      }
      if (JoinGrid) JoinGrid->ShowJoin(join);
      panel_->SelectJoin(join);
    }
    QueryChanged();
    return;
  }
  if (join) {
    qstmt::QPair* pair = nullptr;
    // The statement gets the reduced field names, while the join keeps the cells as they were
    // typed.
    const std::string first = StripQuotes(FieldPart(cell(0))), second = StripQuotes(FieldPart(cell(2)));
    uint32_t r = 0;
    try {
      // Rows count from 1: with two pairs, row 3 adds a pair and row 2 replaces the second.
      if (row > join->PairCount())
        r = statement_->AddJoinPair(join->StatementJoin(), first, pair, OperatorCode(cell(1)), second);
      else
        r = statement_->ReplaceJoinPair(join->StatementJoin(), static_cast<uint16_t>(row), pair, OperatorCode(cell(1)),
                                        first, second);
    } catch (...) {
      // The typed row is kept on the join even when the statement throws, with whatever pair
      // object it had returned by then, so the user's input does not vanish.
      join->SetPair(pair, row, cell(0), cell(2), cell(1));
      throw;
    }
    // Stored before the result is checked, for the same reason.
    join->SetPair(pair, row, cell(0), cell(2), cell(1));
    CheckResult(r);
    QueryChanged();
    result = 0;
    return;
  }
  // No join yet: both fields by name, a second copy of the table when both
  // are of one table.
  uint32_t r = 0;
  qstmt::QField* a = statement_->FindFieldRef(cell(0), r);
  if (!a) throw EQueryError("Error: Illegal field name or invalid Input.  You may need to use quotes.: " + cell(0));
  qstmt::QField* b = statement_->FindFieldRef(cell(2), r);
  if (!b) throw EQueryError("Error: Illegal field name or invalid Input.  You may need to use quotes.: " + cell(2));
  TdmTable* first = panel_->TableByInterface(TQStatement::FieldTableOf(a));
  TdmTable* second = panel_->TableByInterface(TQStatement::FieldTableOf(b));
  if (!first || !second) return;
  // Read before a second copy of the table is added. The copy has the same columns, so the name
  // holds for it too.
  std::string secondField = TQStatement::FieldNameOf(b);
  // A table joined to itself needs two windows with different aliases; AddTable makes the second
  // one from the same database and table name.
  if (first == second) {
    TDatabase* database = DatabaseByName(first->DatabaseName());
    if (!database) {
      ErrorBox(hwnd_, u"Cannot re-open Table");
      return;
    }
    const std::string source = database->DatabaseName;
    second = AddTable(database, source, TQStatement::TableNameOf(first->TableInterface()));
    if (!second) return;
  }
  if (panel_->CreateJoinFromDrop(first, second, {TQStatement::FieldNameOf(a)}, {secondField})) result = 0;
  QueryChanged();
}

// Called once after a whole list, so the panel is rebuilt once and the host gets a single notice
// however many entries changed.
void TQryObjectManager::GroupListDone() {
  RefreshGroupByPanel();
  QueryChanged();
}

void TQryObjectManager::OrderListDone() {
  RefreshOrderByPanel();
  QueryChanged();
}

void TQryObjectManager::OnGroupByAdd(WPARAM wParam, LPARAM, LRESULT&) {
  // One past the current count appends the field as the last group.
  if (auto* p = reinterpret_cast<TProjector*>(wParam)) statement_->AddGroupBy(*p, statement_->GroupByCount() + 1);
  RefreshGroupByPanel();
  QueryChanged();
}

void TQryObjectManager::OnGroupByRemove(WPARAM wParam, LPARAM, LRESULT&) {
  statement_->RemoveGroupBy(static_cast<int>(wParam));
  RefreshGroupByPanel();
  QueryChanged();
}

void TQryObjectManager::OnOrderByAdd(WPARAM wParam, LPARAM, LRESULT&) {
  if (auto* p = reinterpret_cast<TProjector*>(wParam)) statement_->AddOrderBy(*p, false);
  RefreshOrderByPanel();
  QueryChanged();
}

void TQryObjectManager::OnOrderByRemove(WPARAM wParam, LPARAM, LRESULT&) {
  statement_->RemoveOrderBy(static_cast<int>(wParam));
  RefreshOrderByPanel();
  QueryChanged();
}

void TQryObjectManager::OnGroupByAddList(WPARAM wParam, LPARAM, LRESULT&) {
  if (auto* list = reinterpret_cast<ProjectorList*>(wParam))
    for (TProjector* p : *list) {
      // A field that cannot be grouped gets its message and the loop goes on, so the rest of the
      // selection is still added.
      try {
        statement_->AddGroupBy(*p, statement_->GroupByCount() + 1);
      } catch (const EQueryError&) {
        ErrorBox(hwnd_, u"Unable to group by this field");
      }
    }
  RefreshGroupByPanel();
  QueryChanged();
}

void TQryObjectManager::OnGroupByRemoveList(WPARAM wParam, LPARAM, LRESULT&) {
  // Positions are applied one by one to the list as it then stands. A sender of several must allow
  // for the shift: after position 1 is removed, the former 2 is the new 1.
  EachOf<PositionList>(wParam, [&](auto x) { statement_->RemoveGroupBy(x); });
  GroupListDone();
}

void TQryObjectManager::OnOrderByAddList(WPARAM wParam, LPARAM, LRESULT&) {
  EachOf<ProjectorList>(wParam, [&](auto x) { statement_->AddOrderBy(*x, false); });
  OrderListDone();
}

void TQryObjectManager::OnOrderByRemoveList(WPARAM wParam, LPARAM, LRESULT&) {
  EachOf<PositionList>(wParam, [&](auto x) { statement_->RemoveOrderBy(x); });
  OrderListDone();
}

void TQryObjectManager::OnOrderDesc(WPARAM wParam, LPARAM, LRESULT&) {
  EachOf<PositionList>(wParam, [&](auto x) { statement_->SetOrderDescending(x, true); });
  OrderListDone();
}

void TQryObjectManager::OnOrderAsc(WPARAM wParam, LPARAM, LRESULT&) {
  EachOf<PositionList>(wParam, [&](auto x) { statement_->SetOrderDescending(x, false); });
  OrderListDone();
}

void TQryObjectManager::OnOrderUp(WPARAM wParam, LPARAM, LRESULT&) {
  EachOf<PositionList>(wParam, [&](int x) {
    // The first entry has nowhere to go and is skipped.
    if (x > 1) statement_->MoveOrderBy(x, true);
  });
  OrderListDone();
}

void TQryObjectManager::OnOrderDown(WPARAM wParam, LPARAM, LRESULT&) {
  EachOf<PositionList>(wParam, [&](int x) {
    // The last entry is skipped for the same reason; the count is read anew for each position.
    if (x < statement_->OrderByCount()) statement_->MoveOrderBy(x, false);
  });
  OrderListDone();
}

// Takes the text and the database name as plain character pointers; a null one reads as empty.
// Errors are caught here and not left to Dispatch, so the user gets the form that offers a revert
// and not just a message.
void TQryObjectManager::OnSetSQL(WPARAM wParam, LPARAM lParam, LRESULT&) {
  const std::string sql = wParam ? reinterpret_cast<const char*>(wParam) : "";
  const std::string name = lParam ? reinterpret_cast<const char*>(lParam) : "";
  try {
    uint32_t mask = 0;
    std::string current;
    statement_->GetSQLText(mask, current);
    const bool sameName = !dbList_.empty() && UpperName(dbList_.front()->DatabaseName) == UpperName(name);
    // The same text for the same first database is not loaded again, which spares the user's
    // window layout. Letter case is ignored in both comparisons.
    if (UpperName(current) == UpperName(sql) && sameName) return;
    UpdateLock lock(hwnd_);
    lastKnownSQL_ = sql;
    TDatabase* database = nullptr;
    if (!sameName) {
      database = QuerySession().FindDatabase(name);
      if (!database) database = DatabaseByName(name);
    } else {
      database = dbList_.front();
    }
    if (!database) throw EQueryError("Missing Database for this query");
    LoadSQL(database, sql);
  } catch (const std::exception& e) {
    ShowSQLError(e.what());
  }
}

void TQryObjectManager::OnRunQuery(WPARAM, LPARAM, LRESULT&) { RunQuery(); }

// The panel turns the wanted name into a usable alias, with the driver taken from the window or,
// without one, from the statement's table. The window is renamed only after the statement has
// accepted the alias, so the two cannot differ.
void TQryObjectManager::OnRenameAlias(WPARAM wParam, LPARAM lParam, LRESULT&) {
  const std::string wanted = wParam ? reinterpret_cast<const char*>(wParam) : "";
  auto* table = reinterpret_cast<qstmt::QTable*>(lParam);
  TdmTable* window = panel_->TableByInterface(table);
  const std::string proposal =
      panel_->MakeTableAlias(wanted, window ? window->driverName : TQStatement::TableDriverOf(table), false);
  if (proposal.empty() || statement_->SetTableAlias(table, proposal) != 0) return;
  if (window) window->SetTableAlias(proposal);
  RefreshAll();
}

}  // namespace vorn::queryeditor
