/*
 * Keeps the main window's standard, alignment and text format bars in step with the active
 * document template. FillTemplateBars gives each template containers for its bar slots, and
 * ShowTemplateToolBars compares the old template's slots with the new one's and shows or hides
 * bars through ShowBarWindow. Showing a container leads to CSystemToolBar::SetButtons, which
 * creates the bar's window on first use, refills its buttons and then places it from the stored
 * settings. Templates share the bar objects, so switching mostly changes buttons rather than
 * windows. CurrentBarTemplate remembers whose bars are up, barOverride briefly replaces the stored
 * visibility, and DestroyTemplateBars takes everything down at the end.
 */
#include "app/tool_bars.h"

#include <cstdio>
#include <map>
#include <utility>

#include "app/document_templates.h"
#include "app/mdi_child.h"
#include "host/framework/command_ids.h"
#include "host/framework/document.h"
#include "host/framework/view.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/framework/bar_placement.h"
#include "host/framework/dock_context.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/back_end.h"
#include "host/os/common_controls.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "app/status_bar.h"
#include "app/system_edit.h"
#include "app/tool_container.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr UINT kStandardCaption = 31265, kAlignCaption = 34280, kFormatCaption = 34281;
constexpr UINT kAlignBitmap = 1025, kFormatBitmap = 1026;
// Added to a bar's bitmap number when large buttons are set: 1025 becomes 1055.
constexpr UINT kLargeBitmapOffset = 30;
constexpr SIZE kSmallButton{23, 21}, kSmallImage{16, 15}, kLargeButton{31, 29}, kLargeImage{24, 23};
constexpr int kFloatBorder = 4;      // a floating frame's edges around the bar
constexpr int kFirstFloatOffset = 10;  // from the MDI client's corner
constexpr UINT kToolBarWindowId = 0xE800;

// The index in this array is the side number kept in the settings, so the order must not change:
// reordering it would move docked bars to other edges.
const UINT kDockBars[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};

// A side outside 0 to 3 falls back to the top dock bar, so a bad stored value still gives a place
// to dock.
UINT DockBarOfSide(int side) { return side >= 0 && side < 4 ? kDockBars[side] : AFX_IDW_DOCKBAR_TOP; }

// A rectangle equal to the default one counts as nothing stored, and placement then picks its own
// spot.
bool IsEmpty(const SettingRect& r) { return r == SettingRect{}; }

// Returns null while there is no application or main window, or when the main window is not a
// frame; callers have to test for it.
CFrameWnd* MainFrame() {
  CWinApp* app = CurrentWinApp();
  return app && app->mainWindow && app->mainWindow->IsKindOf(VORN_RUNTIME_CLASS(CFrameWnd))
             ? static_cast<CFrameWnd*>(app->mainWindow)
             : nullptr;
}

// The settings of one bar: visible, floating, dock side and rectangle.
struct BarKeys {
  int32_t (*visible)();
  void (*setVisible)(int32_t);
  int32_t (*floating)();
  void (*setFloating)(int32_t);
  int32_t (*side)();
  void (*setSide)(int32_t);
  SettingRect (*position)();
  void (*setPosition)(const SettingRect&);
};

// Forwards each setting straight to the functions in its key table and caches nothing, so a
// changed setting is seen at the next read.
class CSettingsToolBar : public CSystemToolBar {
 public:
  explicit CSettingsToolBar(const BarKeys& keys) : keys_(keys) {}
  bool GetVisibleSetting() override { return keys_.visible() != 0; }
  void SetVisibleSetting(bool visible) override { keys_.setVisible(visible); }
  bool GetFloatSetting() override { return keys_.floating() != 0; }
  void SetFloatSetting(bool floating) override { keys_.setFloating(floating); }
  int GetDockSide() override { return keys_.side(); }
  void SetDockSide(int side) override { keys_.setSide(side); }
  SettingRect GetPosition() override { return keys_.position(); }
  void SetPosition(const SettingRect& rect) override { keys_.setPosition(rect); }

 private:
  // Held by reference: the table has to outlive the bar, which the namespace-level tables below
  // do.
  const BarKeys& keys_;
};

const BarKeys kStandardKeys{GetToolbarsStandard,      SetToolbarsStandard,      GetToolbarsStandardFloat,
                            SetToolbarsStandardFloat, GetToolbarsStandardStyle, SetToolbarsStandardStyle,
                            GetToolbarsStandardPosition, SetToolbarsStandardPosition};
const BarKeys kAlignKeys{GetToolbarsAlignment,      SetToolbarsAlignment,      GetToolbarsAlignmentFloat,
                         SetToolbarsAlignmentFloat, GetToolbarsAlignmentStyle, SetToolbarsAlignmentStyle,
                         GetToolbarsAlignmentPosition, SetToolbarsAlignmentPosition};

class CStandardToolBar : public CSettingsToolBar {
 public:
  CStandardToolBar() : CSettingsToolBar(kStandardKeys) {}
};

// Keeps the availability the designers give it (made available).
class CAlignToolBar : public CSettingsToolBar {
 public:
  CAlignToolBar() : CSettingsToolBar(kAlignKeys) {}
  int IsAvailable() override { return available_; }
  // A call with store false leaves the availability as it was.
  void SetAvailable(int value, bool store) override {
    if (store) available_ = value;
  }

 private:
  int available_ = 1;
};

// Handing out the slot by reference lets StandardToolBar fill it on demand and DestroyTemplateBars
// empty it again; a later call to StandardToolBar would then make a new bar.
std::unique_ptr<CSystemToolBar>& StandardSlot() {
  static std::unique_ptr<CSystemToolBar> bar;
  return bar;
}
std::unique_ptr<CSystemToolBar>& AlignSlot() {
  static std::unique_ptr<CSystemToolBar> bar;
  return bar;
}

