/*
 * Keeps menus, window system menus and accelerator tables in one locked table keyed by handle
 * value, and runs the modal loop in which a person or a script picks a menu command. The item
 * calls find an entry by position or command id and edit it in place under the lock. Painting,
 * measuring and the loop copy what they need under the lock and let it go before they message the
 * owner, whose handlers may call back into the menu functions. The loop hands the chosen id to its
 * tracking function, which as a rule posts it to the window as a command.
 */
#include "host/os/menus.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/os/back_end.h"
#include "host/os/errors.h"
#include "host/os/frame_control.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_lookup.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// Callers pass one word that mixes type, state and lookup flags; these two masks split it. Bits in
// neither mask, such as MF_BYPOSITION, are dropped, and MF_POPUP is not stored because a set `sub`
// already says it.
constexpr UINT kStateBits = MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_HILITE | MF_DEFAULT;
constexpr UINT kTypeBits = MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY;

// One menu entry. With `sub` set it opens a pop-up, and searches by command id pass over it even
// if an id was stored as well.
struct Item {
  UINT type = 0;   // MF_ type bits
  UINT state = 0;  // MF_ state bits
  UINT id = 0;
  // A handle and not a pointer, so a submenu that was destroyed on its own is simply no longer
  // found.
  HMENU sub = nullptr;
  // Kept as given, with its "&" marks and any shortcut text after a tab; the measuring and drawing
  // code splits it.
  std::u16string text;
  // For owner-drawn and bitmap items added by flags this is the text argument's raw value. For a
  // picture item in a bar it is read as the window whose icon is drawn.
  ULONG_PTR data = 0;
  HGDIOBJ checkedMark = nullptr, uncheckedMark = nullptr;  // own check-mark images, not owned
};

struct Menu {
  std::vector<Item> items;
  bool popup = false;
};

struct MenuTable {
  // Recursive because locked functions call each other: GetSystemMenu holds it while it calls
  // IsMenu, CreatePopupMenu and AppendMenuW.
  std::recursive_mutex lock;
  // A map leaves a Menu at its address while others are added or erased, so a Menu* lasts until
  // its own menu is destroyed. A pointer to an Item is weaker: inserting or erasing items may move
  // it.
  std::map<uint32_t, Menu> menus;
  // Raised by 4 before use, so the first menu gets 0x20004 and a destroyed menu's value does not
  // come back at the next creation.
  uint32_t next = 0x20000;
  // Filled when a window first asks for its system menu. An entry can outlive its menu, so
  // GetSystemMenu checks it before use.
  std::map<HWND, HMENU> systemMenus;
  std::map<uint32_t, std::vector<ACCEL>> accelerators;
  uint32_t nextAccel = 0x30000;
  // The views belong to the levels of a running MenuLoop; CloseTop takes an entry out before its
  // view is freed.
  std::vector<std::pair<HWND, struct PopupView*>> openPopups;  // for GetMenuItemRect
};
MenuTable& Table() {
  static MenuTable table;
  return table;
}
using Guard = std::lock_guard<std::recursive_mutex>;

// Null for a null or unknown handle. The caller should hold the table's lock for as long as it
// uses the pointer.
Menu* Find(HMENU h) {
  auto& menus = Table().menus;
  auto it = menus.find(IdOfHandle(h));
  return h && it != menus.end() ? &it->second : nullptr;
}

// Indexing the map with the new number is what creates the empty menu.
HMENU Make(bool popup) {
  MenuTable& t = Table();
  Guard guard(t.lock);
  t.next += 4;
  t.menus[t.next].popup = popup;
  return reinterpret_cast<HMENU>(static_cast<uintptr_t>(t.next));
}

// The item at a position or with a command id (searched through the
// pop-ups too): its menu and index.
struct Place {
  // The menu that directly holds the item. In a search by id this may be a submenu of the one
  // asked about, so edits go through this pointer.
  Menu* menu = nullptr;
  HMENU handle = nullptr;
  size_t index = 0;
};
// A position counts only in the menu given. A command id is sought among this menu's own items
// first and then depth first in its submenus: if a bar holds a File pop-up with id 5 and after it
// a plain item with id 5, the answer is the bar's index 1.
std::optional<Place> Locate(HMENU h, UINT item, UINT flags) {
  Menu* m = Find(h);
  if (!m) return std::nullopt;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return std::nullopt;
    return Place{m, h, item};
  }
  // Separators are passed over because they commonly carry id 0, and a search for command 0 would
  // stop at them.
  for (size_t i = 0; i < m->items.size(); ++i)
    if (!m->items[i].sub && !(m->items[i].type & MF_SEPARATOR) && m->items[i].id == item) return Place{m, h, i};
  // A second pass, so that a match at this level wins over one in an earlier item's submenu.
  for (size_t i = 0; i < m->items.size(); ++i)
    if (m->items[i].sub)
      if (auto found = Locate(m->items[i].sub, item, flags)) return found;
  return std::nullopt;
}

// Builds an entry from the arguments the append, insert and modify calls share. What `item` and
// `text` mean depends on the flags, so both are sorted out here.
Item ItemOf(UINT flags, UINT_PTR item, LPCWSTR text) {
  Item it;
  it.type = flags & kTypeBits;
  it.state = flags & kStateBits;
  if (flags & MF_POPUP)
    it.sub = reinterpret_cast<HMENU>(item);
  else
    it.id = static_cast<UINT>(item);
  // For these types `text` need not point to characters, so its value is stored and it is never
  // read as a string.
  if (flags & (MF_OWNERDRAW | MF_BITMAP))
    it.data = reinterpret_cast<ULONG_PTR>(text);
  else if (text && !(flags & MF_SEPARATOR))
    it.text = text;
  return it;
}

// Destroys a menu with the submenus below it; an unknown handle is ignored. The submenu handles
// are gathered first because erasing the menu frees its items.
void Destroy(HMENU h) {
  Menu* m = Find(h);
  if (!m) return;
  std::vector<HMENU> subs;
  for (const Item& it : m->items)
    if (it.sub) subs.push_back(it.sub);
  // Erased before the recursion, so a menu that contains itself is not found a second time and the
  // recursion ends.
  Table().menus.erase(IdOfHandle(h));
  for (HMENU s : subs) Destroy(s);
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return kFalse;
}

}  // namespace

HMENU CreateMenu() { return Make(false); }
HMENU CreatePopupMenu() { return Make(true); }

// A window's entry in systemMenus is not touched here; GetSystemMenu drops it when it finds the
// menu gone.
BOOL DestroyMenu(HMENU menu) {
  Guard guard(Table().lock);
  if (!Find(menu)) return Fail(ERROR_INVALID_MENU_HANDLE);
  Destroy(menu);
  return kTrue;
}

BOOL IsMenu(HMENU menu) {
  Guard guard(Table().lock);
  return Find(menu) ? kTrue : kFalse;
}

// With MF_POPUP the submenu from then on goes with this menu: destroying the parent destroys it
// too.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, LPCWSTR text) {
  Guard guard(Table().lock);
  Menu* m = Find(menu);
  if (!m) return Fail(ERROR_INVALID_MENU_HANDLE);
  m->items.push_back(ItemOf(flags, item, text));
  return kTrue;
}

// Inserts before the item found, in whichever submenu holds it when searching by id. In a menu of
// three items, position 3 or 0xFFFFFFFF appends, while an unknown command id fails.
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text) {
  Guard guard(Table().lock);
  Menu* m = Find(menu);
  if (!m) return Fail(ERROR_INVALID_MENU_HANDLE);
  auto place = Locate(menu, position, flags);
  if (!place) {
    if (!(flags & MF_BYPOSITION)) return Fail(ERROR_MENU_ITEM_NOT_FOUND);
    m->items.push_back(ItemOf(flags, item, text));  // past the end: appended
    return kTrue;
  }
  place->menu->items.insert(place->menu->items.begin() + static_cast<long>(place->index), ItemOf(flags, item, text));
  return kTrue;
}

// Replaces the whole entry, so state bits, data and check-mark images that are not given again are
// lost.
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCWSTR text) {
  Guard guard(Table().lock);
  auto place = Locate(menu, position, flags);
  if (!place) return Fail(ERROR_MENU_ITEM_NOT_FOUND);
  Item& old = place->menu->items[place->index];
  // The replaced submenu is destroyed with its entry, unless the same handle is being put back,
  // which must stay alive. Erasing that other menu from the map does not move the one `old` refers
  // to.
  if (old.sub && old.sub != reinterpret_cast<HMENU>(item)) Destroy(old.sub);
  old = ItemOf(flags, item, text);
  return kTrue;
}

