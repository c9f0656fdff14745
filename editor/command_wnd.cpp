#include "editor/command_wnd.h"

#include "app/command_window.h"
#include "data/workarea/data_sessions.h"
#include "app/show_state.h"
#include "app/the_app.h"
#include "host/framework/win_app.h"

#include <algorithm>

#include "editor/kernel/edit_kernel.h"
#include "engine/builtins/function_keys.h"
#include "engine/services/source_editor.h"
#include "editor/editor_commands.h"
#include "editor/editor_properties.h"
#include "editor/requests.h"
#include "editor/scrivo_global.h"
#include "editor/source_colouring.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn::editor {

namespace {

CCommandWnd* g_commandWindow = nullptr;
CCommandWnd::Runner g_runner = nullptr;

// Posted to have a line put there by PutText run as if Enter was pressed.
constexpr UINT kRunPutTextMessage = 5074;
constexpr UINT kCommandClearResults = 2053;
constexpr UINT kCommandRunLine = 2091;
constexpr UINT kCommandFileUnderCursor = 2057;
constexpr UINT kCommandProperties = 2203;

VORN_LIST_TEMPLATE(HideBlockList, .Add("HideBlock").Add("EndList"))
VORN_LIST_TEMPLATE(RightOfLineList, .Add("RightOfLine").Add("EndList"))

}  // namespace

std::u16string FoldCommandText(std::u16string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t& c = text[i];
    if (c == u'\t' || c == u'\n') {
      c = u' ';
    } else if (c == u'\r') {
      bool endsWithLineFeed = i + 2 == text.size() && text[i + 1] == u'\n';
      c = endsWithLineFeed ? u' ' : u';';
    }
  }
  return text;
}

const MessageMapEntry CCommandWnd::messageEntries[] = {
    VORN_MESSAGE(kRunPutTextMessage, CCommandWnd::OnPutTextMessage),
    VORN_COMMAND(kCommandRunLine, CCommandWnd::OnRunLineCommand),
    VORN_MESSAGE(kPaneActivationMessage, CCommandWnd::OnPaneActivated),
    VORN_COMMAND(kCommandClearResults, CCommandWnd::OnClearResults),
    VORN_COMMAND(kCommandProperties, CCommandWnd::OnProperties),
    VORN_MESSAGE(WM_LBUTTONDOWN, CCommandWnd::OnButtonDownInHistory),
    VORN_MESSAGE(WM_LBUTTONUP, CCommandWnd::OnButtonUpInHistory),
    VORN_COMMAND_RANGE(kCmdEditClear, kCmdEditRedo, CCommandWnd::OnEditCommand),
    VORN_UPDATE_RANGE(kCmdEditClear, kCmdEditRedo, CCommandWnd::OnUpdateEditCommand),
};
const MessageMap CCommandWnd::messageMap{"CCommandWnd", &CScrivoEditorPane::messageMap, CCommandWnd::messageEntries};

CCommandWnd::CCommandWnd(CScrivoGlobal& global) : CScrivoEditorPane(global, "Editor") {
  View().SetCommandWindow(true);
  ApplyKindOptions();
  SelectColouringMode(View(), 0, u"");
  g_commandWindow = this;
}

void CCommandWnd::ApplyKindOptions() {
  CScrivoEditorPane::ApplyKindOptions();
  View().SetRightMargin(false, View().RightMarginColor());
  EditKernelState* k = View().Instance();
  if (k == nullptr) return;
  k->modes = uint16_t((k->modes | kModeNoUndoWhileRunning) & ~(0x8000u | kModeAutoIndent));
  k->options = uint16_t(k->options | 0x2);  // the cursor may stand below the last line
}

class CCommandWnd::PrintSite final : public SourceEditorSite {
 public:
  explicit PrintSite(CCommandWnd& window) : window_(window) {}
  CScrivoView* EditorView() override { return &window_.View(); }
  std::u16string Title() override {
    CWnd* frame = window_.hwnd != nullptr ? window_.GetParentFrame() : nullptr;
    return frame != nullptr ? frame->GetWindowText() : std::u16string();
  }
  std::u16string FileName() override { return {}; }
  uint32_t Kind() override { return 0; }
  HWND Window() override { return window_.hwnd; }

 private:
  CCommandWnd& window_;
};

bool CCommandWnd::PrintWindow(CWnd* owner, CTZWPrintInfo& info, bool dialogFlag) {
  if (printSite_ == nullptr) printSite_ = std::make_unique<PrintSite>(*this);
  return printSteps_.PrintWindow(*printSite_, owner, info, dialogFlag);
}

