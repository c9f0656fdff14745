/*
 * Moves an expert from page to page and ends it with a code that tells how the user left. Next,
 * Back and, by default, the expert choice all go through ShowPage, which lets the base class
 * change the page and then brings caption, visible buttons and default button into line with it.
 * The finish buttons hand over to the derived class's Finish. A dialog may lack some of the six
 * buttons, so their window handles are tested before use.
 */
#include "design/dialogs/expert_dialog.h"

#include <string>

#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "engine/services/navigator.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

// ---- the button set

CExpertControls::~CExpertControls() {
  for (HBITMAP& b : bitmaps)
    if (b) {
      DeleteObject(b);
      b = nullptr;
    }
}

// The two arrays run in parallel, so their order must match. Buttons already attached are passed
// over, so a repeated call takes up just those that have appeared since.
void CExpertControls::Attach(CWnd* dialog) {
  const UINT ids[] = {kExpertNext, kExpertBack, kExpertChoose, kExpertBlankChoice, kExpertFinishRun,
                      kExpertFinishDesign};
  CButton* buttons[] = {&next, &back, &choose, &blank, &finishRun, &finishDesign};
  for (int i = 0; i < 6; ++i)
    if (dialog && GetDlgItem(dialog->hwnd, static_cast<int>(ids[i])) && !buttons[i]->hwnd)
      buttons[i]->SubclassDlgItem(ids[i], dialog);
}

void CExpertControls::Detach() {
  for (CButton* b : {&next, &back, &choose, &blank, &finishRun, &finishDesign})
    if (b->hwnd) b->UnsubclassWindow();
}

// ---- the expert

const MessageMapEntry CExpertDialog::messageEntries[] = {
    VORN_COMMAND(kExpertNext, CExpertDialog::OnNext),
    VORN_COMMAND(kExpertBack, CExpertDialog::OnBack),
    VORN_COMMAND(kExpertChoose, CExpertDialog::OnChoose),
    VORN_COMMAND(kExpertBlankChoice, CExpertDialog::OnBlank),
    VORN_COMMAND(kExpertFinishRun, CExpertDialog::OnFinishRun),
    VORN_COMMAND(kExpertFinishDesign, CExpertDialog::OnFinishDesign),
};
const MessageMap CExpertDialog::messageMap{"CExpertDialog", &CDialog::messageMap, CExpertDialog::messageEntries};

CExpertDialog::CExpertDialog(int first, int last, int common, bool choice, CWnd* parent)
    : CPagedDialog(first, last, common, parent), choicePage(choice) {}

bool CExpertDialog::OnInitDialog() {
  CenterWindow();
  return CPagedDialog::OnInitDialog();
}

// OnBeforeLeave comes before the dialog is ended, so an override still finds its window and
// controls. OnBlank keeps the same order.
void CExpertDialog::OnCancel() {
  OnBeforeLeave();
  CPagedDialog::OnCancel();
}

// The bound is the last page index: templates 100 to 104 give indexes 0 to 4, and Next does
// nothing on 4. Widening first keeps the addition from overflowing.
void CExpertDialog::OnNext() {
  if (static_cast<int64_t>(currentPage) + 1 <= lastTemplate - firstTemplate) ShowPage(currentPage + 1);
}

void CExpertDialog::OnBack() {
  if (currentPage >= 1) ShowPage(currentPage - 1);
}

void CExpertDialog::OnExpertChoice() { OnNext(); }

void CExpertDialog::OnBlank() {
  OnBeforeLeave();
  EndDialog(kExpertBlank);
}

void CExpertDialog::OnFinishDesign() {
  RefreshNavigator();
  Finish(false);
}

void CExpertDialog::MakeDefault(CButton& button) {
  if (!button.hwnd) return;
  SendMessage(DM_SETDEFID, static_cast<WPARAM>(button.GetDlgCtrlID()));
  button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
  GotoDlgCtrl(&button);
}

// The caption is built from currentPage, so the base class must change the page first; if it
// returns null the buttons stay as they were. With lastPage 4, page 0 hides Back and Next, page 1
// shows both and page 4 hides Next. With lastPage 1, page 1 shows Next and then hides it again.
CPagedDialog* CExpertDialog::ShowPage(uint32_t index) {
  CPagedDialog* shown = CPagedDialog::ShowPage(index);
  if (!shown || !hwnd) return shown;
  UpdateCaption();
  const int page = static_cast<int>(index);
  if (page == 0) {
    if (back.hwnd) back.ShowWindow(SW_HIDE);
    if (next.hwnd) next.ShowWindow(SW_HIDE);
    MakeDefault(choose);
  }
  if (page == 1) {
    if (back.hwnd) back.ShowWindow(SW_SHOW);
    if (next.hwnd) next.ShowWindow(SW_SHOW);
  }
  // Next may still be hidden here, after a step back from the last page.
  if (page > 1 && page < lastPage) {
    if (next.hwnd && !vorn::IsWindowVisible(next.hwnd)) next.ShowWindow(SW_SHOW);
  } else if (page == lastPage && page > 0) {
    if (next.hwnd) next.ShowWindow(SW_HIDE);
    MakeDefault(finishRun);
  }
  return shown;
}

// Unlike MakeDefault this leaves the focus where it is. Back is set to the plain style so that it
// does not keep a default frame beside Next's.
void CExpertDialog::RestoreNextDefault() {
  SendMessage(DM_SETDEFID, kExpertNext);
  if (next.hwnd && !next.IsWindowEnabled()) next.EnableWindow(true);
  if (back.hwnd) back.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, 1);
  if (next.hwnd) next.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
}

// On page 2 with lastPage 5 the step text gets 2 and 5, unless AdjustStepNumbers changes them. A
// string id of -1 adds no text.
void CExpertDialog::UpdateCaption() {
  if (!hwnd) return;
  std::u16string caption;
  if (currentPage == 0) {
    if (captionStringId >= 0) caption = ResourceString(static_cast<unsigned>(captionStringId));
  } else {
    int step = static_cast<int>(currentPage), count = lastPage;
    AdjustStepNumbers(step, count);
    if (titleStringId >= 0) caption = ResourceString(static_cast<unsigned>(titleStringId));
    caption += FormatMessageText(ResourceString(kExpertStepCaption), {IntegerText(step), IntegerText(count)});
  }
  if (GetWindowText() != caption) SetWindowText(caption);
}

void CExpertDialog::ReportFailure() {
  std::u16string text(ResourceString(kExpertFailureText));
  if (titleStringId >= 0) text += ResourceString(static_cast<unsigned>(titleStringId));
  App().MessageBox(text, u"VORN", 0);
}

}  // namespace vorn
