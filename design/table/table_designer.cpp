/*
 * Opens, saves and closes the table designer's documents. The opcode handlers, the file opener and
 * the preview reach CTableDesignerDoc::Open directly or through the table expert; it takes or
 * makes a counted table structure, puts the grid over it and moves the document into one list that
 * owns it. Cell edits pass through the grid into the structure, and SaveDesign commits the cell
 * being edited before it writes. Close saves if need be, opens the table again in its work area
 * and destroys the document. closing_ links these steps: once it is set, Close and SaveModified
 * ask and save nothing more.
 */
#include "design/table/table_designer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/services/navigator.h"
#include "engine/services/project_build.h"
#include "app/document_templates.h"
#include "app/file_actions.h"
#include "app/file_choice.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/vxe_data_driver.h"
#include "data/objects/table_structure_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "design/dialogs/numeric_dialog.h"
#include "design/table/index_dialogs.h"
#include "design/table/table_designer_wnd.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/run_context.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/dialog_checks.h"
#include "engine/objects/events.h"
#include "engine/objects/preview_windows.h"
#include "engine/services/previews.h"
#include "engine/services/browse_form.h"
#include "host/framework/win_app.h"
#include "host/os/input.h"
#include "host/os/user_types.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

using data::CDatabase;
using data::CTableStructure;

constexpr unsigned kTitleText = 31311;
constexpr unsigned kUntitledTableName = 20056;
// A table of type 2 gets the second kind in the save dialog, while the recent list and the run
// action use the first kind for both types.
constexpr int kTableFileKind = 30, kCantrixFileKind = 31;
constexpr int kRecentTableList = 3;
constexpr UINT kTableDesignerTemplate = 1122;

// Sole owner of the open designers. New ones go to the back, which Active and the preview rely on
// to find the latest.
std::vector<std::unique_ptr<CTableDesignerDoc>>& DesignerList() {
  static std::vector<std::unique_ptr<CTableDesignerDoc>> list;
  return list;
}

// The name in the spec wins; the database object is asked when the spec has none, and an empty
// result means the table belongs to no named database.
std::u16string TableDatabaseName(CTableStructure& s) {
  const TableFileSpec spec = s.Spec();
  if (!spec.databaseName.empty()) return spec.databaseName;
  CDatabase* db = s.TableDatabase();
  return db ? db->databaseName : std::u16string();
}

// The database of a ":database:table" name; empty without the prefix.
std::u16string DatabasePrefixOf(std::u16string_view name) {
  // ":sales:orders" gives "sales". ":sales" has no second colon and "::orders" has nothing between
  // its colons, so both give an empty name, the same as no prefix.
  if (name.size() < 2 || name[0] != u':') return {};
  const size_t end = name.find(u':', 1);
  return end == std::u16string_view::npos ? std::u16string() : std::u16string(name.substr(1, end - 1));
}

// Null until RegisterTableExpert stores a runner, so OpenTableDesigner tests it before the call.
TableExpertRunner& TableExpertSlot() {
  static TableExpertRunner runner = nullptr;
  return runner;
}

// The table the expert wrote, in a browse form as the file action runs a
// table (which shows an error there and does not end the calling program).
void RunCreatedTable(CTableStructure& s) {
  const TableFileSpec spec = s.Spec();
  const std::u16string database = TableDatabaseName(s);
  const std::u16string file = s.ExistingTablePath();
  // The most exact name available is used: ":database:table" in a named database, else the path of
  // the written table, else the bare name from the spec.
  RunFileAction(nullptr, kTableFileKind, kActionRun,
                !database.empty() ? u":" + database + u":" + spec.fileName : file.empty() ? spec.fileName : file);
}

// `check` and `expert` count for a new table alone; either one sends it through the expert, and
// `expert` is also handed on as the runner's choicePage.
void OpenTableDesigner(bool existing, const TableFileSpec& spec, CDatabase* database, bool check, bool expert,
                       int workArea) {
  if (existing || !(check || expert)) {
    CTableDesignerDoc::Open(existing, workArea, spec, database, nullptr);
    return;
  }
  // Tested before the structure is made, so a program without an expert gets the error with
  // nothing to release.
  if (!TableExpertSlot()) RaiseNotAvailable(u"table expert");
  CTableStructure* s = CTableStructure::New(spec, database, 0);
  // Gives back this function's reference on every way out, a raised error included. A structure
  // handed to Open survives, because Open adds its own reference.
  struct Release {
    CTableStructure* s;
    ~Release() { s->Release(); }
  } release{s};
  // With -4 the expert's structure itself is designed; with -2 it is dropped and Open makes a
  // blank one from the spec. -3 runs the table and opens no designer.
  const int code = TableExpertSlot()(*s, expert);
  if (code == -3) RunCreatedTable(*s);
  if (code == -4) CTableDesignerDoc::Open(false, workArea, spec, database, s);
  else if (code == -2) CTableDesignerDoc::Open(false, workArea, spec, database, nullptr);
}

}  // namespace

