// CArrayToolDialog (template 1260): an array literal edited as a list of
// elements (list 206), each a string (added from edit 200 with button 201)
// or an expression (edit 202, button 204; it must evaluate); Delete (205)
// takes the selected one out. OK writes "{" the elements joined by ","
// "}", each string between the first delimiters it does not hold.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "design/dialogs/msg_edit.h"
#include "design/dialogs/save_position_dialog.h"

namespace vorn {

inline constexpr UINT kArrayToolTemplate = 1260;
inline constexpr int kArrayStringEdit = 200, kArrayAddString = 201, kArrayExpressionEdit = 202,
                     kArrayAddExpression = 204, kArrayDelete = 205, kArrayElements = 206;
inline constexpr UINT kArrayToolHelp = 1473;

struct ArrayElement {
  std::u16string text;  // a string without its delimiters, or the expression
  bool expression = false;
  bool operator==(const ArrayElement&) const = default;
};

// The elements of an array literal ("{" ... "}", blanks around it allowed):
// "," ends an element outside quotes, parentheses and brackets (braces are
// not followed); a part still open at the end drops that element and ends
// the split. Anything but a literal gives no elements.
std::vector<ArrayElement> SplitArrayLiteral(std::u16string_view text);
// The delimiters a string is written between ("\"", "'" or "[" and "]"),
// 0 when it holds all three kinds.
char16_t StringDelimiterFor(std::u16string_view text);
// The literal of the elements (a string that cannot be delimited is
// written as it stands; the dialog lets no such string in).
std::u16string ArrayLiteralText(const std::vector<ArrayElement>& elements);

class CArrayToolDialog : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CArrayToolDialog(std::u16string& value, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return kArrayToolHelp; }

  std::u16string& value;
  CMsgEdit stringEdit, expressionEdit;

 private:
  void OnAddString();
  void OnAddExpression();
  void OnDelete();
  void OnStringFocus() { SendMessage(DM_SETDEFID, kArrayAddString); }
  void OnExpressionFocus() { SendMessage(DM_SETDEFID, kArrayAddExpression); }
  void OnEditLeft() { SendMessage(DM_SETDEFID, IDOK); }
  void Insert(const ArrayElement& element, int editId);
  void EnableOK();
  std::vector<ArrayElement> Elements() const;
};

// Runs the builder over `text`; on OK `text` holds the new literal.
bool RunArrayTool(std::u16string& text, HWND owner);

}  // namespace vorn
