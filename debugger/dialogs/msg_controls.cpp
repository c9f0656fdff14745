/*
 * Ties dialog controls to a prompt line in the main frame's status bar and adds a digit filter and
 * a check-box list on top of that. Focus messages reach CMsgControl::WindowProc, which ends in
 * SetStatusMessage or ClearStatusMessage, and both go through one shared sink. The check-box list
 * keeps its state in the list box's item data, so toggling, querying and drawing read the same
 * value.
 */
#include "debugger/dialogs/msg_controls.h"

#include "debugger/debugger_app.h"
#include "debugger/main_frame.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {

namespace {

// Null means ShowInStatusBar. The choice is made at each call, so the sink can change at any time.
StatusPromptSink statusSink = nullptr;

void ShowInStatusBar(UINT textId) {
  CDebuggerApp* app = TheDebuggerApp();
  CMainFrame* frame = app ? app->MainFrame() : nullptr;
  if (!frame || !frame->statusBar.GetSafeHwnd() || frame->statusBar.GetCount() == 0) return;
  std::u16string text;
  if (textId != 0) {
    text = DebuggerString(textId);
    // "Open a file\nOpen" puts "Open a file" in the pane; id 0 leaves the text empty, which blanks
    // it.
    const size_t cut = text.find(u'\n');
    if (cut != std::u16string::npos) text.resize(cut);
  }
  frame->statusBar.SetPaneText(0, text);
}

}  // namespace

void SetStatusPromptSink(StatusPromptSink sink) { statusSink = sink; }

void SetStatusMessage(UINT textId) { (statusSink ? statusSink : ShowInStatusBar)(textId); }

void ClearStatusMessage() { (statusSink ? statusSink : ShowInStatusBar)(0); }

std::u16string DebuggerString(UINT id) {
  char16_t buffer[1024] = {};
  const int n = LoadStringW(CurrentResourceHandle(), id, buffer, 1024);
  return std::u16string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

bool CMsgControl::AttachItem(CDialog* dialog, UINT id, UINT textId) {
  statusText = textId;
  return SubclassDlgItem(id, dialog);
}

LRESULT CMsgControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Windows sends WM_KILLFOCUS to the old control before WM_SETFOCUS to the new one, so moving
  // between two such controls clears first and the new prompt stays.
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    if (statusText != 0) {
      if (message == WM_SETFOCUS)
        SetStatusMessage(statusText);
      else
        ClearStatusMessage();
    }
    if (focusChanged) focusChanged();
  }
  return result;
}

LRESULT CNumericEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only WM_CHAR is filtered; arrow keys and Delete work through WM_KEYDOWN and still reach the
  // edit.
  if (message == WM_CHAR && (wParam < u'0' || wParam > u'9')) return 0;
  return CMsgControl::WindowProc(message, wParam, lParam);
}

int CMsgCheckListBox::AddRow(const std::u16string& text, bool checked) {
  // The answer is the index where the row landed, which a sorted list need not put last; a
  // negative one is an error and goes back to the caller.
  const int row = static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  if (row >= 0) SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(row), checked ? 1 : 0);
  return row;
}

int CMsgCheckListBox::RowCount() const {
  return static_cast<int>(::vorn::SendMessageW(GetSafeHwnd(), LB_GETCOUNT, 0, 0));
}

bool CMsgCheckListBox::Checked(int row) const {
  // A row outside the list answers LB_ERR (-1), so it counts as unchecked.
  return ::vorn::SendMessageW(GetSafeHwnd(), LB_GETITEMDATA, static_cast<WPARAM>(row), 0) == 1;
}

void CMsgCheckListBox::SetChecked(int row, bool on) {
  // WindowProc relies on this check: without a selection LB_GETCURSEL gives -1, which ends here.
  if (row < 0 || row >= RowCount()) return;
  SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(row), on ? 1 : 0);
  ::vorn::InvalidateRect(GetSafeHwnd(), nullptr, true);
}

void CMsgCheckListBox::DrawRow(const DRAWITEMSTRUCT& item) {
  // An empty list box asks for drawing with item -1.
  if (static_cast<int>(item.itemID) < 0) return;
  HDC dc = item.hDC;
  const bool selected = item.itemState & ODS_SELECTED;
  const COLORREF paper = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(paper);
  FillRect(dc, &item.rcItem, brush);
  DeleteObject(brush);
  // The box: a square frame, with a cross when checked.
  const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - 11) / 2;
  // A row from 20 to 36 gives top 20 + (16 - 11) / 2 = 22, so the box spans 22 to 33.
  const RECT box{item.rcItem.left + 1, top, item.rcItem.left + 12, top + 11};
  HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
  FrameRect(dc, &box, frame);
  DeleteObject(frame);
  if (item.itemData == 1) {
    // LineTo leaves out its end point, so both strokes cover the columns left + 2 to left + 8.
    MoveToEx(dc, box.left + 2, box.top + 2, nullptr);
    LineTo(dc, box.right - 2, box.bottom - 2);
    MoveToEx(dc, box.right - 3, box.top + 2, nullptr);
    LineTo(dc, box.left + 1, box.bottom - 2);
  }
  char16_t text[256] = {};
  ::vorn::SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  TextOutW(dc, item.rcItem.left + kBoxWidth + 2, item.rcItem.top, text,
           static_cast<int>(std::char_traits<char16_t>::length(text)));
}

LRESULT CMsgCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The toggle belongs to WM_KEYDOWN; the list box must not also treat the space as typed text.
  if (message == WM_CHAR && wParam == u' ') return 0;
  const LRESULT result = CMsgControl::WindowProc(message, wParam, lParam);
  if (message == WM_KEYDOWN && wParam == VK_SPACE) {
    const int row = static_cast<int>(SendMessage(LB_GETCURSEL));
    SetChecked(row, !Checked(row));
  } else if (message == WM_LBUTTONDOWN && static_cast<short>(LOWORD(lParam)) < kBoxWidth) {
    // The high word is non-zero for a point outside the client area.
    const LRESULT hit = SendMessage(LB_ITEMFROMPOINT, 0, lParam);
    if (!HIWORD(hit)) SetChecked(LOWORD(hit), !Checked(LOWORD(hit)));
  }
  return result;
}

}  // namespace vorn::debugger