namespace {
// The shared body of DeleteMenu and RemoveMenu, which differ only in what becomes of the item's
// submenu.
BOOL Remove(HMENU menu, UINT position, UINT flags, bool destroy) {
  Guard guard(Table().lock);
  auto place = Locate(menu, position, flags);
  // Locate fails alike for a bad menu and a missing item, so the menu is looked up again to tell
  // which error to report.
  if (!place) return Fail(Find(menu) ? ERROR_MENU_ITEM_NOT_FOUND : ERROR_INVALID_MENU_HANDLE);
  // Read before the erase, which ends the item's life.
  const HMENU sub = place->menu->items[place->index].sub;
  place->menu->items.erase(place->menu->items.begin() + static_cast<long>(place->index));
  if (destroy && sub) Destroy(sub);
  return kTrue;
}
}  // namespace

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return Remove(menu, position, flags, true); }
// The submenu stays in the table, so its handle remains usable and the caller must destroy it or
// attach it elsewhere.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return Remove(menu, position, flags, false); }

namespace {
// Copies just the fields the mask names, so the same code fills a fresh item and edits an existing
// one. The type is set first because the text step at the end looks at the new type.
void Apply(Item& it, const MENUITEMINFOW* info) {
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) it.type = info->fType & kTypeBits;
  if (info->fMask & MIIM_STATE) it.state = info->fState & kStateBits;
  if (info->fMask & MIIM_ID) it.id = info->wID;
  if (info->fMask & MIIM_SUBMENU) it.sub = info->hSubMenu;
  if (info->fMask & MIIM_DATA) it.data = info->dwItemData;
  if (info->fMask & MIIM_CHECKMARKS) {
    it.checkedMark = info->hbmpChecked;
    it.uncheckedMark = info->hbmpUnchecked;
  }
  // MIIM_TYPE covers type and text together. For separators, owner-drawn and bitmap items
  // dwTypeData is not taken as a string; for the rest a null pointer clears the text.
  if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) && !(it.type & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP)))
    it.text = info->dwTypeData ? info->dwTypeData : u"";
}
}  // namespace

// The single-call form: one operation bit selects the function, and with none of them the call is
// an insert.
BOOL ChangeMenuW(HMENU menu, UINT command, LPCWSTR text, UINT newItem, UINT flags) {
  // The operation bits must not reach ItemOf, since in the Windows API some share a value with
  // item bits: MF_CHANGE equals MF_HILITE and MF_REMOVE equals MF_DEFAULT.
  const UINT rest = flags & ~(MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
  if (flags & MF_APPEND) return AppendMenuW(menu, rest, newItem, text);
  if (flags & MF_DELETE) return DeleteMenu(menu, command, rest);
  if (flags & MF_CHANGE) return ModifyMenuW(menu, command, rest, newItem, text);
  if (flags & MF_REMOVE) return RemoveMenu(menu, command, rest);
  return InsertMenuW(menu, command, rest, newItem, text);
}

// Inserts before the item found. When the lookup fails, by position or by id, the new item is
// appended to `menu` itself, whereas InsertMenuW fails for an unknown id.
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
  Guard guard(Table().lock);
  Menu* m = Find(menu);
  if (!m || !info) return Fail(m ? ERROR_INVALID_PARAMETER : ERROR_INVALID_MENU_HANDLE);
  Item it;
  Apply(it, info);
  auto place = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!place) {
    m->items.push_back(it);
    return kTrue;
  }
  place->menu->items.insert(place->menu->items.begin() + static_cast<long>(place->index), it);
  return kTrue;
}

// Fills the fields the mask asks for and leaves the others as the caller set them.
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info) {
  Guard guard(Table().lock);
  auto place = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!place || !info) return Fail(ERROR_MENU_ITEM_NOT_FOUND);
  const Item& it = place->menu->items[place->index];
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = it.type;
  if (info->fMask & MIIM_STATE) info->fState = it.state;
  if (info->fMask & MIIM_ID) info->wID = it.id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it.sub;
  if (info->fMask & MIIM_DATA) info->dwItemData = it.data;
  if (info->fMask & MIIM_CHECKMARKS) {
    info->hbmpChecked = it.checkedMark;
    info->hbmpUnchecked = it.uncheckedMark;
  }
  // On entry cch is the buffer's room, on return the text's length. Without a buffer, "Open" gives
  // 4, and the caller then allocates 5 characters to hold the terminator.
  if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
    if (info->dwTypeData && info->cch)
      info->cch = static_cast<UINT>(CopyTruncated(it.text, info->dwTypeData, info->cch));
    else
      info->cch = static_cast<UINT>(it.text.size());
  }
  return kTrue;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
  Guard guard(Table().lock);
  auto place = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!place || !info) return Fail(ERROR_MENU_ITEM_NOT_FOUND);
  Apply(place->menu->items[place->index], info);
  return kTrue;
}

// Note the order, unchecked before checked. A null image takes PaintPopup back to its own drawing
// for that state: the shared glyph when checked, nothing when not.
BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  Guard guard(Table().lock);
  auto place = Locate(menu, item, flags);
  if (!place) return Fail(ERROR_MENU_ITEM_NOT_FOUND);
  Item& it = place->menu->items[place->index];
  it.checkedMark = checked;
  it.uncheckedMark = unchecked;
  return kTrue;
}

// Answers the old MF_CHECKED bit, so 0 means it was unchecked and 0xFFFFFFFF means there is no
// such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  Guard guard(Table().lock);
  auto place = Locate(menu, item, flags);
  if (!place) return 0xFFFFFFFF;
  Item& it = place->menu->items[place->index];
  const DWORD before = it.state & MF_CHECKED;
  it.state = (it.state & ~MF_CHECKED) | (flags & MF_CHECKED);
  return before;
}

// Answers the old gray and disabled bits, or -1 for a missing item. Flags with neither bit enable
// the item, since both are cleared before the new ones are put in.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  Guard guard(Table().lock);
  auto place = Locate(menu, item, flags);
  if (!place) return -1;
  Item& it = place->menu->items[place->index];
  const BOOL before = static_cast<BOOL>(it.state & (MF_GRAYED | MF_DISABLED));
  it.state = (it.state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return before;
}

int GetMenuItemCount(HMENU menu) {
  Guard guard(Table().lock);
  Menu* m = Find(menu);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return -1;
  }
  return static_cast<int>(m->items.size());
}

// 0xFFFFFFFF stands both for a bad position and for an item that opens a submenu; GetSubMenu tells
// the two apart.
UINT GetMenuItemID(HMENU menu, int position) {
  Guard guard(Table().lock);
  Menu* m = Find(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return 0xFFFFFFFF;
  const Item& it = m->items[static_cast<size_t>(position)];
  return it.sub ? 0xFFFFFFFF : it.id;
}

// Type and state bits in one word, or 0xFFFFFFFF when nothing is found.
UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  Guard guard(Table().lock);
  auto place = Locate(menu, item, flags);
  if (!place) return 0xFFFFFFFF;
  const Item& it = place->menu->items[place->index];
  UINT state = it.type | it.state;
  if (it.sub) {
    Menu* sub = Find(it.sub);
    // A pop-up item also carries its item count from bit 8 up: three items and no other flags give
    // 0x0300 | 0x0010 = 0x0310. The count overlaps type bits such as MF_OWNERDRAW, so a caller
    // tests MF_POPUP first.
    state |= MF_POPUP | (static_cast<UINT>(sub ? sub->items.size() : 0) << 8);
  }
  return state;
}

// Works on this menu's own items and does not search submenus. At most one item ends up as the
// default.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  Guard guard(Table().lock);
  Menu* m = Find(menu);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return kFalse;
  }
  // The item count serves as "none": it equals no index, so for item 0xFFFFFFFF the last loop
  // clears the mark everywhere.
  size_t chosen = m->items.size();
  if (item != 0xFFFFFFFF) {
    for (size_t i = 0; i < m->items.size() && chosen == m->items.size(); ++i)
      if (byPosition ? i == item : !m->items[i].sub && m->items[i].id == item) chosen = i;
    // Leaves before the marking loop, so a failed call keeps the earlier default.
    if (chosen == m->items.size()) return kFalse;
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    Item& it = m->items[i];
    it.state = i == chosen ? it.state | MF_DEFAULT : it.state & ~MF_DEFAULT;
  }
  return kTrue;
}

// Looks at this level only and takes the first marked item; the third parameter is ignored.
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT) {
  Guard guard(Table().lock);
  Menu* m = Find(menu);
  if (!m) return 0xFFFFFFFF;
  for (size_t i = 0; i < m->items.size(); ++i)
    if (m->items[i].state & MF_DEFAULT) return byPosition ? static_cast<UINT>(i) : m->items[i].id;
  return 0xFFFFFFFF;
}

