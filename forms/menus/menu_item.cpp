/*
 * Keeps a tree of menu items, turns it into Windows menus, and carries property changes and chosen
 * commands between the two. An item starts out holding its own reference; once its language object
 * is made, that object holds the item, and releasing the object is what lets the item go.
 * BuildWindowsMenu records each submenu's handle so that FindById and the accessors can address
 * popups as well as commands. Setters store the value first, then change the live menu in place or
 * have it built again. Moving, renaming and destroying an item also keep the owner's member of
 * that name in step with the tree.
 */
#include "forms/menus/menu_item.h"

#include <algorithm>

#include "forms/core/control_names.h"
#include "engine/builtins/key_labels.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/frame_window_object.h"
#include "engine/objects/property_bag.h"
#include "forms/menus/check_mark_bitmaps.h"
#include "forms/menus/form_menu_services.h"
#include "forms/menus/menu_owners.h"
#include "forms/menus/menu_bar.h"
#include "forms/menus/popup_menu.h"
#include "forms/core/form_window_services.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

// The display text of a shortcut is at most 33 characters.
constexpr size_t kShortcutTextSize = 34;

// Windows handles carry 32 significant bits, so the narrowed handle still identifies the submenu
// and can be compared with a command id.
int32_t IdOf(HMENU menu) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(menu)); }

// Without either bitmap the call is skipped and the entry keeps the system's own marks.
void SetCheckMarks(HMENU menu, int position, const CPellanWinMenu* item) {
  if (item->uncheckedBitmap.empty() && item->checkedBitmap.empty()) return;
  SetMenuItemBitmaps(menu, static_cast<UINT>(position), MF_BYPOSITION, CheckMarkImage(item->uncheckedBitmap),
                     CheckMarkImage(item->checkedBitmap));
}

// An object with no member container counts as released, so callers need only one test before they
// look up members.
bool ObjectReleased(ISupports* object) {
  IBDispatch* members = GetMemberContainer(object);
  return !members || members->IsReleased();
}

// A bag without members of its own holds no item: so is a parent that
// emptied itself on its way out, whose release of the item brought it here
// (a lookup there would raise an error inside a destructor).
bool HoldsNoMembers(ISupports* object) {
  ISupports* self = object->QueryInterface(kIidBag);
  auto* bag = self ? static_cast<CBDispatchBag*>(static_cast<CSupports*>(self)) : nullptr;
  return bag && bag->SlotCount() == 0;
}

// The member of that name goes from the object when it holds the item's
// own object (a member the program gave the name since is left alone).
void ClearMember(ISupports* object, uint16_t nameId, ISupports* held) {
  // 0xFFFF stands for "no name". The released and empty tests must come before the lookup, which
  // can raise an error.
  if (!object || nameId == 0xFFFF || ObjectReleased(object) || HoldsNoMembers(object)) return;
  const char16_t* name = NameTableText(nameId);
  if (!name) return;
  CVar value;
  value.MakeEmpty();
  const bool found = GetMemberByName(object, name, value);
  const bool holds = found && value.type == kTypeObject && value.GetObject() == held;
  // The comparison is made while the value still holds the object; after this line only the flag
  // is used.
  value.Release();
  if (holds) ClearMemberByName(object, name);
}

}  // namespace

// The menus answer the form core once there is a menu.
CPellanWinMenu::CPellanWinMenu() { RegisterFormMenus(); }

