// The validated-field protocol: the dialog owns one error flag, every
// validated control holds a pointer to it. Before a focus move or a command
// takes effect the control clears the flag and makes the focused field give
// up the focus on the spot (WM_KILLFOCUS, which makes an edit notify its
// dialog with EN_KILLFOCUS); the dialog's check sets the flag when it
// rejects the value, and the action goes ahead only when the flag stayed 0.
// So a click on OK or another control, Tab, Enter or an Alt+letter never
// acts on an invalid field. A mnemonic that must not act is suppressed: the
// target's ampersand is taken out and the warning beep switched off until
// message 2024, posted before the dialog manager looks for the mnemonic,
// puts both back (and, for an exempt target such as Cancel, sends its
// command without the check).
#pragma once
#include <cstdint>
#include <string>

#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/msg_edit.h"
#include "design/dialogs/combo_box_ex.h"
#include "design/dialogs/spin_box_edit.h"

namespace vorn {

inline constexpr UINT kRestoreMnemonicMessage = 2024;  // WM_USER + 1000
inline constexpr UINT kRecheckFieldMessage = 2025;     // WM_USER + 1001, wParam the item id

// Clears the flag and sends the focused window WM_KILLFOCUS; true when the
// flag stayed 0 (the action may go on). No focus: true.
bool ValidateFocus(int* errorFlag);

// The part the validated edits share.
class CValidEditControl {
 public:
  int* errorFlag = nullptr;
  CWnd* dialog = nullptr;
  std::u16string savedText;   // the label of the target while its mnemonic is suppressed
  HWND target = nullptr;      // the control of that mnemonic
  HWND exempt1 = nullptr, exempt2 = nullptr;  // mnemonics that run without the check
  bool savedBeep = true;

 // The flag, the dialog and the exempt windows.
  void Bind(int* flag, CWnd* owner, HWND exemptFirst, HWND exemptSecond);

 protected:
  // Tab and Enter: true when the character was consumed.
  bool PreChar(CWnd& edit, WPARAM ch);
  static LRESULT GetDlgCode(LPARAM lParam);
  LRESULT OnSysKeyDownFor(CWnd& edit, WPARAM key, LPARAM flags);
  void SuppressMnemonic(CWnd& edit, HWND mnemonicTarget, char16_t letter);
  void RestoreMnemonic();
  bool IsExempt(HWND window) const { return window && (window == exempt1 || window == exempt2); }
};

class CMsgValidEdit : public CMsgEdit, public CValidEditControl {
  VORN_MESSAGE_MAP()

 public:
  bool AttachPlain(UINT itemId, int* flag, CWnd* owner, HWND exemptFirst, HWND exemptSecond);

 private:
  LRESULT OnCharValid(WPARAM wParam, LPARAM lParam);
  LRESULT OnSysKeyDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  LRESULT OnRestoreMnemonic(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
};

class CValidSpin : public CSpinBoxEdit, public CValidEditControl {
  VORN_MESSAGE_MAP()

 private:
  LRESULT OnCharValid(WPARAM wParam, LPARAM lParam);
  LRESULT OnSysKeyDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  LRESULT OnRestoreMnemonic(WPARAM wParam, LPARAM lParam);
};

// A push button (or glyph button) that validates the focused field before
// it acts; a Cancel button carries the no-validation flag.
// What the validating push buttons of both kinds keep.
struct ValidatedPress {
  HWND exempt = nullptr;  // a window whose focus needs no check
  int* errorFlag = nullptr;
  CWnd* dialog = nullptr;
  bool noValidation = false;  // a Cancel button acts without the check
};

class CMsgValidSButton : public CMsgButton, public ValidatedPress {
  VORN_MESSAGE_MAP()

 public:
  bool Attach(UINT itemId, CWnd* owner, uint32_t message, int* flag, HWND exemptWindow, bool noValidationFlag);

 private:
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
};

class CMsgValidGButton : public CMsgGButton, public ValidatedPress {
  VORN_MESSAGE_MAP()

 private:
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
};

class CMsgValidButton : public CMsgButton {
  VORN_MESSAGE_MAP()

 public:
  int* errorFlag = nullptr;

 private:
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
};

class CValidListBox : public CListBox {
  VORN_MESSAGE_MAP()

 public:
  int* errorFlag = nullptr;
  CWnd* dialog = nullptr;

 private:
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
};

class CMsgValidCombo : public CMsgCombo {
  VORN_MESSAGE_MAP()

 public:
  bool Attach(UINT itemId, CWnd* owner, uint32_t message, int* flag);
  int* errorFlag = nullptr;

 private:
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
};

// The three validated buttons a dialog keeps after its error flag.
struct ValidatedDialogButtons {
  int errorFlag = 0;
  CMsgValidSButton ok, cancel, help;
};

bool AttachMsgEdit(CMsgValidEdit& edit, UINT itemId, int* errorFlag, CWnd* dialog, HWND exempt1, HWND exempt2,
                   uint32_t messageId, uint32_t style);
bool AttachSpinControl(CValidSpin& spin, UINT itemId, int* errorFlag, CWnd* dialog, HWND exempt2, int32_t minimum,
                       int32_t maximum, int32_t initialValue, uint32_t messageId);
bool AttachSpinControlReal(CValidSpin& spin, UINT itemId, int* errorFlag, CWnd* dialog, HWND exempt2, float minimum,
                           float maximum, float initialValue, uint32_t messageId);
bool AttachMsgControl4(CMsgValidGButton& button, UINT itemId, CWnd* dialog, uint32_t messageId, int* errorFlag,
                       HWND exemptWindow, bool noValidation);
bool AttachMsgControl3(CMsgValidButton& button, UINT itemId, CWnd* dialog, uint32_t messageId, int* errorFlag);
bool AttachMsgControl5(CValidListBox& list, UINT itemId, CWnd* dialog, int* errorFlag);
// OK, Cancel (without validation) and Help, for whichever exist.
void AttachDialogButtons(ValidatedDialogButtons& buttons, CWnd* dialog);
// The focus is on a child of the dialog: the flag is cleared and the answer true.
bool IsFocusInDialog(int* errorFlag, CWnd* dialog);
// The spin edit's text within its range; string 31610 with the bounds when
// `report` and it is not. A text that is no 32-bit integer is outside.
bool ValidateNumericField(CSpinBoxEdit& spinEdit, bool report);
bool IsFocusInEdit();
void SetWarningBeep(bool on);
bool GetWarningBeep();
// The first enabled child, in Z order, not of class "Edit", whose text
// (62 characters, upper-cased) holds `mnemonic` ("&" and the upper-case letter).
HWND FindMnemonicControl(CWnd* dialog, const std::u16string& mnemonic);

}  // namespace vorn