// Without a buffer or room it answers the full length, so a caller can measure first. A missing
// item gives 0, the same as an empty text.
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags) {
  Guard guard(Table().lock);
  auto place = Locate(menu, item, flags);
  if (!place) return 0;
  const std::u16string& text = place->menu->items[place->index].text;
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  return static_cast<int>(CopyTruncated(text, buffer, static_cast<size_t>(size)));
}

// Null for a bad menu or position and also for an item without a submenu.
HMENU GetSubMenu(HMENU menu, int position) {
  Guard guard(Table().lock);
  Menu* m = Find(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  return m->items[static_cast<size_t>(position)].sub;
}

// Builds the window's system menu on first request and hands out the same handle afterwards, so a
// program's changes to it last.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) return nullptr;
  MenuTable& t = Table();
  Guard guard(t.lock);
  auto it = t.systemMenus.find(hwnd);
  // The program may have destroyed the menu through its handle. The stale entry is dropped here so
  // that a new menu is built below.
  if (it != t.systemMenus.end() && !IsMenu(it->second)) {
    t.systemMenus.erase(it);
    it = t.systemMenus.end();
  }
  // Reverting discards the changed menu and answers null; the standard one is made again at the
  // next call without `revert`.
  if (revert) {
    if (it != t.systemMenus.end()) {
      Destroy(it->second);
      t.systemMenus.erase(it);
    }
    return nullptr;
  }
  if (it != t.systemMenus.end()) return it->second;
  HMENU menu = CreatePopupMenu();
  // A null text marks the separator row.
  struct Row {
    UINT id;
    const char16_t* text;
  };
  static constexpr Row kRows[] = {
      {SC_RESTORE, u"&Restore"},      {SC_MOVE, u"&Move"},          {SC_SIZE, u"&Size"},
      {SC_MINIMIZE, u"Mi&nimize"},    {SC_MAXIMIZE, u"Ma&ximize"},  {0, nullptr},
      {SC_CLOSE, u"&Close\tAlt+F4"},
  };
  for (const Row& r : kRows) AppendMenuW(menu, r.text ? MF_STRING : MF_SEPARATOR, r.id, r.text);
  t.systemMenus[hwnd] = menu;
  return menu;
}

// ---- templates

namespace {

// Reads one level of a menu template into `menu`; false when it runs past
// the end or nests too deep.
bool ReadLevel(const BYTE* data, size_t size, size_t& at, HMENU menu, int depth) {
  // The top level is depth 0, so 17 levels can be read. The limit keeps a malformed template from
  // using up the stack.
  if (depth > 16) return false;
  for (;;) {
    // Reads the next 16-bit value after checking that it lies within the data. memcpy is used
    // because nothing promises that the template is aligned.
    auto word = [&](WORD& out) {
      if (at + 2 > size) return false;
      std::memcpy(&out, data + at, 2);
      at += 2;
      return true;
    };
    // Reads characters up to a zero; running out of data before the zero is a failure.
    auto text = [&](std::u16string& out) {
      for (;;) {
        WORD c;
        if (!word(c)) return false;
        if (!c) return true;
        out += static_cast<char16_t>(c);
      }
    };
    WORD flags = 0, id = 0;
    if (!word(flags)) return false;
    // A pop-up entry has no id word. A command "A" takes 8 bytes (flags, id, 'A', zero), a pop-up
    // "A" takes 6, and the pop-up's own items follow at once.
    if (!(flags & MF_POPUP) && !word(id)) return false;
    std::u16string label;
    if (!text(label)) return false;
    if (flags & MF_POPUP) {
      HMENU sub = CreatePopupMenu();
      // The submenu is attached only after it was read whole. Until then no parent would destroy
      // it, so the failure path must do so.
      if (!ReadLevel(data, size, at, sub, depth + 1)) {
        DestroyMenu(sub);
        return false;
      }
      // MF_END is taken off because in the Windows API it has the value of MF_HILITE, which ItemOf
      // would store as a selected state.
      AppendMenuW(menu, (flags & ~MF_END) | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), label.c_str());
    } else if (flags == 0 && id == 0 && label.empty()) {
      // An entry with no flags, no id and no text is how this format writes a separator.
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, flags & ~(MF_END | MF_POPUP), id, label.c_str());
    }
    // Tested after any submenu has been read. Each call has its own `flags`, so the end of a
    // nested level does not end the outer one.
    if (flags & MF_END) return true;
  }
}

}  // namespace

// Reads a template of known size into a new bar menu, or answers null with
// ERROR_INVALID_PARAMETER.
HMENU LoadMenuIndirectSized(const void* menuTemplate, size_t size) {
  const auto* data = static_cast<const BYTE*>(menuTemplate);
  if (!data || size < 4) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  WORD version, offset;
  std::memcpy(&version, data, 2);
  std::memcpy(&offset, data + 2, 2);
  // The header is two words, a version and the count of further bytes to skip: offset 0 puts the
  // first item at byte 4. The sum is a size_t, so the largest offset, 65535, cannot wrap.
  size_t at = 4 + static_cast<size_t>(offset);
  if (version != 0 || at >= size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HMENU menu = CreateMenu();
  // A failure part way destroys what was built so far, including the submenus already attached.
  if (!ReadLevel(data, size, at, menu, 0)) {
    DestroyMenu(menu);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return menu;
}

// This call is given no length, so 65536 bytes is the bound; a well-formed template ends earlier,
// at its last MF_END.
HMENU LoadMenuIndirectW(const void* menuTemplate) { return LoadMenuIndirectSized(menuTemplate, 0x10000); }

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
  HRSRC r = FindResourceW(instance, name, MAKEINTRESOURCEW(4));  // RT_MENU
  if (!r) return nullptr;
  return LoadMenuIndirectSized(LockResource(LoadResource(instance, r)), SizeofResource(instance, r));
}

// ---- the menu loop

namespace {

// The class name Windows itself gives its menu windows, so code that looks for a menu by class
// finds these.
constexpr const char16_t* kPopupClass = u"#32768";
// The check column at the left and the arrow column at the right are reserved by LayOutPopup and
// drawn by PaintPopup, so the two must keep using the same values.
constexpr int kPopupBorder = 3, kSeparatorHeight = 8, kCheckRoom = 20, kArrowRoom = 16;

// What an open pop-up window shows: its menu, the selected item and the
// items' places in its client area. The window points to it.
struct PopupView {
  HMENU menu;
  // Receives WM_MEASUREITEM and WM_DRAWITEM for owner-drawn items.
  HWND owner;
  // -1 for no selection. Select keeps it equal to the `selected` of the Level that owns this view.
  int selected = -1;
  std::vector<RECT> items;
};

// The places of a bar's items in screen coordinates (empty rectangles when
// the window has no bar).
std::vector<RECT> BarItemRects(HWND hwnd) {
  std::vector<std::u16string> texts;
  std::vector<bool> pictures;
  {
    // The texts are copied in this scope; measuring them needs no lock.
    Guard guard(Table().lock);
    Menu* m = Find(GetMenu(hwnd));
    if (!m) return {};
    for (const Item& it : m->items) {
      // The part after a tab is a shortcut and does not show in a bar. Without a tab, find answers
      // npos and substr takes the whole text.
      texts.push_back(it.text.substr(0, it.text.find(u'\t')));
      pictures.push_back((it.type & MF_BITMAP) != 0);
    }
  }
  RECT window{};
  GetWindowRect(hwnd, &window);
  const NonClientLayout l = LayoutNonClient(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)),
                                            static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), true,
                                            window.right - window.left, window.bottom - window.top);
  HDC dc = GetDC(nullptr);
  // The font the bar is drawn with in DrawMenuBarItems; another one here would give widths that do
  // not fit the text.
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  std::vector<RECT> out;
  int x = window.left + l.menuBar.left;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::u16string& t = texts[i];
    SIZE size{};
    GetTextExtentPoint32W(dc, t.c_str(), static_cast<int>(t.size()), &size);
    // A picture item (the maximized MDI child's icon) is an icon wide.
    if (pictures[i]) size.cx = GetSystemMetrics(SM_CXSMICON) - 6;
    // Items stand side by side, each 12 wider than its text: from x = 100, texts 30 and 40 wide
    // give 100 to 142 and 142 to 194. With a 16-wide small icon a picture item takes 16 - 6 + 12 =
    // 22.
    out.push_back({x, window.top + l.menuBar.top, x + size.cx + 12, window.top + l.menuBar.bottom});
    x = out.back().right;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return out;
}

