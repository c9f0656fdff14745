// CControlBar: the base of the bars a frame lays out around its client
// (tool bars, the status bar, the dock bars that hold docked bars). A bar
// keeps its bar style (alignment, borders, tool tips, fly-by) apart from
// its window style, says how big it wants to be (CalcFixedLayout), runs
// its update handlers at idle (WM_IDLEUPDATECMDUI) against the frame it
// belongs to, and, once docking is enabled on it, drags and toggles
// between docked and floating through its dock context (a press or a
// double click outside its tools). The sides its CBRS_BORDER_* bits name
// carry an edge in its non-client area; docked on another side the edges
// turn with it, so the edge that faced the client still does.
#pragma once
#include <memory>

#include "host/framework/wnd.h"

namespace vorn {

class CDockBar;
class CDockContext;
class CFrameWnd;

// Bar styles (kept apart from the window style; the window style's word
// that carries them on creation is cleared of them).
inline constexpr DWORD CBRS_FLOATING = 0x0001, CBRS_SIZE_FIXED = 0x0002, CBRS_SIZE_DYNAMIC = 0x0004,
                       CBRS_HIDE_INPLACE = 0x0008, CBRS_TOOLTIPS = 0x0010, CBRS_FLYBY = 0x0020,
                       CBRS_FLOAT_MULTI = 0x0040, CBRS_BORDER_3D = 0x0080, CBRS_BORDER_LEFT = 0x0100,
                       CBRS_BORDER_TOP = 0x0200, CBRS_BORDER_RIGHT = 0x0400, CBRS_BORDER_BOTTOM = 0x0800,
                       CBRS_BORDER_ANY = 0x0F00, CBRS_ALIGN_LEFT = 0x1000, CBRS_ALIGN_TOP = 0x2000,
                       CBRS_ALIGN_RIGHT = 0x4000, CBRS_ALIGN_BOTTOM = 0x8000, CBRS_ALIGN_ANY = 0xF000,
                       CBRS_GRIPPER = 0x00400000, CBRS_ALL = 0x0040FFFF;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP,
                       CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT,
                       CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM,
                       CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;

// The ids of the bars: the standard tool bar and status bar (also the
// commands that show and hide them), the four dock bars of a frame and the
// dock bar inside a floating frame.
inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800, AFX_IDW_TOOLBAR = 0xE800, AFX_IDW_STATUS_BAR = 0xE801,
                      AFX_IDW_DOCKBAR_TOP = 0xE81B, AFX_IDW_DOCKBAR_LEFT = 0xE81C, AFX_IDW_DOCKBAR_RIGHT = 0xE81D,
                      AFX_IDW_DOCKBAR_BOTTOM = 0xE81E, AFX_IDW_DOCKBAR_FLOAT = 0xE81F,
                      AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
inline constexpr UINT ID_VIEW_TOOLBAR = 0xE800, ID_VIEW_STATUS_BAR = 0xE801, ID_SEPARATOR = 0;
// The message line's text when nothing else is shown.
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;
// To a frame: show string wParam (0: the text at lParam) in the message pane.
inline constexpr UINT WM_SETMESSAGESTRING = 0x0362;

// What CalcDynamicLayout is asked for.
inline constexpr DWORD LM_STRETCH = 0x01, LM_HORZ = 0x02, LM_MRUWIDTH = 0x04, LM_HORZDOCK = 0x08, LM_VERTDOCK = 0x10,
                       LM_LENGTHY = 0x20, LM_COMMIT = 0x40;

// `style` aligned at `align` (one CBRS_ALIGN_* side), its border bits
// turned from its old side to the new one.
DWORD BarStyleAlignedAt(DWORD style, DWORD align);

// The dock bars in the order a frame makes them and tries them.
struct DockSide {
  UINT dockBarId;
  DWORD align;
};
inline constexpr DockSide kDockSides[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT},
};

class CControlBar : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  CControlBar();
  ~CControlBar() override;

  DWORD GetBarStyle() const { return barStyle_; }
  // Changes the style; a bar that turns between rows and columns lays its
  // contents out again.
  void SetBarStyle(DWORD style);
  // The sides (CBRS_ALIGN_*) it may dock at; 0 makes it fixed where it is.
  void EnableDocking(DWORD style);
  DWORD GetDockingStyle() const { return dockStyle_; }
  bool IsHorizontal() const { return barStyle_ & CBRS_ORIENT_HORZ; }
  bool IsFloating() const;
  // Visible, or to be shown at the next layout.
  bool IsVisible() const;
  // How thick the edges are on each side: a line in the shadow colour on
  // each side the border bits name, with CBRS_BORDER_3D a highlight line
  // inside it; with CBRS_GRIPPER the gripper's room at the bar's start (left
  // of a row, top of a column). A floating bar has none: its frame is its edge.
  RECT BorderEdges() const;
  // The lines alone.
  RECT LineEdges() const;

  // The size the bar wants: the full length of the side when `stretch`,
  // laid out as a row when `horizontal`, else as a column.
  virtual SIZE CalcFixedLayout(bool stretch, bool horizontal);
  // The size for a given length along the bar (LM_ modes); a bar without
  // a layout of its own answers its fixed size.
  virtual SIZE CalcDynamicLayout(int length, DWORD mode);
  // After the frame placed the bar: what it holds follows.
  virtual void OnPlaced() {}
  // The user closed the floating frame the bar lives in: the bar is hidden.
  virtual void OnClosedByUser() {}
  // The update handlers of what the bar shows, against `target`.
  virtual void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler);
  // Whether the client point lies on one of the bar's own tools (a press
  // there is the tool's, never a drag).
  virtual bool HitsTool(POINT) const { return false; }
  // The frame whose bar this is (where it docks, and where its commands and
  // update handlers go).
  CFrameWnd* GetDockingFrame() const;

  // Shown or hidden at the next layout of its frame.
  void DelayShow(bool show);
  void ApplyDelayedShow();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CFrameWnd* dockSite = nullptr;  // the frame it belongs to
  CDockBar* dockBar = nullptr;    // the dock bar holding it (a floating frame's too)
  std::unique_ptr<CDockContext> dockContext;

 protected:
  // Makes the window: the bar style comes from `style`'s bar bits, the
  // window style is the rest with the control's own `controlStyle`.
  bool CreateBar(LPCWSTR className, DWORD style, CWnd* parent, UINT id, DWORD controlStyle = 0);
  virtual void OnBarStyleChange(DWORD oldStyle, DWORD newStyle);
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonDown(WPARAM, LPARAM lParam);
  LRESULT OnLButtonDblClk(WPARAM, LPARAM lParam);
  LRESULT OnNcCalcSize(WPARAM, LPARAM lParam);
  LRESULT OnNcPaint(WPARAM, LPARAM);

  DWORD barStyle_ = 0;
  DWORD dockStyle_ = 0;
  int pendingShow_ = -1;  // -1 none, 0 hide, 1 show
};

}  // namespace vorn
