/*
 * Fills one shared tool bar window with the buttons of whichever document template is shown. A
 * container's Create makes the window if it has no handle yet, hands its own button list, bitmap
 * and caption to SetButtons, places a window it has just made, and then writes the flat style.
 * Containers that refer to the same CStandardToolBar share its window and its placement settings
 * and differ only in what they put on it.
 */
#include "debugger/bars/tool_bar.h"

#include "debugger/debugger_app.h"
#include "debugger/debugger_settings.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {

namespace {
constexpr SIZE kButtonSize{23, 21}, kImageSize{16, 15};
}  // namespace

const std::vector<UINT>& MainTemplateButtons() {
  static const std::vector<UINT> buttons{8001};
  return buttons;
}

const std::vector<UINT>& ModuleTemplateButtons() {
  static const std::vector<UINT> buttons{8001, 0, 8051, 8052, 0, 8056, 8057, 8058, 0, 8105};
  return buttons;
}

bool CStandardToolBar::CreateInFrame(CFrameWnd* mainFrame) {
  if (!mainFrame) return false;
  if (!CreateEx(mainFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, kToolBarWindowId))
    return false;
  SetBarStyle(GetBarStyle() | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  EnableDocking(CBRS_ALIGN_ANY);
  return true;
}

bool CStandardToolBar::SetButtons(const UINT* ids, int count, UINT bitmapId, UINT caption) {
  if (!CToolBar::SetButtons(ids, count)) return false;
  CDebuggerApp* app = TheDebuggerApp();
  const std::u16string title = app ? app->LoadResString(caption) : std::u16string();
  if (title.empty()) return false;
  SetWindowText(title);
  if (IsFloating())
    if (CWnd* floatingFrame = GetTopLevelParent()) floatingFrame->SetWindowText(title);
  SetSizes(kButtonSize, kImageSize);
  if (!LoadBitmap(bitmapId)) return false;
  const DWORD barStyle = GetBarStyle();
  // The tip flag is set or cleared explicitly on the current style, so a changed setting takes
  // effect at the next SetButtons call.
  SetBarStyle(GetToolbarsShowTooltips() ? barStyle | CBRS_TOOLTIPS : barStyle & ~CBRS_TOOLTIPS);
  Invalidate();
  return true;
}

// The accessors from here on go straight to the settings and keep no copy in the bar, so a
// placement stored through one container is what another one reads.
bool CStandardToolBar::IsShownSetting() { return GetToolbarsStandard() != 0; }
void CStandardToolBar::SetShownSetting(bool shown) { SetToolbarsStandard(shown ? 1 : 0); }
int32_t CStandardToolBar::GetDockSide() { return GetToolbarsStandardStyle(); }
void CStandardToolBar::SetDockSide(int32_t side) { SetToolbarsStandardStyle(side); }
RECT CStandardToolBar::GetPosition() {
  const SettingRect r = GetToolbarsStandardPosition();
  return RECT{r.left, r.top, r.right, r.bottom};
}
void CStandardToolBar::SetPosition(const RECT& r) { SetToolbarsStandardPosition(r.left, r.top, r.right, r.bottom); }
bool CStandardToolBar::IsFloatingSetting() { return GetToolbarsStandardFloat() != 0; }
void CStandardToolBar::SetFloatingSetting(bool floating) { SetToolbarsStandardFloat(floating ? 1 : 0); }

bool CSystemToolBarContainer::Create() {
  const bool made = !bar_.hwnd;
  if (made && !bar_.CreateInFrame(frame)) return false;
  if (!bar_.SetButtons(buttons_.data(), static_cast<int>(buttons_.size()), bitmap_, caption_)) {
    // Only a window made by this call is destroyed on failure; one that existed before stays.
    if (made) bar_.DestroyWindow();
    return false;
  }
  // Placed once its buttons give it its size.
  if (made) ApplyPlacement();
  const DWORD style = bar_.GetStyle();
  SetWindowLongW(bar_.hwnd, GWL_STYLE,
                 static_cast<LONG>(GetToolbarsFlatButtons() ? style | TBSTYLE_FLAT : style & ~TBSTYLE_FLAT));
  return true;
}

// Button order and separators count in the comparison, the caption does not. A null pointer or a
// bar of another class makes the cast null and the answer false.
bool CSystemToolBarContainer::IsSameAs(ISystemBar* other) {
  auto* same = dynamic_cast<CSystemToolBarContainer*>(other);
  return same && same->buttons_ == buttons_ && same->bitmap_ == bitmap_;
}

}  // namespace vorn::debugger
