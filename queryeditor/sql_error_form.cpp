/*
 * Builds a dialog template in memory, runs it modally and records which way out of an invalid SQL
 * text the user picked. ShowModal passes the form object as the creation parameter; DialogProc
 * stores it in the dialog's user data and writes the pick into Choice. The caller reads Choice
 * together with the run's result, since a label click followed by a cancel returns IDCANCEL but
 * leaves the label's value in Choice.
 */
#include "queryeditor/sql_error_form.h"

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn::queryeditor {
namespace {

// The form's place in pixels, as dialog units of the 8-point dialog font
// (4 units a character across, 8 down, a character 6 by 13 pixels).
short UnitsAcross(int pixels) { return static_cast<short>(pixels * 4 / 6); }
// The division truncates: the 248 pixels of the form's height become 152 units, and the 3 pixels
// of the etched line still leave 1.
short UnitsDown(int pixels) { return static_cast<short>(pixels * 8 / 13); }

// Makes every item visible at first; the revert controls are hidden later, in WM_INITDIALOG.
ItemTemplate Item(DWORD style, int x, int y, int cx, int cy, WORD id, const char16_t* cls, const char16_t* text) {
  return ItemTemplate{WS_CHILD | WS_VISIBLE | style, 0, UnitsAcross(x), UnitsDown(y), UnitsAcross(cx), UnitsDown(cy),
                      id, cls, text, {}};
}

}  // namespace

// Clicking a label only records the choice; the buttons also end the run.
intptr_t TSQLErrorForm::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<TSQLErrorForm*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG: {
      form = reinterpret_cast<TSQLErrorForm*>(lParam);
      SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
      // Resets the choice of an earlier run, as the same form object can be shown again.
      form->Choice = kSQLErrorContinue;
      if (!form->RevertAllowed) {
        ShowWindow(GetDlgItem(dialog, kSQLErrorRevertLabel), SW_HIDE);
        ShowWindow(GetDlgItem(dialog, kSQLErrorRevertButton), SW_HIDE);
      }
      const std::u16string text = Utf8ToUtf16(form->Message);
      SetDlgItemTextW(dialog, kSQLErrorMessageBox, text.c_str());
      return kTrue;
    }
    case WM_COMMAND: {
      // The user data is still null for messages that come before WM_INITDIALOG.
      if (!form) return kFalse;
      const WORD id = LOWORD(wParam);
      HWND from = reinterpret_cast<HWND>(lParam);
      // A hidden choice is no choice: the run ends as cancelled.
      const bool choice = id == kSQLErrorEditButton || id == kSQLErrorRevertButton || id == kSQLErrorEditLabel ||
                          id == kSQLErrorRevertLabel;
      // Tests the control's own style bit, which SW_HIDE clears; IsWindowVisible would also depend
      // on the parent being visible.
      if (choice && from && !(GetWindowLongW(from, GWL_STYLE) & WS_VISIBLE)) {
        EndDialog(dialog, IDCANCEL);
        return kTrue;
      }
      switch (id) {
        case kSQLErrorEditButton: form->Choice = kSQLErrorEdit; EndDialog(dialog, IDOK); return kTrue;
        case kSQLErrorRevertButton: form->Choice = kSQLErrorRevert; EndDialog(dialog, IDOK); return kTrue;
        case kSQLErrorEditLabel: form->Choice = kSQLErrorEdit; return kTrue;
        case kSQLErrorRevertLabel: form->Choice = kSQLErrorRevert; return kTrue;
        // No control carries this id: the dialog manager sends it for Esc and for closing the
        // window.
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return kTrue;
        default: return kFalse;
      }
    }
    default: return kFalse;
  }
}

intptr_t TSQLErrorForm::ShowModal(HWND owner) {
  DialogTemplate t = ModalDialogFrame(u"Incomplete SQL", UnitsAcross(359), UnitsDown(248));
  t.style |= DS_CENTER;
  // SS_NOTIFY makes the two choice labels report clicks; without it their cases in DialogProc
  // would not be reached by the mouse. Items with id 0xFFFF are never addressed by the code.
  t.items = {
      Item(SS_LEFT, 7, 2, 351, 23, 0xFFFF, u"Static", u"The current SQL statement is incomplete or invalid."),
      Item(SS_LEFT, 9, 24, 346, 16, 0xFFFF, u"Static", u"Error Message:"),
      Item(ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER, 7, 46, 345, 109, kSQLErrorMessageBox, u"Edit", u""),
      Item(SS_LEFT | SS_NOTIFY, 76, 160, 190, 16, kSQLErrorEditLabel, u"Static",
           u"&Edit the current illegal statement."),
      Item(SS_LEFT | SS_NOTIFY, 76, 184, 195, 16, kSQLErrorRevertLabel, u"Static",
           u"&Revert to the last valid statement."),
      Item(SS_ETCHEDHORZ, 7, 207, 345, 3, 0xFFFF, u"Static", u""),
      Item(WS_TABSTOP | BS_PUSHBUTTON, 64, 215, 109, 31, kSQLErrorRevertButton, u"Button", u"&Revert"),
      Item(WS_TABSTOP | BS_DEFPUSHBUTTON, 180, 215, 110, 31, kSQLErrorEditButton, u"Button", u"&Edit"),
  };
  const std::string bytes = BuildDialogTemplate(t);
  return DialogBoxIndirectParamW(nullptr, bytes.data(), owner, &TSQLErrorForm::DialogProc, reinterpret_cast<LPARAM>(this));
}

}  // namespace vorn::queryeditor
