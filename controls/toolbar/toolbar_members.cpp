// The language members of ToolBar and ToolButton: one table of records
// with their accessors, the methods attach and detach, and the two
// constructors.
#include <iterator>

#include "controls/simple/member_accessors.h"
#include "controls/toolbar/tool_bar.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/routine_registry.h"
#include "engine/interp/value.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_names.h"

namespace vorn {

// Lets the accessor templates get from an interface pointer to the bar itself. The cast is
// unchecked, so iface must be the pointer that QueryInterface gives for kIidToolBarProps; a
// pointer to another base of the same object would lead to a wrong address.
template <>
struct FaceOwner<CPellanToolBar> {
  static CPellanToolBar* Of(ISupports* iface) { return static_cast<IToolBarFace*>(iface)->ToolBar(); }
};
// The same for buttons, with the pointer given for kIidToolButtonProps.
template <>
struct FaceOwner<CPellanToolButton> {
  static CPellanToolButton* Of(ISupports* iface) { return static_cast<IToolButtonFace*>(iface)->ToolButton(); }
};

namespace {

// Raised by NEW ToolButton when its first argument is no object or an object without the bar's
// interface.
constexpr unsigned kErrorNotAToolBar = 188;

// For the accessors and methods written by hand below; like FaceOwner, it tests neither for null
// nor for the kind of object.
CPellanToolBar* BarOf(ISupports* iface) { return static_cast<IToolBarFace*>(iface)->ToolBar(); }
CPellanToolButton* ButtonOf(ISupports* iface) { return static_cast<IToolButtonFace*>(iface)->ToolButton(); }

// Fills in the object and ignores the last argument, since the property's row is read-only and
// there is no store to handle.
intptr_t BarForm(ISupports* iface, AccessorValue* v, int) {
  v->object = BarOf(iface)->CurrentFormObject();
  return 0;
}
intptr_t BarHandle(ISupports* iface, AccessorValue* v, int) {
  // The language's integer has 32 bits. Window handles carry no more than 32 significant bits even
  // in 64-bit processes, so the narrowing loses nothing. A bar without a window answers 0.
  v->integer = static_cast<int32_t>(reinterpret_cast<intptr_t>(BarOf(iface)->Window()));
  return 0;
}
intptr_t ButtonParent(ISupports* iface, AccessorValue* v, int) {
  // Null once the button has no bar.
  v->object = ButtonOf(iface)->ParentObject();
  return 0;
}

// clang-format off
enum : uint16_t {
  // Each group counts up from its own base, in the order of the op column below: top is
  // kToolBarRecords + 1 and op 1, sizeable is + 11 and op 11. An entry put in the middle shifts
  // the numbers of those after it.
  kBarLeftRecord = kToolBarRecords, kBarTopRecord, kImageHeightRecord, kImageWidthRecord, kFloatingRecord,
  kFlatRecord, kBarVisibleRecord, kBarTextRecord, kBarFormRecord, kBarHwndRecord, kVerticalRecord, kSizeableRecord,
  kTwoStateRecord = kToolButtonRecords, kButtonEnabledRecord, kButtonVisibleRecord, kSeparatorRecord,
  kButtonCheckedRecord, kBitmapRecord, kButtonSpeedTipRecord, kButtonTextRecord, kBitmapOffsetRecord,
  kBitmapWidthRecord, kButtonParentRecord,
};
constexpr uint32_t kReadOnly = kRecordReadOnly;
constexpr uint32_t kBar = kIidToolBarProps, kButton = kIidToolButtonProps;
// Both classes share this table, and the interface column tells their rows apart: op starts again
// at 0 for the buttons, and the names visible and text occur once for each class. The read-only
// rows have accessors that only answer.
const MemberRow kToolBarRows[] = {
    //       number                 name             cat type                   flags interface op  accessor
    {Property(kBarLeftRecord,        u"left",         0,  kMemberInteger,        0,    kBar,      0), IntegerMemberAccessor<&CPellanToolBar::Left>},
    {Property(kBarTopRecord,         u"top",          0,  kMemberInteger,        0,    kBar,      1), IntegerMemberAccessor<&CPellanToolBar::Top>},
    {Property(kImageHeightRecord,    u"imageHeight",  0,  kMemberInteger,        0,    kBar,      2), IntegerMemberAccessor<&CPellanToolBar::ImageHeight>},
    {Property(kImageWidthRecord,     u"imageWidth",   0,  kMemberInteger,        0,    kBar,      3), IntegerMemberAccessor<&CPellanToolBar::ImageWidth>},
    {Property(kFloatingRecord,       u"floating",     0,  kMemberLogical,        0,    kBar,      4), LogicalMemberAccessor<&CPellanToolBar::Floating>},
    {Property(kFlatRecord,           u"flat",         0,  kMemberLogical,        0,    kBar,      5), LogicalMemberAccessor<&CPellanToolBar::Flat>},
    {Property(kBarVisibleRecord,     u"visible",      0,  kMemberLogical,        0,    kBar,      6), LogicalMemberAccessor<&CPellanToolBar::Visible>},
    {Property(kBarTextRecord,        u"text",         0,  kMemberString,         0,    kBar,      7), TextMemberAccessor<&CPellanToolBar::Text>},
    {Property(kBarFormRecord,        u"form",         0,  kMemberObject,         kReadOnly, kBar,      8), BarForm},
    {Property(kBarHwndRecord,        u"hWnd",         0,  kMemberInteger,        kReadOnly, kBar,      9), BarHandle},
    {Property(kVerticalRecord,       u"vertical",     0,  kMemberLogical,        0,    kBar,     10), LogicalMemberAccessor<&CPellanToolBar::Vertical>},
    {Property(kSizeableRecord,       u"sizeable",     0,  kMemberLogical,        0,    kBar,     11), LogicalMemberAccessor<&CPellanToolBar::Sizeable>},
    {Property(kTwoStateRecord,       u"twoState",     0,  kMemberLogical,        0,    kButton,   0), LogicalMemberAccessor<&CPellanToolButton::TwoState>},
    {Property(kButtonEnabledRecord,  u"enabled",      0,  kMemberLogical,        0,    kButton,   1), LogicalMemberAccessor<&CPellanToolButton::Enabled>},
    {Property(kButtonVisibleRecord,  u"visible",      0,  kMemberLogical,        0,    kButton,   2), LogicalMemberAccessor<&CPellanToolButton::Visible>},
    {Property(kSeparatorRecord,      u"separator",    0,  kMemberLogical,        0,    kButton,   3), LogicalMemberAccessor<&CPellanToolButton::Separator>},
    {Property(kButtonCheckedRecord,  u"checked",      0,  kMemberLogical,        0,    kButton,   4), LogicalMemberAccessor<&CPellanToolButton::Checked>},
    {Property(kBitmapRecord,         u"bitmap",       0,  kMemberImageReference, 0,    kButton,   5), TextMemberAccessor<&CPellanToolButton::Bitmap>},
    {Property(kButtonSpeedTipRecord, u"speedTip",     0,  kMemberString,         0,    kButton,   6), TextMemberAccessor<&CPellanToolButton::SpeedTip>},
    {Property(kButtonTextRecord,     u"text",         0,  kMemberString,         0,    kButton,   7), TextMemberAccessor<&CPellanToolButton::Text>},
    {Property(kBitmapOffsetRecord,   u"bitmapOffset", 0,  kMemberInteger,        0,    kButton,   8), IntegerMemberAccessor<&CPellanToolButton::BitmapOffset>},
    {Property(kBitmapWidthRecord,    u"bitmapWidth",  0,  kMemberInteger,        0,    kButton,   9), IntegerMemberAccessor<&CPellanToolButton::BitmapWidth>},
    {Property(kButtonParentRecord,   u"parent",       0,  kMemberObject,         kReadOnly, kButton,  10), ButtonParent},
};
// The bar's members by record number, closed by kEndOfMembers. A new property needs an enum entry,
// a row above and a place in this list.
const uint16_t kToolBarMembers[] = {
    kRecordClassName, kRecordBaseClassName, kBarLeftRecord, kBarTopRecord, kImageHeightRecord, kImageWidthRecord,
    kFloatingRecord, kFlatRecord, kBarVisibleRecord, kBarTextRecord, kBarFormRecord, kBarHwndRecord,
    kVerticalRecord, kSizeableRecord, kEndOfMembers,
};
const uint16_t kToolButtonMembers[] = {
    kRecordClassName, kRecordBaseClassName, kTwoStateRecord, kButtonEnabledRecord, kButtonVisibleRecord,
    kSeparatorRecord, kButtonCheckedRecord, kBitmapRecord, kButtonSpeedTipRecord, kButtonTextRecord,
    kBitmapOffsetRecord, kBitmapWidthRecord, kButtonParentRecord, kEndOfMembers,
};
// clang-format on

ISupports* TargetArgument(uint32_t argc, CVar* const* args) {
  // Calling without arguments raises error 58 with the text "1".
  if (argc == 0) ThrowRuntimeError(58, u"1");
  // A value that is no object becomes null instead of an error here, so attach(5) hands null to
  // the bar, and NEW ToolButton(5) ends in error 188.
  return args[0]->type == kTypeObject ? args[0]->GetObject() : nullptr;
}

// The result is true whenever Attach returns; a failure can show only as a raised error. Arguments
// after the first are not read.
void BarAttach(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  BarOf(iface)->Attach(TargetArgument(argc, args));
  result.SetLogical(true);
}
void BarDetach(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  BarOf(iface)->Detach(TargetArgument(argc, args));
  result.SetLogical(true);
}

const uint32_t kBarLogicalResult[] = {kTypeLogical};
const MethodSignature kAttachSignature = {0x8001, kBarLogicalResult};
// The row with the null name ends the table.
const MethodRecord kToolBarMethods[] = {
    {-1, u"attach", kIidToolBarProps, BarAttach, &kAttachSignature, 0, 0},
    {-1, u"detach", kIidToolBarProps, BarDetach, &kAttachSignature, 0, 0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// Buttons have no methods, so their table is the end row alone.
const MethodRecord kNoMethods[] = {{0, nullptr, 0, nullptr, nullptr, 0, 0}};

// NEW ToolBar(): no arguments; the bar has no window until it is attached.
void NativeNewToolBar(ISupports*, CVar& result, uint32_t argc, CVar* const*) {
  if (argc > 0) ThrowRuntimeError(59, u"0");
  auto* bar = new CPellanToolBar();
  // The result must take the object before the Release below, or the last reference could go while
  // the object is still needed.
  result.SetObject(bar->Object());
  bar->Object()->Release();  // the result holds it
}

// NEW ToolButton(bar [, name]): appended to the bar, which holds it; with a
// name, the bar's property of that name is the button.
void NativeNewToolButton(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  ISupports* parent = TargetArgument(argc, args);
  auto* face = parent ? QueryAs<IToolBarFace>(parent, kIidToolBarProps) : nullptr;
  // Checked before anything is made, so a wrong parent leaves no button behind.
  if (!face) ThrowRuntimeError(kErrorNotAToolBar);
  const VarType* name = argc >= 2 ? args[1] : nullptr;
  // The name is resolved before the button exists; an error raised here therefore adds nothing to
  // the bar. Without a name the id is -1.
  const int32_t nameId = name ? ControlNameIdFromArgs(u"ToolButton", argc, args[0], name) : -1;
  // The constructor itself appends the button to the bar.
  auto* button = new CPellanToolButton(face->ToolBar());
  // Unlike in NEW ToolBar, no Release follows: this first reference stays with the bar, so the
  // button lives on when the program drops the result.
  ISupports* object = button->Object();  // the bar's reference
  // The test for a negative id has to come before the cast, which would turn -1 into member 65535.
  // A name that is no string sets no property, but the button is still made and returned.
  if (name && name->type == kTypeString && nameId >= 0) SetObjectMember(parent, object, static_cast<uint16_t>(nameId));
  result.SetObject(object);
}

}  // namespace

// Runs its registrations once; later calls return at the flag. The rows go in before the class
// lists, which refer to them by number.
void ToolBarModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterMemberRows(kToolBarRows);
  SetClassMembers(kClassToolBar, kToolBarMembers, kToolBarMethods);
  SetClassMembers(kClassToolButton, kToolButtonMembers, kNoMethods);
  constexpr uint16_t kConstructor = static_cast<uint16_t>(kRoutineConstructor | kRoutinePassedFlag);
  // Registered as variadic, so the constructors check argc themselves, as both do before they make
  // anything.
  RegisterClassName({u"TOOLBAR::TOOLBAR", NativeNewToolBar, kConstructor, 4, kNativeVariadic});
  RegisterClassName({u"TOOLBUTTON::TOOLBUTTON", NativeNewToolButton, kConstructor, 4, kNativeVariadic});
}

}  // namespace vorn
