// CMenuItem: one item of the menu designer's tree. Each item holds one live
// MENU object (the language object the inspector and the source writer
// see) and adds what only the designer needs: the links of the tree, where
// the item is drawn, whether its list is open on the surface and whether
// the in-place editor is on it. Sibling lists are doubly linked and only
// the first item of a list carries the parent pointer, so every operation
// that changes a list's first item moves that pointer. The tree walks
// (layout, hit tests, relinking, deletion) keep their own stacks: a menu
// nested ten thousand deep costs no native stack.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/supports.h"
#include "host/os/gdi_types.h"

namespace vorn {

class CPellanWinMenu;
class CMenuItem;

// What the items need of the tree's owner: new menu objects, the editor's
// size, text measures and the roles an item gives up as it goes.
struct IMenuItemOwner {
  // A new MENU object's language object (counted) bound to the designer.
  virtual ISupports* NewItemObject() = 0;
  // An item with a menu bar role goes.
  virtual void ClearMenuBarRole(CMenuItem* item) = 0;
  // Whether the design is a popup (then no item is a bar item).
  virtual bool IsPopupDesign() const = 0;

 protected:
  ~IMenuItemOwner() = default;
};

// The sizes layout reads: the check mark and submenu arrow bitmaps, the
// in-place editor's height and the extent of a text in the window font.
struct MenuMetrics {
  int checkWidth = 0, checkHeight = 0;
  int arrowWidth = 0, arrowHeight = 0;
  int editorHeight = 0;
  std::function<SIZE(std::u16string_view)> extent;
};

class CMenuItem {
 public:
  // A new item with a new menu object of the owner's.
  explicit CMenuItem(IMenuItemOwner* owner);
  // An item over a menu object the caller made (its reference is taken).
  CMenuItem(IMenuItemOwner* owner, ISupports* object);
  ~CMenuItem();
  CMenuItem(const CMenuItem&) = delete;
  CMenuItem& operator=(const CMenuItem&) = delete;

  // ---- the menu object ----
  ISupports* Object() const { return object_; }
  // The item behind the object, null once the object was released.
  CPellanWinMenu* Menu() const;
  // Takes another object (counted by the caller) in place of the item's own.
  void AttachMenu(ISupports* object);
  bool IsSeparator() const;
  void SetSeparator(bool on);
  // The text, empty when there is none.
  std::u16string GetText() const;
  bool HasText() const { return !GetText().empty(); }
  void SetText(std::u16string_view text);
  void SetShortCut(std::u16string_view text);
  // Raises 105 for a name that is not an identifier.
  void SetName(std::u16string_view text);
  // The shortcut's display form; empty for an item with children.
  std::u16string ShortCutDisplayText() const;
  bool IsEnabled() const;
  bool IsChecked() const;

  // ---- the tree ----
  CMenuItem* Previous() const { return previous_; }
  CMenuItem* Next() const { return next_; }
  CMenuItem* FirstChild() const { return firstChild_; }
  CMenuItem* FirstSibling();
  // The item whose submenu this item's list is (null on the top level).
  CMenuItem* Parent();
  bool IsBarItem();
  // 1 for the top-level list, one more per submenu.
  int Level();
  // 1-based position in its list.
  int Position();
  // Not the root, no children, not a separator, no text.
  bool IsEmptyPlaceholder(const CMenuItem* root) const;
  // Each answers the item made (or given).
  CMenuItem* InsertFirstChild();
  CMenuItem* AppendChild();
  CMenuItem* InsertSibling(CMenuItem* item, bool before);
  CMenuItem* AppendSibling();
  // Deletes the item with its submenu; answers the item that takes its
  // place (its next sibling, else its previous one, else its parent);
  // `root` follows when the item was the first top-level item.
  CMenuItem* Remove(CMenuItem*& root);
  // Deletes every following sibling with its submenu, not the item.
  void DeleteFollowing();
  // Takes the item out of its place (with its submenu), linking its
  // neighbours; `root` moves on when it was the root.
  void Unlink(CMenuItem*& root);
  // The menu objects of this list and every list below it get their parent
  // in tree order, which leaves every element array in that order.
  void RelinkParents(ISupports* parentObject);
  // Whether `ancestor` is this item or owns it (walking up).
  bool IsWithin(const CMenuItem* ancestor);

  // ---- what the surface shows ----
  bool shown = false;
  bool editing = false;
  RECT rect{};
  int shortcutColumn = 0;
  bool menuBarRole = false;

  // Clears the shown flag on the whole tree of this top-level list.
  void HideAll();
  // Shows the lists that lead to `current` and its submenu.
  static void ShowPath(CMenuItem* current);
  // Sets right, bottom and the shortcut column (left and top set before).
  void Measure(const MenuMetrics& metrics, const CMenuItem* current);
  // Lays out the whole tree from the root (the first top-level item).
  static void LayoutMenu(CMenuItem* root, const CMenuItem* current, const MenuMetrics& metrics);
  // Grows width and height to cover every shown item.
  void AddShownExtent(int& width, int& height);
  // The shown item under a point: bar items reach 7 pixels further right,
  // the others 3 pixels further down.
  CMenuItem* HitTest(int x, int y);

 private:
  static void LayoutSubmenu(CMenuItem* owner, bool below, const CMenuItem* current, const MenuMetrics& metrics);
  // Deletes the item and everything below it, deepest first.
  static void DestroySubtree(CMenuItem* item);

  IMenuItemOwner* owner_;
  ISupports* object_ = nullptr;  // counted
  CMenuItem* previous_ = nullptr;
  CMenuItem* next_ = nullptr;
  CMenuItem* parent_ = nullptr;  // on the first item of a list only
  CMenuItem* firstChild_ = nullptr;
  friend class CMenuDesign;
};

}  // namespace vorn
