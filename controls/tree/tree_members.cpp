// The language members of TreeView and TreeItem: their member tables, the
// accessors of interfaces 134 and 135, the methods, and NEW TreeItem.
#include <iterator>

#include "controls/fonts/font_members.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "controls/tree/tree_view.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "engine/interp/routine_registry.h"
#include "forms/core/form_window_services.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_builders.h"
#include "forms/core/control_members.h"
#include "forms/core/control_names.h"

namespace vorn {

// The object an accessor works on: the tree behind interface 134 or the
// item behind 135, chosen by the class the member belongs to.
template <>
struct FaceOwner<CPellanTreeView> {
  static CPellanTreeView* Of(ISupports* iface) { return ControlOfInterface<CPellanTreeView>(iface); }
};
template <>
struct FaceOwner<CPellanTreeItem> {
  // The cast is not checked. It holds because the TreeItem rows below name interface 135, so their
  // accessors are given that face of an item.
  static CPellanTreeItem* Of(ISupports* iface) { return static_cast<ITreeItemProps*>(iface)->TreeItem(); }
};

namespace {

// Declared here because TreeItemAt uses it ahead of its definition.
void SetNullResult(CVar& result);

CPellanTreeView* TreeOf(ISupports* iface) { return ControlOfInterface<CPellanTreeView>(iface); }
// Does the same as FaceOwner for the accessors and methods written out by hand below.
CPellanTreeItem* ItemOfFace(ISupports* iface) { return static_cast<ITreeItemProps*>(iface)->TreeItem(); }

// Navigation: the tree goes from its root, an item from itself.
template <UINT Code>
intptr_t TreeNavigate(ISupports* iface, AccessorValue* v, int) {
  // Navigation only reads; the rows that use it are marked read-only, so there is no branch for
  // setting.
  v->object = TreeOf(iface)->NextItemObject(Code);
  return 0;
}
template <UINT Code>
intptr_t ItemNavigate(ISupports* iface, AccessorValue* v, int) {
  // Navigate gives null for an item without a window handle, which covers released items.
  v->object = ItemOfFace(iface)->Navigate(Code);
  return 0;
}
intptr_t ItemParent(ISupports* iface, AccessorValue* v, int) {
  CPellanTreeItem* item = ItemOfFace(iface);
  // The test is needed because ReleaseBranch leaves the item's parent pointer as it was: without
  // it a released item would still lead to its former parent. For a live item at level 1 the
  // parent is the TreeView itself.
  v->object = item->Released() ? nullptr : item->ParentObject();
  return 0;
}
intptr_t ItemHandle(ISupports* iface, AccessorValue* v, int) {
  CPellanTreeItem* item = ItemOfFace(iface);
  // A released item answers -1, while a live item that has no node in a window answers 0.
  v->integer = item->Released() ? -1 : static_cast<int32_t>(reinterpret_cast<intptr_t>(item->Handle()));
  return 0;
}
intptr_t ItemChildCount(ISupports* iface, AccessorValue* v, int) {
  // Counts the direct children by walking the window's nodes, so grandchildren are left out and an
  // item without a handle has 0.
  v->integer = ItemOfFace(iface)->ChildCount();
  return 0;
}
intptr_t ItemLevel(ISupports* iface, AccessorValue* v, int) {
  // Levels start at 1 for an item directly under the tree; a child has its parent's level plus
  // one, fixed when the item is made.
  v->integer = ItemOfFace(iface)->Level();
  return 0;
}

// ---- methods ----

void TreeCount(ISupports* iface, CVar& result, uint32_t, CVar* const*) { result.SetInt(TreeOf(iface)->Count()); }
void TreeVisibleCount(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetInt(TreeOf(iface)->VisibleCount());
}
void TreeReleaseAll(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  // Nothing is reported back by the tree here, so the answer is true even if there were no items.
  TreeOf(iface)->ReleaseAllChildren();
  result.SetLogical(true);
}
void TreeSort(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(TreeOf(iface)->SortChildren());
}
void TreeItemAt(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  // The error names the first argument that is missing: 1 when there are none, 2 when only the
  // first was given. A point without an item is no error and gives null.
  if (argc < 2) ThrowRuntimeError(58, argc == 0 ? u"1" : u"2");
  ISupports* found = TreeOf(iface)->ItemAt(args[0]->ToDouble(), args[1]->ToDouble());
  if (found)
    result.SetObject(found);
  else
    SetNullResult(result);
}

// The file name argument: error 58 without one; a name that is no text is
// no file.
std::u16string FileNameArgument(uint32_t argc, CVar* const* args) {
  if (argc == 0) ThrowRuntimeError(58, u"1");
  // Tested before the value is read as text, so a number raises the mismatch and the tree is not
  // called.
  if (args[0]->type != kTypeString) ThrowRuntimeError(kErrorTypeMismatch, u"CHARACTER");
  return std::u16string(args[0]->View());
}
void TreeStream(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  result.SetLogical(TreeOf(iface)->StreamChildren(FileNameArgument(argc, args)));
}
void TreeLoad(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  result.SetLogical(TreeOf(iface)->LoadChildren(FileNameArgument(argc, args)));
}

// Turns a member function without arguments into a language method. The four TreeItem members used
// with it test the handle first, so on a released item they answer false without sending a
// message.
template <bool (CPellanTreeItem::*Member)()>
void ItemMethod(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical((ItemOfFace(iface)->*Member)());
}
void ItemRelease(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  CPellanTreeItem* item = ItemOfFace(iface);
  // ReleaseBranch clears the parent's member for this item, which may be the last thing that holds
  // its language object, and that object owns the item. The hold keeps both until the method ends.
  // A released item needs none, since ReleaseBranch then returns at once, and the answer is still
  // true.
  ObjectHold hold(item->Released() ? nullptr : item->Object());
  item->ReleaseBranch();
  result.SetLogical(true);
}

// clang-format off
enum : uint16_t {
  // Three runs of record numbers, each counted up from its own base. A member put into the middle
  // of a run shifts the numbers after it. The items' image and selectedImage belong to the image
  // run, not to the TreeItem run: they are kTreeImageRecords plus 5 and plus 6.
  kHasLinesRecord = kTreeViewRecords, kHasButtonsRecord, kLinesAtRootRecord, kAllowEditLabelsRecord,
  kAllowEditTreeRecord, kIndentRecord, kImageSizeRecord, kTreeFirstChildRecord, kFirstVisibleChildRecord,
  kSelectedRecord, kCheckBoxesRecord, kTrackSelectRecord, kToolTipsRecord, kImageScaleToFontRecord,
  kShowSelAlwaysRecord, kDisablePopupRecord,
  kTreeImageRecord = kTreeImageRecords, kTreeSelectedImageRecord, kUncheckedImageRecord, kCheckedImageRecord,
  kTreeColorNormalRecord, kItemImageRecord, kItemSelectedImageRecord,
  kItemParentRecord = kTreeItemRecords, kItemFirstChildRecord, kNextSiblingRecord, kPrevSiblingRecord,
  kItemHandleRecord, kNoOfChildrenRecord, kItemTextRecord, kItemNameRecord, kExpandedRecord, kCheckedRecord,
  kBoldRecord, kLevelRecord,
};
// Short forms that keep the rows on one line. A row with kB also ends with the number of its
// builder, which must have a row in kBuilderSlots.
constexpr uint32_t kRo = kRecordReadOnly, kB = kRecordHasBuilder;
constexpr uint32_t kTree = kIidTreeViewProps, kItem = kIidTreeViewItemProps;
// Each row ties a record number and a name to an interface, an operation number and the accessor
// that does the work. Operation numbers must be unique within one interface, the builder slots
// included; names may repeat between the two, as firstChild and image do. Rows bound to a field,
// such as imageScaleToFont, run no method of the tree, so setting that one does not resize the
// images: ScaleImagesToFont reads it at the next font message.
const MemberRow kMemberRows[] = {
    //       number                    name                  cat type            flags interface op   accessor
    {Property(kHasLinesRecord,          u"hasLines",          0,  kMemberLogical, 0,    kTree,     0),  LogicalMemberAccessor<&CPellanTreeView::HasLines>},
    {Property(kHasButtonsRecord,        u"hasButtons",        0,  kMemberLogical, 0,    kTree,     1),  LogicalMemberAccessor<&CPellanTreeView::HasButtons>},
    {Property(kLinesAtRootRecord,       u"linesAtRoot",       0,  kMemberLogical, 0,    kTree,     2),  LogicalMemberAccessor<&CPellanTreeView::LinesAtRoot>},
    {Property(kAllowEditLabelsRecord,   u"allowEditLabels",   0,  kMemberLogical, 0,    kTree,     3),  LogicalMemberAccessor<&CPellanTreeView::AllowEditLabels>},
    {Property(kAllowEditTreeRecord,     u"allowEditTree",     0,  kMemberLogical, 0,    kTree,     4),  StoredFlagAccessor<&CPellanTreeView::allowEditTree>},
    {Property(kIndentRecord,            u"indent",            0,  kMemberInteger, 0,    kTree,     5),  IntegerMemberAccessor<&CPellanTreeView::Indent>},
    {Property(kImageSizeRecord,         u"imageSize",         0,  kMemberInteger, 0,    kTree,     6),  IntegerMemberAccessor<&CPellanTreeView::ImageSize>},
    {Property(kTreeFirstChildRecord,    u"firstChild",        0,  kMemberObject,  kRo,  kTree,     7),  TreeNavigate<TVGN_CHILD>},
    {Property(kFirstVisibleChildRecord, u"firstVisibleChild", 0,  kMemberObject,  kRo,  kTree,     8),  TreeNavigate<TVGN_FIRSTVISIBLE>},
    {Property(kSelectedRecord,          u"selected",          0,  kMemberObject,  kRo,  kTree,     9),  TreeNavigate<TVGN_CARET>},
    {Property(kCheckBoxesRecord,        u"checkBoxes",        0,  kMemberLogical, 0,    kTree,    10),  LogicalMemberAccessor<&CPellanTreeView::CheckBoxes>},
    {Property(kTrackSelectRecord,       u"trackSelect",       0,  kMemberLogical, 0,    kTree,    11),  LogicalMemberAccessor<&CPellanTreeView::TrackSelect>},
    {Property(kToolTipsRecord,          u"toolTips",          0,  kMemberLogical, 0,    kTree,    12),  LogicalMemberAccessor<&CPellanTreeView::ToolTips>},
    {Property(kImageScaleToFontRecord,  u"imageScaleToFont",  0,  kMemberLogical, 0,    kTree,    13),  StoredFlagAccessor<&CPellanTreeView::imageScaleToFont>},
    {Property(kShowSelAlwaysRecord,     u"showSelAlways",     0,  kMemberLogical, 0,    kTree,    14),  LogicalMemberAccessor<&CPellanTreeView::ShowSelAlways>},
    {Property(kDisablePopupRecord,      u"disablePopup",      0,  kMemberLogical, 0,    kTree,    15),  StoredFlagAccessor<&CPellanTreeView::disablePopup>},
    {Property(kTreeImageRecord,         u"image",             0,  kMemberIcon,    kB,   kTree,    16, {0, 0, nullptr}, 0, 30),  TextMemberAccessor<&CPellanTreeView::Image>},
    {Property(kTreeSelectedImageRecord, u"selectedImage",     0,  kMemberIcon,    kB,   kTree,    17, {0, 0, nullptr}, 0, 31),  TextMemberAccessor<&CPellanTreeView::SelectedImage>},
    {Property(kUncheckedImageRecord,    u"uncheckedImage",    0,  kMemberIcon,    kB,   kTree,    18, {0, 0, nullptr}, 0, 32),  TextMemberAccessor<&CPellanTreeView::UncheckedImage>},
    {Property(kCheckedImageRecord,      u"checkedImage",      0,  kMemberIcon,    kB,   kTree,    19, {0, 0, nullptr}, 0, 33),  TextMemberAccessor<&CPellanTreeView::CheckedImage>},
    {Property(kTreeColorNormalRecord,   u"colorNormal",       0,  kMemberColor,   kB,   kTree,    20, {0, 0, nullptr}, 0, 21),  TextMemberAccessor<&CPellanTreeView::ColorNormal>},
    {Property(kItemParentRecord,        u"parent",            0,  kMemberObject,  kRo,  kItem,     2),  ItemParent},
    {Property(kItemFirstChildRecord,    u"firstChild",        0,  kMemberObject,  kRo,  kItem,     3),  ItemNavigate<TVGN_CHILD>},
    {Property(kNextSiblingRecord,       u"nextSibling",       0,  kMemberObject,  kRo,  kItem,     4),  ItemNavigate<TVGN_NEXT>},
    {Property(kPrevSiblingRecord,       u"prevSibling",       0,  kMemberObject,  kRo,  kItem,     5),  ItemNavigate<TVGN_PREVIOUS>},
    {Property(kItemHandleRecord,        u"handle",            0,  kMemberInteger, kRo,  kItem,     6),  ItemHandle},
    {Property(kNoOfChildrenRecord,      u"noOfChildren",      0,  kMemberInteger, kRo,  kItem,     7),  ItemChildCount},
    {Property(kItemTextRecord,          u"text",              0,  kMemberString,  0,    kItem,     8),  TextMemberAccessor<&CPellanTreeItem::Text>},
    {Property(kItemNameRecord,          u"name",              0,  kMemberName,    0,    kItem,    11),  TextMemberAccessor<&CPellanTreeItem::Name>},
    {Property(kExpandedRecord,          u"expanded",          0,  kMemberLogical, 0,    kItem,    12),  LogicalMemberAccessor<&CPellanTreeItem::Expanded>},
    {Property(kCheckedRecord,           u"checked",           0,  kMemberLogical, 0,    kItem,    13),  LogicalMemberAccessor<&CPellanTreeItem::Checked>},
    {Property(kBoldRecord,              u"bold",              0,  kMemberLogical, 0,    kItem,    14),  LogicalMemberAccessor<&CPellanTreeItem::Bold>},
    {Property(kItemImageRecord,         u"image",             0,  kMemberIcon,    kB,   kItem,     9, {0, 0, nullptr}, 0, 23),  TextMemberAccessor<&CPellanTreeItem::Image>},
    {Property(kItemSelectedImageRecord, u"selectedImage",     0,  kMemberIcon,    kB,   kItem,    10, {0, 0, nullptr}, 0, 24),  TextMemberAccessor<&CPellanTreeItem::SelectedImage>},
    {Property(kLevelRecord,             u"level",             0,  kMemberInteger, kRo,  kItem,    16),  ItemLevel},
};
// The TreeView's members in the order of its class descriptor.
const uint16_t kTreeViewMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kParentRecord, kFormRecord, kIdRecord, kBeforeRecord, kTabStopRecord, kHelpFileRecord, kHelpIdRecord,
    kSpeedTipRecord, kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kMetricRecord, kFontNameRecord,
    kFontSizeRecord, kFontBoldRecord, kFontItalicRecord, kFontStrikeoutRecord, kFontUnderlineRecord, kNameRecord,
    kPageNoRecord, kMousePointerRecord, kStatusMessageRecord, kBorderStyleRecord, kAnchorRecord,
    kDragEffectRecord, kAllowDropRecord, kTreeColorNormalRecord, kTreeImageRecord, kTreeSelectedImageRecord,
    kUncheckedImageRecord, kCheckedImageRecord,
    kHasLinesRecord, kHasButtonsRecord, kLinesAtRootRecord, kAllowEditLabelsRecord, kAllowEditTreeRecord,
    kIndentRecord, kImageSizeRecord, kTreeFirstChildRecord, kFirstVisibleChildRecord, kSelectedRecord,
    kCheckBoxesRecord, kTrackSelectRecord, kToolTipsRecord, kImageScaleToFontRecord, kShowSelAlwaysRecord,
    kDisablePopupRecord, kEndOfMembers,
};
// The class has only the members listed here, so a new TreeItem property needs a record number, a
// row in kMemberRows and an entry in this list ahead of kEndOfMembers.
const uint16_t kTreeItemMembers[] = {
    kRecordClassName, kRecordBaseClassName, kItemParentRecord, kItemFirstChildRecord, kNextSiblingRecord,
    kPrevSiblingRecord, kItemHandleRecord, kNoOfChildrenRecord, kItemTextRecord, kItemNameRecord,
    kExpandedRecord, kCheckedRecord, kBoldRecord, kLevelRecord, kItemImageRecord, kItemSelectedImageRecord,
    kEndOfMembers,
};

const uint32_t kLogicalResult[] = {kTypeLogical};
const uint32_t kNumberResult[] = {kTypeNumber};
const uint32_t kObjectResult[] = {kTypeObject};
// Used by the methods that answer true or false and read no arguments, on the tree as well as on
// the item.
const MethodSignature kLogicalSignature = {1, kLogicalResult};
const MethodSignature kNumberSignature = {1, kNumberResult};
// Declares an object for getItemByPos, although the method gives null when no item lies at the
// point.
const MethodSignature kObjectSignature = {0x8001, kObjectResult};
// For streamChildren and loadChildren. Their argument is checked at run time by FileNameArgument,
// not by the signature, which lists only the result type.
const MethodSignature kLogicalWithArgumentsSignature = {0x8001, kLogicalResult};
// The row with the null name closes the table, so new methods go above it. The release method has
// its own handler because the item must be held while it runs; the others share ItemMethod.
const MethodRecord kTreeItemMethods[] = {
    {-1, u"select",            kIidTreeViewItemProps, ItemMethod<&CPellanTreeItem::Select>,            &kLogicalSignature, 0, 0},
    {-1, u"release",           kIidTreeViewItemProps, ItemRelease,                                     &kLogicalSignature, 0, 0},
    {-1, u"ensureVisible",     kIidTreeViewItemProps, ItemMethod<&CPellanTreeItem::EnsureVisible>,     &kLogicalSignature, 0, 0},
    {-1, u"setAsFirstVisible", kIidTreeViewItemProps, ItemMethod<&CPellanTreeItem::SetAsFirstVisible>, &kLogicalSignature, 0, 0},
    {-1, u"sortChildren",      kIidTreeViewItemProps, ItemMethod<&CPellanTreeItem::SortChildren>,      &kLogicalSignature, 0, 0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// The builders behind the inspector's buttons: the colour dialog for
// colorNormal, the image property dialog (icons) for the pictures.
intptr_t TreeColorBuilder(ISupports* iface, AccessorValue* value, int) {
  // Needs the tree itself as well as the object being edited, unlike the picture builders, which
  // work from the object and a member name alone.
  return ColorBuilder(TreeOf(iface), value->object, false);
}
// The interface is not used, so one instance serves both classes: the builder for image stands in
// slot 30 of the tree and in slot 23 of the item.
template <const char16_t* Member>
intptr_t PictureBuilder(ISupports*, AccessorValue* value, int) {
  return ImageBuilder(value->object, Member);
}
// Named arrays, because a string literal cannot be a template argument.
constexpr char16_t kImageMember[] = u"image", kSelectedImageMember[] = u"selectedImage",
                   kUncheckedImageMember[] = u"uncheckedImage", kCheckedImageMember[] = u"checkedImage";
// The slot numbers repeat the last number of the matching rows in kMemberRows, for example 21 for
// colorNormal and 24 for an item's selectedImage. If one of the two changes, the other has to
// follow.
const OperationRow kBuilderSlots[] = {
    {kIidTreeViewProps,     21, TreeColorBuilder},
    {kIidTreeViewProps,     30, PictureBuilder<kImageMember>},
    {kIidTreeViewProps,     31, PictureBuilder<kSelectedImageMember>},
    {kIidTreeViewProps,     32, PictureBuilder<kUncheckedImageMember>},
    {kIidTreeViewProps,     33, PictureBuilder<kCheckedImageMember>},
    {kIidTreeViewItemProps, 23, PictureBuilder<kImageMember>},
    {kIidTreeViewItemProps, 24, PictureBuilder<kSelectedImageMember>},
};
// clang-format on

void SetNullResult(CVar& result) {
  // The old value is let go while the type still says what it is; only then does the result become
  // null.
  result.Release();
  result.type = kTypeNull;
}

// A value of another type gives null, so a text or number passed as the parent of a new item ends
// in a null result and not in a type error.
ISupports* ObjectArgument(const CVar& value) { return value.type == kTypeObject ? value.GetObject() : nullptr; }

}  // namespace

// NEW TreeItem(parent [, name]): under a TreeView or another TreeItem; any
// other parent makes no item and answers null. The item becomes its
// parent's member of its name, given or made from the class name, so that
// the tree keeps the items a program does not hold itself.
void NativeNewTreeItem(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc == 0) ThrowRuntimeError(58, u"1");
  ISupports* parentObject = ObjectArgument(*args[0]);
  // The parent is recognised by the interface it answers to, not by its class name. The item
  // interface is asked for only when this one is not there.
  auto* tree = parentObject ? static_cast<CPellanPanelObject*>(parentObject->QueryInterface(kIidTreeViewProps))
                            : nullptr;
  auto* parentFace = parentObject && !tree ? QueryAs<ITreeItemProps>(parentObject, kIidTreeViewItemProps) : nullptr;
  CPellanTreeItem* parentItem = parentFace ? parentFace->TreeItem() : nullptr;
  // A released item has left its tree and can take no children, so it counts as no parent.
  if (parentItem && parentItem->Released()) parentItem = nullptr;
  // An item under another item belongs to that item's tree, whatever its depth. Under the tree
  // itself parentItem stays null, and the constructor then adds the new item to the tree's own
  // list.
  CPellanTreeView* owner = tree ? static_cast<CPellanTreeView*>(tree) : parentItem ? parentItem->Tree() : nullptr;
  if (!owner) {
    // Without a usable parent a third argument is still an error; with one or two the answer is
    // null.
    if (argc > 2) ThrowRuntimeError(59, u"2");
    SetNullResult(result);
    return;
  }
  const VarType* name = argc >= 2 ? args[1] : nullptr;
  // The name is settled before the item is made, so an error raised over it leaves no nameless
  // item behind in the tree.
  const int32_t nameId = ControlNameIdFromArgs(u"TreeItem", argc, args[0], name);
  if (name && name->type == kTypeString) {
    int32_t checked = -1;
    CPellanPanelObject::ValidateComponentName(name->View(), parentObject, nullptr, &checked);
  }
  // The constructor already links the item to its parent and, if the tree has a window, inserts
  // the node there.
  auto* item = new CPellanTreeItem(owner, parentItem);
  // ReleaseBranch later uses this id to find and clear the parent's member, so it must be the same
  // id that SetObjectMember gets below.
  item->nameId = static_cast<uint16_t>(nameId);
  // A new item shows its name as its text until the program sets another. The test avoids building
  // a string from a null pointer when the table has no text for the id.
  item->Text(NameTableText(item->nameId) ? NameTableText(item->nameId) : u"", true);
  // From here the language object owns the item: Object gives up the item's own first reference
  // when it makes the object. The reference taken here may be dropped only after the parent's
  // member and the result have been set.
  ISupports* object = item->Object();
  SetObjectMember(parentObject, object, item->nameId);
  result.SetObject(object);
  object->Release();  // the parent's member and the result hold it
}

void TreeViewModule::Register() {
  static bool registered = false;
  // Only the first call registers; later calls return at once, so the tables are not entered
  // twice.
  if (registered) return;
  registered = true;
  // The control and font members come first, because kTreeViewMembers lists records of theirs,
  // such as kHwndRecord and kFontNameRecord, which have no row in kMemberRows.
  RegisterControlBaseMembers();
  RegisterFontMembers();
  RegisterMemberRows(kMemberRows);
  RegisterOperationRows(kBuilderSlots);
  // Filled when this function runs, not at program start, since three rows are copied from the
  // aggregate's methods. Those lookups are dereferenced at once, so release, setFocus and move
  // must exist there. Being static, the table stays valid after the function returns.
  static const MethodRecord treeMethods[] = {
      *FindAggregateMethod(u"release"),
      *FindAggregateMethod(u"setFocus"),
      *FindAggregateMethod(u"move"),
      {-1, u"count", kIidTreeViewProps, TreeCount, &kNumberSignature, 0, 0},
      {-1, u"visibleCount", kIidTreeViewProps, TreeVisibleCount, &kNumberSignature, 0, 0},
      {-1, u"releaseAllChildren", kIidTreeViewProps, TreeReleaseAll, &kLogicalSignature, 0, 0},
      {-1, u"sortChildren", kIidTreeViewProps, TreeSort, &kLogicalSignature, 0, 0},
      {-1, u"streamChildren", kIidTreeViewProps, TreeStream, &kLogicalWithArgumentsSignature, 0, 0},
      {-1, u"loadChildren", kIidTreeViewProps, TreeLoad, &kLogicalWithArgumentsSignature, 0, 0},
      {-1, u"getItemByPos", kIidTreeViewProps, TreeItemAt, &kObjectSignature, 0, 0},
      {0, nullptr, 0, nullptr, nullptr, 0, 0},
  };
  SetClassMembers(kClassTreeView, kTreeViewMembers, treeMethods);
  SetClassMembers(kClassTreeItem, kTreeItemMembers, kTreeItemMethods);
  constexpr uint16_t kConstructor = static_cast<uint16_t>(kRoutineConstructor | kRoutinePassedFlag);
  // Links NEW TreeItem to NativeNewTreeItem. It is entered as variadic, and the function looks at
  // the number of arguments itself.
  RegisterClassName({u"TREEITEM::TREEITEM", NativeNewTreeItem, kConstructor, 4, kNativeVariadic});
  // Only the TreeView is registered as a control. TreeItem has no window of its own and is made
  // through the constructor routine above.
  ControlModule<kTreeViewInfo>::Register();
  AddKindControl(kTreeViewInfo);
}

}  // namespace vorn