using Buttons = std::vector<UINT>;
const Buttons kCutCopyPaste{kEditCut, kEditCopy, kEditPaste};

// Concatenates the lists in order and keeps zeros and duplicates as they are, so each part has to
// bring its own zeros at the joins.
Buttons Join(std::initializer_list<Buttons> parts) {
  Buttons all;
  for (const Buttons& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const Buttons kFormWindowTail{2151, 2152, 2155, 2156, 0, 2160, 0, 2163, 2164, 0, 3172, 3170, 3171, 3173, 0, 2301};

// (resource, bitmap) -> buttons of the standard tool bar.
const std::map<std::pair<UINT, UINT>, Buttons>& StandardButtonTable() {
  // Ends with a zero, so the lists that follow it start directly with their own first button. For
  // {1116, 1013} the result is 2016, 2015, 2018, 2030, 0, the three edit commands, 0, 2301.
  static const Buttons designerHead = Join({{2016, 2015, 2018, 2030, 0}, kCutCopyPaste, {0}});
  // Used for two keys, each of which gets its own copy in the table.
  static const Buttons formWindow =
      Join({{2016, 2015, 2030, 0}, kCutCopyPaste, {0, 2561, 2562, 0, 2150}, kFormWindowTail});
  static const std::map<std::pair<UINT, UINT>, Buttons> table{
      {{1100, 1000}, {2016, 2015, 0, 2301}},
      {{1102, 1001}, Join({{2016, 2015, 2030, 0}, kCutCopyPaste, {0, 2091, 0, 2301}})},
      {{1104, 1002}, Join({{2016, 2015, 0, 2452, 2450, 0}, kCutCopyPaste, {0, 2425, 2426, 2427, 0, 2301}})},
      {{1106, 1003},
       Join({{2016, 2015, 2026, 0, 2452, 2450, 0}, kCutCopyPaste, {0, 2530, 2531, 2532, 2533, 0, 2500, 0, 2301}})},
      {{1108, 1010}, Join({designerHead, {2561, 2562, 0, 2563, 2564, 0, 2571, 2572, 0, 2611, 2610, 2613, 2612, 0, 2301}})},
      {{1108, 1021}, formWindow},
      {{1110, 1011}, Join({designerHead, {2640, 2641, 0, 2301}})},
      {{1112, 1011}, Join({designerHead, {2642, 2643, 0, 2301}})},
      {{1114, 1012}, Join({designerHead, {4220, 4223, 0, 2301}})},
      {{1116, 1013}, Join({designerHead, {2301}})},
      {{1118, 1014}, Join({designerHead, {3104, 3102, 0, 2900, 0, 2301}})},
      {{1122, 1016}, Join({designerHead, {3101, 3103, 0, 3011, 3012, 3013, 0, 2301}})},
      {{1126, 1021}, formWindow},
      {{1127, 1020}, Join({{2016, 2015, 2030, 0}, kCutCopyPaste, {0, 3101, 3103, 0, 3105, 3106, 3107, 0}, kFormWindowTail})},
      {{1128, 1020}, Join({{2016, 2015, 2030, 0}, kCutCopyPaste, {0, 3104, 3102, 0, 3105, 3106, 3107, 0}, kFormWindowTail})},
      {{1129, 1015}, Join({designerHead, {2061, 2062, 2063, 0, 2091, 0, 2452, 2455, 0, 2301}})},
      {{1130, 1022}, {2016, 2015, 2030, 0, 2640, 2641, 0, 2122, 2120, 2121, 0, 2301}},
      {{1131, 1022}, {2016, 2015, 2030, 0, 2642, 2643, 0, 2122, 2120, 2121, 0, 2301}},
      {{1132, 1023}, {2016, 2015, 2030, 0, kEditPaste, 0, 2301}},
  };
  return table;
}

const Buttons kAlignButtons{2580, 2581, 2582, 2583, 2586, 2588, 2590, 2591, 2592, 2593};
// The format bar: the places of its four lists (style, font, size, colour),
// then bold, italic, underline, the three alignments, the numbered and the
// bulleted list, outdent and indent.
const Buttons kFormatButtons{2700, 0,    2701, 0, 2702, 0,    2703, 0,    2750, 2751, 2752,
                             0,    2780, 2781, 2782, 0,    2720, 2721, 0,    2745, 2746};

// The designers' templates (of forms, reports, labels and data modules) carry the alignment bar.
bool HasAlignBar(UINT bitmap) { return bitmap == 1010 || bitmap == 1011 || bitmap == 1013; }
// The form, report and label designers and the running forms' own
// templates carry the format bar.
bool HasFormatBar(const CEnvironmentTemplate& t) {
  return t.toolBarId == 1010 || t.toolBarId == 1011 || t.resourceId == 1126 || t.resourceId == 1127 ||
         t.resourceId == 1128;
}

// Null until RegisterFormatBar is called; code that needs the format bar tests this first.
FormatBarMaker& RegisteredFormatBar() {
  static FormatBarMaker maker = nullptr;
  return maker;
}
// Returns the bar as its base type, giving it the same signature as StandardToolBar and
// AlignToolBar for use in a container.
CSystemToolBar* FormatBarOfContainer() { return FormatToolBar(); }

// The speedBar property's word over every bar while it lays them out.
struct VisibilityOverride {
  bool on = false;
  bool value = false;
};
VisibilityOverride barOverride;
int speedBarState = -1;  // -1: not known yet
// The speedBar property showed or hid the bars whatever their settings: what
// shows then is not what the user chose, so it is not stored.
bool speedBarSet = false;

// Availability is required even under the override, so the speedBar property cannot bring up a bar
// that is unavailable.
bool ShowRuleHolds(ISystemBar* bar) {
  return (barOverride.on ? barOverride.value : bar->GetVisibleSetting()) && bar->IsAvailable();
}

// Shows or hides one bar, either docked or floating in the main frame or inside its own container
// window. The caller's result is written only when showing; hiding leaves it alone. Visibility
// settings are not touched here, so callers that want the choice remembered store it themselves.
void ShowBarWindow(ISystemBar* bar, bool show, ISystemBar* neighbour, bool& result) {
  CControlBar* window = bar->GetBarWindow();
  CFrameWnd* frame = MainFrame();
  if (!show) {
    // Only a container that is visible now is hidden, which also avoids a needless redraw of the
    // menu bar.
    if (CFrameWnd* container = bar->GetContainerWindow(); container && container->hwnd && IsWindowVisible(container->hwnd)) {
      container->ShowWindow(SW_HIDE);
      if (frame) DrawMenuBar(frame->hwnd);
    }
    if (window && window->hwnd && window->IsVisible() && frame) frame->ShowControlBar(window, false, false);
    return;
  }
  if (window && window->hwnd) window->EnableDocking(bar->GetDockingStyle());
  // A bar going into a container leaves the frame first, its place kept.
  if (!bar->IsFrameMode() && !bar->GetContainerWindow() && window && window->hwnd && window->IsVisible()) {
    // Has to come before the hide: SaveBarPlacement stores the rectangle only while the bar is
    // visible.
    SaveBarPlacement(bar);
    if (frame) frame->ShowControlBar(window, false, false);
  }
  // Show may create the window, which is why the handle is tested again after it and not only
  // before.
  result = bar->Show(neighbour);
  if (!result || !frame || !window || !window->hwnd) return;
  if (bar->IsFrameMode()) {
    frame->ShowControlBar(window, true, false);
  } else if (PutBarIntoContainer(bar)) {
    DrawMenuBar(frame->hwnd);
  }
}

}  // namespace

const MessageMapEntry CSystemToolBar::messageEntries[] = {
    VORN_MESSAGE(WM_WINDOWPOSCHANGING, CSystemToolBar::OnPositionChanging),
    VORN_MESSAGE(WM_WINDOWPOSCHANGED, CSystemToolBar::OnPositionChanged),
    VORN_MESSAGE(WM_CONTEXTMENU, CSystemToolBar::OnContextMenu),
};
const MessageMap CSystemToolBar::messageMap{"CSystemToolBar", &CToolBar::messageMap, CSystemToolBar::messageEntries};

// A flat bar draws no background of its own: where it was is erased before
// it moves and its edges are drawn again after.
LRESULT CSystemToolBar::OnPositionChanging(WPARAM, LPARAM lParam) {
  // At this point the window is still at its old place, so GetWindowRect gives the area that is
  // about to be uncovered. Once the move is done that rectangle could no longer be asked for.
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
  if ((GetStyle() & TBSTYLE_FLAT) && pos && !(pos->flags & SWP_NOMOVE)) {
    if (CWnd* parent = GetParent()) {
      RECT rect;
      GetWindowRect(&rect);
      // Turns the screen rectangle into the parent's client coordinates, which InvalidateRect
      // expects; a null source window means the screen.
      MapWindowPoints(nullptr, parent->hwnd, reinterpret_cast<POINT*>(&rect), 2);
      parent->InvalidateRect(&rect, true);
    }
  }
  return Default();
}

LRESULT CSystemToolBar::OnPositionChanged(WPARAM, LPARAM lParam) {
  // The default handling runs first so that the redraw below sees the bar in its final state.
  const LRESULT result = Default();
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
  if ((GetStyle() & TBSTYLE_FLAT) && pos && !(pos->flags & SWP_NOMOVE))
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  return result;
}

// The bars' own menu at the pointer; its commands are the main window's.
LRESULT CSystemToolBar::OnContextMenu(WPARAM, LPARAM lParam) {
  // The message carries screen coordinates packed in lParam. With a null owner the main window
  // owns the menu, and since no command is asked back, the choice reaches that window as an
  // ordinary command message.
  ShowPopupMenuPacked(lParam, kToolBarMenu, nullptr, false);
  return 0;
}

// Makes the window only; it gets its buttons and its place later. Fails when there is no main
// frame yet.
bool CSystemToolBar::CreateInFrame(CSystemToolBar* bar) {
  CFrameWnd* frame = MainFrame();
  if (!frame || !bar) return false;
  if (!bar->CreateEx(frame, 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, kToolBarWindowId))
    return false;
  bar->SetBarStyle(bar->GetBarStyle() | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  bar->EnableDocking(CBRS_ALIGN_ANY);
  return true;
}

// Chooses the first place of a new bar. A stored rectangle wins, floating or docked as the setting
// says; without one, a floating bar goes near the MDI client's corner, a docked one goes beside
// its neighbour, and with no neighbour it goes to the dock bar of its stored side.
void CSystemToolBar::PlaceInitially(CSystemToolBar* neighbour) {
  CFrameWnd* frame = GetDockingFrame();
  if (!frame) frame = MainFrame();
  if (!frame) return;
  EnableDocking(CBRS_ALIGN_ANY);
  const UINT dockBar = DockBarOfSide(GetDockSide());
  const SettingRect stored = GetPosition();
  if (!IsEmpty(stored)) {
    // A rectangle of no size (a value with numbers missing) takes the bar's own.
    const RECT rect = WithBarSize(RECT{stored.left, stored.top, stored.right, stored.bottom},
                                  CalcFixedLayout(false, true));
    // The stored rectangle is the floating frame's: the bar inside is narrower by its edges.
    floatingWidth = rect.right - rect.left - kFloatBorder;
    if (GetFloatSetting()) {
      // A position kept from a larger or rearranged screen could lie out of reach, so it is
      // brought into the work area first.
      const RECT kept = ClampToWorkArea(rect, WorkArea());
      frame->FloatControlBar(this, POINT{kept.left, kept.top}, CBRS_ALIGN_TOP);
      // Remembers the side for a bar that starts out floating; SaveBarPlacement reads it back from
      // here, so the stored side survives a session in which the bar was never docked.
      if (dockContext) dockContext->lastDockBarId = dockBar;
    } else {
      frame->DockControlBar(this, dockBar, &rect);
    }
  } else if (GetFloatSetting()) {
    POINT at{0, 0};
    if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame); mdi && mdi->mdiClient) {
      RECT client;
      vorn::GetWindowRect(mdi->mdiClient, &client);
      at = POINT{client.left, client.top};
    }
    frame->FloatControlBar(this, POINT{at.x + kFirstFloatOffset, at.y + kFirstFloatOffset}, CBRS_ALIGN_TOP);
  } else if (neighbour && neighbour->hwnd) {
    // One pixel to the right of the neighbour, on its dock bar.
    RECT beside;
    neighbour->GetWindowRect(&beside);
    OffsetRect(&beside, 1, 0);
    // The neighbour's actual dock bar takes precedence over this bar's stored side, otherwise the
    // two could end up on different edges.
    const UINT side = neighbour->dockBar ? static_cast<UINT>(neighbour->dockBar->GetDlgCtrlID()) : dockBar;
    frame->DockControlBar(this, side, &beside);
  } else {
    frame->DockControlBar(this, dockBar, nullptr);
  }
}

