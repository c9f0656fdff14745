/*
 * Shows one source file of the debugged program in a protected editor page, with breakpoint and
 * current-line marks in its margin and value tips over its text. The editor's pane passes mouse,
 * key and focus messages to the page around the editor's own handling, and the edit window calls
 * back as rows are drawn. Until a file is loaded the line count is 0 and the line methods answer
 * empty values. Marks are kept as line attributes in the editor, and PaneFocus sets them again
 * after reading a changed file. Pages that show the same file share one text, found through the
 * list of live pages.
 */
#include "debugger/views/module_view.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "debugger/debugger_app.h"
#include "debugger/dialogs/msg_controls.h"
#include "debugger/main_frame.h"
#include "debugger/module_frame.h"
#include "debugger/stepping.h"
#include "debugger/ui_utils.h"
#include "debugger/views/executable_lines.h"
#include "editor/colouring/languages.h"
#include "editor/editor_commands.h"
#include "editor/editor_pane.h"
#include "editor/editor_search.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/requests.h"
#include "editor/scrivo_global.h"
#include "editor/source_colouring.h"
#include "editor/source_editor.h"
#include "engine/compiler/compile_manager.h"
#include "engine/objects/window_utilities.h"
#include "host/framework/dc.h"
#include "host/framework/gdi_object.h"
#include "host/framework/win_app.h"
#include "host/os/characters.h"
#include "host/os/clipboard.h"
#include "host/os/common_controls.h"
#include "host/os/file_bytes.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {

using editor::BlockInfo;
using editor::EditKernelState;
using editor::KernelPosition;
using editor::ViewPosition;

namespace {
constexpr size_t kMaxModuleBytes = 64u << 20;
// DrawLineMarks finds a bitmap by its distance from the first id, 3152 - 3150 = 2 for both marks,
// so the three ids must stay consecutive and in the order LoadMarks uses.
constexpr UINT kBreakpointMark = 3150, kCurrentLineMark = 3151, kBothMarks = 3152;
constexpr int kMarkSize = 16;
constexpr UINT kToggleBreakpoint = 8105;
constexpr COLORREF kMarkTransparent = RGB(128, 0, 128);
constexpr size_t kTipWordChars = 1000;
constexpr UINT kStringStartReached = 33229, kStringGoOnFromEnd = 33230, kStringEndReached = 33231,
               kStringGoOnFromStart = 33232, kStringNotFound = 33233;
constexpr UINT kStringLineTooLong = 34100, kStringWarningCaption = 36023;
constexpr int32_t kTipOfWord = 1, kTipOfSelection = 0;
constexpr int kEditorPaneId = 1;
constexpr UINT kMarginCursor = 201;
// Line attributes of the editor beyond the line-state bits: a protected
// line refuses every change.
constexpr uint16_t kProtectedLine = 0x400, kLineStateBits = 0x7;
constexpr int kLineLimitStep = 128, kLongestLineLimit = 4096;


// Signed, because a mouse coordinate can be negative while a drag goes outside the window: 0xFFFF
// has to read as -1 and not as 65535.
int16_t LowWord(LPARAM v) { return static_cast<int16_t>(static_cast<uint32_t>(v) & 0xFFFF); }
int16_t HighWord(LPARAM v) { return static_cast<int16_t>((static_cast<uint32_t>(v) >> 16) & 0xFFFF); }

// The file's modification time as local broken-down time.
std::optional<std::tm> FileTimeOf(const std::u16string& path) {
  // There is no value when the path cannot be translated, the file cannot be found or its time
  // cannot be converted; FileChangedOnDisk then takes the file as unchanged.
  std::string host;
  if (WindowsToHostPath(path, host) != 0) return std::nullopt;
  struct stat st {};
  std::tm local{};
  if (stat(ResolveHostPath(host).c_str(), &st) != 0 || !localtime_r(&st.st_mtime, &local)) return std::nullopt;
  return local;
}

// The pages that exist: a file one of them shows is shared with the next.
std::vector<CDebuggerModuleView*>& LiveViews() {
  // The pointers are not owned: the constructor adds a page and the destructor takes it out, so
  // that no entry outlives its page.
  static std::vector<CDebuggerModuleView*> views;
  return views;
}

bool SameFile(const std::u16string& a, const std::u16string& b) {
  // Compares module names through the session, the same rule by which PaneFocus matches a stop to
  // its page.
  return CDebugSession::SameModule(CDebugSession::ModuleName(a), CDebugSession::ModuleName(b));
}
}  // namespace

// The editor's view with the debugger's two hooks: the start of each row
// gets the margin's marks after the editor filled it, and nothing is
// refreshed while a tip is computed (the caret stands elsewhere then).
class CDebuggerEditWindow : public editor::CScrivoEditWindow {
 public:
  CDebuggerEditWindow(editor::EditorHost* host, const char16_t* format, CDebuggerModuleView& owner)
      : CScrivoEditWindow(host, format), owner_(owner) {}
  void FillRectDefault(editor::DeviceContext dc, const editor::ViewRect& r, editor::ColorRef color,
                       int highlightClass) override {
    // The marks go on after the fill; drawn before it, they would be painted over.
    CScrivoEditWindow::FillRectDefault(dc, r, color, highlightClass);
    owner_.DrawLineMarks(dc, r.top);
  }
  void UpdateAllViews(bool changed) override {
    // While updates are off the call is dropped, not put off. Code that changes the text in that
    // time has to redraw the window itself, as ReadSourceFile does.
    if (owner_.LineUpdatesOn()) CScrivoEditWindow::UpdateAllViews(changed);
  }

 private:
  CDebuggerModuleView& owner_;
};

// The editor's window in the page: the editor's own handling of every
// message, with the page's additions around it (the tip relay, the
// margin's double click, the file read again on focus, dropped files to
// the main frame).
class CDebuggerSourcePane : public editor::CScrivoEditorPane {
  VORN_MESSAGE_MAP()

 public:
  CDebuggerSourcePane(editor::CScrivoGlobal& global, CDebuggerModuleView& owner)
      : CScrivoEditorPane(global, "Editor",
                          [&owner](editor::EditorHost* host, const char16_t* format) {
                            // The page is captured by reference and each edit window made here
                            // keeps that reference, so the page has to outlive its pane.
                            return std::make_unique<CDebuggerEditWindow>(host, format, owner);
                          }),
        owner_(owner) {}

