/*
 * Makes menus, menu bars and popups usable from the language. RegisterMenuClasses enters the
 * tables and constructors once; from then on a property goes from its row, by interface and
 * operation number, to a small adapter that calls the C++ item and puts the answer back into the
 * value. The constructors share one path: check the arguments, find the parent, settle the name,
 * make and fill the item, attach it and hand its object to the result. Designer items skip that
 * path and get just a name and a link to their designer object.
 */
#include "forms/menus/menu_classes.h"

#include <string>

#include "app/frame_window.h"
#include "forms/core/control_names.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/routine_registry.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/frame_window_object.h"
#include "engine/objects/property_bag.h"
#include "forms/core/component_names.h"
#include "forms/menus/menu_owners.h"
#include "forms/menus/menu_bar.h"
#include "forms/menus/popup_menu.h"
#include "host/framework/mdi_frame_wnd.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr uint32_t kAlignmentTexts = 171;
// Limits only the text derived from a name in ConstructItem, not a text the program assigns.
constexpr size_t kMaxItemText = 80;

// These three cast without asking the object, so the interface passed in must be the very one its
// table row names. A row with the wrong interface number would make the cast point at the wrong
// part of the object.
CPellanWinMenu* Item(ISupports* iface) { return static_cast<IMenuProps*>(iface)->MenuItem(); }
CPellanWinPopup* PopupItem(ISupports* iface) { return static_cast<IPopupMenuProps*>(iface)->PopupItem(); }
CPellanWinMenuBar* BarItem(ISupports* iface) { return static_cast<IMenuBarProps*>(iface)->BarItem(); }

// ---- IMenuProps (37) ----

// An accessor of the item's own: integer or logical, and text.
template <int32_t (CPellanWinMenu::*Accessor)(int32_t, bool)>
intptr_t MenuInteger(ISupports* iface, AccessorValue* v, int set) {
  // Reading and setting are one call. The accessor's answer overwrites the value passed in, so
  // after a set the caller sees what the accessor answered, which need not be what was assigned.
  v->integer = (Item(iface)->*Accessor)(v->integer, set != 0);
  return 0;
}
template <std::u16string (CPellanWinMenu::*Accessor)(const std::u16string&, bool)>
intptr_t MenuTextAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->text = (Item(iface)->*Accessor)(v->text, set != 0);
  return 0;
}
// A stored integer of the item.
template <int32_t CPellanWinMenu::*Field>
intptr_t MenuStoredInteger(ISupports* iface, AccessorValue* v, int set) {
  CPellanWinMenu* item = Item(iface);
  // The field is written directly and nothing else is told, so this adapter fits only values whose
  // change needs no update of the shown menu. A property that must act on a change needs an
  // accessor through MenuInteger.
  if (set) item->*Field = v->integer;
  v->integer = item->*Field;
  return 0;
}
// A stored text property of the item.
template <std::u16string CPellanWinMenu::*Field>
intptr_t MenuStoredText(ISupports* iface, AccessorValue* v, int set) {
  CPellanWinMenu* item = Item(iface);
  // As with the stored integers, the text is kept as given, without a check or a menu update.
  if (set) item->*Field = v->text;
  v->text = item->*Field;
  return 0;
}
intptr_t MenuParent(ISupports* iface, AccessorValue* v, int set) {
  CPellanWinMenu* item = Item(iface);
  // On a set, v->object carries the new parent in and is then replaced by what SetParentObject
  // answers.
  v->object = set ? item->SetParentObject(v->object) : item->ParentObject();
  return 0;
}
intptr_t MenuFormName(ISupports* iface, AccessorValue* v, int) {
  CPellanWinMenu* item = Item(iface);
  ISupports* form = item->GetFormObject();
  std::u16string name;
  if (form) {
    // A negative key is not looked up, as the cast to 16 bits would turn it into some other name's
    // id. The answer is then empty, as it is without a form object.
    const int32_t key = item->form->Key();
    const char16_t* text = key >= 0 ? NameTableText(static_cast<uint16_t>(key)) : nullptr;
    if (text) name = text;
  }
  v->text = name;
  return 0;
}
// The form the menu belongs to: its handlers reach the form's controls
// through it.
intptr_t MenuForm(ISupports* iface, AccessorValue* v, int) {
  v->object = Item(iface)->GetFormObject();  // read-only
  return 0;
}
intptr_t MenuBefore(ISupports* iface, AccessorValue* v, int) {
  v->object = Item(iface)->Before();  // assignments are ignored
  return 0;
}