// Lays out a pop-up's items: text items a menu line high, separators
// lower, owner-drawn items as their owner measures them.
SIZE LayOutPopup(PopupView& view) {
  // A copy of what layout needs. The owner is sent messages while rows are measured, so neither
  // the lock nor a pointer into the menu may be held then.
  struct Row {
    UINT type, id;
    ULONG_PTR data;
    std::u16string text;
  };
  std::vector<Row> rows;
  {
    Guard guard(Table().lock);
    Menu* m = Find(view.menu);
    if (m)
      for (const Item& it : m->items) rows.push_back({it.type, it.id, it.data, it.text});
  }
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  const int line = GetSystemMetrics(SM_CYMENU);
  // 60 is the least width of a pop-up; the first item begins just inside the top border.
  int width = 60, y = kPopupBorder;
  view.items.clear();
  for (const Row& r : rows) {
    int w = 0, h = line;
    if (r.type & MF_SEPARATOR) {
      h = kSeparatorHeight;
    } else if (r.type & MF_OWNERDRAW) {
      // The sizes start at 0, so an owner that does not answer gets an item of no height.
      MEASUREITEMSTRUCT measure{ODT_MENU, 0, r.id, 0, 0, r.data};
      SendMessageW(view.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
      w = static_cast<int>(measure.itemWidth);
      h = static_cast<int>(measure.itemHeight);
    } else {
      SIZE size{};
      GetTextExtentPoint32W(dc, r.text.c_str(), static_cast<int>(r.text.size()), &size);
      // Text, check column, arrow column and 12 to spare: a text 50 wide gives 50 + 20 + 16 + 12 =
      // 98, and the window is then at least 98 + 6 = 104 wide.
      w = size.cx + kCheckRoom + kArrowRoom + 12;
    }
    width = std::max(width, w + 2 * kPopupBorder);
    // The right edge is left at 0 until all rows are measured, since the widest one decides it for
    // every row.
    view.items.push_back({kPopupBorder, y, 0, y + h});
    y += h;
  }
  for (RECT& r : view.items) r.right = width - kPopupBorder;
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // The window's size, with the bottom border added: two lines of 20 around a separator give 3 +
  // 20 + 8 + 20 + 3 = 54 high.
  return {width, y + kPopupBorder};
}

// An item's own check-mark image, centred in its room; the pixels of the
// key colour the images are drawn on let the menu show through.
void DrawOwnCheckMark(HDC dc, HBITMAP image, const RECT& room) {
  constexpr COLORREF kKeyColour = RGB(128, 0, 128);
  BITMAP info{};
  // Draws nothing when the handle no longer names a bitmap or the image has no size.
  if (!GetObjectW(image, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, image);
  // An image larger than the room is cut at its right and bottom, not scaled. A smaller one is
  // centred: 13 wide in a room of 20 starts (20 - 13) / 2 = 3 in.
  const int width = std::min<int>(info.bmWidth, room.right - room.left);
  const int height = std::min<int>(info.bmHeight, room.bottom - room.top);
  const int left = room.left + (room.right - room.left - width) / 2;
  const int top = room.top + (room.bottom - room.top - height) / 2;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (const COLORREF c = GetPixel(source, x, y); c != kKeyColour) SetPixel(dc, left + x, top + y, c);
  // The image must leave the memory DC before that is deleted, so that its owner can select or
  // delete it again.
  SelectObject(source, old);
  DeleteDC(source);
}

void PaintPopup(HWND hwnd, PopupView& view) {
  PAINTSTRUCT ps;
  // BeginPaint also validates the window; without it and its EndPaint, WM_PAINT would keep coming.
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  RECT edge = client;
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  // A copy, because owner-drawn items send messages below and the lock must be free by then.
  std::vector<Item> items;
  {
    Guard guard(Table().lock);
    if (Menu* m = Find(view.menu)) items = m->items;
  }
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  // Bounded by both lists, since the menu may have gained or lost items after the pop-up was laid
  // out.
  for (size_t i = 0; i < items.size() && i < view.items.size(); ++i) {
    const Item& it = items[i];
    RECT r = view.items[i];
    const bool selected = static_cast<int>(i) == view.selected;
    const bool grayed = it.state & (MF_GRAYED | MF_DISABLED);
    if (it.type & MF_SEPARATOR) {
      // A groove 2 high across the middle: a row from 100 to 108 gets it from 103 to 105.
      RECT groove{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
      DrawEdge(dc, &groove, EDGE_ETCHED, BF_TOP);
      continue;
    }
    if (it.type & MF_OWNERDRAW) {
      // For a menu item the window field of this structure carries the menu handle; the owner
      // tells the cases apart by ODT_MENU.
      DRAWITEMSTRUCT draw{ODT_MENU, 0, it.id, ODA_DRAWENTIRE,
                          (selected ? ODS_SELECTED : 0u) | (grayed ? ODS_GRAYED : 0u) |
                              ((it.state & MF_CHECKED) ? ODS_CHECKED : 0u),
                          reinterpret_cast<HWND>(view.menu), dc, r, it.data};
      SendMessageW(view.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
      // The owner draws the whole item, so background, check mark and arrow below are left out.
      continue;
    }
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    SetTextColor(dc, GetSysColor(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    const size_t tab = it.text.find(u'\t');
    RECT label{r.left + kCheckRoom, r.top, r.right - kArrowRoom, r.bottom};
    // The text before the tab goes left and the rest right: "Open\tCtrl+O" shows "Open" and
    // "Ctrl+O" at opposite ends. Without a tab `tab` is npos and min takes the whole length.
    DrawTextW(dc, it.text.c_str(), static_cast<int>(std::min(tab, it.text.size())), &label,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (tab != std::u16string::npos)
      DrawTextW(dc, it.text.c_str() + tab + 1, static_cast<int>(it.text.size() - tab - 1), &label,
                DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // An item's own image of its state (SetMenuItemBitmaps), else for a
    // checked item the shared glyph in the item's text colour.
    RECT mark{r.left, r.top, r.left + kCheckRoom, r.bottom};
    const bool checked = it.state & MF_CHECKED;
    if (HGDIOBJ own = checked ? it.checkedMark : it.uncheckedMark)
      DrawOwnCheckMark(dc, static_cast<HBITMAP>(own), mark);
    else if (checked)
      DrawFrameControl(dc, &mark, DFC_MENU, DFCS_MENUCHECK);
    if (it.sub) {
      RECT arrow{r.right - kArrowRoom, r.top, r.right, r.bottom};
      DrawFrameControl(dc, &arrow, DFC_MENU, DFCS_MENUARROW);
    }
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

// The view pointer is null for messages that arrive while the window is being created, and those
// get default handling.
LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = reinterpret_cast<PopupView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_PAINT && view) {
    PaintPopup(hwnd, *view);
    return 0;
  }
  if (message == WM_MOUSEACTIVATE) return 3;  // MA_NOACTIVATE: the owner stays active
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakePopupWindow(PopupView* view, POINT at, SIZE size) {
  static std::once_flag once;
  // The class belongs to the process, so it is registered once, whichever thread opens the first
  // pop-up.
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = kPopupClass;
    RegisterClassExW(&wc);
  });
  HWND hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupClass, u"", WS_POPUP, at.x, at.y, size.cx,
                              size.cy, view->owner, nullptr, nullptr, nullptr);
  if (!hwnd) return nullptr;
  // Stored before the window is shown, so its first WM_PAINT already finds the view.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  return hwnd;
}


// One open pop-up in the chain of cascades.
struct Level {
  HMENU menu;
  int selected = -1;
  // Held by pointer so that its address survives moves of the Level as levels_ grows: the window
  // and openPopups keep that address.
  std::unique_ptr<PopupView> view;
  // Null when the window could not be made; the level then still works by keyboard.
  HWND window = nullptr;
};

// The high words of a WM_MENUCHAR answer.
constexpr int kMenuCharClose = 1, kMenuCharExecute = 2, kMenuCharSelect = 3;

// The first item of `menu` whose text has `c` as its mnemonic ("&F"), -1 for none.
int MnemonicIndex(HMENU menu, WCHAR c) {
  Guard guard(Table().lock);
  Menu* m = Find(menu);
  if (!m) return -1;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const std::u16string& t = m->items[i].text;
    for (size_t k = 0; k + 1 < t.size(); ++k) {
      if (t[k] != u'&') continue;
      // "&&" shows a plain ampersand and is no mnemonic, so both characters are skipped: in "R&&D
      // &View" the mnemonic is V.
      if (t[k + 1] == u'&') {
        ++k;
        continue;
      }
      if (FoldChar(t[k + 1]) == FoldChar(c)) return static_cast<int>(i);
      // Only the first mnemonic of a text counts.
      break;
    }
  }
  return -1;
}

// One run of the menu loop: the bar (or none for a pop-up), the levels
// open, what was chosen.
class MenuLoop {
 public:
  // A null `bar` makes this a loop for a lone pop-up. `system` sets the system-menu flags in the
  // messages to the owner.
  MenuLoop(HWND owner, HMENU bar, bool system, UINT align = TPM_LEFTALIGN)
      : owner_(owner), bar_(bar), system_(system), align_(align) {}

  // Runs until a choice or a close; answers the command (0 for none).
  // `openIndex` opens that bar item's pop-up at once (a click on the bar).
  UINT Run(HMENU popup, WCHAR mnemonic, POINT at = {0, 0}, int openIndex = -1) {
    at_ = at;
    // A handler called from this loop may start another one on the same thread. The outer loop is
    // remembered and put back on any way out, so EndMenu reaches the innermost.
    MenuLoop* const outer = running;
    running = this;
    struct Restore {
      MenuLoop* outer;
      ~Restore() { running = outer; }
    } restore{outer};
    // wParam 1 tells the owner that a lone pop-up and not its bar is being tracked.
    SendMessageW(owner_, WM_ENTERMENULOOP, popup && !bar_ ? 1 : 0, 0);
    SendMessageW(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(bar_ ? bar_ : popup), 0);
    if (bar_) {
      barIndex_ = 0;
      // Alt with a letter drops that item's pop-up open (or runs a command
      // item at once).
      const bool byMnemonic = mnemonic && ChooseByMnemonic(bar_, mnemonic, true);
      // A clicked item takes precedence over the default first item.
      if (openIndex >= 0) barIndex_ = openIndex;
      // The owner may already have called EndMenu from the messages above; then nothing is
      // selected.
      if (!done_) SelectBar(barIndex_);
      if (openIndex >= 0 || byMnemonic) Activate(bar_, barIndex_);
    } else {
      Open(popup, 0);
    }
    while (!done_) {
      MSG msg;
      if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The owner hears of idleness first and may post input in its handler, hence the second
        // look at the queue before waiting or asking the script.
        SendMessageW(owner_, WM_ENTERIDLE, MSGF_MENU, 0);
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
          // On a display a person answers; headless the script does.
          if (DisplayBackEndAttached() && !done_) {
            WaitMessage();
            continue;
          }
          // The idle handler may have ended the loop, and a scripted answer must not be used up in
          // that case.
          if (done_) break;
          AnswerFromScript();
          break;
        }
      }
      if (CallMsgFilterW(&msg, static_cast<int>(MSGF_MENU))) continue;  // a filter hook took it
      Handle(msg);
    }
    while (!levels_.empty()) CloseTop();
    if (bar_) Hilite(bar_, -1);
    // Flags 0xFFFF with a null menu are the documented sign that the menu was closed, on which
    // owners clear their help text.
    SendMessageW(owner_, WM_MENUSELECT, MAKELPARAM(0, 0xFFFF), 0);
    SendMessageW(owner_, WM_EXITMENULOOP, popup && !bar_ ? 1 : 0, 0);
    return chosen_;
  }

  bool FromSystemMenu() const { return chosenSystem_; }
  // Ends the loop with nothing chosen.
  void Cancel() {
    // Only marks the end; Run sees it at its next check and closes the pop-ups itself.
    chosen_ = 0;
    done_ = true;
  }
  // The loop this thread runs now, null for none.
  static thread_local MenuLoop* running;

 private:
  // The menu that keys act on: the deepest open pop-up, or the bar when none is open.
  Menu* Current(HMENU& handle) {
    handle = levels_.empty() ? bar_ : levels_.back().menu;
    return Find(handle);
  }

  // Grayed items can be selected, as in Windows; Activate is what refuses to run them.
  static bool Selectable(const Item& it) { return !(it.type & MF_SEPARATOR); }

  void SendSelect(HMENU menu, int index) {
    UINT item = 0, flags = 0;
    {
      Guard guard(Table().lock);
      Menu* m = Find(menu);
      if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
      const Item& it = m->items[static_cast<size_t>(index)];
      // The owner gets the position for an item that opens a pop-up and the id for a command;
      // MF_POPUP in the flags says which.
      item = it.sub ? static_cast<UINT>(index) : it.id;
      flags = it.type | it.state | MF_HILITE | (it.sub ? MF_POPUP : 0) | (system_ ? MF_SYSMENU : 0);
    }
    SendMessageW(owner_, WM_MENUSELECT, MAKELPARAM(static_cast<int>(item), static_cast<int>(flags)),
                 reinterpret_cast<LPARAM>(menu));
  }

  // Marks the bar's selected item (MF_HILITE) and draws the bar again.
  void Hilite(HMENU menu, int index) {
    {
      Guard guard(Table().lock);
      Menu* m = Find(menu);
      if (!m) return;
      // Sets the mark on one item and clears it on the rest, so index -1 clears them all.
      for (size_t i = 0; i < m->items.size(); ++i)
        m->items[i].state = (m->items[i].state & ~MF_HILITE) | (static_cast<int>(i) == index ? MF_HILITE : 0);
    }
    if (menu == bar_) DrawMenuBar(owner_);
  }

  void SelectBar(int index) {
    barIndex_ = index;
    Hilite(bar_, index);
    SendSelect(bar_, index);
  }

  // Closes the deepest pop-up. Order matters: first the openPopups entry goes, then the window,
  // and only then the view both of them point to.
  void CloseTop() {
    Level& top = levels_.back();
    if (top.window) {
      {
        Guard guard(Table().lock);
        std::erase_if(Table().openPopups, [&](const auto& p) { return p.first == top.window; });
      }
      DestroyWindow(top.window);
    }
    levels_.pop_back();
  }

  // Where a pop-up opens: under its bar item, beside its parent's item, or
  // where the caller asked.
  POINT PlaceOf(HMENU from, int index) {
    if (from == bar_ && bar_) {
      const std::vector<RECT> rects = BarItemRects(owner_);
      // The pop-up's top left corner meets the bar item's bottom left corner.
      if (index >= 0 && static_cast<size_t>(index) < rects.size()) return {rects[static_cast<size_t>(index)].left, rects[static_cast<size_t>(index)].bottom};
    }
    if (!levels_.empty() && levels_.back().window && index >= 0 &&
        static_cast<size_t>(index) < levels_.back().view->items.size()) {
      RECT r = levels_.back().view->items[static_cast<size_t>(index)];
      RECT w{};
      GetWindowRect(levels_.back().window, &w);
      // A cascade overlaps its parent's border and its first item lines up with the item that
      // opened it: a parent with right edge 200 and top 50 and an item at 23 give (197, 70).
      return {w.right - kPopupBorder, w.top + r.top - kPopupBorder};
    }
    return at_;
  }

  // Opens a pop-up as the new deepest level. `from` is the menu holding the item that opens it,
  // null for a tracked pop-up.
  void Open(HMENU popup, int index, HMENU from = nullptr) {
    // Sent before the layout, because owners add, check or gray items in answer to it and the
    // sizes must reflect that.
    SendMessageW(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, system_ ? 1 : 0));
    POINT at = PlaceOf(from, index);
    Level level{popup, -1, std::make_unique<PopupView>(PopupView{popup, owner_, -1, {}}), nullptr};
    const SIZE size = LayOutPopup(*level.view);
    // A tracked pop-up's point may be its centre or its right edge.
    if (!from && levels_.empty()) {
      // Needs the width, so it follows the layout: at x = 400 a pop-up 104 wide starts at 296
      // right-aligned and at 348 centred.
      if (align_ & TPM_RIGHTALIGN)
        at.x -= size.cx;
      else if (align_ & TPM_CENTERALIGN)
        at.x -= size.cx / 2;
    }
    level.window = MakePopupWindow(level.view.get(), at, size);
    if (level.window) {
      Guard guard(Table().lock);
      Table().openPopups.push_back({level.window, level.view.get()});
    }
    levels_.push_back(std::move(level));
    // From -1 this selects the first item that is not a separator.
    Move(1);
  }

  // Keeps the level and its view in step, asks for a repaint and tells the owner.
  void Select(Level& level, int index) {
    level.selected = index;
    if (level.view) level.view->selected = index;
    if (level.window) InvalidateRect(level.window, nullptr, kTrue);
    SendSelect(level.menu, index);
  }

  // Moves the selection in the open pop-up by `step` over separators.
  void Move(int step) {
    if (levels_.empty()) return;
    Level& level = levels_.back();
    int next = level.selected;
    {
      Guard guard(Table().lock);
      Menu* m = Find(level.menu);
      if (!m || m->items.empty()) return;
      const int n = static_cast<int>(m->items.size());
      // At most one round, so a menu made only of separators cannot hold the loop here.
      for (int tries = 0; tries < n; ++tries) {
        // Wraps at both ends. With four items, -1 and step 1 give (-1 + 1 + 4) % 4 = 0; 0 and step
        // -1 give 3. With nothing selected an upward step counts from 0, so it too starts at the
        // last item, 3.
        next = ((next < 0 && step < 0 ? 0 : next) + step + n) % n;
        if (Selectable(m->items[static_cast<size_t>(next)])) break;
      }
    }
    Select(level, next);
  }

  // The item at `index` of `menu` was chosen: a pop-up opens, a command ends the loop.
  void Activate(HMENU menu, int index) {
    HMENU sub = nullptr;
    UINT id = 0, state = 0;
    {
      // The item's values are copied out, since opening a pop-up sends messages and may change the
      // menu.
      Guard guard(Table().lock);
      Menu* m = Find(menu);
      if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
      const Item& it = m->items[static_cast<size_t>(index)];
      sub = it.sub;
      id = it.id;
      state = it.state;
    }
    if (sub) {
      // The bar's pop-ups replace one another, so open ones go first; a cascade is put on top of
      // its parent.
      if (menu == bar_)
        while (!levels_.empty()) CloseTop();
      Open(sub, index, menu);
      return;
    }
    // A grayed command does nothing and the menu stays open.
    if (state & (MF_GRAYED | MF_DISABLED)) return;
    Choose(id);
  }

  void Choose(UINT id) {
    chosen_ = id;
    chosenSystem_ = system_;
    done_ = true;
  }

  // With `barOnly` it just records the bar item, and Run selects and activates it afterwards.
  // False lets the caller ask the owner instead.
  bool ChooseByMnemonic(HMENU menu, WCHAR c, bool barOnly) {
    const int found = MnemonicIndex(menu, c);
    if (found < 0) return false;
    if (barOnly) {
      barIndex_ = found;
      return true;
    }
    // Moves the bar's highlight to the item before it opens or runs.
    if (menu == bar_) SelectBar(found);
    Activate(menu, found);
    return true;
  }

  // Takes input for the menu itself and passes on what does not concern it.
  void Handle(const MSG& msg) {
    switch (msg.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        // Only an Alt or F10 press the loop itself saw closes it on its release.
        if (!IsMenuKey(msg.wParam))
          closingKey_ = 0;
        else if (!(msg.lParam & (1 << 30)))  // a first press, not a repeat of one held before the loop
          closingKey_ = static_cast<int>(msg.wParam);
        // Produces the WM_CHAR or WM_SYSCHAR that picks an item by mnemonic; Key handles only the
        // keys that move, choose or close.
        TranslateMessage(&msg);
        Key(static_cast<int>(msg.wParam));
        return;
      case WM_CHAR:
      case WM_SYSCHAR: {
        if (msg.wParam < 0x20) return;  // Enter's and Esc's characters
        HMENU handle;
        Current(handle);
        if (ChooseByMnemonic(handle, static_cast<WCHAR>(msg.wParam), false)) return;
        // No item has it: the owner may (its answer's high word: 1 close,
        // 2 choose the item of the low word, 3 select it; else a beep).
        const LRESULT answer = SendMessageW(owner_, WM_MENUCHAR,
                                            (msg.wParam & 0xFFFF) | (levels_.empty() ? 0u : static_cast<WPARAM>(MF_POPUP) << 16),
                                            reinterpret_cast<LPARAM>(handle));
        // The owner's index is not trusted as it stands: Activate, Hilite and SendSelect each
        // check it against the menu.
        const int index = static_cast<int>(answer & 0xFFFF);
        switch ((answer >> 16) & 0xFFFF) {
          case kMenuCharClose: done_ = true; return;
          case kMenuCharExecute:
            if (handle == bar_) SelectBar(index);
            Activate(handle, index);
            return;
          case kMenuCharSelect:
            if (handle == bar_) SelectBar(index);
            else if (!levels_.empty()) Select(levels_.back(), index);
            return;
          default: MessageBeep(0); return;
        }
      }
      case WM_KEYUP:
      case WM_SYSKEYUP:
        // Alt pressed and released alone closes the menu. With Alt down, F down, Alt up it stays
        // open, because the F press set closingKey_ back to 0.
        if (IsMenuKey(msg.wParam) && closingKey_ == static_cast<int>(msg.wParam)) done_ = true;
        return;
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_NCMOUSEMOVE:
      case WM_NCLBUTTONDOWN:
      case WM_NCLBUTTONUP:
        Mouse(msg);
        return;
      case WM_QUIT:
        // The message was already taken off the queue, so it is posted again for the program's own
        // loop to end on.
        PostQuitMessage(static_cast<int>(msg.wParam));
        done_ = true;
        return;
      default:
        // Other mouse messages, such as double clicks, are dropped so that the windows beneath do
        // not react while a menu is open.
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) return;
        // The rest is delivered as usual, which is how the pop-ups get their WM_PAINT and the
        // program's timers go on.
        DispatchMessageW(&msg);
    }
  }

  // The mouse: moving over a pop-up's item selects it, a release on it
  // chooses it; a press on a bar item opens (or closes) its pop-up; a press
  // anywhere else closes the menu.
  void Mouse(const MSG& msg) {
    // The message's screen position, which suits client and non-client messages for whatever
    // window alike.
    const POINT pt = msg.pt;
    const bool move = msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE;
    const bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN;
    // Deepest level first, since a cascade lies over its parent's border.
    for (size_t k = levels_.size(); k-- > 0;) {
      Level& level = levels_[k];
      RECT w{};
      if (!level.window || !GetWindowRect(level.window, &w) || !PtInRect(&w, pt)) continue;
      // A pop-up is created without a frame, so window and client coordinates agree.
      POINT local{pt.x - w.left, pt.y - w.top};
      int hit = -1;
      for (size_t i = 0; i < level.view->items.size(); ++i)
        if (PtInRect(&level.view->items[i], local)) hit = static_cast<int>(i);
      while (levels_.size() > k + 1) CloseTop();
      // Fetched by index again after the deeper levels were closed.
      Level& here = levels_[k];
      if (hit >= 0 && hit != here.selected && SelectableAt(here.menu, hit)) Select(here, hit);
      // Neither a move nor a press means a button was released: that chooses the item.
      if (!move && !press && hit >= 0 && hit == here.selected) Activate(here.menu, hit);
      // A pop-up takes the mouse wherever it is hit, so a press on a separator or the border does
      // not close the menu.
      return;
    }
    if (bar_) {
      const std::vector<RECT> rects = BarItemRects(owner_);
      for (size_t i = 0; i < rects.size(); ++i) {
        if (!PtInRect(&rects[i], pt)) continue;
        const int index = static_cast<int>(i);
        // A second press on the item whose pop-up is open closes it, and the loop goes on at the
        // bar.
        if (press && index == barIndex_ && !levels_.empty()) {
          while (!levels_.empty()) CloseTop();
        } else if (press) {
          SelectBar(index);
          Activate(bar_, index);
        } else if (move && (dropped_ || !levels_.empty()) && index != barIndex_) {
          // Passing over the bar opens what it passes; a command item is only selected.
          dropped_ = true;
          while (!levels_.empty()) CloseTop();
          SelectBar(index);
          if (HasPopup(bar_, index)) Activate(bar_, index);
        }
        // A point on the bar is dealt with here and must not reach the closing test below.
        return;
      }
    }
    if (press) done_ = true;  // a press away from the menu closes it
  }

  static bool IsMenuKey(WPARAM vk) { return vk == static_cast<WPARAM>(VK_MENU) || vk == static_cast<WPARAM>(VK_F10); }

  // The item at `index` of `menu` opens a pop-up of its own.
  bool HasPopup(HMENU menu, int index) {
    Guard guard(Table().lock);
    Menu* m = Find(menu);
    return m && index >= 0 && static_cast<size_t>(index) < m->items.size() && m->items[static_cast<size_t>(index)].sub;
  }

  // Left and Right along the bar: an open pop-up opens on the next item as
  // well, a command item is only selected (moving never runs a command).
  void MoveAlongBar(int step) {
    const int n = GetMenuItemCount(bar_);
    // Also guards the remainder below against a division by zero.
    if (n <= 0) return;
    // Noted before the pop-ups close. After passing a command item, which opens nothing, the next
    // item with a pop-up still drops open.
    dropped_ = dropped_ || !levels_.empty();
    while (!levels_.empty()) CloseTop();
    // Wraps around: of five items, left from 0 gives (0 - 1 + 5) % 5 = 4.
    SelectBar((barIndex_ + step + n) % n);
    if (dropped_ && HasPopup(bar_, barIndex_)) Activate(bar_, barIndex_);
  }

  static bool SelectableAt(HMENU menu, int index) {
    Guard guard(Table().lock);
    Menu* m = Find(menu);
    return m && index >= 0 && static_cast<size_t>(index) < m->items.size() &&
           Selectable(m->items[static_cast<size_t>(index)]);
  }

  void Key(int vk) {
    switch (vk) {
      // Esc goes back one step: from a cascade to its parent, from the bar's pop-up to the bar,
      // and from the bar or a lone pop-up out of the loop.
      case VK_ESCAPE:
        if (!levels_.empty()) {
          CloseTop();
          if (levels_.empty() && bar_) {
            // Back on the bar, Left and Right only move the highlight until a pop-up is opened
            // again.
            dropped_ = false;
            SelectBar(barIndex_);
            return;
          }
          if (!levels_.empty()) return;
        }
        done_ = true;
        return;
      case VK_DOWN:
        // On the bar Down acts like Enter, so it drops the selected item's pop-up.
        if (levels_.empty() && bar_) Activate(bar_, barIndex_);
        else Move(1);
        return;
      case VK_UP:
        if (!levels_.empty()) Move(-1);
        return;
      case VK_RIGHT:
        // An item with a sub-menu opens its cascade; Left and Right move
        // along the bar only from the bar's own pop-up (or the bar).
        if (!levels_.empty() && HasPopup(levels_.back().menu, levels_.back().selected)) {
          Activate(levels_.back().menu, levels_.back().selected);
          return;
        }
        // Inside a cascade, Right on an item without a submenu does nothing.
        if (bar_ && levels_.size() <= 1) MoveAlongBar(1);
        return;
      case VK_LEFT:
        // A cascade closes back to its parent's item.
        if (levels_.size() > 1) {
          CloseTop();
          // The parent kept its selection while the cascade was open, so only the owner needs
          // telling.
          SendSelect(levels_.back().menu, levels_.back().selected);
          return;
        }
        if (bar_) MoveAlongBar(-1);
        return;
      case VK_RETURN:
        if (levels_.empty()) {
          if (bar_) Activate(bar_, barIndex_);
        } else if (levels_.back().selected >= 0) {
          Activate(levels_.back().menu, levels_.back().selected);
        }
        return;
      case VK_F10:
      case VK_MENU:
        return;  // the key's release closes the loop
      default:
        return;
    }
  }

  // Ends the loop without a person: the next scripted "menu" answer is a command id or "default",
  // and no answer means cancel.
  void AnswerFromScript() {
    const std::optional<ModalAnswer> answer = TakeModalAnswer(u"menu");
    UINT id = 0;
    if (answer && answer->kind == u"menu" && answer->value == u"default") {
      // The open pop-up's default item, as a person takes the bold one.
      const UINT item = levels_.empty() ? 0xFFFFFFFF : GetMenuDefaultItem(levels_.back().menu, 0, 0);
      id = item == 0xFFFFFFFF ? 0 : item;
    } else if (answer && answer->kind == u"menu") {
      // A value that is not a number gives 0, which counts as cancel.
      id = static_cast<UINT>(std::atoi(Utf16ToUtf8(answer->value).c_str()));
    }
    // The id can be nonzero only if there was an answer, so reading its value here is valid.
    LogModalRun(u"menu", u"", u"", id ? answer->value : u"cancel");
    if (id) Choose(id);
    done_ = true;
  }

  // Gets the loop's messages; the commands themselves are posted by the tracking functions.
  HWND owner_;
  HMENU bar_;
  bool system_;
  UINT align_;
  POINT at_{};
  int barIndex_ = -1;
  // From the first pop-up to the deepest cascade; empty while only the bar is active.
  std::vector<Level> levels_;
  int closingKey_ = 0;  // the Alt or F10 whose press the loop took
  bool dropped_ = false;  // the bar's pop-ups drop open as the selection moves along it (one was open)
  bool done_ = false;
  // 0 means nothing was chosen, so an item with id 0 looks like a cancel to the callers.
  UINT chosen_ = 0;
  bool chosenSystem_ = false;
};

}  // namespace

