/*
 * Makes the language members of the push button, check box and radio button known to the class
 * registry. A member record ties a property name to an operation number of interface 23, and the
 * operation table ties that number to a function that reads or writes the control. A member list
 * per class then picks records from here and from the control base. RegisterButtonMembers hands
 * all of it over once: base members first, then records and operations, then the lists with a
 * shared method table.
 */
#include "controls/simple/button_members.h"

#include <iterator>
#include <vector>

#include "forms/core/control_members.h"
#include "forms/core/control_aggregate.h"
#include "controls/fonts/font_members.h"
#include "controls/simple/check_box.h"
#include "controls/simple/member_accessors.h"
#include "controls/simple/push_button.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"

namespace vorn {

namespace {

// The static cast holds only for an interface pointer taken from the control's CPellanPanelObject
// base. The dynamic cast then gives null for a control that is not a button, and the accessors use
// the result unchecked, so records of this interface belong in button member lists only.
CPellanButton* Button(ISupports* iface) { return dynamic_cast<CPellanButton*>(static_cast<CPellanPanelObject*>(iface)); }

// The slot is a template argument, so each bitmap gets a plain function that fits the operation
// table. value->text is both the new name going in and the current one coming out.
template <int Slot>
intptr_t BitmapAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->text = Button(iface)->Bitmap(Slot, value->text, set != 0);
  return 0;
}

// Operations of interface 23: the button properties in their slots, then
// the primary properties the buttons answer themselves.
enum : int16_t {
  // These start at 32, clear of the low slots 0 to 10 that the rows below write as plain numbers.
  // A number used twice would make two properties share one registration slot.
  kOpText = 32, kOpValue = 33, kOpDataLink = 34, kOpColorNormal = 35, kOpColorNormalBuilder = 36,
  kOpDataLinkBuilder = 37, kOpColorHighLight = 38, kOpColorHighLightBuilder = 39,
};

// clang-format off
enum : uint16_t {
  // Numbers run on from kButtonRecords in this order. Rows and lists use the names, so a new
  // record can be added at the end without touching the others.
  kDefaultRecord = kButtonRecords, kToggleRecord, kTextLeftRecord, kSpeedBarRecord, kGroupNameRecord, kTextRecord,
  kValueRecord, kDataLinkRecord, kUpBitmapRecord, kDownBitmapRecord, kDisabledBitmapRecord, kFocusBitmapRecord,
  kPushButtonColorRecord, kCheckBoxHighLightRecord,
};
// The op column must match a slot in kOperations. A row flagged kRecordHasBuilder also names a
// second operation as its last argument: dataLink is read and written through 34 and its builder
// runs through 37.
const MemberRecord kButtonRows[] = {
    //       number            name          cat type               flags interface        op
    Property(kDefaultRecord,   u"default",   0,  kMemberLogical,    0,    kIidButtonProps, 0),
    Property(kToggleRecord,    u"toggle",    0,  kMemberLogical,    0,    kIidButtonProps, 5),
    Property(kTextLeftRecord,  u"textLeft",  0,  kMemberLogical,    0,    kIidButtonProps, 6),
    Property(kSpeedBarRecord,  u"speedBar",  0,  kMemberLogical,    0,    kIidButtonProps, 9),
    Property(kGroupNameRecord, u"groupName", 0,  kMemberString,     0,    kIidButtonProps, 10),
    Property(kTextRecord,      u"text",      0,  kMemberValue,      0,    kIidButtonProps, kOpText),
    Property(kValueRecord,     u"value",     0,  kMemberLogical,    0,    kIidButtonProps, kOpValue),
    Property(kDataLinkRecord,  u"dataLink",  0,  kMemberDataSource, kRecordHasBuilder, kIidButtonProps, kOpDataLink, {0, 0, nullptr}, 0, kOpDataLinkBuilder),
    Property(kUpBitmapRecord,       u"upBitmap",       0, kMemberBitmap, 0, kIidButtonProps, 1),
    Property(kDownBitmapRecord,     u"downBitmap",     0, kMemberBitmap, 0, kIidButtonProps, 2),
    Property(kDisabledBitmapRecord, u"disabledBitmap", 0, kMemberBitmap, 0, kIidButtonProps, 3),
    Property(kFocusBitmapRecord,    u"focusBitmap",    0, kMemberBitmap, 0, kIidButtonProps, 4),
    Property(kPushButtonColorRecord, u"colorNormal",   0, kMemberColor,  kRecordHasBuilder, kIidButtonProps, kOpColorNormal, {0, 0, nullptr}, 0, kOpColorNormalBuilder),
    Property(kCheckBoxHighLightRecord, u"colorHighLight", 0, kMemberColor, kRecordHasBuilder, kIidButtonProps, kOpColorHighLight, {0, 0, nullptr}, 0, kOpColorHighLightBuilder),
};
// One registration: the operation number and the function behind it.
struct Operation {
  unsigned slot;
  InterfaceOperation entry;
};
// Each entry carries its own slot, so the order here is free, but every op and builder op of the
// rows needs an entry. The colorHighLight accessor is a CPellanCheckBox method, which is why its
// record stands in the check box list alone.
const Operation kOperations[] = {
    {1, BitmapAccessor<CPellanButton::kUpBitmap>},   {2, BitmapAccessor<CPellanButton::kDownBitmap>},
    {3, BitmapAccessor<CPellanButton::kDisabledBitmap>}, {4, BitmapAccessor<CPellanButton::kFocusBitmap>},
    {0, LogicalMemberAccessor<&CPellanButton::Default>},   {5, LogicalMemberAccessor<&CPellanButton::Toggle>},
    {6, LogicalMemberAccessor<&CPellanButton::TextLeft>},  {9, LogicalMemberAccessor<&CPellanButton::SpeedBar>},
    {10, StoredTextAccessor<&CPellanButton::groupName>}, {kOpText, CellMemberAccessor<&CPellanButton::TextAccessor>},
    {kOpValue, LogicalMemberAccessor<&CPellanButton::Value>}, {kOpDataLink, CellMemberAccessor<&CPellanButton::DataLinkAccessor>},
    {kOpColorNormal, TextMemberAccessor<&CPellanButton::ColorNormal>},
    {kOpColorNormalBuilder, ColorNormalBuilderOperation}, {kOpDataLinkBuilder, DataLinkBuilderOperation},
    {kOpColorHighLight, TextMemberAccessor<&CPellanCheckBox::ColorHighLight>},
    {kOpColorHighLightBuilder, ColorHighLightBuilderOperation},
};

// The member lists, in the order of the class descriptors.
const uint16_t kPushButtonMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kTextRecord, kParentRecord, kMetricRecord, kFormRecord,
    kIdRecord, kDefaultRecord, kSpeedBarRecord, kUpBitmapRecord, kDownBitmapRecord, kDisabledBitmapRecord,
    kFocusBitmapRecord, kToggleRecord, kFontNameRecord, kFontSizeRecord, kFontBoldRecord, kFontItalicRecord, kFontStrikeoutRecord, kFontUnderlineRecord, kBeforeRecord, kTabStopRecord, kStatusMessageRecord,
    kSpeedTipRecord, kHelpFileRecord, kHelpIdRecord, kNameRecord, kMousePointerRecord, kGroupRecord,
    kBorderStyleRecord, kPushButtonColorRecord, kPageNoRecord, kValueRecord, kTextLeftRecord, kDragEffectRecord,
    kEndOfMembers,
};
// Takes the base's kColorNormalRecord, where the push button list has the buttons' own colorNormal
// record with its builder. This list also serves the column check box.
const uint16_t kCheckBoxMembers[] = {
    kDataLinkRecord, kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord,
    kTransparentRecord, kPrintableRecord, kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kTextRecord,
    kStatusMessageRecord, kSpeedTipRecord, kParentRecord, kMetricRecord, kFormRecord, kIdRecord, kBeforeRecord,
    kTabStopRecord, kColorNormalRecord, kCheckBoxHighLightRecord, kFontNameRecord, kFontSizeRecord, kFontBoldRecord, kFontItalicRecord, kFontStrikeoutRecord, kFontUnderlineRecord, kValueRecord, kOldStyleRecord, kHelpFileRecord, kHelpIdRecord, kNameRecord,
    kMousePointerRecord, kGroupRecord, kPageNoRecord, kTextLeftRecord, kBorderStyleRecord, kDragEffectRecord, kEndOfMembers,
};
// The one list of the three with groupName.
const uint16_t kRadioButtonMembers[] = {
    kDataLinkRecord, kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord,
    kTransparentRecord, kPrintableRecord, kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kTextRecord,
    kParentRecord, kMetricRecord, kFormRecord, kIdRecord, kColorNormalRecord, kFontNameRecord, kFontSizeRecord, kFontBoldRecord, kFontItalicRecord, kFontStrikeoutRecord, kFontUnderlineRecord, kBeforeRecord, kTabStopRecord,
    kStatusMessageRecord, kSpeedTipRecord, kGroupRecord, kGroupNameRecord, kValueRecord, kOldStyleRecord,
    kHelpFileRecord, kHelpIdRecord, kNameRecord, kMousePointerRecord, kPageNoRecord, kTextLeftRecord,
    kBorderStyleRecord, kDragEffectRecord, kEndOfMembers,
};
// Looked up by name among the aggregate's methods, so each must exist there under exactly this
// spelling.
const char16_t* const kButtonMethods[] = {u"release", u"setFocus", u"move", u"drag"};
// clang-format on

}  // namespace

// Later calls return at once, so any module needing these members may call it.
void RegisterButtonMembers() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so a call arriving during the registration does not add the
  // records twice.
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kButtonRows, std::size(kButtonRows));
  for (const Operation& op : kOperations) RegisterInterfaceOperation(kIidButtonProps, op.slot, op.entry);
  // Static because the classes are given a pointer into its storage. Nothing may be added after
  // the first SetClassMembers, since growing could move the array.
  static std::vector<MethodRecord> methods;
  for (const char16_t* name : kButtonMethods) methods.push_back(*FindAggregateMethod(name));
  // The classes get no length with the array; this blank record marks its end.
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassPushButton, kPushButtonMembers, methods.data());
  SetClassMembers(kClassCheckBox, kCheckBoxMembers, methods.data());
  SetClassMembers(kClassColumnCheckBox, kCheckBoxMembers, methods.data());
  SetClassMembers(kClassRadioButton, kRadioButtonMembers, methods.data());
}

}  // namespace vorn
