// CPellanWinMenuBar: the root behind the language's MenuBar class. Beside
// its items it knows which of them is the window list (windowMenu) and
// which run the focused control's edit commands (editCutMenu,
// editCopyMenu, editPasteMenu, editUndoMenu), and it writes those five as
// the closing lines of its source.
#pragma once
#include "forms/menus/menu_item.h"

namespace vorn {

// 38: the menu bar behind a language object.
struct IMenuBarProps : ISupports {
  virtual CPellanWinMenuBar* BarItem() = 0;
};

class CPellanWinMenuBar final : public CPellanWinMenu, public IMenuBarProps, public IFinalStream {
 public:
  // The five item references in their order.
  enum Reference { kWindowMenu, kEditCutMenu, kEditCopyMenu, kEditPasteMenu, kEditUndoMenu, kReferenceCount };

  CPellanWinMenuBar() = default;
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  CPellanWinMenuBar* AsMenuBar() override { return this; }
  CPellanWinMenuBar* BarItem() override { return this; }

  // The accessor of a reference: a non-menu raises 143, a window item that
  // is not this bar's child 33; null clears.
  ISupports* ReferenceAccessor(Reference which, ISupports* value, bool set);
  CPellanWinMenu* ReferenceItem(Reference which) const;
  // The window item's submenu, null without one.
  HMENU WindowMenuHandle() const;
  // A released item leaves every reference that holds it.
  void ForgetItem(CPellanWinMenu* item);

  int FinalStreamCount() override;
  std::u16string FinalStreamItem(int index) override;

 protected:
  ~CPellanWinMenuBar() override;
  ISupports* NewDispatchObject() override;

 private:
  // The objects held, each an item's language object (counted) or null.
  ISupports* references_[kReferenceCount] = {};
};

}  // namespace vorn