void RegisterTableExpert(TableExpertRunner runner) { TableExpertSlot() = runner; }

namespace {

// CREATE [table] (option word, line; the name or nothing on top).
void OpCreateTable() {
  // Bits 1, 2 and 0x400 choose the table type; 0x40 and 0x80 become the `check` and `expert`
  // arguments of OpenTableDesigner.
  const unsigned bits = OperandWord(1);
  const bool named = Regs.sp->type != kTypeFree;
  // The name is copied out before VmDrop takes its value off the stack.
  const std::u16string name = named ? TrimBlanks(ValueToText(*Regs.sp)) : std::u16string();
  VmDrop();
  if (!GetSetState().switches[kSetDesign]) RaiseError(197);
  // The lower bit wins: 0x402 gives type 2, 0x400 alone gives 5. With none of the three bits the
  // dbType setting decides between 2 and 1.
  int type = (bits & 1) ? 1 : (bits & 2) ? 2 : (bits & 0x400) ? 5 : GetSetState().dbType == kDbTypeCantrix ? 2 : 1;
  TableFileSpec spec;
  InitTableFileSpecOfType(spec, type);
  data::TableOpenRequest request;
  // The request knows kinds 1 and 2 here, so type 5 is settled as kind 1.
  request.tableKind = type == 2 ? 2 : 1;
  if (!name.empty()) {
    // A ":database:" prefix that opens no database is said, not passed over.
    const std::u16string database = DatabasePrefixOf(name);
    // A name that cannot be settled ends the statement quietly when it has no prefix; with one,
    // error 241 names the database.
    if (!data::SettleTableName(name, false, request, 20598) || (!database.empty() && !request.database)) {
      if (!database.empty()) RaiseErrorArg(241, database);
      return;
    }
    spec.fileName = request.tableName;
    spec.databaseName = request.databaseName;
    if (request.tableKind == 1 || request.tableKind == 2) spec.tableType = request.tableKind;
  }
  const int area = data::CurrentWorkAreaSet().Selected();
  // Closed after the name was settled, so a refused name leaves the selected area's table open.
  // The area number goes along so that the designer can use it again when it closes.
  data::CloseWorkArea(area);
  OpenTableDesigner(false, spec, request.database, (bits & 0x40) != 0, (bits & 0x80) != 0, area);
}

// MODIFY STRUCTURE (line): the selected work area's table.
void OpModifyStructure() {
  if (!GetSetState().switches[kSetDesign]) RaiseError(197);
  data::CWorkAreaContext& set = data::CurrentWorkAreaSet();
  const int area = set.Selected();
  // An area may have no driver yet. When it has one, a running transaction is refused before
  // anything is closed.
  if (data::CFenwaDriver* driver = set.DriverOf(area)) driver->RefuseDuringTransaction();
  if (!data::EnsureTableInCurrentWorkArea(area)) return;
  data::CFenwaDriver& driver = data::GetTableDriver(area);
  TableFileSpec spec;
  InitTableFileSpec(spec);
  // Everything needed from the driver is copied now, since the reference must not be used after
  // CloseWorkArea below.
  spec.fileName = driver.TableFileName();
  spec.tableType = driver.TableKind() == 2 ? 2 : 1;
  CDatabase* database = driver.Database();
  if (database) {
    // This reference keeps the database alive while its table's work area is closed and the new
    // structure is made; the guard below gives it back, also when an error is raised.
    database->AddRef();
    spec.databaseName = database->databaseName;
  }
  struct Release {
    CDatabase* d;
    ~Release() {
      if (d) d->Release();
    }
  } release{database};
  // The area has to let go of the table before the designer opens it for restructuring.
  data::CloseWorkArea(area);
  OpenTableDesigner(true, spec, database, false, false, area);
}

// The table designer's own template (not its tool container's).
CEnvironmentTemplate* TableDesignerTemplate() {
  CWinApp* app = CurrentWinApp();
  if (!app) return nullptr;
  // Null when no template carries the designer's id; Open then leaves the document without a
  // template.
  for (CommandTarget* target : app->documentTemplates)
    if (auto* t = dynamic_cast<CEnvironmentTemplate*>(target); t && t->resourceId == kTableDesignerTemplate) return t;
  return nullptr;
}

}  // namespace