 protected:
  LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam) override {
    // The page is told before the editor acts on the key, so the last tip expression is forgotten
    // whatever the key does.
    owner_.PaneKeyDown();
    return CScrivoEditorPane::OnKeyDown(wParam, lParam);
  }

 private:
  static POINT PointOf(LPARAM lParam) { return POINT{LowWord(lParam), HighWord(lParam)}; }
  LRESULT OnPaneButtonDown(WPARAM wParam, LPARAM lParam) {
    owner_.RelayToTip(WM_LBUTTONDOWN, wParam, lParam);
    // The page forgets its last tip expression before the editor moves the caret or starts a new
    // selection.
    owner_.PaneButtonDown();
    return OnButtonDown(wParam, lParam);
  }
  LRESULT OnPaneButtonUp(WPARAM wParam, LPARAM lParam) {
    owner_.RelayToTip(WM_LBUTTONUP, wParam, lParam);
    // The editor finishes the selection first, because PaneButtonUp reads it to decide whether to
    // ask for a value.
    const LRESULT result = OnButtonUp(wParam, lParam);
    owner_.PaneButtonUp(PointOf(lParam));
    return result;
  }
  LRESULT OnPaneDoubleClick(WPARAM wParam, LPARAM lParam) {
    // A double click in the margin is used up by the page; the editor sees the others.
    if (owner_.PaneDoubleClick(PointOf(lParam))) return 0;
    return OnDoubleClick(wParam, lParam);
  }
  LRESULT OnPaneMouseMove(WPARAM wParam, LPARAM lParam) {
    // The editor goes first, so that the cursor the page sets in PaneMouseMove is the one that
    // stays.
    const LRESULT result = OnMouseMove(wParam, lParam);
    owner_.PaneMouseMove(wParam, PointOf(lParam));
    return result;
  }
  LRESULT OnPaneRightDown(WPARAM wParam, LPARAM lParam) {
    owner_.RelayToTip(WM_RBUTTONDOWN, wParam, lParam);
    return OnRightButtonDown(wParam, lParam);
  }
  LRESULT OnPaneRightUp(WPARAM wParam, LPARAM lParam) {
    owner_.RelayToTip(WM_RBUTTONUP, wParam, lParam);
    return OnRightButtonUp(wParam, lParam);
  }
  LRESULT OnPaneMiddleDown(WPARAM wParam, LPARAM lParam) {
    owner_.RelayToTip(WM_MBUTTONDOWN, wParam, lParam);
    return Default();
  }
  LRESULT OnPaneMiddleUp(WPARAM wParam, LPARAM lParam) {
    owner_.RelayToTip(WM_MBUTTONUP, wParam, lParam);
    return Default();
  }
  LRESULT OnPaneSetFocus(WPARAM wParam, LPARAM lParam) {
    // The editor takes the focus before the file is looked at, as PaneFocus may replace the whole
    // text and move the caret.
    const LRESULT result = OnSetFocus(wParam, lParam);
    owner_.PaneFocus();
    return result;
  }
  // The cursor is the page's own (set with every move).
  LRESULT OnPaneSetCursor(WPARAM wParam, LPARAM lParam) {
    // The low word tells what part of the window the mouse is over; scroll bars and borders keep
    // the default handling.
    if (LOWORD(lParam) != HTCLIENT) return Default();
    (void)wParam;
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(hwnd, &at);
    SetCursor(owner_.MarginCursor(at));
    // A nonzero answer ends the handling of the message, so that no other cursor is set after this
    // one.
    return 1;
  }
  // Files dropped on a source window are opened by the main frame, never
  // inserted into the text.
  LRESULT OnPaneDropFiles(WPARAM wParam, LPARAM lParam) {
    CDebuggerApp* app = TheDebuggerApp();
    // The drop handle goes on with the message. Without a main window nobody would take it over,
    // so DragFinish releases it below.
    if (app && app->mainWindow && app->mainWindow->GetSafeHwnd())
      return ::vorn::SendMessageW(app->mainWindow->GetSafeHwnd(), WM_DROPFILES, wParam, lParam);
    DragFinish(reinterpret_cast<HDROP>(wParam));
    return 0;
  }

  CDebuggerModuleView& owner_;
};

const MessageMapEntry CDebuggerSourcePane::messageEntries[] = {
    VORN_MESSAGE(WM_LBUTTONDOWN, CDebuggerSourcePane::OnPaneButtonDown),
    VORN_MESSAGE(WM_LBUTTONUP, CDebuggerSourcePane::OnPaneButtonUp),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CDebuggerSourcePane::OnPaneDoubleClick),
    VORN_MESSAGE(WM_MOUSEMOVE, CDebuggerSourcePane::OnPaneMouseMove),
    VORN_MESSAGE(WM_RBUTTONDOWN, CDebuggerSourcePane::OnPaneRightDown),
    VORN_MESSAGE(WM_RBUTTONUP, CDebuggerSourcePane::OnPaneRightUp),
    VORN_MESSAGE(WM_MBUTTONDOWN, CDebuggerSourcePane::OnPaneMiddleDown),
    VORN_MESSAGE(WM_MBUTTONUP, CDebuggerSourcePane::OnPaneMiddleUp),
    VORN_MESSAGE(WM_SETFOCUS, CDebuggerSourcePane::OnPaneSetFocus),
    VORN_MESSAGE(WM_DROPFILES, CDebuggerSourcePane::OnPaneDropFiles),
    VORN_MESSAGE(WM_SETCURSOR, CDebuggerSourcePane::OnPaneSetCursor),
};
// Messages without an entry above go on to the map of the editor pane it is based on.
const MessageMap CDebuggerSourcePane::messageMap{"CDebuggerSourcePane", &CScrivoEditorPane::messageMap,
                                                 CDebuggerSourcePane::messageEntries};

// One bitmap for each mark id, filled by LoadMarks when the first mark is drawn.
struct CDebuggerModuleView::Marks {
  CBitmap bitmaps[3];
};

VORN_IMPLEMENT_DYNCREATE(CDebuggerModuleView, CView)

const MessageMapEntry CDebuggerModuleView::messageEntries[] = {
    VORN_MESSAGE(WM_CREATE, CDebuggerModuleView::OnCreate),
    VORN_MESSAGE(WM_SIZE, CDebuggerModuleView::OnSize),
    VORN_MESSAGE(WM_SETFOCUS, CDebuggerModuleView::OnSetFocus),
};
const MessageMap CDebuggerModuleView::messageMap{"CDebuggerModuleView", &CView::messageMap,
                                                 CDebuggerModuleView::messageEntries};

CDebuggerModuleView::CDebuggerModuleView() : marks_(std::make_unique<Marks>()) { LiveViews().push_back(this); }

CDebuggerModuleView::~CDebuggerModuleView() {
  // The page leaves the list first, so that no other page can find it and share its text while its
  // windows are taken down.
  std::erase(LiveViews(), this);
  // The tip is a popup owned by the editor's window and may have gone together with it, hence the
  // question to IsWindow.
  if (tip_ && IsWindow(tip_)) ::vorn::DestroyWindow(tip_);
  if (pane_ && pane_->hwnd) pane_->DestroyWindow();
}

