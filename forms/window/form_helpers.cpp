/*
 * Rings the bell, measures text in a font, and answers a highlighted menu item with status text or
 * help. The highlighted command's id is kept in file-level state: NoteHighlightedMenuCommand must
 * store it before ShowHighlightedMenuHelp looks the item up. That state is shared by all forms, so
 * the form passed in only decides which menus are searched and which window owns the help.
 */
#include "forms/window/form_helpers.h"

#include "controls/base/control_events.h"
#include "controls/base/data_link.h"
#include "controls/base/pellan_panel_object.h"
#include "data/engine/data_objects.h"
#include "data/objects/field_object.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"
#include "engine/services/status_bar.h"
#include "forms/menus/menu_owners.h"
#include "forms/menus/pellan_win_menu.h"
#include "forms/menus/pellan_win_popup.h"
#include "forms/window/def_wind.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/characters.h"
#include "host/os/clock.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/uni_windows.h"

namespace vorn {

namespace {

constexpr int32_t kEventOnHelp = 38;
int32_t highlightedMenuCommand = 0;
DWORD lastMenuHelpTick = 0;
bool menuHelpShown = false;

}  // namespace

// The window layer has one bell; the frequency and duration of the bell
// setting are what a sound device would play.
void SoundBell() { MessageBeep(0); }

// With no main window the screen's DC is measured, and with a null font whatever font the DC
// already holds. The old font goes back before the DC is released.
int GetTextWidthInFont(HFONT font, std::u16string_view text) {
  CWinApp* app = CurrentWinApp();
  HWND main = app && app->mainWindow ? app->mainWindow->hwnd : nullptr;
  HDC dc = GetDC(main);
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  if (old) SelectObject(dc, old);
  ReleaseDC(main, dc);
  return size.cx;
}

void NoteHighlightedMenuCommand(int32_t id) { highlightedMenuCommand = id; }
int32_t HighlightedMenuCommand() { return highlightedMenuCommand; }

void ShowHighlightedMenuHelp(CDefWind* form) {
  if (!form) return;
  FormMenus& menus = MenusOf(form);
  const int32_t id = highlightedMenuCommand;
  CPellanWinMenu* item = nullptr;
  CPellanWinMenu* trees[] = {menus.activePopup, menus.root, FrameMenu()};
  // The first match wins: an id in the open popup hides the same id in the form's menu or the
  // frame's.
  for (CPellanWinMenu* tree : trees)
    if (!item && tree) item = CPellanWinMenu::FindById(tree, id);
  if (!item) return;
  const bool helpKey = (GetKeyState(VK_F1) & 0x8000) && !(GetKeyState(VK_SHIFT) & 0x8000);
  if (!helpKey) {
    if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ShowStatusText(item->statusMessage);
    return;
  }
  // The time is stamped only when help goes through, so after a call at 0 ms one at 100 is dropped
  // and one at 300 runs.
  if (menuHelpShown && TicksSince(lastMenuHelpTick) < 250) return;
  menuHelpShown = true;
  lastMenuHelpTick = GetTickCount();
  ISupports* object = item->GetDispatchBag(true);
  if (object && ObjectHasEventHandler(object, kEventOnHelp)) {
    HWND target = form->hwnd;
    if (form->hwnd && (GetWindowLongW(form->hwnd, GWL_STYLE) & WS_CHILD))
      if (CWinApp* app = CurrentWinApp(); app && app->mainWindow) target = app->mainWindow->hwnd;
    // Sent, not posted, so menu tracking is cancelled before the handler runs.
    if (target) SendMessageW(target, 0x001F /* WM_CANCELMODE */, 0, 0);
    // The handler may tear down the menu; this reference keeps the object alive until the event
    // returns.
    object->AddRef();
    struct Drop {
      ISupports* o;
      ~Drop() { o->Release(); }
    } drop{object};
    FireEvent38(object);
    return;
  }
  if (item->helpFile.empty()) return;
  const std::u16string& key = item->helpId;
  if (key.empty()) {
    UniWinHelp(form->hwnd, item->helpFile.c_str(), HELP_INDEX, 0);
  } else if (key[0] == u'#') {
    ULONG_PTR context = 0;
    // Stops at the first non-digit: "#120b" gives 120, "#" alone 0.
    for (size_t i = 1; i < key.size() && key[i] >= u'0' && key[i] <= u'9'; ++i) context = context * 10 + (key[i] - u'0');
    UniWinHelp(form->hwnd, item->helpFile.c_str(), HELP_CONTEXT, context);
  } else {
    UniWinHelp(form->hwnd, item->helpFile.c_str(), HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>(key.c_str()));
  }
}

}  // namespace vorn