void CCommandWnd::BeginPrinting(HDC dc, CTZWPrintInfo&) {
  if (printSite_ == nullptr) printSite_ = std::make_unique<PrintSite>(*this);
  printSteps_.BeginPrinting(*printSite_, dc);
}

CCommandWnd::~CCommandWnd() {
  if (g_commandWindow == this) g_commandWindow = nullptr;
}

CCommandWnd* CCommandWnd::Current() { return g_commandWindow; }
void CCommandWnd::SetRunner(Runner runner) { g_runner = runner; }

int32_t CCommandWnd::CursorLine() { return View().Position()->cursorLine; }
int CCommandWnd::CursorColumn() { return View().Position()->cursorColumn; }
int32_t CCommandWnd::LineCount() { return View().Instance() != nullptr ? View().Instance()->lineCount : 0; }

std::u16string CCommandWnd::LineText(int32_t line) {
  int16_t length = View().GetLineLength(line);
  if (length <= 0) return {};
  char16_t* text = View().GetTextAt(line, length);
  std::u16string s = text != nullptr ? text : u"";
  delete[] text;
  return s;
}

void CCommandWnd::SnapshotLine() {
  snapshot_ = Snapshot{CursorLine(), LineText(CursorLine()), true};
}

bool CCommandWnd::RestoreEditedLine() {
  bool restored = false;
  if (snapshot_.held && !snapshot_.text.empty() && snapshot_.line == CursorLine()) {
    std::u16string old = snapshot_.text;
    int32_t line = CursorLine();
    int column = CursorColumn();
    std::u16string now = LineText(line);
    if (now != old) {
      BlockInfo whole;
      whole.begin = {1, line};
      whole.end = {int16_t(View().GetLineLength(line) + 1), line};
      View().SelectRange(whole, 3);
      RunEntry run = View().Host()->kernel->runCommands;
      IDEApi_DeleteBlock(run, View().Position());
      View().MoveTo(line, 1);
      View().InsertText(old.c_str());
      PatchedList hide(HideBlockList());
      View().Run(hide.Data());
      View().MoveTo(line, column);
      restored = true;
    }
  }
  snapshot_ = Snapshot{};
  return restored;
}

bool CCommandWnd::TrimHistory() {
  int32_t line = CursorLine();
  int column = CursorColumn();
  bool removed = false;
  RunEntry run = View().Host()->kernel->runCommands;
  while (LineCount() > kHistoryLimit && line > 1) {
    BlockInfo first;
    first.begin = {1, 1};
    first.end = {1, 1};
    View().SelectRange(first, 1);
    IDEApi_DeleteBlock(run, View().Position());
    --line;
    removed = true;
  }
  if (removed) View().MoveTo(line, column);
  return removed;
}

void CCommandWnd::RunCurrentLine() {
  CScrivoEditWindow& view = View();
  RunEntry run = view.Host()->kernel->runCommands;
  int32_t a = CursorLine();
  std::u16string text;
  bool fromBlock = IDEApi_TestCondition(run, view.Position());
  if (fromBlock) {
    int32_t length = IDEApi_GetBlockTextLength(run, view.Position());
    if (char16_t* copy = view.GetTextCopy(length)) {
      text = copy;
      delete[] copy;
    }
  } else {
    text = LineText(a);
  }
  if (text.empty()) return;
  bool restored = RestoreEditedLine();
  if (LineText(LineCount()).empty()) view.MoveToLastLine();
  else view.AppendLine();
  if (fromBlock || restored || a != CursorLine() - 1) {
    size_t first = text.find_first_not_of(u" \t");
    AppendHistoryLine(first == std::u16string::npos ? std::u16string() : text.substr(first));
  }
  view.UpdateAllViews(true);
  RunLine(std::move(text));
}

void CCommandWnd::AppendHistoryLine(const std::u16string& line) {
  // Inserted on the last, empty line; the new empty line follows it.
  CScrivoEditWindow& view = View();
  view.InsertText(line.c_str());
  PatchedList hide(HideBlockList());
  view.Run(hide.Data());
  TrimHistory();
  view.AppendLine();
}

void CCommandWnd::RunLine(std::u16string text) {
  text = FoldCommandText(std::move(text));
  HWND self = hwnd;
  const bool visible = self != nullptr && vorn::IsWindowVisible(self);
  // A line run inside another's run (a suspended program's command window)
  // leaves the outer one executing; an exception that ends the line (RESUME)
  // does too.
  struct Executing {
    CCommandWnd* window;
    HWND self;
    bool before;
    ~Executing() {
      if (self == nullptr || IsWindow(self)) window->executing_ = before;
    }
  } executing{this, self, executing_};
  executing_ = true;
  if (g_runner != nullptr) g_runner(text);
  // A command that closed the window leaves nothing to touch.
  if (self != nullptr && !IsWindow(self)) return;
  executing_ = executing.before;
  // A program the line started has ended: both panes and the window's own
  // title come back once the environment shows again.
  if (CDualPaneView* view = FrameView(); view != nullptr && visible && TheShell().state == 5)
    view->EndRunningState(false);
}