// `newName` matters only for a named table outside a database: true gives the path of the existing
// table if there is one, false the file part. CommitStructure reads a leading colon in the result
// as "in a named database".
std::u16string MakeQualifiedTableName(CTableStructure& s, bool newName) {
  const TableFileSpec spec = s.Spec();
  const std::u16string database = TableDatabaseName(s);
  const std::u16string prefix = database.empty() ? std::u16string() : u":" + database + u":";
  if (spec.fileName.empty()) return prefix + std::u16string(ResourceString(kUntitledTableName));
  if (!database.empty()) return prefix + spec.fileName;
  if (newName) {
    const std::u16string path = s.ExistingTablePath();
    return path.empty() ? spec.fileName : path;
  }
  return data::FileNamePart(spec.fileName);
}

// The grid's message callback keeps `this`, so the document must stay at one address; the list
// therefore holds pointers, not documents.
CTableDesignerDoc::CTableDesignerDoc()
    : grid_(nullptr, 0, [this](const std::u16string& text) { ShowMessage(text); }, [] { MessageBeep(0); }) {}

// The window is told first, while the structure still exists. After Close, window_ is already null
// and just the structure's reference is left to give back.
CTableDesignerDoc::~CTableDesignerDoc() {
  if (window_) window_->DocumentClosed();
  if (structure_) structure_->Release();
}

const std::vector<std::unique_ptr<CTableDesignerDoc>>& CTableDesignerDoc::OpenDesigners() { return DesignerList(); }

CTableDesignerDoc* CTableDesignerDoc::Active() {
  return DesignerList().empty() ? nullptr : DesignerList().back().get();
}

CTableDesignerDoc* CTableDesignerDoc::Open(bool existing, int workArea, const TableFileSpec& spec, CDatabase* database,
                                           CTableStructure* built) {
  // Owned from the start, so an error raised while the structure is made or the grid is filled
  // destroys the half-made document.
  std::unique_ptr<CTableDesignerDoc> doc(new CTableDesignerDoc());
  doc->embedded_ = Preview().opening;
  // -1 keeps a preview out of the work areas: Closed and RunTable both leave a negative area
  // alone. embedded_ has to be set before State is asked below.
  doc->workArea_ = doc->embedded_ ? -1 : workArea;
  if (existing) {
    doc->structure_ = CTableStructure::New(spec, database, 1);
  } else if (built) {
    // The caller keeps its own reference and releases it; this one belongs to the document's
    // destructor.
    built->AddRef();
    doc->structure_ = built;
  } else {
    doc->structure_ = CTableStructure::New(spec, database, 0);
  }
  doc->grid_.SetStructure(doc->structure_, doc->State());
  doc->grid_.Fill();
  doc->AttachToStructure();
  // Recorded after the structure was made and the grid filled, so a table that raised an error on
  // the way is not listed.
  if (existing) RecentListManager().AddFile(doc->DisplayName(true), kTableFileKind, kRecentTableList);
  DesignerList().push_back(std::move(doc));
  CTableDesignerDoc* opened = DesignerList().back().get();
  // The designer list owns the document, so the framework must not delete it when its last view
  // goes.
  opened->autoDelete = false;
  if (CEnvironmentTemplate* t = TableDesignerTemplate()) t->AddDocument(opened);
  // Made last, when the structure, the filled grid and the list entry the window may ask for are
  // in place.
  opened->window_ = CTableDesignerWnd::Create(opened);
  return opened;
}

// A preview is read-only whatever the table allows, and so is a document without a structure.
int CTableDesignerDoc::State() const {
  if (embedded_) return 3;
  return structure_ ? structure_->DesignState() : 3;
}

void CTableDesignerDoc::OnChangedViewList() {
  // The close is posted, not done here, because it destroys the document while the framework is
  // still inside this call. Setting closing_ first prevents both a save question and a second
  // message.
  if (embedded_ && Views().empty() && window_ && !closing_) {
    closing_ = true;
    window_->PostMessage(WM_CLOSE);
  }
}

std::u16string CTableDesignerDoc::Title() const {
  std::u16string text(ResourceString(kTitleText));
  // State 3 adds string 31315 alone. States 4 to 6 add a second text as well: state 5 takes string
  // 31317, from 31316 + (5 - 4).
  const int state = State();
  if (state == kDesignAddFieldsOnly) text += u" (" + std::u16string(ResourceString(31313)) + u")";
  else if (state == 3) text += u" (" + std::u16string(ResourceString(31315)) + u")";
  else if (state >= 4 && state <= 6)
    text += u" (" + std::u16string(ResourceString(31315)) + u" - " + std::u16string(ResourceString(31316 + (state - 4))) + u")";
  return MakeFileCaption(text, DisplayName(false));
}

