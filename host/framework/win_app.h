// CWinApp: the application object. One per process (the current one is
// what CurrentWinApp answers); it owns the main window pointer, the
// profile (an INI file), the help path, the resource handle and the list
// of document templates, and runs the message loop with idle work.
//
// Run: while idle work is wanted and the queue is empty, OnIdle(0),
// OnIdle(1), ... until one answers false; then messages are pumped, and a
// message that IsIdleMessage accepts wants idle work again from 0. Message
// 874 (0x36A), the idle kick, is taken off the queue but never dispatched
// and is quiet (it never counts as waiting input). WM_QUIT ends Run with
// its wParam after ExitInstance.
#pragma once
#include <string>
#include <vector>

#include "host/framework/command_target.h"
#include "host/os/gdi_types.h"

namespace vorn {

class CWnd;

inline constexpr UINT WM_KICKIDLE = 0x036A;

class CWinApp : public CommandTarget {
  VORN_MESSAGE_MAP()

 public:
  explicit CWinApp(std::u16string appName = {});
  ~CWinApp() override;

  virtual bool InitInstance();
  virtual int Run();
  virtual bool PumpMessage();
  virtual bool PreTranslateMessage(MSG* msg);
  virtual bool OnIdle(LONG count);
  virtual bool IsIdleMessage(const MSG* msg);
  virtual int ExitInstance();
  // Every message box of the framework comes here.
  virtual int DoMessageBox(const std::u16string& prompt, UINT type, UINT helpId);

  // The profile: VORN.INI style sections and keys in `profileName`.
  std::u16string GetProfileString(const std::u16string& section, const std::u16string& key,
                                  const std::u16string& defaultValue = {}) const;
  UINT GetProfileInt(const std::u16string& section, const std::u16string& key, int defaultValue) const;
  // False when the file cannot be written; nothing else changes.
  bool WriteProfileString(const std::u16string& section, const std::u16string& key, const std::u16string& value);
  bool WriteProfileInt(const std::u16string& section, const std::u16string& key, int value);

  // The colours of the framework's dialogs and their static texts and
  // buttons (WM_CTLCOLOR*); until set, the dialog manager's own.
  void SetDialogColors(COLORREF background, COLORREF text);
  HGDIOBJ DialogBrush() const { return dialogBrush_; }
  COLORREF DialogBackground() const { return dialogBackground_; }
  COLORREF DialogText() const { return dialogText_; }

  // Accepted; the framework's controls need no container of their own.
  void EnableControlContainer() {}

  CWnd* mainWindow = nullptr;
  std::u16string appName;
  std::u16string profileName;
  std::u16string helpPath;
  std::vector<CommandTarget*> documentTemplates;  // filled by the frames
  MSG currentMessage{};

 private:
  HGDIOBJ dialogBrush_ = nullptr;
  COLORREF dialogBackground_ = 0, dialogText_ = 0;
  POINT lastMousePoint_{-1, -1};
  UINT lastMouseMessage_ = 0;
};

CWinApp* CurrentWinApp();
// The module resources are loaded from (the language resource library once
// it is loaded); null: the program's own.
HINSTANCE CurrentResourceHandle();
void SetCurrentResourceHandle(HINSTANCE module);
// The sockets start-up: nothing to start here; answers success.
bool SocketStartup();
// A message box through the application's DoMessageBox (the layer's box
// when there is no application).
int FrameworkMessageBox(const std::u16string& prompt, UINT type = 0, UINT helpId = 0);

}  // namespace vorn
