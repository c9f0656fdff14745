/*
 * Turns the messages of one editor window into calls on its view (view_) and its key translator
 * (child_). The pane makes the view first and the window later, in Create, and is listed in the
 * global object from construction to destruction. Gaining the focus makes its view the current
 * editor, as does each key; losing the focus clears that. A mouse press inside the marked block is
 * held back in press_ until a move turns it into a drag or the release into a click, while other
 * presses go straight to the view.
 */
#include "editor/editor_pane.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "editor/kernel/edit_kernel.h"
#include "editor/named_commands.h"
#include "editor/scrivo_global.h"
#include "editor/source_colouring.h"
#include "host/framework/dc.h"
#include "host/framework/win_app.h"
#include "host/os/drag_drop.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {
// The name of the clipboard format that carries a copied block's type.
constexpr unsigned kTextEditorBlockFormat = 34243;
// The kernel option that lets the cursor stand below the last line.
constexpr uint16_t kOptionCursorBelowLastLine = 0x2;
// The right-button drop menu's move, copy and cancel.
constexpr UINT kDropMenuFirst = 4561, kDropMenuLast = 4563;
// How far a press inside the block may move and still be a click.
constexpr int kTextDragDistance = 2;
// Signed on purpose: with the mouse captured, a position left of or above the window is negative,
// and 0xFFF6 must read as -10 and not 65526.
int16_t LowWord(LPARAM v) { return int16_t(uint32_t(v) & 0xFFFF); }
int16_t HighWord(LPARAM v) { return int16_t((uint32_t(v) >> 16) & 0xFFFF); }
}  // namespace

const MessageMapEntry CScrivoEditorPane::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CScrivoEditorPane::OnPaint),
    VORN_MESSAGE(WM_SIZE, CScrivoEditorPane::OnSize),
    VORN_MESSAGE(WM_SETFOCUS, CScrivoEditorPane::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CScrivoEditorPane::OnKillFocus),
    VORN_MESSAGE(WM_KEYDOWN, CScrivoEditorPane::OnKeyDownMessage),
    VORN_MESSAGE(WM_SYSKEYDOWN, CScrivoEditorPane::OnSysKeyDown),
    VORN_MESSAGE(WM_SYSCHAR, CScrivoEditorPane::OnSysChar),
    VORN_MESSAGE(WM_CHAR, CScrivoEditorPane::OnChar),
    VORN_MESSAGE(WM_LBUTTONDOWN, CScrivoEditorPane::OnButtonDown),
    VORN_MESSAGE(WM_LBUTTONUP, CScrivoEditorPane::OnButtonUp),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CScrivoEditorPane::OnDoubleClick),
    VORN_MESSAGE(WM_MOUSEMOVE, CScrivoEditorPane::OnMouseMove),
    VORN_MESSAGE(WM_VSCROLL, CScrivoEditorPane::OnVScroll),
    VORN_MESSAGE(WM_HSCROLL, CScrivoEditorPane::OnHScroll),
    VORN_MESSAGE(WM_GETDLGCODE, CScrivoEditorPane::OnGetDlgCode),
    VORN_MESSAGE(WM_GETTEXT, CScrivoEditorPane::OnGetText),
    VORN_MESSAGE(WM_GETTEXTLENGTH, CScrivoEditorPane::OnGetTextLength),
    VORN_MESSAGE(WM_RBUTTONDOWN, CScrivoEditorPane::OnRightButtonDown),
    VORN_MESSAGE(WM_RBUTTONUP, CScrivoEditorPane::OnRightButtonUp),
    VORN_MESSAGE(WM_DROPFILES, CScrivoEditorPane::OnDropFiles),
    VORN_MESSAGE(WM_SETCURSOR, CScrivoEditorPane::OnSetCursor),
    VORN_UPDATE_RANGE(kDropMenuFirst, kDropMenuLast, CScrivoEditorPane::OnUpdateDropMenu),

};
const MessageMap CScrivoEditorPane::messageMap{"CScrivoEditorPane", &CWnd::messageMap,
                                               CScrivoEditorPane::messageEntries};

// Passes on a maker for the ordinary edit window; the other constructor lets a caller supply
// another kind of view.
CScrivoEditorPane::CScrivoEditorPane(CScrivoGlobal& global, const char* mode)
    : CScrivoEditorPane(global, mode, [](EditorHost* host, const char16_t* format) {
        return std::make_unique<CScrivoEditWindow>(host, format);
      }) {}