// Teardown order matters: the item leaves its parent or form first, then its children go, then its
// name, then the shown menu is rebuilt. The form pointer is needed by nearly every step, so it is
// dropped last.
CPellanWinMenu::~CPellanWinMenu() {
  // The high count keeps paired AddRef and Release calls made during teardown from reaching zero
  // and starting a second destruction.
  refCount_ = 10000;
  destroying_ = true;
  ReleaseCheckMarkImage(checkedBitmap);
  ReleaseCheckMarkImage(uncheckedBitmap);
  // RemoveChild below clears the parent field, so the parent and the root are noted while they can
  // still be reached.
  CPellanWinMenu* const oldParent = parent;
  // The tree that shows this item is built again afterwards, unless all of
  // it goes.
  CPellanWinMenu* const root = parent ? Root() : nullptr;
  if (parent) {
    parent->RemoveChild(this);
  } else if (form && MenusOf(form).root == this) {
    RemoveMenuBar(form);
  }
  if (form) ForgetMenuItem(form, this);
  // Works on a copy because releasing a child can change the list. Each child's parent is cleared
  // first, so its own destructor neither calls back into this half-destroyed item nor rebuilds a
  // menu.
  const std::vector<CPellanWinMenu*> list = children;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    (*it)->parent = nullptr;
    (*it)->ReleaseMenu();
  }
  children.clear();
  // The member that names the item goes from its parent's object, unless
  // the parent goes as well.
  if (oldParent) {
    if (!oldParent->destroying_) ClearMember(oldParent->dispatch_, nameId, dispatch_);
  } else if (nameResolved || form || frameMenu) {
    // A root item is a member of the frame's object or of its form's object; with neither, the
    // owner is null and ClearMember does nothing.
    ISupports* owner = frameMenu ? FrameWindowObject() : form ? form->LanguageObject() : nullptr;
    ClearMember(owner, nameId, dispatch_);
  }
  if (root && !root->destroying_) {
    if (form && LiveMenu()) UpdateMenuBar(form);
    if (!form && root == FrameMenu()) InstallFrameMenu();
  }
  if (FrameMenu() == this) SetFrameMenu(nullptr);
  // Takes the item off the form's item list and gives back its reference on the window.
  SetForm(nullptr);
}

// The item holds a reference on its form's window, while the form's list holds the bare item
// pointer. The new window is referenced before the old one is released, and the same window again
// is a no-op.
void CPellanWinMenu::SetForm(CDefWind* window) {
  if (window == form) return;
  if (window) {
    window->AddRef();
    MenusOf(window).items.push_back(this);
  }
  CDefWind* old = form;
  form = window;
  if (old) {
    std::erase(MenusOf(old).items, this);
    old->Release();
  }
}

// Pointers to the item's own interfaces are returned without adding a reference. The casts pick
// the matching base subobject, so a new interface needs its own cast here.
ISupports* CPellanWinMenu::QueryInterface(int id) {
  switch (id) {
    case kIidMenuProps:
    case kIidMenuObject: return static_cast<IMenuProps*>(this);
    case kIidRunMode: return static_cast<IRunMode*>(this);
    case kIidGetFormObj: return static_cast<IGetFormObj*>(this);
    case kIidKey: return static_cast<IKey*>(this);
    case kIidQueryStream: return static_cast<IQueryStream*>(this);
    case kIidStreamInstance: return static_cast<IStreamInstance*>(this);
    case kIidMenuContainer: return static_cast<IMenuContainer*>(this);
    case kIidFinalStream:
    case kIidDesignSurface: return designerItem ? designerItem->QueryInterface(id) : nullptr;
    default: return nullptr;
  }
}

// ---- kinds and the tree ----

bool CPellanWinMenu::InsidePopup() {
  // The item itself counts, so a popup without a parent is already inside one.
  for (CPellanWinMenu* item = this; item; item = item->parent)
    if (item->AsPopup()) return true;
  return false;
}

CPellanWinMenu* CPellanWinMenu::Root() {
  CPellanWinMenu* item = this;
  while (item->parent) item = item->parent;
  return item;
}

// Sets only the two links: no reference is taken, the form is not set, and an earlier parent must
// have been left beforehand.
void CPellanWinMenu::AppendChild(CPellanWinMenu* child) {
  child->parent = this;
  children.push_back(child);
}

// Only unlinks; releasing the child is up to the caller.
void CPellanWinMenu::RemoveChild(CPellanWinMenu* child) {
  std::erase(children, child);
  if (child->parent == this) child->parent = nullptr;
}

