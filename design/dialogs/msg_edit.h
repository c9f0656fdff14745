// CMsgEdit: the system's dialog edit (CTEdit) bound to a dialog item,
// showing its status message while it has the focus and filtering typed
// characters by its input style. The filter tests, in this order: Ctrl and
// Backspace always pass; digits only (2); else digits and the decimal
// separator (64); else the refusals of bits 4, 8 and 16; else the
// identifier rule (32: a letter first, then letters, digits or "_", judged
// on whether the whole text is empty); else the character, translated
// through the locale and upper-cased under bit 1, goes on. A refused
// character only beeps.
#pragma once
#include <cstdint>

#include "controls/edit/dialog_edit.h"

namespace vorn {

enum CMsgEditStyle : uint32_t {
  kMsgEditUpperCase = 1,       // letters upper-cased as typed
  kMsgEditDigits = 2,          // ASCII digits only
  kMsgEditNoFileChars = 4,     // refuses * | < > ? and the double quote
  kMsgEditNoAlnum = 8,         // refuses letters and digits
  kMsgEditAlnumOnly = 16,      // letters and digits only
  kMsgEditIdentifier = 32,     // a letter first, then letters, digits or "_"
  kMsgEditDecimal = 64,        // digits and the decimal separator
};

// The program-wide longest name, which an identifier edit holds at most.
inline constexpr int kProgramMaxNameLength = 32;

class CMsgEdit : public CTEdit {
  VORN_MESSAGE_MAP()

 public:
  // Stores the message and style and binds the item; an identifier edit
  // (style exactly 32) is limited to the longest name.
  bool Attach(UINT itemId, CWnd* dialog, uint32_t messageId, uint32_t style);
  void SetMessage(uint32_t messageId, uint32_t style);

  uint32_t messageId = 0;
  uint32_t style = 0;

 protected:
  LRESULT OnChar(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
};

// Whether the style lets `ch` into an edit whose text is empty or not, and
// the character that goes on (translated, upper-cased by bit 1).
bool FilterStyledChar(uint32_t style, char16_t ch, bool textEmpty, bool ctrlDown, char16_t& passed);
// The decimal separator of the number settings (SET POINT).
char16_t CurrentDecimalSeparator();

}  // namespace vorn
