// CWnd: the framework's object for a window, and the per-thread handle map.
//
// Permanent objects are those the framework made (Create) or was given
// (Attach, SubclassWindow); FromHandle of any other live window answers a
// temporary object that the next idle pass deletes. A window the framework
// subclasses runs the framework's window procedure: the object's message
// map chain first (reflecting a control's notifications to the control's
// own map before its parent's), then the saved procedure (Default). A
// window object leaves the map while WM_NCDESTROY is handled;
// PostNcDestroy is the framework's last call on it. The program may hold
// each window object while its messages are dispatched, and hear when one
// goes (SetWindowDispatchHooks).
//
// Commands: a top-level window routes a command or update request through
// the window with the focus and its parents, then itself, then the
// application object; a child passes a menu command it does not handle to
// its top-level window.
#pragma once
#include <string>

#include "host/framework/command_target.h"

namespace vorn {

// Sent to a window and its descendants at idle so that bars and panes run
// their update handlers.
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

class CWnd : public CommandTarget {
  VORN_MESSAGE_MAP()

 public:
  CWnd() = default;
  ~CWnd() override;

  // The handle map.
  static CWnd* FromHandle(HWND hwnd);           // null for null and for what is not a window
  static CWnd* FromHandlePermanent(HWND hwnd);  // null unless the framework owns an object for it
  static void DeleteTempMap();                  // deletes the temporary objects
  static size_t PermanentCount();               // test support
  static size_t TemporaryCount();

  bool Attach(HWND hwnd);  // false when either side is already attached
  HWND Detach();
  bool SubclassWindow(HWND hwnd);
  bool SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // Creation: PreCreateWindow may change the record; the object owns the
  // window from its first message (a class of the framework when
  // `className` is null).
  virtual bool PreCreateWindow(CREATESTRUCTW& create);
  bool CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* param = nullptr);
  virtual bool Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      void* param = nullptr);
  virtual bool DestroyWindow();

  // Dispatch.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
  virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A notification of this control that its parent reflects to it.
  virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  // The saved procedure (or DefWindowProc) for a message / the current one.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default();
  virtual bool PreTranslateMessage(MSG* msg);
  // PreTranslateMessage of the objects from the message's window up the
  // parent chain, ending with `stop`.
  static bool WalkPreTranslateTree(HWND stop, MSG* msg);
  virtual void PostNcDestroy();
  // The message being handled on this thread.
  static const MSG* GetCurrentMessage();

  // Update handlers of a pop-up's items (WM_INITMENUPOPUP) and of a
  // dialog's controls.
  void UpdateMenuItems(HMENU popup);
  void UpdateDialogControls(CommandTarget* target, bool disableIfNoHandler);
  // Disables, while it is set, the commands nobody handles.
  bool autoMenuEnable = true;

  virtual bool IsFrameWnd() const { return false; }
  CWnd* GetParentFrame() const;
  CWnd* GetParent() const;
  CWnd* GetTopLevelParent() const;
  void SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, bool deep = true,
                                bool onlyPermanent = false) const;
  void CenterWindow(CWnd* alternateOwner = nullptr);

  // Thin calls on the handle.
  HWND GetSafeHwnd() const { return hwnd; }
  operator HWND() const { return GetSafeHwnd(); }
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  void SetWindowText(const std::u16string& text);
  std::u16string GetWindowText() const;
  bool ShowWindow(int command);
  bool EnableWindow(bool enable = true);
  bool IsWindowVisible() const;
  bool IsWindowEnabled() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  void GetClientRect(RECT* rect) const;
  void GetWindowRect(RECT* rect) const;
  void MoveWindow(int x, int y, int width, int height, bool repaint = true);
  bool SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void Invalidate(bool erase = true);
  void InvalidateRect(const RECT* rect, bool erase = true);
  void ValidateRect(const RECT* rect);
  void UpdateWindow();
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
  bool KillTimer(UINT_PTR id);
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  HMENU GetMenu() const;

  HWND hwnd = nullptr;

 protected:
  // Ends the object's hold on its handle during WM_NCDESTROY.
  void FinishNcDestroy();
  WNDPROC superProc_ = nullptr;  // the procedure the framework's replaced

 private:
  friend LRESULT FrameworkWindowProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT FrameworkCreationHook(int, WPARAM, LPARAM);
  bool temporary_ = false;
};

// While it lives, the next window this thread creates belongs to `object`
// from its first message (the creation hook); nests.
class FrameworkCreation {
 public:
  explicit FrameworkCreation(CWnd* object);
  ~FrameworkCreation();
  FrameworkCreation(const FrameworkCreation&) = delete;
  FrameworkCreation& operator=(const FrameworkCreation&) = delete;

 private:
  CWnd* outer_;
};

// The window procedure of every window the framework owns.
LRESULT FrameworkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// What the program does around every message the framework's window
// procedure dispatches to a window object, and when a window object goes:
// `enter` answers whether it held the window, and only then `leave` is
// called once the message is handled, also when the handler throws;
// `forget` comes from the window object's destructor. One set for the
// program (null: none, the default).
struct WindowDispatchHooks {
  bool (*enter)(CWnd* window);
  void (*leave)(CWnd* window);
  void (*forget)(CWnd* window);
};
void SetWindowDispatchHooks(const WindowDispatchHooks* hooks);
// The framework's own window class (registered on first use).
LPCWSTR FrameworkWindowClass();
// A class of the framework's window procedure with double clicks and this
// cursor, background and icon, registered once per such triple under the
// prefix and a number; the name lives as long as the program.
LPCWSTR FrameworkWindowClassWith(const char* prefix, HCURSOR cursor, HBRUSH brush, HICON icon);

}  // namespace vorn