// Each child is unlinked before its own subtree is deleted, so nothing released here still points
// up at this item. The loop runs over a copy, last child first.
void CPellanWinMenu::DeleteDescendants() {
  const std::vector<CPellanWinMenu*> list = children;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    CPellanWinMenu* child = *it;
    RemoveChild(child);
    child->DeleteDescendants();
    // Straight away, without releasing the language object first: the
    // object stays with whoever holds it and reads as released.
    if (child->dispatch_) {
      if (IBDispatch* members = GetMemberContainer(child->dispatch_))
        members->ReleaseObject();
      else
        child->Release();
    } else {
      child->Release();
    }
  }
}

ISupports* CPellanWinMenu::NewDispatchObject() {
  CAutoDispatch* object = NewBuiltinObject(kClassMenu, static_cast<CSupports*>(this));
  return static_cast<CBDispatchBag*>(object)->Self();
}

// With create false the result is null until an object exists. The object is made before the
// item's first reference is dropped; the other way round the item could be gone before anything
// held it.
ISupports* CPellanWinMenu::GetDispatchBag(bool create) {
  if (!dispatch_ && create) {
    dispatch_ = NewDispatchObject();
    // The language object holds the item from now on.
    CSupports::Release();
  }
  return dispatch_;
}

// Tests the item, then its children from last to first, each with its whole subtree. If two
// sibling leaves both have id 5, the later one is returned.
CPellanWinMenu* CPellanWinMenu::FindById(CPellanWinMenu* item, int32_t id) {
  if (!item) return nullptr;
  if (item->commandId == id || item->submenuHandle == id) return item;
  for (auto it = item->children.rbegin(); it != item->children.rend(); ++it)
    if (CPellanWinMenu* found = FindById(*it, id)) return found;
  return nullptr;
}

std::u16string CPellanWinMenu::ShortcutDisplayText() const {
  return shortCut.empty() ? std::u16string() : ParseShortcutText(shortCut, kShortcutTextSize);
}

// The position counter must advance once per child, separators included, because check marks and
// the enabled state are set by position.
void CPellanWinMenu::BuildWindowsMenu(CPellanWinMenu* item, HMENU menu) {
  CPellanWinMenuBar* bar = item->AsMenuBar();
  // The bar's window menu item is built as a popup even when it is a leaf, so that it has a
  // submenu.
  const CPellanWinMenu* windowItem = bar ? bar->ReferenceItem(CPellanWinMenuBar::kWindowMenu) : nullptr;
  // Entries directly on a parentless bar show no shortcut text; entries in a submenu or a popup
  // do.
  const bool withShortcuts = item->parent || item->InsidePopup();
  int position = 0;
  for (CPellanWinMenu* child : item->children) {
    // Read through the accessor and not the field, since it answers 0 for entries on the bar
    // itself.
    const UINT flags = child->Checked(0, false) ? MF_CHECKED : MF_UNCHECKED;
    if (child->IsLeaf() && child != windowItem) {
      if (child->separator) {
        AppendMenuW(menu, MF_SEPARATOR, static_cast<UINT_PTR>(child->commandId), u"");
      } else {
        std::u16string text = child->text;
        const std::u16string shortcut = child->ShortcutDisplayText();
        if (!shortcut.empty() && withShortcuts) text += u"\t" + shortcut;
        AppendMenuW(menu, flags | MF_STRING, static_cast<UINT_PTR>(child->commandId), text.c_str());
        SetCheckMarks(menu, position, child);
      }
      // By position, so that the right entry is hit even if two items share a command id.
      EnableMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | (child->enabled ? MF_ENABLED : MF_GRAYED));
    } else {
      HMENU popup = CreatePopupMenu();
      BuildWindowsMenu(child, popup);
      AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), child->text.c_str());
      // The entry was appended with this handle in the id's place, so Enabled and FindById can
      // find the submenu by it. A later build replaces the value.
      child->submenuHandle = IdOf(popup);
      SetCheckMarks(menu, position, child);
    }
    ++position;
  }
}

