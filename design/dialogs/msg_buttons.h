// CMsgButton and CMsgGButton: a push button and a glyph button bound to a
// dialog item that show their status message while they have the focus.
#pragma once
#include <cstdint>

#include "controls/classes/glyph_button.h"
#include "host/framework/standard_controls.h"

namespace vorn {

class CMsgButton : public CButton {
  VORN_MESSAGE_MAP()

 public:
  uint32_t messageId = 0;

 protected:
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
};

class CMsgGButton : public CGlyphButton {
  VORN_MESSAGE_MAP()

 public:
  uint32_t messageId = 0;

 protected:
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
};

// Store the message id and bind the item.
bool AttachMsgControl(CMsgButton& button, UINT itemId, CWnd* dialog, uint32_t messageId);
bool AttachMsgControl2(CMsgGButton& button, UINT itemId, CWnd* dialog, uint32_t messageId);

}  // namespace vorn