CDualPaneView* CCommandWnd::FrameView() {
  return hwnd != nullptr ? dynamic_cast<CDualPaneView*>(CWnd::FromHandlePermanent(vorn::GetParent(hwnd))) : nullptr;
}

void CCommandWnd::RunCommandText(std::u16string_view text) {
  CScrivoEditWindow& view = View();
  if (CursorLine() < LineCount()) RestoreEditedLine();
  if (!LineText(LineCount()).empty()) view.AppendLine();
  view.MoveToLastLine();
  std::u16string line(text);
  AppendHistoryLine(line);
  view.UpdateAllViews(true);
  RunLine(line);
}

void CCommandWnd::PutText(std::u16string_view text) {
  std::u16string line(text);
  View().InsertText(line.c_str());
  if (hwnd != nullptr) PostMessageW(hwnd, kRunPutTextMessage, 0, 0);
}

// The window activated: what is typed here works on the window's own work
// areas again.
LRESULT CCommandWnd::OnPaneActivated(WPARAM wParam, LPARAM) {
  CDualPaneView* view = FrameView();
  if (wParam != 0 && view != nullptr && view->workAreaSlot >= 0) data::SetActiveWorkAreaSlot(view->workAreaSlot);
  return 0;
}

void CCommandWnd::OnClearResults() {
  if (CDualPaneView* view = FrameView()) view->ClearResults();
}

// Copy takes the results pane's selection when there is one; the other
// edit commands, and copy without it, work on the history.
bool CCommandWnd::OnEditCommand(HandlerCall& call) {
  if (!IsEditCommand(call.id)) return false;
  CDualPaneView* frame = FrameView();
  if (call.id == kCmdEditCopy && frame != nullptr && frame->ResultsSelection(false)) {
    SendMessageW(frame->resultsPane, WM_COMMAND, kCmdEditCopy, 0);
    return true;
  }
  RunEditCommand(View(), call.id);
  return true;
}

void CCommandWnd::OnUpdateEditCommand(CommandUpdate* update) {
  if (!IsEditCommand(update->id)) return;
  CDualPaneView* frame = FrameView();
  update->Enable((update->id == kCmdEditCopy && frame != nullptr && frame->ResultsSelection(false)) ||
                 EditCommandEnabled(View(), update->id, true));
}

// A press in the history drops the results pane's selection, and an
// edited line left for another gets its old text back; while the button
// is down the cursor stands only on the text's lines.
LRESULT CCommandWnd::OnButtonDownInHistory(WPARAM wParam, LPARAM lParam) {
  if (CDualPaneView* frame = FrameView()) frame->ResultsSelection(true);
  if (EditKernelState* k = View().Instance()) {
    int32_t line = 0;
    int column = 0;
    if (View().PointToLineCol(int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)), &line, &column) &&
        line != CursorLine())
      RestoreEditedLine();
    pressFreedBits_ = uint16_t(k->options & 0x12u);
    k->options = uint16_t(k->options & ~0x12u);
  }
  return OnButtonDown(wParam, lParam);
}

// Released, the cursor is as free as before; the line it was put on is
// kept to be restored when it is edited and left unrun.
LRESULT CCommandWnd::OnButtonUpInHistory(WPARAM wParam, LPARAM lParam) {
  EditKernelState* k = View().Instance();
  if (k != nullptr) k->options = uint16_t(k->options | pressFreedBits_);
  pressFreedBits_ = 0;
  const LRESULT result = OnButtonUp(wParam, lParam);
  if (k != nullptr && !IDEApi_HasValidBlock(View().Host()->kernel->runCommands, View().Position()) &&
      CursorLine() < LineCount())
    SnapshotLine();
  return result;
}

void CCommandWnd::OnProperties() { OpenEditorProperties(View(), hwnd, true); }

LRESULT CCommandWnd::OnPutTextMessage(WPARAM, LPARAM) {
  PatchedList end(RightOfLineList());
  View().Run(end.Data());
  RunCurrentLine();
  View().FixScreenPos();
  return 0;
}

