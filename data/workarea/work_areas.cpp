/*
 * Keeps the tables that are open in numbered work areas and answers the interpreter's questions
 * about them. A CWorkAreaContext maps area numbers to handles of data objects; field cells carry
 * such a handle too, and DriverOfHandle turns it into the CFenwaDriver that does the work.
 * UseTable and AttachAnswer fill an area, CloseWorkArea and CloseArea empty it, and
 * NoteSelectedTable then tells the interpreter whether a name may be a field. The interpreter
 * comes in through WorkAreaLayer and TableFieldLayer, which StartWorkAreas registers and
 * StopWorkAreas takes away.
 */
#include "data/workarea/work_areas.h"

#include <unistd.h>

#include <array>
#include <exception>

#include "data/engine/data_layer.h"
#include "data/workarea/binary_contents.h"
#include "data/engine/data_objects.h"
#include "data/engine/field_cells.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/commands/aggregate_commands.h"
#include "data/workarea/commands/array_transfers.h"
#include "data/workarea/commands/field_list_commands.h"
#include "data/workarea/commands/scan_loops.h"
#include "data/workarea/commands/label_forms.h"
#include "data/workarea/commands/report_forms.h"
#include "data/workarea/commands/view_commands.h"
#include "data/workarea/commands/record_commands.h"
#include "data/workarea/commands/index_commands.h"
#include "data/workarea/commands/relation_commands.h"
#include "data/workarea/relations.h"
#include "data/workarea/data_sessions.h"
#include "data/workarea/commands/sql_commands.h"
#include "data/workarea/commands/browse_commands.h"
#include "data/workarea/commands/copy_commands.h"
#include "data/workarea/commands/table_commands.h"
#include "data/workarea/commands/automem_commands.h"
#include "data/workarea/index_expressions.h"
#include "engine/interp/folder_commands.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "data/workarea/index_functions.h"
#include "data/workarea/fenwa_driver.h"
#include "engine/compiler/name_table.h"
#include "vxe/cursor.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "engine/interp/names.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/dispatch.h"
#include "engine/services/app.h"
#include "engine/services/fields.h"
#include "engine/services/output.h"
#include "engine/interp/message_boxes.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "resources/strings.h"
#include "vxe/progress.h"
#include "vxe/session.h"

