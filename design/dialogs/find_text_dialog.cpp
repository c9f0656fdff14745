/*
 * Runs find and replace by copying the controls into the target's SearchState record and then
 * calling the target's operations, with that record as the state both sides share. The button
 * handlers keep one order: ReadControls, the operation, then UpdateButtons, which goes by the
 * flags the target has left. Replacing also reports the record's count to the status bar. The
 * dialog holds a plain pointer to the target and does not delete it. With a null target the dialog
 * still opens and closes, but its handlers return without doing anything.
 */
#include "design/dialogs/find_text_dialog.h"

#include <algorithm>
#include <string>

#include "design/dialogs/dialog_items.h"
#include "engine/interp/text_utils.h"
#include "engine/services/status_bar.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "host/os/text.h"
#include "resources/strings.h"

namespace vorn {

// One table serves both dialogs, because CReplaceTextDialog declares no map of its own.
const MessageMapEntry CFindTextDialog::messageEntries[] = {
    VORN_CONTROL(EN_CHANGE, kSearchTextBox, CFindTextDialog::OnSearchTextChange),
    VORN_CONTROL(EN_CHANGE, kReplaceTextBox, CFindTextDialog::OnReplaceTextChange),
    VORN_COMMAND(kMatchCaseBox, CFindTextDialog::OnOptionClicked),
    VORN_COMMAND(kWholeWordsBox, CFindTextDialog::OnOptionClicked),
    VORN_COMMAND(kSearchUpRadio, CFindTextDialog::OnOptionClicked),
    VORN_COMMAND(kSearchDownRadio, CFindTextDialog::OnOptionClicked),
    VORN_COMMAND(kFindNextButton, CFindTextDialog::OnFindNext),
    VORN_COMMAND(kReplaceButton, CFindTextDialog::OnReplace),
    VORN_COMMAND(kReplaceAllButton, CFindTextDialog::OnReplaceAll),
    VORN_COMMAND(kCloseSearchButton, CFindTextDialog::OnClose),
};
const MessageMap CFindTextDialog::messageMap{"CFindTextDialog", &CSavePositionDialog::messageMap,
                                             CFindTextDialog::messageEntries};

namespace {

constexpr size_t kSearchTextRoom = 79;
constexpr unsigned kOneReplaced = 33226, kSomeReplaced = 33227;
constexpr size_t kStatusTextRoom = 39;

// The limit of 80 passed to GetDlgItemTextW counts the closing zero, so at most 79 characters come
// back and a longer text is cut there.
std::u16string ItemText(HWND dialog, int item) {
  char16_t buffer[kSearchTextRoom + 2] = {};
  GetDlgItemTextW(dialog, item, buffer, static_cast<int>(kSearchTextRoom + 1));
  return buffer;
}

// Keeps the closing zero inside the 80 units of the record's text. "tree" gives n = 4 and a zero
// at room[4]; a text of 100 characters gives n = 79 and the zero in the last place, room[79].
void StoreText(char16_t (&room)[80], const std::u16string& text) {
  const size_t n = std::min(text.size(), kSearchTextRoom);
  std::copy_n(text.data(), n, room);
  room[n] = 0;
}

bool Checked(HWND dialog, int item) { return IsDlgButtonChecked(dialog, item) == BST_CHECKED; }

}  // namespace

CFindTextDialog::CFindTextDialog(ISearchReplace* searched, CWnd* parent, bool replace)
    : CSavePositionDialog(replace ? kReplaceTextTemplate : kFindTextTemplate, parent,
                          replace ? u"ReplaceText" : u"FindText"),
      target(searched),
      replacing(replace) {}

bool CFindTextDialog::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  HideHelpButton(hwnd);
  if (!target) return result;
  // Titled after the window searched ("name - Find").
  const std::u16string title = target->DialogTitle(), caption = GetWindowText();
  // The title is put in front only while the caption does not hold it yet, so it cannot appear
  // twice.
  if (!title.empty() && caption.find(title) == std::u16string::npos) SetWindowText(title + u" - " + caption);
  SearchState& state = target->SearchStateRecord();
  // Setting an edit control's text sends EN_CHANGE at once. Without this flag the first text set
  // would run ReadControls, which would store the still empty replacement box over the replacement
  // the next step shows, and would cancel the window's selection.
  opening_ = true;
  SetDlgItemTextW(hwnd, kSearchTextBox, state.findText);
  if (replacing) SetDlgItemTextW(hwnd, kReplaceTextBox, state.replaceText[0] ? state.replaceText : state.findText);
  opening_ = false;
  // Every search begins case-blind, on whole texts, downwards.
  CheckDlgButton(hwnd, kMatchCaseBox, BST_UNCHECKED);
  CheckDlgButton(hwnd, kWholeWordsBox, BST_UNCHECKED);
  CheckRadioButton(hwnd, kSearchUpRadio, kSearchDownRadio, kSearchDownRadio);
  // The record is brought in line with the controls just reset. kSelectedMatch is left as it was,
  // so a match already selected lets UpdateButtons enable Replace from the start.
  state.flags &= ~(SearchState::kBackwards | SearchState::kMatchCase | SearchState::kWholeWords);
  UpdateButtons();
  return result;
}