std::u16string CTableDesignerDoc::DisplayName(bool newName) const {
  return structure_ ? MakeQualifiedTableName(*structure_, newName) : std::u16string();
}

std::u16string CTableDesignerDoc::StatusText() const {
  // Rows count from 0 in the grid and from 1 for the user: row 4 of ten fields passes 5 and 10.
  return StrPrintfRes(30019, {grid_.Row() + 1, structure_ ? structure_->FieldCount() : 0});
}

void CTableDesignerDoc::ShowMessage(const std::u16string& text) {
  AppMessageBox(text, ResourceString(kTitleText), MB_OK | MB_ICONEXCLAMATION);
}

// `chosen` tells the caller that the spec was changed, so it can set the new name in the structure
// and take it back when the save fails. A declined dialog leaves the spec as it was.
bool ChooseTableFileNameFor(TableFileSpec& spec, bool saveAs, bool& chosen) {
  chosen = false;
  if (!saveAs && !spec.fileName.empty()) return true;
  CFileTypeList kinds;
  kinds.Add(spec.tableType == 2 ? kCantrixFileKind : kTableFileKind);
  const std::u16string name = ChooseFileOfKinds(nullptr, std::u16string(ResourceString(31312)), kinds, true);
  if (name.empty()) return false;
  spec.fileName = name;
  chosen = true;
  return true;
}

bool CheckTableKeysBeforeSave(CTableStructure& s, bool readOnly) {
  // Asks only where a primary key is possible and absent. Answer 2 opens the key step, whose
  // result decides about the save; any other answer saves without a key.
  if (s.TableType() != 1 && s.UsesPrimaryKeys() && !s.HasPrimaryKey()) {
    if (AskYesNo(ResourceString(kTitleText), ResourceString(33160), ResourceString(33161), false) == 2)
      return RunPrimaryKeyStep(nullptr, s, readOnly, false);
  }
  return true;
}

bool CTableDesignerDoc::ChooseTableFileName(bool saveAs, TableFileSpec& spec, bool& chosen) {
  return ChooseTableFileNameFor(spec, saveAs, chosen);
}

bool CTableDesignerDoc::CheckKeysBeforeSave() { return CheckTableKeysBeforeSave(*structure_, ReadOnly()); }

bool CTableDesignerDoc::CommitStructure(bool askDataLoss, bool checkKeys) {
  CTableStructure& s = *structure_;
  // One question at most: when data would be lost, agreeing to that goes straight to the write and
  // the key check is not made.
  if (askDataLoss && s.WillLoseData()) {
    if (AskYesNo(ResourceString(kTitleText), ResourceString(31817), ResourceString(31818), true) != 2) return false;
  } else if (checkKeys && !CheckKeysBeforeSave()) {
    return false;
  }
  bool saved = false;
  try {
    // There are two ways to fail: a raised error ends in false with no message from here, while a
    // plain false shows the structure's own error text.
    saved = s.SaveStructure(1);
  } catch (const RuntimeError&) {
    return false;
  }
  if (!saved) {
    ShowMessage(s.LastErrorText());
    return false;
  }
  // A table of a named database is no file of a project.
  const std::u16string qualified = MakeQualifiedTableName(s, true);
  if (!qualified.empty() && qualified[0] == u':') RefreshNavigator();
  else AddFileToOpenProject(qualified);
  // The recent list takes both forms of the name, with the database prefix or as a file.
  RecentListManager().AddFile(qualified, kTableFileKind, kRecentTableList);
  return true;
}

// Reads the saved table into a fresh structure and puts it in place of the old one. The old one is
// released only after the new one exists, so on failure structure_ still points to a live object.
bool CTableDesignerDoc::ReopenStructure() {
  const TableFileSpec spec = structure_->Spec();
  CDatabase* database = structure_->TableDatabase();
  // Held during the exchange, since the pointer was borrowed from the structure.
  if (database) database->AddRef();
  CTableStructure* fresh = nullptr;
  try {
    fresh = CTableStructure::New(spec, database, 1);
  } catch (const RuntimeError&) {
    fresh = nullptr;
  }
  if (database) database->Release();
  if (!fresh) return false;
  structure_->Release();
  structure_ = fresh;
  // The remembered field belonged to the released structure. Kept, its address could match a new
  // field object and report a change that was not made.
  inspectedRow_ = -1;
  inspectedField_ = nullptr;
  // Grid and callback are both tied to one structure, so both have to be set again for the new
  // one.
  grid_.SetStructure(structure_, State());
  AttachToStructure();
  return true;
}

