// The language members the control base answers for every control class
// (left, top, width, height, colorNormal, anchor, on the control's
// interface 24), and the Container class's members made of them.
#pragma once
#include <cstdint>

#include "engine/objects/class_maps.h"

namespace vorn {

// The record numbers of the control base's members, for the member lists
// of control classes.
enum ControlBaseRecord : uint16_t {
  kLeftRecord = kControlBaseRecords, kTopRecord, kWidthRecord, kHeightRecord, kColorNormalRecord, kAnchorRecord,
  kDragEffectRecord = kControlDragRecords, kAllowDropRecord,
};

// Once, before a control class's map is first built.
void RegisterControlBaseMembers();

}  // namespace vorn
