// The ComboBox's language members: the list records it shares with the
// ListBox, its own (style, dropDownHeight, dropDownWidth, autoDrop and
// dataLink on interface 32), its member list and registration.
#include <iterator>

#include "controls/combo/combo_box.h"
#include "controls/combo/list_members.h"
#include "controls/fonts/font_members.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"

namespace vorn {

namespace {

// The pointer must be the one for IComboBoxProps. The class has several interface bases at
// different offsets, so the cast steps through that interface to let the compiler adjust the
// address.
CPellanComboBox* ComboOf(ISupports* iface) { return static_cast<CPellanComboBox*>(static_cast<IComboBoxProps*>(iface)); }

// One function serves both reading and assigning: v carries the new value in and the resulting one
// out. After an assignment it therefore holds what the control answered, which need not be what
// was passed.
intptr_t StyleAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->integer = ComboOf(iface)->Style(v->integer, set != 0);
  return 0;
}
intptr_t DropDownHeightAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->number = ComboOf(iface)->DropDownHeight(v->number, set != 0);
  return 0;
}
intptr_t DropDownWidthAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->number = ComboOf(iface)->DropDownWidth(v->number, set != 0);
  return 0;
}
// Logical members travel as integers: any nonzero value counts as true, and the answer is exactly
// 0 or 1.
intptr_t AutoDropAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->integer = ComboOf(iface)->AutoDrop(v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
// The value lives in a cell that DataLinkProperty reads or fills in place, so nothing is copied
// back; without a cell the call does nothing.
intptr_t DataLinkAccessor(ISupports* iface, AccessorValue* v, int set) {
  if (v->cell) ComboOf(iface)->DataLinkProperty(*AsCVar(v->cell), set != 0);
  return 0;
}

// clang-format off
enum : uint16_t {
  // Numbers run on from kComboBoxRecords, so dataLink is that base plus 4. The rows and the member
  // list below both use these names and must stay in step.
  kStyleRecord = kComboBoxRecords, kDropDownHeightRecord, kDropDownWidthRecord, kAutoDropRecord, kComboDataLinkRecord,
};
constexpr int kC = kIidComboBoxProps;
// The op column numbers the operations within the interface, 0 to 4 here; each must be unique
// there.
const MemberRow kComboRows[] = {
    //       number                  name                cat type            flags interface op  accessor
    {Property(kStyleRecord,          u"style",           0,  kMemberInteger, 0,    kC,  0),  StyleAccessor},
    {Property(kDropDownHeightRecord, u"dropDownHeight",  0,  kMemberNumber,  0,    kC,  1),  DropDownHeightAccessor},
    {Property(kDropDownWidthRecord,  u"dropDownWidth",   0,  kMemberNumber,  0,    kC,  2),  DropDownWidthAccessor},
    {Property(kAutoDropRecord,       u"autoDrop",        0,  kMemberLogical, 0,    kC,  3),  AutoDropAccessor},
    {Property(kComboDataLinkRecord,  u"dataLink",        0,  kMemberValue,   0,    kC,  4),  DataLinkAccessor},
};
// clang-format on

const uint16_t kComboBoxMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kParentRecord, kFormRecord, kIdRecord, kBeforeRecord, kTabStopRecord, kHelpFileRecord, kHelpIdRecord,
    kSpeedTipRecord, kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kMetricRecord, kNameRecord,
    kPageNoRecord, kMousePointerRecord, kStatusMessageRecord, kBorderStyleRecord, kAnchorRecord,
    kDragEffectRecord, kAllowDropRecord, kFontNameRecord, kFontSizeRecord, kFontBoldRecord, kFontItalicRecord,
    kFontStrikeoutRecord, kFontUnderlineRecord,
    kListDataSourceRecord, kListSortedRecord, kListValueRecord, kListColorNormalRecord, kListColorHighLightRecord,
    kStyleRecord, kDropDownHeightRecord, kDropDownWidthRecord, kAutoDropRecord, kComboDataLinkRecord, kEndOfMembers,
};

}  // namespace

// Repeated calls return at once. The flag is set before the work, so a call made from within the
// registration does not start it again.
void RegisterComboBoxClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Has a guard of its own, so it does not matter whether the ListBox or this class registers
  // first. The member list above takes dataSource, sorted, value and the two colours from these
  // shared rows, but not multiple, curSel or transparent.
  RegisterListMembers();
  RegisterMemberRows(kComboRows);
  // Each record is copied out of the aggregate's table through an unchecked dereference, so every
  // name here must be one FindAggregateMethod knows. The row of zeros ends the list.
  static const MethodRecord methods[] = {
      *FindAggregateMethod(u"release"), *FindAggregateMethod(u"setFocus"), *FindAggregateMethod(u"move"),
      *FindAggregateMethod(u"keyboard"), *FindAggregateMethod(u"cut"),     *FindAggregateMethod(u"copy"),
      *FindAggregateMethod(u"paste"),    *FindAggregateMethod(u"undo"),
      {0, nullptr, 0, nullptr, nullptr, 0, 0},
  };
  SetClassMembers(kClassComboBox, kComboBoxMembers, methods);
  // A grid column's combo-box editor is a separate language class, given the same members and
  // methods, so an addition to either list reaches both.
  SetClassMembers(kClassColumnComboBox, kComboBoxMembers, methods);
  ControlModule<kComboBoxInfo>::Register();
  AddKindControl(kComboBoxInfo);
}

}  // namespace vorn
