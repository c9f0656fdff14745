#include "design/dialogs/numeric_dialog.h"

#include <algorithm>
#include <string>

#include "design/dialogs/dialog_items.h"
#include "engine/objects/dialog_checks.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CNumericDialog::messageEntries[] = {
    VORN_CONTROL(EN_KILLFOCUS, kNumberPromptField, CNumericDialog::OnNumberKillFocus),
    VORN_MESSAGE(kRecheckFieldMessage, CNumericDialog::OnRecheckNumber),
    VORN_COMMAND(kHelpButtonId, CNumericDialog::OnHelpButton),
};
const MessageMap CNumericDialog::messageMap{"CNumericDialog", &CDialog::messageMap, CNumericDialog::messageEntries};

namespace {
constexpr size_t kPromptCapacity = 128;
constexpr int kPromptGap = 5;


size_t DecimalLength(int32_t value) { return std::to_string(value).size(); }

}  // namespace

std::u16string PromptWithColon(const std::u16string& prompt) {
  if (!prompt.empty() && prompt.back() == u':') return prompt;
  return prompt + u":";
}

CNumericDialog::CNumericDialog(const std::u16string& captionText, const std::u16string& promptText, int32_t low,
                               int32_t high, int32_t start, UINT context)
    : CDialog(kNumberPromptTemplate, nullptr),
      caption(captionText.substr(0, kPromptCapacity)),
      prompt(promptText.substr(0, kPromptCapacity)),
      minimum(low),
      maximum(high),
      startValue(start),
      helpContext(context) {
  Init(this, &errorFlag);
}

bool CNumericDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  HWND promptItem = vorn::GetDlgItem(hwnd, kNumberPromptText), field = vorn::GetDlgItem(hwnd, kNumberPromptField);
  const std::u16string shown = PromptWithColon(prompt);
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const int charWidth = tm.tmAveCharWidth + (tm.tmMaxCharWidth - tm.tmAveCharWidth) / 4 + tm.tmOverhang;
  SIZE promptSize{};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &promptSize);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  if (promptItem && field) {
    const RECT promptPlace = ItemRectInDialog(hwnd, promptItem), fieldPlace = ItemRectInDialog(hwnd, field);
    const int fieldHeight = fieldPlace.bottom - fieldPlace.top;
    const int digits = static_cast<int>(std::max(DecimalLength(minimum), DecimalLength(maximum)));
    const int fieldWidth = 2 * GetSystemMetrics(SM_CXBORDER) + (digits + 1) * charWidth + fieldHeight;
    RECT client{};
    GetClientRect(&client);
    const int promptWidth = promptSize.cx;
    const int left = (client.right - promptWidth - fieldWidth - kPromptGap) / 2;
    vorn::MoveWindow(promptItem, left, promptPlace.top, promptWidth, promptPlace.bottom - promptPlace.top, kTrue);
    vorn::MoveWindow(field, left + promptWidth + kPromptGap, fieldPlace.top, fieldWidth, fieldHeight, kTrue);
  }
  SetWindowText(caption);
  SetDlgItemTextW(hwnd, kNumberPromptText, shown.c_str());
  AttachMsgControl4(okButton, IDOK, this, 0, &errorFlag, nullptr, false);
  AttachMsgControl4(cancelButton, IDCANCEL, this, 0, &errorFlag, nullptr, true);
  AttachSpinControl(number, kNumberPromptField, &errorFlag, this, cancelButton.hwnd, minimum, maximum, startValue, 0);
  CenterWindow();
  return result;
}

bool CNumericDialog::InRange(bool report) const {
  const std::optional<int32_t> value = ParseFieldInteger(DialogItemText(hwnd, kNumberPromptField, 30));
  // A text that is no 32-bit number lies outside every range.
  const double shown = value ? static_cast<double>(*value) : static_cast<double>(minimum) - 1;
  return CheckValueInRange(minimum, maximum, shown, report) && value.has_value();
}

void CNumericDialog::OnNumberKillFocus() {
  if (!IsFocusInDialog(&errorFlag, this)) return;
  if (!InRange(false)) {
    errorFlag = 1;
    PostMessage(kRecheckFieldMessage, kNumberPromptField);
  }
}

LRESULT CNumericDialog::OnRecheckNumber(WPARAM itemId, LPARAM) {
  if (itemId != static_cast<WPARAM>(kNumberPromptField)) return 1;
  vorn::SetFocus(vorn::GetDlgItem(hwnd, kNumberPromptField));
  InRange(true);
  return 1;
}

void CNumericDialog::OnOK() {
  // OK never takes a value outside the range, however it was pressed.
  if (!InRange(false)) {
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kNumberPromptField));
    InRange(true);
    return;
  }
  result = ParseFieldInteger(DialogItemText(hwnd, kNumberPromptField, 11)).value_or(minimum);
  EndDialog(IDOK);
}

}  // namespace vorn