void CPellanWinMenu::RegisterShortcuts(CPellanWinMenu* item, CDefWind* form) {
  for (auto it = item->children.rbegin(); it != item->children.rend(); ++it) {
    CPellanWinMenu* child = *it;
    // Zero means there is no shortcut. With the flag added, a plain S, 0x53, is registered as
    // 0x153; other keys keep their code.
    if (uint16_t key = ShortcutKeyCode(child->shortCut)) {
      // The form's key dispatch gives every letter the Shift flag.
      if ((key & 0xFF) >= u'A' && (key & 0xFF) <= u'Z') key |= 0x100;
      form->SetShortcut(key, 1, child->commandId);
    }
    if (!child->IsLeaf()) RegisterShortcuts(child, form);
  }
}

// The result says whether the id belongs to this tree, not whether a handler ran: a disabled item
// still gives 1. Event 41 goes to an enabled item only, while event 47 follows in either case if
// there is a target.
int CPellanWinMenu::OnCommand(CPellanWinMenu* root, int32_t id) {
  CDefWind* form = root->form;
  // Handlers may release the form or the item, so both language objects are held until the
  // function returns.
  ObjectHold holdForm(form ? form->LanguageObject() : nullptr);
  // The bar's edit items act on the focused control first.
  if (form) DispatchEditMenuCommand(form, id);
  CPellanWinMenu* item = FindById(root, id);
  const bool found = item != nullptr;
  ISupports* itemObject = nullptr;
  ObjectHold holdItem(item ? item->GetDispatchBag(true) : nullptr);
  if (item && item->enabled) {
    itemObject = item->GetDispatchBag(true);
    FireEvent41(itemObject);
  }
  // Event 47 goes to the form's object; for a menu without a form, to the active MDI child if it
  // is a form, and otherwise to the enabled item itself.
  ISupports* target = nullptr;
  if (form) {
    target = form->LanguageObject();
  } else if (CMDIFrameWnd* frame = MainFrame()) {
    if (CMDIChildWnd* child = frame->MDIGetActive())
      if (auto* window = dynamic_cast<CDefWind*>(child))
        if (ISupports* object = window->LanguageObject(); object && object->QueryInterface(kIidFormProps))
          target = object;
  }
  if (!target) target = itemObject;
  if (target) FireEvent47(target, id);
  return found ? 1 : 0;
}

// Without a language object the item's own reference is dropped directly. With one, the object is
// released instead, since it is what holds the item. The item may be destroyed by then, so no
// field is read afterwards.
int CPellanWinMenu::ReleaseMenu() {
  if (!dispatch_) {
    CSupports::Release();
    return 1;
  }
  if (!parent) {
    // Descendants first, deepest and last first.
    while (!children.empty()) {
      CPellanWinMenu* child = children.back();
      child->ReleaseMenu();
      // A child that outlives its release is still in the list and must be unlinked, or the loop
      // would never end. One that was destroyed has already removed itself, so its pointer is only
      // compared.
      if (!children.empty() && children.back() == child) RemoveChild(child);
    }
  }
  if (IBDispatch* members = GetMemberContainer(dispatch_)) {
    // Must come before ReleaseObject, which can destroy the item and with it the form field.
    if (form) ForgetMenuItem(form, this);
    members->ReleaseObject();
  } else {
    CSupports::Release();
  }
  return 1;
}

// ---- the owning form ----

int CPellanWinMenu::RunMode() {
  // Items without a form, and forms that do not answer the interface, count as running.
  if (!form) return 1;
  // The form's object knows whether its handlers may run; the window alone
  // only while it has none.
  ISupports* formObject = form->LanguageObject();
  auto* owner = QueryAs<IGetFormObj>(formObject ? formObject : form->Supports(), kIidGetFormObj);
  return owner ? owner->RunMode() : 1;
}

