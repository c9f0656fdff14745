// CSavePositionDialog: a dialog that comes back where the user left it.
// A dialog with a position key writes its window rectangle ("left top
// right bottom") under that key of section "Dialogs" when it is destroyed,
// and opens there again when the saved size equals the template's size
// exactly (another language or font keeps the template's place) and the
// saved place still shows on the screen; a dialog without a key opens
// centred on its owner and saves nothing. Its Help button (item 9) asks
// the help request for the dialog's help context.
#pragma once
#include <string>
#include <string_view>

#include "host/framework/dialog.h"

namespace vorn {

inline constexpr char16_t kDialogPositionSection[] = u"Dialogs";
inline constexpr UINT kHelpButtonId = 9;

class CSavePositionDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  // A null key is an empty key: the position is not remembered.
  CSavePositionDialog(UINT templateId, CWnd* parent, const char16_t* positionKey);
  bool OnInitDialog() override;
  const std::u16string& PositionKey() const { return positionKey_; }

 protected:
  void OnHelpButton();

 private:
  LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
  void SavePosition();
  void RestorePosition();
  std::u16string positionKey_;
};

// Four integers separated by blanks or tabs, nothing else; false for
// fewer, more, letters or a number beyond 32 bits.
bool ParseRectSetting(std::u16string_view text, RECT& out);

}  // namespace vorn