bool CTableDesignerDoc::SaveDesign(const SaveDesignFlags& flags) {
  if (!structure_) return false;
  // Counts as success but leaves closing_ alone; SaveForRun, which needs it set, does that itself
  // for a read-only table.
  if (ReadOnly()) return true;
  CTableStructure& s = *structure_;
  // A blank last row is no edit by itself. It is taken out before the write and not committed as a
  // field.
  const bool blankTail = grid_.IsBlankTail();
  const bool editorModified = !blankTail && grid_.EditorModified();
  // Nothing to write is still a success: a save meant for closing marks the document as ready to
  // close.
  auto nothingToDo = [&] {
    if (!flags.keepDesigning) closing_ = true;
    return true;
  };
  if (!flags.force && !s.IsModified() && !editorModified) return nothingToDo();
  if (!flags.force) {
    const std::u16string name = s.TableName().empty() ? std::u16string(ResourceString(kUntitledTableName)) : s.TableName();
    // Answer 2 saves, 3 goes on without saving, and any other keeps the designer open.
    const int answer = AskSaveChanges(name, ResourceString(kTitleText), flags.okCancel);
    if (answer == 3) return nothingToDo();
    if (answer != 2) return false;
  }
  // The open cell's text reaches the structure here; a value the grid refuses stops the save
  // before anything is asked or written.
  if (!blankTail && !grid_.Commit()) return false;
  // Kept so that a name chosen for a save that then fails can be taken back.
  const TableFileSpec old = s.Spec();
  TableFileSpec spec = old;
  bool chosen = false;
  if (!ChooseTableFileName(flags.saveAs, spec, chosen)) return false;
  if (chosen) s.SetTableSpec(spec);
  const int row = grid_.Row();
  if (blankTail) s.DeleteField(s.FieldCount() - 1);
  // While this is set, StructureChangedElsewhere ignores the structure's calls, so the grid is not
  // moved or redrawn halfway through a save.
  saving_ = true;
  // Data can be lost only when an existing table is rewritten in place, so a new table or a Save
  // As skips that question.
  bool ok = CommitStructure(s.IsExistingTable() && !flags.saveAs, flags.checkKeys);
  saving_ = false;
  bool reopened = false;
  if (ok && flags.keepDesigning) {
    reopened = ReopenStructure();
    if (!reopened) {
      // The table was written but cannot be read back: the designer says
      // so and closes, using nothing of the released structure.
      ShowMessage(ErrorMessageText(Errors().lastReported, Errors().sharedArgument));
      closing_ = true;
      return true;
    }
  }
  // Taken from structure_ again, because after a reopening `s` refers to the released structure.
  CTableStructure& now = *structure_;
  if (!ok && chosen) now.SetTableSpec(old);
  // Puts back the blank row removed above while designing goes on. With five rows, the last blank,
  // four are written, the row is appended and the cursor returns to row 4.
  if (blankTail && (flags.keepDesigning || !ok)) now.AppendField();
  if (reopened || blankTail) {
    const int last = now.FieldCount() - 1;
    // The old row is held within the table: row 7 with a last row of 5 becomes 5. The inner max
    // keeps the upper bound at 0 when there are no fields, as clamp needs bounds in order.
    grid_.Place(std::clamp(blankTail ? last : row, 0, std::max(last, 0)), kGridName);
  }
  if (ok && !flags.keepDesigning) closing_ = true;
  return ok;
}

bool CTableDesignerDoc::CommandEnabled(int id) {
  if (!structure_) return false;
  const bool readOnly = ReadOnly();
  data::CVXEDataDriver* driver = structure_->DataDriver();
  // Without a driver no limit is known and adding stays allowed.
  const bool roomForField = !driver || structure_->FieldCount() < driver->MaxFieldCount();
  // True while the cursor stands in a name cell with no text. Adding and inserting wait for a
  // name, so blank fields do not pile up.
  const bool emptyName = grid_.Column() == kGridName && !grid_.TableMode() && grid_.EditorText().empty();
  switch (id) {
    case 2018: case 2020: return !readOnly;
    case 2019: return !readOnly && State() != kDesignAddFieldsOnly;
    case 3000: return !grid_.TableMode();
    case 3011: return !readOnly && !emptyName && roomForField;
    case 3012: return !readOnly && !emptyName && roomForField && State() != kDesignAddFieldsOnly && !grid_.TableMode();
    case 3013:
      // Where the structure refuses deletions, a field it counts as new may still go.
      return !readOnly && !grid_.TableMode() && (structure_->CanDeleteFields() || structure_->IsNewField(grid_.Row()));
    case 3014: case 3017: return true;
    // Running is refused when the single field has no name, since there would be no table to
    // write.
    case 3101: return !(structure_->FieldCount() == 1 && emptyName);
    case 3020: {
      if (!structure_->UsesPrimaryKeys()) return false;
      // A read-only designer may look at an existing key but not start a new one.
      return !readOnly || structure_->HasPrimaryKey();
    }
    default: return false;
  }
}

