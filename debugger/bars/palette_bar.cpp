#include "debugger/bars/palette_bar.h"

#include <algorithm>

#include "debugger/debugger_app.h"
#include "debugger/debugger_settings.h"
#include "host/framework/dock_bar.h"
#include "host/framework/dock_context.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {

namespace {

// One palette bar's settings of [Toolbars] and numbers.
struct PaletteSettings {
  int32_t (*shown)();
  void (*setShown)(int32_t);
  int32_t (*floating)();
  void (*setFloating)(int32_t);
  SettingRect (*position)();
  void (*setPosition)(int32_t, int32_t, int32_t, int32_t);
  int32_t (*side)();
  void (*setSide)(int32_t);
  int32_t (*dockable)();
  void (*setDockable)(int32_t);
  UINT caption;
  int cascade;
  UINT contextMenu;
};

// clang-format off
const PaletteSettings kPaletteSettings[] = {
    {GetToolbarsWatchComponent, SetToolbarsWatchComponent, GetToolbarsWatchComponentFloat,
     SetToolbarsWatchComponentFloat, GetToolbarsWatchComponentPosition, SetToolbarsWatchComponentPosition,
     GetToolbarsWatchComponentStyle, SetToolbarsWatchComponentStyle, GetToolbarsWatchComponentDockable,
     SetToolbarsWatchComponentDockable, 36012, 1, 2023},
    {GetToolbarsStackComponent, SetToolbarsStackComponent, GetToolbarsStackComponentFloat,
     SetToolbarsStackComponentFloat, GetToolbarsStackComponentPosition, SetToolbarsStackComponentPosition,
     GetToolbarsStackComponentStyle, SetToolbarsStackComponentStyle, GetToolbarsStackComponentDockable,
     SetToolbarsStackComponentDockable, 36014, 2, 2025},
    {GetToolbarsVariablesComponent, SetToolbarsVariablesComponent, GetToolbarsVariablesComponentFloat,
     SetToolbarsVariablesComponentFloat, GetToolbarsVariablesComponentPosition,
     SetToolbarsVariablesComponentPosition, GetToolbarsVariablesComponentStyle, SetToolbarsVariablesComponentStyle,
     GetToolbarsVariableComponentDockable, SetToolbarsVariableComponentDockable, 36015, 3, 2026},
    {GetToolbarsTraceComponent, SetToolbarsTraceComponent, GetToolbarsTraceComponentFloat,
     SetToolbarsTraceComponentFloat, GetToolbarsTraceComponentPosition, SetToolbarsTraceComponentPosition,
     GetToolbarsTraceComponentStyle, SetToolbarsTraceComponentStyle, GetToolbarsTraceComponentDockable,
     SetToolbarsTraceComponentDockable, 36016, 4, 2027},
};
// clang-format on

const PaletteSettings& SettingsOf(PaletteKind kind) { return kPaletteSettings[static_cast<int>(kind)]; }

constexpr int kLeastWidth = 200, kLeastHeight = 100, kChildInset = 5;

}  // namespace

DockSide DockBarOfSide(int32_t side) {
  switch (side) {
    case kDockTop: return {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP};
    case kDockBottom: return {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM};
    case kDockLeft: return {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT};
    case kDockRight: return {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT};
    default: return {0, 0};
  }
}

// ---- ISystemBar ----

bool ISystemBar::WindowExists() {
  CControlBar* bar = GetBar();
  return bar && bar->hwnd;
}

bool ISystemBar::WindowVisible() { return WindowExists() && GetBar()->IsVisible(); }

bool ISystemBar::Show(bool show) {
  CControlBar* bar = GetBar();
  if (show) {
    if (WindowExists()) ApplyDocking(true);
    if (!Create()) return false;
    if (frame) frame->ShowControlBar(bar, true, false);
    return true;
  }
  if (WindowExists()) {
    if (bar->IsVisible() && frame) frame->ShowControlBar(bar, false, false);
    SavePlacement();
  }
  return true;
}

bool ISystemBar::Toggle() {
  const bool visible = WindowVisible();
  SetShownSetting(!visible);
  return Show(!visible);
}

