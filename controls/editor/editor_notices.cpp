// The Editor's window: the editor window it opens over its client area,
// the notices that window sends and what each one does, and the colours
// the editor paints in.
#include <cstdlib>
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
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "html/text/html_format.h"
#include "html/text/text_attribute.h"
#include "platform/units.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

// The mouse notices and the events they fire.
struct MouseEventOfNotice {
  int32_t subCode;
  int32_t event;
};
// clang-format off
//  notice                    event
constexpr MouseEventOfNotice kMouseEventsOfNotices[] = {
    {kNoticeLeftButtonDown,    kEventLeftMouseDown},
    {kNoticeLeftButtonUp,      kEventLeftMouseUp},
    {kNoticeLeftDoubleClick,   kEventLeftDblClick},
    {kNoticeMiddleButtonDown,  kEventMiddleMouseDown},
    {kNoticeMiddleButtonUp,    kEventMiddleMouseUp},
    {kNoticeMiddleDoubleClick, kEventMiddleDblClick},
    {kNoticeRightButtonDown,   kEventRightMouseDown},
    {kNoticeRightButtonUp,     kEventRightMouseUp},
    {kNoticeRightDoubleClick,  kEventRightDblClick},
    {kNoticeMouseMove,         kEventMouseMove},
};
// clang-format on

bool KeyIsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

// ---- the view ----

CWnd* CPellanModiComm::GetFocusWindow() {
  if (CFormatHtml* view = EditorWindow()) return view;
  return CPellanPanelObject::GetFocusWindow();
}

void CPellanModiComm::AfterWindowCreated() { OpenEditor(); }

// The view's font is the control's, its height in twips (the record's
// unit); the size in points beside it.
void CPellanModiComm::PassFont() {
  LOGFONTW log{};
  if (CFont* font = GetFont(); font && font->GetSafeHandle()) GetObjectW(font->GetSafeHandle(), sizeof log, &log);
  log.lfEscapement = log.lfOrientation = 0;
  const int32_t pixels = std::abs(log.lfHeight);
  if (pixels != 0) {
    log.lfHeight = (log.lfHeight < 0 ? -1 : 1) * ScreenPixelsToTwips(pixels, ScreenAxis::kY);
    format_.Set(FormatRecord::kBaseFontSize, ScreenPixelsToTwips(pixels, ScreenAxis::kY) * kPointsPerInch / kTwipsPerInch);
  }
  format_.SetFont(log);
}

// The view lies over the whole client area for the life of the window; it
// reads the text only when the control gives it (host notices are the
// control's to act on), and takes no typing in the designer, nor as a
// report element.
void CPellanModiComm::OpenEditor() {
  if (!hwnd || EditorWindow()) return;
  if (!view_) view_.reset(NewFormatHtml(&format_));
  if (!view_) return;
  CFormatHtml* view = view_->GetView();
  view->ignoreHostNotices = 1;
  view->passCommandsToParent = 1;
  view->cellMode = cellEditor_ && gridCell_ ? 1 : 0;
  PassFont();
  format_.Set(FormatRecord::kReadOnly, recordReadOnly_);
  ApplyColors();
  RECT client{};
  GetClientRect(&client);
  if (!view_->BeginEdit(GetLanguageObject(), hwnd, &client, nullptr)) {
    view_.reset();
    return;
  }
  view->deleteOnDestroy = false;
  if (FormWindow() ? !FormIsRunning() : FormIsRunning()) view->EnableWindow(false);
  // On a running form the view is one of the form window's document: the
  // frame routes its commands through it while it is the active view.
  if (CDefFormWind* form = RunningFormFrame(); form && !cellEditor_) form->Document()->AddView(view);
  ShowTextInWindow();
}

CDefFormWind* CPellanModiComm::RunningFormFrame() {
  auto* form = dynamic_cast<CDefFormWind*>(FormWindow());
  return form && FormIsRunning() && form->Document() ? form : nullptr;
}

bool CPellanModiComm::FormHasPopupMenu() {
  CDefWind* form = FormWindow();
  IFormFace* aggregate = form ? FormFaceOf(form->LanguageObject()) : nullptr;
  return aggregate && aggregate->PopupMenuObject();
}