LRESULT CDebuggerModuleView::OnCreate(WPARAM, LPARAM) {
  // The answer is not looked at: the page's window is created even without a pane, and LoadFile
  // calls EnsurePane again.
  EnsurePane();
  return 0;
}

// Does nothing when the pane is there, so it can be called before any use; the page's own window
// must exist, since it becomes the parent.
bool CDebuggerModuleView::EnsurePane() {
  if (pane_) return true;
  if (!GetSafeHwnd()) return false;
  editor::CScrivoGlobal* global = editor::TheScrivoGlobal();
  // The editor's key map comes from the debugger's resource library.
  if (!global) global = editor::CreateScrivoGlobal(CurrentResourceHandle());
  if (!global || !global->Kernel()) return false;
  auto pane = std::make_unique<CDebuggerSourcePane>(*global, *this);
  RECT client{};
  ::vorn::GetClientRect(GetSafeHwnd(), &client);
  if (!pane->Create(this, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, kEditorPaneId, client)) return false;
  pane->View().SetLeftMargin(kMarginWidth);
  DragAcceptFiles(pane->hwnd, true);
  editor::SelectColouringMode(pane->View(), editor::kEditorKindSource, u"");
  // Set only when the pane is complete. A failure above leaves pane_ null, and until here Editor()
  // answers null to calls that come back while the window is being created.
  pane_ = std::move(pane);
  return true;
}

LRESULT CDebuggerModuleView::OnSize(WPARAM, LPARAM lParam) {
  if (pane_ && pane_->hwnd) ::vorn::MoveWindow(pane_->hwnd, 0, 0, LowWord(lParam), HighWord(lParam), true);
  return 0;
}

LRESULT CDebuggerModuleView::OnSetFocus(WPARAM, LPARAM) {
  // The editor takes the focus; its window then looks at the file.
  if (pane_ && pane_->hwnd) ::vorn::SetFocus(pane_->hwnd);
  return 0;
}

void CDebuggerModuleView::OnDraw(CDC*) {}

HWND CDebuggerModuleView::EditorWindow() const { return pane_ ? pane_->hwnd : nullptr; }
editor::CScrivoEditWindow* CDebuggerModuleView::Editor() const { return pane_ ? &pane_->View() : nullptr; }

// ---- the file ----

bool CDebuggerModuleView::FileChangedOnDisk() const {
  // A file that is gone or was never timed counts as unchanged, so its text stays on show. Only a
  // later time counts: a recorded 10:00:00 against 10:00:01 now is a change, against 09:59:59 it
  // is not.
  if (!fileTime_) return false;
  const std::optional<std::tm> now = FileTimeOf(file_);
  return now && CompareTmTimes(*fileTime_, *now) < 0;
}

// Moves the recorded time back, so that FileChangedOnDisk takes an untouched file for a newer one.
// The seconds come off the whole time, not off one field: 10 less than 12:00:05 is 11:59:55.
void CDebuggerModuleView::AgeRecordedTime(int seconds) {
  if (!fileTime_) return;
  std::tm older = *fileTime_;
  const std::time_t at = std::mktime(&older) - seconds;
  localtime_r(&at, &*fileTime_);
}

void CDebuggerModuleView::PaneFocus() {
  if (!FileChangedOnDisk()) return;
  // Reading puts the caret at the start of the text, so its line is kept here and set again; a
  // text that has become shorter holds it at its last line.
  const int32_t caret = CaretLine();
  // The new time is recorded before reading, so a file that cannot be read is not tried again with
  // each focus but only after its time has changed once more.
  fileTime_ = FileTimeOf(file_);
  if (!ReadSourceFile(file_)) return;
  SetCaretLine(caret);
  CDebuggerApp* app = TheDebuggerApp();
  if (!app || !app->session || !app->MainFrame()) return;
  // The lines were inserted anew, so the breakpoint marks are set again; the current line follows
  // only if the session has one in this file's module.
  app->MainFrame()->MarkBreakpoints(this);
  const DebuggingState& state = app->session->state;
  if (state.currentLine > 0 && CDebugSession::SameModule(CDebugSession::ModuleName(file_), state.stopModule))
    ShowCurrentLine(state.currentLine);
}

CDebuggerModuleView* CDebuggerModuleView::OtherViewOf(const std::u16string& path) const {
  // A page can lend its text only when it has a pane and its file is loaded; this page itself is
  // passed over.
  for (CDebuggerModuleView* page : LiveViews())
    if (page != this && page->pane_ && (page->editorState_ & kStateLoaded) && SameFile(page->file_, path))
      return page;
  return nullptr;
}

bool CDebuggerModuleView::LoadFile(const std::u16string& path) {
  // A page sharing its text with another gets a text of its own first, so
  // that the other keeps showing its file.
  if (pane_ && pane_->View().Instance() && pane_->View().Instance()->references > 1) {
    // Dropping the pane gives up the shared text, and EnsurePane then makes a new pane because
    // pane_ is null.
    pane_->DestroyWindow();
    pane_.reset();
  }
  if (!EnsurePane()) return false;
  editor::CScrivoEditWindow& view = pane_->View();
  // What belonged to the former file is reset before either way of loading, so that no old current
  // line or tip rectangle is matched against the new text.
  current_ = 0;
  editorState_ = 0;
  loadRetries_ = 0;
  tipLine_ = 0;
  tipRect_ = RECT{};
  if (CDebuggerModuleView* other = OtherViewOf(path)) {
    // A second view of the text the other page shows: nothing is read.
    RECT client{};
    ::vorn::GetClientRect(pane_->hwnd, &client);
    // Editor() cannot be null here, as OtherViewOf answers only pages that have a pane.
    view.AttachClone(*other->Editor());
    view.SetClientSize(static_cast<int>(client.right), static_cast<int>(client.bottom));
    file_ = path;
    fileTime_ = other->fileTime_;
    // Without the loaded flag taken over from the other page, LineCount would answer 0 for the
    // shared text.
    editorState_ = other->editorState_;
    view.MoveTo(1, 1);
    ::vorn::InvalidateRect(pane_->hwnd, nullptr, true);
    return true;
  }
  if (!ReadSourceFile(path)) {
    // The former file's text does not stay on show when the new file could not be read.
    view.ClearAll();
    return false;
  }
  file_ = path;
  fileTime_ = FileTimeOf(path);
  return true;
}

