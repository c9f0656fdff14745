/*
 * Connects a form window to its menus: edit commands go to the current control, keys and command
 * ids go to the menu item that owns them, and the form core reaches this through one registered
 * service object. Shortcut work starts from the form's own root, or the frame's menu when the form
 * has none, and then turns to the popup menu fetched from the form face. RegisterFormMenuKeys
 * fills the key map, and DispatchMenuShortcut later leads an id back to its item. A handler may
 * change the menus in between, so the root is read again after it.
 */
#include "forms/menus/form_menu_services.h"

#include "app/status_bar.h"
#include "engine/objects/events.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "forms/core/form_key_actions.h"
#include "forms/core/form_window_base.h"
#include "forms/core/form_window_services.h"
#include "forms/menus/menu_bar.h"
#include "forms/menus/menu_item.h"
#include "forms/menus/menu_owners.h"
#include "forms/menus/popup_menu.h"
#include "forms/services/form_face.h"
#include "forms/services/form_menus.h"
#include "host/framework/command_ids.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/os/clock.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr int32_t kEventHelp = 38;
constexpr uint16_t kKeyApps = 93, kKeyF10 = 0x79, kShift = 0x100, kCtrl = 0x200, kAlt = 0x400;
constexpr UINT kWmCancelMode = 0x001F;

CPellanWinMenuBar* MenuBarOf(CDefWind* form) {
  CPellanWinMenu* root = MenusOf(form).root;
  return root ? root->AsMenuBar() : nullptr;
}

// The four edit items of a bar, each with the command it runs.
struct EditItem {
  CPellanWinMenuBar::Reference which;
  UINT command;
  bool EditState::*allowed;
};
constexpr EditItem kEditItems[] = {
    {CPellanWinMenuBar::kEditCutMenu, kEditCut, &EditState::canCut},
    {CPellanWinMenuBar::kEditCopyMenu, kEditCopy, &EditState::canCopy},
    {CPellanWinMenuBar::kEditPasteMenu, kEditPaste, &EditState::canPaste},
    {CPellanWinMenuBar::kEditUndoMenu, kEditUndo, &EditState::canUndo},
};

// Answers the popup as a plain menu item, the type that RegisterShortcuts takes. A missing face,
// object or interface gives null, which callers read as a form without a popup.
CPellanWinMenu* PopupMenuItemOf(CDefWind* form) {
  IFormFace* face = form->FormFace();
  ISupports* object = face ? face->PopupMenuObject() : nullptr;
  auto* props = object ? QueryAs<IMenuProps>(object, kIidMenuObject) : nullptr;
  return props ? props->MenuItem() : nullptr;
}

CPellanWinPopup* PopupMenuOf(CDefWind* form) {
  IFormFace* face = form->FormFace();
  ISupports* object = face ? face->PopupMenuObject() : nullptr;
  auto* props = object ? QueryAs<IPopupMenuProps>(object, kIidPopupMenuProps) : nullptr;
  return props ? props->PopupItem() : nullptr;
}

}  // namespace

// ---- the edit items ----

void UpdateEditMenuItems(CDefWind* form) {
  CPellanWinMenuBar* bar = MenuBarOf(form);
  if (!bar) return;
  EditState state;
  EditStateOf(CurrentFormControl(form), &state);
  // The member pointer in each row picks the flag for its item: with canPaste false the paste item
  // gets Enabled(0, true). A bar without one of the four references skips that row.
  for (const EditItem& e : kEditItems)
    if (CPellanWinMenu* item = bar->ReferenceItem(e.which)) item->Enabled(state.*e.allowed ? 1 : 0, true);
}

bool DispatchEditMenuCommand(CDefWind* form, int32_t id) {
  CPellanWinMenuBar* bar = MenuBarOf(form);
  CPellanPanelObject* control = bar ? CurrentFormControl(form) : nullptr;
  EditState state;
  if (!control || !EditStateOf(control, &state)) return false;
  for (const EditItem& e : kEditItems) {
    CPellanWinMenu* item = bar->ReferenceItem(e.which);
    // The match is by command id, so an item under any name or place in the bar works once a
    // reference points to it. Undo has a call of its own, while the other three pass their command
    // on.
    if (!item || item->commandId != id) continue;
    if (e.command == kEditUndo)
      control->Aggregate()->Undo();
    else
      control->Aggregate()->EditCommand(e.command);
    return true;
  }
  return false;
}

// ---- the menu keys ----

void RegisterFormMenuKeys(CDefWind* form) {
  // Entered afresh, so that a key no item holds any more runs nothing.
  form->ForgetShortcutsOfKind(1);
  // Without a root of its own the form answers the application's menu bar's
  // keys, which its key dispatch hands to that bar.
  if (CPellanWinMenu* root = MenusOf(form).root ? MenusOf(form).root : FrameMenu())
    CPellanWinMenu::RegisterShortcuts(root, form);
  CPellanWinMenu* popup = PopupMenuItemOf(form);
  if (!popup) return;
  CPellanWinMenu::RegisterShortcuts(popup, form);
  // Entered only for a form with a popup. The modifiers are bits above the key code: Shift+F10 is
  // 0x100 | 0x79 = 0x179, and Ctrl+Shift+Apps is 0x200 | 0x100 | 0x5D = 0x35D.
  for (uint16_t key : {kKeyApps, static_cast<uint16_t>(kShift | kKeyApps), static_cast<uint16_t>(kCtrl | kShift | kKeyApps),
                       static_cast<uint16_t>(kCtrl | kAlt | kKeyApps), static_cast<uint16_t>(kShift | kKeyF10)})
    form->SetShortcut(key, 2, kContextMenuCommand);
}

// ---- help ----

