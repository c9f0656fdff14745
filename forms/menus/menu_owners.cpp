/*
 * Keeps a menu record for each form window and one for the application frame, and turns the item
 * trees they hold into Windows menus, accelerators and key-map entries. A command or highlight
 * arrives as an id, is looked up in the active popup before the form's root or the frame's tree,
 * and ends in the item's handler or the status bar. Rebuilding makes the new Windows menu, shows
 * it, and only then destroys the old one. An error from a menu's opening handler waits in a single
 * slot until the menu loop is over. Records are keyed by the window's address, so ForgetFormMenus
 * has to run before that address can be reused.
 */
#include "forms/menus/form_menu_services.h"
#include "forms/menus/menu_owners.h"

#include <map>
#include <vector>

#include "app/status_bar.h"
#include "engine/builtins/key_labels.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"
#include "engine/objects/events.h"
#include "forms/services/form_face.h"
#include "forms/menus/menu_item.h"
#include "forms/menus/menu_bar.h"
#include "forms/menus/popup_menu.h"
#include "forms/core/form_window_services.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

std::map<CDefWind*, FormMenus>& FormRecords() {
  // A map, so a FormMenus reference stays valid while records of other forms are added; only
  // erasing its own form's record ends it.
  static std::map<CDefWind*, FormMenus> records;
  return records;
}

// The frame's side: its program menu, the Windows menu and accelerators
// built from it, and what the frame had before, given back when the
// program's menu goes.
struct FrameMenuState {
  CPellanWinMenu* root = nullptr;
  int32_t idCounter = 0;
  CMDIFrameWnd* frame = nullptr;  // the frame the saved handles belong to
  // The built handles are owned here and destroyed on replacement; the own handles below are only
  // borrowed from the frame and given back.
  HMENU builtMenu = nullptr;
  HACCEL builtAccelerators = nullptr;
  HMENU ownMenu = nullptr;
  HACCEL ownAccelerators = nullptr;
};
FrameMenuState& FrameState() {
  static FrameMenuState state;
  return state;
}

// The shortcuts of a tree, the last child first, each key once.
void CollectAccelerators(CPellanWinMenu* item, std::vector<ACCEL>& out) {
  // A key met again overwrites the command of its entry, so the item visited last wins: of two
  // siblings with the same shortcut the upper one, and a descendant over its ancestor.
  for (auto it = item->children.rbegin(); it != item->children.rend(); ++it) {
    CPellanWinMenu* child = *it;
    if (const uint16_t key = ShortcutKeyCode(child->shortCut); key && child->commandId >= 0) {
      // A letter's code always carries the Shift flag (as the form's key
      // dispatch makes it): the letter's key works with Shift up.
      const bool letter = (key & 0xFF) >= u'A' && (key & 0xFF) <= u'Z';
      // The low byte is the key, the bits above it the modifiers. 0x353 gives key 0x53 (S) with
      // FVIRTKEY and FCONTROL, its 0x100 dropped because S is a letter; 0x174 gives 0x74 (F5) with
      // FVIRTKEY and FSHIFT.
      const BYTE modifiers = static_cast<BYTE>(FVIRTKEY | (key & 0x100 && !letter ? FSHIFT : 0) |
                                               (key & 0x200 ? FCONTROL : 0) | (key & 0x400 ? FALT : 0));
      bool known = false;
      for (ACCEL& entry : out)
        if (entry.key == (key & 0xFF) && entry.fVirt == modifiers) {
          entry.cmd = static_cast<WORD>(child->commandId);
          known = true;
        }
      if (!known) out.push_back({modifiers, static_cast<WORD>(key & 0xFF), static_cast<WORD>(child->commandId)});
    }
    if (!child->IsLeaf()) CollectAccelerators(child, out);
  }
}

// What the frame showed before a program gave it a menu comes back.
void RestoreFrameMenu(FrameMenuState& state) {
  CMDIFrameWnd* frame = MainFrame();
  // The saved handles mean something only to the frame they were read from; with another frame, or
  // none, just the built ones are cleaned up.
  if (state.frame && frame == state.frame && frame->hwnd) {
    frame->defaultMenu = state.ownMenu;
    frame->accelerators = state.ownAccelerators;
    frame->MDISetMenu(state.ownMenu);
  }
  // Destroyed only after the frame has its own menu and accelerators back, so it never shows or
  // translates with a dead handle.
  if (state.builtMenu) DestroyMenu(state.builtMenu);
  if (state.builtAccelerators) DestroyAcceleratorTable(state.builtAccelerators);
  state.builtMenu = nullptr;
  state.builtAccelerators = nullptr;
  // A null frame makes the next InstallFrameMenu save the frame's handles afresh.
  state.frame = nullptr;
}

