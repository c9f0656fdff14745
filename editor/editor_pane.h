// A window that shows an editor view: it owns the native window, forwards
// its messages (paint, size, scroll bars, mouse, focus, keys) to the view
// operations and binds the window to a key-map mode through its keyboard
// child, which is active while the window has the focus. The command
// window and the designers' light editor are built on it.
#pragma once

#include <memory>
#include <string>

#include "editor/keyboard_api.h"
#include "editor/scrivo_edit_window.h"
#include "host/framework/wnd.h"

namespace vorn::editor {

class CScrivoGlobal;

class CScrivoEditorPane : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  // The view over a new instance of the global object's host; the mode
  // names the key table its keys go through ("Editor", "ModiComm").
  CScrivoEditorPane(CScrivoGlobal& global, const char* mode);
  ~CScrivoEditorPane() override;
  // Makes the window and attaches the view to it.
  bool Create(CWnd* parent, DWORD style, int id, const RECT& place);
  CScrivoEditWindow& View() { return *view_; }
  // The key through the key map; false when no binding or default took it.
  bool HandleKey(UINT message, WPARAM wParam, LPARAM lParam);
  // The document's text, lines ended by CR LF but the last.
  std::u16string DocumentText();


 protected:
  virtual LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
  CScrivoGlobal& global_;

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKillFocus(WPARAM, LPARAM);
  LRESULT OnKeyDownMessage(WPARAM, LPARAM);
  LRESULT OnSysKeyDown(WPARAM, LPARAM);
  LRESULT OnChar(WPARAM, LPARAM);
  LRESULT OnButtonDown(WPARAM, LPARAM);
  LRESULT OnButtonUp(WPARAM, LPARAM);
  LRESULT OnDoubleClick(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
  LRESULT OnVScroll(WPARAM, LPARAM);
  LRESULT OnHScroll(WPARAM, LPARAM);
  LRESULT OnGetDlgCode(WPARAM, LPARAM);
  LRESULT OnGetText(WPARAM, LPARAM);
  LRESULT OnGetTextLength(WPARAM, LPARAM);


  std::unique_ptr<CScrivoEditWindow> view_;
  std::unique_ptr<IDEKBDChildAPIImpl> child_;
};

}  // namespace vorn::editor