// Replaces the pane's text with the file's; file_ and fileTime_ are left to the caller. The pane
// must exist. When the file cannot be read or a line is too long the old text is still there,
// because it is cleared only after both are settled.
bool CDebuggerModuleView::ReadSourceFile(const std::u16string& path) {
  editor::CScrivoEditWindow& view = pane_->View();
  EditKernelState* k = view.Instance();
  std::string host;
  std::string bytes;
  if (!k || WindowsToHostPath(path, host) != 0 || !ReadFileCapped(ResolveHostPath(host), kMaxModuleBytes, bytes))
    return false;
  // The loaded flag is added at the end, so the methods that ask LineCount see no lines while the
  // text is being exchanged.
  editorState_ = kStateOpenedForReading;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) editorState_ |= kStateReadOnly;
  const std::u16string text = editor::EditorTextOfFileBytes(bytes);
  // A line longer than the editor's maximum: the limit grows by 128
  // characters a try, never beyond the longest an editor line can be.
  const int longest = editor::LongestLineOf(text);
  const int base = editor::EditKernel::From(k)->maxLineLength;
  if (longest > base) {
    bool fits = false;
    // With a limit of 256 and a longest line of 500 the tries are 384 and 512, and loadRetries_
    // grows by 2. The last try is cut to 4096; a line still longer, or a limit the editor refuses,
    // leads to the warning.
    for (int allowance = kLineLimitStep; !fits && base + allowance - kLineLimitStep < kLongestLineLimit;
         allowance += kLineLimitStep) {
      const int limit = std::min(base + allowance, kLongestLineLimit);
      ++loadRetries_;
      if (!view.SetMaxLineLength(limit - view.Host()->editorLineLength)) break;
      fits = longest <= limit;
    }
    if (!fits) {
      std::u16string warning = DebuggerString(kStringLineTooLong);
      if (const size_t at = warning.find(u"%d"); at != std::u16string::npos)
        warning.replace(at, 2, DecimalText(kLongestLineLimit));
      DebuggerMessageBox(pane_->hwnd, warning, DebuggerString(kStringWarningCaption), MB_OK);
      editorState_ = 0;
      return false;
    }
  }
  view.ClearAll();
  const editor::RunEntry run = view.Host()->kernel->runCommands;
  // The view is not refreshed while the text is half exchanged; the whole window is redrawn at the
  // end instead.
  lineUpdates_ = false;
  if (!text.empty()) editor::IDEApi_InsertText(run, view.Position(), text.c_str());
  const uint8_t hide[] = {63, 0, 35, 0};  // HideBlock, EndList
  view.Run(hide);
  // Filling the page is not an edit: it must not be undone by the user, nor leave the text marked
  // as modified.
  editor::IDEApi_ClearUndo(run, view.Position());
  lineUpdates_ = true;
  view.ResetModified();
  // Nothing typed changes the text: every line protected, the cursor kept
  // on them.
  view.SetLineAttributes(1, k->lineCount, kProtectedLine, true);
  k->options = static_cast<uint16_t>(k->options & ~0x2u);
  editor::SelectColouringMode(view, editor::kEditorKindSource, path);
  // From here on LineCount answers the real count, and the methods that test a line against it
  // begin to work.
  editorState_ |= kStateLoaded;
  view.MoveTo(1, 1);
  view.UpdateVScrollRange();
  ::vorn::InvalidateRect(pane_->hwnd, nullptr, true);
  return true;
}

int32_t CDebuggerModuleView::LineCount() const {
  const editor::CScrivoEditWindow* view = Editor();
  // The 0 before loading makes the range tests in LineText, LineState, SetLineBits and LineAt turn
  // away any line number.
  if (!view || !view->Instance() || !(editorState_ & kStateLoaded)) return 0;
  return view->Instance()->lineCount;
}

std::u16string CDebuggerModuleView::LineText(int32_t line) const {
  editor::CScrivoEditWindow* view = Editor();
  if (!view || line < 1 || line > LineCount()) return {};
  const int16_t length = view->GetLineLength(line);
  if (length <= 0) return {};
  // The characters come in an array that this method owns, so they are copied and the array is
  // deleted. A null result gives an empty text.
  char16_t* chars = view->GetTextAt(line, length);
  std::u16string text = chars ? std::u16string(chars) : std::u16string();
  delete[] chars;
  return text;
}

uint8_t CDebuggerModuleView::LineState(int32_t line) const {
  editor::CScrivoEditWindow* view = Editor();
  if (!view || line < 1 || line > LineCount()) return 0;
  // Only the three state bits are passed on: 0x405, a protected line with two of them set, comes
  // back as 5, which fits the byte.
  return static_cast<uint8_t>(view->GetLineAttribute(line) & kLineStateBits);
}

void CDebuggerModuleView::SetLineBits(int32_t line, uint8_t bits, bool on) {
  editor::CScrivoEditWindow* view = Editor();
  if (!view || line < 1 || line > LineCount()) return;
  // Sets or clears just the given bits, so a breakpoint mark outlasts the coming and going of the
  // current line.
  view->SetLineAttributes(line, line, bits, on);
  view->UpdateAllViews(false);
}

// ---- the caret and the selection ----

int32_t CDebuggerModuleView::CaretLine() const {
  const editor::CScrivoEditWindow* view = Editor();
  return view ? std::max<int32_t>(1, const_cast<editor::CScrivoEditWindow*>(view)->Position()->cursorLine) : 1;
}

// Turns a column, counted from 1, into a character index, counted from 0. Without a kernel the
// plain rule holds, column 5 giving index 4; otherwise the kernel decides, so other code should
// not subtract 1 by itself.
int32_t CDebuggerModuleView::IndexOfColumn(int32_t line, int32_t column) const {
  editor::CScrivoEditWindow* view = Editor();
  if (!view || !view->Instance()) return column - 1;
  int padding = 0;
  return editor::EditKernel::From(view->Instance())->ColumnToIndex(line, column, &padding);
}

// The way back from IndexOfColumn; without a kernel index 4 gives column 5.
int32_t CDebuggerModuleView::ColumnOfIndex(int32_t line, int32_t index) const {
  editor::CScrivoEditWindow* view = Editor();
  if (!view || !view->Instance()) return index + 1;
  return editor::EditKernel::From(view->Instance())->PositionToColumn(KernelPosition{static_cast<int16_t>(index), line});
}

int32_t CDebuggerModuleView::CaretColumn() const {
  const editor::CScrivoEditWindow* view = Editor();
  return view ? std::max<int32_t>(1, const_cast<editor::CScrivoEditWindow*>(view)->Position()->cursorColumn) : 1;
}

void CDebuggerModuleView::SetCaret(int32_t line, int32_t column) {
  editor::CScrivoEditWindow* view = Editor();
  if (!view) return;
  // std::clamp needs an upper bound not below its lower one, so the line count of an empty page,
  // 0, is raised to 1.
  view->MoveTo(std::clamp(line, 1, std::max(1, LineCount())), std::max(1, column));
}

void CDebuggerModuleView::SetCaretLine(int32_t line) { SetCaret(line, 1); }

