// Small reads of a dialog's items that the kit's dialogs share: where an
// item lies in its dialog's client coordinates, an item's text of at most a
// number of characters, the text of a list box entry (empty past the end),
// and an item enabled or disabled (none: nothing happens).
#pragma once
#include <string>

#include "app/data_dialog_help.h"
#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

RECT ItemRectInDialog(HWND dialog, HWND item);
std::u16string DialogItemText(HWND dialog, int item, int capacity);
std::u16string ListBoxItemText(HWND list, int index);
void EnableDialogItem(HWND dialog, int item, bool enable);
// The Help button (item 9) of a data dialog in such an application: hidden
// where it stands, or removed with Cancel moving into its place and OK
// into Cancel's. Elsewhere, or without such a button, nothing happens.
void HideHelpButton(HWND dialog);
void RemoveHelpButton(HWND dialog);

}  // namespace vorn
