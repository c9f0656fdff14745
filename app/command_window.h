// The two-pane command window: the input pane where lines are typed and
// run, the results pane that shows the screen output, and the 5-pixel
// separator between them that can be dragged. The split's direction and
// share, the window's position and its open, minimized and maximized states
// are kept in section CommandWindow of the settings file. Pane positions:
// 0 and 1 upper and lower panes, 2 and 3 left and right; an even position
// puts the input pane first; 4 leaves the panes where they are.
//
// The input pane is the source editor's command window when the editor
// registered its maker, the results pane the program's output window when
// the frame's wiring makes it (app/frame_wiring.h). Without them, the input
// pane is a multi-line edit whose Enter runs the caret's line, and the
// results pane a read-only multi-line edit without the edit's default
// limit that keeps the last kResultsPaneLimit characters of the screen
// output (the oldest lines go first).
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/mdi_child.h"
#include "app/text_pages.h"
#include "engine/services/output.h"
#include "host/framework/document.h"
#include "host/framework/view.h"
#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

inline constexpr int kSeparatorSize = 5;
inline constexpr size_t kResultsPaneLimit = 1000000;

// PaneRatio in percent as the split's share: above 0 and at most 100, else 0.5.
float PaneRatioOfPercent(int percent);
// PanePosition: 0 to 4, any other value 0.
int PanePositionOf(int value);
bool IsSideBySide(int position);  // positions 2 and 3

// Where the panes lie in a client area of `width` by `height`.
struct PaneRects {
  RECT input, separator, results;
};
PaneRects LayOutPanes(int position, float ratio, int width, int height);
// The share after the separator was dragged by `offset` pixels along the
// split in a client `size` pixels long: the first pane's size grown by the
// offset, kept within the view.
float DraggedRatio(float ratio, int size, int offset);
// The separator's five lines along its length: black, white, dark grey,
// light grey, black.
void PaintSeparator(HDC dc, const RECT& bar, bool sideBySide);

// Appends to a results pane's edit, the oldest lines dropped beyond the limit.
void AppendToResultsPane(HWND edit, std::u16string_view text, size_t limit = kResultsPaneLimit);

// Opens the command window through its template (1102), or brings the one
// that exists to the front; false when it cannot be made.
bool OpenCommandWindow();

// The message the focus pane gets when the frame is activated (wParam 1) or
// deactivated (0); activated, the input pane makes its work-area set current.
inline constexpr UINT kPaneActivationMessage = 4031;

// Ends the running state of the command window whose frame this is
// (nothing for any other window).
void EndCommandWindowRunningState(HWND frame, bool activate);

// The command window's frame while it exists (null otherwise).
HWND CommandWindowFrameHandle();
void SetCommandWindowFrameHandle(HWND frame);

// The settings of section CommandWindow (a setting out of range takes its default).
struct CommandWindowSettings {
  float ratio = 0.25f;
  int position = 0;
  bool open = false, maximized = false, minimized = true;
  RECT place{};  // empty: below the middle of the main frame's client area
};
CommandWindowSettings ReadCommandWindowSettings();
// Where the frame opens in the main frame's client `area`: the stored place
// moved within the area at its size; without one, below the area's middle,
// three quarters of its width wide.
RECT PlaceInWorkArea(const RECT& stored, const RECT& area);

// How a line typed into the input pane runs (the application's command
// runner unless a test gives another).
using CommandLineRunner = void (*)(std::u16string_view line);
void SetCommandLineRunner(CommandLineRunner runner);
// Runs a line of the input pane through the runner.
void RunCommandWindowLine(std::u16string_view line);

class CDualPaneView;
// The input pane's maker when the source editor provides it (registered by
// the editor at start-up): the pane made as a child of the view with the
// id, or null, when the stand-in edit is made instead.
using InputPaneMaker = HWND (*)(CDualPaneView* view, int id);
void SetInputPaneMaker(InputPaneMaker maker);

// An input pane that prints its own text (the source editor's command
// window): the two-pane frame's print steps go to it.
struct IPrintingPane {
  virtual ~IPrintingPane() = default;
  virtual bool PrintWindow(CWnd* owner, CTZWPrintInfo& info, bool dialogFlag) = 0;
  virtual void BeginPrinting(HDC dc, CTZWPrintInfo& info) = 0;
  virtual void PrepareDC(HDC dc, CTZWPrintInfo& info) = 0;
  virtual void PrintPage(HDC dc, CTZWPrintInfo& info) = 0;
  virtual void EndPrinting(HDC dc, CTZWPrintInfo& info) = 0;
};