bool CTableDesignerDoc::RunCommand(int id) {
  // Checked again here, so a command from a caller that did not ask CommandEnabled is refused as
  // well.
  if (!CommandEnabled(id)) return false;
  switch (id) {
    case 2018: return SaveDesign({.keepDesigning = true, .force = true, .checkKeys = true});
    case 2019: return SaveDesign({.keepDesigning = true, .force = true, .saveAs = true, .checkKeys = true});
    // The save sets closing_, so Close does not save a second time. When it succeeds the document
    // is destroyed, and nothing of it may be used afterwards.
    case 2020: return SaveDesign({.force = true, .checkKeys = true}) && Close();
    case 3000:
      // A blank last row is removed, as committing it would mean committing a field without a
      // name. SelectInspected does the same.
      if (grid_.IsBlankTail()) grid_.DeleteFieldRow(grid_.Row(), true);
      else if (!grid_.Commit()) return false;
      grid_.EnterTableMode();
      return true;
    case 3011: return grid_.AddField();
    case 3012: return grid_.InsertField();
    case 3013: grid_.DeleteFieldRow(grid_.Row(), true); return true;
    case 3014: {
      // The dialog counts fields from 1: on row 2 of eight it offers 3, and an answer of 5 goes to
      // row 4.
      CNumericDialog dialog(std::u16string(ResourceString(31236)), std::u16string(ResourceString(31237)), 1,
                            structure_->FieldCount(), grid_.Row() + 1, 882);
      if (dialog.DoModal() != IDOK) return false;
      const int kind = grid_.Column();
      const int row = std::clamp(dialog.result - 1, 0, structure_->FieldCount() - 1);
      if (!grid_.Commit()) return false;
      // The cursor keeps its column if that cell can be entered in the new row, else it goes to
      // the name.
      grid_.Place(row, CanEnterCell(*structure_, State(), kind, row, false) ? kind : kGridName);
      return true;
    }
    case 3017:
      RunManageIndexesDialog(nullptr, *structure_, ReadOnly());
      // Placing the cursor on its own cell again brings in index changes made in the dialog.
      if (grid_.Column() == kGridIndex) grid_.Place(grid_.Row(), kGridIndex);
      return true;
    case 3020: return RunPrimaryKeyStep(nullptr, *structure_, ReadOnly(), false);
    case 3101:
      if (!SaveForRun()) return false;
      // Destroys the document through Close, so no member may be touched after it.
      RunTable();
      return true;
    default: return false;
  }
}

bool CTableDesignerDoc::SaveForRun() {
  if (!structure_ || !CommandEnabled(3101)) return false;
  if (ReadOnly()) {
    closing_ = true;
    return true;
  }
  // Without keepDesigning a successful save leaves closing_ set, and RunTable's Close can then go
  // through without a question.
  return SaveDesign({.checkKeys = true, .okCancel = !structure_->IsExistingTable()}) && closing_;
}

void CTableDesignerDoc::RunTable() {
  // Everything needed after the document went, kept first.
  const int area = workArea_;
  const bool table = structure_ && !structure_->ExistingTablePath().empty();
  if (window_) window_->ShowWindow(SW_HIDE);
  Close();  // `this` is gone from here on
  // Closed has tried to open the table again in `area`. No driver there means that it failed or
  // there was no table, so there is nothing to browse.
  if (!table || area < 0 || area == 0xFFFF || !data::CurrentWorkAreaSet().DriverOf(area)) return;
  data::CurrentWorkAreaSet().Select(area);
  try {
    BrowseFormRequest request;
    request.statement = u"BROWSE";
    request.layout = kBrowseLayoutSetting;
    OpenBrowseForm(request);
  } catch (const RuntimeError&) {
    AppMessageBox(ErrorMessageText(Errors().lastReported, Errors().sharedArgument), ResourceString(kTitleText),
                  MB_OK | MB_ICONEXCLAMATION);
  }
}

bool CTableDesignerDoc::SaveModified() {
  if (closing_) return true;
  // With all flags off the user is asked, but the key check that Close makes is left out.
  const bool saved = SaveDesign({});
  // Shown again even after a refusal, because the save may have moved the cursor or put the blank
  // row back.
  Changed();
  return saved;
}

void CTableDesignerDoc::Changed() {
  if (window_) window_->View().Refresh(false);
}