ISupports* CPellanWinMenu::GetFormObject() { return form ? form->LanguageObject() : nullptr; }

// Zero-based place among the siblings: the third child gives 2. A root gives 0, just as a first
// child does.
int32_t CPellanWinMenu::KeyValue() {
  if (!parent) return 0;
  const auto& list = parent->children;
  return static_cast<int32_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

// Finds the menu Windows is showing for this item, or null if there is none to change in place. A
// child-window form has no bar of its own, so the frame's menu is used; an item without a form
// qualifies only if its root is the frame's menu.
HMENU CPellanWinMenu::LiveMenu() {
  if (form) {
    if (!form->hwnd) return nullptr;
    if (form->GetStyle() & WS_CHILD) {
      CMDIFrameWnd* frame = MainFrame();
      return frame && frame->hwnd ? GetMenu(frame->hwnd) : nullptr;
    }
    return GetMenu(form->hwnd);
  }
  if (designerItem) return nullptr;
  CMDIFrameWnd* frame = MainFrame();
  return frame && frame->hwnd && FrameMenu() && Root() == FrameMenu() ? GetMenu(frame->hwnd) : nullptr;
}

// Windows does not repaint a visible bar by itself when its menu changes.
void CPellanWinMenu::RedrawMenuBar() {
  if (form && form->hwnd && !(form->GetStyle() & WS_CHILD)) {
    DrawMenuBar(form->hwnd);
  } else if (CMDIFrameWnd* frame = MainFrame(); frame && frame->hwnd) {
    DrawMenuBar(frame->hwnd);
  }
}

void CPellanWinMenu::UpdateFormMenu() {
  if (form)
    UpdateMenuBar(form);
  else if (!designerItem && FrameMenu() && Root() == FrameMenu())
    InstallFrameMenu();
}

// ---- the accessors ----

int32_t CPellanWinMenu::Id(int32_t value, bool set) {
  if (set) {
    // The id is built into the native entry, so a new one takes effect there through a rebuild.
    commandId = value;
    UpdateFormMenu();
  }
  return commandId;
}

int32_t CPellanWinMenu::Enabled(int32_t value, bool set) {
  if (!set) return enabled;
  // Any nonzero value is stored as 1, so setting -1 reads back as 1.
  enabled = value ? 1 : 0;
  // A submenu's entry carries its handle where a leaf has its command id.
  const UINT id = static_cast<UINT>(IsLeaf() ? commandId : submenuHandle);
  const UINT state = MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED);
  if (form) {
    if (form->hwnd) {
      if (HMENU live = LiveMenu())
        EnableMenuItem(live, id, state);
      else
        UpdateFormMenu();
      RedrawMenuBar();
    }
  } else if (HMENU live = LiveMenu()) {
    EnableMenuItem(live, id, state);
  }
  return enabled;
}

int32_t CPellanWinMenu::Checked(int32_t value, bool set) {
  if (set) {
    checked = value ? 1 : 0;
    const UINT state = MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED);
    if (form) {
      if (HMENU live = LiveMenu())
        CheckMenuItem(live, static_cast<UINT>(commandId), state);
      else
        UpdateFormMenu();
    } else if (HMENU live = LiveMenu()) {
      CheckMenuItem(live, static_cast<UINT>(commandId), state);
    }
  }
  // Roots, and entries directly on a root that is not a popup, read as unchecked whatever was
  // stored. In a bar with File and Open below it, File gives 0 and Open gives its stored value.
  if (!parent) return 0;
  if (!parent->parent && !parent->AsPopup()) return 0;
  return checked;
}