// Returned by reference so that other code can turn flat bars off for all tool bars; the user's
// flat setting then has no effect when buttons are next set.
bool& FlatToolBarsAvailable() {
  static bool available = true;
  return available;
}

// Fills the bar with a template's buttons, creating and placing its window if there is none yet.
// It also runs again on a live window, when the template changes or the bars are refreshed, and
// rereads the size, tooltip and flat settings each time, so changes to those take effect without
// recreating the bar. Returns false as soon as a required step fails.
bool CSystemToolBar::SetButtons(CSystemToolBar* neighbour, const UINT* buttons, int count, UINT bitmap,
                                UINT caption) {
  // Noted before the window is created, because only a bar made in this call is placed below; an
  // existing one stays where the user put it.
  const bool made = !hwnd;
  if (made && !CreateInFrame(this)) return false;
  if (!CToolBar::SetButtons(buttons, count)) return false;
  const std::u16string_view title = ResourceString(caption);
  if (title.empty()) return false;
  const std::u16string text(title);
  SetWindowText(text);
  const bool large = GetToolbarsLargeButtons() != 0;
  SetSizes(large ? kLargeButton : kSmallButton, large ? kLargeImage : kSmallImage);
  const UINT picture = large ? bitmap + kLargeBitmapOffset : bitmap;
  // A missing picture is only reported: the bar goes on working with blank buttons.
  if (!LoadBitmap(picture)) std::fprintf(stderr, "tool bar bitmap %u is missing: its buttons have no pictures\n", picture);
  // Lets a derived bar finish its own setup once buttons and pictures are in; a false result stops
  // the styles and placement that follow.
  if (!OnButtonsSet()) return false;
  const DWORD barStyle = GetBarStyle();
  // The tooltip flag is cleared as well as set, so switching the setting off also reaches a bar
  // that had it on.
  SetBarStyle(GetToolbarsShowTooltips() ? barStyle | CBRS_TOOLTIPS : barStyle & ~CBRS_TOOLTIPS);
  const DWORD style = GetStyle();
  SetWindowLongW(hwnd, GWL_STYLE,
                 static_cast<LONG>(FlatToolBarsAvailable() && GetToolbarsFlatButtons() ? style | TBSTYLE_FLAT
                                                                                       : style & ~TBSTYLE_FLAT));
  // Placed once its buttons give it its own size, which a stored
  // rectangle of no size falls back on.
  if (made) PlaceInitially(neighbour);
  // A floating bar sits in a small frame with its own title, which needs the caption too.
  if (IsFloating())
    if (CWnd* floatingFrame = GetTopLevelParent()) floatingFrame->SetWindowText(text);
  Invalidate();
  return true;
}