// False before the window exists, since the style is read from a live window.
bool IsMdiChild(CDefWind* form) { return form->hwnd && (form->GetStyle() & WS_CHILD); }

DeferredMenuError& KeptMenuError() {
  // One slot for the whole application: a later error replaces one not yet taken.
  static DeferredMenuError error;
  return error;
}

}  // namespace

// Looking up makes the record, so code that must not create or revive one uses find on FormRecords
// instead.
FormMenus& MenusOf(CDefWind* form) { return FormRecords()[form]; }

void ForgetFormMenus(CDefWind* form) {
  if (FormRecords().find(form) == FormRecords().end()) return;
  // Items hold references on the form; this one keeps it alive until its record is gone, however
  // many the steps below give up.
  form->AddRef();
  CPellanWinPopup::DeleteFormPopups(form);
  if (CPellanWinMenu* root = MenusOf(form).root) root->ReleaseMenu();
  // What a program still holds stays, without the window.
  while (!MenusOf(form).items.empty()) MenusOf(form).items.back()->SetForm(nullptr);
  // Erased last, because the steps above reach the record through MenusOf, which would make a new
  // one. The loop before it ends only if SetForm(nullptr) takes the item out of `items`.
  FormRecords().erase(form);
  form->Release();
}

// ---- the frame ----


CPellanWinMenu* FrameMenu() { return FrameState().root; }

namespace {
// A form window without a root of its own holds the frame menu's keys:
// entered again whenever that menu changes or goes.
void RegisterFrameKeysOnForms() {
  // Forms with a root are passed over: their key maps hold their own tree's shortcuts, which a
  // change of the frame's menu does not touch.
  for (int i = 0; i < CDefWind::OpenWindowCount(); ++i)
    if (CDefWind* form = CDefWind::OpenWindowAt(i); form && form->hwnd && !MenusOf(form).root)
      RegisterFormMenuKeys(form);
}
}  // namespace

void SetFrameMenu(CPellanWinMenu* root) {
  FrameMenuState& state = FrameState();
  // Setting the same root again rebuilds nothing; a changed tree is shown by calling
  // InstallFrameMenu.
  if (state.root == root) return;
  if (state.root) state.root->frameMenu = 0;
  // Stored before the install, which reads the root from the state.
  state.root = root;
  if (root) {
    root->frameMenu = 1;
    InstallFrameMenu();
  } else {
    RestoreFrameMenu(state);
    // Needed only on this branch, as InstallFrameMenu enters the keys itself at its end.
    RegisterFrameKeysOnForms();
  }
}

int32_t NextFrameMenuId() {
  int32_t& counter = FrameState().idCounter;
  // Steps from -1 to 1, so that 0 is not handed out there. From 2329 the next value is 2330, the
  // context-menu command, and the answer becomes 2331.
  counter = counter == -1 ? 1 : counter + 1;
  if (counter == kContextMenuCommand) ++counter;
  return counter;
}

void SetFrameMenuIdCounter(int32_t value) { FrameState().idCounter = value; }

void InstallFrameMenu() {
  FrameMenuState& state = FrameState();
  CMDIFrameWnd* frame = MainFrame();
  if (!state.root || !frame || !frame->hwnd) return;
  // First install on this frame: what it had is saved before defaultMenu and accelerators are
  // overwritten below. Later installs skip this, or they would save the program's menu as the
  // frame's own.
  if (state.frame != frame) {
    state.frame = frame;
    state.ownMenu = frame->defaultMenu;
    state.ownAccelerators = frame->accelerators;
    state.builtMenu = nullptr;
    state.builtAccelerators = nullptr;
  }
  HMENU menu = CreateMenu();
  CPellanWinMenu::BuildWindowsMenu(state.root, menu);
  // Stays null for a plain root; a menu bar is asked after the build, once the Windows menu
  // exists.
  HMENU windowList = nullptr;
  if (CPellanWinMenuBar* bar = state.root->AsMenuBar()) windowList = bar->WindowMenuHandle();
  frame->defaultMenu = menu;
  if (frame->mdiClient)
    SendMessageW(frame->mdiClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                 reinterpret_cast<LPARAM>(windowList));
  else
    SetMenu(frame->hwnd, menu);
  // WM_MDISETMENU swaps the menu without repainting the bar, so the redraw is asked for here.
  DrawMenuBar(frame->hwnd);
  if (state.builtMenu) DestroyMenu(state.builtMenu);
  state.builtMenu = menu;
  // The tree's shortcuts first, then the frame's own keys.
  std::vector<ACCEL> entries;
  CollectAccelerators(state.root, entries);
  if (state.ownAccelerators) {
    // With a null buffer the call answers the number of entries. With 3 shortcuts from the tree
    // and 5 of the frame, the list grows to 8 and the frame's are copied in from index 3.
    const int count = CopyAcceleratorTableW(state.ownAccelerators, nullptr, 0);
    const size_t first = entries.size();
    entries.resize(first + static_cast<size_t>(count));
    CopyAcceleratorTableW(state.ownAccelerators, entries.data() + first, count);
  }
  // Windows makes no accelerator table from zero entries, so an empty list becomes a null table.
  HACCEL table = entries.empty() ? nullptr : CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
  frame->accelerators = table;
  if (state.builtAccelerators) DestroyAcceleratorTable(state.builtAccelerators);
  state.builtAccelerators = table;
  RegisterFrameKeysOnForms();
}