void ISystemBar::ApplyDocking(bool floatIfUndockable) {
  CControlBar* bar = GetBar();
  if (!bar) return;
  const bool dockable = IsDockable();
  bar->EnableDocking(dockable ? DockingStyle() : 0);
  if (floatIfUndockable && !dockable && !bar->IsFloating() && frame && bar->hwnd) {
    // Floats where it would have docked.
    RECT r{};
    bar->GetWindowRect(&r);
    frame->FloatControlBar(bar, POINT{r.left, r.top});
  }
}

void ISystemBar::ApplyPlacement() {
  CControlBar* bar = GetBar();
  if (!bar || !frame) return;
  ApplyDocking(false);
  const DockSide side = DockBarOfSide(GetDockSide());
  const UINT dockBarId = side.dockBarId ? side.dockBarId : AFX_IDW_DOCKBAR_TOP;
  RECT r = GetPosition();
  const bool empty = r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
  // A bar that may not dock floats in any case.
  const bool floating = IsFloatingSetting() || !IsDockable();
  auto remember = [&] {
    if (bar->dockContext) bar->dockContext->lastDockBarId = dockBarId;
  };
  if (floating) {
    POINT at{r.left, r.top};
    if (empty) {
      RECT main{};
      frame->GetWindowRect(&main);
      HDC screen = GetDC(nullptr);
      const int step = CascadeIndex() - 1;
      at = POINT{main.left + step * GetDeviceCaps(screen, LOGPIXELSX) / 4,
                 main.top + step * GetDeviceCaps(screen, LOGPIXELSY) / 4};
      ReleaseDC(nullptr, screen);
    } else if (auto* palette = dynamic_cast<CPaletteBar*>(bar)) {
      // The stored rectangle is the floating frame's: the bar is its client.
      RECT edges{0, 0, 0, 0};
      AdjustWindowRectEx(&edges, CMiniDockFrameWnd::StyleFor(bar), kFalse, CMiniDockFrameWnd::kExStyle);
      palette->mruWidth = std::max(kLeastWidth, static_cast<int>(r.right - r.left - (edges.right - edges.left)));
    }
    frame->FloatControlBar(bar, at, CBRS_ALIGN_TOP);
    remember();
    return;
  }
  if (!empty) r.bottom = r.top + 16;
  if (!frame->DockControlBar(bar, dockBarId, empty ? nullptr : &r)) {
    RECT main{};
    frame->GetWindowRect(&main);
    frame->FloatControlBar(bar, POINT{main.left, main.top});
  }
  bar->SetBarStyle((bar->GetBarStyle() & ~CBRS_SIZE_FIXED) | CBRS_SIZE_DYNAMIC);
}

RECT ISystemBar::GetBarRect() {
  RECT r{};
  CControlBar* bar = GetBar();
  if (!WindowExists()) return r;
  if (frame)
    if (CMiniDockFrameWnd* floating = frame->FloatingFrameOf(bar)) {
      floating->GetWindowRect(&r);
      return r;
    }
  bar->GetWindowRect(&r);
  return r;
}

int32_t ISystemBar::GetCurrentDockSide() {
  CControlBar* bar = GetBar();
  if (!bar || !bar->dockBar || bar->IsFloating()) return kDockTop;
  switch (bar->dockBar->GetDlgCtrlID()) {
    case AFX_IDW_DOCKBAR_BOTTOM: return kDockBottom;
    case AFX_IDW_DOCKBAR_LEFT: return kDockLeft;
    case AFX_IDW_DOCKBAR_RIGHT: return kDockRight;
    default: return kDockTop;
  }
}

void ISystemBar::SavePlacement() {
  if (!WindowExists()) return;
  SetFloatingSetting(GetBar()->IsFloating());
  SetDockSide(GetCurrentDockSide());
  SetPosition(GetBarRect());
}

// ---- CPaletteBar ----

// Posted by a pane that lost the focus: by then the focus is where it went.
constexpr UINT kReturnFocusMessage = WM_APP + 0x1B0;

const MessageMapEntry CPaletteBar::messageEntries[] = {
    VORN_MESSAGE(kReturnFocusMessage, CPaletteBar::OnReturnFocus),
    VORN_MESSAGE(WM_SIZE, CPaletteBar::OnSizeBar),
    VORN_MESSAGE(WM_CLOSE, CPaletteBar::OnCloseBar),
    VORN_MESSAGE(WM_CONTEXTMENU, CPaletteBar::OnContextMenuBar),
};
const MessageMap CPaletteBar::messageMap{"CPaletteBar", &CControlBar::messageMap, CPaletteBar::messageEntries};

