// The Editor's window: the editor window it opens over its client area,
// the notices that window sends and what each one does, and the colours
// the editor paints in.
#include <iterator>

#include "forms/core/control_events.h"
#include "forms/core/control_input.h"
#include "forms/core/data_link.h"
#include "forms/core/control_aggregate.h"
#include "controls/editor/editor_control.h"
#include "forms/services/form_face.h"
#include "host/os/gdi_text.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/events.h"
#include "forms/core/metrics.h"
#include "host/framework/gdi_object.h"
#include "forms/core/container_interface.h"
#include "forms/core/form_window_base.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

// The mouse notices and the events they fire.
struct MouseEventOfNotice {
  int32_t subCode;
  int32_t event;
};
// clang-format off
//  notice                  event
constexpr MouseEventOfNotice kMouseEventsOfNotices[] = {
    {kEditorLeftDown,       kEventLeftMouseDown},
    {kEditorLeftUp,         kEventLeftMouseUp},
    {kEditorLeftDblClick,   kEventLeftDblClick},
    {kEditorMiddleDown,     kEventMiddleMouseDown},
    {kEditorMiddleUp,       kEventMiddleMouseUp},
    {kEditorMiddleDblClick, kEventMiddleDblClick},
    {kEditorRightDown,      kEventRightMouseDown},
    {kEditorRightUp,        kEventRightMouseUp},
    {kEditorRightDblClick,  kEventRightDblClick},
    {kEditorMouseMove,      kEventMouseMove},
};
// clang-format on

constexpr DWORD kEditorStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN;

bool KeyIsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

// ---- the editor window ----

LRESULT CPellanModiComm::EditorSend(UINT message, WPARAM wParam, LPARAM lParam) const {
  CEditorWindow* editor = EditorWindow();
  return editor ? editor->SendMessage(message, wParam, lParam) : 0;
}

CWnd* CPellanModiComm::GetFocusWindow() {
  if (CEditorWindow* editor = EditorWindow()) return editor;
  return CPellanPanelObject::GetFocusWindow();
}

DWORD CPellanModiComm::EditorStyleBits() const {
  DWORD bits = kEditorStyle;
  if (!wrap_) bits |= ES_AUTOHSCROLL | WS_HSCROLL;
  if (scrollBar_ == 1 || scrollBar_ == 2) bits |= WS_VSCROLL | ES_AUTOVSCROLL;
  if (recordReadOnly_) bits |= ES_READONLY;
  return bits;
}

void CPellanModiComm::AfterWindowCreated() { OpenEditor(); }

void CPellanModiComm::OpenEditor() {
  if (!hwnd || EditorWindow()) return;
  if (!editor_) editor_ = std::make_unique<CEditorWindow>();
  RECT client{};
  GetClientRect(&client);
  if (!editor_->Create(EditorStyleBits(), client, this, kEditorWindowId)) return;
  if (CFont* font = GetFont()) editor_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), 0);
  EditorSend(EM_LIMITTEXT);  // no limit: a memo may be long
  PlaceEditor();
  // The editor takes no typing in the designer, nor as a report element.
  if (FormWindow() ? !FormIsRunning() : FormIsRunning()) editor_->EnableWindow(false);
  SetWindowReadOnly();
  PassMenuSettings();
  ApplyColors();
  ShowTextInWindow();
}

void CPellanModiComm::PassMenuSettings() {
  if (CEditorWindow* editor = EditorWindow()) {
    editor->SetContextMenu(popupEnable_);
    editor->SetMenuChecks(wrap_, evalTags_);
  }
}

bool CPellanModiComm::FormHasPopupMenu() {
  CDefWind* form = FormWindow();
  IFormFace* aggregate = form ? FormFaceOf(form->LanguageObject()) : nullptr;
  return aggregate && aggregate->PopupMenuObject();
}

// The wrap and scroll bar styles of the editor are its own: it opens again
// with the text it holds.
void CPellanModiComm::ReopenEditor() {
  CEditorWindow* editor = EditorWindow();
  if (!editor) return;
  const std::u16string text = CurrentText();
  const bool modified = IsModified();
  const bool hadFocus = ::vorn::GetFocus() == editor->hwnd;
  editor->DestroyWindow();
  OpenEditor();
  if (!EditorWindow()) return;
  settingText_ = true;
  editor_->SetWindowText(text);
  settingText_ = false;
  SetModified(modified);
  EditorSend(EM_SETMODIFY, modified ? 1 : 0);
  if (hadFocus) editor_->SetFocus();
}