std::u16string CPellanWinMenu::Text(const std::u16string& value, bool set) {
  if (set) {
    text = value;
    if (form) {
      HMENU live = LiveMenu();
      // Only a leaf can be addressed by its command id; a submenu, or an item with no live menu,
      // goes through a rebuild.
      if (live && IsLeaf()) {
        // The tab and shortcut are added to a copy, so the stored text, which the accessor
        // returns, stays without them.
        std::u16string shown = text;
        const std::u16string shortcut = ShortcutDisplayText();
        if (!shortcut.empty()) shown += u"\t" + shortcut;
        ModifyMenuW(live, static_cast<UINT>(commandId), MF_BYCOMMAND | MF_STRING | (enabled ? 0 : MF_GRAYED),
                    static_cast<UINT_PTR>(commandId), shown.c_str());
        RedrawMenuBar();
      } else {
        UpdateFormMenu();
      }
    } else {
      // The frame's bar shows the new text too (it would keep the old one
      // until its menu is next built).
      UpdateFormMenu();
    }
  }
  return text;
}

std::u16string CPellanWinMenu::ShortCut(const std::u16string& value, bool set) {
  if (set) {
    // Checked before anything is stored. An empty text skips the check and removes the shortcut.
    if (!value.empty()) ParseKeyLabel(value, false);  // 323 with the text; the old one stays
    shortCut = value;
    // An open form's key map follows at once: the old key runs the item no
    // more. The frame's menu is built again with its keys.
    if (form && form->hwnd) RegisterFormMenuKeys(form);
    else if (!form) UpdateFormMenu();
  }
  return shortCut;
}

// Setting only stores the value, which the next build reads. An item that is not a leaf reads as 0
// but keeps what was stored.
int32_t CPellanWinMenu::Separator(int32_t value, bool set) {
  if (set) separator = value ? 1 : 0;
  return IsLeaf() ? separator : 0;
}

std::u16string CPellanWinMenu::CheckedBitmap(const std::u16string& value, bool set) {
  if (set) {
    // The new image is acquired before the old one is released, so setting the same name again
    // never lets the image go in between. If acquiring raises an error, the old name is still in
    // place.
    AcquireCheckMarkImage(value);
    ReleaseCheckMarkImage(checkedBitmap);
    checkedBitmap = value;
  }
  return checkedBitmap;
}

std::u16string CPellanWinMenu::UncheckedBitmap(const std::u16string& value, bool set) {
  if (set) {
    AcquireCheckMarkImage(value);
    // Balances the acquire of the name held so far; the destructor does the same for the last one.
    ReleaseCheckMarkImage(uncheckedBitmap);
    uncheckedBitmap = value;
  }
  return uncheckedBitmap;
}

// The order decides the owner: the frame comes first, then the parent item, and the form only for
// an item without a parent.
ISupports* CPellanWinMenu::ParentObject() {
  if (frameMenu) return FrameWindowObject();
  if (parent) return parent->GetDispatchBag(true);
  if (form) return form->LanguageObject();
  return nullptr;
}

// Gives the sibling after this one and wraps at the end: among A, B and C, B gives C and C gives
// A. An only child or a root gives itself.
ISupports* CPellanWinMenu::Before() {
  if (!parent) return GetDispatchBag(true);
  const auto& list = parent->children;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || ++it == list.end()) it = list.begin();
  return (*it)->GetDispatchBag(true);
}