// The steps build on each other: the view must exist before settings, tab stops and brackets can
// be set on it. The kind's options follow the general settings so that these cannot undo them, and
// the view is listed as open only when it is complete.
CScrivoEditorPane::CScrivoEditorPane(CScrivoGlobal& global, const char* mode, const ViewMaker& make) : global_(global) {
  view_ = make(&global.Host(), std::u16string(ResourceString(kTextEditorBlockFormat)).c_str());
  child_ = std::make_unique<IDEKBDChildAPIImpl>();
  child_->Init(mode);
  global_.ApplyEditorSettingsToWindow(*view_);
  ApplyKindOptions();
  view_->SetTabStopsFromText(nullptr, nullptr);
  InstallBracketTable(view_->Instance());
  global_.AddOpenEditor(view_.get(), this);
}

// Does nothing for other kinds or for a view without an instance. It has to run again after the
// settings have been applied, since it changes the same option word.
void CScrivoEditorPane::ApplyKindOptions() {
  if (EditKernelState* k = view_->Instance(); k != nullptr && readOnlyKind_)
    k->options = uint16_t(k->options & ~kOptionCursorBelowLastLine);
}

void CScrivoEditorPane::SetReadOnlyKind(bool on) {
  readOnlyKind_ = on;
  ApplyKindOptions();
}

// Does not apply the settings itself but redoes what depends on them: the kind's options, the
// colouring and, for a new key map, the key mode.
void CScrivoEditorPane::ReapplyEditorSettings(bool styleChanged) {
  ApplyKindOptions();
  ReselectColouringMode(*view_);
  // The new map's tables replace the old ones: the focused editor's mode
  // is chosen again (the others choose theirs when they get the focus).
  if (styleChanged && child_->Active()) child_->SelectMode();
}

// The shared current-editor pointer and the open list must let go of the view before the members
// are destroyed. The pointer is cleared only if it names this view, as another pane may have
// become current.
CScrivoEditorPane::~CScrivoEditorPane() {
  if (CurrentEditor() == view_.get()) SetCurrentEditor(nullptr);
  child_->Deactivate();
  global_.RemoveOpenEditor(view_.get());
}

// Needs the view the constructor made. The device context serves only to build the fonts, and the
// view gets its window after they are ready. False means no window was made and the view stays
// unattached.
bool CScrivoEditorPane::Create(CWnd* parent, DWORD style, int id, const RECT& place) {
  if (!CreateEx(0, nullptr, u"", style, place, parent, UINT(id))) return false;
  HDC dc = GetDC(hwnd);
  BuildEditorFontSet(dc, u"Courier New", -13, 0, global_.Host().colors);
  vorn::ReleaseDC(hwnd, dc);
  view_->AttachWindow(NativeWindow(hwnd));
  return true;
}

// Nothing is drawn through the paint context: it validates the update region, without which
// WM_PAINT would keep coming, and yields the rectangle. The inner block ends it before the view is
// told of the area.
LRESULT CScrivoEditorPane::OnPaint(WPARAM, LPARAM) {
  RECT area{};
  {
    CPaintDC dc(this);
    area = dc.paint.rcPaint;
  }
  view_->InvalidateRect(ViewRect{area.left, area.top, area.right, area.bottom});
  return 0;
}

LRESULT CScrivoEditorPane::OnSize(WPARAM, LPARAM lParam) {
  view_->SetClientSize(LowWord(lParam), HighWord(lParam));
  view_->InvalidateRect(ViewRect{0, 0, LowWord(lParam), HighWord(lParam)});
  return 0;
}

// The keys and the current editor are switched to this pane before the view reacts to the focus.
LRESULT CScrivoEditorPane::OnSetFocus(WPARAM, LPARAM) {
  child_->Activate(this);
  SetCurrentEditor(view_.get());
  view_->OnFocusChanged(true, false);
  view_->UpdateAllViews(false);
  return 0;
}

LRESULT CScrivoEditorPane::OnKillFocus(WPARAM, LPARAM) {
  child_->Deactivate();
  // Only this view's own entry is cleared; if another editor is current already, it stays so.
  if (CurrentEditor() == view_.get()) SetCurrentEditor(nullptr);
  view_->OnFocusChanged(false, false);
  // Windows keeps one caret per message queue, so it is given up for the next window that has the
  // focus.
  DestroyCaret();
  return 0;
}

bool CScrivoEditorPane::HandleKey(UINT message, WPARAM wParam, LPARAM lParam) {
  SetCurrentEditor(view_.get());
  // The high word of lParam holds the scan code and key flags, the low word the repeat count. Any
  // result but 0 means the key was taken and must not reach the default handling.
  return child_->TranslateKey(uint16_t(HighWord(lParam)), uint16_t(LowWord(lParam)), uint32_t(wParam), message) != 0;
}

LRESULT CScrivoEditorPane::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  if (HandleKey(WM_KEYDOWN, wParam, lParam)) return 0;
  return Default();
}

