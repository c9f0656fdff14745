// CPellanWinMenu: one item of a program's menu tree (or a plain root), the
// object behind the language's Menu class. Its children are the item's
// submenu in order; a root belongs to a form window (its menu-bar root) or
// to the application frame. The unit builds a Windows menu from a tree,
// finds items by command id, routes commands to onClick and onSelection,
// enters shortcuts in a form's key map, changes a live menu in place and
// releases a tree. Popups and menu bars (pellan_win_popup.h,
// pellan_win_menu_bar.h) derive from it; callers tell the three apart by
// interface: 37 a menu, 95 a popup, 38 a menu bar.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/object_key.h"
#include "engine/objects/supports.h"
#include "forms/services/form_menus.h"
#include "forms/services/object_faces.h"
#include "forms/core/form_window_base.h"
#include "host/os/menus.h"

namespace vorn {

class CPellanWinMenu;
class CPellanWinPopup;
class CPellanWinMenuBar;

// 37 (and 56, the menu object): the item behind a language object.
struct IMenuProps : ISupports {
  virtual CPellanWinMenu* MenuItem() = 0;
};
// 63: whether the design source writer writes the item as a member.
struct IQueryStream : ISupports {
  virtual int HasParent() = 0;  // 0
};
// 87: a menu contains no controls.
struct IMenuContainer : ISupports {
  virtual int ContainerOperation() = 0;  // 0: answers 0
};
inline constexpr int kIidMenuContainer = 87;
inline constexpr int kIidMenuObject = kIidCommandTarget;  // 56

class CPellanWinMenu : public CSupports,
                       public IMenuProps,
                       public IRunMode,
                       public IGetFormObj,
                       public IKey,
                       public IQueryStream,
                       public IStreamInstance,
                       public IMenuContainer {
 public:
  // A new item with the initial values; `form` null for frame menus.
  CPellanWinMenu();

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  CPellanWinMenu* MenuItem() override { return this; }

  // ---- kinds ----
  virtual CPellanWinPopup* AsPopup() { return nullptr; }
  virtual CPellanWinMenuBar* AsMenuBar() { return nullptr; }
  bool IsLeaf() const { return children.empty(); }
  // Whether the item is a popup or has a popup ancestor.
  bool InsidePopup();
  CPellanWinMenu* Root();

  // ---- the language object (created on request, not counted) ----
  ISupports* GetDispatchBag(bool create);
  ISupports* DispatchObject() const { return dispatch_; }

  // ---- IMenuProps accessors (each stores when `set`, answers the value) ----
  int32_t Id(int32_t value, bool set);
  int32_t Enabled(int32_t value, bool set);
  int32_t Checked(int32_t value, bool set);
  std::u16string Text(const std::u16string& value, bool set);
  std::u16string ShortCut(const std::u16string& value, bool set);
  int32_t Separator(int32_t value, bool set);
  std::u16string CheckedBitmap(const std::u16string& value, bool set);
  std::u16string UncheckedBitmap(const std::u16string& value, bool set);
  // The parent's object: a frame root's frame, the parent item's, the form's.
  ISupports* ParentObject();
  ISupports* SetParentObject(ISupports* target);
  // The next item of the same parent (the first after the last); a root itself.
  ISupports* Before();
  std::u16string Name(const std::u16string& value, bool set);
  std::u16string DisplayName();

  // ---- the tree ----
  // Depth first: the item when its command id or submenu handle is id,
  // else its children from the last to the first.
  static CPellanWinMenu* FindById(CPellanWinMenu* item, int32_t id);
  // Fills an empty Windows menu from the item's children.
  static void BuildWindowsMenu(CPellanWinMenu* item, HMENU menu);
  // Enters the shortcuts of the item's descendants in the form's key map
  // (kind 1, the command id), the last child first.
  static void RegisterShortcuts(CPellanWinMenu* item, CDefWind* form);
  // The command routing of a root: 1 when an item had the id.
  static int OnCommand(CPellanWinMenu* root, int32_t id);
  // The language release: descendants first, then the item.
  int ReleaseMenu();
  // Appends a child (the parent's list owns nothing: the language objects do).
  void AppendChild(CPellanWinMenu* child);
  void RemoveChild(CPellanWinMenu* child);
  // Deletes every descendant of a replaced root at once.
  void DeleteDescendants();
  // The owning form window; the item holds a reference on it, so that an
  // item a program keeps never reaches a window that went.
  void SetForm(CDefWind* window);

  // ---- IRunMode, IGetFormObj: the owning form's answers ----
  int RunMode() override;
  ISupports* GetFormObject() override;
  // ---- IKey ----
  int KeyType() override { return 4; }
  ISupports* Key(int32_t* key) override {
    *key = KeyValue();
    return static_cast<IKey*>(this);
  }
  const char16_t* KindText() override { return u"MENUOBJECT"; }
  Comparer KeyComparer() override { return CompareObjectKeys; }
  // The item's place among its parent's items.
  int32_t KeyValue();
  // ---- IQueryStream, IContainer ----
  int HasParent() override { return parent != nullptr; }
  int ContainerOperation() override { return 0; }
  // ---- IStreamInstance ----
  std::u16string GetItemDetailText() override { return u"formObj, name"; }
  int GetDesignKind() override { return 2; }
  void DescribeItem(std::u16string& text, int kind, const std::u16string& className) override;

  // The shortcut's display text, empty without a shortcut.
  std::u16string ShortcutDisplayText() const;
  // The name's text (the name id's), "" without one.
  std::u16string NameText() const;

  // ---- fields ----
  std::vector<CPellanWinMenu*> children;
  CDefWind* form = nullptr;  // set through SetForm
  CPellanWinMenu* parent = nullptr;
  std::u16string text;
  int32_t enabled = 1;
  int32_t checked = 0;
  std::u16string helpId, helpFile, statusMessage;
  uint16_t nameId = 0xFFFF;
  int32_t commandId = -1;
  int32_t submenuHandle = -1;
  int32_t separator = 0;
  std::u16string shortCut;
  int32_t frameMenu = 0;
  ISupports* designerItem = nullptr;
  int32_t nameResolved = 0;
  std::u16string uncheckedBitmap, checkedBitmap;
  int32_t bulletGroup = -1;

 protected:
  ~CPellanWinMenu() override;
  // The class of the language object: Menu, Popup or MenuBar.
  virtual ISupports* NewDispatchObject();
  ISupports* dispatch_ = nullptr;

 private:
  // A change the live menu cannot take: the owning form's menu is made again.
  void UpdateFormMenu();
  // The live Windows menu of the form (its window's, or the frame's for an
  // MDI child), null when there is none.
  HMENU LiveMenu();
  void RedrawMenuBar();
  bool destroying_ = false;
};

}  // namespace vorn
