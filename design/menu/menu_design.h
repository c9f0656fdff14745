// CMenuDesign: the menu designer's model without its window. It holds the
// item tree over live menu objects (a MENUBAR or POPUP root and one MENU
// per item), the current item and the editing rules: the keys that move
// through the tree and make or remove items (an empty item disappears as
// the selection leaves it), the standard Edit and Window menus, the switch
// between menu bar and popup, moving an item, and the menu file: loading
// runs the file's class on a form of the design's own, saving writes the
// root object through the design source writer between the lines the old
// file kept. The window (menu_designer.h) shows it and hands it the keys;
// the view interface tells the window when to close and open its editor.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "design/menu/menu_item_tree.h"

namespace vorn {

class CPellanWinMenu;
struct IProcedureDesign;

// Keys of HandleKey; kNoKey re-selects the current item.
enum MenuKey : unsigned {
  kMenuKeyTab = 9, kMenuKeyEnter = 13, kMenuKeyLeft = 37, kMenuKeyUp = 38, kMenuKeyRight = 39,
  kMenuKeyDown = 40, kMenuKeyInsert = 45, kMenuKeyDelete = 46, kMenuNoKey = 255,
};

// What the model tells its window.
struct IMenuDesignView {
  // The editor closes on the current item (its text is already stored).
  virtual void CloseEditor() = 0;
  // The current item changed or was re-selected: lay out, open the editor
  // on it (with the focus when asked) and redraw.
  virtual void ActivateCurrentItem(bool focus) = 0;
  // The modified state or the file name changed: the caption follows.
  virtual void StateChanged() = 0;

 protected:
  ~IMenuDesignView() = default;
};

class CMenuDesign final : public IMenuItemOwner {
 public:
  CMenuDesign();
  ~CMenuDesign();
  CMenuDesign(const CMenuDesign&) = delete;
  CMenuDesign& operator=(const CMenuDesign&) = delete;

  void SetView(IMenuDesignView* view) { view_ = view; }

  // ---- the menu file ----
  // Opens the design: `source` (the file to load from; the file name when
  // empty) is loaded when it exists; a file that cannot be loaded as a
  // procedure file or has no constructor opens empty under its name.
  // 144 with the name when its class names cannot be read, 163 when the
  // constructor gives no object, 144 when it gives one that is no menu.
  void Load(std::u16string_view fileName, bool popup, std::u16string_view source = {});
  // Writes the design to its file (backup first, the new text renamed over
  // the old); false for an untitled design.
  bool Save();
  // The source text a save writes.
  std::u16string SourceText();
  // The source editor's text of the design once it holds it: the source
  // takes its header and methods from there (null: from the file).
  void SetSourceProcedures(IProcedureDesign* procedures) { procedures_ = procedures; }
  // The design made anew from a menu file (its source as edited and
  // compiled): a new tree on a form of its own replaces the old one, and
  // the design is modified. False, the design as it was, when the file
  // gives no menu; the load's errors pass as Load's do, the design kept.
  bool ReloadFromSource(std::u16string_view source);
  // The class a save declares: the root's class when it has one of its
  // own, else the default class name.
  std::u16string SaveClassName();
  // The file's name part without extension made an identifier, then
  // "POPUP" or "MENU", and "_" when that names a control class.
  std::u16string DefaultClassName() const;
  // A new file name (Save As): the root's class goes back to its base class
  // so that the next save names the class after the file.
  void Rename(std::u16string_view fileName);
  const std::u16string& FileName() const { return fileName_; }
  bool IsUntitled() const { return fileName_.empty(); }
  bool IsModified() const { return modified_; }
  void SetModified(bool on);

  // ---- the tree ----
  CMenuItem* Root() const { return root_; }
  CMenuItem* Current() const { return current_; }
  ISupports* RootObject() const { return rootObject_; }
  CPellanWinMenu* RootMenu() const;
  bool IsPopupDesign() const override { return popup_; }
  // The menu objects get their parents in tree order.
  void RelinkMenuObjects();

  // ---- editing ----
  void HandleKey(unsigned key, bool shift = false, bool ctrl = false);
  // Makes the item current; an empty item left behind is deleted first.
  void SelectItem(CMenuItem* item);
  // The editor's text goes into the current item.
  void StoreText(std::u16string_view text);
  void InsertSeparator();
  void InsertEditMenu();
  void InsertWindowMenu();
  void ToggleMenuKind();
  // Moves `item` with its submenu before `target`; false when refused (onto
  // itself or into its own submenu, or a separator onto the bar).
  bool CanMoveItem(CMenuItem* item, CMenuItem* target);
  bool MoveItem(CMenuItem* item, CMenuItem* target);
  // Places an item: as the reference's first child, or before it (an empty
  // first top-level item is used itself). A text with a Tab gives the
  // shortcut after it and the name of the part before it.
  CMenuItem* InsertTextItem(CMenuItem* reference, std::u16string_view text, bool child);
  // The current item's position: level and 1-based place in its list.
  int CurrentLevel() const { return current_ ? current_->Level() : 0; }
  int CurrentPosition() const { return current_ ? current_->Position() : 0; }
  // 1-based positions from the current item up to the top level.
  std::vector<int> SelectionPath() const;
  // The members the inspector does not list for the current item: shortCut
  // of a separator, of an item with a submenu and of a bar item, checked of
  // a separator and a bar item, text of a separator, separator of a bar
  // item. True when a mark changed.
  bool UpdatePropertyVisibility();
  void RestoreSelectionPath(const std::vector<int>& path);

  // ---- IMenuItemOwner ----
  ISupports* NewItemObject() override;
  void ClearMenuBarRole(CMenuItem* item) override;

 private:
  void CreateRootMenu(bool popup);
  void ReleaseRootMenu();
  void ReleaseItems();
  void ReleaseOwnerForm();
  void BuildItemsFromMenu(CPellanWinMenu* menu);
  void LoadFromFile(std::u16string_view source, bool& loaded);
  void Activate(bool focus);
  void MarkModified();
  ISupports* OwnerForm();

  IMenuDesignView* view_ = nullptr;
  ISupports* ownerForm_ = nullptr;   // the form the menu objects belong to, counted
  ISupports* rootObject_ = nullptr;  // counted
  CMenuItem* root_ = nullptr;
  CMenuItem* current_ = nullptr;
  bool popup_ = false;
  bool modified_ = false;
  std::u16string fileName_;
  std::u16string loadedFile_;   // the procedure file loaded for the design
  std::u16string loadedClass_;  // the class the loaded file declared
  IProcedureDesign* procedures_ = nullptr;
};

// Whether the inspector leaves out the member of that name.
bool MenuMemberHidden(ISupports* object, std::u16string_view name);

}  // namespace vorn
