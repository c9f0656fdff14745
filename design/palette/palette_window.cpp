// The palette's window: the bar in the main frame, its tab control, host
// window, button strip, scroll bar and tool tips, the settings of each
// palette kind, and the drag of a tool.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/document_templates.h"
#include "app/frame_wiring.h"
#include "app/tool_bars.h"
#include "design/palette/field_palette.h"
#include "design/palette/palette_bar.h"
#include "design/palette/palette_cursor.h"
#include "engine/builtins/settings_store.h"
#include "engine/objects/window_utilities.h"
#include "forms/services/control_registry.h"
#include "host/framework/dc.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/back_end.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Window ids of the bar and its children. The bar's WindowProc recognises a page change by
// kPaletteTabsId in the notification header.
constexpr UINT kPaletteBarId = 21, kPaletteTabsId = 20, kPaletteScrollId = 30, kPaletteStripId = 40;
// The context menu's "Always on Top".
constexpr UINT kPaletteAlwaysOnTop = 4895;
// Posted to the bar: rebuild the buttons once the current message is done.
constexpr UINT kMessagePaletteRebuild = WM_USER + 0x1C0;
// How far the pointer may move with the button held before a press drags.
constexpr int kPaletteDragDistance = 4;
// Floor in pixels for floatWidth_ and floatHeight_, applied to the stored rectangle and to each
// size dragged in a floating frame, so neither side can shrink to nothing.
constexpr int kLeastPaletteSide = 40;

// The settings behind each palette kind (section Toolbars): the component
// palettes share their tabs, draw mode, revert, dockable and always-on-top
// settings, the field palettes theirs; each has its own visibility, floating state,
// style and position.
struct PaletteBarSettings {
  // The key that SettingsOf searches by; a palette kind needs its own row here, or it shares the
  // first row's settings.
  PaletteKind kind;
  // The string resource of the window title and the popup menu shown by ShowContextMenu.
  UINT caption, menu;
  // Stored as the current tab just before the toolbars dialog is run from the context menu, so the
  // dialog opens at this palette's page.
  int dialogTab;
  int32_t (*showTabs)();
  void (*setShowTabs)(int32_t);
  int32_t (*drawMode)();
  void (*setDrawMode)(int32_t);
  int32_t (*dockable)();  // null: always dockable
  // Null in the same rows as dockable; SetDockable then drops the value.
  void (*setDockable)(int32_t);
  int32_t (*alwaysOnTop)();
  void (*setAlwaysOnTop)(int32_t);
  int32_t (*visible)();
  void (*setVisible)(int32_t);
  int32_t (*floating)();
  void (*setFloating)(int32_t);
  // The side the bar docks at, clamped to 0 to 3 on reading and on writing.
  int32_t (*style)();
  void (*setStyle)(int32_t);
  // The floating frame's outer rectangle, not the bar's own. All zeros means that none has been
  // stored yet, and GetPosition then makes one up.
  SettingRect (*position)();
  void (*setPosition)(const SettingRect&);
};

// clang-format off
const PaletteBarSettings kPaletteBarSettings[] = {
    {kPaletteFormControls, 31263, 1202, 1, GetToolbarsComponentShowTabs, SetToolbarsComponentShowTabs,
     GetToolbarsComponentDrawMode, SetToolbarsComponentDrawMode, GetToolbarsComponentDockable, SetToolbarsComponentDockable,
     GetToolbarsComponentAlwaysOnTop, SetToolbarsComponentAlwaysOnTop,
     GetToolbarsFormDesignerComponent, SetToolbarsFormDesignerComponent, GetToolbarsFormDesignerComponentFloat,
     SetToolbarsFormDesignerComponentFloat, GetToolbarsFormDesignerComponentStyle, SetToolbarsFormDesignerComponentStyle,
     GetToolbarsFormDesignerComponentPosition, SetToolbarsFormDesignerComponentPosition},
    {kPaletteReportControls, 31263, 1202, 1, GetToolbarsComponentShowTabs, SetToolbarsComponentShowTabs,
     GetToolbarsComponentDrawMode, SetToolbarsComponentDrawMode, GetToolbarsComponentDockable, SetToolbarsComponentDockable,
     GetToolbarsComponentAlwaysOnTop, SetToolbarsComponentAlwaysOnTop,
     GetToolbarsReportDesignerComponent, SetToolbarsReportDesignerComponent, GetToolbarsReportDesignerComponentFloat,
     SetToolbarsReportDesignerComponentFloat, GetToolbarsReportDesignerComponentStyle,
     SetToolbarsReportDesignerComponentStyle, GetToolbarsReportDesignerComponentPosition,
     SetToolbarsReportDesignerComponentPosition},
    {kPaletteDataModuleControls, 31263, 1203, 1, GetToolbarsComponentShowTabs, SetToolbarsComponentShowTabs,
     GetToolbarsComponentDrawMode, SetToolbarsComponentDrawMode, GetToolbarsComponentDockable, SetToolbarsComponentDockable,
     GetToolbarsComponentAlwaysOnTop, SetToolbarsComponentAlwaysOnTop,
     GetToolbarsDataModDesignerComponent, SetToolbarsDataModDesignerComponent, GetToolbarsDataModDesignerComponentFloat,
     SetToolbarsDataModDesignerComponentFloat, GetToolbarsDataModDesignerComponentStyle,
     SetToolbarsDataModDesignerComponentStyle, GetToolbarsDataModDesignerComponentPosition,
     SetToolbarsDataModDesignerComponentPosition},
    {kPaletteFormFields, 31261, 1204, 2, GetToolbarsFieldShowTabs, SetToolbarsFieldShowTabs, GetToolbarsFieldDrawMode,
     SetToolbarsFieldDrawMode, nullptr, nullptr, GetToolbarsFieldAlwaysOnTop, SetToolbarsFieldAlwaysOnTop, GetToolbarsFormDesignerField, SetToolbarsFormDesignerField,
     GetToolbarsFormDesignerFieldFloat, SetToolbarsFormDesignerFieldFloat, GetToolbarsFormDesignerFieldStyle,
     SetToolbarsFormDesignerFieldStyle, GetToolbarsFormDesignerFieldPosition, SetToolbarsFormDesignerFieldPosition},
    {kPaletteReportFields, 31261, 1205, 2, GetToolbarsFieldShowTabs, SetToolbarsFieldShowTabs, GetToolbarsFieldDrawMode,
     SetToolbarsFieldDrawMode, nullptr, nullptr, GetToolbarsFieldAlwaysOnTop, SetToolbarsFieldAlwaysOnTop, GetToolbarsReportDesignerField, SetToolbarsReportDesignerField,
     GetToolbarsReportDesignerFieldFloat, SetToolbarsReportDesignerFieldFloat, GetToolbarsReportDesignerFieldStyle,
     SetToolbarsReportDesignerFieldStyle, GetToolbarsReportDesignerFieldPosition, SetToolbarsReportDesignerFieldPosition},
};
// clang-format on