// One per thread, so EndMenu can end only a loop on the calling thread.
thread_local MenuLoop* MenuLoop::running = nullptr;

BOOL EndMenu() {
  if (!MenuLoop::running) return kFalse;
  MenuLoop::running->Cancel();
  return kTrue;
}

// Tracks a lone pop-up at a screen point and returns when the loop has ended.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void*) {
  if (!IsMenu(menu) || !IsWindow(owner)) return Fail(IsMenu(menu) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_MENU_HANDLE);
  MenuLoop loop(owner, nullptr, false, flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN));
  const UINT id = loop.Run(menu, 0, POINT{x, y});
  // The caller wants the id itself, so no message is posted; 0 means nothing was chosen.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
  if (!id) return kFalse;
  // Posted, not sent, so the owner handles the command after this call has closed the menu.
  if (!(flags & TPM_NONOTIFY)) PostMessageW(owner, WM_COMMAND, id, 0);
  return kTrue;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

// Entry for Alt, F10 and Alt with a letter. A character of 0 just selects the first bar item; a
// space asks for the system menu.
void TrackMenuBarByKey(HWND hwnd, WCHAR character) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  if (!root) return;
  HMENU bar = GetMenu(root);
  UINT id = 0;
  bool system = false;
  // Alt with a letter that no bar item has (or with no bar) only beeps:
  // no loop starts that the letter did not ask for.
  if (character && character != u' ' && (!IsMenu(bar) || MnemonicIndex(bar, character) < 0)) {
    // The window's own mnemonics may take it (the high word 1 closes).
    const LRESULT answer = SendMessageW(root, WM_MENUCHAR, character, reinterpret_cast<LPARAM>(bar));
    if (((answer >> 16) & 0xFFFF) != kMenuCharClose) MessageBeep(0);
    return;
  }
  // A window without a bar gets its system menu here, provided its style has one.
  if (character == u' ' || !IsMenu(bar)) {
    if (!(GetWindowLongW(root, GWL_STYLE) & WS_SYSMENU)) return;
    MenuLoop loop(root, nullptr, true);
    id = loop.Run(GetSystemMenu(root, kFalse), 0);
    system = true;
  } else {
    MenuLoop loop(root, bar, false);
    id = loop.Run(nullptr, character);
  }
  // System-menu choices travel as WM_SYSCOMMAND, which default window handling carries out.
  if (id) PostMessageW(root, system ? WM_SYSCOMMAND : WM_COMMAND, id, 0);
}

