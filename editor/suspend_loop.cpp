#include "editor/suspend_loop.h"

#include <string>

#include "app/command_window.h"
#include "app/message_que.h"
#include "app/show_state.h"
#include "app/the_app.h"
#include "editor/command_wnd.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/execute.h"
#include "engine/interp/run_context.h"
#include "engine/services/output.h"
#include "engine/services/source_editor.h"
#include "host/framework/frame_wnd.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {

constexpr unsigned kSuspendedText = 20553;
constexpr int kShellHidden = 0x2, kShellHeld = 0x8, kShellEverything = 5;

CDualPaneView* CommandWindowView() {
  CCommandWnd* window = CCommandWnd::Current();
  return window != nullptr ? window->FrameView() : nullptr;
}

// What a level changes, put back on every way out: its run context (the
// one before becomes current again) and the command window's state.
struct SuspendLevel {
  RunContextScope context;
  CDualPaneView* view = nullptr;
  std::u16string title;
  bool wasRunning = false;

  SuspendLevel() {
    context->Set(RunFlag::CommandLevel, RunFlag::Suspended);
    view = CommandWindowView();
    if (view != nullptr) {
      if (CWnd* frame = view->GetParentFrame()) title = frame->GetWindowText().substr(0, 29);
      wasRunning = view->runningTitle;
    }
  }
};

}  // namespace

void RunSuspendLoop() {
  if (NativeStackLow()) RaiseErrorArg(107, u"stack");
  CShell& shell = TheShell();
  if (shell.state & (kShellHidden | kShellHeld)) shell.SetState(kShellEverything);
  bool cancelled = false, showRunning = false;
  CDualPaneView* view = nullptr;
  std::u16string title;
  {
    SuspendLevel level;
    GetOutputDevices().OutputToDevices(0);
    OutputText(ResourceString(kSuspendedText));
    if (level.view != nullptr) {
      level.view->EndRunningState(true);
      if (CCommandWnd* window = CCommandWnd::Current()) {
        vorn::SetFocus(window->hwnd);
        // Escape first, then a carriage return, for the command window.
        if (CTheApp* app = TheApp(); app != nullptr && app->typeAhead) {
          MSG key{};
          key.hwnd = window->hwnd;
          key.message = WM_CHAR;
          key.wParam = 13;
          app->typeAhead->Add(key, kQueTyped, true);
          key.wParam = 27;
          app->typeAhead->Add(key, kQueTyped, true);
        }
      }
    }
    try {
      const bool never = false;  // a level ends by RESUME's exception
      PumpEnvironmentMessages(never, true);
    } catch (const CEndSuspendException& e) {
      cancelled = e.code == 3;
    }
    showRunning = level.wasRunning;
    view = level.view;
    title = level.title;
  }
  // The level's context is gone: an abort now ends the program it
  // suspended (or, from a level inside another, that level's).
  if (cancelled) AbortExecution();
  if (showRunning && view != nullptr && view == CommandWindowView()) view->BeginRunningState(title);
}

void RegisterSuspendLoop() { SetSuspendLoop(&RunSuspendLoop); }

}  // namespace vorn::editor