bool CTableDesignerDoc::Close() {
  if (!closing_ && !SaveDesign({.checkKeys = true})) {
    Changed();
    return false;
  }
  // Runs while the structure is alive, since it reads the table's name and database from it.
  Closed();
  // window_ is emptied before the window is told, so neither a call back from it nor the
  // destructor reaches it again.
  if (CTableDesignerWnd* window = std::exchange(window_, nullptr)) window->DocumentClosed();
  auto& list = DesignerList();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == this) {
      // Moved out before the erase, so the destructor runs when the list no longer holds an entry
      // for this document.
      std::unique_ptr<CTableDesignerDoc> self = std::move(*it);
      list.erase(it);
      return true;  // `self` goes here
    }
  return true;
}

void CTableDesignerDoc::Closed() {
  if (!structure_) return;
  CTableStructure& s = *structure_;
  // Only a table the database reports gets its work area back and the notice.
  if (s.ExistingTablePath().empty()) return;
  if (workArea_ >= 0 && workArea_ != 0xFFFF) {
    const TableFileSpec spec = s.Spec();
    data::TableOpenRequest request;
    request.tableName = spec.fileName;
    request.databaseName = spec.databaseName;
    request.tableKind = spec.tableType == 2 ? 2 : 1;
    request.database = s.TableDatabase();
    try {
      // The area is emptied first, in case the program opened something else there during the
      // design.
      data::CloseWorkArea(workArea_);
      data::UseTable(workArea_, request, data::kOpenExclusive);
    } catch (const RuntimeError&) {
      // A table that cannot be opened again leaves its work area empty.
    }
  }
  // Reached even when the table could not be opened again, so the notice does not depend on the
  // work area.
  const std::u16string name = MakeQualifiedTableName(s, true);
  if (!name.empty()) NotifyInstancesOf(u"Designer", u"TABLE_DESIGNER_CLOSE", name.c_str());
}

void CTableDesignerDoc::AttachToStructure() {
  if (structure_) structure_->AttachDesigner([this] { StructureChangedElsewhere(); });
}

// The grid shows the structure again; the current cell stays unless its
// row went.
void CTableDesignerDoc::StructureChangedElsewhere() {
  // The structure also reports changes made by the designer's own save, which SaveDesign deals
  // with itself.
  if (saving_ || !structure_) return;
  if (grid_.Row() >= structure_->FieldCount()) grid_.Place(0, kGridName);
  Changed();
}

ISupports* CTableDesignerDoc::InspectedObject(bool* changed) {
  if (changed) *changed = false;
  if (!structure_) return nullptr;
  CTableStructure& s = *structure_;
  const int row = grid_.Row();
  // Table mode shows the structure itself. A row outside the table shows nothing, and both cases
  // forget the remembered field.
  if (grid_.TableMode() || row < 0 || row >= s.FieldCount()) {
    inspectedRow_ = -1;
    inspectedField_ = nullptr;
    return grid_.TableMode() ? static_cast<data::ITableStructure*>(&s) : nullptr;
  }
  ISupports* field = s.FieldObject(row);
  const std::u16string name = s.FieldName(row);
  const int width = s.FieldWidth(row), decimals = s.FieldDecimals(row), type = s.FieldTypePosition(row),
            index = s.FieldIndex(row);
  // Compared only for the same object on the same row, and before the values are overwritten
  // below. A name changed from "ID" to "CODE" answers true once and false on the next call; moving
  // to another field answers false.
  if (changed && field == inspectedField_ && row == inspectedRow_)
    *changed = name != inspectedName_ || width != inspectedWidth_ || decimals != inspectedDecimals_ ||
               type != inspectedType_ || index != inspectedIndex_;
  inspectedRow_ = row;
  inspectedField_ = field;
  inspectedName_ = name;
  inspectedWidth_ = width;
  inspectedDecimals_ = decimals;
  inspectedType_ = type;
  inspectedIndex_ = index;
  return field;
}

void CTableDesignerDoc::SelectInspected(ISupports* object) {
  if (!structure_) return;
  CTableStructure& s = *structure_;
  for (int row = 0, n = s.FieldCount(); object && row < n; ++row) {
    if (s.FieldObject(row) != object) continue;
    // Already current: returning here leaves a half-typed cell alone, where Commit could refuse
    // it.
    if (row == grid_.Row() && !grid_.TableMode()) return;
    const int kind = grid_.Column();
    if (!grid_.TableMode() && !grid_.Commit()) return;
    grid_.Place(row, CanEnterCell(s, State(), kind, row, false) ? kind : kGridName);
    Changed();
    return;
  }
  // Reached when no field matches, a null object included; both mean the table as a whole.
  if (grid_.TableMode()) return;
  if (grid_.IsBlankTail()) grid_.DeleteFieldRow(grid_.Row(), true);
  else if (!grid_.Commit()) return;
  grid_.EnterTableMode();
  Changed();
}