int32_t CDebuggerModuleView::TopLine() const {
  const editor::CScrivoEditWindow* view = Editor();
  // The editor counts its top line from 0, this class from 1; a page without an editor answers 1.
  return view ? view->TopLine() + 1 : 1;
}

int32_t CDebuggerModuleView::LeftColumn() const {
  const editor::CScrivoEditWindow* view = Editor();
  return view ? view->LeftColumn() + 1 : 1;
}

int CDebuggerModuleView::RowHeight() const {
  const editor::CScrivoEditWindow* view = Editor();
  // 16 serves until the editor knows its line height, so the answer is never 0.
  return view && view->LineHeight() > 0 ? view->LineHeight() : 16;
}

void CDebuggerModuleView::CenterLine(int32_t line) {
  editor::CScrivoEditWindow* view = Editor();
  if (!view) return;
  ViewPosition* p = view->Position();
  p->firstVisibleLine = std::max<int32_t>(1, line - p->windowHeight / 2);
  view->UpdateAllViews(false);
}

int32_t CDebuggerModuleView::LineAt(int y) const {
  editor::CScrivoEditWindow* view = Editor();
  if (!view || y < 0) return 0;
  const int32_t line = view->LineFromY(y);
  // 0 means that no line is there, as in the empty space below the end of the text.
  return line >= 1 && line <= LineCount() ? line : 0;
}

int CDebuggerModuleView::TextX(int32_t line, int32_t column) const {
  editor::CScrivoEditWindow* view = Editor();
  return view ? view->PixelOfColumn(line, column) + view->LeftMargin() : kMarginWidth;
}

namespace {
// True for a block that is shown and not empty. `block` is filled for an empty one too, so callers
// use it only after a true answer.
bool HasBlock(editor::CScrivoEditWindow* view, BlockInfo* block) {
  if (!view || !view->Instance()) return false;
  editor::EditKernel* k = editor::EditKernel::From(view->Instance());
  if (!k->IsBlockShown()) return false;
  *block = k->GetBlockInfo();
  return !(block->begin.line == block->end.line && block->begin.index == block->end.index);
}
}  // namespace

int32_t CDebuggerModuleView::SelectionLine() const {
  BlockInfo block;
  return HasBlock(Editor(), &block) ? block.begin.line : 0;
}

int32_t CDebuggerModuleView::SelectionColumn() const {
  BlockInfo block;
  return HasBlock(Editor(), &block) ? ColumnOfIndex(block.begin.line, block.begin.index) : 0;
}

// Counts the characters SelectedText gives, so a selection over several lines counts with its
// first line only.
int32_t CDebuggerModuleView::SelectionLength() const { return static_cast<int32_t>(SelectedText().size()); }

std::u16string CDebuggerModuleView::SelectedText() const {
  editor::CScrivoEditWindow* view = Editor();
  BlockInfo block;
  if (!HasBlock(view, &block)) return {};
  char16_t* chars = view->GetTextCopy(static_cast<int>(kTipWordChars));
  std::u16string text = chars ? std::u16string(chars) : std::u16string();
  delete[] chars;
  // The first line only.
  if (const size_t end = text.find_first_of(u"\r\n"); end != std::u16string::npos) text.resize(end);
  return text;
}

void CDebuggerModuleView::ContextHelp() {
  std::u16string topic = SelectedText();
  // Blanks at the end are taken off. For a text of blanks alone the search answers npos, npos + 1
  // wraps to 0, and the whole text is erased.
  topic.erase(topic.find_last_not_of(u" \t") + 1);
  CWinApp* app = CurrentWinApp();
  const std::u16string file = app ? app->helpPath : std::u16string();
  if (topic.empty())
    WinHelpW(GetSafeHwnd(), file.c_str(), HELP_CONTEXT, editor::kSourceHelpContext);
  else
    WinHelpW(GetSafeHwnd(), file.c_str(), HELP_KEY, reinterpret_cast<ULONG_PTR>(topic.c_str()));
}

void CDebuggerModuleView::Select(int32_t line, int32_t column, int32_t length) {
  editor::CScrivoEditWindow* view = Editor();
  if (!view) return;
  BlockInfo range;
  range.begin = KernelPosition{static_cast<int16_t>(column), line};
  // The length counts characters, so the end is found through the index: where columns and indices
  // run in step, column 10 is index 9, 9 + 5 = 14, and the end is column 15.
  range.end = KernelPosition{static_cast<int16_t>(ColumnOfIndex(line, IndexOfColumn(line, column) + length)), line};
  view->SelectRange(range, 3);
  view->UpdateAllViews(false);
}

void CDebuggerModuleView::CancelSelection() {
  editor::CScrivoEditWindow* view = Editor();
  if (!view || !view->Instance()) return;
  const uint8_t hide[] = {63, 0, 35, 0};  // HideBlock, EndList
  view->Run(hide);
  view->UpdateAllViews(false);
}

std::u16string CDebuggerModuleView::WordAtCaret() const {
  const std::u16string text = LineText(CaretLine());
  if (text.empty()) return {};
  // Dot, hyphen and square brackets are not among the separators, so form.caption is taken as one
  // word.
  static constexpr std::u16string_view kSeparators = u" \t\r\n|<>?,\"';/*+=()^&{}";
  auto inWord = [](char16_t c) { return kSeparators.find(c) == std::u16string_view::npos; };
  // A caret behind the last character is moved back onto it: after the three letters of "foo"
  // index 3 becomes 2, and the word is still found.
  const size_t at = std::min(static_cast<size_t>(std::max(IndexOfColumn(CaretLine(), CaretColumn()), 0)), text.size() - 1);
  if (!inWord(text[at])) return {};
  // Both walks are bounded: the first goes back at most 255 characters, the second stops when the
  // word is 256 long.
  size_t first = at, last = at;
  while (first > 0 && inWord(text[first - 1]) && at - first < 255) --first;
  while (last + 1 < text.size() && inWord(text[last + 1]) && last - first < 255) ++last;
  return text.substr(first, std::min<size_t>(last - first + 1, kSearchTextChars));
}

