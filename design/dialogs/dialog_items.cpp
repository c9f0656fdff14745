#include "design/dialogs/dialog_items.h"

#include <algorithm>

#include "engine/builtins/set_state.h"
#include "engine/services/program_kind.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

RECT ItemRectInDialog(HWND dialog, HWND item) {
  RECT r{};
  GetWindowRect(item, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(dialog, &corner);
  return RECT{corner.x, corner.y, corner.x + (r.right - r.left), corner.y + (r.bottom - r.top)};
}

std::u16string DialogItemText(HWND dialog, int item, int capacity) {
  std::u16string text(static_cast<size_t>(capacity) + 1, u'\0');
  text.resize(static_cast<size_t>(GetDlgItemTextW(dialog, item, text.data(), capacity + 1)));
  return text;
}

std::u16string ListBoxItemText(HWND list, int index) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length <= 0) return {};
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(
      std::max<LRESULT>(0, SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data())))));
  return text;
}

void EnableDialogItem(HWND dialog, int item, bool enable) {
  if (HWND window = GetDlgItem(dialog, item)) EnableWindow(window, enable ? kTrue : kFalse);
}

namespace {
constexpr int kHelpItem = 9;

HWND HelpButtonToTakeAway(HWND dialog) {
  return dialog && RuntimeOffersNoHelp() ? GetDlgItem(dialog, kHelpItem) : nullptr;
}

void MoveItemTo(HWND item, const RECT& place) {
  if (item) MoveWindow(item, place.left, place.top, place.right - place.left, place.bottom - place.top, kTrue);
}
}  // namespace

void HideHelpButton(HWND dialog) {
  if (HWND help = HelpButtonToTakeAway(dialog)) ShowWindow(help, SW_HIDE);
}

void RemoveHelpButton(HWND dialog) {
  HWND help = HelpButtonToTakeAway(dialog);
  if (!help) return;
  HWND cancel = GetDlgItem(dialog, IDCANCEL), ok = GetDlgItem(dialog, IDOK);
  const RECT helpPlace = ItemRectInDialog(dialog, help);
  ShowWindow(help, SW_HIDE);
  if (!cancel) return;
  const RECT cancelPlace = ItemRectInDialog(dialog, cancel);
  MoveItemTo(cancel, helpPlace);
  MoveItemTo(ok, cancelPlace);
}

}  // namespace vorn
