// What the properties dialogs share: the tab strip of a paged dialog
// filled from caption strings, the check state of a dialog item as 0 or 1,
// and a dialog item's text.
#pragma once
#include <initializer_list>
#include <string>

#include "design/dialogs/dialog_items.h"  // EnableDialogItem
#include "host/os/user_types.h"

namespace vorn {

// The tab strip `item` gets one tab per caption string, in order.
void InsertTabCaptions(HWND dialog, int item, std::initializer_list<unsigned> captions);
int SelectedTab(HWND dialog, int item);
void SelectTab(HWND dialog, int item, int index);
// 1 when the item is checked, else 0.
int IsItemChecked(HWND dialog, int item);
void CheckItem(HWND dialog, int item, int32_t value);
std::u16string ItemTextOf(HWND dialog, int item);

}  // namespace vorn