namespace vorn::data {

namespace {
// Declared ahead because the set's methods ask it, while its answer needs the layer object defined
// near the end.
bool LayerRegistered();
}  // namespace

// A set that always stays has one use; one without settings of its own (a
// Session object's) two, so that it is never discarded; a CREATE SESSION
// set none.
CWorkAreaContext::CWorkAreaContext(uint16_t flags)
    : flags_(flags), useCount_(!(flags & kSetOwnSettings) ? 2 : (flags & kSetInheritsAndStays) ? 1 : 0) {
  // -1 marks a free area; 0 cannot, since handles count as valid from 0 up.
  for (int32_t& d : drivers_) d = -1;
}

CWorkAreaContext::~CWorkAreaContext() = default;

CDbSession* CWorkAreaContext::Session() const { return session_ ? session_ : DefaultSession(); }

// The current set's settings live in GetSetState(), so it holds no copy of its own. Any other set
// keeps a parked copy, taken from the live settings or from the start-up ones according to its
// flags, until RestoreSettings puts it in force.
void CWorkAreaContext::InitSettings() {
  settings_ = std::make_unique<SetState>((flags_ & kSetInheritsAndStays) ? GetSetState() : StartupSettings());
  if (this == &CurrentWorkAreaSet()) settings_.reset();
}

// Parks the live settings in the set, the counterpart of RestoreSettings. A set without settings
// of its own shares the live ones and has nothing to park.
void CWorkAreaContext::SaveSettings() {
  if (!OwnSettings()) return;
  settings_ = std::make_unique<SetState>(GetSetState());
}

// Makes the parked settings live and drops the copy, so that only one version exists while the set
// is current. Without a parked copy the live settings stay as they are. The engine session is
// switched for every set, also for one that shares its settings.
void CWorkAreaContext::RestoreSettings(bool changeFolder) {
  if (OwnSettings()) {
    if (settings_) GetSetState() = *settings_;
    settings_.reset();
    NoteSelectedTable();
    if (changeFolder && !folder_.empty() && ::chdir(ToUtf8(folder_).c_str()) != 0) RaiseErrorArg(210, folder_);
  }
  if (CDbSession* session = Session(); session && session->handle) vxe::SetCurrentSession(session->handle);
}

// The folder, cut to 260 characters, is remembered even when no default database exists yet,
// because RestoreSettings changes back to it later.
void CWorkAreaContext::SetDirectory(std::u16string_view folder) {
  folder_.assign(folder.substr(0, 260));
  if (CDbSession* session = Session(); session && session->defaultDatabase)
    EngineSetDirectory(session->defaultDatabase->handle, &folder_);
}

// The range is checked against kAreaCount, the size of the drivers_ array, and not against the
// smaller range that FindFreeArea searches.
void CWorkAreaContext::Select(int area) {
  if (area < 0 || area >= kAreaCount) RaiseErrorArg(157, u"DbSelect");
  selected_ = area;
  NoteSelectedTable();
}

// A name can stand for a field only while a table is open in the selected
// area (this layer keeps no field lists): the interpreter reads memory
// variables directly otherwise.
void CWorkAreaContext::NoteSelectedTable() const {
  // Only the current set may change this process-wide switch; a set in the background would
  // otherwise make the interpreter skip the fields of the table really selected.
  if (this == &CurrentWorkAreaSet() && LayerRegistered()) SetNamesMayBeFields(drivers_[selected_] != -1);
}

// An area out of range answers -1 like a free one, so callers need no range check of their own.
int32_t CWorkAreaContext::DriverHandleOf(int area) const {
  return area >= 0 && area < kAreaCount ? drivers_[area] : -1;
}

CFenwaDriver* CWorkAreaContext::DriverOf(int area) const { return DriverOfHandle(DriverHandleOf(area)); }

// The count moves by the difference in occupancy: filling a free area adds 1 - 0, freeing one adds
// 0 - 1, and replacing one handle by another adds 1 - 1 = 0. An area out of range changes nothing.
void CWorkAreaContext::SetDriver(int area, int32_t handle) {
  if (area >= 0 && area < kAreaCount) {
    openAreas_ += (handle != -1) - (drivers_[area] != -1);
    drivers_[area] = handle;
  }
  NoteSelectedTable();
}

// Answers the lowest free area. The last of the default areas is never offered, and 0xFFFF stands
// for none; exclude of -1 excludes nothing.
int CWorkAreaContext::FindFreeArea(int exclude) const {
  for (int i = 0; i < kDefaultWorkAreaCount - 1; ++i)
    if (i != exclude && drivers_[i] == -1) return i;
  return 0xFFFF;
}

void CWorkAreaContext::AddToFieldList(const VarType& field) {
  if (fieldList_.size() >= kMaxFieldListItems) ThrowRuntimeError(218);
  fieldList_.push_back(field);
}

// Calculated items are passed over because their words hold an index and a name, not a field
// position. The driver word is sign-extended from 16 bits so that it compares with a 32-bit
// handle.
VarType* CWorkAreaContext::FieldListItem(int32_t driverHandle, uint16_t position) {
  for (VarType& item : fieldList_)
    if (item.type != kTypeCalculatedField && static_cast<int16_t>(item.FieldDriver()) == driverHandle &&
        FieldCell::Position(item) == position)
      return &item;
  return nullptr;
}

// The cell stores an index into calculated_ and not a pointer: with two fields already there the
// new cell gets 2, which is where push_back then puts the field. The words must be filled before
// the move, which leaves field empty.
void CWorkAreaContext::AddCalculatedField(std::shared_ptr<CalculatedField> field) {
  if (fieldList_.size() >= kMaxFieldListItems) ThrowRuntimeError(218);
  VarType cell{};
  cell.type = kTypeCalculatedField;
  cell.w[0] = static_cast<uint16_t>(field->driverHandle);
  cell.w[1] = calculated_.size();
  cell.w[2] = field->nameId;
  calculated_.push_back(std::move(field));
  fieldList_.push_back(cell);
}

// The answer shares ownership, so the field outlives a clearing of the list while a caller still
// uses it. A cell whose index is past the end gives null.
std::shared_ptr<CWorkAreaContext::CalculatedField> CWorkAreaContext::CalculatedFieldOf(const VarType& cell) {
  if (cell.type != kTypeCalculatedField || cell.w[1] >= calculated_.size()) return nullptr;
  return calculated_[cell.w[1]];
}

VarType* CWorkAreaContext::FindCalculatedField(uint16_t nameId, int32_t driverHandle) {
  if (calculated_.empty()) return nullptr;
  for (VarType& item : fieldList_) {
    if (item.type != kTypeCalculatedField || item.w[2] != nameId) continue;
    const CalculatedField* field = calculated_[item.w[1]].get();
    // A field whose expression is being evaluated is not found, so an expression that uses its own
    // field's name does not call itself without end.
    if (field && field->driverHandle == driverHandle && !field->evaluating) return &item;
  }
  return nullptr;
}

// The steps run in a fixed order: the busy check comes first, while nothing has changed yet, then
// the field list is cleared, then the area is freed, and only then is the table closed.
void CWorkAreaContext::CloseArea(int area) {
  CFenwaDriver* driver = DriverOf(area);
  if (!driver) return;
  // A table that a long operation works on (an onProgress handler runs in
  // the middle of it) stays open until the operation is done.
  if (driver->IsOpen()) EngineCheck(vxe::CheckNotBusy(driver->EngineCursor()), true);
  // A table that gave fields to the SET FIELDS list takes the whole list with it.
  for (const VarType& item : fieldList_) {
    if (static_cast<int16_t>(item.FieldDriver()) != driver->DriverHandle()) continue;
    ClearFieldList();
    GetSetState().switches[kSetFields] = 0;
    // The list being walked has just been cleared, so the loop must not take another step.
    break;
  }
  // The area is freed before the close, so that a CloseTable that throws does not leave the area
  // pointing at a released driver.
  SetDriver(area, -1);
  // Gives up the driver on both ways out of the function, after CloseTable has returned or thrown.
  struct Release {
    CFenwaDriver* d;
    ~Release() { d->Release(); }
  } release{driver};
  driver->CloseTable();
}

// Goes through all kAreaCount areas with CloseArea itself, so the transaction check in
// CloseWorkArea does not apply here. Databases are released after the tables that were opened in
// them.
void CWorkAreaContext::ReleaseDrivers() {
  // Every area closes, also after one whose pending record could not be
  // posted; the first such failure is raised once all are closed.
  std::exception_ptr failure;
  for (int area = 0; area < kAreaCount; ++area) {
    try {
      CloseArea(area);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) {
    // The rethrow leaves the function, so the databases are released here as well.
    for (CDatabase* database : databases_) database->Release();
    databases_.clear();
    std::rethrow_exception(failure);
  }
  for (CDatabase* database : databases_) database->Release();
  databases_.clear();
}

// The set's own databases come first, then the session's, then any other open one, so a name used
// twice means the nearest. The pointer is only lent: no reference is added here for the caller.
CDatabase* CWorkAreaContext::LookupDatabaseName(std::u16string_view name) const {
  for (CDatabase* database : databases_)
    if (EqualsNoCase(database->databaseName, name)) return database;
  // An open Database object of the session (NEW Database() joined to it) is the one meant.
  if (CDbSession* session = Session()) {
    if (CDatabase* database = session->FindSessionDatabase(name, false)) return database;
  }
  for (CDatabase* database : OpenDatabases())
    if (EqualsNoCase(database->databaseName, name)) return database;
  return nullptr;
}

// The set takes over one reference from the caller, which ReleaseDrivers gives back once for each
// entry.
void CWorkAreaContext::AddDatabase(CDatabase* database) { databases_.push_back(database); }

// The last successful lookup, stamped with the slot-change count of that moment; once the count
// has moved on, the pointer may no longer be used.
KnownDriver lastDriverFound;

// A slot can hold other kinds of data object, so the object is asked for its driver interface and
// one without it gives null. The cast goes through ITableDriver because that is the type behind
// the returned pointer. Misses are not remembered.
CFenwaDriver* FindDriverOfHandle(int32_t handle) {
  if (handle < 0) return nullptr;
  ISupports* object = DataObjectAt(handle);
  CFenwaDriver* driver =
      object ? static_cast<CFenwaDriver*>(static_cast<ITableDriver*>(object->QueryInterface(kIidTableDriver))) : nullptr;
  if (driver) lastDriverFound = KnownDriver{handle, dataObjectSlotChanges, driver};
  return driver;
}

namespace {
// The rowset of the innermost running field scope, null outside any.
CRowset* rowsetInScope = nullptr;
}  // namespace

// A remembered field lookup holds only while names are resolved by the table alone: a rowset scope
// or SET FIELDS can make the same name mean something else.
bool FieldLookupsKept() { return !rowsetInScope && !GetSetState().switches[kSetFields]; }

namespace {

// The field cell of a name in the rowset of the running field scope, when
// the handle is that rowset's slot.
VarType* ScopedRowsetField(uint16_t nameId, int32_t handle) {
  CRowset* r = rowsetInScope;
  if (!r || handle != r->slot || !r->Native() || !r->Native()->IsOpen()) return nullptr;
  // The name is looked up on each call and nothing is cached, so an open rowset that changes its
  // fields needs no notice here.
  const int i = r->Native()->FindFieldIndex(NameText(nameId));
  return i < 0 ? nullptr : &r->Native()->FieldCellOf(static_cast<size_t>(i));
}
}  // namespace

// The interpreter's fast paths read memory variables directly while no name
// can be a field: inside the scope every name may be one of the rowset's.
RowsetFieldScope::RowsetFieldScope(CRowset& rowset) : previous_(rowsetInScope) {
  // Scopes nest: each one remembers the rowset it covers, so they must end in the reverse order of
  // their start, as locals do.
  rowsetInScope = &rowset;
  if (LayerRegistered()) SetNamesMayBeFields(true);
}
RowsetFieldScope::~RowsetFieldScope() {
  rowsetInScope = previous_;
  // Only the end of the outermost scope goes back to the selected table's answer; inside an outer
  // scope names may still be that rowset's fields.
  if (!previous_) CurrentWorkAreaSet().NoteSelectedTable();
}

// For callers that need an open table: a free area or a closed table ends in error 34 and never
// returns. The reference is good only until the area is closed.
CFenwaDriver& GetTableDriver(int area) {
  CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(area);
  if (!driver || !driver->IsOpen()) {
    RaiseErrorNumber34(area);
    ThrowRuntimeError(34);
  }
  return *driver;
}

// With raise off the caller must test for 0xFFFF itself.
int FindFreeWorkArea(bool raise, int exclude) {
  const int area = CurrentWorkAreaSet().FindFreeArea(exclude);
  if (area == 0xFFFF && raise) RaiseError(209);
  return area;
}

void SelectWorkArea(int area) { CurrentWorkAreaSet().Select(area); }

// A name starts with a letter, an underscore or a tilde and goes on with letters, digits,
// underscores and dots; any character above 0x7F counts as a letter. So a1.b is plain, while 1a,
// a~b and my table are not.
bool IsPlainName(std::u16string_view text) {
  auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c > 0x7F; };
  if (text.empty() || !(letter(text[0]) || text[0] == u'_' || text[0] == u'~')) return false;
  for (char16_t c : text.substr(1))
    if (!(letter(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.')) return false;
  return true;
}

// An alias that is not plain is put between colons, so my table becomes :my table:.
std::u16string QuoteAliasName(std::u16string_view alias) {
  if (IsPlainName(alias)) return std::u16string(alias);
  return u":" + std::u16string(alias) + u":";
}

// Empty text is not a plain name and comes back as a pair of quotes.
std::u16string QuoteText(std::u16string_view text) {
  if (IsPlainName(text)) return std::u16string(text);
  return u"\"" + std::u16string(text) + u"\"";
}

std::u16string GetWorkAreaAliasText(int area) {
  CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(area);
  return driver && driver->IsOpen() ? QuoteAliasName(driver->Alias()) : std::u16string();
}

// Each of the two names is optional. With both, the message has two lines, each with the file name
// without its folder and its own resource text; with TALK off or both empty no box appears.
void ShowIndexFileNotice(std::u16string_view first, std::u16string_view second) {
  if (!GetSetState().switches[kSwitchTalk] || (first.empty() && second.empty())) return;
  auto leaf = [](std::u16string_view path) {
    const size_t slash = path.find_last_of(u"/\\");
    return std::u16string(slash == path.npos ? path : path.substr(slash + 1));
  };
  std::u16string text;
  if (!first.empty()) text = leaf(first) + std::u16string(ResourceString(33100));
  if (!second.empty()) {
    if (!first.empty()) text += u'\n';
    text += leaf(second) + std::u16string(ResourceString(33101));
  }
  AppMessageBox(text, u"", 0);
}

std::u16string PopTextOperand() {
  // The text is made before the drop, while the value is still on the stack. A free cell counts as
  // empty text.
  const std::u16string text = Regs.sp->type == kTypeFree ? std::u16string() : ValueToText(*Regs.sp);
  VmDrop();
  return text;
}

int PopWorkAreaDesignator() {
  // Empty text means the selected area and is dropped here; any other operand is left on the stack
  // for ResolveWorkArea.
  if (Regs.sp->Is(kFlagCharacter) && Regs.sp->Len() == 0) {
    VmDrop();
    return CurrentWorkAreaSet().Selected();
  }
  return ResolveWorkArea(kAreaNumber);
}

// Only the part after the last separator is searched, so a dot in a folder name is no extension:
// data.db\orders gives 0, orders.DB gives 2. Both slashes and the drive colon separate.
int TableTypeOfFileName(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"\\/:");
  const std::u16string_view leaf = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = leaf.find_last_of(u'.');
  if (dot == std::u16string_view::npos) return 0;
  const std::u16string extension = UpperWide(leaf.substr(dot));
  return extension == u".DBF" ? 1 : extension == u".DB" ? 2 : 0;
}

namespace {

// Kind 2 alone gets .db; every other kind, also 0 for unknown, gets .dbf.
std::u16string DefaultExtension(int tableKind) { return tableKind == 2 ? u".db" : u".dbf"; }

// The file dialog for a table; false when nothing was chosen.
bool AskForTable(std::u16string pattern, unsigned titleId, unsigned options, std::u16string& chosen) {
  FileDialogRequest request;
  request.pattern = std::move(pattern);
  request.title = ResourceString(titleId);
  request.options = options;
  FileDialogAnswer answer;
  // A cancelled dialog and one that ends without names are treated alike. Of several names only
  // the first is used.
  if (!App().GetFileDialogFull(request, answer) || answer.names.empty()) return false;
  chosen = answer.NameAt(0);
  return true;
}

}  // namespace

namespace {
// Splits an operand into database and table, opens the database if need be, asks for the table
// when the name is missing or has wildcards, and settles the table kind. False means a database
// that did not open or a cancelled dialog. A name picked in the dialog may carry a database prefix
// itself; it goes through here once more with ask off, so this repeats once at most.
bool SettleName(std::u16string_view operand, bool noName, TableOpenRequest& request, unsigned titleId, bool ask) {
  std::u16string name(operand);
  std::u16string databaseName;
  bool prefixGiven = false;
  if (!noName && name.size() > 1 && name[0] == u':') {
    const size_t second = name.find(u':', 1);
    if (second != std::u16string::npos) {
      // For example :Sales:"my orders.dbf" gives the database Sales and the table my orders.dbf.
      // With nothing between the colons the name stays empty and the session's current database is
      // used, but the prefix still counts as given.
      databaseName = name.substr(1, second - 1);
      while (!databaseName.empty() && databaseName.back() == u' ') databaseName.pop_back();
      name = name.substr(second + 1);
      if (name.size() > 2 && name.front() == u'"' && name.back() == u'"') name = name.substr(1, name.size() - 2);
      prefixGiven = true;
    }
  }
  CDatabase* database = nullptr;
  CWorkAreaContext& set = CurrentWorkAreaSet();
  if (!databaseName.empty()) {
    database = set.LookupDatabaseName(databaseName);
    // One that CLOSE DATABASES closed opens again.
    if (database && !database->Active(false, false) && !database->Active(true, true)) return false;
    if (!database) {
      // An unknown name gets a new Database object. Until AddDatabase hands it to the set this
      // function owns it, so each failure before that, thrown or answered, releases it.
      auto* opened = new CDatabase();
      opened->databaseName = databaseName;
      // A member of the session, so that CLOSE DATABASES finds it.
      opened->SetSession(set.Session());
      bool active = false;
      try {
        active = opened->Active(true, true);
      } catch (...) {
        opened->Release();
        throw;
      }
      if (!active) {
        opened->Release();
        return false;
      }
      set.AddDatabase(opened);
      database = opened;
    }
  } else {
    // A table name without a database is one of the session's current database.
    CDbSession* session = set.Session();
    // The current database is asked for at each call, so the same table name can lead to another
    // database after a change of the current one.
    database = session ? session->CurrentOrDefaultDatabase() : nullptr;
    if (!database) RaiseError(244);
  }
  request.database = database;
  request.databaseName = database->databaseName;
  const bool local = database->IsLocal();
  if (ask && (noName || name.empty() || name.find_first_of(u"*?") != std::u16string::npos)) {
    std::u16string pattern = name;
    const size_t first = pattern.find_first_not_of(u' ');
    // Leading spaces are dropped and the pattern is cut to 259 characters; a name of spaces only
    // becomes empty and asks with the plain extension pattern.
    pattern = first == std::u16string::npos ? std::u16string() : pattern.substr(first, 259);
    const std::u16string extension = DefaultExtension(request.tableKind);
    const size_t slash = pattern.find_last_of(u"\\/:");
    const size_t leafStart = slash == std::u16string::npos ? 0 : slash + 1;
    if (pattern.empty()) {
      pattern = u"*" + extension;
    } else if (pattern.substr(leafStart) == u"?") {
      // A lone question mark asks for every table in its folder: data\? becomes data\*.dbf, or
      // data\*.db for kind 2.
      pattern = pattern.substr(0, leafStart) + u"*" + extension;
    } else {
      while (!pattern.empty() && pattern.back() == u' ') pattern.pop_back();
      // A dot is looked for only after the folder part, so cust* gets the extension added, while
      // cust*.* stays as typed.
      if (pattern.find(u'.', leafStart) == std::u16string::npos) pattern += extension;
    }
    if (!AskForTable(pattern, titleId, databaseName.empty() ? 2 : 6, name)) return false;
    // A table chosen in a database is of that database.
    if (name.size() > 1 && name[0] == u':' && name.find(u':', 1) != std::u16string::npos)
      return SettleName(name, false, request, titleId, false);
  }
  // With a database prefix on a file database, its driver decides the kind whatever the extension
  // says; a driver other than these two leaves the kind as the caller set it.
  if (local && prefixGiven) {
    if (database->driverName == u"TAZRA") request.tableKind = 1;
    else if (database->driverName == u"CANTRIX") request.tableKind = 2;
  } else {
    // Otherwise the extension decides: .db gives 2, .dbf gives 1 unless the caller asked for kind
    // 5, and no known extension leaves the kind alone.
    const int byExtension = TableTypeOfFileName(name);
    if (byExtension == 2) request.tableKind = 2;
    else if (byExtension == 1 && request.tableKind != 5) request.tableKind = 1;
  }
  request.tableName = name;
  return true;
}
}  // namespace

bool SettleTableName(std::u16string_view operand, bool noName, TableOpenRequest& request, unsigned titleId) {
  return SettleName(operand, noName, request, titleId, true);
}

// With ask off no dialog can open, so wildcards stay in the name and the title number 0 is never
// used.
void SettleTableNameAsGiven(std::u16string_view name, TableOpenRequest& request) {
  SettleName(name, false, request, 0, false);
}

// Changes the request only when the table is found somewhere else than in the current folder. A
// table found nowhere keeps its name, so that the open works with the name that was given.
void SeekTableAlongPath(TableOpenRequest& request) {
  // Only a file database without a folder of its own takes names relative
  // to the current folder, and so to the search path.
  const CDatabase* database = request.database;
  const std::u16string& path = GetSetState().path;
  if (!database || !database->IsLocal() || !database->path.empty() || path.empty()) return;
  std::u16string name = request.tableName;
  if (name.empty() || PathHasRoot(name)) return;
  // The search compares file names, so orders is looked for as orders.dbf, or as orders.db for
  // kind 2; the request itself keeps the short name.
  if (name.find(u'.', GetFileNamePart(name)) == std::u16string::npos) name += DefaultExtension(request.tableKind);
  // The search tries the current folder first: a table found there keeps
  // the name it was given.
  std::u16string here;
  if (!MakeFullPath(name, here)) return;
  std::u16string found = SearchFileInPathList(name, path);
  if (!found.empty() && found != here) request.tableName = std::move(found);
}

// Asks for a table with a file dialog when the area has none open, and opens the choice there.
// False means that the dialog gave no name.
bool EnsureTableInCurrentWorkArea(int area) {
  CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(area);
  if (driver && driver->IsOpen()) return true;
  const int kind = GetSetState().dbType == kDbTypeCantrix ? 2 : 1;
  std::u16string chosen;
  if (!AskForTable(u"*" + DefaultExtension(kind), 20585, 576, chosen)) return false;
  TableOpenRequest request;
  request.tableName = chosen;
  request.tableKind = kind;
  // Without a network the table is opened exclusively whatever SET EXCLUSIVE says.
  const bool exclusive = !GetSetState().network || GetSetState().switches[kSetExclusive];
  UseTable(area, request, static_cast<uint16_t>(kOpenCheckLanguage | (exclusive ? kOpenExclusive : 0)));
  return true;
}

// The transaction test looks at the selected area's table, which need not be the one being closed.
// A free area returns before the test.
void CloseWorkArea(int area) {
  CWorkAreaContext& set = CurrentWorkAreaSet();
  if (!set.DriverOf(area)) return;
  // While the selected table's database is inside a transaction no work
  // area closes: the transaction's changes stay with the cursors that made them.
  const CFenwaDriver* selected = set.DriverOf(set.Selected());
  const CDatabase* database = selected ? selected->Database() : nullptr;
  if (database && database->handle && database->inTransaction) RaiseError(234);
  set.CloseArea(area);
}

// The old table of the area is closed first, so a failed open leaves the area empty and not with
// its former table.
void UseTable(int area, const TableOpenRequest& request, uint16_t flags, int aliasIndex) {
  CloseWorkArea(area);
  auto* driver = new CFenwaDriver(static_cast<uint16_t>(area));
  // A result other than 0 can still come with an open table, so both are tested and only a table
  // that is not open counts as a failure.
  if (driver->OpenTable(request, flags, aliasIndex) != 0 && !driver->IsOpen()) {
    driver->Release();
    const unsigned number = Errors().current;
    // The pending error is copied out and cleared, then raised anew with its own text; 239 is used
    // when the driver left no number.
    const std::u16string text = Errors().sharedArgument;
    Errors().current = 0;
    RaiseErrorArg(number ? number : 239, std::u16string_view(text));
    return;
  }
  CurrentWorkAreaSet().SetDriver(area, driver->DriverHandle());
  // Expression keys are made in the work area, now that it holds the table.
  driver->PrepareIndexExpressions();
}

// Puts a cursor that is already open, such as a query's answer, into an area. This function takes
// over the cursor: if the area cannot be emptied first, the cursor is closed here before the error
// goes on, since no driver holds it yet.
void AttachAnswer(int area, vxe::CursorHandle cursor, CDatabase& database, int aliasIndex) {
  try {
    CloseWorkArea(area);
  } catch (...) {
    vxe::CloseCursor(cursor);
    throw;
  }
  auto* driver = new CFenwaDriver(static_cast<uint16_t>(area));
  try {
    driver->AttachRowset(cursor, database, aliasIndex);
  } catch (...) {
    // A failure in AttachRowset can come before or after the driver counts as open, and CloseTable
    // is called only in the second case. The area's slot is still free, so it needs no undoing.
    if (driver->IsOpen()) driver->CloseTable();
    driver->Release();
    throw;
  }
  CurrentWorkAreaSet().SetDriver(area, driver->DriverHandle());
  driver->PrepareIndexExpressions();
}

// A cell's driver word can name a table's driver or a rowset object without one. The driver is
// tried first, then the slot's object as a rowset; a closed table or rowset, or neither, raises
// 188.
CVXEField& CursorFieldsOfCell(const VarType& f) {
  const int16_t handle = static_cast<int16_t>(f.FieldDriver());
  if (CFenwaDriver* driver = DriverOfHandle(handle)) {
    if (!driver->IsOpen()) ThrowRuntimeError(188);
    return driver->Rowset().Native()->Fields();
  }
  ISupports* object = handle >= 0 ? DataObjectAt(handle) : nullptr;
  ISupports* iface = object ? object->QueryInterface(kIidRowSetProps) : nullptr;
  CRowset* rowset = iface ? static_cast<CRowset*>(static_cast<CSupports*>(iface)) : nullptr;
  if (!rowset || !rowset->Native() || !rowset->Native()->IsOpen()) ThrowRuntimeError(188);
  return rowset->Native()->Fields();
}

namespace {

// The field layer: reads of field cells through the cursor of the cell's driver.
class TableFieldLayer final : public IFieldLayer {
 public:
  // This and the reads below look up the cursor from the cell on each call, so a cell whose table
  // was closed raises 188 and does not read through an old pointer.
  int32_t ReadInteger(VarType& f) override { return Fields(f).AsInteger(f); }
  double ReadNumber(VarType& f) override { return Fields(f).AsNumber(f); }
  int ReadLogical(VarType& f) override { return Fields(f).AsLogical(f); }
  int32_t ReadDate(VarType& f) override { return Fields(f).AsDayNumber(f); }
  int32_t ReadTime(VarType& f) override { return Fields(f).AsTime(f); }
  void ReadTimestamp(VarType& f, int32_t& day, int32_t& time) override {
    int32_t pair[2];
    Fields(f).AsDateTime(f, pair);
    day = pair[0];
    time = pair[1];
  }
  // Copies at most max characters and returns how many; no closing zero is written, so the caller
  // must go by the count. A memo is read whole and cut afterwards.
  uint32_t ReadChars(VarType& f, char16_t* out, uint32_t max, int mode) override {
    std::u16string text;
    if (IsMemoKind(f)) {
      MemoText(f, text);
    } else {
      const uint32_t n = Fields(f).ReadText(f, text, 0, max, mode | 2);
      // The smaller of the two lengths is taken, so a count larger than the text cannot pad it
      // with zeros.
      text.resize(std::min<size_t>(n, text.size()));
    }
    const size_t n = std::min<size_t>(text.size(), max);
    std::copy(text.begin(), text.begin() + n, out);
    return static_cast<uint32_t>(n);
  }
  // The length in characters needs the memo converted to wide text first; the other one counts the
  // stored bytes, and the two differ where a character takes more than one byte.
  uint32_t MemoLength(VarType& f, bool inCharacters) override {
    if (inCharacters) {
      std::u16string text;
      MemoText(f, text);
      return static_cast<uint32_t>(text.size());
    }
    return static_cast<uint32_t>(Fields(f).ReadMemoBytes(f).size());
  }
  // A field of a language rowset (no driver) answers through its cursor.
  std::u16string FieldText(VarType& f) override {
    if (DriverOfHandle(static_cast<int16_t>(f.FieldDriver()))) return Driver(f).FieldValueText(f);
    // Only this path tests visibility here; a table's field leaves that to its driver.
    if (!(FieldCell::Flags(f) & kFieldVisible)) return {};
    return Fields(f).DisplayText(f);
  }
  char16_t FieldTypeLetter(VarType& f) override {
    if (DriverOfHandle(static_cast<int16_t>(f.FieldDriver()))) return Driver(f).FieldTypeLetter(f);
    return Fields(f).Cursor().FieldTypeLetter(FieldCell::Position(f));
  }
  bool FieldIsBlank(VarType& f) override { return Fields(f).IsBlank(f); }
  bool OnDbfTable(VarType& f) override { return Fields(f).Cursor().IsTazra(); }
  bool BinaryType(VarType& f, uint16_t& type) override {
    // Called for its check alone: it raises 188 unless the cell belongs to an open table in a
    // driver.
    Driver(f);
    return FieldCell::BlobKind(f) == kBlobBinary && BinaryTypeCode(f, type);
  }

 private:
  static CFenwaDriver& Driver(const VarType& f) {
    CFenwaDriver* driver = DriverOfHandle(static_cast<int16_t>(f.FieldDriver()));
    if (!driver || !driver->IsOpen()) ThrowRuntimeError(188);
    return *driver;
  }
  static CVXEField& Fields(const VarType& f) { return CursorFieldsOfCell(f); }
  static bool IsMemoKind(const VarType& f) { return f.type == 3 || f.type == 26; }
  // The memo's text in wide characters.
  static void MemoText(VarType& f, std::u16string& out) {
    CVXEField& fields = Fields(f);
    // The conversion goes by the locale of the cursor's owner, so each table's memo is read in its
    // own character set.
    fields.Cursor().OwnerLocale().ToWide(fields.ReadMemoBytes(f), out);
  }
};

// Answers for whichever work-area set is current at the time of the call. Its own state is only
// the field lookup cache and the field layer, so a switch of set needs no notice here.
class WorkAreaLayer final : public IWorkAreas {
  // The last field cell found for a name in a table (null: no such field).
  struct KnownField {
    uint16_t nameId = 0;
    // -2 is neither a slot nor the -1 of a free area, so an unused entry cannot pass for an
    // answer, not even for name 0.
    int32_t handle = -2;
    uint32_t changes = 0;
    VarType* cell = nullptr;
  };
  // A name's entry is its number modulo 64, so names 5 and 69 share entry 5 and the later lookup
  // replaces the earlier.
  std::array<KnownField, 64> knownFields_{};

 public:
  int SelectedWorkArea() override { return CurrentWorkAreaSet().Selected(); }
  int WorkAreaCount() override { return kDefaultWorkAreaCount; }
  // Each area goes through CloseWorkArea with its transaction check, unlike ReleaseDrivers. After
  // success area 0 is selected.
  void CloseAllWorkAreas() override {
    for (int area = 0; area < kDefaultWorkAreaCount; ++area) {
      if (CurrentWorkAreaSet().DriverHandleOf(area) < 0) continue;
      try {
        CloseWorkArea(area);
      } catch (...) {
        SelectArea(area);  // the area that could not close is the one selected; the rest stay open
        throw;
      }
    }
    SelectArea(0);
  }
  int32_t DriverHandle(int area) override {
    // Inside a field scope the rowset stands in for the selected area's table, so unqualified
    // names reach its fields; other areas answer as usual.
    if (rowsetInScope && area == CurrentWorkAreaSet().Selected()) return rowsetInScope->slot;
    return CurrentWorkAreaSet().DriverHandleOf(area);
  }
  int WorkAreaOfDriver(int32_t handle) override {
    CFenwaDriver* driver = DriverOfHandle(handle);
    return driver && driver->WorkAreaNumber() != kNoWorkArea ? driver->WorkAreaNumber() : -1;
  }
  int AliasWorkArea(uint16_t nameId) override {
    NameEntry* entry = NameTableEntry(nameId);
    if (!entry || entry->aliasArea < 0) return -1;
    CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(entry->aliasArea);
    // The area noted at the name may be out of date, or come from another set, so it counts only
    // if the table there still bears this alias.
    return driver && driver->AliasIndex() == nameId ? entry->aliasArea : -1;
  }
  VarType* SelectedCachedField(uint16_t nameId) override {
    const CWorkAreaContext& set = CurrentWorkAreaSet();
    const int32_t handle = rowsetInScope ? DriverHandle(set.Selected()) : set.DriverHandleOf(set.Selected());
    return handle >= 0 ? CachedField(nameId, handle) : nullptr;
  }
  VarType* CachedField(uint16_t nameId, int32_t driverHandle) override {
    // A scoped answer never enters the cache, which knows nothing of scopes.
    if (rowsetInScope) return ScopedRowsetField(nameId, driverHandle);
    // A statement in a loop asks for the same few names each pass (fields,
    // and variables that might be fields): the last answer for a name
    // stays known while no slot or table changes.
    KnownField& known = knownFields_[nameId % knownFields_.size()];
    // All three must match: the name because entries are shared, the handle because tables differ,
    // and the change count because a cell pointer may have gone stale since.
    if (known.nameId == nameId && known.handle == driverHandle && known.changes == dataObjectSlotChanges)
      return known.cell;
    CFenwaDriver* driver = DriverOfHandle(driverHandle);
    VarType* cell = driver && driver->IsOpen() ? driver->FieldCellByNameId(nameId) : nullptr;
    known = KnownField{nameId, driverHandle, dataObjectSlotChanges, cell};
    return cell;
  }
  // Under SET FIELDS a calculated field comes before a table field of the same name. A table field
  // is first found by name, and then counts only if its position is on the list for this driver.
  VarType* FieldListFind(uint16_t nameId, int32_t driverHandle) override {
    if (rowsetInScope) return ScopedRowsetField(nameId, driverHandle);
    if (VarType* calculated = CurrentWorkAreaSet().FindCalculatedField(nameId, driverHandle)) return calculated;
    CFenwaDriver* driver = DriverOfHandle(driverHandle);
    if (!driver || !driver->IsOpen()) return nullptr;
    VarType* field = driver->FieldCellByNameId(nameId);
    if (!field) return nullptr;
    VarType* item = CurrentWorkAreaSet().FieldListItem(driverHandle, FieldCell::Position(*field));
    // A /R item stands for the field with its mark, so that writes refuse it.
    if (item && (FieldCell::Flags(*item) & kFieldReadOnly)) return item;
    return item ? field : nullptr;
  }
  void EvaluateFieldExpression(VarType& field, CVar& out) override { EvaluateCalculatedField(field, out); }
  void AssignField(VarType& field, const VarType& value) override {
    if (field.type == kTypeCalculatedField) {
      // A calculated field has no place to store into: it reads only.
      const auto calculated = CurrentWorkAreaSet().CalculatedFieldOf(field);
      // The name is empty when the list no longer holds the field.
      RaiseErrorArg(286, calculated ? NameText(calculated->nameId) : std::u16string_view());
    }
    CFenwaDriver* driver = DriverOfHandle(static_cast<int16_t>(field.FieldDriver()));
    if (!driver || !driver->IsOpen()) ThrowRuntimeError(188);
    driver->StoreValueInField(field, value);
  }
  IFieldLayer& FieldLayer() override { return fields_; }
  bool LockRecords(int area, const std::vector<int32_t>* records) override {
    CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(area);
    if (!d || !d->IsOpen()) return false;
    // A null list means the driver's own choice through LockExplicitRecord; a list that is given
    // goes to LockRecordList as it stands, even when empty.
    return records ? d->LockRecordList(*records) : d->LockExplicitRecord();
  }
  bool LockTable(int area) override {
    CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(area);
    return d && d->IsOpen() && d->LockWholeTable();
  }
  int32_t QueryWorkArea(int area, AreaQuery query) override {
    CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(area);
    // A free area gives the answers of the base class, so those defaults are kept in one place.
    if (!d || !d->IsOpen()) return IWorkAreas::QueryWorkArea(area, query);
    switch (query) {
      case AreaQuery::InUse: return 1;
      case AreaQuery::RecordNumber: return d->RecordNumber();
      case AreaQuery::RecordCount: return d->RecordCount();
      case AreaQuery::RecordSize: return d->RecordBufferSize();
      case AreaQuery::Bof: return d->Bof();
      case AreaQuery::Eof: return d->Eof();
      // At the end of the table there is no current record, so it cannot be a deleted one.
      case AreaQuery::Deleted: return !d->Eof() && d->IsDeleted();
      case AreaQuery::Found: return d->GetFoundFlag();
      case AreaQuery::FieldCount: return d->FieldCount();
      case AreaQuery::LastUpdate: return d->LastUpdate();
      case AreaQuery::ChangedByOther: return d->EngineRowSet().LockInfoChanged() ? 1 : 0;
    }
    return 0;
  }
  // A table whose file cannot be cut back raises the engine's error.
  void SettleTableFiles() override { EngineCheck(vxe::SettleTables(), true); }
  bool WorkAreaBookmark(int area, CVar& out) override {
    CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(area);
    if (!d || !d->IsOpen()) return false;
    ISupports* mark = d->NewBookmark();
    if (!mark) return false;
    out.SetBookmark(mark);
    // The reference from NewBookmark is given up only after out has taken the mark, which would
    // otherwise have no holder in between.
    mark->Release();
    return true;
  }
  bool WorkAreaStatusOf(int area, WorkAreaStatus& status) override {
    CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(area);
    if (!d || !d->IsOpen()) return false;
    d->Status(status);
    return true;
  }
  std::u16string WorkAreaText(int area, AreaText text, int n) override {
    CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(area);
    if (!d || !d->IsOpen()) return {};
    switch (text) {
      case AreaText::Alias: return QuoteAliasName(d->Alias());
      case AreaText::TableName: return d->TableFileName();
      case AreaText::FieldName: {
        // Fields count from 1 here, so n = 3 reads cell 2, whereas CurrentTableField below counts
        // from 0.
        const VarType* cell = n >= 1 ? d->FieldCellAt(static_cast<size_t>(n - 1)) : nullptr;
        return cell ? d->FieldNameWide(*cell) : std::u16string();
      }
      case AreaText::LockInfo: return d->EngineRowSet().ReportLockInfo(n);
      case AreaText::IndicatorTable: return d->StatusTableText();
      case AreaText::IndicatorState: return d->StatusLockText();
      case AreaText::IndicatorPosition: return d->StatusPositionText();
    }
    return {};
  }
  bool FieldWidth(int area, int n, int& width, int& decimals) override {
    CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(area);
    // The range is tested before the cast to size_t, where n = 0 would turn into a huge index.
    if (!d || !d->IsOpen() || n < 1 || n > d->FieldCount()) return false;
    d->FieldWidth(static_cast<size_t>(n - 1), width, decimals);
    return true;
  }
  bool CurrentTableField(int n, TableFieldDescription& out) override {
    CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(SelectedWorkArea());
    if (!d || !d->IsOpen() || n < 0 || n >= d->FieldCount()) return false;
    const VarType* cell = d->FieldCellAt(static_cast<size_t>(n));
    if (!cell) return false;
    out.name = d->FieldNameWide(*cell);
    out.type = d->FieldTypeLetter(*cell);
    d->FieldWidth(static_cast<size_t>(n), out.length, out.decimals);
    return true;
  }
  void SelectArea(int area) override { SelectWorkArea(area); }
  // A new SET DELETED reaches the tables already open, not only the next
  // ones: each area's pending change is posted first, as before a close.
  void BroadcastWorkAreaSetting2(int value) override {
    for (int area = 0; area < kDefaultWorkAreaCount; ++area) {
      CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(area);
      if (!d || !d->IsOpen()) continue;
      d->SaveRecord();
      d->SetHideDeleted(value);
    }
  }
  // The namespace must be spelled out: the bare name would mean this method, which would call
  // itself.
  void ReactivateWorkAreaSet() override { data::ReactivateWorkAreaSet(); }
  int FirstFreeWorkArea() override {
    const int area = FindFreeWorkArea(false, -1);
    // The set's 0xFFFF for no free area becomes the -1 that this interface uses.
    return area == 0xFFFF ? -1 : area;
  }
  TableFieldLayer fields_;
};

WorkAreaLayer& Layer() {
  static WorkAreaLayer layer;
  return layer;
}

// False before StartWorkAreas has registered the layer and after StopWorkAreas, and then the sets
// leave the interpreter's name switch alone.
bool LayerRegistered() { return &WorkAreas() == &Layer(); }

}  // namespace

// The layers are registered before the sessions start, and NoteSelectedTable comes last because it
// does nothing until LayerRegistered is true.
void StartWorkAreas() {
  RegisterRecordCommandHandlers();
  RegisterBlankAndBlobHandlers();
  RegisterAggregateCommandHandlers();
  RegisterArrayTransferHandlers();
  RegisterFieldListHandlers();
  RegisterTableCommandHandlers();
  RegisterAutomemHandlers();
  RegisterSqlCommandHandlers();
  RegisterCopyCommandHandlers();
  RegisterTableFileHandlers();
  RegisterIndexCommandHandlers();
  RegisterBrowseCommandHandlers();
  RegisterRelationCommandHandlers();
  RegisterLabelFormHandlers();
  RegisterReportFormHandlers();
  RegisterViewCommandHandlers();
  StartScanLoops();
  StartRelations();
  RegisterIndexExpressionCallbacks();
  RegisterIndexFunctions();
  RegisterWorkAreas(&Layer());
  RegisterFieldLayer(&Layer().fields_);
  RegisterBlobFieldAccess(true);
  // CD and SET DIRECTORY move where the tables are found, as they move
  // where programs and other files are.
  RegisterDefaultFolderFollower([](std::u16string_view folder) {
    // The set is looked up when the folder changes, not when this is registered, so the change
    // goes to the set that is current then.
    CurrentWorkAreaSet().SetDirectory(Utf8ToUtf16(ResolveWindowsPath(folder)));
  });
  StartSessions();
  CurrentWorkAreaSet().NoteSelectedTable();
}

// Scan loops and sessions are stopped while the layers are still registered; only afterwards are
// the field and work-area layers taken away.
void StopWorkAreas() {
  StopScanLoops();
  StopSessions();
  RegisterBlobFieldAccess(false);
  RegisterDefaultFolderFollower(nullptr);
  RegisterFieldLayer(nullptr);
  RegisterWorkAreas(nullptr);
}

}  // namespace vorn::data