// Creates the bar object on first use, but not its window; hwnd stays null until SetButtons runs.
CSystemToolBar* StandardToolBar() {
  if (!StandardSlot()) StandardSlot() = std::make_unique<CStandardToolBar>();
  return StandardSlot().get();
}

CSystemToolBar* AlignToolBar() {
  if (!AlignSlot()) AlignSlot() = std::make_unique<CAlignToolBar>();
  return AlignSlot().get();
}

// Null means the pair has no standard bar; FillTemplateBars then leaves slot 0 empty.
const std::vector<UINT>* StandardToolBarButtons(UINT resourceId, UINT bitmap) {
  const auto& table = StandardButtonTable();
  const auto found = table.find({resourceId, bitmap});
  return found == table.end() ? nullptr : &found->second;
}

bool CSystemToolBarContainer::Show(ISystemBar* neighbour) {
  auto* near = neighbour ? dynamic_cast<CSystemToolBar*>(neighbour->GetBarWindow()) : nullptr;
  CSystemToolBar* bar = bar_();
  // True here means the window existed before this call.
  const bool made = bar->hwnd != nullptr;
  if (!bar->SetButtons(near, buttons_.data(), static_cast<int>(buttons_.size()), bitmap_, caption_)) return false;
  // SetButtons has just created and placed the window, so ApplyControlBarPlacement must not run
  // the first placement a second time.
  if (!made) placed = true;
  return true;
}

