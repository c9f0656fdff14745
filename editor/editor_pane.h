// A window that shows an editor view: it owns the native window, forwards
// its messages (paint, size, scroll bars, mouse, focus, keys) to the view
// operations and binds the window to a key-map mode through its keyboard
// child, which is active while the window has the focus. The command
// window and the designers' light editor are built on it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "editor/keyboard_api.h"
#include "editor/scrivo_global.h"
#include "editor/scrivo_edit_window.h"
#include "editor/text_drag.h"
#include "host/framework/wnd.h"

namespace vorn::editor {


class CScrivoEditorPane : public CWnd, public EditorSettingsOwner {
  VORN_MESSAGE_MAP()

 public:
  // The view over a new instance of the global object's host; the mode
  // names the key table its keys go through ("Editor", "ModiComm").
  CScrivoEditorPane(CScrivoGlobal& global, const char* mode);
  // The same over a view of the caller's class (one that overrides the
  // view's painting hooks), made from the host and the block format's name.
  using ViewMaker = std::function<std::unique_ptr<CScrivoEditWindow>(EditorHost* host, const char16_t* blockFormat)>;
  CScrivoEditorPane(CScrivoGlobal& global, const char* mode, const ViewMaker& make);
  ~CScrivoEditorPane() override;
  // Makes the window and attaches the view to it.
  bool Create(CWnd* parent, DWORD style, int id, const RECT& place);
  CScrivoEditWindow& View() { return *view_; }
  // The key through the key map; false when no binding or default took it.
  bool HandleKey(UINT message, WPARAM wParam, LPARAM lParam);
  // The document's text, lines ended by CR LF but the last.
  std::u16string DocumentText();
  // Marked blocks drag out of this editor and text drops into it; files
  // dropped on it are offered to DropTextFile first, then to the frame.
  void EnableTextDragAndDrop();
  // The text is read-only: the cursor stays on its lines.
  void SetReadOnlyKind(bool on);
  // The kind options, colouring language and (after a change of the key
  // map) the key-map mode again.
  void ReapplyEditorSettings(bool styleChanged) override;


 protected:
  virtual LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
  // What the editor's kind asks of its kernel beyond the global settings.
  virtual void ApplyKindOptions();
  CScrivoGlobal& global_;

  // The editor's handling of the messages, for a pane that adds its own.
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKillFocus(WPARAM, LPARAM);
  LRESULT OnKeyDownMessage(WPARAM, LPARAM);
  LRESULT OnSysKeyDown(WPARAM, LPARAM);
  // Only a system key the key map left goes on to the menu's mnemonics.
  LRESULT OnSysChar(WPARAM, LPARAM);
  // The I-beam over the text, the arrow over the scroll bars.
  LRESULT OnSetCursor(WPARAM, LPARAM);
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
  LRESULT OnRightButtonDown(WPARAM, LPARAM);
  LRESULT OnRightButtonUp(WPARAM, LPARAM);
  LRESULT OnDropFiles(WPARAM, LPARAM);

 private:
  void OnUpdateDropMenu(CommandUpdate* update);
  // Whether a press at (x, y) falls inside the marked block.
  bool InBlockAt(int x, int y);

  std::unique_ptr<CScrivoEditWindow> view_;
  std::unique_ptr<IDEKBDChildAPIImpl> child_;
  std::unique_ptr<CScrivoDropTarget> dropTarget_;
  bool readOnlyKind_ = false;
  bool sysKeyHandled_ = false;
  // A press inside the marked block that may become a drag: its button
  // (MK_LBUTTON or MK_RBUTTON; 0 none) and point.
  struct BlockPress {
    DWORD button = 0;
    int x = 0, y = 0;
  } press_;
};

}  // namespace vorn::editor
