#include "design/dialogs/calculated_fields_dialog.h"

#include "design/dialogs/dialog_items.h"
#include "design/dialogs/status_messages.h"
#include "engine/objects/dialog_checks.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr unsigned kEmptyName = 31670, kEmptyExpression = 31671, kNameMessage = 31672, kExpressionMessage = 31673;
constexpr int kNameLimit = 32, kExpressionLimit = 511;

// The box's text, at most `limit` characters, without trailing blanks.
std::u16string TrimmedBoxText(HWND dialog, int item, int limit) {
  std::u16string text = DialogItemText(dialog, item, limit);
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}
}  // namespace

const MessageMapEntry CCalculatedFields::messageEntries[] = {
    VORN_CONTROL(EN_KILLFOCUS, kCalculatedNameEdit, CCalculatedFields::OnNameKillFocus),
    VORN_CONTROL(EN_KILLFOCUS, kCalculatedExpressionEdit, CCalculatedFields::OnExpressionKillFocus),
    VORN_MESSAGE(kRecheckFieldMessage, CCalculatedFields::OnRecheck),
};
const MessageMap CCalculatedFields::messageMap{"CCalculatedFields", &CSavePositionDialog::messageMap,
                                               CCalculatedFields::messageEntries};

CCalculatedFields::CCalculatedFields(CWnd* parent) : CSavePositionDialog(kCalculatedFieldsTemplate, parent, nullptr) {}

bool CCalculatedFields::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  HWND cancel = vorn::GetDlgItem(hwnd, IDCANCEL);
  AttachMsgEdit(nameEdit_, kCalculatedNameEdit, &buttons_.errorFlag, this, nullptr, cancel, kNameMessage, 0);
  AttachMsgEdit(expressionEdit_, kCalculatedExpressionEdit, &buttons_.errorFlag, this, nullptr, cancel,
                kExpressionMessage, 0);
  nameEdit_.SendMessage(EM_LIMITTEXT, kNameLimit);
  expressionEdit_.SendMessage(EM_LIMITTEXT, kExpressionLimit);
  AttachDialogButtons(buttons_, this);
  SetDlgItemTextW(hwnd, kCalculatedExpressionEdit, expression.c_str());
  SetDlgItemTextW(hwnd, kCalculatedNameEdit, name.c_str());
  return result;
}

bool CCalculatedFields::CheckName(bool report) {
  const std::u16string text = TrimmedBoxText(hwnd, kCalculatedNameEdit, kNameLimit);
  return text.empty() || ValidateNameText(text, report);
}

bool CCalculatedFields::CheckExpression(bool report) {
  const std::u16string text = TrimmedBoxText(hwnd, kCalculatedExpressionEdit, kExpressionLimit);
  return text.empty() || EvaluateExpressionChecked(text, report);
}

void CCalculatedFields::OnLeave(int item) {
  if (!IsFocusInDialog(&buttons_.errorFlag, this)) return;
  ClearControlMessage();
  const bool valid = item == kCalculatedNameEdit ? CheckName(false) : CheckExpression(false);
  if (!valid) {
    buttons_.errorFlag = 1;
    PostMessage(kRecheckFieldMessage, static_cast<WPARAM>(item));
  }
}

LRESULT CCalculatedFields::OnRecheck(WPARAM item, LPARAM) {
  if (HWND box = vorn::GetDlgItem(hwnd, static_cast<int>(item))) vorn::SetFocus(box);
  if (static_cast<int>(item) == kCalculatedNameEdit) CheckName(true);
  if (static_cast<int>(item) == kCalculatedExpressionEdit) CheckExpression(true);
  return 1;
}

void CCalculatedFields::OnOK() {
  const std::u16string typedName = TrimmedBoxText(hwnd, kCalculatedNameEdit, kNameLimit);
  const std::u16string typedExpression = TrimmedBoxText(hwnd, kCalculatedExpressionEdit, kExpressionLimit);
  if (typedName.empty()) {
    App().MessageBox(ResourceString(kEmptyName), GetWindowText(), kMbOk | kMbIconExclamation);
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kCalculatedNameEdit));
    return;
  }
  if (typedExpression.empty()) {
    App().MessageBox(ResourceString(kEmptyExpression), GetWindowText(), kMbOk | kMbIconExclamation);
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kCalculatedExpressionEdit));
    return;
  }
  name = typedName;
  expression = typedExpression;
  EndDialog(IDOK);
}

}  // namespace vorn
