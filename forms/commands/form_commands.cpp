#include "forms/commands/form_commands.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "app/clipboard_exchange.h"
#include "app/command_line.h"
#include "app/file_actions.h"
#include "app/system_edit.h"
#include "app/the_app.h"
#include "forms/core/control_input.h"
#include "forms/core/data_link.h"
#include "forms/core/control_base.h"
#include "forms/language/value_viewer.h"
#include "data/engine/data_objects.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/field_object.h"
#include "data/objects/index_objects.h"
#include "data/objects/query_builder.h"
#include "data/objects/rowset_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/services/program_kind.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/object_file.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/clip_edit.h"
#include "engine/objects/procedure_manager.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "engine/services/app.h"
#include "engine/services/workareas.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_life.h"
#include "forms/language/form_object.h"
#include "forms/language/form_props.h"
#include "forms/menus/menu_owners.h"
#include "forms/menus/menu_item.h"
#include "forms/menus/popup_menu.h"
#include "forms/services/browse_layouts.h"
#include "forms/services/builders.h"
#include "forms/services/designer.h"
#include "forms/services/experts.h"
#include "forms/services/record_dialogs.h"
#include "forms/services/reports.h"
#include "forms/core/form_window.h"
#include "forms/commands/design_commands.h"
#include "host/framework/command_ids.h"
#include "host/os/clipboard.h"
#include "host/os/controls.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/find_file.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// ---- the standard ids ----

constexpr UINT kOleInsertNew = 57856, kOleEditLinks = 57857, kOleFirstVerb = 57872;
constexpr UINT kFirstSystemCommand = 0xF000;
// A control of this kind stands for any kind where the commands ask for
// one, and must agree (validate) before Previous or Next moves the rowset.
constexpr int32_t kKindAnyKind = 68;
constexpr UINT kPreviousRecord = kCommandPreviousRecord, kNextRecord = kCommandNextRecord, kFirstRecord = 3172,
               kLastRecord = 3173;

// ---- what the commands act on ----

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
           return lower(x) == lower(y);
         });
}

// The form's rowset property (lent: the form keeps it), or null.
ISupports* FormRowset(CDefFormWind& form) {
  CFormObject* owner = FormObjectOfWindow(&form);
  return owner ? owner->Aggregate().Rowset(nullptr, false) : nullptr;
}

data::CRowset* FormCRowset(CDefFormWind& form) { return data::RowsetOf(FormRowset(form)); }

// The focus control window: the window that has the keyboard focus when
// it lies inside the form, else the one the form remembers; null when it
// has no window.
CWnd* FocusControlWindow(CDefFormWind& form) {
  HWND focus = GetFocus();
  CWnd* window = focus && form.hwnd && IsChild(form.hwnd, focus) ? CWnd::FromHandlePermanent(focus) : nullptr;
  if (window && QueryWndInterface(window, kIidControl)) return window;
  window = form.GetFocusControl();
  return window && window->hwnd && IsWindow(window->hwnd) ? window : nullptr;
}

// The control of the focus control window, or null.
CPellanPanelObject* ActiveControl(CDefFormWind& form) {
  CWnd* focus = FocusControlWindow(form);
  if (!focus) return nullptr;
  return QueryAs<CPellanPanelObject>(QueryWndInterface(focus, kIidControl), kIidControl);
}

// The Field the active control is bound to, or null.
data::CFieldProps* ActiveField(CDefFormWind& form) {
  CPellanPanelObject* control = ActiveControl(form);
  return control ? control->Link().Field() : nullptr;
}

// The rowset of the active control's field (its language object), or null.
ISupports* ActiveControlRowset(CDefFormWind& form) {
  data::CFieldProps* field = ActiveField(form);
  return field && field->rowset ? field->rowset->dispatch : nullptr;
}

// The table driver of the current work area while a table is open there.
data::CFenwaDriver* CurrentTable() {
  data::CWorkAreaContext& set = data::CurrentWorkAreaSet();
  data::CFenwaDriver* driver = set.DriverOf(set.Selected());
  return driver && driver->IsOpen() ? driver : nullptr;
}

// A method of the rowset by its name, so that a subclass's override
// decides; false when the method answered logical false (it did not move).
bool CallRowset(ISupports* rowset, const char16_t* name, std::optional<int32_t> argument = std::nullopt) {
  CVar value;
  value.MakeEmpty();
  if (argument) value.SetInt(*argument);
  const VarType* args[] = {&value};
  return CallMethodByName(rowset, name, argument ? 1u : 0u, args);
}

void SetMemberText(ISupports* object, const char16_t* name, std::u16string_view text) {
  CVar cell;
  cell.MakeEmpty();
  cell.SetString(text);
  SetMemberByName(object, name, cell);
  cell.Release();
}

void SetMemberLogical(ISupports* object, const char16_t* name, bool on) {
  CVar cell;
  cell.MakeEmpty();
  cell.SetLogical(on ? 1 : 0);
  SetMemberByName(object, name, cell);
  cell.Release();
}

// A member that holds an object (counted for the caller), or null.
ISupports* MemberObject(ISupports* object, const char16_t* name) {
  CVar cell;
  cell.MakeEmpty();
  ISupports* value = nullptr;
  if (object && GetMemberByName(object, name, cell) && cell.type == kTypeObject) {
    value = cell.GetObject();
    if (value) value->AddRef();
  }
  cell.Release();
  return value;
}