const PaletteBarSettings& SettingsOf(PaletteKind kind) {
  // A linear search over the five rows. The result is a reference into the constant table, so
  // callers can use it without a check; a kind that is not listed gets the first row.
  for (const PaletteBarSettings& row : kPaletteBarSettings)
    if (row.kind == kind) return row;
  return kPaletteBarSettings[0];
}

// Null when there is no application object or its main window is not a frame. The main window can
// also lack a handle, which is why some callers test hwnd as well.
CFrameWnd* PaletteMainFrame() {
  CWinApp* app = CurrentWinApp();
  return app ? dynamic_cast<CFrameWnd*>(app->mainWindow) : nullptr;
}

// A stock object, so nobody has to delete it. The strip draws with it and RebuildButtons measures
// with it; the two must stay the same font or the button widths no longer fit their texts.
HFONT PaletteFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

}  // namespace

// Finds the bitmap and the part of it to draw, in this order: the item's own large picture if
// asked for, its own small one, then whatever the item named by PictureRecord yields. The handle
// is borrowed and must not be deleted. A null bitmap still comes with a size, so cells can be
// measured without a picture.
PaletteItemPicture PictureOfItem(CControlRegisterItem* item, bool large) {
  if (!item) return {nullptr, 0, 0, SIZE{kPaletteImageWidth, kPaletteImageHeight}};
  // Has to come before the bitmap members are read below.
  item->LoadBitmaps();
  if (large && item->largeBitmap && item->largeBitmap->GetSafeHandle())
    return {static_cast<HBITMAP>(item->largeBitmap->GetSafeHandle()), item->largeX, item->largeY,
            SIZE{item->largeWidth, item->largeHeight}};
  CControlRegisterItem* shown = item->PictureRecord();
  if (shown == item)
    return {static_cast<HBITMAP>(item->smallBitmap->GetSafeHandle()), item->smallX, item->smallY,
            SIZE{item->smallWidth, item->smallHeight}};
  // The picture belongs to another record, so the search starts again there, large picture
  // included. It ends when a record names itself or none, so records must not refer to each other
  // in a circle.
  if (shown) return PictureOfItem(shown, large);
  return {nullptr, item->smallX, item->smallY, SIZE{item->smallWidth, item->smallHeight}};
}

// Centres the picture in the cell: a 16 pixel wide picture in a 24 pixel cell starts (24 - 16) / 2
// = 4 pixels in. Returns false, with nothing drawn, when the item has no bitmap.
bool DrawPaletteItemPicture(CDC* dc, CControlRegisterItem* item, COLORREF background, int x, int y, SIZE cell,
                            bool large) {
  const PaletteItemPicture p = PictureOfItem(item, large);
  if (!p.bitmap) return false;
  CBitmap picture;
  picture.handle = p.bitmap;
  DrawTransparentBitmap(dc, &picture, background, kPaletteTransparent, x + (cell.cx - p.size.cx) / 2,
                        y + (cell.cy - p.size.cy) / 2, p.size.cx, p.size.cy, p.x, p.y, false);
  // The handle is only lent to this wrapper. Without the detach, the wrapper's destructor would
  // take the item's bitmap with it.
  picture.Detach();
  return true;
}

// ---- the drag data ----

HRESULT CPaletteDragData::QueryGetData(const FORMATETC* format) {
  return format && format->cfFormat == format_ ? S_OK : DV_E_FORMATETC;
}

// Hands out a fresh copy of the token at each request. The medium's release pointer is null, which
// by the OLE rules makes the receiver the owner of the block, to be freed with ReleaseStgMedium.
HRESULT CPaletteDragData::GetData(const FORMATETC* format, STGMEDIUM* medium) {
  if (QueryGetData(format) != S_OK || !medium) return DV_E_FORMATETC;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof token_);
  if (!block) return E_FAIL;
  std::memcpy(GlobalLock(block), &token_, sizeof token_);
  GlobalUnlock(block);
  *medium = {TYMED_HGLOBAL, block, nullptr};
  return S_OK;
}

// Tests bits, form first, then report; every other kind gets the data module's format. A designer
// accepts the drag by this format, so the format has to match the designer the palette serves.
UINT PaletteDropFormat(int32_t designerKind) {
  if (designerKind & kDesignerForm) return FormControlDropFormat();
  if (designerKind & kDesignerReport) return ReportControlDropFormat();
  return DataModuleControlDropFormat();
}