// The editor fills the client area inside the margins: the horizontal ones
// inside the edit window, the vertical ones around it.
void CPellanModiComm::PlaceEditor() {
  CEditorWindow* editor = EditorWindow();
  if (!editor) return;
  IControlContainer* c = Container();
  const auto pixels = [c](bool vertical, int32_t twips) {
    if (!c) return 0;
    return static_cast<int>(vertical ? c->ConvertY(kMetricTwips, kMetricPixels, twips)
                                     : c->ConvertX(kMetricTwips, kMetricPixels, twips));
  };
  // The text keeps the edit window's own two pixels inside the margin.
  constexpr int kEditInset = 2;
  const int horizontal = kEditInset + pixels(false, margins_[0]);
  editor->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, static_cast<LPARAM>(horizontal | (horizontal << 16)));
  RECT client{};
  GetClientRect(&client);
  const int vertical = std::min(pixels(true, margins_[1]), static_cast<int>(client.bottom / 2));
  editor->SetWindowPos(nullptr, 0, vertical, client.right, client.bottom - 2 * vertical,
                       SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate(true);
}

int CPellanModiComm::DestroyControlWindow() {
  if (CEditorWindow* editor = EditorWindow()) editor->DestroyWindow();
  focused_ = false;
  return CPellanPanelObject::DestroyControlWindow();
}

LRESULT CPellanModiComm::OnSetFocusMessage(WPARAM, LPARAM) {
  if (CEditorWindow* editor = EditorWindow()) {
    editor->SetFocus();
    return 0;
  }
  return Default();
}

LRESULT CPellanModiComm::OnSizeMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  // A cell editor's window is placed by its grid.
  if (!cellEditor_) PlaceEditor();
  return result;
}

// The font the control is given is the editing window's.
LRESULT CPellanModiComm::OnSetFontMessage(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Default();
  if (CWnd* editor = EditorWindow()) editor->SendMessage(WM_SETFONT, wParam, lParam);
  return result;
}

// What the editor leaves uncovered (the vertical margins) shows its background.
LRESULT CPellanModiComm::OnPaintMessage(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  uint32_t foreground = 0, background = 0;
  EditorColors(foreground, background);
  RECT client{};
  GetClientRect(&client);
  FillRect(dc, &client, GetCachedSolidBrush(background));
  EndPaint(hwnd, &paint);
  return 0;
}

// The standard edit commands sent to the control act on the open editor.
void CPellanModiComm::OnStandardCommand(UINT id) { EditorSend(WM_COMMAND, id); }

// ---- colours ----

// The focused editor paints in colorHighLight when it has one, else in
// colorNormal; equal colours would hide the text, so the background is
// then white, and a disabled editor writes in the system's grey.
void CPellanModiComm::EditorColors(uint32_t& foreground, uint32_t& background) {
  foreground = GetSysColor(COLOR_WINDOWTEXT);
  background = GetSysColor(COLOR_WINDOW);
  const std::u16string& pair = focused_ && !colorHighLight_.empty() ? colorHighLight_ : colorNormal;
  try {
    if (!pair.empty()) ParseColorPair(pair, foreground, background);
  } catch (const RuntimeError&) {
    // Checked when written; what cannot be read now paints in the window colours.
  }
  if (foreground == background) background = 0xFFFFFF;
  if (!IsEnabledBit()) foreground = PickDisabledTextColor(background, foreground);
}

void CPellanModiComm::ApplyColors() {
  uint32_t foreground = 0, background = 0;
  EditorColors(foreground, background);
  if (format_.Get(FormatRecord::kTextColour) == static_cast<int32_t>(foreground) &&
      format_.Get(FormatRecord::kBackgroundColour) == static_cast<int32_t>(background))
    return;
  format_.Set(FormatRecord::kTextColour, static_cast<int32_t>(foreground));
  format_.Set(FormatRecord::kBackgroundColour, static_cast<int32_t>(background));
  format_.Set(FormatRecord::kRepaintNeeded, 1);
  if (CEditorWindow* editor = EditorWindow()) editor->Invalidate(true);
}