// Reads the text around the caret in two ways and answers the first that names an existing file.
// The strict reading ends at blanks and more signs, the loose one allows blanks inside. With the
// caret in the second word of "my file.prg", quotes included, strict gives file.prg; if no such
// file exists, loose gives my file.prg.
std::u16string CDebuggerModuleView::FileNameAtCaret(std::u16string* suggestion) const {
  constexpr size_t kLongestName = 260;
  const std::u16string text = LineText(CaretLine());
  const int32_t caret = IndexOfColumn(CaretLine(), CaretColumn());
  auto nameAround = [&](std::u16string_view stops) {
    // Unlike WordAtCaret, a caret behind the last character finds nothing here.
    if (text.empty() || caret < 0 || static_cast<size_t>(caret) >= text.size()) return std::u16string();
    auto inName = [&](char16_t c) {
      return std::u16string_view(u"\t\n\r'[]{}").find(c) == std::u16string_view::npos &&
             stops.find(c) == std::u16string_view::npos;
    };
    size_t first = static_cast<size_t>(caret), last = first;
    if (!inName(text[first])) return std::u16string();
    while (first > 0 && inName(text[first - 1]) && last - first + 1 < kLongestName) --first;
    while (last + 1 < text.size() && inName(text[last + 1]) && last - first + 1 < kLongestName) ++last;
    std::u16string name = text.substr(first, last - first + 1);
    const size_t begin = name.find_first_not_of(u' ');
    const size_t end = name.find_last_not_of(u' ');
    // Only the loose reading can bring blanks along; they are cut at both ends, and a name of
    // blanks alone becomes empty.
    return begin == std::u16string::npos ? std::u16string() : name.substr(begin, end - begin + 1);
  };
  auto exists = [](const std::u16string& name) {
    // An empty name is not looked up, and a directory does not count as a file.
    const DWORD attributes = name.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  };
  const std::u16string strict = nameAround(u" \"*|<>?,;/+=");
  // The strict reading is handed out even when no such file exists, so the caller has a name to
  // offer.
  if (suggestion) *suggestion = strict;
  if (exists(strict)) return strict;
  const std::u16string loose = nameAround(u"\"*|<>?");
  return exists(loose) ? loose : std::u16string();
}

bool CDebuggerModuleView::AtTextEnd() const {
  const int32_t last = LineCount();
  return CaretLine() >= last && IndexOfColumn(CaretLine(), CaretColumn()) >= static_cast<int32_t>(LineText(last).size());
}

// ---- Find ----

void CDebuggerModuleView::StartFindCommand() {
  search.text = WordAtCaret();
  // Here kFound tells only that the caret stood on a word; FindNext clears it and sets it again
  // for a real match.
  search.flags = search.text.empty() ? search.flags & ~kFound : search.flags | kFound;
  search.flags &= ~kCovered;
  search.counter = 0;
  // The choices of the last search hold for this one (added, never removed).
  const editor::SearchOptions& last = editor::TheFindRecord().search;
  if (last.options[0]) search.flags |= 64;
  if (last.options[1]) search.flags |= 32;
  // This option means forward, hence the reversed test; FindNext writes it back in the same sense.
  if (!last.options[2]) search.flags |= kBackward;
  if (last.options[3]) search.flags |= kMatchCase;
  if (last.options[4]) search.flags |= kWholeWords;
}

bool CDebuggerModuleView::FindNext(const std::function<int(const std::u16string& text, UINT style)>& box) {
  // Cleared before the first return, so that the flag is not left over from an earlier match when
  // nothing can be searched.
  search.flags &= ~kFound;
  editor::CScrivoEditWindow* v = Editor();
  if (search.text.empty() || LineCount() == 0 || !v || !v->Instance()) return false;
  const bool backward = search.flags & kBackward;
  editor::RunEntry run = v->Host()->kernel->runCommands;
  editor::ViewPosition* p = v->Position();
  // The editor's find record, with this view's own text and choices.
  editor::FindRecord& record = editor::TheFindRecord();
  // One place of the pattern is kept for its closing zero; a longer text is cut.
  const size_t n = std::min<size_t>(search.text.size(), std::size(record.search.pattern) - 1);
  std::copy_n(search.text.data(), n, record.search.pattern);
  record.search.pattern[n] = 0;
  record.search.options[2] = backward ? 0 : 1;
  record.search.options[3] = (search.flags & kMatchCase) ? 1 : 0;
  record.search.options[4] = (search.flags & kWholeWords) ? 1 : 0;
  editor::Search*& pending = editor::PendingSearch();
  // Ends a search left from an earlier command, and runs again on each way out once a search has
  // been tried, so that none stays pending.
  auto endSearch = [&] {
    if (pending) IDEApi_EndSearch(run, p, &pending);
    pending = nullptr;
  };
  endSearch();
  const int32_t line = CaretLine(), column = CaretColumn();
  // The caret stands at the end of a match it found: backward looks from
  // the match's start.
  if (backward && SelectionLength() > 0 && SelectionLine() == line) v->MoveTo(line, SelectionColumn());
  uint8_t code = 0;
  bool found = IDEApi_FindNext(run, p, &code, &pending, record.search);
  if (!found) {
    endSearch();
    // The caret returns to where it stood before the question is asked, so declining it leaves the
    // place unchanged.
    v->MoveTo(line, column);
    // The question comes once per search: after a yes kCovered stays set, and a later failure goes
    // straight to the message until StartFindCommand clears the flag.
    if (!(search.flags & kCovered)) {
      // From a boundary the whole text has been seen: no question then.
      const std::u16string ask = DebuggerString(backward ? kStringStartReached : kStringEndReached) + u"\n" +
                                 DebuggerString(backward ? kStringGoOnFromEnd : kStringGoOnFromStart);
      if (box(ask, MB_YESNO | MB_ICONASTERISK) != IDYES) return false;
      search.flags |= kCovered;
      if (backward) v->MoveTo(LineCount(), static_cast<int32_t>(LineText(LineCount()).size()) + 1);
      else v->MoveTo(1, 1);
      found = IDEApi_FindNext(run, p, &code, &pending, record.search);
      if (!found) {
        endSearch();
        v->MoveTo(line, column);
      }
    }
    if (!found) {
      if (search.counter == 0) box(DebuggerString(kStringNotFound), MB_ICONASTERISK);
      return false;
    }
  }
  search.flags |= kFound;
  // The search leaves the caret at the match's end (forward) or start
  // (backward): the match becomes the selection, the caret at its end.
  endSearch();
  const int32_t at = CaretLine(), length = static_cast<int32_t>(search.text.size());
  // Going forward, the caret stands behind the match. Where columns and indices run in step, a
  // match of 5 characters at column 10 leaves it at column 15, index 14, and 14 - 5 = 9 leads back
  // to column 10. Going backward it stands at the start already.
  Select(at, backward ? CaretColumn() : ColumnOfIndex(at, IndexOfColumn(at, CaretColumn()) - length), length);
  CenterLine(at);
  v->UpdateAllViews(false);
  return true;
}

// ---- executable lines and marks ----