namespace {
// The maximized MDI child's minimize, restore and close buttons at the
// right end of a bar.
void MdiBarButtons(const RECT& bar, RECT out[3]) {
  const int w = GetSystemMetrics(SM_CXMENUSIZE) - 2, h = bar.bottom - bar.top - 4;
  // Three buttons of width w, left to right. With bar.right = 300 and w = 16 they run 248 to 264,
  // 264 to 280 and, moved 2 for a gap, 282 to 298.
  RECT button{bar.right - 3 * w - 4, bar.top + 2, bar.right - 2 * w - 4, bar.top + 2 + h};
  for (int k = 0; k < 3; ++k) {
    out[k] = button;
    if (k == 2) OffsetRect(&out[k], 2, 0);
    OffsetRect(&button, w, 0);
  }
}

// A click on one of those buttons: the child gets SC_MINIMIZE, SC_RESTORE
// or SC_CLOSE. False when the point is on none of them.
bool ClickMdiBarButton(HWND frame, POINT screen) {
  HWND child = MaximizedMdiChildOf(frame);
  if (!child) return false;
  RECT window{};
  GetWindowRect(frame, &window);
  const NonClientLayout l = LayoutNonClient(static_cast<DWORD>(GetWindowLongW(frame, GWL_STYLE)),
                                            static_cast<DWORD>(GetWindowLongW(frame, GWL_EXSTYLE)), true,
                                            window.right - window.left, window.bottom - window.top);
  RECT buttons[3];
  MdiBarButtons(l.menuBar, buttons);
  // In the left to right order MdiBarButtons lays the buttons out.
  static constexpr UINT kCommands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
  // The bar's layout is relative to the window's corner, so the screen point is brought there too.
  const POINT at{screen.x - window.left, screen.y - window.top};
  for (int k = 0; k < 3; ++k)
    if (PtInRect(&buttons[k], at)) {
      // Goes to the child and not the frame, with the point in screen coordinates.
      PostMessageW(child, WM_SYSCOMMAND, kCommands[k], MAKELPARAM(screen.x, screen.y));
      return true;
    }
  return false;
}
}  // namespace