LRESULT CPellanModiComm::OnControlColor(WPARAM wParam, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  uint32_t foreground = 0, background = 0;
  EditorColors(foreground, background);
  // The record keeps the colours painted in (this paint already shows them).
  format_.Set(FormatRecord::kTextColour, static_cast<int32_t>(foreground));
  format_.Set(FormatRecord::kBackgroundColour, static_cast<int32_t>(background));
  SetTextColor(dc, foreground);
  SetBkColor(dc, background);
  return reinterpret_cast<LRESULT>(GetCachedSolidBrush(background));
}

// ---- the notices ----

void CPellanModiComm::OnEditorNotify(NMHDR* header, LRESULT* result) {
  *result = 0;
  CEditorWindow* editor = EditorWindow();
  auto* notice = reinterpret_cast<EditorNotification*>(header);
  if (!editor || header->hwndFrom != editor->hwnd) return;
  if (notice->subCode < kEditorFocusLostByTab || notice->subCode > kEditorLeftDown) return;
  HandleNotice(*notice);
}

void CPellanModiComm::HandleNotice(EditorNotification& notice) {
  switch (notice.subCode) {
    case kEditorNavigationKey: notice.result = ForwardNavigationKey(notice) ? 0 : 1; return;
    case kEditorMayEdit: notice.result = CanModify() ? 1 : 0; return;
    case kEditorCharacter: TypedCharacter(notice); return;
    case kEditorTextChanged:
      if (!settingText_) {
        SetModified(true);
        format_.Set(FormatRecord::kModified, 1);
        failureShown_ = false;
      }
      return;
    case kEditorCloseRequest:
      if (IControlContainer* container = Container()) container->CloseIfAllowed();
      return;
    case kEditorFocusRequest: notice.result = CanLeaveForControl(this); return;
    case kEditorFocusGained: FocusGained(); return;
    case kEditorLeaveByKey:
      if (memoViewer_) TellHost(1, static_cast<LPARAM>(notice.keyWord) << 16);
      FocusNext(this, KeyIsDown(VK_SHIFT));
      return;
    case kEditorHelp: ShowControlHelp(this); return;
    case kEditorFocusLost:
    case kEditorFocusLostByTab: FocusLost(notice.subCode == kEditorFocusLostByTab); return;
    case kEditorRightUp:
      // The editor's own menu shows unless the form's popupMenu did.
      rightButton_ = true;
      notice.result = CanLeaveForControl(this) && !formPopupShown_ ? 1 : 0;
      formPopupShown_ = false;
      break;
    case kEditorRightDown:
      rightButton_ = true;
      formPopupShown_ = FormHasPopupMenu();
      break;
    case kEditorLeftDown:
      if (gridCell_ && cellActive_) TellHost(0);
      notice.result = 1;
      break;
    case kEditorLeftDblClick: notice.result = 1; break;
    default: break;
  }
  for (const MouseEventOfNotice& row : kMouseEventsOfNotices)
    if (row.subCode == notice.subCode) FireMouseNotice(notice, row.event);
}

// The point of a mouse notice is the editor's; the events report it in the
// control's client area. A right button opens the form's popupMenu there
// when the form has one (the editor's own menu then stays shut).
void CPellanModiComm::FireMouseNotice(const EditorNotification& notice, int32_t event) {
  POINT at{notice.x, notice.y};
  if (CEditorWindow* editor = EditorWindow()) MapWindowPoints(editor->hwnd, hwnd, &at, 1);
  FireMouseEvent(this, event, notice.flags, at.x, at.y);
}

// Tab moves the focus on (back with Shift) and is no key for the key
// event; any other character goes through it, which may change or drop it.
void CPellanModiComm::TypedCharacter(EditorNotification& notice) {
  if (notice.character == u'\t') {
    FocusNext(this, KeyIsDown(VK_SHIFT));
    notice.result = 0;
    return;
  }
  char16_t character = notice.character;
  const bool kept = FireKeyEvent(this, &character, KeyEventPosition());
  notice.result = kept ? 1 : 0;
  notice.character = character;
}

