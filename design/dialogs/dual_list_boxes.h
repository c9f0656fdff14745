// CDualListBoxes: an "available" list, a "chosen" list and the add, add
// all, remove and remove all buttons between them, bound to dialog items
// by one of three fixed layouts. Entries move with their item data (-1,
// the list box's error value, never moves); a refused duplicate is said
// with string 33641. The buttons, the dialog's default button (add while
// nothing is chosen) and the focus follow the two lists. Six hooks let a
// derived page fill the available list, refuse returns and see moves.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>

#include "host/framework/dialog.h"
#include "host/framework/drag_list_box.h"
#include "host/framework/standard_controls.h"

namespace vorn {

enum DualListLayout : int { kDualListLayout1 = 1, kDualListLayout2 = 2, kDualListLayout3 = 3 };
inline constexpr UINT kDuplicateEntryMessage = 33641;

class CDualListBoxes {
 public:
  virtual ~CDualListBoxes() = default;

  // The hooks, in slot order.
  virtual bool Fill() { return true; }
  virtual bool CanReturnItem(uint32_t /*itemData*/) { return true; }
  virtual void BeforeMove(uint32_t* /*itemData*/) {}
  virtual void AfterUpdate() {}
  virtual bool KeepAvailableExtent() { return false; }
  virtual bool KeepChosenExtent() { return false; }

  void Attach();
  void Detach();
  bool MoveSelectedItem(bool allowDuplicates, bool removeFromAvailable);
  bool MoveAllItems(bool allowDuplicates, bool removeFromAvailable);
  bool RemoveSelectedItem();
  bool Clear(bool clearChosen);
  void UpdateButtons();
  void UpdateExtents();
  bool MoveItem(int index, int* outNewIndex, bool allowDuplicates, bool* outWasDuplicate, bool removeFromAvailable);
  // The item ids of the layout: available, chosen, add, add all, remove, remove all.
  static bool LayoutItems(int layout, UINT (&ids)[6]);

  CDialog* dialog = nullptr;
  CListBox available;
  CDragListBox chosen;  // the user may reorder it by dragging
  CButton add, addAll, remove, removeAll;
  UINT defaultButtonId = IDOK;
  int layout = kDualListLayout1;
  bool enabled = true;
  bool keepDefaultEnabled = false;
  bool focusKeepsDefaultLook = false;

 private:
  bool IsChosen(const std::u16string& text) const;
  // While MoveAllItems runs: the chosen texts case-folded, so that refusing
  // a duplicate does not scan the whole chosen list for every entry.
  std::unordered_set<std::u16string>* chosenTexts_ = nullptr;
};

}  // namespace vorn