// Compares the address of the button list, not its contents: two lists with equal numbers count as
// different bars, and the buttons are then set again.
bool CSystemToolBarContainer::IsSameBar(ISystemBar* other) {
  auto* same = dynamic_cast<CSystemToolBarContainer*>(other);
  return same && &same->buttons_ == &buttons_ && same->bitmap_ == bitmap_;
}

// Fills only slots that are still empty, so it can be called repeatedly for one template;
// RegisterFormatBar relies on that to add the format bar to templates that already have their
// other bars.
void FillTemplateBars(CEnvironmentTemplate& t) {
  if (const Buttons* buttons = StandardToolBarButtons(t.resourceId, t.toolBarId); buttons && !t.bars[0])
    t.bars[0] = new CSystemToolBarContainer(StandardToolBar, *buttons, t.toolBarId, kStandardCaption);
  if (HasAlignBar(t.toolBarId) && !t.bars[1])
    t.bars[1] = new CSystemToolBarContainer(AlignToolBar, kAlignButtons, kAlignBitmap, kAlignCaption);
  if (HasFormatBar(t) && RegisteredFormatBar() && !t.bars[2])
    t.bars[2] = new CSystemToolBarContainer(FormatBarOfContainer, kFormatButtons, kFormatBitmap, kFormatCaption);
}

// ---- the text format bar ----

bool CTextFormatBar::GetVisibleSetting() { return GetToolbarsFormat() != 0; }
void CTextFormatBar::SetVisibleSetting(bool visible) {
  // With no window attached the bar is hidden because nothing needs it, not because the user
  // closed it. A stored "visible" is therefore kept, and the bar returns with the next window that
  // wants it.
  if (!visible && !attached_ && GetToolbarsFormat()) visible = true;
  SetToolbarsFormat(visible);
}
bool CTextFormatBar::GetFloatSetting() { return GetToolbarsFormatFloat() != 0; }
void CTextFormatBar::SetFloatSetting(bool floating) { SetToolbarsFormatFloat(floating); }
int CTextFormatBar::GetDockSide() { return GetToolbarsFormatStyle(); }
void CTextFormatBar::SetDockSide(int side) { SetToolbarsFormatStyle(side); }
void CTextFormatBar::SetPosition(const SettingRect& rect) { SetToolbarsFormatPosition(rect); }

// Makes up a position when none is stored and writes it back, so later reads return the same one.
// The default sits in the lower half of the main window near its right edge: for a frame from (0,
// 0) to (1000, 600) it is left 840, top 300, right 980, bottom 600. Without a frame the empty
// rectangle is returned and nothing is stored.
SettingRect CTextFormatBar::GetPosition() {
  SettingRect stored = GetToolbarsFormatPosition();
  if (!IsEmpty(stored)) return stored;
  CFrameWnd* frame = MainFrame();
  if (!frame || !frame->hwnd) return stored;
  constexpr int kDefaultWidth = 140, kInsideRight = 20;
  RECT r;
  frame->GetWindowRect(&r);
  stored = SettingRect{r.right - kInsideRight - kDefaultWidth, r.top + (r.bottom - r.top) / 2, r.right - kInsideRight,
                       r.bottom};
  SetToolbarsFormatPosition(stored);
  return stored;
}

void CTextFormatBar::AttachWindow(CWnd* window, bool detach) {
  // On detaching, a bar that should show but does not was closed while its window was attached, so
  // the setting is turned off. This has to be judged before attached_ is replaced.
  if (detach && attached_ && GetToolbarsFormat() && !(hwnd && IsVisible())) SetToolbarsFormat(0);
  attached_ = window;
}

// Templates that were filled before the maker was known have no format bar yet, so each one
// present is filled again.
void RegisterFormatBar(FormatBarMaker maker) {
  RegisteredFormatBar() = maker;
  if (CWinApp* app = CurrentWinApp())
    for (CommandTarget* target : app->documentTemplates)
      if (auto* t = dynamic_cast<CEnvironmentTemplate*>(target)) FillTemplateBars(*t);
}

CTextFormatBar* FormatToolBar() { return RegisteredFormatBar() ? RegisteredFormatBar()() : nullptr; }

// Returns the container from the first template that has slot 2 filled, without checking whether
// its window exists.
ISystemBar* FormatToolBarIfOpen() { return FindToolBarInTemplates(2); }

namespace {
DesignerBarsFiller& RegisteredDesignerBarsFiller() {
  static DesignerBarsFiller filler = nullptr;
  return filler;
}
}  // namespace

// As with the format bar, templates that already exist are served at once; those added later
// depend on a call to FillDesignerBars.
void RegisterDesignerBarsFiller(DesignerBarsFiller filler) {
  RegisteredDesignerBarsFiller() = filler;
  if (CWinApp* app = CurrentWinApp())
    for (CommandTarget* target : app->documentTemplates)
      if (auto* t = dynamic_cast<CEnvironmentTemplate*>(target)) FillDesignerBars(*t);
}

void FillDesignerBars(CEnvironmentTemplate& t) {
  if (t.designerKind && RegisteredDesignerBarsFiller()) RegisteredDesignerBarsFiller()(t);
}

// The template used when a frame has no document template of its own, or when no child window is
// active.
CEnvironmentTemplate*& DefaultBarTemplate() {
  static CEnvironmentTemplate* t = nullptr;
  return t;
}

// The template whose bars were laid out last. It may lag behind the active window during
// activation, because ShowTemplateToolBars updates it only after all slots are done.
CEnvironmentTemplate*& CurrentBarTemplate() {
  static CEnvironmentTemplate* current = nullptr;
  return current;
}

