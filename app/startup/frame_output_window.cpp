#include "app/startup/frame_output_window.h"

#include "app/more_dialog.h"
#include "app/text_pages.h"
#include "app/the_app.h"
#include "engine/builtins/key_labels.h"
#include "engine/services/keyboard.h"
#include "engine/services/output.h"
#include "host/os/back_end.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "report/output/terminal_output_window.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The cells the window spans until the frame lays it out, and its grid.
constexpr int kTop = -11, kLeft = -22, kBottom = -1, kRight = -2, kGridRows = 100, kGridColumns = 80;
constexpr UINT kOutputWindowTitle = 31259;
constexpr DWORD kOutputWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL;

// The output window's waits take their messages where every loop of the
// application takes them: from the type-ahead queue first.
struct FrameDisplayServices final : DisplayWindowServices {
  bool GetMessage(MSG* msg) override { return MessageQueueGet(msg) > 0; }
  bool PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT flags) override {
    return MessageQueuePeek(msg, window, first, last, flags) != 0;
  }
  void TranslateKeyMessage(MSG* msg) override { vorn::TranslateKeyMessage(msg, false); }
  int KeyModifiers() override {
    CTheApp* app = TheApp();
    return app && app->typeAhead ? app->typeAhead->lastFlags & (kQueShift | kQueCtrl | kQueAlt)
                                 : DisplayWindowServices::KeyModifiers();
  }
  void DispatchQueued() override {
    if (CTheApp* app = TheApp(); app && app->typeAhead) app->typeAhead->DispatchQueued(false);
  }
  void RunIdle() override {
    if (CTheApp* app = TheApp()) app->OnIdle(0);
  }
  int ShowMorePause() override { return vorn::ShowMorePause() ? 1 : 0; }
};

// The frame's output window prints its text: the rows down to the last
// that holds a character, page after page (File > Print with no document
// in front, or the window's own command).
class CFrameOutputWindow final : public CAugmentedDisplayWindow {
 public:
  using CAugmentedDisplayWindow::CAugmentedDisplayWindow;

  void BeginPrinting(HDC dc, CTZWPrintInfo& info) override {
    std::vector<std::u16string> lines;
    for (int row = 0; row < Rows(); ++row) {
      std::u16string text = RowText(row);
      text.erase(text.find_last_not_of(u' ') + 1);
      lines.push_back(std::move(text));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    info.SetMaxPage(pages_.LayOut(dc, std::move(lines)));
  }
  void PrintPage(HDC dc, CTZWPrintInfo& info) override { pages_.PrintPage(dc, info.currentPage); }
  void EndPrinting(HDC, CTZWPrintInfo&) override { pages_.Release(); }

 private:
  TextPages pages_;
};

FrameDisplayServices& Services() {
  static FrameDisplayServices services;
  return services;
}

// The output window covers the frame's work area behind the documents: it
// follows the MDI client's size.
class WorkAreaWatcher final : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  CDisplayWindow* window = nullptr;

  void Fill() {
    if (!window || !window->hwnd) return;
    RECT area{};
    GetClientRect(&area);
    window->MoveWindow(0, 0, area.right - area.left, area.bottom - area.top);
  }

 private:
  LRESULT OnSize(WPARAM, LPARAM) {
    const LRESULT result = Default();
    Fill();
    return result;
  }
};
const MessageMapEntry WorkAreaWatcher::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, WorkAreaWatcher::OnSize),
};
const MessageMap WorkAreaWatcher::messageMap{"WorkAreaWatcher", &CWnd::messageMap, WorkAreaWatcher::messageEntries};

// Made once and never destroyed: a window object must not outlive the
// window layer at the process's exit.
WorkAreaWatcher& Watcher() {
  static WorkAreaWatcher* watcher = new WorkAreaWatcher;
  return *watcher;
}

CDisplayWindow*& FrameOutputWindow() {
  static CDisplayWindow* window = nullptr;
  return window;
}

IOutputWindow*& OutputBeforeTheFrame() {
  static IOutputWindow* window = nullptr;
  return window;
}

// INKEY() with a wait and WAIT, in the frame's output window. Headless, a
// wait without a time limit that no input can end answers at once, as a
// wait without an output window does: nothing else would ever come.
void ClearOutputWindow() {
  if (CDisplayWindow* window = FrameOutputWindow()) window->ClearScreen();
}

int32_t WaitInOutputWindow(uint32_t milliseconds) {
  CDisplayWindow* window = FrameOutputWindow();
  if (!window) return u' ';
  if (milliseconds == 0 && !DisplayBackEndAttached() && GetQueueStatus(QS_ALLINPUT) == 0) {
    CTheApp* app = TheApp();
    if (!app || !app->typeAhead || app->typeAhead->Count() == 0) return u' ';
  }
  return KeyStrokeToKeyCode(window->WaitKey(milliseconds, 0));
}

}  // namespace

std::unique_ptr<CAugmentedDisplayWindow> CreateFrameOutputWindow(CMDIFrameWnd* frame) {
  if (!frame || !frame->mdiClient) return nullptr;
  WorkAreaWatcher& watcher = Watcher();
  if (watcher.hwnd) watcher.UnsubclassWindow();
  if (!watcher.SubclassWindow(frame->mdiClient)) return nullptr;
  const std::u16string title =
      TheApp() ? TheApp()->LoadResString(kOutputWindowTitle) : std::u16string(ResourceString(kOutputWindowTitle));
  std::unique_ptr<CAugmentedDisplayWindow> window = std::make_unique<CFrameOutputWindow>(
      0, kOutputWindowStyle, CWnd::FromHandle(frame->mdiClient), title, false, kTop, kLeft, kBottom, kRight, kTop + kGridRows,
      kLeft + kGridColumns, u' ', DefaultColorRecord, nullptr, true, LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)),
      nullptr);
  if (!window->hwnd) return nullptr;
  watcher.window = window.get();
  watcher.Fill();
  if (!DisplayBackEndAttached()) window->echo = &TerminalOutputWindow();
  OutputBeforeTheFrame() = CurrentOutputWindow();
  CurrentOutputWindow() = window.get();
  FrameOutputWindow() = window.get();
  RegisterDisplayWindowServices(&Services());
  RegisterKeyWaiter(WaitInOutputWindow);
  RegisterOutputWindowClearer(ClearOutputWindow);
  return window;
}

void ReleaseFrameOutputWindow(std::unique_ptr<CAugmentedDisplayWindow>& window) {
  if (!window) return;
  if (FrameOutputWindow() == window.get()) {
    RegisterKeyWaiter(nullptr);
    RegisterOutputWindowClearer(nullptr);
    RegisterDisplayWindowServices(nullptr);
    FrameOutputWindow() = nullptr;
    Watcher().window = nullptr;
    if (Watcher().hwnd) Watcher().UnsubclassWindow();
  }
  const bool current = CurrentOutputWindow() == static_cast<IOutputWindow*>(window.get());
  window.reset();
  if (current) CurrentOutputWindow() = OutputBeforeTheFrame();
}

}  // namespace vorn