int32_t CDebuggerModuleView::NextExecutableLine(int32_t line) {
  const bool fromCaret = line == -1;
  CDebuggerApp* app = TheDebuggerApp();
  const std::vector<int32_t>* listed =
      app && app->session ? app->session->breakpoints.BreakableLinesOf(CDebugSession::ModuleName(file_)) : nullptr;
  // The search wants a reference to each line while LineText makes a new string, so `read` holds
  // the line asked for last; the reference is good until the next one is read.
  std::u16string read;
  const int32_t found = ::vorn::debugger::NextExecutableLine(
      fromCaret ? CaretLine() : line, LineCount(), listed,
      [this, &read](int32_t at) -> const std::u16string& { return read = LineText(at); });
  // Only a call with -1 moves the caret, and not when the answer lies past the last line, which
  // means that no line was found.
  if (fromCaret && found <= LineCount()) SetCaretLine(found);
  return found;
}

UINT CDebuggerModuleView::MarkOf(int32_t line) const {
  CDebuggerApp* app = TheDebuggerApp();
  const bool anyBreakpoint = app && app->session && app->session->breakpoints.HasAnyBreakpoint();
  // Asked for each row that is drawn, so when there is nothing to mark it ends before the line's
  // attributes are read.
  if (!anyBreakpoint && current_ == 0) return 0;
  const uint8_t bits = LineState(line);
  // The double mark is tested first, because each of the single tests below would also be true for
  // such a line.
  if ((bits & kBreakpointLine) && (bits & kCurrentLineShown)) return kBothMarks;
  if (bits & kCurrentLineShown) return kCurrentLineMark;
  if (bits & kBreakpointLine) return kBreakpointMark;
  return 0;
}

void CDebuggerModuleView::LoadMarks() {
  // Set before anything is loaded, so that a failure is not tried again with each row drawn.
  marksLoaded_ = true;
  CDebuggerApp* app = TheDebuggerApp();
  if (!app) return;
  // A bitmap the library lacks draws no mark.
  const UINT ids[] = {kBreakpointMark, kCurrentLineMark, kBothMarks};
  for (int i = 0; i < 3; ++i)
    if (HBITMAP bitmap = LoadBitmapW(app->ResourceLibrary(), MAKEINTRESOURCEW(ids[i])))
      marks_->bitmaps[i].Attach(bitmap);
}

void CDebuggerModuleView::DrawLineMarks(void* dc, int top) {
  editor::CScrivoEditWindow* view = Editor();
  if (!view || !dc || view->LineHeight() <= 0) return;
  const int32_t line = view->LineFromY(top);
  // Rows below the end of the text are filled too and have no line, hence the range test before
  // MarkOf.
  const UINT mark = line >= 1 && line <= LineCount() ? MarkOf(line) : 0;
  if (!mark) return;
  if (!marksLoaded_) LoadMarks();
  CDC drawn;
  drawn.Attach(static_cast<HDC>(dc));
  // Purple shows the window's own colour.
  DrawTransparentBitmap(&drawn, &marks_->bitmaps[mark - kBreakpointMark], 0x00FFFFFF, kMarkTransparent, 0, top,
                        kMarkSize, kMarkSize, 0, 0, false);
  // The device context is the editor's, so the wrapper lets go of it before it ends.
  drawn.Detach();
}

int32_t CDebuggerModuleView::ShowCurrentLine(int32_t line) {
  // The old mark goes first, so that one line at most is shown as current.
  ClearCurrentLine();
  line = NextExecutableLine(line);
  if (line >= 1 && line <= LineCount()) {
    current_ = line;
    SetLineBits(line, kCurrentLine | kCurrentLineShown, true);
    SetCaretLine(line);
    CenterLine(line);
  }
  return line;
}

void CDebuggerModuleView::ClearCurrentLine() {
  const int32_t line = current_;
  // Reset before the bits are cleared, because the refresh that follows asks MarkOf, which looks
  // at current_.
  current_ = 0;
  if (line >= 1) SetLineBits(line, kCurrentLine | kCurrentLineShown, false);
  if (pane_ && pane_->hwnd) ::vorn::InvalidateRect(pane_->hwnd, nullptr, true);
}

void CDebuggerModuleView::SetBreakpointMark(int32_t line, bool on) { SetLineBits(line, kBreakpointLine, on); }

void CDebuggerModuleView::ClearBreakpointMarks() {
  editor::CScrivoEditWindow* view = Editor();
  if (!view || LineCount() == 0) return;
  // Takes the breakpoint bit off all lines in one call; the bits of the current line are not
  // touched.
  view->SetLineAttributes(1, LineCount(), kBreakpointLine, false);
  view->UpdateAllViews(false);
  ::vorn::InvalidateRect(pane_->hwnd, nullptr, true);
}

// ---- tips ----

void CDebuggerModuleView::EnsureTip() {
  // The tip is made at first need, and later calls return at once.
  if (tip_ || !EditorWindow()) return;
  tip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, u"", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, EditorWindow(),
                         nullptr, nullptr, nullptr);
  if (!tip_) return;
  // One tool over the editor's window, id 1, with no text and no rectangle yet.
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = EditorWindow();
  tool.uId = 1;
  tool.lpszText = const_cast<LPWSTR>(u"");
  ::vorn::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  ::vorn::SendMessageW(tip_, TTM_ACTIVATE, 1, 0);
}

void CDebuggerModuleView::RelayToTip(UINT message, WPARAM wParam, LPARAM lParam) {
  // The flag is kept even while there is no tip. It serves all three buttons together: a release
  // of any of them clears it.
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) buttonDown_ = true;
  if (message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP) buttonDown_ = false;
  if (!tip_) return;
  MSG relayed{};
  relayed.hwnd = EditorWindow();
  relayed.message = message;
  relayed.wParam = wParam;
  relayed.lParam = lParam;
  ::vorn::SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

namespace {
bool StoppedWithLink() {
  CDebuggerApp* app = TheDebuggerApp();
  // The engine can be asked for a value only while the program is stopped and the link to it
  // stands.
  return app && app->comm && app->session && app->session->state.stopped && app->comm->HasConnection();
}
}  // namespace

