// The navigator's window: the document/view triple of template 1104 in the
// application frame. CProjectWnd is the MDI child (its title, its place and
// state kept in the "Navigator" settings when it closes), CProjectDoc holds
// nothing, CProjectView holds the model (navigator_model.h) and its child
// controls: the look-in row (the dialog kit's look-in combo 2025 and
// browse button 2026), the also-look-in row (edit 11 and button 14, shown
// while the search path is on), the ten tabs (17) with the type caption,
// the Other patterns edit (18) and the file list (19). At most one
// navigator exists; the refresh services of the engine find it through the
// navigator slot and do nothing while the slot is empty. RegisterNavigator
// (the development environment's start) gives the template its classes,
// the frame its View > Navigator command and the engine its services.
#pragma once
#include <string>

#include "app/mdi_child.h"
#include "design/dialogs/lookin_controls.h"
#include "host/framework/document.h"
#include "host/framework/view.h"
#include "host/os/common_controls.h"
#include "ide/navigator/files_window.h"
#include "ide/navigator/navigator_model.h"

namespace vorn::navigator {

// Control identifiers of the view.
enum NavigatorControl : int {
  kLookInCombo = 2025, kLookInBrowse = 2026, kAlsoLookInEdit = 11, kAddFolderButton = 14, kTabControl = 17,
  kOtherFilesEdit = 18, kFilesWindow = 19,
};

// A small control of the view (the tabs, the edits, the add-folder
// button) that tells the view when it takes the focus (5094 before, 5095
// after its own handling) and offers it an Alt+letter (5099).
class CNavigatorChild : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  int id = 0;

 private:
  LRESULT OnSetFocusChild(WPARAM, LPARAM);
  LRESULT OnSysCharChild(WPARAM, LPARAM);
  LRESULT OnKillFocusChild(WPARAM, LPARAM);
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

class CProjectView : public CView, public CDirectoryAndDatabaseControls {
  VORN_DECLARE_DYNCREATE(CProjectView)
  VORN_MESSAGE_MAP()

 public:
  CProjectView();
  ~CProjectView() override;
  CNavigatorModel model;

  void OnInitialUpdate() override;
  void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
  void OnDraw(CDC*) override {}
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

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

  // Alt+letter on one of the view's controls: the label with that
  // mnemonic focuses its field; false when no label has it.
  bool HandleMnemonic(char16_t key);
  // The focus notices of the small controls (5094, 5095): the status text
  // of the control and the last focused control.
  void OnChildFocusBegin(int control);
  void OnChildFocusEnd(int control);
  int lastFocused = kTabControl;
  // Shows or hides the also-look-in row for the search path setting.
  void ShowAlsoLookInRow(bool shown);
  // The also-look-in text becomes the PATH setting and is listed.
  void ApplyAlsoLookInText();
  // Adds a folder chosen with the add-folder button to the also-look-in list.
  void AddAlsoLookInFolder(const std::u16string& folder, bool replaceAll);
  // Applies whichever edit holds a change: the typed location, the
  // also-look-in text or the Other patterns (`report`: a bad location is said).
  void ApplyPendingEdits(bool report);
  // The look-in entry chosen becomes the current location and is listed.
  void ApplyLookInSelection();
  // The view's client size whose list area is five cells wide (and the
  // scroll bar) and six cells high, in the cells of the icon type (details
  // take the small icons' width): the first size without a saved place.
  SIZE ComputeWindowSize() const;
  // The tab width rule: ten equal fixed-width tabs fill the row.
  void SetTabWidth(int tabControlWidth);

  HWND tabs = nullptr, lookIn = nullptr, caption = nullptr, otherEdit = nullptr;
  HWND alsoLookIn = nullptr, addFolder = nullptr, lookInLabel = nullptr, alsoLabel = nullptr;
  CProjectFilesWindow files;
  CNavigatorChild tabsChild, otherChild, alsoChild, addFolderChild, lookInEditChild;
  HFONT font = nullptr, italicFont = nullptr;
  HIMAGELIST tabImages = nullptr;
  HBITMAP buttonFaces[3] = {};  // the browse buttons' normal, pressed and focused faces
  int labelWidth = 0, otherLabelWidth = 0;
  bool tabWidthSet = false;
  int lineHeight = 16, charWidth = 7, wideName = 100;  // L, C and W
  int shownTab = -1;
  bool initialized = false;

 private:
  void CreateControls();
  void LayOutControls(int cx, int cy);
  void ApplyOtherFilesText();
  void FillLookIn();
  LRESULT OnSizeView(WPARAM, LPARAM);
  LRESULT OnChildSetFocusBegin(WPARAM, LPARAM);
  LRESULT OnChildSetFocusEnd(WPARAM, LPARAM);
  LRESULT OnChildSysChar(WPARAM, LPARAM);
  void OnLookInChosen();
  void OnLookInBrowse();
  void OnAddFolderButton();
  void OnEditLostFocus();
  void OnLookInLostFocus();
  void OnDefaultPatterns();
  void OnUpdateDefaultPatterns(CommandUpdate* update);
  void OnUpdateSortOrder(CommandUpdate* update);
  void OnUpdateIconType(CommandUpdate* update);
  void OnHelpCommand();
  void OnPropertiesKey();
  void OnContextMenuKey();
  void OnItemPropertiesFromMenu();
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
