// CNumericDialog: asks for one whole number within a range (a record
// number, a position, a count). It sizes itself to the prompt and to the
// widest number of the range, and the validated-field protocol keeps the
// user in the field until the value lies in the range (string 31610 says
// the bounds). After IDOK the caller reads `result`.
#pragma once
#include <cstdint>
#include <string>

#include "app/data_dialog_help.h"
#include "design/dialogs/range_dialog.h"

namespace vorn {

inline constexpr UINT kNumberPromptTemplate = 1150;
inline constexpr int kNumberPromptText = 10, kNumberPromptField = 12;

class CNumericDialog : public CDialog, public MDbRangeDialog2 {
  VORN_MESSAGE_MAP()

 public:
  CNumericDialog(const std::u16string& caption, const std::u16string& prompt, int32_t minimum, int32_t maximum,
                 int32_t startValue, UINT helpContext);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(helpContext); }

  std::u16string caption, prompt;  // each up to 128 characters
  int32_t minimum, maximum, startValue;
  UINT helpContext;
  int32_t result = 0;
  CValidSpin number;
  CMsgValidGButton okButton, cancelButton;

 private:
  void OnNumberKillFocus();
  LRESULT OnRecheckNumber(WPARAM itemId, LPARAM lParam);
  void OnHelpButton() { RequestHelpTopic(helpContext); }
  bool InRange(bool report) const;
};

// The prompt as shown: ":" appended unless it ends with one.
std::u16string PromptWithColon(const std::u16string& prompt);

}  // namespace vorn
