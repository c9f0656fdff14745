/*
 * Decides what becomes of each character and key-down of an entry field: handed to the edit
 * window, dropped, left to the form, or turned into a move. The two functions keep no state of
 * their own; they work on the CStringEdit passed in and report by EntryKeyResult, so the caller
 * carries out any move. The lock test precedes mayEdit, so a key refused by it never starts a
 * rowset edit.
 */
#include "controls/edit/entry_keys.h"

#include <algorithm>

#include "controls/edit/entry_value.h"
#include "engine/builtins/set_switches.h"

namespace vorn {

namespace {

enum : char16_t {
  kCtrlC = 3, kBackspace = 8, kTab = 9, kEnter = 13, kCtrlT = 20, kCtrlU = 21, kCtrlV = 22, kCtrlX = 24,
  kCtrlY = 25, kEscape = 27, kCtrlBackspace = 127
};

}  // namespace

EntryKeyResult EntryFieldCharacter(CStringEdit& edit, char16_t c, const EntryMayEdit& mayEdit) {
  // Tested ahead of the lock, so these keys leave a read-only field or a memo without a beep.
  if (c == kTab || c == kEnter || c == kCtrlU || c == kEscape) return EntryKeyResult::kLeftToForm;
  if ((edit.TextLocked() || edit.memo) && c != kCtrlC) {
    BeepIfBellOn();
    return EntryKeyResult::kHandled;
  }
  const std::u16string before = edit.text;
  switch (c) {
    case kCtrlC:
      edit.CharacterKey(c);
      return EntryKeyResult::kHandled;
    case kCtrlV:
    case kCtrlX:
      // A paste or a cut changes the text as typing does: the rowset is asked first.
      if (!mayEdit()) return EntryKeyResult::kHandled;
      edit.CharacterKey(c);
      edit.modified = 1;
      return EntryKeyResult::kHandled;
    case kBackspace:
    case kCtrlT:
    case kCtrlY:
    case kCtrlBackspace:
      if (!mayEdit()) return EntryKeyResult::kHandled;
      edit.CharacterKey(c);
      edit.modified = 1;
      return EntryKeyResult::kHandled;
    default:
      break;
  }
  // Leftover control codes, such as 1, are dropped before mayEdit is asked.
  if (c < u' ' || !mayEdit()) return EntryKeyResult::kHandled;
  edit.lastEditPosition = std::max(edit.lastEditPosition, edit.cursor);
  edit.CharacterKey(c);
  // Unchanged text means no modified mark and no move, even in a full field.
  if (edit.text == before) return EntryKeyResult::kHandled;  // refused
  edit.modified = 1;
  // Fullness is judged after the character went in: with a five-place character template, a cursor
  // now at 5 moves on.
  const bool movesOn = !OnOffSettingIsOn(kSetConfirm) && !edit.pasting && EntryFieldIsFull(edit);
  return movesOn ? EntryKeyResult::kMoveNext : EntryKeyResult::kHandled;
}

EntryKeyResult EntryFieldKeyDown(CStringEdit& edit, UINT virtualKey, bool shift, bool control, bool mdiChild,
                                 const EntryMayEdit& mayEdit) {
  switch (virtualKey) {
    case VK_PRIOR:
    case VK_NEXT:
      return mdiChild ? EntryKeyResult::kLeftToForm : EntryKeyResult::kHandled;  // else dropped
    case VK_TAB:
    case VK_UP:
    case VK_DOWN:
      edit.lastEditPosition = edit.TextLength();
      return EntryKeyResult::kLeftToForm;
    case VK_LEFT:
    case VK_RIGHT:
      edit.lastEditPosition = edit.TextLength();
      // With a scroll width the arrows stay inside at either end. Without one, an empty field is
      // left by both, as cursor and length are 0.
      if (!edit.scrollWidth) {
        if (virtualKey == VK_LEFT && edit.cursor == 0 && !shift) return EntryKeyResult::kMovePrevious;
        if (virtualKey == VK_RIGHT && edit.cursor >= edit.TextLength() && !shift) return EntryKeyResult::kMoveNext;
      }
      break;
    case VK_DELETE:
      if (edit.memo || edit.TextLocked()) {
        BeepIfBellOn();
        return EntryKeyResult::kHandled;
      }
      if (!mayEdit()) return EntryKeyResult::kHandled;
      break;
    default:
      break;
  }
  // Arrows within the text, a permitted Delete and unlisted keys arrive here.
  edit.KeyDown(virtualKey, shift, control);
  return EntryKeyResult::kHandled;
}

}  // namespace vorn
