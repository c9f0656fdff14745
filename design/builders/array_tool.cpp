/*
 * Lets a user edit an array literal as a list of string and expression rows. SplitArrayLiteral
 * cuts the text into elements, OnInitDialog puts them in a list box, and OnOK reads the rows back
 * through Elements and joins them with ArrayLiteralText. The list box is the only store while the
 * dialog runs: the row text is the element and the item data is 1 for an expression, 0 for a
 * string. RunArrayTool works on a copy, so the caller's text changes only after OK.
 */
#include "design/builders/array_tool.h"

#include <string>
#include <vector>

#include "design/builders/small_tools.h"
#include "design/dialogs/dialog_items.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/dialog_checks.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

// Focus in either edit makes its own Add button the default, so Enter adds the element instead of
// closing the dialog. Leaving the edit hands the default back to OK.
const MessageMapEntry CArrayToolDialog::messageEntries[] = {
    VORN_COMMAND(kArrayAddString, CArrayToolDialog::OnAddString),
    VORN_COMMAND(kArrayAddExpression, CArrayToolDialog::OnAddExpression),
    VORN_COMMAND(kArrayDelete, CArrayToolDialog::OnDelete),
    VORN_CONTROL(EN_SETFOCUS, kArrayStringEdit, CArrayToolDialog::OnStringFocus),
    VORN_CONTROL(EN_SETFOCUS, kArrayExpressionEdit, CArrayToolDialog::OnExpressionFocus),
    VORN_CONTROL(EN_KILLFOCUS, kArrayStringEdit, CArrayToolDialog::OnEditLeft),
    VORN_CONTROL(EN_KILLFOCUS, kArrayExpressionEdit, CArrayToolDialog::OnEditLeft),
};
const MessageMap CArrayToolDialog::messageMap{"CArrayToolDialog", &CSavePositionDialog::messageMap,
                                              CArrayToolDialog::messageEntries};

namespace {

constexpr int kArrayEditCapacity = 256;
constexpr unsigned kStringCannotBeWritten = 32173, kExpressionMissing = 33567, kStringEditMessage = 33565,
                   kExpressionEditMessage = 33566;

ArrayElement ElementOf(std::u16string_view piece) {
  std::u16string text = TrimBlanks(piece);
  if (!text.empty()) {
    const char16_t open = text[0];
    const char16_t close = open == u'[' ? u']' : open;
    // The closing delimiter must first turn up at the very end. 'a' is therefore the string a,
    // while 'a' + 'b' closes early and stays an expression. A lone quote finds no close and is an
    // expression too.
    if ((open == u'"' || open == u'\'' || open == u'[') && text.find(close, 1) == text.size() - 1)
      return {text.substr(1, text.size() - 2), false};
  }
  return {text, true};
}

}  // namespace

std::vector<ArrayElement> SplitArrayLiteral(std::u16string_view value) {
  std::vector<ArrayElement> elements;
  const std::u16string text = TrimBlanks(value);
  if (text.size() < 2 || text.front() != u'{' || text.back() != u'}') return elements;
  const std::u16string_view inside = std::u16string_view(text).substr(1, text.size() - 2);
  // Without this test the comma assumed at the end would turn {} into one empty expression.
  if (IsBlank(inside)) return elements;
  char16_t open = 0, close = 0;  // the one part open at a time
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i <= inside.size(); ++i) {
    // One step past the end counts as a comma, so the last element is stored by the same branch as
    // the others. {1,"a,b",f(2,3)} gives 1, the string a,b and f(2,3).
    const char16_t c = i < inside.size() ? inside[i] : u',';
    if (open) {
      if (i == inside.size()) return elements;  // still open at the end: dropped
      // Only parentheses and brackets nest, and only within their own kind. A quote has equal open
      // and close characters, so its next occurrence ends it.
      if (open != close && c == open) ++depth;
      else if (c == close && --depth == 0) open = 0;
      continue;
    }
    if (c == u'"' || c == u'\'') {
      open = close = c;
      depth = 1;
    } else if (c == u'(' || c == u'[') {
      open = c;
      close = c == u'(' ? u')' : u']';
      depth = 1;
    } else if (c == u',') {
      // Two commas in a row store an expression with empty text, so later elements keep their
      // positions.
      elements.push_back(ElementOf(inside.substr(start, i - start)));
      start = i + 1;
    }
  }
  return elements;
}

// The order is a preference: it's is written between double quotes, and a text with a double quote
// but no apostrophe goes between apostrophes. An empty string gets double quotes.
char16_t StringDelimiterFor(std::u16string_view text) {
  if (text.find(u'"') == std::u16string_view::npos) return u'"';
  if (text.find(u'\'') == std::u16string_view::npos) return u'\'';
  if (text.find_first_of(u"[]") == std::u16string_view::npos) return u'[';
  return 0;
}

