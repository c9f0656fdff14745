#include "forms/browse/browse_form.h"

#include <optional>
#include <string>
#include <vector>

#include "controls/lists/browse_options.h"
#include "controls/lists/grid_control.h"
#include "data/engine/data_objects.h"
#include "data/objects/data_module.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/file_functions.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/conversions.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_base.h"
#include "forms/core/data_link.h"
#include "forms/core/form_window.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_life.h"
#include "forms/language/form_object.h"
#include "forms/services/browse_layouts.h"
#include "host/os/paths.h"

namespace vorn {

namespace {

constexpr int32_t kViewerKindTable = 1, kViewerKindQuery = 2;
constexpr int kQueryLiveWhenPossible = 2;
constexpr int32_t kRecentRunAction = 4;

struct BrowseFormHold {
  ISupports* object;
  explicit BrowseFormHold(ISupports* o) : object(o) {}
  BrowseFormHold(const BrowseFormHold&) = delete;
  BrowseFormHold& operator=(const BrowseFormHold&) = delete;
  ~BrowseFormHold() {
    if (object) object->Release();
  }
};

void SetMember(ISupports* object, std::u16string_view name, const auto& assign) {
  CVar cell;
  cell.MakeEmpty();
  assign(cell);
  SetMemberByName(object, name, cell);
  cell.Release();
}
void SetNumber(ISupports* object, std::u16string_view name, int32_t n) {
  SetMember(object, name, [&](CVar& c) { c.SetInt(n); });
}
void SetLogical(ISupports* object, std::u16string_view name, bool on) {
  SetMember(object, name, [&](CVar& c) { c.SetLogical(on ? 1 : 0); });
}
void SetText(ISupports* object, std::u16string_view name, std::u16string_view text) {
  SetMember(object, name, [&](CVar& c) { c.SetString(text); });
}
void SetObject(ISupports* object, std::u16string_view name, ISupports* value) {
  SetMember(object, name, [&](CVar& c) { c.SetObject(value); });
}

// The calculated fields a layout made: the controls it linked hold them.
struct CalculatedFields {
  std::vector<ISupports*> objects;
  CalculatedFields() = default;
  CalculatedFields(const CalculatedFields&) = delete;
  CalculatedFields& operator=(const CalculatedFields&) = delete;
  ~CalculatedFields() {
    for (ISupports* object : objects) object->Release();
  }
};

// The fields a form shows when no field list chose them: every field of the
// rowset in field order. A work-area field reference (the SET FIELDS item of
// a calculated field) is no value a control shows; the item's own
// calculated field stands in the list beside it.
std::vector<ISupports*> EveryShownField(data::CRowset& rowset) {
  std::vector<ISupports*> shown;
  if (data::CObjectArray* fields = data::ObjectArrayOf(rowset.fields))
    for (int32_t i = 0; i < fields->Count(); ++i) {
      data::CFieldProps* field = data::FieldOfObject(fields->ItemAt(i));
      if (field && field->valueType != kTypeCalculatedField) shown.push_back(fields->ItemAt(i));
    }
  return shown;
}

// A work area's fields in field-iteration order: while SET FIELDS is on,
// the list's items of the area's table (a table field the rowset's Field of
// that name, a calculated item a Field of the rowset over the item itself,
// whose value the item's expression gives), else every field of the rowset.
std::vector<ISupports*> WorkAreaFieldsToPlace(data::CFenwaDriver& driver, data::CRowset& rowset,
                                              CalculatedFields& calculated) {
  data::CWorkAreaContext& set = data::CurrentWorkAreaSet();
  if (!GetSetState().switches[kSetFields] || set.FieldList().empty()) return EveryShownField(rowset);
  std::vector<ISupports*> shown;
  for (const VarType& item : set.FieldList()) {
    if (item.type == kTypeCalculatedField) {
      const auto field = set.CalculatedFieldOf(item);
      data::CFieldProps* props = field ? data::FieldOfObject(field->fieldObject) : nullptr;
      if (!props || field->driverHandle != driver.DriverHandle()) continue;
      ISupports* object = data::FieldRefRowsetValue(item, props->fieldName);
      calculated.objects.push_back(object);
      data::FieldOfObject(object)->rowset = &rowset;
      shown.push_back(object);
    } else if (static_cast<int16_t>(item.FieldDriver()) == driver.DriverHandle()) {
      if (ISupports* field = data::RowsetFieldByName(&rowset, driver.FieldNameWide(item))) shown.push_back(field);
    }
  }
  return shown;
}

// What a browse form shows: the rowset (its language object), the query
// made for it by name (none for a work area), its title, the name the
// viewer info keeps, and where the form goes.
struct BrowseSource {
  ISupports* rowsetObject;
  data::CRowset& rowset;
  ISupports* query = nullptr;
  int32_t kind = kViewerKindTable;
  std::u16string title, file;
  std::optional<POINT> at;
  std::optional<RECT> frame;
};

CPellanGrid* FirstGrid(CDefFormWind& window) {
  for (int i = 0; i < window.ControlCount(); ++i)
    if (auto* grid = dynamic_cast<CPellanGrid*>(window.ControlAt(i))) return grid;
  return nullptr;
}

// NOEDIT on a form layout: every control linked to a field is disabled.
void DisableLinkedControls(IControlContainer& container) {
  for (int i = 0; i < container.ControlCount(); ++i) {
    CPellanPanelObject* control = container.ControlAt(i);
    if (control && control->Link().IsBound() && control->LanguageObject())
      SetLogical(control->LanguageObject(), u"enabled", false);
  }
}

// The objects a form places: the field list's items (their errors before
// any form is made), else every field of the rowset.
std::vector<ISupports*> ObjectsToPlace(data::CRowset& rowset, const std::optional<CBrowseOptions>& options,
                                       CalculatedFields& calculated) {
  return options ? FieldObjectsOfItems(rowset, options->FieldItems(), calculated.objects) : EveryShownField(rowset);
}

// The form (made by the caller, which holds it): described as a viewer of
// the table or query, laid out by the form builder over the objects,
// given the field list's settings and the limits, and opened. A form that
// is not built or does not open goes (with the query made for it: its
// member), and nothing is written to the settings; errors reach the caller
// once.
void BuildBrowseForm(ISupports* formObject, const BrowseSource& source, int32_t layout,
                     const std::vector<ISupports*>& objects, const std::optional<CBrowseOptions>& options,
                     const CDefFormWind::ViewerRecordLimits& limits, bool append) {
  const BrowseFormBuilderMaker makeBuilder = BrowseFormBuilderSlot();
  if (!makeBuilder) RaiseNotAvailable(u"CFormExpertInfo");
  CFormObject& form = *FormObjectOf(formObject);
  CDefFormWind& window = *form.FormWindow();
  window.SetViewerInfo(source.kind, layout, 0, source.file);
  window.SetRecordLimits(limits);
  if (source.at) {
    SetNumber(formObject, u"left", source.at->x);
    SetNumber(formObject, u"top", source.at->y);
  }
  SetText(formObject, u"text", source.title);
  SetObject(formObject, u"rowset", source.rowsetObject);
  std::unique_ptr<IBrowseFormBuilder> builder = makeBuilder();
  builder->SetRowset(source.rowsetObject);
  if (source.query) builder->SetDataSource(source.query);
  for (ISupports* object : objects) builder->AddObject(object);
  builder->SetLayoutStyle(layout);
  // Fields that do not fit the form's height go to further pages.
  builder->SetPaging(layout != kBrowseLayoutGrid);
  builder->SetTitle(source.title);
  const RECT* frame = source.frame ? &*source.frame : nullptr;
  try {
    if (!builder->BuildForm(&window, frame)) return;
    if (CPellanGrid* grid = FirstGrid(window)) {
      if (options) ApplyFieldOptions(*grid, *options);
      if (ISupports* gridObject = grid->LanguageObject()) {
        if (limits.noAppend) SetLogical(gridObject, u"allowAddRows", false);
        if (limits.noEdit) SetLogical(gridObject, u"allowEditing", false);
      }
    } else if (limits.noEdit) {
      DisableLinkedControls(window);
    }
    if (!builder->OpenResult(&window, append)) {
      if (form.Handle()) CloseFormWindow(form, 0, true);
      return;
    }
  } catch (...) {
    if (form.Handle()) CloseFormWindow(form, 0, true);
    throw;
  }
  if (source.kind == kViewerKindQuery) SetDesktopFieldsLayoutStyleSQL(layout);
  else SetDesktopFieldsLayoutStyleTable(layout);
  // The file shown joins the recent files, as running it from the list
  // shows it again.
  RecentListManager().AddFile(source.file, 0, kRecentRunAction);
}

// Layout 5: the desktop's, the one shown last for the kind.
int32_t ResolveLayout(int32_t layout, int32_t kind) {
  if (layout != kBrowseLayoutSetting) return layout;
  layout = kind == kViewerKindQuery ? GetDesktopFieldsLayoutStyleSQL() : GetDesktopFieldsLayoutStyleTable();
  return layout < kBrowseLayoutColumnar || layout > kBrowseLayoutForm ? kBrowseLayoutGrid : layout;
}

std::optional<CBrowseOptions> OptionsOfFieldList(std::u16string_view fieldList) {
  std::optional<CBrowseOptions> options;
  if (!fieldList.empty()) {
    options.emplace(fieldList);
    if (!options->BuildColumns()) options.reset();
  }
  return options;
}

CDefFormWind::ViewerRecordLimits LimitsOf(const BrowseFormRequest& request) {
  return {request.fieldList, request.noAppend, request.noDelete, request.noEdit};
}

std::optional<RECT> FrameOf(const BrowseFormRequest& request) {
  if (!request.inFrame) return std::nullopt;
  return RECT{request.frameLeft, request.frameTop, request.frameRight, request.frameBottom};
}

// A form over the rows of a query made for a table or SQL file by name: the
// query is the form's member (the form holds it); 7 with the name when no
// query can be made of it, the half-built form gone first.
void OpenNamedBrowseForm(const BrowseFormRequest& request, std::optional<POINT> at) {
  const int32_t kind = request.isTable ? kViewerKindTable : kViewerKindQuery;
  const int32_t layout = ResolveLayout(request.layout, kind);
  BrowseFormHold formObject(NewFormLanguageObject(-1, false));
  data::CreatedDataObjects made;
  try {
    made = data::CreateQueryOrStoredProc(formObject.object, request.name, kQueryLiveWhenPossible);
  } catch (const RuntimeError&) {
    Errors().current = 0;
    made = {};
  }
  BrowseFormHold database(made.database), query(made.query);
  ISupports* rowsetObject = made.query ? data::QueryRowsetObject(made.query) : nullptr;
  data::CRowset* rowset = data::RowsetOf(rowsetObject);
  if (!rowset) {
    // The form and what was made in it go before the error.
    if (made.query) data::RemoveDataObjectMember(formObject.object, made.query);
    if (made.database) data::RemoveDataObjectMember(formObject.object, made.database);
    ThrowRuntimeError(kErrorFileMissing, request.name);
  }
  // The viewer info and the recent files keep the file by its whole path.
  const std::u16string file =
      request.name.starts_with(u':') ? request.name : HostPathText(FullPathName(request.name));
  BrowseSource source{rowsetObject, *rowset, made.query, kind, request.name, file, at, FrameOf(request)};
  BuildBrowseForm(formObject.object, source, layout, EveryShownField(*rowset), std::nullopt, LimitsOf(request),
                  request.append);
}

// The layout commands: the form goes (its pending edits committed as any
// closing form commits them; a close it refuses keeps it) and a form of
// the other layout takes its place: a work area's over the same rowset and
// record, a query's over a new query of the same name; the field list and
// the limits stay.
void RebuildBrowseFormInLayout(CDefFormWind& window, int32_t layout) {
  CFormObject* old = FormObjectOfWindow(&window);
  ISupports* oldObject = old ? old->LanguageObject() : nullptr;
  ISupports* rowsetObject = old ? old->Aggregate().Rowset(nullptr, false) : nullptr;
  data::CRowset* rowset = data::RowsetOf(rowsetObject);
  if (!oldObject || !rowset) return;
  BrowseFormHold holdForm(oldObject);
  oldObject->AddRef();
  BrowseFormHold holdRowset(rowsetObject);
  rowsetObject->AddRef();
  const ViewerInfo info = ParseViewerInfo(window.ViewerInfoText());
  const CDefFormWind::ViewerRecordLimits limits = window.RecordLimits();
  CVar cell;
  cell.MakeEmpty();
  auto number = [&](std::u16string_view name) {
    GetMemberByName(oldObject, name, cell);
    const int32_t n = cell.Is(kFlagNumeric) ? static_cast<int32_t>(ValueToDouble(cell)) : 0;
    cell.Release();
    cell.MakeEmpty();
    return n;
  };
  const POINT at{number(u"left"), number(u"top")};
  BrowseSource source{rowsetObject, *rowset, nullptr, info.kind, std::u16string(), info.name, at, std::nullopt};
  GetMemberByName(oldObject, u"text", cell);
  if (cell.Is(kFlagCharacter)) source.title = cell.View();
  cell.Release();
  // The field list is read again before the old form goes: an error keeps it.
  const std::optional<CBrowseOptions> options =
      info.kind == kViewerKindTable ? OptionsOfFieldList(limits.fieldList) : std::nullopt;
  CloseForm(*old, 0, nullptr);
  if (old->Handle()) return;
  if (info.kind == kViewerKindQuery) {
    BrowseFormRequest request;
    request.layout = layout;
    request.name = info.name;
    request.isTable = false;
    request.noAppend = limits.noAppend;
    request.noDelete = limits.noDelete;
    request.noEdit = limits.noEdit;
    OpenNamedBrowseForm(request, at);
    return;
  }
  CalculatedFields calculated;
  data::CFenwaDriver* driver = WorkAreaDriverOfRowset(*rowset);
  const std::vector<ISupports*> objects = options || !driver ? ObjectsToPlace(*rowset, options, calculated)
                                                             : WorkAreaFieldsToPlace(*driver, *rowset, calculated);
  BrowseFormHold formObject(NewFormLanguageObject(-1, false));
  BuildBrowseForm(formObject.object, source, layout, objects, options, limits, false);
}

}  // namespace

void OpenWorkAreaBrowseForm(const BrowseFormRequest& request) {
  if (!request.name.empty() && request.fieldList.empty()) {
    OpenNamedBrowseForm(request, std::nullopt);
    return;
  }
  data::CFenwaDriver& driver = data::GetTableDriver(data::CurrentWorkAreaSet().Selected());
  const std::optional<CBrowseOptions> options = OptionsOfFieldList(request.fieldList);
  const int32_t layout = ResolveLayout(request.layout, kViewerKindTable);
  data::CRowset& rowset = driver.Rowset();
  BrowseFormHold rowsetObject(data::NewWorkAreaRowsetObject(rowset));
  BrowseSource source{rowsetObject.object, rowset, nullptr, kViewerKindTable, driver.Alias(), driver.TableFileName(),
                      std::nullopt, FrameOf(request)};
  CalculatedFields calculated;
  const std::vector<ISupports*> objects =
      options ? ObjectsToPlace(rowset, options, calculated) : WorkAreaFieldsToPlace(driver, rowset, calculated);
  BrowseFormHold formObject(NewFormLanguageObject(-1, false));
  BuildBrowseForm(formObject.object, source, layout, objects, options, LimitsOf(request), request.append);
}

void RegisterBrowseForms() {
  SetBrowseFormOpener(OpenWorkAreaBrowseForm);
  BrowseLayoutRebuilderSlot() = RebuildBrowseFormInLayout;
}

}  // namespace vorn
