/*
 * Small helpers that reach a dialog's controls by item id and keep no state of their own.
 */
#include "design/properties/property_pages.h"

#include <vector>

#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

void InsertTabCaptions(HWND dialog, int item, std::initializer_list<unsigned> captions) {
  HWND tabs = GetDlgItem(dialog, item);
  if (!tabs) return;
  int index = 0;
  for (unsigned id : captions) {
    // The tab structure wants a writable pointer, so the caption is copied into a string that
    // outlives the SendMessageW call.
    std::u16string text(ResourceString(id));
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = text.data();
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&tab));
  }
}

// Answers -1 both for a missing tab strip and for a strip with no tab selected.
int SelectedTab(HWND dialog, int item) {
  HWND tabs = GetDlgItem(dialog, item);
  return tabs ? static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) : -1;
}

void SelectTab(HWND dialog, int item, int index) {
  if (HWND tabs = GetDlgItem(dialog, item)) SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int IsItemChecked(HWND dialog, int item) { return IsDlgButtonChecked(dialog, item) == BST_CHECKED ? 1 : 0; }

void CheckItem(HWND dialog, int item, int32_t value) {
  CheckDlgButton(dialog, item, value ? BST_CHECKED : BST_UNCHECKED);
}

std::u16string ItemTextOf(HWND dialog, int item) {
  HWND window = GetDlgItem(dialog, item);
  if (!window) return {};
  // The length leaves out the terminator that GetWindowTextW also writes: a text of 5 characters
  // gets a buffer of 6 and is cut back to 5.
  const int length = GetWindowTextLengthW(window);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace vorn
