#include "debugger/dialogs/msg_controls.h"

#include "debugger/debugger_app.h"
#include "debugger/main_frame.h"
#include "host/framework/win_app.h"
#include "host/os/modules.h"
#include "host/os/user_types.h"

namespace vorn::debugger {

namespace {

StatusPromptSink statusSink = nullptr;

void ShowInStatusBar(UINT textId) {
  CDebuggerApp* app = TheDebuggerApp();
  CMainFrame* frame = app ? app->MainFrame() : nullptr;
  if (!frame || !frame->statusBar.GetSafeHwnd() || frame->statusBar.GetCount() == 0) return;
  std::u16string text;
  if (textId != 0) {
    text = DebuggerString(textId);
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
  if (message == WM_CHAR && (wParam < u'0' || wParam > u'9')) return 0;
  return CMsgControl::WindowProc(message, wParam, lParam);
}

}  // namespace vorn::debugger