// Must run before an operation of the target, which works from the record and not from the
// controls.
void CFindTextDialog::ReadControls() {
  if (!target) return;
  SearchState& state = target->SearchStateRecord();
  StoreText(state.findText, ItemText(hwnd, kSearchTextBox));
  if (replacing) StoreText(state.replaceText, ItemText(hwnd, kReplaceTextBox));
  // Only the three bits the controls stand for are rebuilt; the others, such as kSelectedMatch,
  // are the search's own results and have to survive.
  uint32_t flags = state.flags & ~(SearchState::kBackwards | SearchState::kMatchCase | SearchState::kWholeWords);
  if (Checked(hwnd, kSearchUpRadio)) flags |= SearchState::kBackwards;
  if (Checked(hwnd, kMatchCaseBox)) flags |= SearchState::kMatchCase;
  if (Checked(hwnd, kWholeWordsBox)) flags |= SearchState::kWholeWords;
  state.flags = flags;
}

void CFindTextDialog::UpdateButtons() {
  if (!target) return;
  const SearchState& state = target->SearchStateRecord();
  const bool text = state.findText[0] != 0;
  ::vorn::EnableWindow(::vorn::GetDlgItem(hwnd, kFindNextButton), text);
  if (replacing) {
    // Replace needs a selected match as well as a text, while Replace All needs only the text.
    const bool match = text && (state.flags & SearchState::kSelectedMatch);
    ::vorn::EnableWindow(::vorn::GetDlgItem(hwnd, kReplaceButton), match);
    ::vorn::EnableWindow(::vorn::GetDlgItem(hwnd, kReplaceAllButton), text);
  }
}

// As the text is typed the window hears that it changed and searches for
// it from its start position, in the direction chosen.
void CFindTextDialog::OnSearchTextChange() {
  if (!target || opening_) return;
  ReadControls();
  SearchState& state = target->SearchStateRecord();
  // A new text: no match of it is selected yet.
  state.flags &= ~(SearchState::kSelectedMatch | SearchState::kNothingFound);
  target->CancelSelection();
  // Searching up starts from the end, otherwise from the start. An emptied box only cancels the
  // selection and starts no search.
  if (state.findText[0]) (state.flags & SearchState::kBackwards) ? target->AtEnd() : target->AtStart();
  state.replaceCount = 0;
  UpdateButtons();
}

// A new replacement restarts the count but leaves the selected match alone, since the text
// searched for is the same.
void CFindTextDialog::OnReplaceTextChange() {
  if (!target || opening_) return;
  ReadControls();
  target->SearchStateRecord().replaceCount = 0;
}

// An option takes effect with the next operation; clicking it neither searches nor drops the
// selected match.
void CFindTextDialog::OnOptionClicked() { ReadControls(); }

void CFindTextDialog::OnFindNext() {
  if (!target) return;
  ReadControls();
  target->FindNext();
  UpdateButtons();
}

void CFindTextDialog::OnReplace() {
  if (!target) return;
  ReadControls();
  target->Replace(0);
  // Reported before FindNext, so the count shown is the one Replace has just left in the record.
  ReportReplaceCount();
  target->FindNext();
  UpdateButtons();
}

void CFindTextDialog::OnReplaceAll() {
  if (!target) return;
  ReadControls();
  target->Replace(1);
  ReportReplaceCount();
  // Replace is switched off after UpdateButtons, because that call would enable it again if
  // kSelectedMatch were still set.
  UpdateButtons();
  ::vorn::EnableWindow(::vorn::GetDlgItem(hwnd, kReplaceButton), false);
}

// Only a count of exactly 1 takes the singular text; 0 and 2 both go through the message with a
// number. Without a registered status bar nothing is shown.
void CFindTextDialog::ReportReplaceCount() {
  IStatusBarServices* bar = RegisteredStatusBar();
  if (!bar) return;
  const int32_t count = target->SearchStateRecord().replaceCount;
  std::u16string text = count == 1 ? std::u16string(ResourceString(kOneReplaced))
                                   : FormatMessageText(ResourceString(kSomeReplaced), {Utf8ToUtf16(std::to_string(count))});
  if (text.size() > kStatusTextRoom) text.resize(kStatusTextRoom);
  bar->ShowStatusText(text);
}

// Returns only when the dialog has closed, so the target has to stay alive until then. A null
// owner gives a dialog without a parent.
void RunFindTextDialog(HWND owner, ISearchReplace* target, bool replace) {
  CWnd* parent = owner ? CWnd::FromHandle(owner) : nullptr;
  if (replace) {
    CReplaceTextDialog dialog(target, parent);
    dialog.DoModal();
  } else {
    CFindTextDialog dialog(target, parent);
    dialog.DoModal();
  }
}

}  // namespace vorn
