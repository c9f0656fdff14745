// The debugger's tool windows (Watch, Stack, Variables, Trace): control
// bars of the main frame that dock on any side or float, and remember in
// [Toolbars] of VORNDEBUG.INI whether they are shown, whether they float,
// where, on which side and whether they may dock. ISystemBar is what the
// frame asks of every bar alike; CPaletteBar the tool-window base with its
// placement (floating by default, cascaded by a quarter inch per cascade
// index from the main window's top-left corner; a stored rectangle wins)
// and its sizes (never below 200 x 100 floating; the child window fills it
// less 5 pixels on every side). ShowTemplateBars, StoreBarVisibility and
// StoreBarPlacements work on a template's seven bar slots.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "host/framework/control_bar.h"
#include "host/framework/frame_wnd.h"

namespace vorn::debugger {

// Dock sides as the settings keep them.
inline constexpr int32_t kDockTop = 0, kDockBottom = 1, kDockLeft = 2, kDockRight = 3;
// The alignment style and dock bar id of a side; 0 and 0 for another number.
DockSide DockBarOfSide(int32_t side);

class ISystemBar {
 public:
  virtual ~ISystemBar() = default;
  // Shows (creating the window when missing) or hides the bar; hiding
  // keeps its placement in the settings. False when the window could not
  // be made.
  virtual bool Show(bool show);
  virtual bool IsToolBar() = 0;
  virtual bool Create() = 0;
  virtual bool IsSameAs(ISystemBar* other) = 0;
  virtual CControlBar* GetBar() = 0;
  virtual bool IsShownSetting() = 0;
  virtual void SetShownSetting(bool shown) = 0;
  virtual int32_t GetDockSide() = 0;
  virtual void SetDockSide(int32_t side) = 0;
  virtual RECT GetPosition() = 0;
  virtual void SetPosition(const RECT& r) = 0;
  virtual bool IsFloatingSetting() = 0;
  virtual void SetFloatingSetting(bool floating) = 0;
  virtual UINT CaptionStringId() = 0;
  virtual DWORD DockingStyle() { return CBRS_ALIGN_ANY; }
  virtual bool IsDockable() = 0;
  virtual void SetDockable(bool dockable) = 0;
  virtual int CascadeIndex() = 0;

  // Inverts the shown setting and shows or hides the bar accordingly.
  bool Toggle();
  // Once, for a window just made: docked or floating where the settings say.
  void ApplyPlacement();
  // Docking on the bar's sides while it may dock, on none otherwise; with
  // `floatIfUndockable` a docked bar that may not dock is floated.
  void ApplyDocking(bool floatIfUndockable);
  RECT GetBarRect();
  int32_t GetCurrentDockSide();
  // Floating, side and rectangle into the settings.
  void SavePlacement();
  bool WindowExists();
  bool WindowVisible();

  CFrameWnd* frame = nullptr;  // the main frame
};

// Which tool window a palette bar is: its settings and its numbers.
enum class PaletteKind { Watch, Stack, Variables, Trace };

class CPaletteBar : public CControlBar, public ISystemBar {
  VORN_MESSAGE_MAP()

 public:
  CPaletteBar(PaletteKind kind, CFrameWnd* mainFrame);

  bool Show(bool show) override;
  bool IsToolBar() override { return false; }
  bool Create() override;
  bool IsSameAs(ISystemBar*) override { return true; }
  CControlBar* GetBar() override { return this; }
  bool IsShownSetting() override;
  void SetShownSetting(bool shown) override;
  int32_t GetDockSide() override;
  void SetDockSide(int32_t side) override;
  RECT GetPosition() override;
  void SetPosition(const RECT& r) override;
  bool IsFloatingSetting() override;
  void SetFloatingSetting(bool floating) override;
  UINT CaptionStringId() override;
  bool IsDockable() override;
  void SetDockable(bool dockable) override;
  int CascadeIndex() override;

  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  SIZE CalcDynamicLayout(int length, DWORD mode) override;

  // What a derived bar does after it was shown (fills itself).
  virtual void AfterShown() {}
  // Whether a label edit of the bar's panes is open.
  virtual bool IsEditing() const { return false; }

  // A pane of the bar (a tree or list filling it) lost the focus: a hidden
  // pane activates the main frame, and the focus goes back to the source
  // window once the move is done, unless it went to a tool window's pane,
  // stays in a label edit or left the main frame's windows (a dialog,
  // another program).
  void PaneLostFocus(HWND pane);
  // A left button press in a pane: the floating frame comes to the top.
  void PanePressed();
  // Gives the source window the focus (set by the frame's side).
  std::function<void()> focusSource;
  // Makes the bar's contents once the window is there; false fails the creation.
  virtual bool CreateContents() { return true; }

  PaletteKind kind;
  int preferredHeight = 100;
  int mruWidth = 200;
  CWnd* child = nullptr;  // fills the bar

 protected:
  bool CreateBarWindow();
  // The child laid out for a bar of the size.
  void LayoutChild(int cx, int cy);
  LRESULT OnSizeBar(WPARAM, LPARAM lParam);
  LRESULT OnCloseBar(WPARAM, LPARAM);
  LRESULT OnContextMenuBar(WPARAM, LPARAM lParam);
  LRESULT OnReturnFocus(WPARAM, LPARAM);
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The notifications of the bar's child controls; true when taken.
  virtual bool OnChildNotification(NMHDR*, LRESULT*) { return false; }

  bool placementPending_ = false;
};

// The bar slots of a document template (empty slots allowed).
using TemplateBars = std::array<ISystemBar*, 7>;
// Shows a template's bars. Switching from `previous`: a bar both hold
// stays as it is; bars only the old one holds are hidden; one window that
// both show through views of their own (the tool bar) takes the new view's
// buttons where it is. Re-applying:
// every bar's docking again and its shown setting.
bool ShowTemplateBars(const TemplateBars& bars, const TemplateBars* previous);
void StoreBarVisibility(const TemplateBars& bars);
void StoreBarPlacements(const TemplateBars& bars);

}  // namespace vorn::debugger