CPaletteBar::CPaletteBar(PaletteKind k, CFrameWnd* mainFrame) : kind(k) { frame = mainFrame; }

bool CPaletteBar::IsShownSetting() { return SettingsOf(kind).shown() != 0; }
void CPaletteBar::SetShownSetting(bool shown) { SettingsOf(kind).setShown(shown ? 1 : 0); }
int32_t CPaletteBar::GetDockSide() { return SettingsOf(kind).side(); }
void CPaletteBar::SetDockSide(int32_t side) { SettingsOf(kind).setSide(side); }
RECT CPaletteBar::GetPosition() {
  const SettingRect r = SettingsOf(kind).position();
  return RECT{r.left, r.top, r.right, r.bottom};
}
void CPaletteBar::SetPosition(const RECT& r) { SettingsOf(kind).setPosition(r.left, r.top, r.right, r.bottom); }
bool CPaletteBar::IsFloatingSetting() { return SettingsOf(kind).floating() != 0; }
void CPaletteBar::SetFloatingSetting(bool floating) { SettingsOf(kind).setFloating(floating ? 1 : 0); }
UINT CPaletteBar::CaptionStringId() { return SettingsOf(kind).caption; }
bool CPaletteBar::IsDockable() { return SettingsOf(kind).dockable() != 0; }
void CPaletteBar::SetDockable(bool dockable) { SettingsOf(kind).setDockable(dockable ? 1 : 0); }
int CPaletteBar::CascadeIndex() { return SettingsOf(kind).cascade; }

bool CPaletteBar::Show(bool show) {
  if (!ISystemBar::Show(show)) return false;
  if (show) AfterShown();
  return true;
}

bool CPaletteBar::Create() {
  if (!hwnd) {
    if (!CreateBarWindow()) return false;
    placementPending_ = false;
    ApplyPlacement();
  } else if (placementPending_) {
    placementPending_ = false;
    ApplyPlacement();
  }
  return true;
}

bool CPaletteBar::CreateBarWindow() {
  if (!frame) return false;
  const LPCWSTR className = FrameworkWindowClassWith("VornPaletteBar", LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)),
                                                     GetSysColorBrush(COLOR_BTNFACE), nullptr);
  const int32_t side = GetDockSide();
  DWORD barStyle = CBRS_FLOATING | CBRS_SIZE_DYNAMIC;
  if (!IsFloatingSetting() && IsDockable()) barStyle = CBRS_SIZE_DYNAMIC | DockBarOfSide(side).align;
  if (!CreateBar(className, WS_CLIPSIBLINGS | barStyle, frame, static_cast<UINT>(-1))) return false;
  CDebuggerApp* app = TheDebuggerApp();
  SetWindowText(app ? app->LoadResString(CaptionStringId()) : std::u16string());
  EnableDocking(CBRS_ALIGN_ANY);
  mruWidth = kLeastWidth;
  preferredHeight = kLeastHeight;
  if (!CreateContents()) {
    DestroyWindow();
    return false;
  }
  LayoutChild(kLeastWidth, kLeastHeight);
  return true;
}

void CPaletteBar::LayoutChild(int cx, int cy) {
  if (child && child->hwnd)
    child->MoveWindow(kChildInset, kChildInset, std::max(0, cx - 2 * kChildInset), std::max(0, cy - 2 * kChildInset));
}

SIZE CPaletteBar::CalcFixedLayout(bool, bool horizontal) {
  return CalcDynamicLayout(-1, horizontal ? LM_HORZDOCK | LM_HORZ : LM_VERTDOCK);
}

SIZE CPaletteBar::CalcDynamicLayout(int length, DWORD mode) {
  RECT main{};
  if (frame) frame->GetWindowRect(&main);
  const int width = main.right - main.left, height = main.bottom - main.top;
  if (mode & LM_HORZDOCK) return SIZE{width - 5, preferredHeight};
  if (mode & LM_VERTDOCK) return SIZE{mruWidth, height - 5};
  SIZE size{};
  if (mode & LM_LENGTHY) {
    size = SIZE{mruWidth, length == 0 || length == -1 ? preferredHeight : std::max(length, kLeastHeight)};
  } else {
    size = SIZE{length == 0 || length == -1 ? mruWidth : std::max(length, kLeastWidth), preferredHeight};
  }
  mruWidth = size.cx;
  preferredHeight = size.cy;
  return size;
}

