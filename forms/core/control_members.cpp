#include "forms/core/control_members.h"

#include <iterator>
#include <vector>

#include "forms/core/control_builders.h"
#include "forms/core/control_colors.h"
#include "forms/core/data_link.h"
#include "forms/core/container_control.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "controls/fonts/font_members.h"
#include "engine/interp/error_numbers.h"
#include "forms/core/container_interface.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr int32_t kDragEffectMove = 2;
constexpr uint32_t kDragEffectTexts = 154;

CPellanPanelObject* Control(ISupports* iface) { return static_cast<CPellanPanelObject*>(iface); }

// A Container without a form window keeps its children in place as it moves.
intptr_t LeftAccessor(ISupports* iface, AccessorValue* value, int set) {
  CPellanPanelObject* c = Control(iface);
  auto* pane = set && c->Kind() == kKindContainer ? dynamic_cast<CPellanPane*>(c) : nullptr;
  value->number = pane ? pane->SetLeft(value->number) : c->Left(value->number, set);
  return 0;
}
intptr_t TopAccessor(ISupports* iface, AccessorValue* value, int set) {
  CPellanPanelObject* c = Control(iface);
  auto* pane = set && c->Kind() == kKindContainer ? dynamic_cast<CPellanPane*>(c) : nullptr;
  value->number = pane ? pane->SetTop(value->number) : c->Top(value->number, set);
  return 0;
}
intptr_t WidthAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->number = Control(iface)->Width(value->number, set);
  return 0;
}
intptr_t HeightAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->number = Control(iface)->Height(value->number, set);
  return 0;
}
// The Container's own: whether a report band may grow with it.
intptr_t ExpandableAccessor(ISupports* iface, AccessorValue* value, int set) {
  auto* pane = dynamic_cast<CPellanPane*>(Control(iface));
  if (!pane) return 0;
  if (set) pane->expandable = value->integer != 0;
  value->integer = pane->expandable ? 1 : 0;
  return 0;
}
intptr_t AnchorAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set && (value->integer < 0 || value->integer > static_cast<int32_t>(kAnchorFillShared)))
    ThrowRuntimeError(kErrorValueOutOfRange);
  value->integer = static_cast<int32_t>(Control(iface)->Anchor(static_cast<uint32_t>(value->integer), set));
  return 0;
}
// The text is kept as written once it reads as a colour pair.
intptr_t ColorNormalAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->text = set ? SetColorNormal(*Control(iface), value->text) : Control(iface)->colorNormal;
  return 0;
}

// A class without a highlight colour of its own answers its colorNormal.
intptr_t ColorHighLightAccessor(ISupports* iface, AccessorValue* value, int) {
  value->text = Control(iface)->colorNormal;
  return 0;
}
intptr_t DataLinkAccessor(ISupports* iface, AccessorValue* value, int set) {
  CPellanPanelObject* c = Control(iface);
  if (set) c->Link().Assign(*AsCVar(value->cell));
  c->Link().Read(*AsCVar(value->cell));
  return 0;
}

// dragEffect and allowDrop of a control or a form (its interface 284).
intptr_t DragEffectAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set && (value->integer < 0 || value->integer > kDragEffectMove)) ThrowRuntimeError(kErrorValueOutOfRange);
  value->integer = static_cast<IControlDragDrop*>(iface)->DragEffect(value->integer, set);
  return 0;
}
intptr_t AllowDropAccessor(ISupports* iface, AccessorValue* value, int set) {
  auto* dragDrop = static_cast<IControlDragDrop*>(iface);
  if (set) dragDrop->AcceptDrops(value->integer != 0);
  value->integer = dragDrop->AllowsDrop() ? 1 : 0;
  return 0;
}

// The event-handler checks (the value is absent): whether the control lies
// on a form window, and whether its parent is a band of a report.
intptr_t HasNoFormWindow(ISupports* iface, AccessorValue*, int) { return Control(iface)->FormWindow() ? 0 : 1; }
intptr_t HasFormWindow(ISupports* iface, AccessorValue*, int) { return Control(iface)->FormWindow() ? 1 : 0; }
intptr_t LacksBandParent(ISupports* iface, AccessorValue*, int) {
  IControlContainer* container = Control(iface)->Container();
  ISupports* parent = container ? container->ContainerObject() : nullptr;
  return parent && parent->QueryInterface(kIidBandBody) ? 0 : 1;
}