namespace {

// The drag of a palette tool: it goes on while the left button is held,
// shows the palette's drag cursor while a copy is offered.
class CPaletteBarOleDropSource final : public IDropSource {
 public:
  explicit CPaletteBarOleDropSource(CPaletteBar* bar) : bar_(bar) {}
  // The counts are fixed because the object lives on DragTool's stack and must not delete itself.
  // DoDragDrop returns only when the drag is over, so the object outlasts its use.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
    // Escape is tested before the button, so pressing it cancels even if the button is let go at
    // the same moment.
    if (escapePressed) return DRAGDROP_S_CANCEL;
    return (keyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT GiveFeedback(DWORD effect) override {
    CDynamicCursor* cursor = bar_->DragCursor();
    // Over a place that refuses the copy, or without a cursor of this palette, OLE shows its
    // standard cursors.
    if (effect != DROPEFFECT_COPY || !cursor || !cursor->Handle()) return DRAGDROP_S_USEDEFAULTCURSORS;
    if (GetCursor() != cursor->Handle()) SetCursor(cursor->Handle());
    return S_OK;
  }

 private:
  CPaletteBar* bar_;
};

}  // namespace

// ---- the strip and the tabs ----

int CPaletteBarToolBarCtrl::ButtonAt(POINT point) const {
  for (int k = 0, n = GetButtonCount(); k < n; ++k) {
    RECT rect{};
    if (GetItemRect(k, &rect) && PtInRect(&rect, point)) return k;
  }
  return -1;
}

// Beside the buttons a press drags the bar and a double click docks or
// floats it, as on the bar itself.
LRESULT CPaletteBarToolBarCtrl::PassToBar(UINT message, WPARAM wParam, POINT at) {
  // The point is in the strip's client coordinates and the bar reads it in its own, so it is
  // converted before it is packed again.
  MapWindowPoints(hwnd, bar_->hwnd, &at, 1);
  return bar_->SendMessage(message, wParam, MAKELPARAM(at.x, at.y));
}

LRESULT CPaletteBarToolBarCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Client coordinates for the mouse messages, but screen coordinates for WM_CONTEXTMENU. The
  // signed macros keep positions left of or above the origin negative, as they are on a second
  // monitor.
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The tips learn of pointer movement only through relayed messages. This comes before the switch
  // because several cases below return without reaching the base class.
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
    if (CToolTipCtrl* tips = bar_->ToolTips()) {
      MSG relayed{hwnd, message, wParam, lParam, 0, {}};
      tips->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
  switch (message) {
    case WM_MOUSEMOVE:
      bar_->OnMouseOverBar();
      break;
    case WM_LBUTTONDOWN: {
      const int k = ButtonAt(at);
      if (k < 0) return PassToBar(message, wParam, at);
      TBBUTTON button{};
      // Turns the index into the command id, from which the bar finds the item again.
      SendMessage(TB_GETBUTTON, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&button));
      POINT screen = at;
      ClientToScreen(hwnd, &screen);
      bar_->SelectTool(static_cast<UINT>(button.idCommand), screen);
      // The tool bar control does not see the press, so it neither captures the mouse nor checks
      // the button by itself. The checked state comes from ShowToolDown alone, and SelectTool may
      // already have run a whole drag by now.
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      if (ButtonAt(at) < 0) return PassToBar(message, wParam, at);
      // The first press of the double click has already chosen the tool; this one has it placed.
      bar_->PlaceInCentre();
      return 0;
    case WM_LBUTTONUP:
      // Swallowed like the press it belongs to, so the control does not get a release without a
      // press.
      return 0;
    case WM_CONTEXTMENU:
    case WM_RBUTTONUP: {
      POINT screen = at;
      // Only the button message carries client coordinates. Returning 0 for it keeps the default
      // handling from sending WM_CONTEXTMENU as well, which would open the menu twice.
      if (message == WM_RBUTTONUP) ClientToScreen(hwnd, &screen);
      bar_->ShowContextMenu(screen);
      return 0;
    }
    default:
      break;
  }
  return CToolBarCtrl::WindowProc(message, wParam, lParam);
}

LRESULT CPaletteBarScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) bar_->OnMouseOverBar();
  return CScrollBar::WindowProc(message, wParam, lParam);
}

LRESULT CPaletteBarTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VSCROLL:
      // The scroll bar is a child of the tab control, so its messages arrive here and not at the
      // bar. The thumb position travels in 16 bits and is read as signed.
      bar_->Scroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_NOTIFY:
    case WM_COMMAND:
      // Notifications and commands from the tab control's children are passed up to the bar.
      return bar_->SendMessage(message, wParam, lParam);
    default:
      break;
  }
  return CTabCtrl::WindowProc(message, wParam, lParam);
}

// ---- the bar ----

CPaletteBar::CPaletteBar() : tabs_(this), strip_(this), scrollBar_(this) {}

void CPaletteBar::OnMouseOverBar() {
  // Keeps an always-on-top palette above the others as soon as the pointer moves over it; called
  // from the strip and the scroll bar, which cover most of the bar.
  if (GetAlwaysOnTop()) RaiseFloatingBar();
}

CPaletteBar::~CPaletteBar() {
  // Has to run before Current is cleared, because DeleteDragCursor also deletes the cursor when
  // this bar is the current one.
  DeleteDragCursor();
  if (Current() == this) Current() = nullptr;
  if (hwnd && IsWindow(hwnd)) DestroyWindow();
}

// The palette from which a tool was last chosen, or null. It is returned by reference so that
// SelectTool and the destructor can assign it.
CPaletteBar*& CPaletteBar::Current() {
  static CPaletteBar* current = nullptr;
  return current;
}

namespace {
// One drag cursor is shared by all palettes. It is owned through this raw pointer, and
// DeleteDragCursor is where it is freed.
CDynamicCursor*& PaletteDragCursor() {
  static CDynamicCursor* cursor = nullptr;
  return cursor;
}
}  // namespace

// Hands the shared cursor only to the palette it was made for; any other gets null and so drags
// with the standard cursors.
CDynamicCursor* CPaletteBar::DragCursor() {
  CDynamicCursor* cursor = PaletteDragCursor();
  return cursor && cursor->Owner() == this ? cursor : nullptr;
}

void CPaletteBar::DeleteDragCursor() {
  CDynamicCursor*& cursor = PaletteDragCursor();
  // A cursor made by another palette is deleted too when this bar is the current one. SelectTool
  // relies on that: it makes itself current first, then clears whatever cursor was left.
  if (cursor && (cursor->Owner() == this || Current() == this)) {
    delete cursor;
    cursor = nullptr;
  }
}

UINT CPaletteBar::CaptionId() const { return SettingsOf(Kind()).caption; }
UINT CPaletteBar::PopupMenuId() const { return SettingsOf(Kind()).menu; }
int CPaletteBar::ToolbarsDialogTab() const { return SettingsOf(Kind()).dialogTab; }
bool CPaletteBar::GetShowTabs() const { return SettingsOf(Kind()).showTabs() != 0; }
void CPaletteBar::SetShowTabs(bool show) { SettingsOf(Kind()).setShowTabs(show ? 1 : 0); }
// A stored value outside the known modes is pulled to the nearest one, so a setting of 7 draws as
// mode 3.
int CPaletteBar::GetDrawMode() const { return std::clamp(SettingsOf(Kind()).drawMode(), 0, 3); }
void CPaletteBar::SetDrawMode(int mode) { SettingsOf(Kind()).setDrawMode(std::clamp(mode, 0, 3)); }
bool CPaletteBar::GetAlwaysOnTop() const { return SettingsOf(Kind()).alwaysOnTop() != 0; }
void CPaletteBar::SetAlwaysOnTop(bool onTop) { SettingsOf(Kind()).setAlwaysOnTop(onTop ? 1 : 0); }

