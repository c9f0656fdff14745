// CSortDialog: the rows of a rowset written, sorted on chosen fields, into
// a new table (1113). The fields are chosen in a dual list (2030 to 2035);
// each chosen entry carries a flag word (bit 0 ascending, radio 2261; bit 1
// the second comparison flag, box 208 clear), a new one 3; the target
// table comes from a save dialog (205) into box 204. OK hands one 15-byte
// entry per chosen field to the rowset's sort, the rowset back at its row
// afterwards; a sort that fails leaves the dialog open.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "design/dialogs/dual_list_boxes.h"
#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/range_dialog.h"

namespace vorn {

inline constexpr UINT kSortTemplate = 1113;
inline constexpr int kSortAscending = 2261, kSortDescending = 2262, kSortCaseBox = 208, kSortOrderLabel = 209,
                     kSortTargetBox = 204, kSortTargetButton = 205;
inline constexpr uint32_t kSortAscendingBit = 1, kSortSecondFlagBit = 2;

// One sort entry as the update set reads it (15 bytes, little-endian):
//   offset size  meaning
//        0    7  not read
//        7    4  flags: bit 0 descending, bit 1 the second comparison
//                flag, bits 2 to 6 a national sort kind (0 here)
//       11    2  the field's number, from 0
//       13    2  not read
using SortEntry = std::array<uint8_t, 15>;
SortEntry MakeSortEntry(uint32_t flagWord, uint16_t fieldNumber);

class CSortDialog : public CPellanDialog2, public CDualListBoxes {
  VORN_MESSAGE_MAP()

 public:
  CSortDialog(RangeRowset* rowset, RangeQuery* query, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 50; }
  bool Fill() override;
  void BeforeMove(uint32_t* itemData) override;
  void AfterUpdate() override;

  // The entries of the chosen list, in its order.
  std::vector<SortEntry> Entries();

  std::map<std::u16string, uint16_t> fieldNumbers;
  std::u16string target;
  CMsgButton ascendingRadio, descendingRadio, caseBox;

 private:
  void OnAdd() { MoveSelectedItem(false, true); }
  void OnAddAll() { MoveAllItems(false, true); }
  void OnRemove() { RemoveSelectedItem(); }
  void OnRemoveAll() { Clear(true); }
  void OnChosenSelection();
  void OnOrderChange(UINT id);
  void OnChooseTarget();
};

// Runs the sort dialog on a rowset object; IDOK after a sort.
intptr_t RunSortDialog(HWND parent, ISupports* rowsetObject);

}  // namespace vorn