// The separator bar: drags the split, a double click halves it.
class CSeparatorBarWnd : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  CSeparatorBarWnd(CDualPaneView* view, int position) : orientation(position), view_(view) {}
  const int orientation;  // the pane position it was made for

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnButtonDown(WPARAM, LPARAM);
  LRESULT OnButtonUp(WPARAM, LPARAM);
  LRESULT OnDoubleClick(WPARAM, LPARAM);
  CDualPaneView* view_;
  bool dragging_ = false;
};

class CDualPaneDoc : public CDocument {
  VORN_DECLARE_DYNCREATE(CDualPaneDoc)
};

// The view: the input pane, the results pane and the separator.
class CDualPaneView : public CView {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(CDualPaneView)

 public:
  CDualPaneView();
  ~CDualPaneView() override;
  void OnInitialUpdate() override;
  // 0 to 4; the separator is made again when the split turns.
  void SetPanePosition(int position);
  void LayOut();
  // The separator moved by `offset` pixels along the split (0: a double click, back to halves).
  void SeparatorDragged(int offset, bool halve);
  // Runs the caret's line of the input pane.
  void RunInputLine();
  // The input pane out of the way: the frame shrinks by it (unless
  // maximized) and the results pane fills the view; shown again, the frame
  // gets its place and state back.
  void HideInputPane();
  void ShowInputPane();
  // While a program started from the window runs, the frame shows the
  // results pane alone under the given title; ending it brings back both
  // panes and the window's own title (and, with `activate`, activates the
  // frame and gives the window the focus). Each does nothing out of turn.
  void BeginRunningState(std::u16string_view title);
  void EndRunningState(bool activate);
  // The pane that takes the focus: the results pane while the input pane is hidden.
  HWND FocusPane() const { return inputHidden ? resultsPane : inputPane; }
  // The results pane's output cleared; whether the user selected some of
  // it (with `drop`, the selection goes); its text's lines.
  void ClearResults();
  bool ResultsSelection(bool drop);
  std::vector<std::u16string> ResultsLines();
  // A command the view does not handle goes to the pane that has the focus.
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

  HWND inputPane = nullptr, resultsPane = nullptr;
  std::unique_ptr<CSeparatorBarWnd> separator;
  bool inputHidden = false;
  bool runningTitle = false;  // the title shows the running state
  HFONT resultsFont = nullptr;  // from ResultsPaneFont, owned by the view
  bool minimizedWhenHidden = false;
  RECT placeWhenHidden{};  // the frame's normal place then
  float ratio = 0.5f;
  int position = 0;
  int workAreaSlot = -1;  // the data session whose work areas the input pane works on

 private:
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnFocus(WPARAM, LPARAM);
  LRESULT OnViewDestroy(WPARAM, LPARAM);
  void MakeSeparator();
  void ReleaseOutput();
  struct PaneOutput;
  std::unique_ptr<PaneOutput> output_;
  bool resultsIsOutputWindow_ = false;  // made by the frame's wiring, not the edit
};

// The command window's frame: placed and shown as its settings say, and
// keeping them when it closes.
class CDualPaneWnd : public CSystemMDIChildWnd {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(CDualPaneWnd)

 public:
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  // The command window keeps its own title: its document's default name
  // ("Untitled1") is never added to it.
  void OnUpdateFrameTitle(bool) override {}

  // The frame's place while it was last neither minimized nor maximized
  // (in its parent's coordinates).
  RECT normalPlace{};

  // Printed, the window is its input pane's text when that pane prints
  // itself; else its panes' text: the lines of the input pane, then, after
  // an empty line, those of the results pane.
  bool PrintWindow(CTZWPrintInfo& info, bool dialogFlag) override;
  void BeginPrinting(HDC dc, CTZWPrintInfo& info) override;
  void PrepareDC(HDC dc, CTZWPrintInfo& info) override;
  void PrintPage(HDC dc, CTZWPrintInfo& info) override;
  void EndPrinting(HDC dc, CTZWPrintInfo& info) override;

 private:
  IPrintingPane* PrintingPane();
  TextPages pages_;
  LRESULT OnPlaceChanged(WPARAM, LPARAM);
  LRESULT OnCloseFrame(WPARAM, LPARAM);
  LRESULT OnActivateChild(WPARAM, LPARAM);
};

}  // namespace vorn