// Lays out the bars of a template slot by slot. With switching set and an earlier template known,
// it makes only the changes needed between the two; otherwise it applies the show rule afresh to
// each bar of the template.
bool ShowTemplateToolBars(CEnvironmentTemplate* t, bool switching) {
  if (!t) return false;
  CEnvironmentTemplate* old = CurrentBarTemplate();
  bool result = true;
  for (int slot = 0; slot < kTemplateBarSlots; ++slot) {
    ISystemBar* p = t->bars[slot];
    // Null when the template is unchanged, so the slot is then treated as if nothing had been
    // there before.
    ISystemBar* r = old && old != t ? old->bars[slot] : nullptr;
    // The alignment bar goes beside the standard bar while that is docked at the top.
    ISystemBar* neighbour = nullptr;
    // Slot 0 has been handled earlier in this loop, so the test sees the standard bar as it stands
    // for the new template.
    if (slot == 1 && t->bars[0]) {
      CControlBar* standard = t->bars[0]->GetBarWindow();
      if (standard && standard->hwnd && standard->IsVisible() && !standard->IsFloating() && standard->dockBar &&
          standard->dockBar->GetDlgCtrlID() == static_cast<int>(AFX_IDW_DOCKBAR_TOP))
        neighbour = t->bars[0];
    }
    if (switching && old) {
      if (!p) {
        // The new template has nothing in this slot, so the old bar goes.
        if (r) ShowBarWindow(r, false, nullptr, result);
      } else if (r && r->GetBarWindow() != p->GetBarWindow()) {
        // Different windows compete for the slot: the old one is hidden before the new one is
        // shown.
        ShowBarWindow(r, false, nullptr, result);
        if (ShowRuleHolds(p)) ShowBarWindow(p, true, neighbour, result);
      } else if (r) {
        // Both templates use the same window. It is not hidden in between, which avoids flicker,
        // and it is shown again only if its buttons differ.
        if (!p->IsSameBar(r) && ShowRuleHolds(p)) ShowBarWindow(p, true, neighbour, result);
      } else if (ShowRuleHolds(p)) {
        ShowBarWindow(p, true, neighbour, result);
      }
    } else if (p) {
      ShowBarWindow(p, ShowRuleHolds(p), neighbour, result);
    }
  }
  // Set after the loop, which still needs the old template for its comparisons.
  CurrentBarTemplate() = t;
  // A designer's window stays above the containers of its bars.
  if (auto* main = dynamic_cast<CMDIFrameWnd*>(MainFrame()))
    if (auto* child = dynamic_cast<CSystemMDIChildWnd*>(main->MDIGetActive()); child && child->IsDesignWindow())
      vorn::SetWindowPos(child->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return result;
}

// Stores whether the bar floats, its side and its rectangle. A bar without a window is skipped, so
// stored values are not overwritten with nothing.
void SaveBarPlacement(ISystemBar* bar) {
  CControlBar* window = bar ? bar->GetBarWindow() : nullptr;
  if (!window || !window->hwnd) return;
  const bool floating = window->IsFloating();
  bar->SetFloatSetting(floating);
  // A floating bar has no dock bar of its own, so the one it was last docked on is stored. An id
  // of 0 or one that is not in kDockBars ends up as side 0, the top.
  UINT last = floating ? (window->dockContext ? window->dockContext->lastDockBarId : 0)
                       : (window->dockBar ? static_cast<UINT>(window->dockBar->GetDlgCtrlID()) : 0);
  int side = 0;
  for (int k = 0; k < 4; ++k)
    if (kDockBars[k] == last) side = k;
  bar->SetDockSide(side);
  // A hidden bar keeps its earlier stored rectangle.
  if (!window->IsVisible()) return;
  RECT rect;
  // For a floating bar the small frame around it is measured, which matches the edges
  // PlaceInitially subtracts again.
  CWnd* measured = floating ? window->GetTopLevelParent() : window;
  (measured ? measured : window)->GetWindowRect(&rect);
  bar->SetPosition(SettingRect{rect.left, rect.top, rect.right, rect.bottom});
}

void SaveTemplateBarPlacements(CEnvironmentTemplate* t) {
  if (t)
    for (ISystemBar* bar : t->bars) SaveBarPlacement(bar);
}

void SaveTemplateToolBarStates(CEnvironmentTemplate* t) {
  // Both tests matter: barOverride covers the layout while it runs, speedBarSet the time after it,
  // when the bars still show what the property chose.
  if (!t || barOverride.on || speedBarSet) return;
  for (ISystemBar* bar : t->bars) {
    // Bars in a container are left out; only those in the main frame have their window state
    // stored as the setting.
    CControlBar* window = bar && bar->IsFrameMode() ? bar->GetBarWindow() : nullptr;
    if (window && window->hwnd) bar->SetVisibleSetting(window->IsVisible());
  }
}

// Gives the template's bars to a window, or takes them back. Unbinding touches only bars that the
// given window still owns, so a window closing late does not take them from the one that has bound
// them since.
void BindToolBarsToWindow(CEnvironmentTemplate* t, IToolBarOwner* owner, bool unbind) {
  if (!t || !owner) return;
  for (ISystemBar* bar : t->bars) {
    if (!bar) continue;
    if (!unbind) {
      bar->SetOwner(owner);
    } else if (bar->GetOwner() == owner) {
      bar->SetOwner(nullptr);
      if (CFrameWnd* container = bar->GetContainerWindow()) CloseContainerWindow(container);
    }
  }
}

// Moves an existing bar to where its mode and settings say: into a container, or back into the
// main frame. It creates no window, and does nothing if there is none.
void ApplyControlBarPlacement(ISystemBar* bar, ISystemBar* neighbour) {
  CControlBar* window = bar ? bar->GetBarWindow() : nullptr;
  CFrameWnd* frame = MainFrame();
  if (!window || !window->hwnd || !frame) return;
  if (!bar->IsFrameMode()) {
    PutBarIntoContainer(bar);
    return;
  }
  // The container is closed before the bar is docked or floated in the frame.
  if (CFrameWnd* container = bar->GetContainerWindow()) CloseContainerWindow(container);
  window->EnableDocking(bar->GetDockingStyle());
  const UINT dockBar = DockBarOfSide(bar->GetDockSide());
  if (bar->placed) {
    // A placed bar that is neither set to float nor barred from docking needs no move.
    if (!bar->GetFloatSetting() && bar->IsDockable()) return;
    // Floats again where it is, kept in the work area.
    RECT rect;
    CWnd* measured = window->IsFloating() ? window->GetTopLevelParent() : window;
    (measured ? measured : window)->GetWindowRect(&rect);
    const RECT kept = ClampToWorkArea(rect, WorkArea());
    frame->FloatControlBar(window, POINT{kept.left, kept.top}, CBRS_ALIGN_TOP);
    if (window->dockContext) window->dockContext->lastDockBarId = dockBar;
    return;
  }
  // Tool bars use their own first placement, which knows about neighbours; other control bars take
  // the simpler path below, with their stored rectangle or the dock bar of their side.
  if (auto* toolBar = dynamic_cast<CSystemToolBar*>(window)) {
    toolBar->PlaceInitially(neighbour ? dynamic_cast<CSystemToolBar*>(neighbour->GetBarWindow()) : nullptr);
  } else if (const SettingRect stored = bar->GetPosition(); !IsEmpty(stored)) {
    const RECT rect{stored.left, stored.top, stored.right, stored.bottom};
    if (bar->GetFloatSetting() || !bar->IsDockable()) {
      const RECT kept = ClampToWorkArea(rect, WorkArea());
      frame->FloatControlBar(window, POINT{kept.left, kept.top}, CBRS_ALIGN_TOP);
    } else {
      frame->DockControlBar(window, dockBar, &rect);
    }
  } else {
    frame->DockControlBar(window, dockBar, nullptr);
  }
  bar->placed = true;
}

// Goes by the stored setting rather than by what is on screen. An unavailable bar therefore
// changes its setting but stays hidden until it becomes available.
void ToggleControlBar(ISystemBar* bar) {
  if (!bar) return;
  const bool show = !bar->GetVisibleSetting();
  bar->SetVisibleSetting(show);
  bool result = true;
  ShowBarWindow(bar, show && bar->IsAvailable(), nullptr, result);
}

// Shows or hides without changing the stored setting, then makes the frame arrange its bars again
// at once.
void LayoutControlBars(ISystemBar* bar, bool show) {
  if (!bar) return;
  bool result = true;
  ShowBarWindow(bar, show && bar->IsAvailable(), nullptr, result);
  if (CFrameWnd* frame = MainFrame(); frame && frame->hwnd) frame->RecalcLayout();
}

void ToggleFormatBar() { ToggleControlBar(FormatToolBarIfOpen()); }

bool TemplateBarShows(int slot) {
  ISystemBar* bar = FindToolBarInTemplates(slot);
  CControlBar* window = bar ? bar->GetBarWindow() : nullptr;
  return window && window->hwnd && window->IsVisible();
}

// Called for a window that starts or stops needing the format bar; it updates the attachment and
// availability, then shows or hides the bar if the template concerned has it. A window giving the
// bar up detaches only itself: if another has attached since, that one stays attached.
void WantFormatBar(CWnd* window, bool wanted) {
  CTextFormatBar* bar = RegisteredFormatBar() ? FormatToolBar() : nullptr;
  if (!bar) return;
  if (wanted)
    bar->AttachWindow(window, false);
  else if (bar->GetAttachedWindow() == window)
    bar->AttachWindow(nullptr, false);
  bar->SetAvailable(wanted ? 1 : 0, true);
  // The active window's own template decides, also before its bars show.
  CEnvironmentTemplate* t = CurrentBarTemplate();
  auto* main = dynamic_cast<CMDIFrameWnd*>(MainFrame());
  // During activation CurrentBarTemplate may still be the previous window's, so an active MDI
  // child is asked for its own template.
  if (auto* frame = dynamic_cast<CFrameWnd*>(window); frame && main && main->MDIGetActive() == frame)
    t = GetTemplateOfFrame(frame);
  ISystemBar* slot = t ? t->bars[2] : nullptr;
  // The template has no format bar, or its slot holds another bar, so there is nothing to show or
  // hide.
  if (!slot || slot->GetBarWindow() != bar) return;
  // Shown only when it is to show and not shown already (its buttons are set once).
  const bool show = ShowRuleHolds(slot);
  if (show == (bar->hwnd && bar->IsVisible())) return;
  bool result = true;
  ShowBarWindow(slot, show, nullptr, result);
}

// Falls back to DefaultBarTemplate, which can itself be null, so callers still have to test the
// result.
CEnvironmentTemplate* GetTemplateOfFrame(CFrameWnd* frame) {
  CDocument* document = frame ? frame->GetActiveDocument() : nullptr;
  // A child frame being activated has no active view yet: its first pane tells.
  if (!document && frame)
    if (auto* pane = dynamic_cast<CView*>(frame->GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))))
      document = pane->GetDocument();
  auto* t = document ? dynamic_cast<CEnvironmentTemplate*>(document->GetDocTemplate()) : nullptr;
  return t ? t : DefaultBarTemplate();
}

