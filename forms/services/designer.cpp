#include "forms/services/designer.h"

#include "engine/builtins/settings_store.h"
#include "forms/core/form_window_base.h"

namespace vorn {

namespace {
IDesignerServices noDesigner;
IDesignerServices* current = &noDesigner;
}  // namespace

SIZE IDesignerServices::GridCellSize(CDefWind* form) {
  if (form && GetFormDesignerGridOneCharacter()) return {form->CharUnitWidth(), form->CharUnitHeight()};
  const SettingPair grid = GetFormDesignerGridPixelUnits();
  return {grid.first, grid.second};
}

IDesignerServices& Designer() { return *current; }
void RegisterDesignerServices(IDesignerServices* services) { current = services ? services : &noDesigner; }

}  // namespace vorn
