#include "forms/browse/browse_form.h"

#include <optional>
#include <string>

#include "controls/lists/browse_options.h"
#include "controls/lists/grid_control.h"
#include "data/engine/data_objects.h"
#include "data/objects/object_array.h"
#include "data/objects/rowset_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "forms/core/form_window.h"
#include "forms/language/form_life.h"
#include "forms/language/form_object.h"
#include "forms/services/control_registry.h"

namespace vorn {

namespace {

constexpr int32_t kMetricPixels = 6;
constexpr int32_t kAnchorContainer = 6;  // the whole form
constexpr int32_t kViewerKindTable = 1;
constexpr int32_t kFormWidth = 600, kFormHeight = 320;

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

// The Field object of the rowset's `fields` array with that name, or null.
ISupports* RowsetFieldNamed(data::CRowset& rowset, std::u16string_view name) {
  data::CObjectArray* fields = data::ObjectArrayOf(rowset.fields);
  int32_t at = 0;
  ISupports* found = nullptr;
  return fields && fields->FindByName(name, &at, &found) ? found : nullptr;
}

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
    for (const BrowseFieldItem& field : options->FieldItems()) {
      ISupports* object = RowsetFieldNamed(rowset, field.name);
      // A calculated item shows a value no field of the area holds.
      if (!object) RaiseNotAvailable(u"BROWSE FIELDS " + field.name);
      grid->AddColumnForField(object, 0, field.name);
    }
    ApplyFieldOptions(*grid, *options);
  }
  if (request.noAppend) SetLogical(control.object, u"allowAddRows", false);
  if (request.noEdit) SetLogical(control.object, u"allowEditing", false);
}

}  // namespace

void OpenWorkAreaBrowseForm(const BrowseFormRequest& request) {
  data::CFenwaDriver& driver = data::GetTableDriver(data::CurrentWorkAreaSet().Selected());
  std::optional<CBrowseOptions> options;
  if (!request.fieldList.empty()) {
    options.emplace(request.fieldList);
    if (!options->BuildColumns()) options.reset();
  }
  if (request.layout != kBrowseLayoutGrid) RaiseNotAvailable(request.statement);
  data::CRowset& rowset = driver.Rowset();
  BrowseFormHold rowsetObject(data::NewWorkAreaRowsetObject(rowset));
  BrowseFormHold formObject(NewFormLanguageObject(-1, false));
  CFormObject& form = *FormObjectOf(formObject.object);
  CDefFormWind& window = *form.FormWindow();
  const std::u16string name = driver.Alias();
  window.SetViewerInfo(kViewerKindTable, request.layout, 0, driver.TableFileName());
  SetNumber(formObject.object, u"metric", kMetricPixels);
  SetNumber(formObject.object, u"width", kFormWidth);
  SetNumber(formObject.object, u"height", kFormHeight);
  SetText(formObject.object, u"text", name);
  SetObject(formObject.object, u"rowset", rowsetObject.object);
  PlaceGrid(window, rowsetObject.object, rowset, options, request);
  // A form whose window could not open goes with its error.
  try {
    OpenForm(form);
  } catch (...) {
    if (form.Handle()) CloseFormWindow(form, 0, true);
    throw;
  }
}

void RegisterBrowseForms() { SetBrowseFormOpener(OpenWorkAreaBrowseForm); }

}  // namespace vorn