void CPellanModiComm::PlaceEditor() {
  CFormatHtml* view = EditorWindow();
  if (!view) return;
  RECT client{};
  GetClientRect(&client);
  view->SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

int CPellanModiComm::DestroyControlWindow() {
  if (view_) {
    CFormatHtml* view = view_->GetView();
    if (CDefFormWind* form = RunningFormFrame(); form && view->GetDocument() == form->Document()) {
      // The frame goes on with another view of its document.
      if (form->GetActiveView() == view) {
        CView* other = nullptr;
        for (CView* v : form->Document()->Views())
          if (v != view) other = other ? other : v;
        form->SetActiveView(other);
      }
      form->Document()->RemoveView(view);
    }
    view_->EndEdit();
    view_.reset();
  }
  focused_ = false;
  return CPellanPanelObject::DestroyControlWindow();
}

LRESULT CPellanModiComm::OnSetFocusMessage(WPARAM, LPARAM) {
  if (CFormatHtml* view = EditorWindow()) {
    view->SetFocus();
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

// The font the control is given is the view's.
LRESULT CPellanModiComm::OnSetFontMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  PassFont();
  if (CFormatHtml* view = EditorWindow()) {
    view->FullLayout();
    view->Refresh();
  }
  return result;
}

// The view covers the client area; before it opens the background shows.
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

// The standard edit commands sent to the control act on the open view.
void CPellanModiComm::OnStandardCommand(UINT id) {
  if (CFormatHtml* view = EditorWindow()) view->SendMessage(WM_COMMAND, id);
}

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
  if (CFormatHtml* view = EditorWindow()) view->Refresh();
}

// ---- the notices ----

void CPellanModiComm::OnEditorNotify(NMHDR* header, LRESULT* result) {
  *result = 0;
  CFormatHtml* view = EditorWindow();
  auto* notice = reinterpret_cast<FormatHtmlNotice*>(header);
  if (!view || header->hwndFrom != view->hwnd) return;
  if (notice->subCode < kNoticeFocusLostByTab || notice->subCode > kNoticeLeftButtonDown) return;
  HandleNotice(*notice);
}

void CPellanModiComm::HandleNotice(FormatHtmlNotice& notice) {
  switch (notice.subCode) {
    case kNoticeNavigationKey: notice.result = ForwardNavigationKey(notice) ? 0 : 1; return;
    case kNoticeMayEdit: notice.result = CanModify() ? 1 : 0; return;
    case kNoticeCharacterTyped: TypedCharacter(notice); return;
    case kNoticeTextChanged:
      if (!settingText_) {
        SetModified(true);
        format_.Set(FormatRecord::kModified, 1);
        typedSinceShown_ = true;
        failureShown_ = false;
      }
      return;
    case kNoticeCloseRequest:
      if (IControlContainer* container = Container()) container->CloseIfAllowed();
      return;
    case kNoticeFocusRequested: notice.result = CanLeaveForControl(this); return;
    case kNoticeFocusGained: FocusGained(); return;
    case kNoticeLeaveByKey:
      if (memoViewer_) TellHost(1);
      tabLeave_ = true;
      FocusNext(this, KeyIsDown(VK_SHIFT));
      tabLeave_ = false;
      return;
    case kNoticeHelp: ShowControlHelp(this); return;
    case kNoticeFocusLost:
    case kNoticeFocusLostByTab: FocusLost(notice.subCode == kNoticeFocusLostByTab); return;
    case kNoticeRightButtonUp:
      // The view's own menu shows unless the form's popupMenu did.
      rightButton_ = true;
      notice.result = CanLeaveForControl(this) && !formPopupShown_ ? 1 : 0;
      formPopupShown_ = false;
      break;
    case kNoticeRightButtonDown:
      rightButton_ = true;
      formPopupShown_ = FormHasPopupMenu();
      break;
    case kNoticeLeftButtonDown:
      if (gridCell_ && cellActive_) TellHost(0);
      notice.result = 1;
      break;
    case kNoticeLeftDoubleClick: notice.result = 1; break;
    default: break;
  }
  for (const MouseEventOfNotice& row : kMouseEventsOfNotices)
    if (row.subCode == notice.subCode) FireMouseNotice(notice, row.event);
}

// The point of a mouse notice is the view's; the events report it in the
// control's client area (the view covers it from its corner).
void CPellanModiComm::FireMouseNotice(const FormatHtmlNotice& notice, int32_t event) {
  POINT at{notice.x, notice.y};
  if (CFormatHtml* view = EditorWindow()) MapWindowPoints(view->hwnd, hwnd, &at, 1);
  FireMouseEvent(this, event, notice.flags, at.x, at.y);
}

// The view tells of a character once it has handled it: Tab with Shift
// moves the focus back, and any other character goes to the key event,
// whose answer the view puts in its place (none: taken out). The notice
// after Delete carries a key code, no character, and fires nothing.
void CPellanModiComm::TypedCharacter(FormatHtmlNotice& notice) {
  if (notice.flags & kNoticeKeyCode) return;
  if (notice.character == u'\t') {
    FocusNext(this, KeyIsDown(VK_SHIFT));
    return;
  }
  char16_t character = notice.character;
  const bool kept = FireKeyEvent(this, &character, KeyEventPosition());
  notice.character = kept ? character : 0;
}

bool CPellanModiComm::ForwardNavigationKey(const FormatHtmlNotice& notice) {
  if (!hostWindow_ || !IsWindow(hostWindow_)) return false;
  const uint32_t key = notice.key;
  const bool forwarded =
      key == VK_TAB || key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN) || (key == VK_PRIOR && gridCell_);
  if (!forwarded) return false;
  SendMessageW(hostWindow_, WM_KEYDOWN, key, 0);
  return true;
}