// ---- IPopupMenuProps (95) ----

intptr_t PopupParent(ISupports* iface, AccessorValue* v, int) {
  // A popup hangs on no other menu, so its parent is its form. That is why it has a parent row of
  // its own, read-only, beside the writable one of menus.
  v->object = PopupItem(iface)->GetFormObject();
  return 0;
}
template <double CPellanWinPopup::*Field>
intptr_t PopupNumber(ISupports* iface, AccessorValue* v, int set) {
  CPellanWinPopup* popup = PopupItem(iface);
  if (set) popup->*Field = v->number;
  v->number = popup->*Field;
  return 0;
}
template <int32_t CPellanWinPopup::*Field>
intptr_t PopupInteger(ISupports* iface, AccessorValue* v, int set) {
  CPellanWinPopup* popup = PopupItem(iface);
  if (set) popup->*Field = v->integer;
  v->integer = popup->*Field;
  return 0;
}

// ---- IMenuBarProps (38) ----

template <CPellanWinMenuBar::Reference Which>
intptr_t BarReference(ISupports* iface, AccessorValue* v, int set) {
  // The slot is fixed when the template is built, so one body serves the five references. Errors
  // 143 and 33 come out of ReferenceAccessor before the slot changes.
  v->object = BarItem(iface)->ReferenceAccessor(Which, v->object, set != 0);
  return 0;
}

// ---- methods ----

void MethodRelease(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(Item(iface)->ReleaseMenu());
}
void MethodOpen(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  CPellanWinPopup* popup = PopupItem(iface);
  // The popup is held while it is open, because what the user picks may run program code that
  // releases it. Its count is given back only after Open has returned.
  popup->CSupports::AddRef();
  const int shown = popup->Open();
  popup->CSupports::Release();
  result.SetInt(shown);
}

