// The accessors the member tables of the simple controls register: each
// forwards a property's value to the control's own (value, set) member.
// The interface a record names answers the control base of the control.
#pragma once
#include <cstdint>

#include "controls/base/pellan_panel_object.h"
#include "engine/objects/class_maps.h"
#include "forms/layout/metrics.h"
#include "forms/window/control_container.h"

namespace vorn {

template <class Control>
Control* ControlOfInterface(ISupports* iface) {
  return static_cast<Control*>(static_cast<CPellanPanelObject*>(iface));
}

template <class Control, int32_t (Control::*Member)(int32_t, bool)>
intptr_t IntegerAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->integer = (ControlOfInterface<Control>(iface)->*Member)(value->integer, set != 0);
  return 0;
}

// Lengths kept in twips and read and written in the form's metric (as
// they are without a container): vertical lengths convert by height.
inline double TwipsFromFormMetric(IControlContainer* c, bool vertical, double value) {
  if (!c) return value;
  return vertical ? c->ConvertY(c->Metric(), kMetricTwips, value) : c->ConvertX(c->Metric(), kMetricTwips, value);
}
inline double FormMetricFromTwips(IControlContainer* c, bool vertical, double twips) {
  if (!c) return twips;
  return vertical ? c->ConvertY(kMetricTwips, c->Metric(), twips) : c->ConvertX(kMetricTwips, c->Metric(), twips);
}

}  // namespace vorn
