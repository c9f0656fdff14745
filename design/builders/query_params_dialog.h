// The parameters of a query (CQueryParamsDialog): the names of the query's
// params array in list 200, the kind of the shown value in combo 201, its
// text in edit 202 (checked and stored on leaving it, evaluated with THIS
// standing for the query), a Query object picked for an object value with
// button 203. Values mode (template 1240, a Query's plain values) or
// objects mode (1241, a StoredProc's Parameter objects, whose type is
// chosen in combo 204 and whose value is typed only for input types). The
// dialog works on copies; OK writes every value back by name, creating a
// missing key, and Cancel leaves the array untouched.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "design/dialogs/msg_edit.h"
#include "design/dialogs/save_position_dialog.h"
#include "engine/interp/value.h"

namespace vorn {

struct ISupports;

inline constexpr UINT kParamsValuesTemplate = 1240, kParamsObjectsTemplate = 1241;
inline constexpr int kParamsList = 200, kParamsKind = 201, kParamsValue = 202, kParamsObject = 203,
                     kParamsType = 204;
// The kind entries of combo 201.
enum ParamKindEntry : int {
  kParamLogical = 0, kParamNumeric = 1, kParamInteger = 2, kParamCharacter = 3, kParamObjectKind = 4,
  kParamCodeblock = 5, kParamDate = 6, kParamDateTime = 7, kParamKindCount = 8,
};

// The kind entry a value shows as.
int ParamKindOfValue(const VarType& value);
// The value text as it is evaluated for a kind entry: the numeric entry's
// first SET POINT character made a ".", a character text put between the
// first delimiters it does not hold; false when no delimiter can hold it.
bool ParamExpressionText(std::u16string_view typed, int kindEntry, char16_t point, std::u16string& expression);

class CQueryParamsDialog : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CQueryParamsDialog(ISupports* params, ISupports* query, bool valuesMode, CWnd* parent);
  ~CQueryParamsDialog() override;
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return valuesMode ? 1458 : 1459; }

  ISupports* params;
  ISupports* query;
  bool valuesMode;
  std::vector<ISupports*> formQueries;  // offered for an object value
  std::vector<std::u16string> names;
  // In the order of the names: the value (values mode) or a Parameter object
  // of the dialog's own (objects mode).
  std::vector<std::unique_ptr<CVar, void (*)(CVar*)>> cells;
  CMsgEdit valueEdit;

  // The value shown for a parameter (objects mode: its Parameter's value).
  VarType& ValueOf(size_t index);
  // Checks the edit's text for the kind; stores it into the parameter shown
  // when it passes.
  bool CheckAndStore(bool report);

 private:
  void FillFromSource();
  void ShowParameter();
  void OnParameterChanged();
  void OnKindChanged();
  void OnTypeChanged();
  void OnValueLeft();
  void OnObjectButton();
  LRESULT OnRecheck(WPARAM, LPARAM);
  int Selected() const;
  int SelectedKind() const;
  void EnableValueForType();
  bool checking_ = false;
  int shown_ = -1;  // the parameter whose value the edit holds
  std::u16string shownText_;  // the text it was shown as
};

// The launcher: true when the dialog ended with OK and the values were written.
bool RunQueryParamsDialog(HWND owner, ISupports* params, ISupports* query, bool valuesMode);

}  // namespace vorn
