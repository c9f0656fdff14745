#include "app/startup/frame_output_window.h"

#include "app/more_dialog.h"
#include "app/text_pages.h"
#include "app/the_app.h"
#include "engine/builtins/key_labels.h"
#include "engine/services/keyboard.h"
#include "engine/services/output.h"
#include "host/os/back_end.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "report/output/terminal_output_window.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The cells the window spans until the frame lays it out, and its grid.
constexpr int kTop = -11, kLeft = -22, kBottom = -1, kRight = -2, kGridRows = 100, kGridColumns = 80;
constexpr UINT kOutputWindowTitle = 31259;
constexpr DWORD kOutputWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL;
constexpr DWORD kResultsPaneStyle = kOutputWindowStyle | WS_CLIPCHILDREN;

}  // namespace

std::vector<std::u16string> ShownRows(const CDisplayWindow& window) {
  std::vector<std::u16string> lines;
  for (int row = 0; row < window.Rows(); ++row) {
    std::u16string text = window.RowText(row);
    text.erase(text.find_last_not_of(u' ') + 1);
    lines.push_back(std::move(text));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

namespace {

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
  int ShowMorePause() override { return RunMorePrompt(); }
};

// The frame's output window: an MDI child of the frame, made to fill the
// work area behind the documents. Closing it only hides it (it stays the
// screen device's window); text written to it, a wait for a key and a pick
// from the Window menu show it again. It prints its text: the rows down to
// the last that holds a character, page after page.
class CFrameOutputWindow final : public CAugmentedDisplayWindow {
  VORN_MESSAGE_MAP()

 public:
  using CAugmentedDisplayWindow::CAugmentedDisplayWindow;

  void BeginPrinting(HDC dc, CTZWPrintInfo& info) override { info.SetMaxPage(pages_.LayOut(dc, ShownRows(*this))); }
  void PrintPage(HDC dc, CTZWPrintInfo& info) override { pages_.PrintPage(dc, info.currentPage); }
  void EndPrinting(HDC, CTZWPrintInfo&) override { pages_.Release(); }

  void WriteText(const char16_t* text, uint32_t flags, int count, uint16_t colourPair) override {
    ShowWithoutActivating();
    CAugmentedDisplayWindow::WriteText(text, flags, count, colourPair);
  }

  // The window comes back where it was, behind the active document.
  void ShowWithoutActivating() {
    if (hwnd && !IsWindowVisible()) ShowWindow(SW_SHOWNOACTIVATE);
  }

 private:
  // Hidden, it hands the activation to the next document, or to none.
  LRESULT OnClose(WPARAM, LPARAM) {
    HWND client = vorn::GetParent(hwnd);
    HWND active = reinterpret_cast<HWND>(vorn::SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
    ShowWindow(SW_HIDE);
    if (active == hwnd) {
      vorn::SendMessageW(client, WM_MDINEXT, reinterpret_cast<WPARAM>(hwnd), 0);
      active = reinterpret_cast<HWND>(vorn::SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
      if (active == hwnd) vorn::SendMessageW(client, WM_MDIACTIVATE, 0, 0);
    }
    return 0;
  }
  LRESULT OnActivated(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == hwnd && !IsWindowVisible()) ShowWindow(SW_SHOW);
    return OnMDIActivate(wParam, lParam);
  }

  TextPages pages_;
};
const MessageMapEntry CFrameOutputWindow::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CFrameOutputWindow::OnClose),
    VORN_MESSAGE(WM_MDIACTIVATE, CFrameOutputWindow::OnActivated),
};
const MessageMap CFrameOutputWindow::messageMap{"CFrameOutputWindow", &CAugmentedDisplayWindow::messageMap,
                                                CFrameOutputWindow::messageEntries};

FrameDisplayServices& Services() {
  static FrameDisplayServices services;
  return services;
}

// The output window is laid out over the frame's whole work area, and
// follows the MDI client's size for as long as the user leaves it there
// (neither moved, sized, minimized nor maximized).
class WorkAreaWatcher final : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  CDisplayWindow* window = nullptr;

  void Fill() {
    if (!window || !window->hwnd) return;
    GetClientRect(&filled_);
    window->MoveWindow(0, 0, filled_.right - filled_.left, filled_.bottom - filled_.top);
  }

 private:
  bool StillFills() const {
    if (!window || !window->hwnd || vorn::IsIconic(window->hwnd) || vorn::IsZoomed(window->hwnd)) return false;
    if (filled_.right <= 0 || filled_.bottom <= 0) return true;  // made before the work area had a size
    RECT place{};
    window->GetWindowRect(&place);
    POINT corner{place.left, place.top};
    vorn::ScreenToClient(hwnd, &corner);
    return corner.x == 0 && corner.y == 0 && place.right - place.left == filled_.right &&
           place.bottom - place.top == filled_.bottom;
  }
  LRESULT OnSize(WPARAM, LPARAM) {
    const bool follow = StillFills();
    const LRESULT result = Default();
    if (follow) Fill();
    return result;
  }
  RECT filled_{};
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

// The command window's results pane while it lives, and the output window
// that was current before it (given back when the pane goes).
CDisplayWindow*& ResultsPane() {
  static CDisplayWindow* pane = nullptr;
  return pane;
}
IOutputWindow*& OutputBeforeThePane() {
  static IOutputWindow* window = nullptr;
  return window;
}

// The window the program's output shows in: the results pane while there
// is one, else the frame's output window.
CDisplayWindow* ShownOutputWindow() { return ResultsPane() ? ResultsPane() : FrameOutputWindow(); }

// The results pane: the screen's output window from its making to its
// destruction; it deletes itself with its window.
class CResultsPaneWindow final : public CAugmentedDisplayWindow {
 public:
  using CAugmentedDisplayWindow::CAugmentedDisplayWindow;
  ~CResultsPaneWindow() override {
    if (ResultsPane() != this) return;
    ResultsPane() = nullptr;
    if (CurrentOutputWindow() == static_cast<IOutputWindow*>(this)) CurrentOutputWindow() = OutputBeforeThePane();
    OutputBeforeThePane() = nullptr;
  }
};

// INKEY() with a wait and WAIT, in the frame's output window. Headless, a
// wait without a time limit that no input can end answers at once, as a
// wait without an output window does: nothing else would ever come.
void ClearOutputWindow() {
  if (CDisplayWindow* window = ShownOutputWindow()) window->ClearScreen();
}

int32_t WaitInOutputWindow(uint32_t milliseconds) {
  CDisplayWindow* window = ShownOutputWindow();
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
      0, kOutputWindowStyle, frame, title, true, kTop, kLeft, kBottom, kRight, kTop + kGridRows,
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
  if (OutputBeforeThePane() == static_cast<IOutputWindow*>(window.get())) OutputBeforeThePane() = OutputBeforeTheFrame();
  window.reset();
  if (current) CurrentOutputWindow() = OutputBeforeTheFrame();
}

CWnd* CreateResultsPane(CWnd* view, const std::u16string& title) {
  if (!view || !view->hwnd) return nullptr;
  auto pane = std::make_unique<CResultsPaneWindow>(
      0, kResultsPaneStyle, view, title, false, kTop, kLeft, kBottom, kRight, kTop + kGridRows, kLeft + kGridColumns,
      u' ', DefaultColorRecord, nullptr, true, LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)), nullptr);
  if (!pane->hwnd) return nullptr;
  pane->deleteOnDestroy = true;
  // A second command window's pane takes over from the first.
  IOutputWindow* before = CurrentOutputWindow();
  if (ResultsPane() && before == static_cast<IOutputWindow*>(ResultsPane())) before = OutputBeforeThePane();
  // Where the frame's window echoes its output (standard output headless), the pane echoes it.
  if (CDisplayWindow* frame = FrameOutputWindow(); frame && before == static_cast<IOutputWindow*>(frame))
    pane->echo = frame->echo;
  else if (!DisplayBackEndAttached())
    pane->echo = &TerminalOutputWindow();
  OutputBeforeThePane() = before;
  ResultsPane() = pane.get();
  CurrentOutputWindow() = pane.get();
  return pane.release();
}

void ClearResultsPane(CWnd* pane) {
  if (auto* window = dynamic_cast<CDisplayWindow*>(pane)) {
    window->ClearSelection();
    window->ClearScreen();
  }
}

bool ResultsPaneSelection(CWnd* pane, bool drop) {
  auto* window = dynamic_cast<CDisplayWindow*>(pane);
  if (!window || !window->HasSelection()) return false;
  if (drop) window->ClearSelection();
  return true;
}

std::vector<std::u16string> ResultsPaneLines(CWnd* pane) {
  auto* window = dynamic_cast<CDisplayWindow*>(pane);
  return window ? ShownRows(*window) : std::vector<std::u16string>{};
}

}  // namespace vorn