// clang-format off
enum : uint32_t {
  // The numbers run on from kMenuRecords without gaps, 25 in all, and the member lists below refer
  // to them. A new entry in the middle shifts those after it, and one at the end makes the block
  // longer.
  kIdRecord = kMenuRecords, kTextRecord, kParentRecord, kCheckedRecord, kEnabledRecord, kShortCutRecord,
  kBeforeRecord, kSeparatorRecord, kStatusMessageRecord, kNameRecord, kHelpIdRecord, kHelpFileRecord,
  kUncheckedBitmapRecord, kCheckedBitmapRecord,
  kPopupParentRecord, kLeftRecord, kTopRecord, kTrackRightRecord, kAlignmentRecord,
  kWindowMenuRecord, kEditCutMenuRecord, kEditCopyMenuRecord, kEditPasteMenuRecord, kEditUndoMenuRecord, kFormRecord,
};
constexpr uint32_t kRo = kRecordReadOnly;
// Each row's interface and operation must have an entry in kOperations, which does the work. The
// name "parent" appears twice, and the member list of a class decides which of the two it gets.
const MemberRecord kMenuRows[] = {
    //       number                  name                cat type                 flags interface           op
    Property(kIdRecord,              u"id",              0,  kMemberInteger,      kRo,  kIidMenuProps,       0),
    Property(kTextRecord,            u"text",            0,  kMemberString,       0,    kIidMenuProps,       7),
    Property(kParentRecord,          u"parent",          0,  kMemberObject,       0,    kIidMenuProps,       9),
    Property(kCheckedRecord,         u"checked",         0,  kMemberLogical,      0,    kIidMenuProps,       3),
    Property(kEnabledRecord,         u"enabled",         0,  kMemberLogical,      0,    kIidMenuProps,       2, {1, 0, nullptr}),
    Property(kShortCutRecord,        u"shortCut",        0,  kMemberShortcut,     0,    kIidMenuProps,      12),
    Property(kBeforeRecord,          u"before",          0,  kMemberObject,       0,    kIidMenuProps,      13),
    Property(kSeparatorRecord,       u"separator",       0,  kMemberLogical,      0,    kIidMenuProps,      11),
    Property(kStatusMessageRecord,   u"statusMessage",   0,  kMemberString,       0,    kIidMenuProps,       8),
    Property(kNameRecord,            u"name",            0,  kMemberName,         0,    kIidMenuProps,      14),
    Property(kHelpIdRecord,          u"helpId",          0,  kMemberString,       0,    kIidMenuProps,      16),
    Property(kHelpFileRecord,        u"helpFile",        0,  kMemberHelpFile,     0,    kIidMenuProps,      15),
    Property(kUncheckedBitmapRecord, u"uncheckedBitmap", 0,  kMemberBitmap,       0,    kIidMenuProps,       5),
    Property(kCheckedBitmapRecord,   u"checkedBitmap",   0,  kMemberBitmap,       0,    kIidMenuProps,       6),
    Property(kPopupParentRecord,     u"parent",          0,  kMemberObject,       kRo,  kIidPopupMenuProps,  0),
    Property(kLeftRecord,            u"left",            0,  kMemberNumber,       0,    kIidPopupMenuProps,  1),
    Property(kTopRecord,             u"top",             0,  kMemberNumber,       0,    kIidPopupMenuProps,  2),
    Property(kTrackRightRecord,      u"trackRight",      0,  kMemberLogical,      0,    kIidPopupMenuProps,  3, {1, 0, nullptr}),
    Property(kAlignmentRecord,       u"alignment",       0,  kMemberEnumeration,  0,    kIidPopupMenuProps,  4, {0, 0, nullptr}, kAlignmentTexts),
    Property(kWindowMenuRecord,      u"windowMenu",      0,  kMemberObject,       0,    kIidMenuBarProps,    4),
    Property(kEditCutMenuRecord,     u"editCutMenu",     0,  kMemberObject,       0,    kIidMenuBarProps,    0),
    Property(kEditCopyMenuRecord,    u"editCopyMenu",    0,  kMemberObject,       0,    kIidMenuBarProps,    1),
    Property(kEditPasteMenuRecord,   u"editPasteMenu",   0,  kMemberObject,       0,    kIidMenuBarProps,    2),
    Property(kEditUndoMenuRecord,    u"editUndoMenu",    0,  kMemberObject,       0,    kIidMenuBarProps,    3),
    Property(kFormRecord,            u"form",            0,  kMemberObject,       kRo,  kIidMenuProps,      17),
};
// The lists end with kEndOfMembers, as no length is passed along with them.
const uint16_t kMenuMembers[] = {
    kRecordClassName, kRecordBaseClassName, kIdRecord, kTextRecord, kParentRecord, kCheckedRecord, kEnabledRecord,
    kShortCutRecord, kBeforeRecord, kSeparatorRecord, kStatusMessageRecord, kNameRecord, kHelpIdRecord,
    kHelpFileRecord, kUncheckedBitmapRecord, kCheckedBitmapRecord, kFormRecord, kEndOfMembers};
// Takes kPopupParentRecord where the other two lists take kParentRecord; name, id and form come
// from the plain menu rows and so reach the popup through its menu interface.
const uint16_t kPopupMembers[] = {
    kRecordClassName, kRecordBaseClassName, kPopupParentRecord, kLeftRecord, kTopRecord, kTrackRightRecord,
    kNameRecord, kIdRecord, kAlignmentRecord, kFormRecord, kEndOfMembers};
const uint16_t kMenuBarMembers[] = {
    kRecordClassName, kRecordBaseClassName, kParentRecord, kNameRecord, kIdRecord, kWindowMenuRecord,
    kEditCutMenuRecord, kEditCopyMenuRecord, kEditPasteMenuRecord, kEditUndoMenuRecord, kFormRecord, kEndOfMembers};