// ---- forms ----

void UpdateMenuBar(CDefWind* form) {
  if (IsMdiChild(form)) ApplyMenuBar(form);
}

void ApplyMenuBar(CDefWind* form) {
  // A root set before the window exists is not shown yet; this has to be called again once there
  // is a window.
  if (!form->hwnd) return;
  FormMenus& menus = MenusOf(form);
  CMDIFrameWnd* frame = MainFrame();
  if (!menus.root) {
    // A form without a bar of its own shows the frame's.
    if (IsMdiChild(form) && FrameMenu()) InstallFrameMenu();
    RegisterFormMenuKeys(form);
    return;
  }
  HMENU menu = CreateMenu();
  CPellanWinMenu::BuildWindowsMenu(menus.root, menu);
  if (IsMdiChild(form)) {
    // The frame shows it while the form is its active child.
    form->sharedMenu = menu;
    // For a child that is not active only sharedMenu changes; the frame keeps showing the active
    // child's menu.
    if (frame && frame->hwnd && static_cast<CWnd*>(frame->MDIGetActive()) == form) {
      HMENU windowList = nullptr;
      if (CPellanWinMenuBar* bar = menus.root->AsMenuBar()) windowList = bar->WindowMenuHandle();
      if (frame->mdiClient)
        SendMessageW(frame->mdiClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                     reinterpret_cast<LPARAM>(windowList));
      DrawMenuBar(frame->hwnd);
    }
  } else {
    SetMenu(form->hwnd, menu);
    DrawMenuBar(form->hwnd);
  }
  // SetMenu does not destroy the menu it replaces, so the old one is freed here, after the new one
  // has taken its place.
  if (menus.menu) DestroyMenu(menus.menu);
  menus.menu = menu;
  RegisterFormMenuKeys(form);
}

void RemoveMenuBar(CDefWind* form) {
  FormMenus& menus = MenusOf(form);
  // Cleared first, so that the key registration below no longer finds this root.
  menus.root = nullptr;
  // The keys of the bar that went run nothing more (the application's bar
  // takes them, when it holds them).
  if (form->hwnd) RegisterFormMenuKeys(form);
  if (!menus.menu) return;
  if (form->sharedMenu == menus.menu) form->sharedMenu = nullptr;
  // GetMenu has no defined answer for a child window, hence the style test before it. This and the
  // lines around it take the handle out of each place that may show it before it is destroyed.
  if (form->hwnd && !(form->GetStyle() & WS_CHILD) && GetMenu(form->hwnd) == menus.menu) SetMenu(form->hwnd, nullptr);
  if (CMDIFrameWnd* frame = MainFrame(); frame && frame->hwnd && GetMenu(frame->hwnd) == menus.menu)
    frame->MDISetMenu(frame->defaultMenu);
  DestroyMenu(menus.menu);
  menus.menu = nullptr;
}

void ForgetMenuItem(CDefWind* form, CPellanWinMenu* item) {
  // The form's popupMenu never names a popup that went.
  if (IFormFace* owner = form ? form->FormFace() : nullptr)
    if (ISupports* popup = owner->PopupMenuObject(); popup && popup == item->DispatchObject())
      owner->PopupMenu(nullptr, true);
  // Uses find, so that an item released without a form, or after its form's record went, makes no
  // new record.
  auto it = FormRecords().find(form);
  if (it == FormRecords().end()) return;
  if (it->second.root)
    if (CPellanWinMenuBar* bar = it->second.root->AsMenuBar()) bar->ForgetItem(item);
  if (it->second.activePopup == item) it->second.activePopup = nullptr;
}

