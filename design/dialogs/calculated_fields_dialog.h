// CCalculatedFields (1120): the name (100) and the expression (101) of a
// calculated field, each checked when the user leaves its box: a name must
// be a valid name, an expression must evaluate; an invalid one brings the
// focus back with its error. OK refuses an empty name (31670) or an empty
// expression (31671) and keeps both texts without trailing blanks. The
// caller sets the texts before the dialog runs and reads them after IDOK.
#pragma once
#include <string>

#include "design/dialogs/range_dialog.h"
#include "design/dialogs/save_position_dialog.h"
#include "design/dialogs/valid_controls.h"

namespace vorn {

inline constexpr UINT kCalculatedFieldsTemplate = 1120;
inline constexpr int kCalculatedNameEdit = 100, kCalculatedExpressionEdit = 101;

class CCalculatedFields : public CSavePositionDialog, public CValidateDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CCalculatedFields(CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;

  // The checks: a text that is empty counts as valid here (OK refuses it).
  bool CheckName(bool report);
  bool CheckExpression(bool report);

  std::u16string name, expression;

 private:
  void OnLeave(int item);
  void OnNameKillFocus() { OnLeave(kCalculatedNameEdit); }
  void OnExpressionKillFocus() { OnLeave(kCalculatedExpressionEdit); }
  LRESULT OnRecheck(WPARAM item, LPARAM);

  ValidatedDialogButtons buttons_;
  CMsgValidEdit nameEdit_, expressionEdit_;
};

}  // namespace vorn