CEnvironmentTemplate* GetActiveDocTemplate() {
  auto* main = dynamic_cast<CMDIFrameWnd*>(MainFrame());
  CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
  return child ? GetTemplateOfFrame(child) : DefaultBarTemplate();
}

// Prefers a separate top-level frame that is active over the MDI child. Frames with the tool
// window style are passed over, so activating one of those does not change which template counts
// as active.
CEnvironmentTemplate* GetActiveFrameTemplate() {
  CWinApp* app = CurrentWinApp();
  CWnd* active = CWnd::FromHandlePermanent(GetActiveWindow());
  if (active && app && active != app->mainWindow && active->IsFrameWnd() && !(active->GetExStyle() & WS_EX_TOOLWINDOW))
    return GetTemplateOfFrame(static_cast<CFrameWnd*>(active));
  return GetActiveDocTemplate();
}

void ApplyActiveTemplateStatusPanes() {
  CFrameWnd* frame = MainFrame();
  CEnvironmentTemplate* t = GetActiveDocTemplate();
  if (frame && t) SetTemplateStatusPanes(frame->GetStatusBar(), t->panes.data(), static_cast<int>(t->panes.size()));
}

// Returns 0 when there is no owner or the menu cannot be loaded. With returnCommand the result is
// the chosen command, 0 if the menu was dismissed; without it the command is sent to the owner and
// the result only tells success.
UINT ShowResourcePopupMenu(int x, int y, UINT menuId, CWnd* owner, bool returnCommand) {
  if (!owner) owner = CurrentWinApp() ? CurrentWinApp()->mainWindow : nullptr;
  if (!owner || !owner->hwnd) return 0;
  HMENU menu = LoadMenuW(CurrentResourceHandle(), MAKEINTRESOURCEW(menuId));
  if (!menu) return 0;
  UINT result = 0;
  if (HMENU popup = GetSubMenu(menu, 0))
    result = static_cast<UINT>(
        TrackPopupMenu(popup, TPM_RIGHTBUTTON | (returnCommand ? TPM_RETURNCMD : 0), x, y, 0, owner->hwnd, nullptr));
  // Destroys the submenu shown along with its parent, so popup needs no separate call.
  DestroyMenu(menu);
  return result;
}

