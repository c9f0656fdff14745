#include "forms/browse/browse_form.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "controls/lists/browse_options.h"
#include "controls/lists/grid_control.h"
#include "data/engine/data_objects.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/rowset_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "forms/core/form_window.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_life.h"
#include "forms/language/form_object.h"
#include "forms/services/browse_layouts.h"
#include "forms/services/control_registry.h"
#include "host/os/message_queue.h"

namespace vorn {

namespace {

constexpr int32_t kMetricPixels = 6;
constexpr int32_t kAnchorContainer = 6;  // the whole form
constexpr int32_t kViewerKindTable = 1;
constexpr int32_t kFormWidth = 600, kFormHeight = 320, kMinimumEditHeight = 80;
constexpr UINT kCommandBeginAppend = 2151;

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

// The Grid over the rowset, filling the form: the FIELDS items as its
// columns with their settings, else every field of the area.
void PlaceGrid(CDefFormWind& window, ISupports* rowsetObject, data::CRowset& rowset,
               const std::optional<CBrowseOptions>& options, const BrowseFormRequest& request) {
  const ControlRegisterItem* item = FindControlRegisterItem(u"Grid");
  if (!item || !item->create) RaiseNotAvailable(u"Grid");
  BrowseFormHold control(item->create(static_cast<IControlContainer*>(&window), RECT{0, 0, 0, 0}, nullptr));
  if (!control.object) RaiseNotAvailable(u"Grid");
  auto* grid = dynamic_cast<CPellanGrid*>(window.ControlAt(window.ControlCount() - 1));
  SetNumber(control.object, u"anchor", kAnchorContainer);
  SetObject(control.object, u"dataLink", rowsetObject);
  if (grid && options) {
    CalculatedFields calculated;
    const std::vector<ISupports*> fields = FieldObjectsOfItems(rowset, options->FieldItems(), calculated.objects);
    for (size_t i = 0; i < fields.size(); ++i) grid->AddColumnForField(fields[i], 0, options->FieldItems()[i].name);
    ApplyFieldOptions(*grid, *options);
  }
  if (request.noAppend) SetLogical(control.object, u"allowAddRows", false);
  if (request.noEdit) SetLogical(control.object, u"allowEditing", false);
}

// What an edit layout shows of a field: its Field object, name, value
// kind and width in characters.
struct PlacedField {
  ISupports* object;
  std::u16string name;
  uint8_t valueType;
  int32_t length;
};

// The fields an edit layout shows: the FIELDS items, else every field of
// the area in field order.
std::vector<PlacedField> FieldsToPlace(data::CRowset& rowset, const std::optional<CBrowseOptions>& options,
                                       std::vector<ISupports*>& calculated) {
  std::vector<PlacedField> placed;
  auto add = [&](ISupports* object) {
    data::CFieldProps* field = data::FieldOfObject(object);
    // A work-area field reference is no value a control shows.
    if (field && field->valueType != kTypeCalculatedField)
      placed.push_back({object, field->fieldName, field->valueType, field->length});
  };
  if (options) {
    for (ISupports* object : FieldObjectsOfItems(rowset, options->FieldItems(), calculated)) add(object);
    return placed;
  }
  if (data::CObjectArray* fields = data::ObjectArrayOf(rowset.fields))
    for (int32_t i = 0; i < fields->Count(); ++i) add(fields->ItemAt(i));
  return placed;
}

// A control of the class on the form at a place (pixels); the form holds it.
ISupports* PlaceControl(CDefFormWind& window, std::u16string_view className, int32_t left, int32_t top, int32_t width,
                        int32_t height) {
  const ControlRegisterItem* item = FindControlRegisterItem(className);
  if (!item || !item->create) RaiseNotAvailable(className);
  ISupports* control = item->create(static_cast<IControlContainer*>(&window), RECT{0, 0, 0, 0}, nullptr);
  if (!control) RaiseNotAvailable(className);
  SetNumber(control, u"left", left);
  SetNumber(control, u"top", top);
  SetNumber(control, u"width", width);
  SetNumber(control, u"height", height);
  control->Release();  // the form holds it
  return control;
}

constexpr int32_t kMargin = 8, kGap = 4, kRowHeight = 22, kMemoRows = 4, kMaxFieldChars = 40;

// The edit layouts: per field a label with its name and the field's
// control (an Editor for a memo, a CheckBox for a logical, else an
// EntryField) linked to its Field. Columnar: a row a field, the labels in a
// column at the left. Form layout: the label above its field, the fields
// side by side across the form, a new row where the next would not fit.
// Answers the height the controls take.
int32_t PlaceFieldControls(CDefFormWind& window, const std::vector<PlacedField>& fields, int32_t layout,
                           bool readOnly) {
  const int32_t cw = std::max(window.CharUnitWidth(), 1);
  size_t longestName = 1;
  for (const PlacedField& f : fields) longestName = std::max(longestName, f.name.size());
  const int32_t labelWidth = static_cast<int32_t>(longestName + 1) * cw;
  int32_t x = kMargin, y = kMargin, rowBottom = kMargin;
  for (const PlacedField& f : fields) {
    const uint32_t flags = TypeFlags(f.valueType);
    const bool memo = (flags & kFlagMemo) != 0, logical = (flags & kFlagLogical) != 0;
    const std::u16string_view className = memo ? u"Editor" : logical ? u"CheckBox" : u"EntryField";
    const int32_t chars = memo ? kMaxFieldChars : logical ? static_cast<int32_t>(f.name.size()) + 4
                                                          : std::clamp<int32_t>(f.length, 1, kMaxFieldChars);
    const int32_t width = (chars + 2) * cw;
    const int32_t height = memo ? kMemoRows * kRowHeight : kRowHeight;
    int32_t controlLeft = x, controlTop = y;
    if (layout == kBrowseLayoutColumnar) {
      if (!logical) SetText(PlaceControl(window, u"TextLabel", kMargin, y, labelWidth, kRowHeight), u"text", f.name);
      controlLeft = kMargin + labelWidth + kGap;
    } else {
      const int32_t span = std::max(width, logical ? 0 : labelWidth);
      if (x > kMargin && x + span > kFormWidth - kMargin) {
        x = kMargin;
        y = rowBottom + kGap;
      }
      controlLeft = x;
      controlTop = y;
      // A check box names itself: it stands on its neighbours' row.
      if (!logical) SetText(PlaceControl(window, u"TextLabel", x, y, std::max(width, labelWidth), kRowHeight), u"text", f.name);
      controlTop = y + kRowHeight;
    }
    ISupports* control = PlaceControl(window, className, controlLeft, controlTop, width, height);
    if (logical) SetText(control, u"text", f.name);
    SetObject(control, u"dataLink", f.object);
    if (readOnly) SetLogical(control, u"enabled", false);
    rowBottom = std::max(rowBottom, controlTop + height);
    if (layout == kBrowseLayoutColumnar) y = controlTop + height + kGap;
    else x = controlLeft + std::max(width, logical ? width : labelWidth) + 2 * kGap;
  }
  return rowBottom + kMargin;
}

// What a browse form shows: the rowset (its language object), its title
// and the table's file; where the form goes (none: where forms open).
struct BrowseSource {
  ISupports* rowsetObject;
  data::CRowset& rowset;
  std::u16string title, file;
  std::optional<POINT> at;
};

void BuildBrowseForm(const BrowseSource& source, int32_t layout, const std::optional<CBrowseOptions>& options,
                     const BrowseFormRequest& request) {
  BrowseFormHold formObject(NewFormLanguageObject(-1, false));
  CFormObject& form = *FormObjectOf(formObject.object);
  CDefFormWind& window = *form.FormWindow();
  window.SetViewerInfo(kViewerKindTable, layout, 0, source.file);
  SetNumber(formObject.object, u"metric", kMetricPixels);
  if (source.at) {
    SetNumber(formObject.object, u"left", source.at->x);
    SetNumber(formObject.object, u"top", source.at->y);
  }
  SetNumber(formObject.object, u"width", kFormWidth);
  SetNumber(formObject.object, u"height", kFormHeight);
  SetText(formObject.object, u"text", source.title);
  SetObject(formObject.object, u"rowset", source.rowsetObject);
  if (layout == kBrowseLayoutGrid) {
    PlaceGrid(window, source.rowsetObject, source.rowset, options, request);
  } else {
    CalculatedFields calculated;
    const int32_t height =
        PlaceFieldControls(window, FieldsToPlace(source.rowset, options, calculated.objects), layout, request.noEdit);
    SetNumber(formObject.object, u"height", std::max(height, kMinimumEditHeight));
  }
  // A form whose window could not open goes with its error.
  try {
    OpenForm(form);
    // APPEND: the form opens on a new record, which saving adds.
    if (request.append && form.Handle()) SendMessageW(form.Handle(), WM_COMMAND, kCommandBeginAppend, 0);
  } catch (...) {
    if (form.Handle()) CloseFormWindow(form, 0, true);
    throw;
  }
  SetDesktopFieldsLayoutStyleTable(layout);
}

// The layout commands: the form goes (its pending edits committed as any
// closing form commits them; a close it refuses keeps it) and a form of
// the other layout takes its place over the same rowset and record.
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
  CVar cell;
  cell.MakeEmpty();
  auto number = [&](std::u16string_view name) {
    GetMemberByName(oldObject, name, cell);
    const int32_t n = cell.Is(kFlagNumeric) ? static_cast<int32_t>(ValueToDouble(cell)) : 0;
    cell.Release();
    cell.MakeEmpty();
    return n;
  };
  BrowseSource source{rowsetObject, *rowset, std::u16string(), info.name, POINT{number(u"left"), number(u"top")}};
  GetMemberByName(oldObject, u"text", cell);
  if (cell.Is(kFlagCharacter)) source.title = cell.View();
  cell.Release();
  CloseForm(*old, 0, nullptr);
  if (old->Handle()) return;
  BuildBrowseForm(source, layout, std::nullopt, BrowseFormRequest{});
}

}  // namespace

void OpenWorkAreaBrowseForm(const BrowseFormRequest& request) {
  data::CFenwaDriver& driver = data::GetTableDriver(data::CurrentWorkAreaSet().Selected());
  std::optional<CBrowseOptions> options;
  if (!request.fieldList.empty()) {
    options.emplace(request.fieldList);
    if (!options->BuildColumns()) options.reset();
  }
  // The desktop's layout: the one shown last.
  int32_t layout = request.layout;
  if (layout == kBrowseLayoutSetting) {
    layout = GetDesktopFieldsLayoutStyleTable();
    if (layout < kBrowseLayoutColumnar || layout > kBrowseLayoutForm) layout = kBrowseLayoutGrid;
  }
  data::CRowset& rowset = driver.Rowset();
  BrowseFormHold rowsetObject(data::NewWorkAreaRowsetObject(rowset));
  BuildBrowseForm({rowsetObject.object, rowset, driver.Alias(), driver.TableFileName(), std::nullopt}, layout, options,
                  request);
}

void RegisterBrowseForms() {
  SetBrowseFormOpener(OpenWorkAreaBrowseForm);
  BrowseLayoutRebuilderSlot() = RebuildBrowseFormInLayout;
}

}  // namespace vorn