const uint32_t kLogicalResult[] = {kTypeLogical};
const uint32_t kNumberResult[] = {kTypeNumber};
const MethodSignature kReleaseSignature = {1, kLogicalResult};
const MethodSignature kOpenSignature = {1, kNumberResult};
// Shared by Menu and MenuBar. The row with the null name ends the list.
const MethodRecord kMenuMethods[] = {
    //  name          interface           entry          signature           kind text
    {-1, u"release",  kIidMenuProps,      MethodRelease, &kReleaseSignature, 0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
const MethodRecord kPopupMethods[] = {
    {-1, u"release",  kIidMenuProps,      MethodRelease, &kReleaseSignature, 0,   0},
    {-1, u"open",     kIidPopupMenuProps, MethodOpen,    &kOpenSignature,    0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};

struct OperationRow {
  int interfaceNumber;
  unsigned operation;
  InterfaceOperation entry;
};
// Operations 1, 4 and 10 of the menu interface have no property row, so no property name leads to
// them. For the bar, the operation numbers differ from the Reference values: editCutMenu is
// operation 0 but Reference 1, and windowMenu is operation 4 but Reference 0. The two must not be
// swapped for each other.
const OperationRow kOperations[] = {
    {kIidMenuProps,       0,  MenuInteger<&CPellanWinMenu::Id>},
    {kIidMenuProps,       1,  MenuStoredInteger<&CPellanWinMenu::submenuHandle>},
    {kIidMenuProps,       2,  MenuInteger<&CPellanWinMenu::Enabled>},
    {kIidMenuProps,       3,  MenuInteger<&CPellanWinMenu::Checked>},
    {kIidMenuProps,       4,  MenuStoredInteger<&CPellanWinMenu::bulletGroup>},
    {kIidMenuProps,       5,  MenuTextAccessor<&CPellanWinMenu::UncheckedBitmap>},
    {kIidMenuProps,       6,  MenuTextAccessor<&CPellanWinMenu::CheckedBitmap>},
    {kIidMenuProps,       7,  MenuTextAccessor<&CPellanWinMenu::Text>},
    {kIidMenuProps,       8,  MenuStoredText<&CPellanWinMenu::statusMessage>},
    {kIidMenuProps,       9,  MenuParent},
    {kIidMenuProps,       10, MenuFormName},
    {kIidMenuProps,       11, MenuInteger<&CPellanWinMenu::Separator>},
    {kIidMenuProps,       12, MenuTextAccessor<&CPellanWinMenu::ShortCut>},
    {kIidMenuProps,       13, MenuBefore},
    {kIidMenuProps,       14, MenuTextAccessor<&CPellanWinMenu::Name>},
    {kIidMenuProps,       15, MenuStoredText<&CPellanWinMenu::helpFile>},
    {kIidMenuProps,       16, MenuStoredText<&CPellanWinMenu::helpId>},
    {kIidMenuProps,       17, MenuForm},
    {kIidPopupMenuProps,  0,  PopupParent},
    {kIidPopupMenuProps,  1,  PopupNumber<&CPellanWinPopup::left>},
    {kIidPopupMenuProps,  2,  PopupNumber<&CPellanWinPopup::top>},
    {kIidPopupMenuProps,  3,  PopupInteger<&CPellanWinPopup::trackRight>},
    {kIidPopupMenuProps,  4,  PopupInteger<&CPellanWinPopup::alignment>},
    {kIidMenuBarProps,    0,  BarReference<CPellanWinMenuBar::kEditCutMenu>},
    {kIidMenuBarProps,    1,  BarReference<CPellanWinMenuBar::kEditCopyMenu>},
    {kIidMenuBarProps,    2,  BarReference<CPellanWinMenuBar::kEditPasteMenu>},
    {kIidMenuBarProps,    3,  BarReference<CPellanWinMenuBar::kEditUndoMenu>},
    {kIidMenuBarProps,    4,  BarReference<CPellanWinMenuBar::kWindowMenu>},
};
// One block of names, each ended by a zero. The literals are kept apart because "\0" followed
// directly by the digit 1 would be read as the single octal character \01.
constexpr char kAlignmentNames[] = "0 - Center\0" "1 - Left\0" "2 - Right\0";
// clang-format on

// ---- construction ----

void CheckArguments(uint32_t argc) {
  // Must run before a constructor touches args[0], which exists only once argc is at least 1. One
  // or two arguments pass; a third raises 59.
  if (argc == 0) ThrowRuntimeError(58, u"1");
  if (argc > 2) ThrowRuntimeError(59, u"2");
}

// Any other type gives null, which the constructors then refuse as a missing parent.
ISupports* ObjectArgument(const CVar& value) { return value.type == kTypeObject ? value.GetObject() : nullptr; }

// The name argument's text, empty when there is none.
std::u16string NameArgument(uint32_t argc, CVar* const* args) {
  // A second argument that is not text is taken as no name and raises nothing here.
  if (argc < 2 || !args[1]->Is(kFlagCharacter)) return {};
  return std::u16string(args[1]->View());
}

CDefWind* FormWindowOf(ISupports* object) {
  auto* container = object ? QueryAs<IControlContainer>(object, kIidFormWindow) : nullptr;
  return container ? container->FormWindow() : nullptr;
}

IControlContainer* ContainerOfForm(ISupports* object) {
  // The container itself is needed beside its window, since GenerateComponentName takes it to find
  // a name.
  return object ? QueryAs<IControlContainer>(object, kIidFormWindow) : nullptr;
}

// The fields every item made from a program takes: its form, name, command
// id and the text its name gives until the program sets one.
void ConstructItem(CPellanWinMenu* item, CDefWind* form, uint16_t nameId) {
  item->SetForm(form);
  item->nameId = nameId;
  if (form)
    item->commandId = form->RunMode() ? form->NextFormMenuId() : -1;
  else if (FrameMenu())
    item->commandId = NextFrameMenuId();
  // An id with the high bit set is not looked up in the name table; the item starts with the text
  // "MENU".
  if (nameId & 0x8000) {
    item->text = u"MENU";
  } else {
    std::u16string name = NameTableText(nameId);
    // Cut to 80 characters first, then cased: the name FILEMENU gives the text "Filemenu". An
    // empty name leaves the text empty, and the test before text[0] keeps the first letter from
    // being read there.
    if (name.size() > kMaxItemText) name.resize(kMaxItemText);
    item->text = LowerText(name);
    if (!item->text.empty()) item->text[0] = UpperText(item->text.substr(0, 1))[0];
  }
}

// Whether a form shows its menu now: not while its menuFile runs, nor when
// it is an MDI child other than the frame's active one.
bool FormShowsMenu(CDefWind* form) {
  if (MenusOf(form).loadingMenuFile) return false;
  // A form whose window is not made yet, or which is no child window, counts as showing. With two
  // MDI children open, an item added to the inactive one changes its tree but not the bar on
  // screen.
  if (!form->hwnd || !(form->GetStyle() & WS_CHILD)) return true;
  CMDIFrameWnd* frame = MainFrame();
  return !frame || static_cast<CWnd*>(frame->MDIGetActive()) == form;
}

// The object becomes the member of its parent; the creator's reference is
// the result's.
void Finish(CVar& result, ISupports* object, ISupports* parent, uint16_t nameId, bool member) {
  if (member) SetObjectMember(parent, object, nameId);
  result.SetObject(object);
  // Let go last, once the parent and the result have been given the object, so that it cannot
  // vanish between the two steps.
  if (member) object->Release();
}

// The frame's old menu gives up its member of the frame's object.
void DropFrameMember(CPellanWinMenu* old) {
  if (!old) return;
  // An old menu with id 0xFFFF, or with an id that has no text, leaves the frame's object as it
  // is.
  if (const char16_t* name = old->nameId != 0xFFFF ? NameTableText(old->nameId) : nullptr)
    ClearMemberByName(FrameWindowObject(), name);
}

}  // namespace

void NativeNewMenu(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArguments(argc);
  ISupports* parentObject = ObjectArgument(*args[0]);
  // The frame is tested first, then a menu item, then a form. At most one of the three is set, and
  // the branches below rely on it; a parent that is none of them raises 188.
  const bool forFrame = parentObject && parentObject == FrameWindowObject();
  auto* parentProps = !forFrame && parentObject ? QueryAs<IMenuProps>(parentObject, kIidMenuProps) : nullptr;
  CPellanWinMenu* parentItem = parentProps ? parentProps->MenuItem() : nullptr;
  CDefWind* formRoot = !forFrame && !parentItem ? FormWindowOf(parentObject) : nullptr;
  if (!forFrame && !parentItem && !formRoot) ThrowRuntimeError(188);
  const std::u16string given = NameArgument(argc, args);
  // The name is settled before the item is made, so an error raised here leaves no half-built item
  // behind. A generated name gives the item an id and a text but does not make it a member of its
  // parent.
  const uint16_t nameId = !given.empty() ? EnsureNewMemberName(parentObject, given)
                                         : InternNameString(UniqueMemberName(parentObject, u"MENU"));

  auto* item = new CPellanWinMenu();
  // Taken over from the parent item, so a whole tree shares one form; in the frame's tree it is
  // null.
  CDefWind* form = parentItem ? parentItem->form : formRoot;
  ConstructItem(item, form, nameId);
  if (forFrame) {
    // Has to come before SetFrameMenu, after which FrameMenu() answers the new item, and before
    // Finish: the member is cleared by name, so with equal names a later call would take out the
    // new menu.
    DropFrameMember(FrameMenu());
    SetFrameMenu(item);
  } else if (formRoot) {
    FormMenus& menus = MenusOf(formRoot);
    // The old root loses its items before the form's pointer to it is overwritten.
    if (menus.root) menus.root->DeleteDescendants();
    menus.root = item;
  } else {
    parentItem->AppendChild(item);
    // A form left without a root takes this tree's (never a popup's).
    if (form && !MenusOf(form).root && !item->InsidePopup()) MenusOf(form).root = item->Root();
  }
  ISupports* object = item->GetDispatchBag(true);
  if (form && !item->InsidePopup() && FormShowsMenu(form)) UpdateMenuBar(form);
  // An item below the frame's menu has no form, so the test is whether its topmost ancestor is the
  // frame's menu. A tree that hangs elsewhere leaves the frame alone.
  if (!form && FrameMenu() && item->Root() == FrameMenu()) InstallFrameMenu();
  // Without a name the object is no member: its creator's reference keeps it.
  Finish(result, object, parentObject, nameId, !given.empty());
}

void NativeNewMenuBar(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArguments(argc);
  ISupports* parentObject = ObjectArgument(*args[0]);
  const bool forFrame = parentObject && parentObject == FrameWindowObject();
  const std::u16string given = NameArgument(argc, args);
  CDefWind* form = nullptr;
  uint16_t nameId = 0;
  if (forFrame) {
    std::u16string name = given;
    if (name.empty()) {
      // With the counter at 12 the bar is named MENU12. This uses up an id, and ConstructItem
      // takes another one if a frame menu already exists.
      const std::string digits = std::to_string(NextFrameMenuId());
      name = u"MENU" + std::u16string(digits.begin(), digits.end());
    }
    nameId = InternNameString(name);
  } else {
    IControlContainer* container = ContainerOfForm(parentObject);
    form = container ? container->FormWindow() : nullptr;
    // Raised before the bar is made, so a parent that is not a form changes nothing.
    if (!form) ThrowRuntimeError(391);
    nameId = !given.empty() ? EnsureNewMemberName(parentObject, given)
                            : GenerateComponentName(u"MENUBAR", container, nullptr);
  }
  auto* bar = new CPellanWinMenuBar();
  ConstructItem(bar, form, nameId);
  ISupports* object = bar->GetDispatchBag(true);
  if (forFrame) {
    if (CPellanWinMenu* old = FrameMenu()) {
      // The old bar's member goes while FrameMenu() still answers that bar, and before Finish
      // enters the new one, possibly under the same name.
      DropFrameMember(old);
      old->DeleteDescendants();
    }
    SetFrameMenu(bar);
  } else {
    FormMenus& menus = MenusOf(form);
    if (menus.root) menus.root->DeleteDescendants();
    menus.root = bar;
    // For an MDI child that is not active the bar is only stored as the root here.
    if (FormShowsMenu(form)) UpdateMenuBar(form);
  }
  // Unlike a Menu, a bar becomes a member even under a generated name.
  Finish(result, object, parentObject, nameId, true);
}

void NativeNewPopup(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArguments(argc);
  ISupports* parentObject = ObjectArgument(*args[0]);
  // The frame's object is left out on purpose, so it ends in error 188 like any parent that is not
  // a form.
  IControlContainer* container =
      parentObject && parentObject != FrameWindowObject() ? ContainerOfForm(parentObject) : nullptr;
  CDefWind* form = container ? container->FormWindow() : nullptr;
  if (!form) ThrowRuntimeError(188);
  const std::u16string given = NameArgument(argc, args);
  const uint16_t nameId = !given.empty() ? EnsureNewMemberName(parentObject, given)
                                         : GenerateComponentName(u"POPUP", container, nullptr);
  // The popup is not made the form's root and the shown bar is not updated: it is tied to the form
  // through its form field and its membership alone.
  auto* popup = new CPellanWinPopup();
  ConstructItem(popup, form, nameId);
  ISupports* object = popup->GetDispatchBag(true);
  Finish(result, object, parentObject, nameId, true);
}

CPellanWinMenu* NewDesignerMenuItem(ISupports* designerItem, DesignerMenuKind kind) {
  static int32_t designerNameCounter = 1;
  CPellanWinMenu* item = kind == DesignerMenuKind::kPopup     ? new CPellanWinPopup()
                         : kind == DesignerMenuKind::kMenuBar ? static_cast<CPellanWinMenu*>(new CPellanWinMenuBar())
                                                              : new CPellanWinMenu();
  item->designerItem = designerItem;
  // One counter serves the three kinds and never goes back: a bar made first is menu1 and a popup
  // after it menu2. The item gets no form, command id or text here.
  const std::string number = std::to_string(designerNameCounter++);
  item->nameId = InternNameString(u"menu" + std::u16string(number.begin(), number.end()));
  return item;
}

void RegisterMenuClasses() {
  static bool registered = false;
  if (registered) return;
  // Later calls return at once, so the tables are entered a single time.
  registered = true;
  AddMemberRecords(kMenuRows, std::size(kMenuRows));
  for (const OperationRow& row : kOperations) RegisterInterfaceOperation(row.interfaceNumber, row.operation, row.entry);
  SetFrameMenuRouter({RouteFrameMenuCommand, InitFrameMenu, SelectFrameMenuItem, PressFrameMnemonic,
                      FrameMenuCommandState});
  // The names hold zeros, so the length is given outright: 11 + 9 + 10 = 30 bytes. The 1 taken off
  // is the zero the compiler adds at the end.
  RegisterTextResource(kAlignmentTexts, std::string(kAlignmentNames, sizeof kAlignmentNames - 1));
  SetClassMembers(kClassMenu, kMenuMembers, kMenuMethods);
  SetClassMembers(kClassPopup, kPopupMembers, kPopupMethods);
  SetClassMembers(kClassMenuBar, kMenuBarMembers, kMenuMethods);
  constexpr uint16_t kConstructor = static_cast<uint16_t>(kRoutineConstructor | kRoutinePassedFlag);
  RegisterClassName({u"MENU::MENU", NativeNewMenu, kConstructor, 4, kNativeVariadic});
  RegisterClassName({u"MENUBAR::MENUBAR", NativeNewMenuBar, kConstructor, 4, kNativeVariadic});
  RegisterClassName({u"POPUP::POPUP", NativeNewPopup, kConstructor, 4, kNativeVariadic});
}

}  // namespace vorn
