// The navigator's window: the document/view triple of template 1104 in the
// application frame. CProjectWnd is the MDI child (its title, its place and
// state kept in the "Navigator" settings when it closes), CProjectDoc holds
// nothing, CProjectView holds the model (navigator_model.h) and its child
// controls: the look-in combo (2025), the ten tabs (17) with the type
// caption, the Other patterns edit (18) and the file list (19). At most one
// navigator exists; the refresh services of the engine find it through the
// navigator slot and do nothing while the slot is empty. RegisterNavigator
// (the development environment's start) gives the template its classes,
// the frame its View > Navigator command and the engine its services.
#pragma once
#include <string>

#include "app/mdi_child.h"
#include "host/framework/document.h"
#include "host/framework/view.h"
#include "ide/navigator/navigator_model.h"

namespace vorn::navigator {

// Control identifiers of the view.
enum NavigatorControl : int {
  kLookInCombo = 2025, kTabControl = 17, kOtherFilesEdit = 18, kFilesWindow = 19,
};

class CProjectDoc : public CDocument {
  VORN_DECLARE_DYNCREATE(CProjectDoc)
};

class CProjectView;

class CProjectWnd : public CSystemMDIChildWnd {
  VORN_DECLARE_DYNCREATE(CProjectWnd)
  VORN_MESSAGE_MAP()

 public:
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  // Its own title, never the document's name.
  void OnUpdateFrameTitle(bool) override {}
  CProjectView* view = nullptr;

 private:
  LRESULT OnCloseNavigator(WPARAM, LPARAM);
  LRESULT OnEraseFrameBackground(WPARAM, LPARAM);
  LRESULT OnPlaceChanged(WPARAM, LPARAM);
};

// The file list (control 19): paints the display list of the view's model
// in the current icon type, selects with the mouse and the keys, runs an
// item on a double-click or Enter, deletes it with Delete.
class CProjectFilesWindow : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  CProjectView* view = nullptr;
  // The index of the item under a client point, -1 for none.
  int ItemAt(int x, int y) const;
  // Lays the items out for the client width (their cells and spans).
  void LayOut();
  int cellWidth = 0, cellHeight = 0, columns = 1, listHeight = 0;

 private:
  LRESULT OnPaintList(WPARAM, LPARAM);
  LRESULT OnEraseList(WPARAM, LPARAM);
  LRESULT OnKeyDownList(WPARAM, LPARAM);
  LRESULT OnCharList(WPARAM, LPARAM);
  LRESULT OnLeftDown(WPARAM, LPARAM);
  LRESULT OnMouseMoveList(WPARAM, LPARAM);
  LRESULT OnLeftUp(WPARAM, LPARAM);
  LRESULT OnLeftDoubleClick(WPARAM, LPARAM);
  LRESULT OnRightUp(WPARAM, LPARAM);
  LRESULT OnFocusChange(WPARAM, LPARAM);
  void MoveSelection(int index);
  void ShowItemMenu();
  // Dragging a file out: the press, whether a drag runs, the item dragged.
  bool leftPressed_ = false, dragging_ = false;
  int draggedItem_ = -1;
};

class CProjectView : public CView {
  VORN_DECLARE_DYNCREATE(CProjectView)
  VORN_MESSAGE_MAP()

 public:
  CProjectView();
  ~CProjectView() override;
  CNavigatorModel model;

  void OnInitialUpdate() override;
  void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
  void OnDraw(CDC*) override {}

  // Applies the patterns edit, rebuilds the search path and fills every
  // type again.
  void RefreshAll();
  // The tab shown changed (or a refresh is pending): caption, edit, list.
  void OnTabChanged();
  // The type caption of a tab: the database's tables, or the type's
  // caption with its patterns, or the all-files caption.
  std::u16string TypeCaptionText(int tab) const;
  void RebuildAndPaint();
  // Moves the focus to the next (1) or previous (-1) control of the focus
  // order, or to `control` itself (0).
  void FocusControl(int control, int move);
  // The identifier of the control that has the focus (the look-in combo
  // for its edit), 0 for none of the view's.
  int FocusedControl() const;
  // The type caption, shortened to the control's width (the full text kept).
  void SetCaption(const std::u16string& text);
  std::u16string captionText;
  // A folder typed into the look-in box becomes the current one and is
  // listed; a folder that is not there is said and the box keeps the focus.
  bool ApplyTypedLocation(const std::u16string& text);
  // The refresh services: at once while shown at the command level, else
  // pending until the next activation or resize.
  void RequestRefresh(bool idle, bool keepFocus);
  bool Shown() const;
  // The frame was restored or resized: a pending refresh runs.
  void RunPendingRefresh();
  int SelectedTab() const;
  void SelectTab(int tab);

  HWND tabs = nullptr, lookIn = nullptr, caption = nullptr, otherEdit = nullptr;
  CProjectFilesWindow files;
  HFONT font = nullptr;
  int lineHeight = 16, charWidth = 7, wideName = 100;  // L, C and W
  int shownTab = -1;
  bool initialized = false;

 private:
  void CreateControls();
  void LayOutControls(int cx, int cy);
  void ApplyOtherFilesText();
  void FillLookIn();
  LRESULT OnSizeView(WPARAM, LPARAM);
  LRESULT OnEraseViewBackground(WPARAM, LPARAM);
  LRESULT OnDestroyView(WPARAM, LPARAM);
  void OnTabSelected(NMHDR*, LRESULT*);
  void OnSortOrder(UINT id);
  void OnIconType(UINT id);
  void OnRefreshCommand();
  void OnDesignCommand();
  void OnRunCommand();
  void OnEnterKey();
  void OnEscapeKey();
  void OnDeleteRecycle();
  void OnDeleteNoRecycle();
  void OnItemCommand(UINT id);
  void OnNextControl();
  void OnPreviousControl();
  // The properties dialogs are not built: error 198 naming them.
  void OnPropertiesCommand();
  void OnItemPropertiesCommand();
  void OnUpdateRun(CommandUpdate* update);
  void OnUpdateDesign(CommandUpdate* update);
  void OnUpdateDelete(CommandUpdate* update);
};

// The navigator slot: the one navigator's view, or null.
CProjectView* NavigatorView();
// View > Navigator (command 2101): the navigator restored and activated, or
// a new one opened from its template; false when none could be opened.
bool ShowNavigator();
// The width of each of the ten fixed-width tabs of a tab control.
inline int NavigatorTabWidth(int tabControlWidth) { return (tabControlWidth - 17) / kTabCount; }
// The development environment's start: the classes of template 1104, the
// frame's command and the engine's refresh services.
void RegisterNavigator();

}  // namespace vorn::navigator