int RouteFormMenuCommand(CDefWind* form, int32_t id) {
  if (CPellanWinPopup* popup = MenusOf(form).activePopup) {
    if (CPellanWinMenu::OnCommand(popup, id)) {
      // The record is fetched again because the handler may have run program code that opened
      // another popup or closed the form. The old popup pointer is only compared, never followed,
      // and a newer popup stays active.
      FormMenus& menus = MenusOf(form);
      if (menus.activePopup == popup) menus.activePopup = nullptr;
      return 1;
    }
  }
  // Also reached when the active popup does not have the id; the popup then stays active.
  CPellanWinMenu* root = MenusOf(form).root;
  if (!root) root = FrameMenu();
  return root && CPellanWinMenu::OnCommand(root, id) ? 1 : 0;
}

bool RouteFrameMenuCommand(UINT id) {
  if (CMDIFrameWnd* frame = MainFrame())
    if (auto* form = dynamic_cast<CDefWind*>(frame->MDIGetActive())) {
      auto it = FormRecords().find(form);
      // A form with a root or popup gives the final answer. The frame's tree is then asked only
      // through RouteFormMenuCommand, when the form has no root.
      if (it != FormRecords().end() && (it->second.root || it->second.activePopup))
        return RouteFormMenuCommand(form, static_cast<int32_t>(id)) != 0;
    }
  return FrameMenu() && CPellanWinMenu::OnCommand(FrameMenu(), static_cast<int32_t>(id)) != 0;
}


bool FireOnInitMenuKeepingError(ISupports* object) {
  ObjectHold hold(object);
  // A run context of its own, in which an error leaves the handler instead
  // of going to the program's handling: it is kept for afterwards and the
  // menu opens all the same. The program's own transfers (an interrupt,
  // QUIT) go on.
  RunContextScope context;
  context->Clear(RunFlag::NestedEval, RunFlag::UnwindNested, RunFlag::ExprEval, RunFlag::ReadingForm,
                 RunFlag::EngineCallback);
  context->Set(RunFlag::LeaveOnError);
  try {
    FireEvent50(object);
  } catch (const CEndIntExecException& leave) {
    // Only the quiet leave that LeaveOnError brings about is kept as an error; other codes are the
    // program's transfers and travel on.
    if (leave.code != Resumption::LeaveQuietly) throw;
    // This exception carries no error itself, so number and argument come from the current error
    // state; a RuntimeError below brings its own.
    KeptMenuError() = {Errors().current, Errors().sharedArgument};
    return true;
  } catch (const RuntimeError& error) {
    KeptMenuError() = {error.number, error.argument};
    return true;
  }
  return false;
}

bool FireInitMenuKeepingError(CPellanWinMenu* root) {
  if (!root || !root->AsMenuBar() || !root->RunMode()) return false;
  // Asks for the language object to be created if the program has not touched it yet, so that its
  // event can fire.
  return FireOnInitMenuKeepingError(root->GetDispatchBag(true));
}

void InitFrameMenu(HMENU) {
  CPellanWinMenu* root = FrameMenu();
  CDefWind* active = nullptr;
  // Null without an active child or when that child is not a form window; the frame's own root is
  // then used.
  if (CMDIFrameWnd* frame = MainFrame()) active = dynamic_cast<CDefWind*>(frame->MDIGetActive());
  if (active) {
    if (CPellanWinMenu* own = MenusOf(active).root) root = own;
    UpdateEditMenuItems(active);
  }
  FireInitMenuKeepingError(root);
}