UINT ShowPopupMenuPacked(LPARAM point, UINT menuId, CWnd* owner, bool returnCommand) {
  // The casts to short keep the sign: on a monitor left of the primary one, a low word of 0xFFF6
  // is x = -10, not 65526.
  return ShowResourcePopupMenu(static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)), menuId, owner,
                               returnCommand);
}

void ShowActiveTemplatePopupMenu(int x, int y) {
  if (CEnvironmentTemplate* t = GetActiveFrameTemplate())
    ShowResourcePopupMenu(x, y, t->resourceId + kTemplateMenuOffset, nullptr, false);
}

// Opens the menu at the centre of the focused window: for one from (100, 50) to (300, 150) that is
// (200, 100). An edit control is sent the context menu message instead, so it can show its own
// menu.
void ShowActiveTemplatePopupMenuAt() {
  HWND focus = GetFocus();
  if (!focus) return;
  RECT r;
  vorn::GetWindowRect(focus, &r);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  if (FocusClassIs(u"Edit"))
    SendMessageW(focus, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(focus), MAKELPARAM(x, y));
  else
    ShowActiveTemplatePopupMenu(x, y);
}

bool FocusClassIs(std::u16string_view className) { return WindowClassIs(GetFocus(), className); }

bool RefreshActiveToolBars() { return ShowTemplateToolBars(CurrentBarTemplate(), false); }

// Looks at the standard bar only the first time; the answer is then kept until SetSpeedBarState
// changes it or DestroyTemplateBars resets it.
bool SpeedBarState() {
  if (speedBarState < 0) {
    CSystemToolBar* standard = StandardToolBar();
    speedBarState = standard->hwnd && standard->IsVisible();
  }
  return speedBarState == 1;
}

bool SetSpeedBarState(bool visible) {
  speedBarState = visible;
  speedBarSet = true;
  // The override lasts just for the refresh. Left on, it would go on overruling the users'
  // settings at each later switch of template.
  barOverride = {true, visible};
  RefreshActiveToolBars();
  barOverride = {};
  return speedBarState == 1;
}

// Returns the first filled slot in template order, or null for a slot number out of range.
ISystemBar* FindToolBarInTemplates(int slot) {
  CWinApp* app = CurrentWinApp();
  if (!app || slot < 0 || slot >= kTemplateBarSlots) return nullptr;
  for (CommandTarget* target : app->documentTemplates)
    if (auto* t = dynamic_cast<CEnvironmentTemplate*>(target); t && t->bars[slot]) return t->bars[slot];
  return nullptr;
}

// Takes the bars down in order: first the templates' containers, which refer to the shared bars,
// then the pointers to templates, and last the bars and their windows.
void DestroyTemplateBars(CWinApp& app) {
  for (CommandTarget* target : app.documentTemplates)
    if (auto* t = dynamic_cast<CEnvironmentTemplate*>(target)) t->DeleteBars();
  // Windows that close after this show no bars any more.
  CurrentBarTemplate() = nullptr;
  DefaultBarTemplate() = nullptr;
  // Back to the starting values, so a later start measures the state again and stores visibility
  // as usual.
  speedBarState = -1;
  speedBarSet = false;
  for (auto* slot : {&StandardSlot(), &AlignSlot()}) {
    // The window may already have gone with the main frame, hence IsWindow. It is destroyed before
    // its object is deleted by the reset.
    if (*slot && (*slot)->hwnd && IsWindow((*slot)->hwnd)) (*slot)->DestroyWindow();
    slot->reset();
  }
  // The format bar is its maker's; its window goes with the frame.
  if (CTextFormatBar* format = RegisteredFormatBar() ? FormatToolBar() : nullptr) {
    if (format->hwnd && IsWindow(format->hwnd)) format->DestroyWindow();
    // Passing false for detach matters: with true, the bar now being windowless would be taken as
    // closed by the user and its setting turned off.
    format->AttachWindow(nullptr, false);
  }
}

}  // namespace vorn
