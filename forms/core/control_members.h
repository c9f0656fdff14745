// The language members the control base answers for every control class
// (left, top, width, height, colorNormal, colorHighLight, dataLink,
// anchor, on the control's interface 24) with the builders of the colours
// and the dataLink, and the Container class's members made of them.
#pragma once
#include <cstdint>

#include "engine/objects/class_maps.h"

namespace vorn {

// The record numbers of the control base's members, for the member lists
// of control classes.
enum ControlBaseRecord : uint16_t {
  kLeftRecord = kControlBaseRecords, kTopRecord, kWidthRecord, kHeightRecord, kColorNormalRecord, kAnchorRecord,
  // colorHighLight (the colorNormal text, for a class that has none of its
  // own) and dataLink, for the classes that take them as they are.
  kBaseColorHighLightRecord = kControlLinkRecords, kBaseDataLinkRecord,
  kDragEffectRecord = kControlDragRecords, kAllowDropRecord,
};
// The builder operations of the colour and dataLink members, on the
// control's interface 24 (a class answering its own interface for such a
// member registers the same builders there).
enum ControlBuilderSlot : int16_t { kColorNormalBuilder = 13, kColorHighLightBuilder = 14, kDataLinkBuilder = 15 };
intptr_t ColorNormalBuilderOperation(ISupports* iface, AccessorValue* value, int set);
intptr_t ColorHighLightBuilderOperation(ISupports* iface, AccessorValue* value, int set);
intptr_t DataLinkBuilderOperation(ISupports* iface, AccessorValue* value, int set);

// Once, before a control class's map is first built.
void RegisterControlBaseMembers();

}  // namespace vorn
