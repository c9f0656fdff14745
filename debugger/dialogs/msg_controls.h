// The dialog controls of the debugger that show a one-line prompt in the
// main frame's status bar while they have the focus: each keeps one string
// number (0: none), set when it is attached to its dialog item. The
// control's own focus handling runs once, then the prompt is shown or
// cleared. CNumericEdit lets only the digits 0-9 reach the edit;
// CMsgListCtrl calls `focusChanged` after its focus changes (the
// Breakpoints dialog refreshes its buttons then); CMsgCheckListBox keeps a
// check box a row.
//
// SetStatusMessage shows the prompt part of a string (before "\n") in the
// first pane of the main frame's status bar; the sink can be replaced
// (tests record the numbers).
#pragma once
#include <functional>

#include "host/framework/dialog.h"
#include "host/framework/wnd.h"
#include "host/os/menus.h"

namespace vorn::debugger {

using StatusPromptSink = void (*)(UINT textId);  // 0: clear
void SetStatusPromptSink(StatusPromptSink sink);  // null: the main frame's status bar
void SetStatusMessage(UINT textId);
void ClearStatusMessage();
// The string of the debugger's language library (empty when it has none).
std::u16string DebuggerString(UINT id);

class CMsgControl : public CWnd {
 public:
  // Binds the dialog's item; false when the dialog has no such item.
  bool AttachItem(CDialog* dialog, UINT id, UINT textId);
  UINT statusText = 0;
  std::function<void()> focusChanged;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

using CMsgButton = CMsgControl;
using CMsgEdit = CMsgControl;
using CMsgListCtrl = CMsgControl;

// A list box with a check box before each row (owner-drawn, fixed height,
// with strings): a row's data is its check state; a press on the box, or
// Space, toggles the row. The owner draws the rows with DrawRow from its
// WM_DRAWITEM.
class CMsgCheckListBox : public CMsgControl {
 public:
  int AddRow(const std::u16string& text, bool checked);
  int RowCount() const;
  bool Checked(int row) const;
  void SetChecked(int row, bool on);
  static void DrawRow(const DRAWITEMSTRUCT& item);
  static constexpr int kBoxWidth = 14;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CNumericEdit : public CMsgControl {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace vorn::debugger