// All checks come before the first change, so a refused target leaves the item where it was. A
// target that is neither a menu nor a form raises 188.
ISupports* CPellanWinMenu::SetParentObject(ISupports* target) {
  if (!target) ThrowRuntimeError(143);
  auto* asMenu = QueryAs<IMenuProps>(target, kIidMenuProps);
  CPellanWinMenu* newParent = asMenu ? asMenu->MenuItem() : nullptr;
  CDefWind* newForm = nullptr;
  if (!newParent) {
    auto* container = QueryAs<IControlContainer>(target, kIidFormWindow);
    newForm = container ? container->FormWindow() : nullptr;
    if (!newForm) ThrowRuntimeError(188);
  }
  for (CPellanWinMenu* up = newParent; up; up = up->parent)
    if (up == this) ThrowRuntimeError(188);  // an item cannot move below itself
  ISupports* oldObject = ParentObject();
  // Keeps the old owner's object alive until its member has been cleared near the end.
  ObjectHold holdOld(oldObject);
  // The item's name is the member that holds it (an assignment named it
  // after it was made), so that it goes to the new parent under that name
  // and does not stay behind under the one it was made with.
  if (!nameResolved && oldObject) Name({}, false);
  CDefWind* oldForm = form;
  if (parent) {
    parent->RemoveChild(this);
  } else if (form && MenusOf(form).root == this) {
    RemoveMenuBar(form);
    UpdateMenuBar(form);
  }
  ISupports* self = GetDispatchBag(true);
  const std::u16string name = NameText();
  const uint16_t memberId = name.empty() ? 0xFFFF : nameId;
  ISupports* newObject = nullptr;
  if (newParent) {
    // Linking comes before the member is set and the form is changed; the item was unlinked from
    // its old parent above.
    newParent->AppendChild(this);
    newObject = newParent->GetDispatchBag(true);
    if (memberId != 0xFFFF) SetObjectMember(newObject, self, memberId);
    if (oldForm != newParent->form) {
      if (oldForm) UpdateMenuBar(oldForm);
      SetForm(newParent->form);
    }
  } else {
    SetForm(newForm);
    newObject = newForm->LanguageObject();
    if (memberId != 0xFFFF && newObject) SetObjectMember(newObject, self, memberId);
  }
  // The old member goes only after the new one holds the object, as it may have been the last
  // holder. With an unchanged owner this is skipped, since it would remove the member just set.
  if (oldObject && oldObject != newObject) ClearMember(oldObject, memberId, self);
  UpdateFormMenu();
  return newObject;
}

std::u16string CPellanWinMenu::NameText() const {
  if (nameId == 0xFFFF) return {};
  const char16_t* name = NameTableText(nameId);
  return name ? name : u"";
}

std::u16string CPellanWinMenu::Name(const std::u16string& value, bool set) {
  // The name is looked up once, on first use: it is the owner's member that holds this item's
  // object, or "root" if there is none. After that the stored id is used.
  if (!nameResolved) {
    ISupports* owner = ParentObject();
    const int32_t held = owner && dispatch_ ? FindPropertyNameOfObject(owner, dispatch_) : -1;
    const char16_t* found = held >= 0 ? NameTableText(static_cast<uint16_t>(held)) : nullptr;
    nameId = InternNameString(found && *found ? std::u16string_view(found) : std::u16string_view(u"root"));
    nameResolved = 1;
  }
  if (set) {
    if (!IsIdentifier(value.c_str())) ThrowRuntimeError(105, value);
    // Compared in upper case, so naming an item OPEN "Open" changes nothing and does not raise the
    // error for a taken name.
    if (UpperText(value) != NameText()) {
      if (ISupports* owner = ParentObject()) {
        const uint16_t newId = EnsureNewMemberName(owner, value);  // 145 when taken
        // The new member is set before the old one is cleared, so the object is held throughout
        // the renaming.
        SetObjectMember(owner, GetDispatchBag(true), newId);
        ClearMember(owner, nameId, dispatch_);
        nameId = newId;
      } else {
        nameId = InternNameString(value);
      }
    }
  }
  return NameText();
}

// A separator or an item without text shows its name instead. For example, "&Save As" becomes
// "save as".
std::u16string CPellanWinMenu::DisplayName() {
  std::u16string shown = separator || text.empty() ? NameText() : text;
  std::erase(shown, u'&');
  return LowerText(shown);
}

// For kinds other than 0 and 1 the caller's string is left as it was.
void CPellanWinMenu::DescribeItem(std::u16string& out, int kind, const std::u16string& className) {
  if (kind == 0) out = u"parameter formObj";
  if (kind == 1) out = u"new " + className + u"(formObj, \"root\")";
}

}  // namespace vorn