void CPellanModiComm::TellHost(WPARAM what, LPARAM keyWord) {
  if (hostWindow_ && IsWindow(hostWindow_)) SendMessageW(hostWindow_, kMessageEditorToHost, what, keyWord);
}

void CPellanModiComm::FocusGained() {
  if (CDefFormWind* form = RunningFormFrame(); form && EditorWindow() && EditorWindow()->GetDocument() == form->Document())
    form->SetActiveView(EditorWindow());
  AnnounceControlFocus(this, 0);
  if (IControlContainer* container = Container()) container->ScrollControlIntoView(this);
  focused_ = true;
  ApplyColors();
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
  if (CFormatHtml* view = EditorWindow()) view->cellMode = cellEditor && gridCell ? 1 : 0;
}

// An entered cell is not clicked into yet: the keys that leave a cell go
// to the grid until it is.
void CPellanModiComm::SetCellActive(bool active, bool reload) {
  cellActive_ = active;
  reloadOnDisplay_ = reload;
  if (CFormatHtml* view = EditorWindow()) view->firstClickPending = active && gridCell_ ? 1 : 0;
}

void CPellanModiComm::PaintCell(HDC dc, const RECT& cell) {
  if (!dc || cell.right <= cell.left || cell.bottom <= cell.top) return;
  // The cell shows what its source holds now, unless it is being edited.
  if (!IsModified()) RefreshFromSource();
  DrawTextIn(dc, cell);
}

// A text whose tags format it shows as the view lays it out: a view of
// its own, in twips from the cell's corner, with the margins of the record.
void CPellanModiComm::RenderFormattedText(HDC dc, const RECT& area, const std::u16string& text, uint32_t foreground) {
  HtmlTextSettings settings = format_;
  settings.Set(FormatRecord::kTextColour, static_cast<int32_t>(foreground));
  settings.Set(FormatRecord::kCoordinateMode, 1);
  PassFont();
  settings.SetFont(format_.Font());
  FormatHtmlPtr painter(NewFormatHtml(&settings));
  if (!painter) return;
  CFormatHtml* view = painter->GetView();
  view->drawToDc = 1;
  view->SetText(text);
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, kTwipsPerInch, kTwipsPerInch, nullptr);
  SetViewportExtEx(dc, dpiX, dpiY, nullptr);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetViewportOrgEx(dc, area.left, area.top, nullptr);
  const RECT twips{0, 0, PixelsToTwips(area.right - area.left, dpiX), PixelsToTwips(area.bottom - area.top, dpiY)};
  view->RenderToDevice(dc, twips);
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
  if (evalTags_ && ContainsHtmlTag(text)) {
    RenderFormattedText(dc, area, text, foreground);
    RestoreDC(dc, saved);
    return;
  }
  UINT format = DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT | DT_TOP;
  if (wrap_) format |= DT_WORDBREAK;
  if (!text.empty()) DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
  RestoreDC(dc, saved);
}

}  // namespace vorn