const MessageMapEntry CPaletteBar::messageEntries[] = {
    VORN_COMMAND(kPaletteAlwaysOnTop, CPaletteBar::ToggleAlwaysOnTop),
    VORN_UPDATE(kPaletteAlwaysOnTop, CPaletteBar::OnUpdateAlwaysOnTop),
};
// Chained to the base class's map, so commands not listed above are looked up there.
const MessageMap CPaletteBar::messageMap{"CPaletteBar", &CSystemControlBar::messageMap, CPaletteBar::messageEntries};

void CPaletteBar::ToggleAlwaysOnTop() {
  SetAlwaysOnTop(!GetAlwaysOnTop());
  // Shown again where it is, the frame's bars laid out; Show raises it.
  LayoutControlBars(this, true);
}

void CPaletteBar::OnUpdateAlwaysOnTop(CommandUpdate* update) {
  update->Enable(true);
  update->SetCheck(GetAlwaysOnTop() ? 1 : 0);
}

bool CPaletteBar::IsDockable() {
  const PaletteBarSettings& row = SettingsOf(Kind());
  // Field palettes have no such setting and can be docked at any time.
  return row.dockable ? row.dockable() != 0 : true;
}
void CPaletteBar::SetDockable(bool dockable) {
  if (const PaletteBarSettings& row = SettingsOf(Kind()); row.setDockable) row.setDockable(dockable ? 1 : 0);
}
bool CPaletteBar::GetVisibleSetting() { return SettingsOf(Kind()).visible() != 0; }
void CPaletteBar::SetVisibleSetting(bool visible) { SettingsOf(Kind()).setVisible(visible ? 1 : 0); }
bool CPaletteBar::GetFloatSetting() { return SettingsOf(Kind()).floating() != 0; }
void CPaletteBar::SetFloatSetting(bool floating) { SettingsOf(Kind()).setFloating(floating ? 1 : 0); }
int CPaletteBar::GetDockSide() { return std::clamp(SettingsOf(Kind()).style(), 0, 3); }
void CPaletteBar::SetDockSide(int side) { SettingsOf(Kind()).setStyle(std::clamp(side, 0, 3)); }
void CPaletteBar::SetPosition(const SettingRect& rect) { SettingsOf(Kind()).setPosition(rect); }

// Returns the stored rectangle, or works out a first one from the main frame and stores it, so
// later calls return the same place even if the frame has moved since.
SettingRect CPaletteBar::GetPosition() {
  SettingRect stored = SettingsOf(Kind()).position();
  if (!(stored == SettingRect{})) return stored;
  RECT frame{};
  if (CFrameWnd* main = PaletteMainFrame(); main && main->hwnd) main->GetWindowRect(&frame);
  // A component palette: a third of the frame high at its corner + (10,
  // 10); a field palette: the frame's lower half, 10 in from its left.
  const bool fields = Kind() == kPaletteFormFields || Kind() == kPaletteReportFields;
  // With a frame from (0, 0) to (1200, 900), a component palette gets left 10, right 210, top 10
  // and bottom 10 + 300 = 310; a field palette gets the same sides with top 450 and bottom 900.
  stored.left = frame.left + 10;
  stored.right = stored.left + 200;
  stored.top = fields ? frame.top + (frame.bottom - frame.top) / 2 : frame.top + 10;
  stored.bottom = fields ? frame.bottom : stored.top + (frame.bottom - frame.top) / 3;
  SetPosition(stored);
  return stored;
}

// Makes the bar, its tab control and its scroll bar, and sets the first floating size. Fails
// without a main frame window. The host and the strip are left to RebuildButtons, which needs the
// tab control to exist.
bool CPaletteBar::CreateInFrame() {
  CFrameWnd* frame = PaletteMainFrame();
  if (!frame || !frame->hwnd) return false;
  const LPCWSTR className = FrameworkWindowClassWith("VornPaletteBar", LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)),
                                                     GetSysColorBrush(COLOR_BTNFACE), nullptr);
  if (!CreateBar(className, WS_CLIPSIBLINGS | CBRS_FLOATING | CBRS_SIZE_DYNAMIC, frame, kPaletteBarId)) return false;
  SetWindowText(std::u16string(ResourceString(CaptionId())));
  EnableDocking(ISystemBar::GetDockingStyle());
  tabs_.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | TCS_FOCUSNEVER, RECT{7, 3, 115, 115}, this, kPaletteTabsId);
  tabs_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(PaletteFont()), 0);
  // A child of the tab control and created hidden; LayoutBar shows it when the buttons do not fit.
  scrollBar_.Create(WS_CHILD | SBS_VERT, RECT{0, 0, GetSystemMetrics(SM_CXVSCROLL), 100}, &tabs_, kPaletteScrollId);
  // The stored rectangle is the floating frame's: the bar is that less the
  // frame's edges and caption, so that it comes back the same size.
  const SettingRect place = GetPosition();
  // Adjusting an empty rectangle gives the frame's edges alone, with left and top negative. If the
  // edges are {-5, -20, 5, 5}, a stored 200 by 300 rectangle leaves a bar of 190 by 275.
  RECT edges{0, 0, 0, 0};
  AdjustWindowRectEx(&edges, CMiniDockFrameWnd::StyleFor(this), kFalse, CMiniDockFrameWnd::kExStyle);
  floatWidth_ = std::max(kLeastPaletteSide, place.right - place.left - (edges.right - edges.left));
  floatHeight_ = std::max(kLeastPaletteSide, place.bottom - place.top - (edges.bottom - edges.top));
  MoveWindow(0, 0, floatWidth_, floatHeight_, false);
  return true;
}