LRESULT CScrivoEditorPane::OnKeyDownMessage(WPARAM wParam, LPARAM lParam) { return OnKeyDown(wParam, lParam); }

LRESULT CScrivoEditorPane::OnSysKeyDown(WPARAM wParam, LPARAM lParam) {
  // Kept for the WM_SYSCHAR that follows the same key press. Without it, an Alt key taken here
  // would still reach the default handling, which looks for a menu with that letter.
  sysKeyHandled_ = HandleKey(WM_SYSKEYDOWN, wParam, lParam);
  if (sysKeyHandled_) return 0;
  return Default();
}

LRESULT CScrivoEditorPane::OnSysChar(WPARAM, LPARAM) { return sysKeyHandled_ ? 0 : Default(); }

// Tests the mouse position itself, so the scroll bars, which lie outside the client area, get the
// arrow. Returning 1 ends the cursor handling here.
LRESULT CScrivoEditorPane::OnSetCursor(WPARAM, LPARAM) {
  POINT at{};
  vorn::GetCursorPos(&at);
  vorn::ScreenToClient(hwnd, &at);
  RECT client{};
  vorn::GetClientRect(hwnd, &client);
  vorn::SetCursor(vorn::LoadCursorW(nullptr, MAKEINTRESOURCEW(vorn::PtInRect(&client, at) ? IDC_IBEAM : IDC_ARROW)));
  return 1;
}

LRESULT CScrivoEditorPane::OnChar(WPARAM wParam, LPARAM) {
  // A character that came without a key the map took (typed text, a
  // character sent by another window): typed as its key code.
  auto c = char16_t(wParam);
  // Control characters, such as 13 for Enter or 9 for Tab, are not typed as text.
  if (c < 32) return 0;
  SetCurrentEditor(view_.get());
  if (IDEKBDFrameAPIImpl* frame = global_.FrameApi()) frame->PlayKey(KeyMacroEngine::MakeKeyCode(0, c), 0);
  return 0;
}

LRESULT CScrivoEditorPane::OnButtonDown(WPARAM, LPARAM lParam) {
  // SetFocus runs OnSetFocus before it returns, so the view is the current editor by the time the
  // press is handled.
  if (vorn::GetFocus() != hwnd) vorn::SetFocus(hwnd);
  // The view is not told of a press inside the block, so the block stays marked in case a drag
  // follows.
  if (InBlockAt(LowWord(lParam), HighWord(lParam))) {
    press_ = BlockPress{MK_LBUTTON, LowWord(lParam), HighWord(lParam)};
    vorn::SetCapture(hwnd);  // the moves that may start the drag come here
    return 0;
  }
  view_->OnMouseDown(LowWord(lParam), HighWord(lParam));
  return 0;
}
LRESULT CScrivoEditorPane::OnButtonUp(WPARAM, LPARAM) {
  if (press_.button == MK_LBUTTON) {
    // Let go where it was pressed: a click, the cursor there.
    const BlockPress press = std::exchange(press_, BlockPress{});
    vorn::ReleaseCapture();
    const int32_t line = std::clamp(view_->LineFromY(press.y), 1, std::max(view_->Instance()->lineCount, 1));
    view_->MoveTo(line, std::max(1, view_->ColumnFromX(line, press.x)));
    view_->UpdateAllViews(false);
    return 0;
  }
  view_->OnMouseUp();
  return 0;
}

// False until EnableTextDragAndDrop has run, so without drag and drop every press goes to the view
// and press_ stays empty.
bool CScrivoEditorPane::InBlockAt(int x, int y) {
  if (!dropTarget_ || view_->Instance() == nullptr) return false;
  const int32_t line = view_->LineFromY(y);
  return view_->IsInBlock(line, view_->ColumnFromX(line, x));
}

// Needs the window, so it comes after Create; a second call does nothing. Files dropped from the
// shell arrive separately, as WM_DROPFILES.
void CScrivoEditorPane::EnableTextDragAndDrop() {
  if (dropTarget_ || hwnd == nullptr) return;
  dropTarget_ = std::make_unique<CScrivoDropTarget>(*this);
  RegisterDragDrop(hwnd, dropTarget_.get());
  DragAcceptFiles(hwnd, kTrue);
}

LRESULT CScrivoEditorPane::OnRightButtonDown(WPARAM, LPARAM lParam) {
  if (vorn::GetFocus() != hwnd) vorn::SetFocus(hwnd);
  // Outside the block the press gets the default handling and nothing is recorded.
  if (InBlockAt(LowWord(lParam), HighWord(lParam))) {
    press_ = BlockPress{MK_RBUTTON, LowWord(lParam), HighWord(lParam)};
    vorn::SetCapture(hwnd);
    return 0;
  }
  return Default();
}