bool CPellanModiComm::ForwardNavigationKey(const EditorNotification& notice) {
  if (!hostWindow_ || !IsWindow(hostWindow_)) return false;
  const uint32_t key = notice.key;
  const bool forwarded =
      key == VK_TAB || key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN) || (key == VK_PRIOR && gridCell_);
  if (!forwarded) return false;
  SendMessageW(hostWindow_, WM_KEYDOWN, key, static_cast<LPARAM>(notice.keyWord) << 16);
  return true;
}

void CPellanModiComm::TellHost(WPARAM what, LPARAM keyWord) {
  if (hostWindow_ && IsWindow(hostWindow_)) SendMessageW(hostWindow_, kMessageEditorToHost, what, keyWord);
}

void CPellanModiComm::FocusGained() {
  AnnounceControlFocus(this, 0);
  if (IControlContainer* container = Container()) container->ScrollControlIntoView(this);
  focused_ = true;
  ApplyColors();
  if (CEditorWindow* editor = EditorWindow()) editor->Invalidate(true);
  Invalidate(true);
  FireGotFocus(this);
}

void CPellanModiComm::FocusLost(bool byTab) {
  if (byTab) tabLeave_ = true;
  AnnounceControlFocusLost(this, 0);
  Commit();
  FireEvent3(LanguageObject());
  focused_ = false;
  ApplyColors();
  if (CEditorWindow* editor = EditorWindow()) editor->Invalidate(true);
  Invalidate(true);
  if (memoViewer_ && !rightButton_ && !tabLeave_) TellHost(1);
  rightButton_ = tabLeave_ = false;
}

}  // namespace vorn

namespace vorn {

// ---- the memo editor of a viewer ----

void CPellanModiComm::SetMemoOwner(bool viewer, CPellanPanelObject* owner) {
  memoOwner_ = owner;
  memoViewer_ = viewer;
}

int CPellanModiComm::AcceptMemo() {
  GiveUpPendingEdit();
  return 1;
}

CWnd* CPellanModiComm::OwnerFrame() { return FormWindow(); }

int CPellanModiComm::MemoNaturalSize(int32_t* width, int32_t* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  return 0;
}

void CPellanModiComm::CloseOwnerFrame() {
  if (CWnd* frame = OwnerFrame(); frame && frame->hwnd) SendMessageW(frame->hwnd, WM_CLOSE, 0, 0);
}

// ---- a grid's cell editor ----

void CPellanModiComm::SetCellEditor(bool cellEditor, bool gridCell) {
  cellEditor_ = cellEditor;
  gridCell_ = gridCell;
}

void CPellanModiComm::SetCellActive(bool active, bool reload) {
  cellActive_ = active;
  reloadOnDisplay_ = reload;
}

void CPellanModiComm::PaintCell(HDC dc, const RECT& cell) {
  if (!dc || cell.right <= cell.left || cell.bottom <= cell.top) return;
  // The cell shows what its source holds now, unless it is being edited.
  if (!IsModified()) RefreshFromSource();
  DrawTextIn(dc, cell);
}

void CPellanModiComm::DrawTextIn(HDC dc, const RECT& area) {
  if (!dc || area.right <= area.left || area.bottom <= area.top) return;
  uint32_t foreground = 0, background = 0;
  EditorColors(foreground, background);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  RECT box = area;
  FillRect(dc, &box, GetCachedSolidBrush(background));
  IControlContainer* c = Container();
  const auto pixels = [c](bool vertical, int32_t twips) {
    if (!c) return 0;
    return static_cast<int>(vertical ? c->ConvertY(kMetricTwips, kMetricPixels, twips)
                                     : c->ConvertX(kMetricTwips, kMetricPixels, twips));
  };
  box.left += pixels(false, margins_[0]);
  box.right -= pixels(false, margins_[0]);
  box.top += pixels(true, margins_[1]);
  box.bottom -= pixels(true, margins_[1]);
  if (CFont* font = GetFont()) SelectObject(dc, font->GetSafeHandle());
  SetTextColor(dc, foreground);
  SetBkMode(dc, TRANSPARENT);
  const std::u16string text = GetEditorText();
  UINT format = DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT | DT_TOP;
  if (wrap_) format |= DT_WORDBREAK;
  if (!text.empty()) DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
  RestoreDC(dc, saved);
}

}  // namespace vorn
