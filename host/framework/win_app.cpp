/*
 * Runs the program's message loop and keeps the application pointer and resource module that the
 * rest of the framework asks for. Run alternates idle passes with PumpMessage, which fetches into
 * currentMessage, offers the message for pre-translation and then dispatches it. IsIdleMessage
 * decides whether that message starts the idle passes over. Message boxes and access to the INI
 * profile go through the same object.
 */
#include "host/framework/win_app.h"

#include <atomic>

#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/profile.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

inline constexpr UINT WM_SYSTIMER = 0x0118;  // the caret's blink

std::atomic<CWinApp*> currentApp{nullptr};
std::atomic<HINSTANCE> resourceHandle{nullptr};

}  // namespace

CWinApp* CurrentWinApp() { return currentApp.load(); }
HINSTANCE CurrentResourceHandle() { return resourceHandle.load(); }
void SetCurrentResourceHandle(HINSTANCE module) { resourceHandle.store(module); }
bool SocketStartup() { return true; }

int FrameworkMessageBox(const std::u16string& prompt, UINT type, UINT helpId) {
  if (CWinApp* app = CurrentWinApp()) return app->DoMessageBox(prompt, type, helpId);
  return MessageBoxW(nullptr, prompt.c_str(), u"", type);
}

const MessageMap CWinApp::messageMap{"CWinApp", &CommandTarget::messageMap};

CWinApp::CWinApp(std::u16string name) : appName(std::move(name)), profileName(u"VORN.INI") {
  currentApp.store(this);
  SetQuietMessage(WM_KICKIDLE);
}

CWinApp::~CWinApp() {
  if (dialogBrush_) DeleteObject(dialogBrush_);
  // Cleared just when this object is still the current one, so an application made later keeps its
  // place. The exchange writes into its first argument on failure, hence the copy.
  CWinApp* self = this;
  currentApp.compare_exchange_strong(self, nullptr);
}

bool CWinApp::InitInstance() { return true; }

void CWinApp::SetDialogColors(COLORREF background, COLORREF text) {
  // A brush that DialogBrush gave out earlier is dead after this call.
  if (dialogBrush_) DeleteObject(dialogBrush_);
  dialogBrush_ = CreateSolidBrush(background);
  dialogBackground_ = background;
  dialogText_ = text;
}

int CWinApp::Run() {
  bool idle = true;
  LONG count = 0;
  MSG peek;
  for (;;) {
    while (idle && !PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE))
      if (!OnIdle(count++)) idle = false;
    // PumpMessage waits in GetMessageW when the queue is empty, so the loop sleeps here once idle
    // work is done.
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&currentMessage)) {
        idle = true;
        count = 0;
      }
    } while (PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE));
  }
}

bool CWinApp::PumpMessage() {
  if (!GetMessageW(&currentMessage, nullptr, 0, 0)) return false;
  if (currentMessage.message == WM_KICKIDLE) return true;
  if (!PreTranslateMessage(&currentMessage)) {
    TranslateMessage(&currentMessage);
    DispatchMessageW(&currentMessage);
  }
  return true;
}

bool CWinApp::PreTranslateMessage(MSG* msg) {
  HWND main = mainWindow ? mainWindow->hwnd : nullptr;
  if (CWnd::WalkPreTranslateTree(main, msg)) return true;
  // Messages of windows that are not below the main window are offered to it as well.
  if (main && msg->hwnd != main && !IsChild(main, msg->hwnd)) return mainWindow->PreTranslateMessage(msg);
  return false;
}

bool CWinApp::OnIdle(LONG count) {
  // Pass 0 refreshes the command states and asks for another; pass 1 frees the temporary window
  // objects and ends the idle work. A temporary object from FromHandle must therefore not be kept
  // across idle.
  if (count <= 0) {
    if (mainWindow && mainWindow->hwnd && IsWindowVisible(mainWindow->hwnd)) {
      SendMessageW(mainWindow->hwnd, WM_IDLEUPDATECMDUI, 1, 0);
      mainWindow->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0, true, true);
    }
    return true;
  }
  CWnd::DeleteTempMap();
  return false;
}

bool CWinApp::IsIdleMessage(const MSG* msg) {
  switch (msg->message) {
    case WM_PAINT:
    case WM_SYSTIMER:
    case WM_KICKIDLE:
      return false;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: {
      // A move of the same type at the same place as the last brings nothing new, so it does not
      // set the idle passes going again.
      const POINT point = msg->pt;
      const bool same = msg->message == lastMouseMessage_ && point.x == lastMousePoint_.x &&
                        point.y == lastMousePoint_.y;
      lastMouseMessage_ = msg->message;
      lastMousePoint_ = point;
      return !same;
    }
    default:
      return true;
  }
}

// Once PumpMessage has answered false, currentMessage still holds WM_QUIT.
int CWinApp::ExitInstance() { return static_cast<int>(currentMessage.wParam); }

int CWinApp::DoMessageBox(const std::u16string& prompt, UINT type, UINT) {
  HWND owner = mainWindow ? mainWindow->hwnd : nullptr;
  return MessageBoxW(owner, prompt.c_str(), appName.c_str(), type);
}

std::u16string CWinApp::GetProfileString(const std::u16string& section, const std::u16string& key,
                                         const std::u16string& defaultValue) const {
  std::u16string value(1024, u'\0');
  for (;;) {
    const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue.c_str(), value.data(),
                                             static_cast<DWORD>(value.size()), profileName.c_str());
    // A result of size - 1 may mean a cut text. A value of exactly 1023 characters fills the first
    // buffer of 1024, so it is read again with 2048, where 1024 < 2048 accepts it.
    if (n + 1 < value.size()) {
      value.resize(n);
      return value;
    }
    value.resize(value.size() * 2);
  }
}

UINT CWinApp::GetProfileInt(const std::u16string& section, const std::u16string& key, int defaultValue) const {
  return GetPrivateProfileIntW(section.c_str(), key.c_str(), defaultValue, profileName.c_str());
}

bool CWinApp::WriteProfileString(const std::u16string& section, const std::u16string& key,
                                 const std::u16string& value) {
  return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), profileName.c_str());
}

bool CWinApp::WriteProfileInt(const std::u16string& section, const std::u16string& key, int value) {
  const std::string digits = std::to_string(value);
  return WriteProfileString(section, key, std::u16string(digits.begin(), digits.end()));
}

}  // namespace vorn