// Creates the bar if needed, rebuilds its contents if they are new or marked stale, then places
// it. Returns false if the window or its buttons cannot be made; needsRebuild_ then stays as it
// was.
bool CPaletteBar::Show(ISystemBar* neighbour) {
  BeforeShow();
  const bool made = !hwnd;
  if (made && !CreateInFrame()) return false;
  if (made || needsRebuild_) {
    // Read before FillTabs empties the tab control, so that a rebuild comes back to the page the
    // user was on.
    const int page = made ? 0 : CurrentPageIndex();
    // The rebuild shows the tool down and lays the bar out; the placement
    // lays it out again when it moves it.
    if (!RebuildButtons(page)) return false;
    FillTabs(page);
    needsRebuild_ = false;
  }
  ApplyControlBarPlacement(this, neighbour);
  KeepFloatingFrameOnTop(GetAlwaysOnTop());
  return true;
}

// With the tabs off nothing is selected and the control answers -1, which counts as the first page
// here.
int CPaletteBar::CurrentPageIndex() const {
  const int selected = tabs_.hwnd ? tabs_.GetCurSel() : -1;
  return selected < 0 ? 0 : selected;
}

// Fills in the page names and selects one. With the tabs turned off the control stays empty but is
// still the parent of the host. Setting the selection from code raises no TCN_SELCHANGE, so this
// does not start another rebuild.
void CPaletteBar::FillTabs(int pageIndex) {
  if (!tabs_.hwnd) return;
  tabs_.DeleteAllItems();
  if (!GetShowTabs()) {
    tabs_.SetCurSel(-1);
    return;
  }
  const std::vector<PalettePage> pages = Pages();
  for (size_t i = 0; i < pages.size(); ++i) tabs_.InsertItem(static_cast<int>(i), List().PageName(pages[i].page));
  tabs_.SetCurSel(pages.empty() ? -1 : std::clamp(pageIndex, 0, static_cast<int>(pages.size()) - 1));
}

// Throws the strip away and builds a new one for the page. One index k ties everything together:
// buttonItems_[k], image k, text k, the command kPaletteFirstButton + k and the tool tip of that
// id. A change to the order of one has to be made to all. Returns false if a window or the image
// cannot be made.
bool CPaletteBar::RebuildButtons(int pageIndex) {
  if (!tabs_.hwnd) return false;
  // The tips go first, as they refer to the strip and to the texts cleared next.
  if (tips_.hwnd) tips_.DestroyWindow();
  tipTexts_.clear();
  if (strip_.hwnd) strip_.DestroyWindow();
  buttonItems_.clear();
  const bool showTabs = GetShowTabs();
  // The space kept free around the host inside the tab control; the 25 at the top leaves room for
  // the row of tabs.
  margins_ = showTabs ? RECT{5, 25, 5, 5} : RECT{0, 1, 0, 1};
  // Made once and kept over rebuilds. It is the window the strip scrolls behind: what sticks out
  // of the host is clipped.
  if (!host_.hwnd) {
    const LPCWSTR hostClass = FrameworkWindowClassWith("VornPaletteHost", LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)),
                                                       GetSysColorBrush(COLOR_BTNFACE), nullptr);
    host_.Create(hostClass, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 100, 100}, &tabs_, 0);
  }
  RECT hostClient{};
  host_.GetClientRect(&hostClient);
  // Draw mode 3 takes the list style (the text right of the image) where
  // the tool bars have it, else it draws as mode 2.
  const int mode = GetDrawMode();
  // Mode 0 shows pictures only, mode 1 texts only, modes 2 and 3 both.
  const bool texts = mode != 0, pictures = mode != 1;
  const bool list = mode == 3 && FlatToolBarsAvailable();
  const bool large = GetToolbarsLargeButtons() != 0;
  const DWORD flat = FlatToolBarsAvailable() && GetToolbarsFlatButtons() != 0 ? TBSTYLE_FLAT : 0;
  // The CCS styles stop the tool bar from placing and sizing itself in its parent; LayoutBar does
  // that. TBSTYLE_WRAPABLE lets the buttons flow into further rows when the strip is narrow.
  if (!strip_.Create(WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE | TBSTYLE_WRAPABLE | flat |
                         (list ? TBSTYLE_LIST : 0),
                     hostClient, &host_, kPaletteStripId))
    return false;
  strip_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(PaletteFont()), 0);
  tabs_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(PaletteFont()), 0);
  // A field palette reloads at every rebuild, a component palette when due.
  if (!CachesItems()) reloadDue_ = true;
  // Set only around the calls of List and Pages below.
  building_ = true;
  auto& items = List().Items();
  // The pointer, then every tool or only those of the page shown.
  std::vector<CControlRegisterItem*> shown;
  // Item 0 of the list is the pointer. It comes first on each page, which is why the first
  // button's id stands for it elsewhere.
  if (!items.empty()) shown.push_back(items[0].get());
  if (!showTabs) {
    for (size_t i = 1; i < items.size(); ++i) shown.push_back(items[i].get());
  } else {
    const std::vector<PalettePage> pages = Pages();
    // A page holds a first index and a count into the same item list. An index outside the pages,
    // such as -1, leaves the pointer alone on the strip.
    if (pageIndex >= 0 && pageIndex < static_cast<int>(pages.size()))
      for (size_t i = 0; i < pages[pageIndex].count; ++i) shown.push_back(items[pages[pageIndex].first + i].get());
  }
  building_ = false;
  // Starts at one pixel, not zero, so that the texts-only mode still has a valid image size.
  // Otherwise the cell grows to the widest and the highest picture shown.
  SIZE cell{1, 1};
  if (pictures)
    for (CControlRegisterItem* item : shown) {
      const SIZE size = PictureOfItem(item, large).size;
      cell.cx = std::max(cell.cx, size.cx);
      cell.cy = std::max(cell.cy, size.cy);
    }
  int textWidth = 0, textHeight = 0;
  if (texts) {
    HDC dc = GetDC(strip_.hwnd);
    // The font has to be selected for the measuring and the old one put back before the DC is
    // released.
    HGDIOBJ old = SelectObject(dc, PaletteFont());
    for (CControlRegisterItem* item : shown) {
      const std::u16string name = item->ClassName();
      SIZE extent{};
      GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &extent);
      textWidth = std::max<int>(textWidth, extent.cx);
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    textHeight = metrics.tmHeight + metrics.tmExternalLeading;
    SelectObject(dc, old);
    ReleaseDC(strip_.hwnd, dc);
    textWidth += 2;
  }
  // In the list style the text follows the image (a lone button gets half
  // a cell more); otherwise it goes below.
  const int width = (list ? textWidth + cell.cx + 4 + (shown.size() == 1 ? cell.cx / 2 : 0)
                     : texts ? std::max<int>(textWidth, cell.cx)
                             : cell.cx) +
                    7;
  // The text adds to the height only when it stands below: a cell of 24 and text of 13 give 24 + 6
  // + 13 = 43, in the list style 30.
  const int height = cell.cy + 6 + (texts && !list ? textHeight : 0);
  // The texts of the buttons, one after another and ended by an empty one.
  std::u16string strings;
  if (texts)
    for (CControlRegisterItem* item : shown) strings += item->ClassName() + u'\0';
  strings += u'\0';
  // The strip is new, so its string numbers start at 0 and text k belongs to button k.
  if (texts) strip_.SendMessage(TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(strings.c_str()));
  std::vector<TBBUTTON> buttons;
  for (size_t k = 0; k < shown.size(); ++k) {
    TBBUTTON button{};
    button.iBitmap = static_cast<int>(k);
    button.idCommand = static_cast<int>(kPaletteFirstButton + k);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_CHECKGROUP;
    button.dwData = k;
    // Without texts the button gets -1, meaning no string; 0 would name the first one.
    button.iString = texts ? static_cast<intptr_t>(k) : -1;
    buttons.push_back(button);
  }
  buttonItems_ = shown;
  // Image and button sizes are set before any button or image is added, as the tool bar control
  // requires.
  strip_.SetBitmapSize(cell);
  strip_.SetButtonSize(SIZE{width, height});
  strip_.AddButtons(buttons);
  // The image strip: one cell a button on the button face, the pictures
  // centred in their cells.
  images_.DeleteObject();
  HDC screen = GetDC(nullptr);
  // At least one cell, so that an empty list still gets a bitmap of valid width.
  const int count = std::max<int>(1, static_cast<int>(shown.size()));
  // Made to match the screen and not the memory DC, which is monochrome until a bitmap is selected
  // into it.
  images_.CreateCompatibleBitmap(screen, count * cell.cx, cell.cy);
  ReleaseDC(nullptr, screen);
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = SelectObject(memory.hdc, images_.GetSafeHandle());
  RECT all{0, 0, count * cell.cx, cell.cy};
  FillRect(memory.hdc, &all, GetSysColorBrush(COLOR_BTNFACE));
  if (pictures)
    for (size_t k = 0; k < shown.size(); ++k)
      DrawPaletteItemPicture(&memory, shown[k], GetSysColor(COLOR_BTNFACE), static_cast<int>(k) * cell.cx, 0, cell,
                             large);
  // Taken out of the memory DC before the strip gets it, since a bitmap can be selected into only
  // one DC at a time.
  SelectObject(memory.hdc, oldBitmap);
  // With a null instance the second member is a bitmap handle and not a resource id.
  TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(images_.GetSafeHandle())};
  if (strip_.SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&add)) < 0) return false;
  buttonSize_ = SIZE{width, height};
  needsRebuild_ = false;
  // The order matters from here: the layout wraps the buttons into rows, and the tips take their
  // rectangles from the finished rows.
  ShowToolDown();
  LayoutBar();
  MakeToolTips();
  return true;
}