// clang-format off
enum : uint32_t { kExpandableRecord = kContainerRecords };
const MemberRecord kControlBaseRows[] = {
    //       number              name             cat type            flags interface      op
    Property(kLeftRecord,        u"left",         0,  kMemberNumber,  0,    kIidEventCheck, 7),
    Property(kTopRecord,         u"top",          0,  kMemberNumber,  0,    kIidEventCheck, 8),
    Property(kWidthRecord,       u"width",        0,  kMemberNumber,  0,    kIidEventCheck, 9),
    Property(kHeightRecord,      u"height",       0,  kMemberNumber,  0,    kIidEventCheck, 10),
    Property(kColorNormalRecord, u"colorNormal",  0,  kMemberColor,   kRecordHasBuilder, kIidEventCheck, 5, {0, 0, nullptr}, 0, kColorNormalBuilder),
    Property(kBaseColorHighLightRecord, u"colorHighLight", 0, kMemberColor, kRecordHasBuilder, kIidEventCheck, 6, {0, 0, nullptr}, 0, kColorHighLightBuilder),
    Property(kBaseDataLinkRecord, u"dataLink",    0,  kMemberDataSource, kRecordHasBuilder, kIidEventCheck, 2, {0, 0, nullptr}, 0, kDataLinkBuilder),
    Property(kAnchorRecord,      u"anchor",       0,  kMemberInteger, 0,    kIidEventCheck, 0),
    Property(kExpandableRecord,  u"expandable",   0,  kMemberLogical, 0,    kIidEventCheck, 22),
    Property(kDragEffectRecord,  u"dragEffect",   0,  kMemberEnumeration, 0, kIidControlDragDrop, 0, {0, 0, nullptr}, kDragEffectTexts),
    Property(kAllowDropRecord,   u"allowDrop",    0,  kMemberLogical, 0,    kIidControlDragDrop, 1),
};
// The Container's members in the order of its class descriptor.
const uint16_t kContainerMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kVisibleRecord, kEnabledRecord, kTransparentRecord,
    kPrintableRecord, kLeftRecord, kTopRecord, kWidthRecord, kHeightRecord, kParentRecord, kMetricRecord,
    kFormRecord, kColorNormalRecord, kNameRecord, kBorderStyleRecord, kBeforeRecord, kMousePointerRecord,
    kPageNoRecord, kExpandableRecord, kFirstRecord, kAnchorRecord, kDragEffectRecord, kAllowDropRecord,
    kSpeedTipRecord, kEndOfMembers,
};
const char16_t* const kContainerMethods[] = {u"release", u"move", u"drag"};
struct Operation {
  unsigned slot;
  InterfaceOperation entry;
};
const Operation kOperations[] = {
    {0, AnchorAccessor}, {2, DataLinkAccessor}, {5, ColorNormalAccessor}, {6, ColorHighLightAccessor},
    {7, LeftAccessor},
    {kColorNormalBuilder, ColorNormalBuilderOperation}, {kColorHighLightBuilder, ColorHighLightBuilderOperation},
    {kDataLinkBuilder, DataLinkBuilderOperation},
    {8, TopAccessor},    {9, WidthAccessor},       {10, HeightAccessor},
    {19, HasNoFormWindow}, {20, HasFormWindow},    {21, LacksBandParent}, {22, ExpandableAccessor},
};
// clang-format on

}  // namespace

// The object the inspector edits comes in the value; it is the control's.
intptr_t ColorNormalBuilderOperation(ISupports* iface, AccessorValue* value, int) {
  return ColorBuilder(Control(iface), value->object, false);
}
intptr_t ColorHighLightBuilderOperation(ISupports* iface, AccessorValue* value, int) {
  return ColorBuilder(Control(iface), value->object, true);
}
intptr_t DataLinkBuilderOperation(ISupports* iface, AccessorValue* value, int) {
  return DataLinkBuilder(Control(iface), value->object);
}

void RegisterControlBaseMembers() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kControlBaseRows, std::size(kControlBaseRows));
  RegisterFontMembers();
  for (const Operation& op : kOperations) RegisterInterfaceOperation(kIidEventCheck, op.slot, op.entry);
  RegisterInterfaceOperation(kIidControlDragDrop, 0, DragEffectAccessor);
  RegisterInterfaceOperation(kIidControlDragDrop, 1, AllowDropAccessor);
  static constexpr char kEffectTexts[] = "0 - None\0001 - Copy\0002 - Move";
  RegisterTextResource(kDragEffectTexts, std::string(kEffectTexts, sizeof kEffectTexts - 1));
  RegisterAggregateMembers();
  static std::vector<MethodRecord> methods;
  for (const char16_t* name : kContainerMethods) methods.push_back(*FindAggregateMethod(name));
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassContainer, kContainerMembers, methods.data());
}

}  // namespace vorn