void DrawMenuBarItems(HWND hwnd, HDC hdc, const RECT& bar) {
  std::vector<std::pair<std::u16string, UINT>> items;
  std::vector<HWND> icons;  // the window whose icon a picture item shows
  {
    // Copied so that measuring, which takes the lock again, and drawing run without it.
    Guard guard(Table().lock);
    Menu* m = Find(GetMenu(hwnd));
    if (!m) return;
    for (const Item& it : m->items) {
      items.push_back({it.text.substr(0, it.text.find(u'\t')), it.state});
      icons.push_back((it.type & MF_BITMAP) ? reinterpret_cast<HWND>(it.data) : nullptr);
    }
  }
  const std::vector<RECT> rects = BarItemRects(hwnd);
  RECT window{};
  GetWindowRect(hwnd, &window);
  HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(hdc, TRANSPARENT);
  // BarItemRects reads the menu a second time, so the two lists may differ in length.
  for (size_t i = 0; i < items.size() && i < rects.size(); ++i) {
    RECT r = rects[i];
    OffsetRect(&r, -window.left, -window.top);  // the window's own coordinates, as the frame is drawn
    r.top = bar.top;
    r.bottom = bar.bottom;
    const bool hilite = items[i].second & MF_HILITE;
    if (hilite) FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(items[i].second & (MF_GRAYED | MF_DISABLED) ? COLOR_GRAYTEXT
                                  : hilite                                  ? COLOR_HIGHLIGHTTEXT
                                                                            : COLOR_MENUTEXT));
    // The child may be gone while its picture item still stands in the bar; such an item is drawn
    // as text.
    if (icons[i] && IsWindow(icons[i])) {
      // The class's small icon, else its large one, else the standard application icon.
      HICON icon = reinterpret_cast<HICON>(GetClassLongPtrW(icons[i], GCLP_HICONSM));
      if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(icons[i], GCLP_HICON));
      if (!icon) icon = LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_APPLICATION));
      const int size = GetSystemMetrics(SM_CXSMICON);
      DrawIconEx(hdc, (r.left + r.right - size) / 2, (r.top + r.bottom - size) / 2, icon, size, size, 0, nullptr,
                 DI_NORMAL);
      continue;
    }
    DrawTextW(hdc, items[i].first.c_str(), static_cast<int>(items[i].first.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // A maximized MDI child's minimize, restore and close buttons end the bar.
  if (MaximizedMdiChildOf(hwnd)) {
    RECT buttons[3];
    MdiBarButtons(bar, buttons);
    for (int k = 0; k < 3; ++k) {
      RECT face = buttons[k];
      FillRect(hdc, &face, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(hdc, &face, EDGE_RAISED, BF_RECT);
      const int cx = (face.left + face.right) / 2, cy = (face.top + face.bottom) / 2;
      RECT mark = k == 0 ? RECT{cx - 3, cy + 2, cx + 3, cy + 4}
                         : k == 1 ? RECT{cx - 3, cy - 3, cx + 3, cy + 3} : RECT{cx - 3, cy - 1, cx + 4, cy + 1};
      if (k == 1) FrameRect(hdc, &mark, GetSysColorBrush(COLOR_BTNTEXT));
      else FillRect(hdc, &mark, GetSysColorBrush(COLOR_BTNTEXT));
    }
  }
  SelectObject(hdc, oldFont);
}

void TrackMenuBarByMouse(HWND hwnd, POINT screen) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  HMENU bar = root ? GetMenu(root) : nullptr;
  if (!IsMenu(bar)) return;
  // Tried first because these buttons lie within the bar and must not start a menu loop.
  if (ClickMdiBarButton(root, screen)) return;
  const std::vector<RECT> rects = BarItemRects(root);
  int index = -1;
  for (size_t i = 0; i < rects.size(); ++i)
    if (PtInRect(&rects[i], screen)) index = static_cast<int>(i);
  // A click on the bar's empty part does nothing.
  if (index < 0) return;
  MenuLoop loop(root, bar, false);
  const UINT id = loop.Run(nullptr, 0, screen, index);
  if (id) PostMessageW(root, WM_COMMAND, id, 0);
}

// Answers in screen coordinates, for the window's own bar or for a pop-up that is open now; a
// closed pop-up has no place and gives false.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, RECT* rect) {
  if (!rect) return kFalse;
  if (hwnd && menu == GetMenu(GetAncestor(hwnd, GA_ROOT))) {
    const std::vector<RECT> rects = BarItemRects(GetAncestor(hwnd, GA_ROOT));
    if (item >= rects.size()) return kFalse;
    *rect = rects[item];
    return kTrue;
  }
  HWND window = nullptr;
  {
    Guard guard(Table().lock);
    // There is no early exit, so if the same menu is open twice the one opened last is used.
    for (const auto& [w, view] : Table().openPopups)
      if (view->menu == menu && item < view->items.size()) {
        window = w;
        *rect = view->items[item];
      }
  }
  if (!window) return kFalse;
  RECT w{};
  GetWindowRect(window, &w);
  // The view's rectangles are relative to the pop-up; its frameless window needs just this shift.
  OffsetRect(rect, w.left, w.top);
  return kTrue;
}