// Sizes the tab control to the bar, the host to the inside of the tab control and the strip to its
// buttons. A client area of 200 by 200 gives tabs of 192 by 196 and, with the tabs shown, a host
// at (5, 25) of 182 by 166.
void CPaletteBar::LayoutBar() {
  if (!hwnd || !tabs_.hwnd) return;
  RECT client{};
  GetClientRect(&client);
  tabs_.MoveWindow(client.left, client.top, std::max(0, static_cast<int>(client.right - client.left) - 8),
                   std::max(0, static_cast<int>(client.bottom - client.top) - 4), false);
  if (!host_.hwnd) return;
  RECT inTabs{};
  tabs_.GetClientRect(&inTabs);
  const int left = inTabs.left + margins_.left, top = inTabs.top + margins_.top;
  int hostWidth = std::max(0, static_cast<int>(inTabs.right - margins_.right) - left);
  const int hostHeight = std::max(0, static_cast<int>(inTabs.bottom - margins_.bottom) - top);
  // The buttons wrap when the strip gets its new width, so the height is known only afterwards:
  // the strip is sized once to wrap, measured by its lowest button, then sized again. It is at
  // least as high as the host, so no bare host shows below it.
  auto fitStrip = [&](int stripWidth) {
    host_.MoveWindow(left, top, stripWidth, hostHeight, false);
    if (!strip_.hwnd) return;
    strip_.MoveWindow(0, 0, stripWidth, std::max(hostHeight, 1), false);
    stripHeight_ = 0;
    for (int k = 0, n = strip_.GetButtonCount(); k < n; ++k) {
      RECT rect{};
      if (strip_.GetItemRect(k, &rect)) stripHeight_ = std::max<int>(stripHeight_, rect.bottom + 2);
    }
    strip_.MoveWindow(0, 0, stripWidth, std::max(stripHeight_, hostHeight), false);
  };
  fitStrip(hostWidth);
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  // Both fits put the strip back at the top, so the scroll position has to follow.
  scrollPos_ = 0;
  if (strip_.hwnd && stripHeight_ > hostHeight) {
    // The scroll bar takes its width and a pixel of space from the host: 182 with a 17 pixel bar
    // leaves 164. The buttons may wrap into more rows now, so the strip is fitted and measured
    // again before the range is set.
    hostWidth = std::max(0, hostWidth - barWidth - 1);
    fitStrip(hostWidth);
    scrollBar_.MoveWindow(left + hostWidth + 1, top, barWidth, hostHeight, false);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = stripHeight_;
    info.nPage = static_cast<UINT>(hostHeight);
    info.nPos = 0;
    SetScrollInfo(scrollBar_.hwnd, SB_CTL, &info, kTrue);
    scrollBar_.ShowWindow(SW_SHOW);
    scrollShown_ = true;
  } else {
    if (scrollBar_.hwnd) scrollBar_.ShowWindow(SW_HIDE);
    scrollShown_ = false;
  }
  Invalidate(true);
  tabs_.Invalidate(true);
  host_.Invalidate(true);
  if (strip_.hwnd) strip_.Invalidate(true);
  // The buttons may have wrapped differently: the tips follow them.
  MoveToolTips();
}