std::u16string ArrayLiteralText(const std::vector<ArrayElement>& elements) {
  std::u16string out = u"{";
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i) out += u',';
    const ArrayElement& e = elements[i];
    // Expressions go out bare, which is what tells them from strings when the literal is split
    // again: the string a,b and the expression 1+2 give {"a,b",1+2}.
    const char16_t open = e.expression ? 0 : StringDelimiterFor(e.text);
    if (open) out += open;
    out += e.text;
    if (open) out += open == u'[' ? u']' : open;
  }
  return out + u"}";
}

CArrayToolDialog::CArrayToolDialog(std::u16string& text, CWnd* parent)
    : CSavePositionDialog(kArrayToolTemplate, parent, u"ArrayTool"), value(text) {}

bool CArrayToolDialog::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  stringEdit.Attach(kArrayStringEdit, this, kStringEditMessage, 0);
  expressionEdit.Attach(kArrayExpressionEdit, this, kExpressionEditMessage, 0);
  SendDlgItemMessageW(hwnd, kArrayStringEdit, EM_LIMITTEXT, kArrayEditCapacity, 0);
  SendDlgItemMessageW(hwnd, kArrayExpressionEdit, EM_LIMITTEXT, kArrayEditCapacity, 0);
  HWND list = vorn::GetDlgItem(hwnd, kArrayElements);
  for (const ArrayElement& e : SplitArrayLiteral(value)) {
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.text.c_str()));
    // The flag goes to the index the list box reports, since a sorted list may place the row
    // anywhere. A negative result is an error and has no row to mark.
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), e.expression ? 1 : 0);
  }
  if (SendMessageW(list, LB_GETCOUNT, 0, 0) > 0) SendMessageW(list, LB_SETCURSEL, 0, 0);
  EnableOK();
  return result;
}

std::vector<ArrayElement> CArrayToolDialog::Elements() const {
  std::vector<ArrayElement> elements;
  HWND list = vorn::GetDlgItem(hwnd, kArrayElements);
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    elements.push_back({ListBoxItemText(list, i), SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) != 0});
  }
  return elements;
}

void CArrayToolDialog::EnableOK() {
  // Called after each change of the list, so OK cannot be pressed while there are no elements.
  const bool any = SendDlgItemMessageW(hwnd, kArrayElements, LB_GETCOUNT, 0, 0) > 0;
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), any ? kTrue : kFalse);
}

void CArrayToolDialog::Insert(const ArrayElement& element, int editId) {
  HWND list = vorn::GetDlgItem(hwnd, kArrayElements);
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  // The new row goes below the selected one, or on top when none is selected. It then becomes the
  // selection, so several additions in a row keep the order in which they were typed.
  const WPARAM at = selected < 0 ? 0 : static_cast<WPARAM>(selected + 1);
  const LRESULT placed = SendMessageW(list, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(element.text.c_str()));
  if (placed >= 0) {
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(placed), element.expression ? 1 : 0);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(placed), 0);
  }
  SetDlgItemTextW(hwnd, editId, u"");
  EnableOK();
}

void CArrayToolDialog::OnAddString() {
  // The text is not trimmed, as blanks at either end belong to the string. An empty text is
  // accepted.
  const std::u16string text = DialogItemText(hwnd, kArrayStringEdit, kArrayEditCapacity);
  if (!StringDelimiterFor(text)) {
    App().MessageBox(ResourceString(kStringCannotBeWritten), ResourceString(1100), MB_ICONEXCLAMATION);
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kArrayStringEdit));
    return;
  }
  Insert({text, false}, kArrayStringEdit);
}

void CArrayToolDialog::OnAddExpression() {
  const std::u16string text = DialogItemText(hwnd, kArrayExpressionEdit, kArrayEditCapacity);
  if (IsBlank(text)) {
    App().MessageBox(ResourceString(kExpressionMissing), ResourceString(1100), MB_ICONEXCLAMATION);
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kArrayExpressionEdit));
    return;
  }
  if (!EvaluateExpressionChecked(text, true)) {
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kArrayExpressionEdit));
    return;
  }
  // Blanks around an expression carry no meaning, and ElementOf would trim them on the next split
  // anyway.
  Insert({TrimBlanks(text), true}, kArrayExpressionEdit);
}

void CArrayToolDialog::OnDelete() {
  HWND list = vorn::GetDlgItem(hwnd, kArrayElements);
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (selected < 0) return;
  SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  // The row that moved up into the gap is selected, or the new last one: deleting row 2 of three
  // leaves two rows and selects row 1.
  if (count > 0) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected < count ? selected : count - 1), 0);
  EnableOK();
}

void CArrayToolDialog::OnOK() {
  value = ArrayLiteralText(Elements());
  EndDialog(IDOK);
}

bool RunArrayTool(std::u16string& text, HWND owner) {
  std::u16string edited = text;
  CArrayToolDialog dialog(edited, OwnerOf(owner));
  if (dialog.DoModal() != IDOK) return false;
  text = edited;
  return true;
}

}  // namespace vorn