void ShowMenuItemHelp(CDefWind* form) {
  CPellanWinMenu* item = HighlightedMenuItem(form);
  if (!item) return;
  // The high bit of GetAsyncKeyState means the key is down at this moment. With Shift held too, F1
  // does not count and the status text is shown instead.
  const bool helpKey = (GetAsyncKeyState(VK_F1) & 0x8000) && !(GetAsyncKeyState(VK_SHIFT) & 0x8000);
  if (!helpKey) {
    if (CMDIFrameWnd* frame = MainFrame()) SetStatusText(frame, item->statusMessage, true);
    return;
  }
  constexpr DWORD kHelpInterval = 250;
  static bool asked = false;
  static DWORD lastAsked = 0;
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
  // 32 ms. The asked flag lets the first request through whatever the tick count is.
  if (asked && now - lastAsked < kHelpInterval) return;
  asked = true;
  lastAsked = now;
  ISupports* object = item->GetDispatchBag(true);
  if (ObjectHasEventHandler(object, kEventHelp)) {
    // The menu closes before the item's help runs.
    CMDIFrameWnd* frame = MainFrame();
    // An MDI child's menu is shown by the frame, so the cancel message has to go to the frame's
    // window; other forms get it themselves.
    HWND owner = (form->GetStyle() & WS_CHILD) && frame && frame->hwnd ? frame->hwnd : form->hwnd;
    SendMessageW(owner, kWmCancelMode, 0, 0);
    // The handler is program code and may release the menu, so the object is held until the event
    // returns.
    ObjectHold hold(object);
    FireEvent38(object);
  } else if (!item->helpFile.empty()) {
    OpenHelpFile(form->hwnd, item->helpFile, item->helpId);
  }
}

// ---- the popup and the shortcuts ----

bool ShowPopupAt(CDefWind* form, double left, double top) {
  // One flag serves all forms: while a popup is open, a request from this or another form answers
  // false. Clear resets the flag on each way out, an error raised inside Open included, as
  // otherwise no popup could open again.
  static bool opening = false;
  if (opening) return false;
  CPellanWinPopup* popup = PopupMenuOf(form);
  if (!popup) return false;
  opening = true;
  struct Clear {
    ~Clear() { opening = false; }
  } clear;
  popup->left = left;
  popup->top = top;
  return popup->Open() != 0;
}

bool DispatchMenuShortcut(CDefWind* form, int32_t id) {
  // The form's own root, else the application's menu bar.
  const bool ownRoot = MenusOf(form).root != nullptr;
  // Whether the form has its own root is settled before the handler runs, but the root itself is
  // read at each call. If the handler releases the form's own root, the second call gives null and
  // the search goes on to the popup, not to the frame's menu.
  auto root = [&] { return ownRoot ? MenusOf(form).root : FrameMenu(); };
  if (CPellanWinMenu* bar = root()) {
    if (bar->AsMenuBar() && form->RunMode()) {
      ISupports* object = bar->GetDispatchBag(true);
      object->AddRef();
      // Releases the object even when the handler raises an error.
      struct Let {
        ISupports* object;
        ~Let() { object->Release(); }
      } let{object};
      FireEvent50(object);
    }
    // The handler may have replaced or released the root.
    if (CPellanWinMenu* now = root(); now && CPellanWinMenu::FindById(now, id))
      return CPellanWinMenu::OnCommand(now, id) != 0;
  }
  if (CPellanWinPopup* popup = PopupMenuOf(form); popup && CPellanWinMenu::FindById(popup, id))
    return CPellanWinMenu::OnCommand(popup, id) != 0;
  return false;
}

// ---- what the form core asks ----

namespace {

struct MenuServices final : IFormMenuServices {
  bool HasOwnMenu(CDefWind* form) override { return MenusOf(form).root != nullptr; }
  bool HasOwnMenuBar(CDefWind* form) override {
    CPellanWinMenu* root = MenusOf(form).root;
    return root && root->AsMenuBar();
  }
  bool HasPopup(CDefWind* form) override { return PopupMenuOf(form) != nullptr; }
  bool ShowPopupAt(CDefWind* form, double left, double top) override { return ::vorn::ShowPopupAt(form, left, top); }
  bool DispatchShortcut(CDefWind* form, int32_t id) override { return DispatchMenuShortcut(form, id); }
  bool HasCommandItem(CDefWind* form, int32_t id) override {
    // Looks in the active popup, not in the popup menu object of the form face, and then in the
    // root or the frame's menu.
    FormMenus& menus = MenusOf(form);
    CPellanWinMenu* root = menus.root ? menus.root : FrameMenu();
    return (menus.activePopup && CPellanWinMenu::FindById(menus.activePopup, id)) ||
           (root && CPellanWinMenu::FindById(root, id));
  }
  int RouteCommand(CDefWind* form, int32_t id) override { return RouteFormMenuCommand(form, id); }
  int CommandState(CDefWind* form, UINT id) override { return FormMenuCommandState(form, id); }
  void UpdateEditItems(CDefWind* form) override { UpdateEditMenuItems(form); }
  // There is no fallback to the frame's menu here: a form without a root passes null.
  void FireInitMenu(CDefWind* form) override { FireInitMenuKeepingError(MenusOf(form).root); }
  void SelectItem(CDefWind* form, UINT item, UINT flags, HMENU menu) override { SelectMenuItem(form, item, flags, menu); }
  void ShowItemHelp(CDefWind* form) override { ShowMenuItemHelp(form); }
  DeferredMenuError TakeDeferredError() override { return TakeDeferredMenuError(); }
};

}  // namespace

void RegisterFormMenus() {
  // Static, because the registered pointer must outlive this call.
  static MenuServices services;
  RegisterFormMenuServices(&services);
}

}  // namespace vorn