void CTableDesignerDoc::TakeInspectorChange() {
  if (!structure_) return;
  CTableStructure& s = *structure_;
  const int row = inspectedRow_;
  // The remembered row no longer holds the shown field, so its old values must not be written
  // there; the structure is just told of the change.
  if (row < 0 || row >= s.FieldCount() || s.FieldObject(row) != inspectedField_) {
    s.NoteChangedElsewhere();
    return;
  }
  const std::u16string name = s.FieldName(row);
  const int width = s.FieldWidth(row), decimals = s.FieldDecimals(row);
  const bool nameChanged = name != inspectedName_, widthChanged = width != inspectedWidth_;
  if (nameChanged || widthChanged || decimals != inspectedDecimals_) {
    // What was written goes back, and the name and the width come again
    // through the cells' rules: a duplicate or refused name, a width out of
    // the type's range keeps the value it had.
    s.RestoreFieldValues(row, inspectedName_, inspectedWidth_, inspectedDecimals_);
    if (!ReadOnly()) {
      // The case rule of typed names holds for a written one: capitals where
      // the driver keeps no mixed case, else a capital first letter.
      std::u16string cased = name;
      // Without mixed case "orderId" becomes "ORDERID"; with it, a table of type 2 gets "OrderId"
      // and other types keep the name as written.
      data::CVXEDataDriver* driver = s.DataDriver();
      if (driver && !driver->Has(data::CVXEDataDriver::kMixedCaseNames)) cased = data::UpperWide(cased);
      else if (s.TableType() == 2 && !cased.empty()) cased = data::UpperWide(cased.substr(0, 1)) + cased.substr(1);
      if (nameChanged) grid_.ApplyCell(row, kGridName, cased);
      // A width is applied only where the user could type one; elsewhere the restored width
      // stands.
      if (widthChanged && CanEnterCell(s, State(), kGridWidth, row, false))
        grid_.ApplyCell(row, kGridWidth, data::CurrentToWide(std::to_string(width)));
    }
  }
  // The old values are back, so the grid is shown again and the structure is not told of a change.
  if (ReadOnly()) {
    Changed();
    return;
  }
  s.NoteChangedElsewhere();
}

void OpenTableDesignerForFile(std::u16string_view name) {
  const std::u16string database = DatabasePrefixOf(name);
  // The 2 stands for the two colons: ":sales:orders" skips 5 + 2 characters and leaves "orders".
  const std::u16string table(database.empty() ? name : name.substr(database.size() + 2));
  data::TableOpenRequest request;
  if (!table.empty()) {
    // A failure is raised only for a name with a prefix. Without one, a name that settled to
    // nothing ends quietly on the next test.
    if ((!data::SettleTableName(name, false, request, 20598) || !request.database) && !database.empty())
      RaiseErrorArg(241, database);
    if (request.tableName.empty()) return;
  }
  TableFileSpec spec;
  InitTableFileSpec(spec);
  spec.fileName = request.tableName;
  spec.databaseName = request.databaseName;
  if (request.tableKind == 2) spec.tableType = 2;
  // A new table starts in the table expert while the desktop asks for it.
  OpenTableDesigner(!table.empty(), spec, request.database, false, GetDesktopTableWizard() != 0, -1);
}

HWND OpenTableDesignerPreview(std::u16string_view name, HWND* secondDocument) {
  if (secondDocument) *secondDocument = nullptr;
  // Opening can end without an error and without a designer, so the list's growth is what shows
  // that one was made.
  const size_t before = DesignerList().size();
  try {
    // An error comes back here, never shown over the preview nor raised
    // into the program that asked for it.
    RunContextScope context;
    context->Set(RunFlag::ReadingForm);
    OpenTableDesignerForFile(name);
  } catch (const RuntimeError&) {
    return nullptr;  // the preview shows its explanatory view
  }
  if (DesignerList().size() <= before) return nullptr;
  CTableDesignerDoc* doc = DesignerList().back().get();
  CTableDesignerWnd* window = doc->Window();
  // A designer that is not embedded or has no view cannot be moved into the preview, so it is
  // closed again and not left open unseen.
  if (!doc->Embedded() || !window || !window->View().hwnd) {
    doc->Close();
    return nullptr;
  }
  return window->View().hwnd;
}

void RegisterTableDesigner() {
  RegisterTableDesignerPreview(OpenTableDesignerPreview);
  RegisterOpcodeHandler(OP_CREATE, OpCreateTable);
  RegisterOpcodeHandler(OP_MODIFY_STRUCTURE, OpModifyStructure);
  RegisterTableDesignerOpener(OpenTableDesignerForFile);
}

}  // namespace vorn