// Works out the new position, keeps it in range and moves the strip up by it. With a strip of 300
// in a host of 100 the range is 0 to 200: a page down from 180 asks for 280, gets 200, and the
// strip is placed at y = -200.
void CPaletteBar::Scroll(int code, int position) {
  if (!scrollShown_ || !strip_.hwnd) return;
  RECT hostClient{};
  host_.GetClientRect(&hostClient);
  const int page = hostClient.bottom - hostClient.top;
  int next = scrollPos_;
  switch (code) {
    case SB_LINEUP: next -= buttonSize_.cy; break;
    case SB_LINEDOWN: next += buttonSize_.cy; break;
    case SB_PAGEUP: next -= page; break;
    case SB_PAGEDOWN: next += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = position; break;
    // Other codes, such as the end of scrolling, move nothing.
    default: return;
  }
  next = std::clamp(next, 0, std::max(0, stripHeight_ - page));
  scrollPos_ = next;
  // The control does not move its own thumb, so the clamped position is written back to it.
  SetScrollPos(scrollBar_.hwnd, SB_CTL, next, kTrue);
  RECT stripRect{};
  strip_.GetWindowRect(&stripRect);
  strip_.MoveWindow(0, -next, stripRect.right - stripRect.left, stripRect.bottom - stripRect.top, true);
}

// Makes one tip for each button, showing the class name. The strip must be laid out already, as
// each tip covers its button's current rectangle. Nothing is made when tool tips are turned off,
// and ToolTips users have to allow for that.
void CPaletteBar::MakeToolTips() {
  if (tips_.hwnd) tips_.DestroyWindow();
  tipTexts_.clear();
  if (!strip_.hwnd || GetToolbarsShowTooltips() == 0) return;
  if (!tips_.Create(this, TTS_ALWAYSTIP)) return;
  // Reserved in full so that adding a text does not move the earlier ones, whose character
  // pointers have been given to AddTool.
  tipTexts_.reserve(buttonItems_.size());
  for (size_t k = 0; k < buttonItems_.size(); ++k) {
    RECT rect{};
    strip_.GetItemRect(static_cast<int>(k), &rect);
    tipTexts_.push_back(buttonItems_[k]->ClassName());
    tips_.AddTool(&strip_, tipTexts_.back().c_str(), rect, kPaletteFirstButton + k, 0);
  }
  tips_.Activate(true);
}

void CPaletteBar::MoveToolTips() {
  if (!tips_.hwnd || !strip_.hwnd) return;
  // The rectangles are in the strip's own coordinates, so they change when the buttons wrap anew
  // but not when the strip is scrolled.
  for (size_t k = 0; k < buttonItems_.size(); ++k) {
    RECT rect{};
    strip_.GetItemRect(static_cast<int>(k), &rect);
    tips_.SetToolRect(&strip_, kPaletteFirstButton + k, rect);
  }
}

CControlRegisterItem* CPaletteBar::ItemOfButton(UINT id) {
  // Tested before the subtraction, which is unsigned and would wrap to a huge index.
  if (id < kPaletteFirstButton) return nullptr;
  const size_t k = id - kPaletteFirstButton;
  return k < buttonItems_.size() ? buttonItems_[k] : nullptr;
}

void CPaletteBar::ShowToolDown() {
  if (!strip_.hwnd) return;
  for (size_t k = 0; k < buttonItems_.size(); ++k) {
    // No tool chosen means the pointer, button 0, is down. A chosen tool that is not on the page
    // shown leaves all buttons up.
    const bool down = tool_ ? buttonItems_[k] == tool_ : k == 0;
    strip_.CheckButton(static_cast<UINT>(kPaletteFirstButton + k), down);
  }
}

void CPaletteBar::SelectPointer() {
  tool_ = nullptr;
  ShowToolDown();
}

// Without a chosen tool the answer is null, or the pointer's item if the caller asks for it and
// the list is not empty.
CControlRegisterItem* CPaletteBar::SelectedItem(bool includePointer) {
  if (tool_) return tool_;
  if (!includePointer) return nullptr;
  auto& items = List().Items();
  return items.empty() ? nullptr : items[0].get();
}

// Handles a press on a button: chooses the tool, updates the palettes, makes the drag cursor and
// then follows the mouse. pressedAt is in screen coordinates. It returns only when the press, or
// the drag it became, is over.
void CPaletteBar::SelectTool(UINT id, POINT pressedAt) {
  CControlRegisterItem* item = ItemOfButton(id);
  if (!item) return;
  const bool pointer = id == kPaletteFirstButton || item->ClassId() == kClassPointer;
  if (pointer)
    PressPointer();
  else
    PressTool(item->ClassName());
  // Set before DeleteDragCursor below, so that a cursor left by another palette is deleted as
  // well.
  Current() = this;
  // The other palettes of the designer show their pointer down.
  for (CPaletteBar* other : {ComponentPaletteOf(DesignerKind()), FieldPaletteOf(DesignerKind())})
    if (other && other != this) other->ShowToolDown();
  ShowToolDown();
  DeleteDragCursor();
  if (pointer) return;
  auto* cursor = new CDynamicCursor(this);
  // Stored before the drag starts, because the drop source looks it up through DragCursor.
  PaletteDragCursor() = cursor;
  if (dynamic_cast<CControlRegisterItemField*>(item))
    cursor->DrawText(item->ClassName(), nullptr);
  else
    cursor->DrawItem(item);
  DragTool(pressedAt);
}