LRESULT CPaletteBar::OnSizeBar(WPARAM, LPARAM lParam) {
  Default();
  LayoutChild(LOWORD(lParam), HIWORD(lParam));
  return 0;
}

LRESULT CPaletteBar::OnCloseBar(WPARAM, LPARAM) {
  SavePlacement();
  if (frame) frame->ShowControlBar(this, false, false);
  return 0;
}

bool CPaletteBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && OnChildNotification(header, result)) return true;
  return CControlBar::OnNotify(wParam, lParam, result);
}

LRESULT CPaletteBar::OnContextMenuBar(WPARAM, LPARAM lParam) {
  // The window's popup menu at the mouse, its commands to the main frame.
  HMENU menu = LoadMenuW(CurrentResourceHandle(), MAKEINTRESOURCEW(SettingsOf(kind).contextMenu));
  if (!menu || !frame) return 0;
  if (HMENU popup = GetSubMenu(menu, 0))
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 0, frame->hwnd,
                   nullptr);
  DestroyMenu(menu);
  return 0;
}

void CPaletteBar::PaneLostFocus(HWND pane) {
  if (!hwnd || IsEditing()) return;
  if (!::vorn::IsWindowVisible(pane) && frame && frame->hwnd) ::vorn::SetActiveWindow(frame->hwnd);
  ::vorn::PostMessageW(hwnd, kReturnFocusMessage, 0, 0);
}

LRESULT CPaletteBar::OnReturnFocus(WPARAM, LPARAM) {
  if (IsEditing() || !focusSource || !frame || !frame->hwnd) return 0;
  const HWND now = ::vorn::GetFocus();
  if (!now) return 0;
  for (HWND up = now; up; up = ::vorn::GetParent(up))
    if (dynamic_cast<CPaletteBar*>(CWnd::FromHandlePermanent(up))) return 0;  // a tool window's pane
  // Within the main frame or a floating frame of its bars; a dialog keeps it.
  const HWND root = ::vorn::GetAncestor(now, GA_ROOT);
  if (root != frame->hwnd && !dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandlePermanent(root))) return 0;
  focusSource();
  return 0;
}

void CPaletteBar::PanePressed() {
  if (!frame || !IsFloating()) return;
  if (CMiniDockFrameWnd* floating = frame->FloatingFrameOf(this))
    ::vorn::SetWindowPos(floating->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- template bars ----

bool ShowTemplateBars(const TemplateBars& bars, const TemplateBars* previous) {
  bool result = true;
  for (size_t i = 0; i < bars.size(); ++i) {
    ISystemBar* a = bars[i];
    if (!previous) {
      if (!a) continue;
      if (a->WindowExists()) a->ApplyDocking(true);
      result = a->Show(a->IsShownSetting());
      continue;
    }
    ISystemBar* b = (*previous)[i];
    if (a && b && a == b) {
      if (!a->IsSameAs(b) && a->IsShownSetting()) result = a->Show(true);
    } else if (a && b && a->GetBar() == b->GetBar()) {
      // Two templates' views of one window (the tool bar): it takes the
      // new buttons where it is, without being hidden first.
      result = a->IsShownSetting() ? a->Show(true) : b->Show(false);
    } else if (a && b) {
      result = b->Show(false);
      if (a->IsShownSetting()) result = a->Show(true);
    } else if (b) {
      result = b->Show(false);
    } else if (a && a->IsShownSetting()) {
      result = a->Show(true);
    }
  }
  return result;
}

void StoreBarVisibility(const TemplateBars& bars) {
  for (ISystemBar* bar : bars)
    if (bar && bar->WindowExists()) bar->SetShownSetting(bar->WindowVisible());
}

void StoreBarPlacements(const TemplateBars& bars) {
  for (ISystemBar* bar : bars)
    if (bar) bar->SavePlacement();
}

}  // namespace vorn::debugger
