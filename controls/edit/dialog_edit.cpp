/*
 * Routes WM_CHAR through PassChar, which swallows, replaces or forwards the character; messages
 * not mapped here go on to CEdit's map.
 */
#include "controls/edit/dialog_edit.h"

#include "platform/locale.h"

namespace vorn {

const MessageMapEntry CTEdit::messageEntries[] = {
    VORN_MESSAGE(WM_CHAR, CTEdit::OnChar),
};
const MessageMap CTEdit::messageMap{"CTEdit", &CEdit::messageMap, CTEdit::messageEntries};

LRESULT CTEdit::OnChar(WPARAM wParam, LPARAM lParam) { return PassChar(wParam, lParam); }

LRESULT CTEdit::PassChar(WPARAM ch, LPARAM lParam) {
  const bool ideographicSpace = ch == 0x3000 && IsDbcsSystem();
  if (ignoreBlanks && (ch == u' ' || ideographicSpace)) return 0;
  if (ideographicSpace) {
    // One message carries one character, so the two blanks need two calls; the second call's
    // result is the answer.
    DefWindowProc(WM_CHAR, u' ', lParam);
    return DefWindowProc(WM_CHAR, u' ', lParam);
  }
  return DefWindowProc(WM_CHAR, ch, lParam);
}

}  // namespace vorn