// ---- accelerators

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  MenuTable& t = Table();
  Guard guard(t.lock);
  t.nextAccel += 4;
  // The entries are copied, so the caller may free its array.
  t.accelerators[t.nextAccel].assign(entries, entries + count);
  return reinterpret_cast<HACCEL>(static_cast<uintptr_t>(t.nextAccel));
}

int CopyAcceleratorTableW(HACCEL table, ACCEL* entries, int count) {
  MenuTable& t = Table();
  Guard guard(t.lock);
  auto it = t.accelerators.find(IdOfHandle(table));
  if (it == t.accelerators.end()) return 0;
  const int n = static_cast<int>(it->second.size());
  // Without a buffer the answer is the table's size, for the caller to allocate by.
  if (!entries) return n;
  const int copied = std::min(n, count);
  for (int i = 0; i < copied; ++i) entries[i] = it->second[static_cast<size_t>(i)];
  return copied;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  MenuTable& t = Table();
  Guard guard(t.lock);
  return t.accelerators.erase(IdOfHandle(table)) ? kTrue : kFalse;
}

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name) {
  HRSRC r = FindResourceW(instance, name, MAKEINTRESOURCEW(9));  // RT_ACCELERATOR
  if (!r) return nullptr;
  // Entries of 8 bytes: flags, key, command, padding; 0x80 marks the last.
  const auto* p = static_cast<const BYTE*>(LockResource(LoadResource(instance, r)));
  const size_t size = SizeofResource(instance, r);
  std::vector<ACCEL> entries;
  // An incomplete entry at the end of the resource is not read.
  for (size_t at = 0; at + 8 <= size; at += 8) {
    // Bit 0x80 only marks the end and is kept out of the stored flags. Words are put together low
    // byte first: bytes 0x39, 0x30 give 0x3039.
    ACCEL a{static_cast<BYTE>(p[at] & 0x7F), static_cast<WORD>(p[at + 2] | p[at + 3] << 8),
            static_cast<WORD>(p[at + 4] | p[at + 5] << 8)};
    entries.push_back(a);
    // Tested after the push, so the marked entry is itself part of the table.
    if (p[at] & 0x80) break;
  }
  if (entries.empty()) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
}

int TranslateAcceleratorW(HWND hwnd, HACCEL table, const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_CHAR &&
               msg->message != WM_SYSCHAR))
    return 0;
  // A copy, because the command is sent before this function returns and its handler may destroy
  // the table.
  std::vector<ACCEL> entries;
  {
    MenuTable& t = Table();
    Guard guard(t.lock);
    auto it = t.accelerators.find(IdOfHandle(table));
    if (it == t.accelerators.end()) return 0;
    entries = it->second;
  }
  const bool keyMessage = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  // GetKeyState sets the top bit for a key held down, which makes the result negative.
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  for (const ACCEL& a : entries) {
    if (a.fVirt & FVIRTKEY) {
      if (!keyMessage || a.key != msg->wParam) continue;
      // A virtual-key entry needs exactly its modifiers: one for Ctrl+S does not fire on
      // Ctrl+Shift+S.
      if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FALT) != 0) != alt)
        continue;
    } else {
      // A character entry is compared with WM_CHAR and WM_SYSCHAR. The character already reflects
      // Shift and Ctrl, so only Alt is checked, and only if the entry asks for it.
      if (keyMessage || a.key != msg->wParam) continue;
      if ((a.fVirt & FALT) && !alt) continue;
    }
    // The high word 1 tells the window that the command came from an accelerator; menu commands
    // are posted with 0 there.
    SendMessageW(hwnd, WM_COMMAND, MAKELPARAM(a.cmd, 1), 0);
    // Nonzero tells the caller's message loop that the key is used up and must not be translated
    // or dispatched.
    return 1;
  }
  return 0;
}

}  // namespace vorn