// F2 to F10 type the texts SET FUNCTION gave them (with the Ctrl and Shift
// slots), the marked block replaced; a ";" in the text is Enter.
bool CCommandWnd::TypeFunctionKey(UINT key) {
  if (key <= VK_F1 || key > VK_F10) return false;
  bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0, shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  int slot = int(key - VK_F1) + (control ? 10 : shift ? 20 : 0);
  const std::optional<std::u16string>& text = FunctionKeyText(slot);
  if (!text) return false;
  CScrivoEditWindow& view = View();
  view.DeleteBlock();
  std::u16string pending;
  HWND self = hwnd;
  for (char16_t c : *text) {
    if (c != u';') {
      pending += c;
      continue;
    }
    if (!pending.empty()) IDEApi_InsertText(global_.Kernel()->runCommands, view.Position(), pending.c_str());
    pending.clear();
    RunCurrentLine();
    if (!IsWindow(self)) return true;
  }
  if (!pending.empty()) IDEApi_InsertText(global_.Kernel()->runCommands, view.Position(), pending.c_str());
  view.UpdateAllViews(true);
  return true;
}

LRESULT CCommandWnd::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  CScrivoEditWindow& view = View();
  EditKernelState* k = view.Instance();
  if (TypeFunctionKey(UINT(wParam))) return 0;
  switch (wParam) {
    case VK_RETURN: {
      if ((GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        PostMessageW(hwnd, WM_COMMAND, kCommandFileUnderCursor, 0);
        return 0;
      }
      // No line break is typed: the key's character goes.
      MSG pending;
      PeekMessageW(&pending, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE);
      HWND self = hwnd;
      RunCurrentLine();
      if (IsWindow(self)) view.FixScreenPos();
      return 0;
    }
    case VK_PRIOR:
    case VK_UP:
      RestoreEditedLine();
      HandleKey(WM_KEYDOWN, wParam, lParam);
      SnapshotLine();
      return 0;
    case VK_NEXT: {
      // Page Down never leaves the cursor below the last line.
      uint16_t saved = k->options;
      k->options = uint16_t(k->options & ~0x2u);
      RestoreEditedLine();
      HandleKey(WM_KEYDOWN, wParam, lParam);
      SnapshotLine();
      k->options = uint16_t(saved | 0x2u);
      return 0;
    }
    case VK_DOWN: {
      int32_t line = CursorLine();
      if (line > LineCount() || (line == LineCount() && LineText(line).empty())) return 0;
      RestoreEditedLine();
      HandleKey(WM_KEYDOWN, wParam, lParam);
      SnapshotLine();
      if (TrimHistory()) view.UpdateAllViews(true);
      return 0;
    }
    default:
      return CScrivoEditorPane::OnKeyDown(wParam, lParam);
  }
}

namespace {

HWND MakeCommandWindowPane(CDualPaneView* view, int id) {
  // The editor starts with the first window that needs it, over the
  // language library the application loaded.
  CScrivoGlobal* global = TheScrivoGlobal();
  if (global == nullptr) global = CreateScrivoGlobal(CurrentResourceHandle());
  if (global == nullptr || global->Kernel() == nullptr) return nullptr;
  auto* pane = new CCommandWnd(*global);
  if (!pane->Create(view, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL, id, RECT{0, 0, 10, 10})) {
    delete pane;
    return nullptr;
  }
  pane->deleteWithWindow = true;
  CCommandWnd::SetRunner(&RunCommandWindowLine);
  return pane->hwnd;
}

}  // namespace

// A line run for the user shows in the history and runs from there; a
// line the window itself is running goes on to the interpreter.
bool EchoIntoCommandWindow(std::u16string_view text) {
  CCommandWnd* window = CCommandWnd::Current();
  if (window == nullptr || window->hwnd == nullptr || window->Executing()) return false;
  window->RunCommandText(text);
  return true;
}

namespace {
constexpr unsigned kRunningTitle = 31283;
// A program started by the line the window runs: the frame shows the
// results pane alone under the running title.
void ShowProgramRunning(std::u16string_view programName) {
  CCommandWnd* window = CCommandWnd::Current();
  if (window == nullptr || !window->Executing()) return;
  if (CDualPaneView* view = window->FrameView()) view->BeginRunningState(StrPrintfRes(kRunningTitle, {programName}));
}
}  // namespace

void RegisterCommandWindowPane() {
  SetInputPaneMaker(&MakeCommandWindowPane);
  SetCommandEcho(&EchoIntoCommandWindow);
  SetProgramStartNotifier(&ShowProgramRunning);
}
void UnregisterCommandWindowPane() {
  SetInputPaneMaker(nullptr);
  SetCommandEcho(nullptr);
  SetProgramStartNotifier(nullptr);
}

}  // namespace vorn::editor