// Without a drag the right button's release is an ordinary right click.
LRESULT CScrivoEditorPane::OnRightButtonUp(WPARAM, LPARAM) {
  if (press_.button == MK_RBUTTON) {
    press_ = BlockPress{};
    vorn::ReleaseCapture();
  }
  return Default();
}

void CScrivoEditorPane::OnUpdateDropMenu(CommandUpdate* update) { update->Enable(true); }

// The drop handle must be released exactly once: here when the text was taken or nobody else can
// take it, otherwise by the main frame, which receives the handle with the message.
LRESULT CScrivoEditorPane::OnDropFiles(WPARAM wParam, LPARAM lParam) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  if (DropTextFile(*this, drop)) {
    DragFinish(drop);
    return 0;
  }
  // Not a text file: the main frame opens what was dropped.
  CWinApp* app = CurrentWinApp();
  if (app != nullptr && app->mainWindow != nullptr && app->mainWindow->hwnd != nullptr)
    return vorn::SendMessageW(app->mainWindow->hwnd, WM_DROPFILES, wParam, lParam);
  DragFinish(drop);
  return 0;
}
LRESULT CScrivoEditorPane::OnDoubleClick(WPARAM, LPARAM lParam) {
  view_->OnMouseDoubleClick(LowWord(lParam), HighWord(lParam));
  return 0;
}
LRESULT CScrivoEditorPane::OnMouseMove(WPARAM, LPARAM lParam) {
  // For a press at x = 100, positions 98 to 102 still count as a click and 103 starts the drag;
  // the same holds for y.
  if (press_.button != 0) {
    // Leaving the drag rectangle with the button held drags the block.
    if (std::abs(LowWord(lParam) - press_.x) <= kTextDragDistance &&
        std::abs(HighWord(lParam) - press_.y) <= kTextDragDistance)
      return 0;
    // The press is cleared and the capture released before the drag begins, so that a later
    // release is not taken for a click.
    const DWORD button = std::exchange(press_, BlockPress{}).button;
    vorn::ReleaseCapture();
    BeginTextDrag(*this, button);
    return 0;
  }
  view_->OnMouseMove();
  return 0;
}
LRESULT CScrivoEditorPane::OnVScroll(WPARAM wParam, LPARAM) {
  // The low word is the scroll request, the high word the thumb position that some requests carry.
  view_->HandleVScroll(LowWord(LPARAM(wParam)), HighWord(LPARAM(wParam)));
  return 0;
}
LRESULT CScrivoEditorPane::OnHScroll(WPARAM wParam, LPARAM) {
  view_->HandleHScroll(LowWord(LPARAM(wParam)), HighWord(LPARAM(wParam)));
  return 0;
}
// Inside a dialog this makes Tab, Enter, Esc and the arrows come to the editor instead of moving
// between controls.
LRESULT CScrivoEditorPane::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTALLKEYS | DLGC_WANTCHARS; }

// Joins the lines, counted from 1, with a break between them and none after the last: "a", an
// empty line and "b" give "a\r\n\r\nb". A view without an instance gives an empty text.
std::u16string CScrivoEditorPane::DocumentText() {
  std::u16string text;
  EditKernelState* k = view_->Instance();
  for (int32_t line = 1; k != nullptr && line <= k->lineCount; ++line) {
    if (line > 1) text += u"\r\n";
    int16_t length = view_->GetLineLength(line);
    if (length <= 0) continue;
    // The array belongs to the caller and is freed below; deleting a null one does nothing.
    char16_t* chars = view_->GetTextAt(line, length);
    if (chars != nullptr) text += chars;
    delete[] chars;
  }
  return text;
}

// The window's text is its document, as an edit's is.
LRESULT CScrivoEditorPane::OnGetText(WPARAM wParam, LPARAM lParam) {
  auto* out = reinterpret_cast<char16_t*>(lParam);
  if (out == nullptr || wParam == 0) return 0;
  std::u16string text = DocumentText();
  // wParam counts the terminating null: a buffer of 5 takes 4 characters of a longer text and the
  // null, and 4 is returned.
  size_t n = std::min(text.size(), size_t(wParam) - 1);
  std::char_traits<char16_t>::copy(out, text.data(), n);
  out[n] = 0;
  return LRESULT(n);
}

// Counts the line breaks but not the terminating null, so a caller needs room for one character
// more. The whole text is built for each call.
LRESULT CScrivoEditorPane::OnGetTextLength(WPARAM, LPARAM) { return LRESULT(DocumentText().size()); }

}  // namespace vorn::editor
