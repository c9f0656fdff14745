// The language members of TreeView and TreeItem: their member tables, the
// accessors of interfaces 134 and 135, the methods, and NEW TreeItem.
#include <iterator>

#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "controls/tree/tree_view.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "engine/interp/routine_registry.h"
#include "forms/core/form_window_services.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"
#include "forms/core/control_names.h"

namespace vorn {

namespace {

void SetNullResult(CVar& result);

CPellanTreeView* TreeOf(ISupports* iface) { return ControlOfInterface<CPellanTreeView>(iface); }
CPellanTreeItem* ItemOfFace(ISupports* iface) { return static_cast<ITreeItemProps*>(iface)->TreeItem(); }

template <bool (CPellanTreeView::*Member)(bool, bool)>
intptr_t TreeLogical(ISupports* iface, AccessorValue* v, int set) {
  v->integer = (TreeOf(iface)->*Member)(v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
template <bool CPellanTreeView::*Field>
intptr_t TreeFlag(ISupports* iface, AccessorValue* v, int set) {
  CPellanTreeView* tree = TreeOf(iface);
  if (set) tree->*Field = v->integer != 0;
  v->integer = tree->*Field ? 1 : 0;
  return 0;
}
template <int32_t (CPellanTreeView::*Member)(int32_t, bool)>
intptr_t TreeInteger(ISupports* iface, AccessorValue* v, int set) {
  v->integer = (TreeOf(iface)->*Member)(v->integer, set != 0);
  return 0;
}
template <ISupports* (CPellanTreeView::*Member)()>
intptr_t TreeObject(ISupports* iface, AccessorValue* v, int) {
  v->object = (TreeOf(iface)->*Member)();
  return 0;
}

template <bool (CPellanTreeItem::*Member)(bool, bool)>
intptr_t ItemLogical(ISupports* iface, AccessorValue* v, int set) {
  v->integer = (ItemOfFace(iface)->*Member)(v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
template <std::u16string (CPellanTreeItem::*Member)(const std::u16string&, bool)>
intptr_t ItemText(ISupports* iface, AccessorValue* v, int set) {
  v->text = (ItemOfFace(iface)->*Member)(v->text, set != 0);
  return 0;
}
template <UINT Code>
intptr_t ItemNavigate(ISupports* iface, AccessorValue* v, int) {
  v->object = ItemOfFace(iface)->Navigate(Code);
  return 0;
}
intptr_t ItemParent(ISupports* iface, AccessorValue* v, int) {
  CPellanTreeItem* item = ItemOfFace(iface);
  v->object = item->Released() ? nullptr : item->ParentObject();
  return 0;
}
intptr_t ItemHandle(ISupports* iface, AccessorValue* v, int) {
  CPellanTreeItem* item = ItemOfFace(iface);
  v->integer = item->Released() ? -1 : static_cast<int32_t>(reinterpret_cast<intptr_t>(item->Handle()));
  return 0;
}
intptr_t ItemChildCount(ISupports* iface, AccessorValue* v, int) {
  v->integer = ItemOfFace(iface)->ChildCount();
  return 0;
}
intptr_t ItemLevel(ISupports* iface, AccessorValue* v, int) {
  v->integer = ItemOfFace(iface)->Level();
  return 0;
}

// ---- methods ----

void TreeCount(ISupports* iface, CVar& result, uint32_t, CVar* const*) { result.SetInt(TreeOf(iface)->Count()); }
void TreeVisibleCount(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetInt(TreeOf(iface)->VisibleCount());
}
void TreeReleaseAll(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  TreeOf(iface)->ReleaseAllChildren();
  result.SetLogical(true);
}
void TreeSort(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(TreeOf(iface)->SortChildren());
}
void TreeItemAt(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc < 2) ThrowRuntimeError(58, argc == 0 ? u"1" : u"2");
  ISupports* found = TreeOf(iface)->ItemAt(args[0]->ToDouble(), args[1]->ToDouble());
  if (found)
    result.SetObject(found);
  else
    SetNullResult(result);
}

template <bool (CPellanTreeItem::*Member)()>
void ItemMethod(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical((ItemOfFace(iface)->*Member)());
}
void ItemRelease(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  CPellanTreeItem* item = ItemOfFace(iface);
  ObjectHold hold(item->Released() ? nullptr : item->Object());
  item->ReleaseBranch();
  result.SetLogical(true);
}

// clang-format off
enum : uint16_t {
  kHasLinesRecord = kTreeViewRecords, kHasButtonsRecord, kLinesAtRootRecord, kAllowEditLabelsRecord,
  kAllowEditTreeRecord, kIndentRecord, kImageSizeRecord, kTreeFirstChildRecord, kFirstVisibleChildRecord,
  kSelectedRecord, kCheckBoxesRecord, kTrackSelectRecord, kToolTipsRecord, kImageScaleToFontRecord,
  kShowSelAlwaysRecord, kDisablePopupRecord,
  kItemParentRecord = kTreeItemRecords, kItemFirstChildRecord, kNextSiblingRecord, kPrevSiblingRecord,
  kItemHandleRecord, kNoOfChildrenRecord, kItemTextRecord, kItemNameRecord, kExpandedRecord, kCheckedRecord,
  kBoldRecord, kLevelRecord,
};
constexpr uint32_t kRo = kRecordReadOnly;
const MemberRecord kTreeRows[] = {
    //       number                    name                  cat type            flags interface              op
    Property(kHasLinesRecord,          u"hasLines",          0,  kMemberLogical, 0,    kIidTreeViewProps,      0),
    Property(kHasButtonsRecord,        u"hasButtons",        0,  kMemberLogical, 0,    kIidTreeViewProps,      1),
    Property(kLinesAtRootRecord,       u"linesAtRoot",       0,  kMemberLogical, 0,    kIidTreeViewProps,      2),
    Property(kAllowEditLabelsRecord,   u"allowEditLabels",   0,  kMemberLogical, 0,    kIidTreeViewProps,      3),
    Property(kAllowEditTreeRecord,     u"allowEditTree",     0,  kMemberLogical, 0,    kIidTreeViewProps,      4),
    Property(kIndentRecord,            u"indent",            0,  kMemberInteger, 0,    kIidTreeViewProps,      5),
    Property(kImageSizeRecord,         u"imageSize",         0,  kMemberInteger, 0,    kIidTreeViewProps,      6),
    Property(kTreeFirstChildRecord,    u"firstChild",        0,  kMemberObject,  kRo,  kIidTreeViewProps,      7),
    Property(kFirstVisibleChildRecord, u"firstVisibleChild", 0,  kMemberObject,  kRo,  kIidTreeViewProps,      8),
    Property(kSelectedRecord,          u"selected",          0,  kMemberObject,  kRo,  kIidTreeViewProps,      9),
    Property(kCheckBoxesRecord,        u"checkBoxes",        0,  kMemberLogical, 0,    kIidTreeViewProps,     10),
    Property(kTrackSelectRecord,       u"trackSelect",       0,  kMemberLogical, 0,    kIidTreeViewProps,     11),
    Property(kToolTipsRecord,          u"toolTips",          0,  kMemberLogical, 0,    kIidTreeViewProps,     12),
    Property(kImageScaleToFontRecord,  u"imageScaleToFont",  0,  kMemberLogical, 0,    kIidTreeViewProps,     13),
    Property(kShowSelAlwaysRecord,     u"showSelAlways",     0,  kMemberLogical, 0,    kIidTreeViewProps,     14),
    Property(kDisablePopupRecord,      u"disablePopup",      0,  kMemberLogical, 0,    kIidTreeViewProps,     15),
    Property(kItemParentRecord,        u"parent",            0,  kMemberObject,  kRo,  kIidTreeViewItemProps,  2),
    Property(kItemFirstChildRecord,    u"firstChild",        0,  kMemberObject,  kRo,  kIidTreeViewItemProps,  3),
    Property(kNextSiblingRecord,       u"nextSibling",       0,  kMemberObject,  kRo,  kIidTreeViewItemProps,  4),
    Property(kPrevSiblingRecord,       u"prevSibling",       0,  kMemberObject,  kRo,  kIidTreeViewItemProps,  5),
    Property(kItemHandleRecord,        u"handle",            0,  kMemberInteger, kRo,  kIidTreeViewItemProps,  6),
    Property(kNoOfChildrenRecord,      u"noOfChildren",      0,  kMemberInteger, kRo,  kIidTreeViewItemProps,  7),
    Property(kItemTextRecord,          u"text",              0,  kMemberString,  0,    kIidTreeViewItemProps,  8),
    Property(kItemNameRecord,          u"name",              0,  kMemberName,    0,    kIidTreeViewItemProps, 11),
    Property(kExpandedRecord,          u"expanded",          0,  kMemberLogical, 0,    kIidTreeViewItemProps, 12),
    Property(kCheckedRecord,           u"checked",           0,  kMemberLogical, 0,    kIidTreeViewItemProps, 13),
    Property(kBoldRecord,              u"bold",              0,  kMemberLogical, 0,    kIidTreeViewItemProps, 14),
    Property(kLevelRecord,             u"level",             0,  kMemberInteger, kRo,  kIidTreeViewItemProps, 16),
};
// The TreeView's members in the order of its class descriptor.
const uint16_t kTreeViewMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kParentRecord, kFormRecord, kIdRecord, kBeforeRecord, kTabStopRecord, kHelpFileRecord, kHelpIdRecord,
    kSpeedTipRecord, kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kMetricRecord, kNameRecord,
    kPageNoRecord, kMousePointerRecord, kStatusMessageRecord, kBorderStyleRecord, kAnchorRecord,
    kDragEffectRecord, kAllowDropRecord, kColorNormalRecord,
    kHasLinesRecord, kHasButtonsRecord, kLinesAtRootRecord, kAllowEditLabelsRecord, kAllowEditTreeRecord,
    kIndentRecord, kImageSizeRecord, kTreeFirstChildRecord, kFirstVisibleChildRecord, kSelectedRecord,
    kCheckBoxesRecord, kTrackSelectRecord, kToolTipsRecord, kImageScaleToFontRecord, kShowSelAlwaysRecord,
    kDisablePopupRecord, kEndOfMembers,
};
const uint16_t kTreeItemMembers[] = {
    kRecordClassName, kRecordBaseClassName, kItemParentRecord, kItemFirstChildRecord, kNextSiblingRecord,
    kPrevSiblingRecord, kItemHandleRecord, kNoOfChildrenRecord, kItemTextRecord, kItemNameRecord,
    kExpandedRecord, kCheckedRecord, kBoldRecord, kLevelRecord, kEndOfMembers,
};

struct OperationRow {
  int interfaceNumber;
  unsigned operation;
  InterfaceOperation entry;
};
const OperationRow kTreeOperations[] = {
    {kIidTreeViewProps,      0,  TreeLogical<&CPellanTreeView::HasLines>},
    {kIidTreeViewProps,      1,  TreeLogical<&CPellanTreeView::HasButtons>},
    {kIidTreeViewProps,      2,  TreeLogical<&CPellanTreeView::LinesAtRoot>},
    {kIidTreeViewProps,      3,  TreeLogical<&CPellanTreeView::AllowEditLabels>},
    {kIidTreeViewProps,      4,  TreeFlag<&CPellanTreeView::allowEditTree>},
    {kIidTreeViewProps,      5,  TreeInteger<&CPellanTreeView::Indent>},
    {kIidTreeViewProps,      6,  TreeInteger<&CPellanTreeView::ImageSize>},
    {kIidTreeViewProps,      7,  TreeObject<&CPellanTreeView::FirstChild>},
    {kIidTreeViewProps,      8,  TreeObject<&CPellanTreeView::FirstVisibleChild>},
    {kIidTreeViewProps,      9,  TreeObject<&CPellanTreeView::Selected>},
    {kIidTreeViewProps,      10, TreeLogical<&CPellanTreeView::CheckBoxes>},
    {kIidTreeViewProps,      11, TreeLogical<&CPellanTreeView::TrackSelect>},
    {kIidTreeViewProps,      12, TreeLogical<&CPellanTreeView::ToolTips>},
    {kIidTreeViewProps,      13, TreeFlag<&CPellanTreeView::imageScaleToFont>},
    {kIidTreeViewProps,      14, TreeLogical<&CPellanTreeView::ShowSelAlways>},
    {kIidTreeViewProps,      15, TreeFlag<&CPellanTreeView::disablePopup>},
    {kIidTreeViewItemProps,  2,  ItemParent},
    {kIidTreeViewItemProps,  3,  ItemNavigate<TVGN_CHILD>},
    {kIidTreeViewItemProps,  4,  ItemNavigate<TVGN_NEXT>},
    {kIidTreeViewItemProps,  5,  ItemNavigate<TVGN_PREVIOUS>},
    {kIidTreeViewItemProps,  6,  ItemHandle},
    {kIidTreeViewItemProps,  7,  ItemChildCount},
    {kIidTreeViewItemProps,  8,  ItemText<&CPellanTreeItem::Text>},
    {kIidTreeViewItemProps,  11, ItemText<&CPellanTreeItem::Name>},
    {kIidTreeViewItemProps,  12, ItemLogical<&CPellanTreeItem::Expanded>},
    {kIidTreeViewItemProps,  13, ItemLogical<&CPellanTreeItem::Checked>},
    {kIidTreeViewItemProps,  14, ItemLogical<&CPellanTreeItem::Bold>},
    {kIidTreeViewItemProps,  16, ItemLevel},
};

const uint32_t kLogicalResult[] = {kTypeLogical};
const uint32_t kNumberResult[] = {kTypeNumber};
const uint32_t kObjectResult[] = {kTypeObject};
const MethodSignature kLogicalSignature = {1, kLogicalResult};
const MethodSignature kNumberSignature = {1, kNumberResult};
const MethodSignature kObjectSignature = {0x8001, kObjectResult};
const MethodRecord kTreeItemMethods[] = {
    {-1, u"select",            kIidTreeViewItemProps, ItemMethod<&CPellanTreeItem::Select>,            &kLogicalSignature, 0, 0},
    {-1, u"release",           kIidTreeViewItemProps, ItemRelease,                                     &kLogicalSignature, 0, 0},
    {-1, u"ensureVisible",     kIidTreeViewItemProps, ItemMethod<&CPellanTreeItem::EnsureVisible>,     &kLogicalSignature, 0, 0},
    {-1, u"setAsFirstVisible", kIidTreeViewItemProps, ItemMethod<&CPellanTreeItem::SetAsFirstVisible>, &kLogicalSignature, 0, 0},
    {-1, u"sortChildren",      kIidTreeViewItemProps, ItemMethod<&CPellanTreeItem::SortChildren>,      &kLogicalSignature, 0, 0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

void SetNullResult(CVar& result) {
  result.Release();
  result.type = kTypeNull;
}

ISupports* ObjectArgument(const CVar& value) { return value.type == kTypeObject ? value.GetObject() : nullptr; }

}  // namespace

// NEW TreeItem(parent [, name]): under a TreeView or another TreeItem; any
// other parent makes no item and answers null. The item becomes its
// parent's member of its name, given or made from the class name, so that
// the tree keeps the items a program does not hold itself.
void NativeNewTreeItem(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc == 0) ThrowRuntimeError(58, u"1");
  ISupports* parentObject = ObjectArgument(*args[0]);
  auto* tree = parentObject ? static_cast<CPellanPanelObject*>(parentObject->QueryInterface(kIidTreeViewProps))
                            : nullptr;
  auto* parentFace = parentObject && !tree ? QueryAs<ITreeItemProps>(parentObject, kIidTreeViewItemProps) : nullptr;
  CPellanTreeItem* parentItem = parentFace ? parentFace->TreeItem() : nullptr;
  if (parentItem && parentItem->Released()) parentItem = nullptr;
  CPellanTreeView* owner = tree ? static_cast<CPellanTreeView*>(tree) : parentItem ? parentItem->Tree() : nullptr;
  if (!owner) {
    if (argc > 2) ThrowRuntimeError(59, u"2");
    SetNullResult(result);
    return;
  }
  const VarType* name = argc >= 2 ? args[1] : nullptr;
  const int32_t nameId = ControlNameIdFromArgs(u"TreeItem", argc, args[0], name);
  if (name && name->type == kTypeString) {
    int32_t checked = -1;
    CPellanPanelObject::ValidateComponentName(name->View(), parentObject, nullptr, &checked);
  }
  auto* item = new CPellanTreeItem(owner, parentItem);
  item->nameId = static_cast<uint16_t>(nameId);
  item->Text(NameTableText(item->nameId) ? NameTableText(item->nameId) : u"", true);
  ISupports* object = item->Object();
  SetObjectMember(parentObject, object, item->nameId);
  result.SetObject(object);
  object->Release();  // the parent's member and the result hold it
}

void TreeViewModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kTreeRows, std::size(kTreeRows));
  for (const OperationRow& row : kTreeOperations) RegisterInterfaceOperation(row.interfaceNumber, row.operation, row.entry);
  static const MethodRecord treeMethods[] = {
      *FindAggregateMethod(u"release"),
      *FindAggregateMethod(u"setFocus"),
      *FindAggregateMethod(u"move"),
      {-1, u"count", kIidTreeViewProps, TreeCount, &kNumberSignature, 0, 0},
      {-1, u"visibleCount", kIidTreeViewProps, TreeVisibleCount, &kNumberSignature, 0, 0},
      {-1, u"releaseAllChildren", kIidTreeViewProps, TreeReleaseAll, &kLogicalSignature, 0, 0},
      {-1, u"sortChildren", kIidTreeViewProps, TreeSort, &kLogicalSignature, 0, 0},
      {-1, u"getItemByPos", kIidTreeViewProps, TreeItemAt, &kObjectSignature, 0, 0},
      {0, nullptr, 0, nullptr, nullptr, 0, 0},
  };
  SetClassMembers(kClassTreeView, kTreeViewMembers, treeMethods);
  SetClassMembers(kClassTreeItem, kTreeItemMembers, kTreeItemMethods);
  constexpr uint16_t kConstructor = static_cast<uint16_t>(kRoutineConstructor | kRoutinePassedFlag);
  RegisterClassName({u"TREEITEM::TREEITEM", NativeNewTreeItem, kConstructor, 4, kNativeVariadic});
  ControlModule<kTreeViewInfo>::Register();
  AddKindControl(kTreeViewInfo);
}

}  // namespace vorn