struct Held {
  ISupports* object;
  explicit Held(ISupports* o) : object(o) {}
  ~Held() {
    if (object) object->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

void ShowFormMessage(CDefFormWind& form, unsigned stringId) {
  CFormObject* owner = FormObjectOfWindow(&form);
  AppMessageBox(ResourceString(stringId), owner ? owner->Props().TextOrDefault() : std::u16string(), kMbOk);
}

// ---- the predicates of the enabling rules ----

bool HasRowset(CDefFormWind& form) { return FormCRowset(form) != nullptr; }
bool RowsetOrTable(CDefFormWind& form) { return HasRowset(form) || CurrentTable() != nullptr; }
// Without a designer overlay nothing is selected and every control counts;
// the overlay's selection comes with the designer.
bool HasOverlay(CDefFormWind& form) { return Designer().HasFormDesigner(&form); }
bool HasSelection(CDefFormWind& form) { return !HasOverlay(form) || Designer().SelectedCount(&form) >= 1; }
bool HasMultiSelection(CDefFormWind& form) { return !HasOverlay(form) || Designer().SelectedCount(&form) >= 2; }
bool ContainerHasSeveral(CDefFormWind& form) { return !HasOverlay(form) || form.ControlCount() > 1; }
// A built application's forms are never designed, whatever SET DESIGN says.
bool DesignAllowed() { return !RunningAsRuntime() && GetSetState().switches[kSetDesign] != 0; }
bool ClipboardHasControls(CDefFormWind&) { return IsClipboardFormatAvailable(FormsObjectClipboardFormat()) != 0; }

// ---- rows' handlers ----

using Action = void (*)(CDefFormWind& form, UINT id);
using Rule = void (*)(CDefFormWind& form, UINT id, CommandUpdate& update);

template <bool (*Predicate)(CDefFormWind&)>
void EnableWhen(CDefFormWind& form, UINT, CommandUpdate& update) {
  update.Enable(Predicate(form));
}
void Disabled(CDefFormWind&, UINT, CommandUpdate& update) { update.Enable(false); }
void EnabledRadio(CDefFormWind&, UINT, CommandUpdate& update) {
  update.Enable(true);
  update.SetRadio(true);
}

// ---- edit commands ----

// The edit state of a control window: 0 can undo, 1 cut, 2 copy, 3 paste,
// 4 clear, 5 select all. The system's entry fields answer it themselves
// (interface 103); the platform's edit controls by their messages; any
// other window answers nothing.
std::optional<bool> EditState(CWnd* control, int slot) {
  if (auto* state = static_cast<IControlClipEdit*>(QueryWndInterface(control, kIidControlClipEdit))) {
    switch (slot) {
      case 0: return state->CanUndo();
      case 1: return state->CanCut();
      case 2: return state->CanCopy();
      case 3: return state->CanPaste();
      case 4: return state->CanClear();
      default: return state->CanSelectAll();
    }
  }
  HWND window = control->hwnd;
  if (!WindowClassIs(window, u"Edit")) return std::nullopt;
  DWORD start = 0, end = 0;
  SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool selection = start != end, locked = (GetWindowLongW(window, GWL_STYLE) & ES_READONLY) != 0;
  switch (slot) {
    case 0: return SendMessageW(window, EM_CANUNDO, 0, 0) != 0 && !locked;
    case 1: case 4: return selection && !locked;
    case 2: return selection;
    case 3: return IsClipboardFormatAvailable(CF_UNICODETEXT) != 0 && !locked;
    default: return GetWindowTextLengthW(window) > 0;
  }
}

int EditSlot(UINT id) {
  switch (id) {
    case kEditUndo: return 0;
    case kEditCut: return 1;
    case kEditCopy: return 2;
    case kEditPaste: return 3;
    case kEditClear: return 4;
    default: return 5;
  }
}

// Sent, not posted, with lParam 0: each control handles the standard ids
// itself. Paste and Select All change what the control shows.
void SendToFocusControl(CDefFormWind& form, UINT id) {
  CWnd* focus = FocusControlWindow(form);
  if (!focus) return;
  SendMessageW(focus->hwnd, WM_COMMAND, id, 0);
  if (id == kEditPaste || id == kEditSelectAll) InvalidateRect(focus->hwnd, nullptr, 1);
}

// The designer's part of a command: without a designer that offers it the
// command is refused with its name, never ignored.
void RunDesignerCommand(CDefFormWind& form, UINT id) {
  if (!Designer().OffersCommand(&form, id)) RaiseNotAvailable(u"form designer");
  Designer().RunCommand(&form, id);
}

void DesignerCommand(CDefFormWind& form, UINT id) {
  RunDesignerCommand(form, id);
  if (id == kEditCut || id == kEditPaste || id == kEditClear) form.MarkModified();
}

void UpdateEditCommand(CDefFormWind& form, UINT id, CommandUpdate& update) {
  if (form.RunMode()) {
    CWnd* focus = FocusControlWindow(form);
    const std::optional<bool> state = focus ? EditState(focus, EditSlot(id)) : std::nullopt;
    update.Enable(state.value_or(false));
    return;
  }
  switch (id) {
    case kEditUndo:
      update.Enable(Designer().CanUndo(&form));
      if (const std::u16string text = Designer().UndoText(&form); !text.empty()) update.SetText(text);
      break;
    case kEditPaste: update.Enable(ClipboardHasControls(form)); break;
    case kEditSelectAll:
      update.Enable(!HasOverlay(form) || Designer().SelectedCount(&form) < form.ControlCount());
      break;
    default: update.Enable(HasSelection(form));
  }
}

// The OLE commands of a running form: only an OLE control takes them, when
// it can run them now.
void UpdateOleCommand(CDefFormWind& form, UINT id, CommandUpdate& update) {
  CPellanPanelObject* control = form.RunMode() ? ActiveControl(form) : nullptr;
  update.Enable(id == kOleFirstVerb ? form.RunMode() != 0
                                    : control && control->Kind() == kKindOle && control->CanRunCommand(id));
}

void RunOnlySend(CDefFormWind& form, UINT id) {
  if (form.RunMode()) SendToFocusControl(form, id);
}

// ---- record navigation ----

void Navigate(CDefFormWind& form, UINT id) {
  if (id == kPreviousRecord || id == kNextRecord)
    if (CPellanPanelObject* control = ActiveControl(form); control && control->Kind() == kKindAnyKind)
      if (!Validate(control, nullptr)) return;
  if (ISupports* rowset = FormRowset(form)) {
    // At an end the rowset steps back onto the row it left.
    switch (id) {
      case kPreviousRecord:
        if (!CallRowset(rowset, u"next", -1)) CallRowset(rowset, u"next", 1);
        break;
      case kNextRecord:
        if (!CallRowset(rowset, u"next", 1)) CallRowset(rowset, u"next", -1);
        break;
      case kFirstRecord:
        if (!CallRowset(rowset, u"first")) CallRowset(rowset, u"next", 1);
        break;
      default:
        if (!CallRowset(rowset, u"last")) CallRowset(rowset, u"next", -1);
    }
    return;
  }
  data::CFenwaDriver* table = CurrentTable();
  if (!table) return;
  switch (id) {
    case kPreviousRecord: table->Skip(-1, 1); break;
    case kNextRecord:
      table->Skip(1, 1);
      if (table->Eof()) table->Skip(-1, 1);
      break;
    case kFirstRecord: table->GoTop(1); break;
    default: table->GoBottom(1);
  }
}

// ---- rowset commands ----

void BeginEdit(CDefFormWind& form, UINT) {
  if (ISupports* rowset = FormRowset(form)) CallRowset(rowset, u"beginEdit");
}

// On a viewer form the system opened the item goes from its menu.
void UpdateBeginEdit(CDefFormWind& form, UINT, CommandUpdate& update) {
  if (form.IsSystemViewerForm()) {
    if (update.menu) DeleteMenu(update.menu, update.index, MF_BYPOSITION);
    return;
  }
  data::CRowset* r = FormCRowset(form);
  update.Enable(r && r->state == data::kStateBrowse);
}

// A viewer form opened with NOAPPEND adds no records.
bool MayAppend(CDefFormWind& form) { return !form.RecordLimits().noAppend && RowsetOrTable(form); }
void BeginAppend(CDefFormWind& form, UINT) {
  if (form.RecordLimits().noAppend) return;
  if (ISupports* rowset = FormRowset(form)) CallRowset(rowset, u"beginAppend");
  else if (data::CFenwaDriver* table = CurrentTable()) table->BeginAppendRecord();
}

// The linked active control has a change of its own not written yet.
bool ActiveControlChanged(CDefFormWind& form) {
  CPellanPanelObject* control = ActiveControl(form);
  if (!control || !control->Link().IsBound()) return false;
  auto* state = static_cast<IControlClipEdit*>(QueryWndInterface(control->Window(), kIidControlClipEdit));
  return state && state->CanUndo();
}

void SaveRow(CDefFormWind& form, UINT) {
  if (ISupports* rowset = FormRowset(form)) CallRowset(rowset, u"save");
  else if (data::CFenwaDriver* table = CurrentTable()) table->SaveRecord();
}

void UpdateSaveRow(CDefFormWind& form, UINT, CommandUpdate& update) {
  data::CRowset* r = FormCRowset(form);
  update.Enable(r ? r->modified || ActiveControlChanged(form) : CurrentTable() != nullptr);
}

void AbandonRow(CDefFormWind& form, UINT) {
  if (ISupports* rowset = FormRowset(form)) CallRowset(rowset, u"abandon");
  else if (data::CFenwaDriver* table = CurrentTable()) table->AbandonRecord();
}

void UpdateAbandonRow(CDefFormWind& form, UINT, CommandUpdate& update) {
  data::CRowset* r = FormCRowset(form);
  if (!r) return update.Enable(CurrentTable() != nullptr);
  update.Enable(r->modified || r->state == data::kStateAppend || r->state == data::kStateFilter ||
                r->state == data::kStateLocate || ActiveControlChanged(form));
}

// Locate (2162) and Filter (2167): begin, or apply in their own state; an
// apply that finds nothing says so and goes back a row.
void LocateOrFilter(CDefFormWind& form, UINT id) {
  ISupports* rowset = FormRowset(form);
  data::CRowset* r = data::RowsetOf(rowset);
  if (!r) return;
  const bool locate = id == 2162;
  const int own = locate ? data::kStateLocate : data::kStateFilter;
  if (r->state != own) {
    CallRowset(rowset, locate ? u"beginLocate" : u"beginFilter");
    return;
  }
  if (CallRowset(rowset, locate ? u"applyLocate" : u"applyFilter")) return;
  ShowFormMessage(form, 31924);
  Navigate(form, kPreviousRecord);
}

void UpdateLocateOrFilter(CDefFormWind& form, UINT id, CommandUpdate& update) {
  data::CRowset* r = FormCRowset(form);
  const bool locate = id == 2162;
  const bool inState = r && r->state == (locate ? data::kStateLocate : data::kStateFilter);
  update.SetText(std::u16string(ResourceString(locate ? (inState ? 31721 : 31720) : (inState ? 31723 : 31722))));
  update.Enable(r != nullptr);
}

void ClearFilter(CDefFormWind& form, UINT) {
  if (ISupports* rowset = FormRowset(form)) CallRowset(rowset, u"clearFilter");
}

void UpdateClearFilter(CDefFormWind& form, UINT, CommandUpdate& update) {
  data::CRowset* r = FormCRowset(form);
  update.Enable(r && (r->filterApplied || !r->filter.empty()));
}

// The memo of the active control in its viewer.
void OpenMemoViewerOfActiveControl(CDefFormWind& form, UINT) {
  if (CPellanPanelObject* control = ActiveControl(form); control && LinksMemoField(*control))
    OpenValueViewer(*control, false);
}

void UpdateOpenMemoViewer(CDefFormWind& form, UINT, CommandUpdate& update) {
  CPellanPanelObject* control = ActiveControl(form);
  update.Enable(control && LinksMemoField(*control));
}

void Requery(CDefFormWind& form, UINT) {
  ISupports* rowset = FormRowset(form);
  Held parent(MemberObject(rowset, u"parent"));
  if (parent.object && parent.object->QueryInterface(kIidQueryProps)) CallRowset(parent.object, u"requery");
}

void UpdateRequery(CDefFormWind& form, UINT, CommandUpdate& update) {
  data::CRowset* r = FormCRowset(form);
  update.Enable(r ? r->state != data::kStateClosed : CurrentTable() != nullptr);
}

// ---- ordering by the active field ----

// What the table's driver allows for an index on a field: the index kinds
// of the engine's table types, one row each.
struct IndexFacts {
  const char16_t* driver;  // the rowset's tableDriver
  bool descending;         // descending indexes
  bool exclusiveOnly;      // creating one needs the table open exclusively
};
constexpr IndexFacts kIndexFacts[] = {
    //  driver      descending exclusive
    {u"TAZRA",    true,      false},  // DBF tables: .mdx tags
    {u"CANTRIX",  true,      false},  // .db tables: secondary indexes
};

const IndexFacts* FactsOfDriver(const data::CRowset& r) {
  for (const IndexFacts& facts : kIndexFacts)
    if (EqualsNoCase(r.tableDriver, facts.driver)) return &facts;
  return nullptr;
}

// Field types no index can order by.
bool FieldTypeIndexable(const data::CFieldProps& field) {
  static constexpr const char16_t* kRefused[] = {u"MEMO", u"BINARY", u"OLE", u"GENERAL", u"BLOB", u"GRAPHIC"};
  return std::none_of(std::begin(kRefused), std::end(kRefused),
                      [&](const char16_t* type) { return EqualsNoCase(field.type, type); });
}

struct SortPlan {
  ISupports* rowset = nullptr;
  data::CRowset* r = nullptr;
  data::CFieldProps* field = nullptr;
  std::optional<std::u16string> found;  // the matching index
  bool creatable = false;               // none matches; one may be made
};

SortPlan PlanSort(CDefFormWind& form, bool descending) {
  SortPlan plan;
  plan.field = ActiveField(form);
  plan.rowset = ActiveControlRowset(form);
  plan.r = data::RowsetOf(plan.rowset);
  if (!plan.field || !plan.r) return plan;
  for (const data::OpenIndex& index : data::OpenIndexes(*plan.r))
    if (EqualsNoCase(index.key, plan.field->fieldName) && index.forExpression.empty() &&
        index.descending == descending) {
      plan.found = index.name;
      return plan;
    }
  const IndexFacts* facts = FactsOfDriver(*plan.r);
  plan.creatable = facts && !plan.r->tableName.empty() && !plan.field->fieldName.empty() &&
                   plan.field->kind == data::kFieldOfCursor && FieldTypeIndexable(*plan.field) &&
                   (!descending || facts->descending);
  return plan;
}

// The first free name of the field's index: NAME (NAMEDesc), then NAME1, ...
std::u16string NewIndexName(const data::CRowset& r, const std::u16string& fieldName, bool descending) {
  const std::vector<data::OpenIndex> existing = data::OpenIndexes(r);
  auto taken = [&](const std::u16string& name) {
    return std::any_of(existing.begin(), existing.end(),
                       [&](const data::OpenIndex& e) { return EqualsNoCase(e.name, name); });
  };
  const std::u16string base = fieldName + (descending ? u"Desc" : u"");
  std::u16string name = base;
  for (int n = 1; taken(name); ++n) name = base + Utf8ToUtf16(std::to_string(n));
  return name;
}

// The query is closed while its table takes the new index and opened
// again on every way out, so a failing creation leaves the form's rowset
// open; the database's error then reaches the program.
void CreateIndex(const SortPlan& plan, bool descending) {
  const std::u16string name = NewIndexName(*plan.r, plan.field->fieldName, descending);
  const std::u16string table = plan.r->tableName;
  Held query(MemberObject(plan.rowset, u"parent"));
  Held database(MemberObject(query.object, u"database"));
  if (!query.object || !database.object) return;
  Held index(data::NewDbIndexObject(nullptr, 0, true));
  SetMemberText(index.object, u"fields", plan.field->fieldName);
  SetMemberText(index.object, u"indexName", name);
  SetMemberLogical(index.object, u"descending", descending);
  struct Reopen {
    ISupports* query;
    ~Reopen() { SetMemberLogical(query, u"active", true); }
  };
  {
    SetMemberLogical(query.object, u"active", false);
    Reopen reopen{query.object};
    CVar tableCell, indexCell, result;
    tableCell.MakeEmpty();
    indexCell.MakeEmpty();
    result.MakeEmpty();
    tableCell.SetString(table);
    indexCell.SetObject(index.object);
    const VarType* args[] = {&tableCell, &indexCell};
    struct Cleanup {
      CVar &a, &b, &c;
      ~Cleanup() {
        a.Release();
        b.Release();
        c.Release();
      }
    } cleanup{tableCell, indexCell, result};
    CallMember(database.object, NameTableInternSz(u"createIndex"), true, 2, args, result);
  }
  // The reopened query made a new rowset: order it by the new index.
  Held rowset(MemberObject(query.object, u"rowset"));
  if (rowset.object) {
    SetMemberText(rowset.object, u"indexName", name);
    CallRowset(rowset.object, u"first");
  }
}

void SortByActiveField(CDefFormWind& form, UINT id) {
  const bool descending = id == 2164;
  const SortPlan plan = PlanSort(form, descending);
  if (!plan.r) return;
  if (plan.found) {
    // The order it has already: the sort is switched off.
    if (EqualsNoCase(plan.r->indexName, *plan.found)) {
      SetMemberText(plan.rowset, u"indexName", u"");
      CallRowset(plan.rowset, u"first");
      return;
    }
    SetMemberText(plan.rowset, u"indexName", *plan.found);
    CallRowset(plan.rowset, u"first");
    return;
  }
  if (!plan.creatable) return;
  const IndexFacts* facts = FactsOfDriver(*plan.r);
  if (facts->exclusiveOnly && data::OpenIndexes(*plan.r).empty()) {
    ShowFormMessage(form, 33165);
    return;
  }
  const std::u16string& fieldName = plan.field->fieldName;
  const std::u16string question =
      FormatMessageText(ResourceString(descending ? 33170 : 33169), {fieldName, fieldName});
  CFormObject* owner = FormObjectOfWindow(&form);
  const std::u16string caption = owner ? owner->Props().TextOrDefault() : std::u16string();
  if (AskYesNo(caption, ResourceString(33168), question, false) != 2) return;
  CreateIndex(plan, descending);
}

void UpdateSort(CDefFormWind& form, UINT id, CommandUpdate& update) {
  const SortPlan plan = PlanSort(form, id == 2164);
  update.SetCheck(plan.found && plan.r && EqualsNoCase(plan.r->indexName, *plan.found) ? 1 : 0);
  update.Enable(plan.found.has_value() || plan.creatable);
}

void ClearOrder(CDefFormWind& form, UINT) {
  ISupports* rowset = ActiveControlRowset(form);
  if (!rowset) return;
  SetMemberText(rowset, u"indexName", u"");
  CallRowset(rowset, u"first");
}

void UpdateClearOrder(CDefFormWind& form, UINT, CommandUpdate& update) {
  data::CRowset* r = data::RowsetOf(ActiveControlRowset(form));
  update.Enable(r && !r->indexName.empty());
}

// ---- the rowset state pane ----

void UpdateStatePane(CDefFormWind& form, UINT, CommandUpdate& update) {
  data::CRowset* r = FormCRowset(form);
  if (!r) return;
  unsigned text = 30040;
  switch (r->state) {
    case data::kStateLocate: text = 30043; break;
    case data::kStateFilter: text = 30044; break;
    case data::kStateAppend: text = 30042; break;
    default: text = r->endOfSet ? 30045 : r->state == data::kStateEdit ? 30041 : 30040;
  }
  update.SetText(std::u16string(ResourceString(text)));
}

// The record state (30012) and position (30011) panes of a form with a
// rowset of its own: "Read only" for a rowset that is not live, and the
// rowset's place in its rows (a rowset keeps no beginning mark of its own:
// before its first row it is at its end); a form without one shows the
// selected work area's, as every other window does.
void UpdateRowsetPane(CDefFormWind& form, UINT id, CommandUpdate& update) {
  data::CRowset* r = FormCRowset(form);
  if (!r) {
    IWorkAreas& areas = WorkAreas();
    update.SetText(areas.WorkAreaText(areas.SelectedWorkArea(),
                                      id == 30011 ? AreaText::IndicatorPosition : AreaText::IndicatorState, 0));
    return;
  }
  if (id == 30012) {
    update.SetText(r->live ? std::u16string() : std::u16string(ResourceString(30036)));
    return;
  }
  const bool open = r->IsOpen() && r->Native();
  update.SetText(FormatRecordStatusText(open ? r->StatusRecordNumber() : -1, open ? r->Native()->RecordCount() : -1,
                                        false, r->endOfSet, r->state == data::kStateAppend));
}

// ---- controls' own commands ----

// The active control of a running form when it is of the kind, or of the
// kind that stands for any (68); null otherwise.
CPellanPanelObject* ActiveControlOfKind(CDefFormWind& form, int kind) {
  CPellanPanelObject* control = form.RunMode() ? ActiveControl(form) : nullptr;
  return control && (control->Kind() == kind || control->Kind() == kKindAnyKind) ? control : nullptr;
}

template <int Kind>
void SendToActiveOfKind(CDefFormWind& form, UINT id) {
  CPellanPanelObject* control = ActiveControlOfKind(form, Kind);
  if (control && control->WindowHandle()) SendMessageW(control->WindowHandle(), WM_COMMAND, id, 0);
}

// The control the command goes to decides when its window has an update
// handler of its own (an Editor enables writing only while it is open...).
template <int Kind>
void EnableForActiveOfKind(CDefFormWind& form, UINT id, CommandUpdate& update) {
  CPellanPanelObject* control = ActiveControlOfKind(form, Kind);
  if (!control) {
    update.Enable(false);
    return;
  }
  CWnd* window = control->WindowHandle() ? CWnd::FromHandlePermanent(control->WindowHandle()) : nullptr;
  HandlerCall call;
  call.update = &update;
  if (window && window->OnCmdMsg(id, kUpdateCommandCode, call)) return;
  update.Enable(true);
}

// 4343 needs a row to act on besides the Image.
void UpdateImageRowCommand(CDefFormWind& form, UINT id, CommandUpdate& update) {
  data::CRowset* r = FormCRowset(form);
  if (r && r->endOfSet) return update.Enable(false);
  EnableForActiveOfKind<kKindImage>(form, id, update);
}

// 2185-2186: the lock-columns and freeze-column dialogs of the Grid or
// Browse in the focus control window, on a form with a rowset.
CPellanPanelObject* ActiveGridControl(CDefFormWind& form) {
  CPellanPanelObject* control = HasRowset(form) ? ActiveControl(form) : nullptr;
  return control && (control->Kind() == kKindGrid || control->Kind() == kKindBrowse) ? control : nullptr;
}

void RunGridColumnsDialog(CDefFormWind& form, UINT id) {
  CPellanPanelObject* grid = ActiveGridControl(form);
  ISupports* object = grid ? grid->LanguageObject() : nullptr;
  if (!object) return;
  std::u16string unused;
  RunNamedPropertyBuilder(id == 2185 ? u"RunLockColumnsDialog" : u"RunFreezeColumnDialog", 0, unused, object,
                          form.hwnd);
}

void UpdateGridColumnsDialog(CDefFormWind& form, UINT, CommandUpdate& update) {
  update.Enable(ActiveGridControl(form) != nullptr);
}

// 2490-2492: a control that answers message 1224 for the id takes it.
constexpr UINT kMessageControlCommandState = WM_USER + 200;

void ControlCommandByMessage(CDefFormWind& form, UINT id) {
  if (form.RunMode()) SendToFocusControl(form, id);
}

void UpdateControlCommandByMessage(CDefFormWind& form, UINT id, CommandUpdate& update) {
  CWnd* focus = form.RunMode() ? FocusControlWindow(form) : nullptr;
  update.Enable(focus && SendMessageW(focus->hwnd, kMessageControlCommandState, id, 0) != 0);
}

// ---- design mode ----

void DesignOnly(CDefFormWind& form, UINT id) {
  if (!form.RunMode()) RunDesignerCommand(form, id);
}

// The designer's commands on the selection: the Part's predicate, and the
// designer must offer the command (its stand-in offers none).
template <bool (*Predicate)(CDefFormWind&)>
void DesignerRule(CDefFormWind& form, UINT id, CommandUpdate& update) {
  update.Enable(!form.RunMode() && Predicate(form) && Designer().OffersCommand(&form, id));
}
bool Always(CDefFormWind&) { return true; }
// The ActiveX control's own property dialog: the first selected control is one.
bool FirstSelectedIsActiveX(CDefFormWind& form) {
  CPellanPanelObject* first = Designer().SelectedCount(&form) >= 1 ? Designer().SelectedControl(&form, 0) : nullptr;
  return first && first->Kind() == kKindActiveX;
}

// Close (2029, and 2020 on a running form) goes the way of the window's
// close message: a running form asks its close question, a design window
// its save question.
void CloseCommand(CDefFormWind& form, UINT) { form.SendMessage(WM_CLOSE, 0, 0); }

// 2020 on a design window: the design is saved (an untitled one named
// first), then the window closes when the design has a name.
void SaveAndCloseDesign(CDefFormWind& form, UINT id) {
  if (!Designer().OffersCommand(&form, id)) RaiseNotAvailable(u"form designer");
  if (!form.AskDesignFileName(false) || !Designer().SaveDesign(&form)) return;
  // Saving may have made the design anew from its edited source.
  auto* saved = dynamic_cast<CDefFormWind*>(Designer().DesignWindowNow(&form));
  form.SetModified(false);
  if (saved && saved != &form) {
    saved->SetModified(false);
    saved->SendMessage(WM_CLOSE, 0, 0);
  }
  form.SendMessage(WM_CLOSE, 0, 0);
}

// Page commands of a design window: pageno 0-255.
constexpr int kLastPage = kLastFormPage;
void PreviousPage(CDefFormWind& form, UINT) {
  if (form.PageNo() > 0) form.SetPageNo(form.PageNo() - 1);
}
void NextPage(CDefFormWind& form, UINT) {
  if (form.PageNo() < kLastPage) form.SetPageNo(form.PageNo() + 1);
}
void UpdatePreviousPage(CDefFormWind& form, UINT, CommandUpdate& update) {
  update.Enable(!form.RunMode() && form.PageNo() > 0);
}
void UpdateNextPage(CDefFormWind& form, UINT, CommandUpdate& update) {
  update.Enable(!form.RunMode() && form.PageNo() < kLastPage);
}

void PageNumberDialog(CDefFormWind& form, UINT) {
  const std::optional<int> page = AskPageNumber(form);
  if (page && *page != form.PageNo()) form.SetPageNo(*page);
}

// Status panes 30001, 30004, 30006 and 30007 of a design window; nothing
// while the form runs.
void UpdateDesignPane(CDefFormWind& form, UINT id, CommandUpdate& update) {
  if (form.RunMode()) return;
  if (const std::optional<std::u16string> text = DesignPaneText(form, id)) update.SetText(*text);
}

// Run the form: the saved design runs as the program command of string
// 35130, its file name only ever as quoted Qel text; a name that cannot be
// quoted builds no command and the window stays in design.
void RunTheForm(CDefFormWind& form, UINT) {
  if (form.RunMode() || form.RefreshPending()) return;
  const bool untitled = form.IsUntitled();
  if (!form.AskDesignFileName(false)) return;
  if ((untitled || form.IsModified()) && !Designer().SaveDesign(&form)) {
    form.RebuildCaption();
    return;
  }
  const std::optional<std::u16string> quoted = QuoteNameIfNeeded(form.FileName());
  CTheApp* app = TheApp();
  if (!quoted || !app) return;
  const std::u16string command = FormatString(35130, {*quoted});
  form.ShowWindow(SW_HIDE);
  form.DestroyFormWindow();
  app->RunCommand(command);
}

void UpdateRunTheForm(CDefFormWind& form, UINT, CommandUpdate& update) {
  update.Enable(!form.RefreshPending() && !form.IsCustomClass());
  update.SetRadio(form.RunMode() != 0);
}

// Designing the form opens its file in the form designer. A file that
// declares no class cannot be designed (32185, nothing changes); without a
// designer the command is refused with 198 and the form keeps running.
void DesignTheForm(CDefFormWind& form, UINT id) {
  // A form made by running code names the compiled file; its source is
  // what a designer opens.
  const std::u16string source = form.FileName().empty() ? std::u16string() : SourceNameOf(form.FileName());
  if (!source.empty() && FileExists(source)) {
    std::u16string className;
    bool custom = false;
    if (!TheProcedure().FirstClassInFile(source, className, custom)) {
      ShowFormMessage(form, 32185);
      return;
    }
  }
  RunDesignerCommand(form, id);
}

// A value viewer's form is no design; any other form needs the design
// permission, and the designer must be there to take it.
void UpdateDesignTheForm(CDefFormWind& form, UINT id, CommandUpdate& update) {
  CPellanPanelObject* only = form.ControlCount() == 1 ? form.ControlAt(0) : nullptr;
  const bool allowed = DesignAllowed() && !(only && only->IsViewerControl());
  update.Enable(allowed && Designer().OffersCommand(&form, id));
  update.SetRadio(!form.RunMode());
}

// ---- viewer forms ----

// A form of one control that is a value or file viewer; a report viewer
// form is one whose viewer shows a report.
CPellanPanelObject* SingleViewer(CDefFormWind& form) {
  CPellanPanelObject* only = form.ControlCount() == 1 ? form.ControlAt(0) : nullptr;
  return only && only->IsViewerControl() ? only : nullptr;
}
bool SingleReportViewerForm(CDefFormWind& form) {
  CPellanPanelObject* viewer = SingleViewer(form);
  return viewer && viewer->Kind() == kKindReportViewer;
}

// The page commands of a report viewer form (2120 previous, 2121 next,
// 2122 first) go to its ReportViewer.
IReportViewer* FormReportViewer(CDefFormWind& form) {
  CPellanPanelObject* viewer = SingleViewer(form);
  return viewer && viewer->Kind() == kKindReportViewer ? QueryAs<IReportViewer>(viewer, kIidReportViewer) : nullptr;
}
void ReportViewerPage(CDefFormWind& form, UINT id) {
  IReportViewer* viewer = FormReportViewer(form);
  if (!viewer) return;
  if (id == 2120) viewer->PreviousPage();
  else if (id == 2121) viewer->NextPage();
  else viewer->FirstPage();
}
void UpdateReportViewerPage(CDefFormWind& form, UINT id, CommandUpdate& update) {
  IReportViewer* viewer = FormReportViewer(form);
  if (!viewer) return update.Enable(false);
  if (id == 2120) viewer->UpdatePreviousPage(update);
  else if (id == 2121) viewer->UpdateNextPage(update);
  else viewer->UpdateFirstPage(update);
}

// The layout commands rebuild a browse or edit form of a table or query
// in another layout (3105 grid, 3106 columnar, 3107 form layout, 3110 the
// next of them, grid to columnar to form layout). Only such forms have
// them, and only with the browse forms' rebuilder; without it a layout
// asked for all the same is refused before the form changes.
int LayoutOfCommand(UINT id) { return id == 3105 ? 1 : id == 3106 ? 0 : 2; }
int NextLayout(int layout) { return layout == 1 ? 0 : layout == 0 ? 2 : 1; }

bool RebuildsInLayouts(CDefFormWind& form) {
  const int kind = ParseViewerInfo(form.ViewerInfoText()).kind;
  return BrowseLayoutRebuilderSlot() && (kind == 1 || kind == 2);
}

void RebuildInLayout(CDefFormWind& form, UINT id) {
  if (SingleReportViewerForm(form)) return;
  if (!RebuildsInLayouts(form)) RaiseNotAvailable(u"OpenBrowseForm");
  const int shown = ParseViewerInfo(form.ViewerInfoText()).layout;
  BrowseLayoutRebuilderSlot()(form, id == 3110 ? NextLayout(shown) : LayoutOfCommand(id));
}

void UpdateLayout(CDefFormWind& form, UINT id, CommandUpdate& update) {
  if (id != 3110) update.SetRadio(ParseViewerInfo(form.ViewerInfoText()).layout == LayoutOfCommand(id));
  update.Enable(RebuildsInLayouts(form));
}

// 3102 and 3103 design what a viewer form shows, 2641 and 2643 the report
// of a report viewer form: they need the design permission and a form
// that is not a value viewer (a report viewer's is one). The form closes
// and its file opens in the designer of its kind: a query file in the
// query designer (3102), another file, a table, in its own (3103), the
// viewer's report in the report designer (2641, 2643).
bool DesignsWhatItShows(CDefFormWind& form) {
  CPellanPanelObject* viewer = SingleViewer(form);
  return DesignAllowed() && (!viewer || viewer->Kind() == kKindReportViewer);
}

constexpr FileKind kQueryFileKind = 32;

std::u16string ViewedFileName(CDefFormWind& form) { return ParseViewerInfo(form.ViewerInfoText()).name; }
bool ViewsQueryFile(CDefFormWind& form) {
  return DesignsWhatItShows(form) && !SingleReportViewerForm(form) &&
         FileKindOfName(ViewedFileName(form)) == kQueryFileKind;
}
bool ViewsOtherFile(CDefFormWind& form) {
  const std::u16string name = ViewedFileName(form);
  return DesignsWhatItShows(form) && !SingleReportViewerForm(form) && !name.empty() &&
         FileKindOfName(name) != kQueryFileKind;
}
bool ViewsReport(CDefFormWind& form) { return DesignsWhatItShows(form) && SingleReportViewerForm(form); }

// The form goes (hidden first, so nothing of it shows meanwhile), then the
// file opens for design as the file actions open it.
void DesignInPlaceOfForm(CDefFormWind& form, const std::u16string& file) {
  if (CFormObject* object = FormObjectOf(form.LanguageObject())) CloseFormWindow(*object, 0, true);
  RunFileAction(nullptr, FileKindOfName(file), kActionDesign, file);
}

void DesignShownQuery(CDefFormWind& form, UINT) {
  if (!ViewsQueryFile(form)) return;
  // The query designer on the session's default database.
  const std::u16string file = ViewedFileName(form);
  if (CFormObject* object = FormObjectOf(form.LanguageObject())) CloseFormWindow(*object, 0, true);
  data::CDbSession* session = data::CurrentWorkAreaSet().Session();
  data::InvokeQueryBuilder(file, session ? session->defaultDatabase : nullptr, nullptr);
}
void DesignShownTable(CDefFormWind& form, UINT) {
  if (ViewsOtherFile(form)) DesignInPlaceOfForm(form, ViewedFileName(form));
}
void DesignShownReport(CDefFormWind& form, UINT) {
  if (!ViewsReport(form)) return;
  CVar file = LogicalFalseCell();
  ReleaseCellOnExit release{file};
  ISupports* viewer = SingleViewer(form)->LanguageObject();
  // A viewer without a report file would need the file dialog that
  // chooses and attaches one.
  if (!viewer || !GetMemberByName(viewer, u"filename", file) || !file.Is(kFlagCharacter) || file.Len() == 0)
    RaiseNotAvailable(u"choosing a report viewer's report");
  DesignInPlaceOfForm(form, std::u16string(file.View()));
}

// ---- the record dialogs ----

// Count, calculate and delete records: the data dialogs' runner on the
// form's rowset.
bool HasRecordDialogs(CDefFormWind& form) { return GetRecordDialogRunner() != nullptr && HasRowset(form); }
// A viewer form opened with NODELETE deletes no records.
bool MayDeleteRecords(CDefFormWind& form) { return !form.RecordLimits().noDelete && HasRecordDialogs(form); }
bool MayReplaceRecords(CDefFormWind& form) {
  const data::CRowset* rowset = FormCRowset(form);
  return HasRecordDialogs(form) && rowset->live && !form.RecordLimits().noEdit;
}
void RunRecordDialog(CDefFormWind& form, UINT id) {
  if (id == kDeleteRecordsCommand && form.RecordLimits().noDelete) return;
  if (id == kReplaceRecordsCommand && !MayReplaceRecords(form)) return;
  const RecordDialogRunner run = GetRecordDialogRunner();
  const data::CFieldProps* field = ActiveField(form);
  if (ISupports* rowset = FormRowset(form); run && rowset) run(id, form.hwnd, rowset, field ? field->fieldName : u"");
}

// ---- the table ----

struct FormCommand {
  UINT first, last;  // the id, or a range of ids with one handling
  Action run;        // while the form runs (null: nothing)
  Action design;     // while it is designed (null: nothing)
  Rule update;       // the enabling rule (null: always enabled)
};

// clang-format off
constexpr FormCommand kFormCommands[] = {
    //  first  last   run                         design                      enabling rule
    // edit and OLE commands
    {kEditClear,     kEditClear,     SendToFocusControl,  DesignerCommand,  UpdateEditCommand},                  // 57632
    {kEditCopy,      kEditCopy,      SendToFocusControl,  DesignerCommand,  UpdateEditCommand},                  // 57634
    {kEditCut,       kEditCut,       SendToFocusControl,  DesignerCommand,  UpdateEditCommand},                  // 57635
    {kEditPaste,     kEditPaste,     SendToFocusControl,  DesignerCommand,  UpdateEditCommand},                  // 57637
    {kEditPasteLink, kEditPasteLink, RunOnlySend,         nullptr,          UpdateOleCommand},                   // 57638
    {kEditSelectAll, kEditSelectAll, SendToFocusControl,  DesignerCommand,  UpdateEditCommand},                  // 57642
    {kEditUndo,      kEditUndo,      SendToFocusControl,  DesignerCommand,  UpdateEditCommand},                  // 57643
    {kOleInsertNew,  kOleInsertNew,  RunOnlySend,         nullptr,          UpdateOleCommand},                   // 57856
    {kOleEditLinks,  kOleEditLinks,  RunOnlySend,         nullptr,          UpdateOleCommand},                   // 57857
    {kOleFirstVerb,  kOleFirstVerb,  RunOnlySend,         nullptr,          UpdateOleCommand},                   // 57872
    // commands of particular controls
    {2038, 2038, SendToActiveOfKind<kKindSound>,   nullptr, EnableForActiveOfKind<kKindSound>},                 // 2038
    {2055, 2056, SendToActiveOfKind<kKindEditor>,  nullptr, EnableForActiveOfKind<kKindEditor>},                // 2055-2056
    {4342, 4342, SendToActiveOfKind<kKindImage>,   nullptr, EnableForActiveOfKind<kKindImage>},                 // 4342
    {4343, 4343, SendToActiveOfKind<kKindImage>,   nullptr, UpdateImageRowCommand},                             // 4343
    {2490, 2492, ControlCommandByMessage,          DesignOnly, UpdateControlCommandByMessage},                 // 2490-2492
    // record and rowset commands
    {kPreviousRecord, kLastRecord, Navigate, Navigate, EnableWhen<RowsetOrTable>},                            // 3170-3173
    {2150, 2150, BeginEdit,      BeginEdit,      UpdateBeginEdit},                                               // 2150
    {2151, 2151, BeginAppend,    BeginAppend,    EnableWhen<MayAppend>},                                         // 2151
    {2152, 2152, RunRecordDialog, RunRecordDialog, EnableWhen<MayDeleteRecords>},                              // 2152
    {2155, 2155, SaveRow,        SaveRow,        UpdateSaveRow},                                                 // 2155
    {2156, 2156, AbandonRow,     AbandonRow,     UpdateAbandonRow},                                              // 2156
    {2160, 2160, RunRecordDialog, RunRecordDialog, EnableWhen<HasRecordDialogs>},                              // 2160
    {2161, 2161, RunRecordDialog, RunRecordDialog, EnableWhen<MayReplaceRecords>},                             // 2161
    {2162, 2162, LocateOrFilter, LocateOrFilter, UpdateLocateOrFilter},                                          // 2162
    {2163, 2164, SortByActiveField, SortByActiveField, UpdateSort},                                              // 2163-2164
    {2165, 2165, ClearOrder,     ClearOrder,     UpdateClearOrder},                                              // 2165
    {2167, 2167, LocateOrFilter, LocateOrFilter, UpdateLocateOrFilter},                                          // 2167
    {2168, 2168, ClearFilter,    ClearFilter,    UpdateClearFilter},                                             // 2168
    {2180, 2180, RunRecordDialog, RunRecordDialog, EnableWhen<HasRecordDialogs>},                              // 2180
    {2181, 2183, RunRecordDialog, RunRecordDialog, EnableWhen<HasRecordDialogs>},                              // 2181-2183
    {2185, 2186, RunGridColumnsDialog, RunGridColumnsDialog, UpdateGridColumnsDialog},  // lock and freeze   // 2185-2186
    {3120, 3120, Requery,        Requery,        UpdateRequery},                                                 // 3120
    {30001, 30001, nullptr,      nullptr,        UpdateDesignPane},                                              // 30001
    {30004, 30004, nullptr,      nullptr,        UpdateDesignPane},                                              // 30004
    {30006, 30007, nullptr,      nullptr,        UpdateDesignPane},                                              // 30006-30007
    {30011, 30012, nullptr,      nullptr,        UpdateRowsetPane},                                              // 30011-30012
    {30014, 30014, nullptr,      nullptr,        UpdateStatePane},                                               // 30014
    // viewer form commands
    {2120, 2122, ReportViewerPage, ReportViewerPage, UpdateReportViewerPage},                                   // 2120-2122
    {2640, 2640, nullptr,        nullptr,        EnabledRadio},                                                  // 2640
    {2641, 2641, DesignShownReport, DesignShownReport, EnableWhen<ViewsReport>},                                                // 2641
    {2642, 2642, nullptr,        nullptr,        EnabledRadio},                                                  // 2642
    {2643, 2643, DesignShownReport, DesignShownReport, EnableWhen<ViewsReport>},                                                // 2643
    {3101, 3101, nullptr,        nullptr,        EnabledRadio},                                                  // 3101
    {3102, 3102, DesignShownQuery, DesignShownQuery, EnableWhen<ViewsQueryFile>},                                                  // 3102
    {3103, 3103, DesignShownTable, DesignShownTable, EnableWhen<ViewsOtherFile>},                                                  // 3103
    {3104, 3104, nullptr,        nullptr,        EnabledRadio},                                                  // 3104
    {3105, 3107, RebuildInLayout, RebuildInLayout, UpdateLayout},                                                // 3105-3107
    {3110, 3110, RebuildInLayout, RebuildInLayout, UpdateLayout},                                                // 3110
    {3111, 3111, OpenMemoViewerOfActiveControl, nullptr, UpdateOpenMemoViewer},                                  // 3111
    // form, mode and design commands
    {2018, 2019, nullptr, DesignOnly, DesignerRule<Always>},  // save the design                                 // 2018-2019
    {2020, 2020, CloseCommand, SaveAndCloseDesign, nullptr},                                                     // 2020
    {2029, 2029, CloseCommand, CloseCommand, nullptr},                                                           // 2029
    {2092, 2092, nullptr, nullptr, UpdateOleCommand},  // the OLE control runs it                                // 2092
    {2105, 2105, nullptr, DesignOnly, DesignerRule<Always>},  // the inspector                                   // 2105
    {2128, 2128, nullptr, DesignOnly, DesignerRule<Always>},  // the design stream's editor                      // 2128
    {2212, 2212, nullptr, DesignOnly, DesignerRule<Always>},  // the designer's properties dialog                // 2212
    {2240, 2240, nullptr, DesignOnly, DesignerRule<FirstSelectedIsActiveX>},                                     // 2240
    {2301, 2301, nullptr, DesignOnly, DesignerRule<Always>},  // context help of the selection                   // 2301
    {2325, 2329, nullptr, DesignOnly, DesignerRule<Always>},  // next, previous, in-place editing, nudging       // 2325-2329
    {2331, 2331, nullptr, DesignOnly, DesignerRule<Always>},  // the designer's properties dialog                // 2331
    {2551, 2554, nullptr, DesignOnly, DesignerRule<Always>},  // custom control, base form, set-up, components   // 2551-2554
    {2555, 2555, nullptr, DesignOnly, DesignerRule<HasSelection>},                                               // 2555
    {2561, 2561, nullptr, RunTheForm, UpdateRunTheForm},                                                         // 2561
    {2562, 2562, DesignTheForm, nullptr, UpdateDesignTheForm},                                                   // 2562
    {2570, 2570, nullptr, PageNumberDialog, nullptr},                                                            // 2570
    {2563, 2564, nullptr, DesignOnly, DesignerRule<Always>},                                                     // 2563-2564
    {2565, 2565, nullptr, DesignOnly, DesignerRule<Always>},  // design again, keeping the window                // 2565
    {2571, 2571, nullptr, PreviousPage, UpdatePreviousPage},                                                     // 2571
    {2572, 2572, nullptr, NextPage,     UpdateNextPage},                                                         // 2572
    {2573, 2574, nullptr, DesignOnly, DesignerRule<Always>},  // the palettes                                    // 2573-2574
    {2580, 2583, nullptr, DesignOnly, DesignerRule<HasMultiSelection>},                                          // 2580-2583
    {2584, 2585, nullptr, DesignOnly, DesignerRule<HasSelection>},                                               // 2584-2585
    {2586, 2586, nullptr, DesignOnly, DesignerRule<HasMultiSelection>},                                          // 2586
    {2587, 2587, nullptr, DesignOnly, DesignerRule<HasSelection>},                                               // 2587
    {2588, 2588, nullptr, DesignOnly, DesignerRule<HasMultiSelection>},                                          // 2588
    {2590, 2593, nullptr, DesignOnly, DesignerRule<HasMultiSelection>},                                          // 2590-2593
    {2594, 2595, nullptr, DesignOnly, DesignerRule<HasSelection>},                                               // 2594-2595
    {2600, 2607, nullptr, DesignOnly, DesignerRule<HasMultiSelection>},                                          // 2600-2607
    {2610, 2613, nullptr, DesignOnly, DesignerRule<ContainerHasSeveral>},                                        // 2610-2613
    {2614, 2614, nullptr, DesignOnly, DesignerRule<ContainerHasSeveral>},                                        // 2614
    {2625, 2626, nullptr, DesignOnly, DesignerRule<Always>},  // the form expert, the component types            // 2625-2626
    {2633, 2634, nullptr, DesignOnly, DesignerRule<Always>},  // custom form class, base form class              // 2633-2634
    {2636, 2636, nullptr, DesignOnly, DesignerRule<HasSelection>},                                               // 2636
    {2675, 2675, nullptr, DesignOnly, DesignerRule<Always>},                                                     // 2675
    {4350, 4350, nullptr, DesignOnly, DesignerRule<Always>},                                                     // 4350
    {4353, 4353, nullptr, DesignOnly, DesignerRule<Always>},                                                     // 4353
    {4355, 4355, nullptr, nullptr,    Disabled},                                                                 // 4355
    {4898, 4898, nullptr, DesignOnly, DesignerRule<Always>},                                                     // 4898
    {5104, 5104, nullptr, DesignOnly, DesignerRule<Always>},  // the deferred re-load of the design              // 5104
};
// clang-format on

const FormCommand* FindRow(UINT id) {
  for (const FormCommand& row : kFormCommands)
    if (id >= row.first && id <= row.last) return &row;
  return nullptr;
}

}  // namespace

bool IsFormCommand(UINT id) { return FindRow(id) != nullptr; }

bool RunFormCommand(CDefFormWind& form, UINT id) {
  const FormCommand* row = FindRow(id);
  if (!row) return false;
  if (Action action = form.RunMode() ? row->run : row->design) action(form, id);
  return true;
}

bool UpdateFormCommand(CDefFormWind& form, UINT id, CommandUpdate& update) {
  const FormCommand* row = FindRow(id);
  if (!row) return false;
  if (row->update) row->update(form, id, update);
  else update.Enable(true);
  return true;
}

UINT FormsObjectClipboardFormat() { return CClipboard::GetFormat(CClipboard::kFormsObject); }

// ---- the recorded update ----

void RecordedCommandUpdate::Enable(bool on) {
  enableChanged = true;
  enabled = on;
}
void RecordedCommandUpdate::SetCheck(int value) { check = value; }
void RecordedCommandUpdate::SetRadio(bool on) { radio = on ? 1 : 0; }
void RecordedCommandUpdate::SetText(const std::u16string& value) {
  textSet = true;
  text = value;
}

std::u16string RecordedCommandUpdate::Describe() const {
  std::u16string out = enabled ? u"enabled" : u"disabled";
  if (check >= 0) out += check ? u" checked" : u" unchecked";
  if (radio >= 0) out += radio ? u" radio" : u" not radio";
  if (textSet) out += u" \"" + text + u"\"";
  return out;
}

// ---- the form window's routing ----

bool CDefFormWind::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (IsFormCommand(id)) {
    if (call.probe) return true;
    if (code == kUpdateCommandCode) return call.update && UpdateFormCommand(*this, id, *call.update);
    if (code == 0) return RunFormCommand(*this, id);
  }
  const bool routed = CDefWind::OnCmdMsg(id, code, call);
  if (routed || call.probe || !RunMode() || id >= kFirstSystemCommand) return routed;
  // A running form with menus of its own keeps the items of the commands
  // nobody else handles enabled, and takes the commands its popup (or the
  // application's menu bar) may hold.
  CFormObject* owner = FormObjectOfWindow(this);
  auto* props = owner ? QueryAs<IPopupMenuProps>(owner->Aggregate().PopupMenuObject(), kIidPopupMenuProps) : nullptr;
  CPellanWinPopup* popup = props ? props->PopupItem() : nullptr;
  CPellanWinMenu* applicationBar = FrameMenu();
  if (!MenusOf(this).root && !popup && !applicationBar) return false;
  if (code == kUpdateCommandCode) return true;
  if (applicationBar) return true;
  if (!popup) return false;
  return !(GetStyle() & WS_CHILD) || CPellanWinMenu::FindById(popup, static_cast<int32_t>(id)) != nullptr;
}

}  // namespace vorn