// Tells a click from a drag in a small message loop. PtInRect leaves out the right and bottom
// edges, hence the + 1: for a press at x = 100, moves from 96 to 104 are still a click, and 95 or
// 105 starts the drag.
void CPaletteBar::DragTool(POINT pressedAt) {
  CControlRegisterItem* item = tool_;
  if (!item || !strip_.hwnd) return;
  // A click (the button let go inside the drag rectangle) only chooses the
  // tool; leaving the rectangle with the button held drags it.
  const RECT still{pressedAt.x - kPaletteDragDistance, pressedAt.y - kPaletteDragDistance,
                   pressedAt.x + kPaletteDragDistance + 1, pressedAt.y + kPaletteDragDistance + 1};
  const HWND strip = strip_.hwnd;
  // With the capture the moves keep coming to the strip after the pointer has left it.
  SetCapture(strip);
  bool drag = false;
  for (;;) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
      // With no mouse message queued, the loop waits only while the left button is down. If it is
      // up, or no display back end is attached, nothing more can be expected and the press counts
      // as a click.
      if (DisplayBackEndAttached() && (GetKeyState(VK_LBUTTON) & 0x8000)) {
        WaitMessage();
        continue;
      }
      break;
    }
    if (msg.message == WM_MOUSEMOVE) {
      // The message's pt is in screen coordinates, like the rectangle.
      if (!PtInRect(&still, msg.pt)) {
        drag = true;
        break;
      }
      continue;
    }
    // The release (or another button) ends the press.
    break;
  }
  // Messages handled meanwhile may have destroyed the strip or moved the capture; only a capture
  // it still holds is given back.
  if (IsWindow(strip) && GetCapture() == strip) ReleaseCapture();
  if (!drag) return;
  CPaletteDragData data(PaletteDropFormat(DesignerKind()), TokenOf(item));
  CPaletteBarOleDropSource source(this);
  DWORD effect = DROPEFFECT_NONE;
  // Blocks until the drop or the cancel, so both objects can live on the stack. The resulting
  // effect is not used: the drop target does the placing.
  DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
}

// Sends the command to the active MDI child, which places the tool. Without an MDI frame or an
// active child nothing happens.
void CPaletteBar::PlaceInCentre() {
  auto* frame = dynamic_cast<CMDIFrameWnd*>(PaletteMainFrame());
  CWnd* child = frame ? frame->MDIGetActive() : nullptr;
  if (child && child->hwnd) child->SendMessage(WM_COMMAND, kPlaceToolInCentre, 0);
}

void CPaletteBar::ShowContextMenu(POINT screen) {
  // Returns the chosen command, or 0 if the menu was dismissed.
  const UINT chosen = ShowPopupMenuPacked(MAKELPARAM(screen.x, screen.y), PopupMenuId(), this, true);
  if (!chosen) return;
  if (chosen == 2112) {
    SetToolbarsCurrentTab(ToolbarsDialogTab());
    if (auto run = TheFrameWiring().showToolbarsDialog) run(GetAncestor(hwnd, GA_ROOT));
    return;
  }
  if (chosen == kPaletteAlwaysOnTop) {
    ToggleAlwaysOnTop();
    return;
  }
  // Commands the palette does not handle itself go to the main frame as if chosen from its own
  // menu.
  if (CFrameWnd* frame = PaletteMainFrame()) frame->SendMessage(WM_COMMAND, chosen, 0);
}

// Marks the contents stale and, for a visible bar, posts one message to renew them. Several
// requests in a row post only once, because rebuildPosted_ stays set until the message arrives. A
// hidden bar is rebuilt at its next Show. force makes a palette that caches its items reload them
// too.
void CPaletteBar::RequestRebuild(bool force) {
  if (force || !CachesItems()) reloadDue_ = true;
  needsRebuild_ = true;
  // A shown bar rebuilds once the message at hand is done: the strip that
  // is destroyed may be handling it (a dialog run from its menu).
  if (hwnd && IsWindow(hwnd) && IsVisible() && !rebuildPosted_) {
    rebuildPosted_ = true;
    PostMessageW(hwnd, kMessagePaletteRebuild, 0, 0);
  }
}

SIZE CPaletteBar::CalcFixedLayout(bool stretch, bool horizontal) {
  return KeptSizeLayout(SIZE{floatWidth_, floatHeight_}, stretch, horizontal);
}

// Docked, the bar keeps its floating size. While a floating frame is resized, length is the new
// height with LM_LENGTHY and the new width otherwise; a length of 25 becomes 40. The sizes are
// kept for later layouts.
SIZE CPaletteBar::CalcDynamicLayout(int length, DWORD mode) {
  if (mode & (LM_HORZDOCK | LM_VERTDOCK)) return SIZE{floatWidth_, floatHeight_};
  if (!(mode & LM_MRUWIDTH) && length > 0) {
    if (mode & LM_LENGTHY) floatHeight_ = std::max(kLeastPaletteSide, length);
    else floatWidth_ = std::max(kLeastPaletteSide, length);
  }
  return SIZE{floatWidth_, floatHeight_};
}

LRESULT CPaletteBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // The base class handles the new size first, then the children are fitted to the client
      // area.
      const LRESULT result = CSystemControlBar::WindowProc(message, wParam, lParam);
      LayoutBar();
      return result;
    }
    case kMessagePaletteRebuild:
      // Shown again, the bar rebuilds and the frame lays its bars out.
      rebuildPosted_ = false;
      // A Show in between may have done the rebuild already, in which case needsRebuild_ is clear
      // and nothing is left to do.
      if (needsRebuild_ && IsVisible()) LayoutControlBars(this, true);
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kPaletteTabsId && header->code == TCN_SELCHANGE) {
        // A change of page rebuilds the buttons only. The tabs are not refilled, so the selection
        // just made stays.
        if (RebuildButtons(tabs_.GetCurSel()))
          if (CFrameWnd* frame = PaletteMainFrame()) frame->ShowControlBar(this, true, false);
        return 0;
      }
      break;
    }
    case WM_CONTEXTMENU:
      ShowContextMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    default:
      break;
  }
  return CSystemControlBar::WindowProc(message, wParam, lParam);
}

// ---- the designers' bar slots ----

namespace {
// Fills the palette slots of a designer's template: 3 for the controls and 4 for the fields. The
// data module has no field palette, so its slot 4 is left untouched. The template keeps plain
// pointers and does not own the bars.
void FillPaletteSlots(CEnvironmentTemplate& t) {
  if (t.designerKind == kDesignerForm) {
    t.bars[3] = &GetFormControlPalette();
    t.bars[4] = &GetFormFieldPalette();
  } else if (t.designerKind == kDesignerReport) {
    t.bars[3] = &GetReportControlPalette();
    t.bars[4] = &GetReportFieldPalette();
  } else if (t.designerKind == kDesignerDataModule) {
    t.bars[3] = &GetDataModuleControlPalette();
  }
}
}  // namespace

// Only registers the function; the slots are filled when it is called with a template.
void RegisterPaletteBarSlots() { RegisterDesignerBarsFiller(FillPaletteSlots); }

}  // namespace vorn