void SelectMenuItem(CDefWind* form, UINT item, UINT flags, HMENU menu) {
  CMDIFrameWnd* frame = MainFrame();
  if (!frame) return;
  if (flags == 0xFFFF) {
    // The menu closed: its loop takes no more messages, so an error its
    // onInitMenu left is raised by the form from here on.
    if (form) SetStatusText(frame, u"", true);
    // The error stays in its slot until the posted message is handled and TakeDeferredMenuError
    // empties it.
    if (form && form->hwnd && KeptMenuError().number) PostMessageW(form->hwnd, kWmRaiseDeferredError, 0, 0);
    return;
  }
  std::vector<CPellanWinMenu*> trees;
  // The bar's handle is paired with its root, because a root is found by its children's menu
  // entries and not by the handle of the bar itself.
  HMENU bar = FrameState().builtMenu;
  CPellanWinMenu* barRoot = FrameMenu();
  if (form) {
    FormMenus& menus = MenusOf(form);
    if (menus.activePopup) trees.push_back(menus.activePopup);
    if (menus.root) {
      trees.push_back(menus.root);
      bar = menus.menu;
      barRoot = menus.root;
    }
  }
  if (FrameMenu()) trees.push_back(FrameMenu());
  int32_t id = static_cast<int32_t>(item);
  if (flags & MF_POPUP) {
    // The item is a position in the menu of that handle.
    const int32_t handle = static_cast<int32_t>(reinterpret_cast<intptr_t>(menu));
    CPellanWinMenu* owner = menu == bar ? barRoot : nullptr;
    for (CPellanWinMenu* tree : trees)
      if (!owner) owner = CPellanWinMenu::FindById(tree, handle);
    // A position past the children has no item behind it, and the highlight is left as it was.
    if (!owner || item >= owner->children.size()) return;
    const CPellanWinMenu* child = owner->children[item];
    // With the third title of the bar highlighted, item is 2 and the owner is barRoot: children[2]
    // answers its submenu handle if it has children, else its command id.
    id = child->IsLeaf() ? child->commandId : child->submenuHandle;
  }
  HighlightedMenuId() = id;
  for (CPellanWinMenu* tree : trees)
    if (CPellanWinMenu* found = CPellanWinMenu::FindById(tree, id)) {
      // An empty message clears the text for a form, but without a form leaves the frame's text
      // standing.
      if (!found->statusMessage.empty() || form) SetStatusText(frame, found->statusMessage, true);
      return;
    }
}

void SelectFrameMenuItem(UINT item, UINT flags, HMENU menu) {
  CMDIFrameWnd* frame = MainFrame();
  if (!frame) return;
  auto* form = dynamic_cast<CDefWind*>(frame->MDIGetActive());
  // The frame's status text is the frame's own business when its menu closes.
  if (flags == 0xFFFF) {
    if (form && form->hwnd && KeptMenuError().number) PostMessageW(form->hwnd, kWmRaiseDeferredError, 0, 0);
    return;
  }
  SelectMenuItem(form, item, flags, menu);
}

CPellanWinMenu* HighlightedMenuItem(CDefWind* form) {
  const int32_t id = HighlightedMenuId();
  FormMenus* menus = form ? &MenusOf(form) : nullptr;
  for (CPellanWinMenu* tree : {menus ? static_cast<CPellanWinMenu*>(menus->activePopup) : nullptr,
                               menus ? menus->root : nullptr, FrameMenu()})
    if (CPellanWinMenu* found = tree ? CPellanWinMenu::FindById(tree, id) : nullptr) return found;
  return nullptr;
}

int32_t& HighlightedMenuId() {
  // -1 until something is highlighted; the one value serves the frame and all forms.
  static int32_t id = -1;
  return id;
}

int FormMenuCommandState(CDefWind* form, UINT id) {
  const auto command = static_cast<int32_t>(id);
  FormMenus* menus = form ? &MenusOf(form) : nullptr;
  CPellanWinMenu* root = menus && menus->root ? menus->root : FrameMenu();
  // FindById also matches submenu handles, so the item must be a leaf with this very command id; a
  // submenu whose handle happens to equal it does not count.
  for (CPellanWinMenu* tree : {menus ? static_cast<CPellanWinMenu*>(menus->activePopup) : nullptr, root})
    if (CPellanWinMenu* item = tree ? CPellanWinMenu::FindById(tree, command) : nullptr;
        item && item->IsLeaf() && item->commandId == command)
      return item->enabled ? 1 : 0;
  return -1;
}

int FrameMenuCommandState(UINT id) {
  CMDIFrameWnd* frame = MainFrame();
  auto* form = frame ? dynamic_cast<CDefWind*>(frame->MDIGetActive()) : nullptr;
  return FormMenuCommandState(form, id);
}

bool PressFrameMnemonic(char16_t character) {
  CMDIFrameWnd* frame = MainFrame();
  auto* form = frame ? dynamic_cast<CDefWind*>(frame->MDIGetActive()) : nullptr;
  // A form that is not running takes no mnemonics, so the character goes unhandled there.
  return form && form->RunMode() && form->PressMnemonic(character);
}

DeferredMenuError TakeDeferredMenuError() {
  DeferredMenuError kept = KeptMenuError();
  KeptMenuError() = {};
  return kept;
}

uint16_t ShortcutKeyCode(const std::u16string& label) {
  if (label.empty()) return 0;
  const uint32_t stroke = ParseKeyLabel(label, true);
  // Keeps the key in the low 8 bits and Shift (0x100), Ctrl (0x200) and Alt (0x400), the layout
  // CollectAccelerators takes apart; higher bits of the stroke are dropped.
  return static_cast<uint16_t>(stroke & 0x7FF);
}

}  // namespace vorn
