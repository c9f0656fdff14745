#include "design/dialogs/msg_buttons.h"

#include "design/dialogs/status_messages.h"

namespace vorn {

const MessageMapEntry CMsgButton::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CMsgButton::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CMsgButton::OnKillFocus),
};
const MessageMap CMsgButton::messageMap{"CMsgButton", &CButton::messageMap, CMsgButton::messageEntries};

const MessageMapEntry CMsgGButton::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CMsgGButton::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CMsgGButton::OnKillFocus),
};
const MessageMap CMsgGButton::messageMap{"CMsgGButton", &CGlyphButton::messageMap, CMsgGButton::messageEntries};

LRESULT CMsgButton::OnSetFocus(WPARAM, LPARAM) { return FocusWithMessage(*this, messageId); }

LRESULT CMsgButton::OnKillFocus(WPARAM, LPARAM) { return BlurWithMessage(*this, messageId); }

LRESULT CMsgGButton::OnSetFocus(WPARAM, LPARAM) { return FocusWithMessage(*this, messageId); }

LRESULT CMsgGButton::OnKillFocus(WPARAM, LPARAM) { return BlurWithMessage(*this, messageId); }

bool AttachMsgControl(CMsgButton& button, UINT itemId, CWnd* dialog, uint32_t messageId) {
  button.messageId = messageId;
  return button.SubclassDlgItem(itemId, dialog);
}

bool AttachMsgControl2(CMsgGButton& button, UINT itemId, CWnd* dialog, uint32_t messageId) {
  button.messageId = messageId;
  return button.SubclassDlgItem(itemId, dialog);
}

}  // namespace vorn