void CDebuggerModuleView::ShowValueTip(POINT point, bool fromSelection) {
  editor::CScrivoEditWindow* view = Editor();
  if (!view || !view->Instance()) return;
  // The character under the point (not the caret's place between two).
  int32_t line = LineAt(point.y);
  // The margin holds marks and no text, so there is nothing to ask about.
  if (line <= 0 || point.x < kMarginWidth) return;
  const int column = view->ColumnAtPixel(line, point.x) + view->LeftColumn();
  const std::u16string text = LineText(line);
  if (text.empty()) return;
  // Within the word whose tip is shown: the tip stays, nothing is asked.
  if (!fromSelection && line == tipLine_ && PtInRect(&tipRect_, point)) return;
  std::u16string asked;
  size_t first = 0;
  const std::u16string selected = SelectedText();
  // A selection goes before the word under the mouse: its text is asked for, and the tip is placed
  // on its line wherever the mouse is.
  if (!selected.empty()) {
    asked = selected.substr(0, kTipWordChars);
    first = static_cast<size_t>(std::max(IndexOfColumn(SelectionLine(), SelectionColumn()), 0));
    line = SelectionLine();
  } else {
    const int32_t index = IndexOfColumn(line, column);
    if (index < 0 || static_cast<size_t>(index) >= text.size()) return;
    // Narrower than the word of WordAtCaret: a dot ends it, so over form.caption the mouse asks
    // for one part, and the whole needs a selection.
    auto wordChar = [](char16_t c) { return c == u'_' || std::iswalnum(static_cast<wint_t>(c)); };
    first = static_cast<size_t>(index);
    size_t last = first;
    if (!wordChar(text[first])) return;
    while (first > 0 && wordChar(text[first - 1])) --first;
    while (last + 1 < text.size() && wordChar(text[last + 1])) ++last;
    asked = text.substr(first, std::min<size_t>(last - first + 1, kTipWordChars));
  }
  if (asked.empty() || !StoppedWithLink()) return;
  CDebuggerApp* app = TheDebuggerApp();
  ++tipRequests_;
  // The caret stays where it is: nothing is refreshed while the engine is asked.
  {
    // Switched on again on every way out.
    struct UpdatesOff {
      bool& on;
      // The end of the block sets the flag to true and not to its former value, so this must not
      // run inside another stretch with updates off.
      explicit UpdatesOff(bool& flag) : on(flag) { on = false; }
      ~UpdatesOff() { on = true; }
    } off(lineUpdates_);
    tipText_ = app->comm->ExecuteStatement(asked, selected.empty() ? kTipOfWord : kTipOfSelection);
  }
  // Kept for ExpressionAtCursor until the next left press or key; the value of a mere word under
  // the mouse leaves it alone.
  if (!selected.empty()) lastTipExpression_ = asked;
  // The text's rectangle, two characters wider, over its row.
  const int32_t firstColumn = ColumnOfIndex(line, static_cast<int32_t>(first));
  const int left = TextX(line, firstColumn);
  const int right = TextX(line, ColumnOfIndex(line, static_cast<int32_t>(first + asked.size())));
  const int charWidth = std::max(1, view->CellWidth());
  const int top = (line - TopLine()) * RowHeight();
  tipRect_ = RECT{left, top, right + 2 * charWidth, top + RowHeight()};
  tipLine_ = line;
  EnsureTip();
  if (!tip_) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = EditorWindow();
  tool.uId = 1;
  tool.rect = tipRect_;
  tool.lpszText = tipText_.data();
  ::vorn::SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  ::vorn::SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool CDebuggerModuleView::HasSelectionOrTip() const { return !SelectedText().empty() || !tipText_.empty(); }

void CDebuggerModuleView::CopyToClipboard() {
  editor::CScrivoEditWindow* view = Editor();
  if (!view) return;
  // A selection is copied by the editor itself; the tip's text is taken only when nothing is
  // selected.
  if (!SelectedText().empty()) return view->CopyToClipboard(1);
  if (tipText_.empty() || !OpenClipboard(EditorWindow())) return;
  EmptyClipboard();
  // One character more than the text, for the closing zero that this clipboard format needs.
  const size_t bytes = (tipText_.size() + 1) * sizeof(char16_t);
  if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* at = GlobalLock(block)) {
      std::memcpy(at, tipText_.c_str(), bytes);
      GlobalUnlock(block);
      // Once the clipboard has taken the block it belongs to the system, so it is not freed here.
      SetClipboardData(CF_UNICODETEXT, block);
    } else {
      // A block that could not be locked was not handed over, so it is still this method's to
      // free.
      GlobalFree(block);
    }
  }
  CloseClipboard();
}

std::u16string CDebuggerModuleView::ExpressionAtCursor() const {
  const int32_t line = CaretLine();
  if (line < 1 || line > LineCount() || LineText(line).empty()) return {};
  // The expression of the last selection tip goes before the present selection; a left press or a
  // key has already cleared it if the user went on to something else.
  std::u16string text = lastTipExpression_.empty() ? SelectedText() : lastTipExpression_;
  if (text.size() > kTipWordChars) text.resize(kTipWordChars);
  if (text.empty()) return {};
  const char16_t first = text[0];
  const bool letter = (first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z');
  // Only a text that begins with a letter from A to Z in either case passes: _count and 3+4 give
  // an empty answer.
  return letter ? text : std::u16string();
}

// ---- the editor pane's messages ----

void CDebuggerModuleView::PaneButtonDown() { lastTipExpression_.clear(); }

void CDebuggerModuleView::PaneButtonUp(POINT point) {
  tipFromSelection_ = false;
  if (StoppedWithLink() && !SelectedText().empty()) {
    tipFromSelection_ = true;
    // `true` skips the test for a tip already in place, so a new selection inside the old
    // rectangle is still asked for.
    ShowValueTip(point, true);
  }
}

void CDebuggerModuleView::PaneMouseMove(WPARAM buttons, POINT point) {
  // A release the tip missed is told first, so that it does not wait.
  const bool held = buttons & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
  if (buttonDown_ && !held) RelayToTip(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
  RelayToTip(WM_MOUSEMOVE, buttons, MAKELPARAM(point.x, point.y));
  mouse_ = point;
  SetCursor(MarginCursor(point));
  // No value is asked for while a button is held, since a drag may still be changing the
  // selection.
  if (!held && StoppedWithLink()) ShowValueTip(point, false);
}

HCURSOR CDebuggerModuleView::MarginCursor(POINT point) const {
  // Over the margin the library's cursor (the arrow when it has none).
  if (point.x < kMarginWidth && !marginCursor_ && CurrentResourceHandle())
    marginCursor_ = LoadCursorW(CurrentResourceHandle(), MAKEINTRESOURCEW(kMarginCursor));
  return point.x < kMarginWidth && marginCursor_ ? marginCursor_ : LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
}

void CDebuggerModuleView::PaneKeyDown() {
  tipFromSelection_ = false;
  // The expression belonged to a selection the key may change, so it must not be offered
  // afterwards.
  lastTipExpression_.clear();
}

bool CDebuggerModuleView::PaneDoubleClick(POINT point) {
  // The press before it put the caret on the clicked line.
  const int32_t line = LineAt(point.y);
  if (point.x <= 0 || point.x >= kMarginWidth || line <= 0) return false;
  // The command below carries no line number, so the caret has to stand on the clicked line before
  // it is sent.
  SetCaretLine(line);
  if (CDebuggerApp* app = TheDebuggerApp(); app && app->mainWindow)
    app->mainWindow->SendMessage(WM_COMMAND, kToggleBreakpoint, 0);
  return true;
}

}  // namespace vorn::debugger
