/*
 * Builds the navigator window and joins its controls to the model: notices and commands change
 * settings or the model, and the list window then paints the result. Display changes take one of
 * two paths: RebuildAndPaint derives the list from items already loaded, while RefreshAll first
 * takes in typed edits, reads the database and search path again and reloads the items. The
 * initialized flag holds back sizing, activation and edits until OnInitialUpdate is done. A
 * refresh that cannot run yet stays in model.refreshPending until the window is sized, restored or
 * activated. The registered services reach the view through NavigatorView.
 */
#include "ide/navigator/project_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/document_templates.h"
#include "app/file_actions.h"
#include "app/folder_dialog.h"
#include "app/frame_window.h"
#include "app/frame_wiring.h"
#include "controls/fonts/default_fonts.h"
#include "data/workarea/data_sessions.h"
#include "design/dialogs/help_requests.h"
#include "engine/builtins/file_functions.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/stored_settings.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/services/navigator.h"
#include "engine/services/status_bar.h"
#include "host/framework/doc_template.h"
#include "host/framework/win_app.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/drag_drop.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "ide/navigator/file_delete.h"
#include "ide/navigator/navigator_database.h"
#include "platform/char_services.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn::navigator {

VORN_IMPLEMENT_DYNCREATE(CProjectDoc, CDocument)
VORN_IMPLEMENT_DYNCREATE(CProjectWnd, CSystemMDIChildWnd)
VORN_IMPLEMENT_DYNCREATE(CProjectView, CView)

namespace {

// RegisterNavigator registers the classes under this id and ShowNavigator looks for the template
// that carries it, so both must go on using the same constant.
constexpr UINT kNavigatorTemplate = 1104;
// kTablesCaption and kAllWithTables are format strings that take one argument each; the others are
// used as plain text.
constexpr unsigned kCaption = 31260, kAllTab = 31266, kLocalTables = 31303, kTablesCaption = 32124,
                   kAllWithTables = 32125, kAllFiles = 32126, kOtherLabel = 32127;
constexpr unsigned kLookInLabel = 31305, kAlsoLookInLabel = 31306;
constexpr UINT kClosedFolderFace = 136, kOpenFolderFace = 138, kFocusedFolderFace = 139, kSmallImageStrip = 501;
// An index into the strip kSmallImageStrip, which CreateControls cuts into images 16 pixels wide,
// so this one starts at pixel 21 * 16 = 336.
constexpr int kAllFilesImage = 21;
constexpr int kPatternsEditLimit = 300;
// The edit controls apply this limit to what the user types, not to text set by the program, so
// AddAlsoLookInFolder checks it again itself.
constexpr size_t kFolderTextLimit = 259;
constexpr UINT kEditClear = 57632;

// The view that the services and ShowNavigator act on; it is not owned here. OnInitialUpdate sets
// it, and OnDestroyView and the destructor clear it, so callers of NavigatorView must be ready for
// null.
CProjectView* theNavigator = nullptr;

// The 10 by 10 size is provisional, as LayOutControls gives the controls their real places. For a
// child window the menu argument carries the control id, widened through intptr_t so that the
// labels' id of -1 keeps its sign.
HWND MakeChild(const char16_t* className, DWORD style, HWND parent, int id, const char16_t* text = u"") {
  return CreateWindowExW(0, className, text, WS_CHILD | style, 0, 0, 10, 10, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

void MoveWindowTo(HWND window, int x, int y, int width, int height) {
  vorn::MoveWindow(window, x, y, width, height, true);
}

std::u16string WindowTextOf(HWND window) {
  // One extra character leaves room for the terminator that GetWindowTextW writes; the resize to
  // the returned count drops it again. An empty window gives a buffer of one and then an empty
  // string.
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Whether a text is at most `room` pixels wide in the device context's font.
TextFits FitsIn(HDC dc, int room) {
  // The function keeps the device context itself, so it may be called only while that context is
  // unreleased and still has the wanted font selected. SetCaption uses it up before it puts the
  // old font back.
  return [dc, room](std::u16string_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx <= room;
  };
}

}  // namespace

CProjectView* NavigatorView() { return theNavigator; }

// ---- the frame

const MessageMapEntry CProjectWnd::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CProjectWnd::OnCloseNavigator),
    VORN_MESSAGE(WM_ERASEBKGND, CProjectWnd::OnEraseFrameBackground),
    VORN_MESSAGE(WM_WINDOWPOSCHANGED, CProjectWnd::OnPlaceChanged),
};
const MessageMap CProjectWnd::messageMap{"CProjectWnd", &CSystemMDIChildWnd::messageMap, CProjectWnd::messageEntries};

bool CProjectWnd::PreCreateWindow(CREATESTRUCTW& create) {
  // Static because lpszName only points at the text, which is read after this method has returned.
  static const std::u16string title(ResourceString(kCaption));
  create.lpszName = title.c_str();
  const SettingRect place = GetNavigatorPosition();
  // An empty or inverted rectangle means that no place was saved. OnInitialUpdate makes the same
  // test and then replaces the 420 by 360 used here with a size computed from the font. A saved
  // place of (10, 20, 430, 380) gives position 10, 20 and size 420 by 360.
  if (place.right > place.left && place.bottom > place.top) {
    create.x = place.left;
    create.y = place.top;
    create.cx = place.right - place.left;
    create.cy = place.bottom - place.top;
  } else {
    create.x = 0;
    create.y = 0;
    create.cx = 420;
    create.cy = 360;
  }
  create.style |= WS_CLIPCHILDREN;
  // The maximized setting wins when both are set, so the window never starts with both styles.
  if (GetNavigatorMaximized()) create.style |= WS_MAXIMIZE;
  else if (GetNavigatorMinimized()) create.style |= WS_MINIMIZE;
  return CSystemMDIChildWnd::PreCreateWindow(create);
}

LRESULT CProjectWnd::OnCloseNavigator(WPARAM wParam, LPARAM lParam) {
  SetNavigatorMaximized(IsZoomed(hwnd) ? 1 : 0);
  SetNavigatorMinimized(IsIconic(hwnd) ? 1 : 0);
  // A maximized or minimized window does not have its normal rectangle, so the place saved earlier
  // is kept in that case. The rectangle is relative to the parent, as PreCreateWindow needs it for
  // a child frame.
  if (!IsZoomed(hwnd) && !IsIconic(hwnd)) {
    const RECT place = PlaceInParent(hwnd);
    SetNavigatorPosition(SettingRect{place.left, place.top, place.right, place.bottom});
  }
  // Open again at the next start only when the environment ended with it open.
  SetNavigatorOpen(EnvironmentEnding() ? 1 : 0);
  return CFrameWnd::OnClose(wParam, lParam);
}

// Claims that the background is erased, so the frame paints none; the view fills its own in
// OnEraseViewBackground.
LRESULT CProjectWnd::OnEraseFrameBackground(WPARAM, LPARAM) { return 1; }

// Restored or resized: a refresh that waited runs now.
LRESULT CProjectWnd::OnPlaceChanged(WPARAM, LPARAM) {
  // The default handling comes first because it is what sends the size messages. The view is
  // therefore laid out for its new size before a waiting refresh runs. The view pointer is null
  // until OnInitialUpdate sets it.
  const LRESULT result = Default();
  if (view && !IsIconic(hwnd)) view->RunPendingRefresh();
  return result;
}

// ---- the small controls

const MessageMapEntry CNavigatorChild::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CNavigatorChild::OnSetFocusChild),
    VORN_MESSAGE(WM_KILLFOCUS, CNavigatorChild::OnKillFocusChild),
    VORN_MESSAGE(WM_SYSCHAR, CNavigatorChild::OnSysCharChild),
};
const MessageMap CNavigatorChild::messageMap{"CNavigatorChild", &CWnd::messageMap, CNavigatorChild::messageEntries};

namespace {
// The view a control belongs to: its parent, or its parent's parent for
// the controls inside the tab control and the look-in box's edit.
HWND ViewOf(HWND control) {
  // Two levels are enough: the patterns edit goes through the tab control, and the look-in edit
  // goes through its combo. A control placed deeper would need a further step here.
  HWND parent = vorn::GetParent(control);
  if (parent && (vorn::GetDlgCtrlID(parent) == kTabControl || vorn::GetDlgCtrlID(parent) == kLookInCombo))
    parent = vorn::GetParent(parent);
  return parent;
}
}  // namespace

LRESULT CNavigatorChild::OnSetFocusChild(WPARAM, LPARAM) {
  HWND owner = ViewOf(hwnd);
  // The two messages enclose the default focus handling, so the end notice, which records the
  // control and shows its status text, arrives when the control has already processed its focus.
  SendMessageW(owner, kChildSetFocusBegin, static_cast<WPARAM>(id), 0);
  const LRESULT result = Default();
  SendMessageW(owner, kChildSetFocusEnd, static_cast<WPARAM>(id), 0);
  return result;
}

// The patterns edit lies inside the tab control, so its notices reach the
// tab control: they go on to the view.
LRESULT CNavigatorChild::OnKillFocusChild(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (id == kOtherFilesEdit)
    SendMessageW(ViewOf(hwnd), WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(kOtherFilesEdit, EN_KILLFOCUS)), reinterpret_cast<LPARAM>(hwnd));
  return result;
}

LRESULT CNavigatorChild::OnSysCharChild(WPARAM character, LPARAM) {
  // The view answers nonzero when the letter belongs to one of its labels. The key is then
  // swallowed; otherwise the default handling gets it and can open a menu with it.
  if (SendMessageW(ViewOf(hwnd), kChildSysChar, character, 0) != 0) return 0;
  return Default();
}

// ---- the view

const MessageMapEntry CProjectView::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CProjectView::OnSizeView),
    VORN_MESSAGE(WM_ERASEBKGND, CProjectView::OnEraseViewBackground),
    VORN_MESSAGE(WM_DESTROY, CProjectView::OnDestroyView),
    VORN_MESSAGE(kChildSetFocusBegin, CProjectView::OnChildSetFocusBegin),
    VORN_MESSAGE(kChildSetFocusEnd, CProjectView::OnChildSetFocusEnd),
    VORN_MESSAGE(kChildSysChar, CProjectView::OnChildSysChar),
    VORN_NOTIFY(TCN_SELCHANGE, kTabControl, CProjectView::OnTabSelected),
    VORN_CONTROL(CBN_SELENDOK, kLookInCombo, CProjectView::OnLookInChosen),
    VORN_CONTROL(CBN_KILLFOCUS, kLookInCombo, CProjectView::OnLookInLostFocus),
    VORN_CONTROL(BN_CLICKED, kLookInBrowse, CProjectView::OnLookInBrowse),
    VORN_CONTROL(BN_CLICKED, kAddFolderButton, CProjectView::OnAddFolderButton),
    VORN_CONTROL(EN_KILLFOCUS, kAlsoLookInEdit, CProjectView::OnEditLostFocus),
    VORN_CONTROL(EN_KILLFOCUS, kOtherFilesEdit, CProjectView::OnEditLostFocus),
    VORN_COMMAND_RANGE(2421, 2424, CProjectView::OnSortOrder),
    VORN_UPDATE_RANGE(2421, 2424, CProjectView::OnUpdateSortOrder),
    VORN_COMMAND_RANGE(2425, 2427, CProjectView::OnIconType),
    VORN_UPDATE_RANGE(2425, 2427, CProjectView::OnUpdateIconType),
    VORN_COMMAND(2428, CProjectView::OnDefaultPatterns),
    VORN_UPDATE(2428, CProjectView::OnUpdateDefaultPatterns),
    VORN_COMMAND(2434, CProjectView::OnRefreshCommand),
    VORN_COMMAND(2450, CProjectView::OnDesignCommand),
    VORN_UPDATE(2450, CProjectView::OnUpdateDesign),
    VORN_COMMAND(2452, CProjectView::OnRunCommand),
    VORN_UPDATE(2452, CProjectView::OnUpdateRun),
    VORN_COMMAND(2301, CProjectView::OnHelpCommand),
    VORN_COMMAND(2327, CProjectView::OnEnterKey),
    VORN_COMMAND(2325, CProjectView::OnNextControl),
    VORN_COMMAND(2326, CProjectView::OnPreviousControl),
    VORN_COMMAND(2330, CProjectView::OnContextMenuKey),
    VORN_COMMAND(2331, CProjectView::OnPropertiesKey),
    VORN_COMMAND(2204, CProjectView::OnPropertiesCommand),
    VORN_COMMAND(2205, CProjectView::OnItemPropertiesCommand),
    VORN_COMMAND(2332, CProjectView::OnEscapeKey),
    VORN_COMMAND(4420, CProjectView::OnItemPropertiesFromMenu),
    VORN_COMMAND(4421, CProjectView::OnDeleteRecycle),
    VORN_UPDATE(4421, CProjectView::OnUpdateDelete),
    VORN_COMMAND(4425, CProjectView::OnDeleteNoRecycle),
    VORN_COMMAND_RANGE(4400, 4419, CProjectView::OnItemCommand),
    VORN_COMMAND_RANGE(4422, 4424, CProjectView::OnItemCommand),
    VORN_COMMAND_RANGE(4426, 4549, CProjectView::OnItemCommand),
    VORN_COMMAND(2451, CProjectView::OnItemCommand),
    VORN_COMMAND_RANGE(2453, 2489, CProjectView::OnItemCommand),
};
// In the table above, the ranges that lead to OnItemCommand are cut around 2452, 4420, 4421 and
// 4425, which have handlers of their own. A new id with a separate handler needs the same cut, so
// that no id has two command entries.
const MessageMap CProjectView::messageMap{"CProjectView", &CView::messageMap, CProjectView::messageEntries};

CProjectView::CProjectView() {
  // The view holds the default work-area set while it lives.
  data::AddRefWorkAreaSet(0);
  // The main window is looked up at each call and not when the view is made; without an
  // application or a main window the action gets a null owner.
  model.runner = [](FileKind kind, int action, const std::u16string& path) {
    CWinApp* app = CurrentWinApp();
    RunFileAction(app && app->mainWindow ? app->mainWindow->hwnd : nullptr, kind, action, path);
  };
  // Folders, and databases on the tables tab only.
  listDatabases = false;
}

CProjectView::~CProjectView() {
  if (theNavigator == this) theNavigator = nullptr;
  // The tab control does not free an image list given to it, and the folder buttons only borrow
  // their bitmaps, so the view releases both. Either may be missing when loading failed or the
  // controls were never made.
  if (tabImages) ImageList_Destroy(tabImages);
  for (HBITMAP face : buttonFaces)
    if (face) DeleteObject(face);
}

bool CProjectView::Shown() const {
  HWND frame = vorn::GetParent(hwnd);
  // A minimized window still counts as visible to the system, so the frame's minimized state has
  // to be tested separately.
  return hwnd && vorn::IsWindowVisible(hwnd) && !(frame && IsIconic(frame));
}

int CProjectView::SelectedTab() const {
  return tabs ? static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) : 0;
}

void CProjectView::SelectTab(int tab) {
  // Setting the selection by message sends no change notice, so OnTabChanged is called directly.
  // The clamp keeps a number outside the tabs on the first or last one.
  SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(std::clamp(tab, 0, kTabCount - 1)), 0);
  OnTabChanged();
}

namespace {

int LabelWidth(HDC dc, unsigned id) {
  std::u16string text(ResourceString(id));
  // The label draws no ampersand for its mnemonic, so it must not be measured: "&Name" takes the
  // width of "Name".
  std::erase(text, u'&');
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return static_cast<int>(size.cx);
}

// A bitmap push button (a standard "..." button where the class is not
// registered) with the navigator's folder faces.
HWND MakeFolderButton(HWND parent, int id, const HBITMAP faces[3]) {
  HWND button = MakeChild(kGlyphButtonClass, WS_VISIBLE | WS_TABSTOP, parent, id);
  if (!button) return MakeChild(u"Button", WS_VISIBLE | WS_TABSTOP, parent, id, u"...");
  // show the bitmap, no text, the layout, transparent, no sizing to the
  // bitmap, keep the focus on a click; the normal, pressed and focused
  // faces; the mask colour and the border.
  const std::pair<WPARAM, LPARAM> settings[] = {
      {0, 1}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {6, 0},
      {7, reinterpret_cast<LPARAM>(faces[0])}, {9, reinterpret_cast<LPARAM>(faces[1])},
      {10, reinterpret_cast<LPARAM>(faces[2])}, {15, 0x800080}, {16, 2}};
  for (const auto& [index, value] : settings) SendMessageW(button, kGlyphButtonSetAttribute, index, value);
  return button;
}

}  // namespace

// Measures the font, makes the windows, attaches the look-in controls and then subclasses the
// children. The measurements come first because the layout, the window size and the model's name
// wrapping are computed from them.
void CProjectView::CreateControls() {
  CFont* uiFont = GetStockUIFont(3);
  font = uiFont && uiFont->handle ? static_cast<HFONT>(uiFont->handle) : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  CFont* italic = GetStockUIFont(1);
  italicFont = italic && italic->handle ? static_cast<HFONT>(italic->handle) : nullptr;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  // The average character width is the unit of the margins in LayOutControls and
  // ComputeWindowSize; the lower bound keeps them from collapsing to nothing.
  charWidth = std::max<int>(1, metrics.tmAveCharWidth);
  SIZE wide{};
  // The width of this sample stands for a long file name. It sets the cell width in
  // ComputeWindowSize and, below, the width at which large-icon names wrap.
  const std::u16string sample = u" Wwwwwwww.wwww ";
  GetTextExtentPoint32W(dc, sample.c_str(), static_cast<int>(sample.size()), &wide);
  wideName = wide.cx;
  labelWidth = std::max(LabelWidth(dc, kLookInLabel), LabelWidth(dc, kAlsoLookInLabel));
  otherLabelWidth = LabelWidth(dc, kOtherLabel);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  // Names wrap at seven eighths of the sample width, in whole pixels: a width of 100 gives 100 -
  // 12 = 88.
  model.wrapLimit = wideName - wideName / 8;
  // The model calls this later, when the device context used above has been released, so each call
  // takes its own and returns it. The font must be the one the list is given, or names would wrap
  // at the wrong width.
  model.width = [this](std::u16string_view text) {
    HDC measure = GetDC(hwnd);
    HGDIOBJ previous = SelectObject(measure, font);
    SIZE size{};
    GetTextExtentPoint32W(measure, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(measure, previous);
    ReleaseDC(hwnd, measure);
    return static_cast<int>(size.cx);
  };
  const HINSTANCE resources = CurrentResourceHandle();
  const UINT faceIds[3] = {kClosedFolderFace, kOpenFolderFace, kFocusedFolderFace};
  for (int i = 0; i < 3; ++i) buttonFaces[i] = LoadBitmapW(resources, MAKEINTRESOURCEW(faceIds[i]));
  lookInLabel = MakeChild(u"Static", WS_VISIBLE | SS_RIGHT, hwnd, -1, std::u16string(ResourceString(kLookInLabel)).c_str());
  alsoLabel = MakeChild(u"Static", SS_RIGHT, hwnd, -1, std::u16string(ResourceString(kAlsoLookInLabel)).c_str());
  HWND combo = MakeChild(u"ComboBox",
                         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                             CBS_AUTOHSCROLL,
                         hwnd, kLookInCombo);
  HWND browseButton = MakeFolderButton(hwnd, kLookInBrowse, buttonFaces);
  alsoLookIn = CreateWindowExW(WS_EX_CLIENTEDGE, u"Edit", u"", WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 10, 10, hwnd,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(kAlsoLookInEdit)), nullptr, nullptr);
  addFolder = MakeFolderButton(hwnd, kAddFolderButton, buttonFaces);
  // MakeFolderButton makes its button visible, while the label and edit of this row are made
  // hidden. Hiding the button here keeps the whole row out of sight until ShowAlsoLookInRow
  // decides.
  vorn::ShowWindow(addFolder, SW_HIDE);
  tabs = MakeChild(WC_TABCONTROLW, WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | TCS_FIXEDWIDTH, hwnd, kTabControl);
  caption = MakeChild(u"Static", WS_VISIBLE | SS_LEFTNOWORDWRAP, tabs, -1);
  otherEdit = MakeChild(u"Edit", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, tabs, kOtherFilesEdit);
  // Creating the list window already sends it messages, so its view pointer is set first.
  files.view = this;
  const bool made = lookInLabel && alsoLabel && combo && browseButton && alsoLookIn && addFolder && tabs && caption &&
                    otherEdit &&
                    files.CreateEx(WS_EX_CLIENTEDGE,
                                   FrameworkWindowClassWith("VornNavigatorList", LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)),
                                                            nullptr, nullptr),
                                   u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL, RECT{0, 0, 10, 10},
                                   CWnd::FromHandle(tabs), kFilesWindow);
  // Attach runs only when all the windows exist. On failure the view is destroyed, together with
  // the children made so far, before the error is raised; initialized is still false then, so
  // OnDestroyView stores no tab.
  if (!made || !CDirectoryAndDatabaseControls::Attach(this)) {
    DestroyWindow();
    RaiseError(107);
  }
  lookIn = CDirectoryAndDatabaseControls::combo.hwnd;
  ShowScrollBar(files.hwnd, SB_VERT, false);
  const std::pair<CNavigatorChild*, HWND> children[] = {
      {&tabsChild, tabs}, {&otherChild, otherEdit}, {&alsoChild, alsoLookIn}, {&addFolderChild, addFolder}};
  for (const auto& [child, window] : children) {
    // The id is set before the subclassing, because the handlers send it to the view with the
    // first focus message they receive.
    child->id = vorn::GetDlgCtrlID(window);
    child->SubclassWindow(window);
  }
  // The look-in box's edit (1001, which every rule takes as the box) offers
  // its Alt+letters to the view as well.
  if (HWND edit = GetWindow(lookIn, GW_CHILD)) {
    lookInEditChild.id = kFocusLookInEdit;
    lookInEditChild.SubclassWindow(edit);
  }
  for (HWND control : {lookInLabel, alsoLabel, alsoLookIn, tabs, caption, otherEdit, lookIn, files.hwnd})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  SendMessageW(otherEdit, EM_SETLIMITTEXT, kPatternsEditLimit, 0);
  SendMessageW(alsoLookIn, EM_SETLIMITTEXT, kFolderTextLimit, 0);
  SendMessageW(lookIn, CB_LIMITTEXT, kFolderTextLimit, 0);
  SetWindowTextW(otherEdit, GetOtherFilesPatterns().c_str());
  SetWindowTextW(alsoLookIn, GetSetState().path.c_str());
  tabImages = ImageList_LoadImageW(resources, MAKEINTRESOURCEW(kSmallImageStrip), 16, 0, RGB(128, 0, 128), IMAGE_BITMAP, 0);
  if (tabImages) SendMessageW(tabs, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(tabImages));
  SendMessageW(tabs, TCM_SETPADDING, 0, MAKELPARAM(4, 4));
}

void CProjectView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  // A second call goes no further than the base class; making the controls and tabs again would
  // double them.
  if (initialized) return;
  theNavigator = this;
  if (auto* frame = dynamic_cast<CProjectWnd*>(GetParentFrame())) {
    frame->view = this;
    frame->SetWindowText(std::u16string(ResourceString(kCaption)));
  }
  // The settings come first, since the search path depends on whether it is switched on. The
  // database and the search path must both be known before ReloadFiles fills the types from them.
  model.ReadSettings();
  CreateControls();
  model.database = CurrentNavigatorDatabase();
  model.UpdateSearchPath();
  std::u16string label(ResourceString(kAllTab));
  TCITEMW entry{TCIF_TEXT | TCIF_IMAGE, 0, 0, label.data(), 0, kAllFilesImage, 0};
  SendMessageW(tabs, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&entry));
  model.ReloadFiles();
  // A tab's index equals its type number, with 0 for all files. Comparisons such as SelectedTab()
  // == kTablesType, and the calls to NavigatorType(tab), rest on this order.
  for (int t = 1; t <= kTypeCount; ++t) {
    std::u16string text(ResourceString(static_cast<unsigned>(NavigatorType(t).labelId)));
    TCITEMW typeEntry{TCIF_TEXT | TCIF_IMAGE, 0, 0, text.data(), 0, NavigatorType(t).image, 0};
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(t), reinterpret_cast<LPARAM>(&typeEntry));
  }
  FillLookIn();
  ShowAlsoLookInRow(model.searchPathOn);
  RECT client{};
  GetClientRect(&client);
  // Without a saved place the frame takes the size whose list shows five
  // cells by six.
  const SettingRect place = GetNavigatorPosition();
  HWND frameWindow = vorn::GetParent(hwnd);
  if (!(place.right > place.left && place.bottom > place.top) && frameWindow && !IsZoomed(frameWindow) &&
      !IsIconic(frameWindow)) {
    const SIZE wanted = ComputeWindowSize();
    RECT outer{};
    vorn::GetWindowRect(frameWindow, &outer);
    // The frame grows by the difference between the wanted and the present client size, which
    // keeps its borders and caption. With an outer width of 420, a client width of 412 and a
    // wanted 500, it becomes 420 + 500 - 412 = 508.
    vorn::SetWindowPos(frameWindow, nullptr, 0, 0, outer.right - outer.left + wanted.cx - client.right,
                 outer.bottom - outer.top + wanted.cy - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // OnSizeView ignores the size message of this change, as initialized is not set yet, so the
    // new client size is read back and the layout is done by hand.
    GetClientRect(&client);
  }
  LayOutControls(client.right, client.bottom);
  SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(std::clamp(GetNavigatorCurrentTab(), 0, kTabCount - 1)), 0);
  // No tab has the number -1, so OnTabChanged cannot return early, even when the stored tab is 0,
  // and it fills the caption, look-in list and file list for the first time.
  shownTab = -1;
  OnTabChanged();
  // Set only when controls, tabs and list exist. From here on size changes, activation and lost
  // focus act on the controls, and destroying the view stores its tab.
  initialized = true;
  lastFocused = kTabControl;
}

// The look-in list: the recent folders (with the current one), and the
// databases while the tables tab is shown.
void CProjectView::FillLookIn() {
  listDatabases = SelectedTab() == kTablesType;
  FillList(this, nullptr);
  const std::u16string folder = GetCurrentDirectoryName();
  // When the fill leaves nothing selected and no database is the default one, the current folder
  // is put at the top and selected, so that the box does not stay blank.
  if (combo.GetCurSel() < 0 && DefaultDatabaseName().empty()) {
    const LRESULT at = combo.SendMessage(CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    if (at >= 0) {
      combo.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), 0);
      combo.SetCurSel(static_cast<int>(at));
    }
  }
  // OnEscapeKey returns to the entry remembered here when the user gives up typing in the box.
  RememberSelection();
  RememberLastGood();
}

void CProjectView::LayOutControls(int cx, int cy) {
  // h is the height of a row and S the extra height of the also-look-in row. With C = 6 and a line
  // height of 13, h is max(18, 17) = 18 and S is 18 + 6 + 2 = 26, or 0 while the search path is
  // off.
  const int C = charWidth, h = std::max(18, lineHeight + 4);
  const int S = model.searchPathOn ? h + C + 2 : 0;
  const int field = 3 * C + labelWidth + 6;
  const int right = cx - C - 2;  // the tab control's right edge
  // The 21 pixels are the browse button's 19 and a gap of 2. With a right edge of 392 and a field
  // at 84 the box is 287 wide, and the button runs from 373 to 392, flush with the tab control.
  const int fieldWidth = std::max(40, right - 21 - field);
  MoveWindowTo(lookInLabel, C + 2, 9, labelWidth, h);
  MoveWindowTo(lookIn, field, 7, fieldWidth, h + 4);
  // The combo's edit follows its width, beside the drop-down button.
  if (HWND edit = GetWindow(lookIn, GW_CHILD)) {
    RECT face{};
    vorn::GetClientRect(edit, &face);
    MoveWindowTo(edit, 0, 0, std::max(10, fieldWidth - GetSystemMetrics(SM_CXVSCROLL)), std::max<int>(face.bottom, h));
  }
  MoveWindowTo(CDirectoryAndDatabaseControls::browse.hwnd ? CDirectoryAndDatabaseControls::browse.hwnd
                                                          : vorn::GetDlgItem(hwnd, kLookInBrowse),
               field + fieldWidth + 2, 7, 19, h + 4);
  const int alsoTop = h + 22;
  MoveWindowTo(alsoLabel, C + 2, alsoTop + 2, labelWidth, h);
  MoveWindowTo(alsoLookIn, field, alsoTop, fieldWidth, h + 4);
  MoveWindowTo(addFolder, field + fieldWidth + 2, alsoTop, 19, h + 4);
  // With C = 6 and h = 18 the tabs start at 18 + 18 + 6 = 42, or at 68 with the second row, which
  // ends at 40 + 22 = 62. Any change to these distances belongs in ComputeWindowSize as well.
  const int top = 3 * C + h + S + 6, tabBottom = cy - C - 2;
  RECT before{};
  vorn::GetClientRect(tabs, &before);
  MoveWindowTo(tabs, C + 2, top, std::max(40, right - C - 2), std::max(60, tabBottom - top));
  // Read after the move, because the caption, the patterns edit and the list lie inside the tab
  // control and are placed by its new size.
  RECT tabRect{};
  vorn::GetClientRect(tabs, &tabRect);
  // The tab width depends on the control's width alone, so a change of height leaves it as it is.
  // The flag covers the first layout, where the width may happen to be the same.
  if (tabRect.right != before.right || !tabWidthSet) {
    SetTabWidth(tabRect.right);
    tabWidthSet = true;
  }
  // On the Other tab the caption shrinks to its short label and the patterns edit takes the rest
  // of the row; on the other tabs the caption has the whole row.
  const bool other = SelectedTab() == kOtherType;
  const int labelRoom = other ? otherLabelWidth + C + 2 : 0;
  const int innerRight = tabRect.right - C - 2;
  MoveWindowTo(caption, C + 2, 30, other ? labelRoom : std::max(40, innerRight - C - 2), h);
  MoveWindowTo(otherEdit, C + 2 + labelRoom, 28, std::max(40, innerRight - C - 2 - labelRoom), h + 4);
  files.MoveWindow(C + 2, 39 + h, std::max(20, innerRight - C - 2), std::max(20, tabRect.bottom - 39 - h - C - 2));
  // The room for the caption may have changed, so the full text is shortened afresh.
  if (!captionText.empty()) SetCaption(captionText);
}

// Runs LayOutControls backwards, from the list to the view. With C = 6, h = 18 and no second row,
// the tab control is 16 wider and 39 + 18 + 8 = 65 higher than the list window, and the view is 16
// wider and 42 + 8 = 50 higher than the tab control.
SIZE CProjectView::ComputeWindowSize() const {
  const int C = charWidth, L = lineHeight, W = wideName, h = std::max(18, lineHeight + 4);
  const int S = model.searchPathOn ? h + C + 2 : 0;
  const bool large = model.iconType == kLargeIcons;
  // Large icons stand above their names, so the cell grows in height by 35; otherwise the image
  // stands beside the name and adds 19 to the width, and the cell is at least 16 high for it.
  const int cellWidth = large ? W : W + 19, cellHeight = large ? L + 35 : std::max(L, 16);
  // The list window's frame: its border and client edge, and the bar.
  RECT list{0, 0, 5 * cellWidth + GetSystemMetrics(SM_CXVSCROLL), 6 * cellHeight};
  AdjustWindowRectEx(&list, WS_CHILD | WS_BORDER, false, WS_EX_CLIENTEDGE);
  const int listWidth = list.right - list.left, listHeight = list.bottom - list.top;
  // The tab control around it, and the rows and margins of the view
  // around that (the layout's own distances).
  const int tabWidth = listWidth + 2 * C + 4, tabHeight = listHeight + 39 + h + C + 2;
  return SIZE{tabWidth + 2 * C + 4, 3 * C + h + S + 6 + tabHeight + C + 2};
}

void CProjectView::SetTabWidth(int tabControlWidth) {
  SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(NavigatorTabWidth(tabControlWidth), 0));
}

void CProjectView::ShowAlsoLookInRow(bool shown) {
  // Read before the row is hidden, since hiding a control can change the focus. If the focus was
  // in the row, it moves to the look-in box and does not stay on a hidden control.
  const int focus = FocusedControl();
  for (HWND control : {alsoLabel, alsoLookIn, addFolder}) vorn::ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
  if (shown) SetWindowTextW(alsoLookIn, GetSetState().path.c_str());
  if (!shown && (focus == kFocusAlsoLookIn || focus == kFocusAddFolder)) FocusControl(kFocusLookIn, 0);
  // The first call comes from OnInitialUpdate, which does the layout itself later.
  if (initialized) {
    RECT client{};
    GetClientRect(&client);
    LayOutControls(client.right, client.bottom);
  }
}

LRESULT CProjectView::OnSizeView(WPARAM type, LPARAM size) {
  // A minimized size says nothing useful about the layout, so only the restored and maximized
  // forms are handled.
  if (!initialized || (type != SIZE_RESTORED && type != SIZE_MAXIMIZED)) return Default();
  LayOutControls(LOWORD(size), HIWORD(size));
  // A minimized navigator keeps its refresh for the restore.
  if (!Shown()) return 0;
  if (model.refreshPending) RefreshAll();
  else RebuildAndPaint();
  return 0;
}

LRESULT CProjectView::OnEraseViewBackground(WPARAM dc, LPARAM) {
  RECT client{};
  GetClientRect(&client);
  FillRect(reinterpret_cast<HDC>(dc), &client, GetSysColorBrush(COLOR_BTNFACE));
  return 1;
}

LRESULT CProjectView::OnDestroyView(WPARAM wParam, LPARAM lParam) {
  // shownTab can still be -1, which is stored as the first tab.
  if (initialized) SetNavigatorCurrentTab(std::max(0, shownTab));
  // A parent gets WM_DESTROY before its children do, so their windows still exist here and can be
  // given back their own procedures.
  for (CNavigatorChild* child : {&tabsChild, &otherChild, &alsoChild, &addFolderChild, &lookInEditChild})
    if (child->hwnd) child->UnsubclassWindow();
  CDirectoryAndDatabaseControls::Detach();
  // Pairs with the reference that the constructor took.
  data::ReleaseWorkAreaSet(0, false);
  if (theNavigator == this) theNavigator = nullptr;
  return CView::OnDestroy(wParam, lParam);
}

void CProjectView::OnActivateView(bool activate, CView* activated, CView* deactivated) {
  CView::OnActivateView(activate, activated, deactivated);
  if (!initialized) return;
  if (!activate) {
    // Text left in the boxes takes effect when the view loses activation, but quietly: with false,
    // a folder that is not there brings neither a message nor the focus back to the box.
    ApplyPendingEdits(false);
    return;
  }
  RunPendingRefresh();
  // The focus goes back where it was.
  if (Shown()) FocusControl(lastFocused, 0);
}

void CProjectView::RunPendingRefresh() {
  if (!initialized || !model.refreshPending || !Shown()) return;
  // While the pending flag is set, OnTabChanged does its work even for the tab already shown, so
  // the look-in list and the caption are renewed as well.
  OnTabChanged();
  RefreshAll();
}

std::u16string CProjectView::TypeCaptionText(int tab) const {
  std::u16string databaseText;
  if (model.database && !model.database->name.empty()) {
    std::u16string driver = model.database->driverKind == 1 ? std::u16string(ResourceString(kLocalTables))
                                                            : model.database->driverName;
    // A driver name of one word gets a capital first letter, so "mydriver" shows as "Mydriver",
    // while "my driver" stays as it is. The test for an empty name protects the access to its
    // first character.
    if (model.database->driverKind != 1 && !driver.empty() && driver.find(u' ') == std::u16string::npos)
      driver[0] = UpperText(driver.substr(0, 1))[0];
    databaseText = FormatString(kTablesCaption, {model.database->name + u" (" + driver + u")"});
  }
  if (tab == kTablesType && !databaseText.empty()) return databaseText;
  // Gives the type's caption followed by its patterns, in the form "Caption (first, second)".
  // ShortenTypeCaption works on this form, cutting at the commas and keeping the bracket. The
  // tables tab also comes here when no named database is current.
  if (tab > 0) {
    const NavigatorTypeRow& row = NavigatorType(tab);
    std::u16string text(ResourceString(static_cast<unsigned>(row.captionId)));
    text += u" (";
    bool first = true;
    for (FileKind kind : row.sourceKinds) {
      if (!first) text += u", ";
      text += FileKindPattern(kind);
      first = false;
    }
    return text + u")";
  }
  return databaseText.empty() ? std::u16string(ResourceString(kAllFiles))
                              : FormatString(kAllWithTables, {databaseText});
}

void CProjectView::OnTabChanged() {
  const int tab = SelectedTab();
  if (tab == shownTab && !model.refreshPending) return;
  // The look-in box lists databases on the tables tab alone, so its entries change both on
  // entering and on leaving that tab.
  if (model.refreshPending || shownTab == -1 || tab == kTablesType || shownTab == kTablesType) FillLookIn();
  if (tab == kOtherType) {
    SetCaption(std::u16string(ResourceString(kOtherLabel)));
    SetWindowTextW(otherEdit, GetOtherFilesPatterns().c_str());
    vorn::ShowWindow(otherEdit, SW_SHOW);
  } else {
    vorn::ShowWindow(otherEdit, SW_HIDE);
    SetCaption(TypeCaptionText(tab));
  }
  shownTab = tab;
  RECT client{};
  GetClientRect(&client);
  // The room for the caption depends on whether the Other tab is shown. The layout must therefore
  // follow the tab change, and it fits the caption text to the new room once more.
  LayOutControls(client.right, client.bottom);
  RebuildAndPaint();
}

void CProjectView::SetCaption(const std::u16string& text) {
  // The full text is kept apart from what the control shows, so a caption cut short comes back
  // when the window widens. LayOutControls passes this very member, and assigning it to itself
  // changes nothing.
  captionText = text;
  RECT room{};
  vorn::GetClientRect(caption, &room);
  HDC dc = GetDC(caption);
  HGDIOBJ old = SelectObject(dc, font);
  const std::u16string shown = ShortenTypeCaption(captionText, FitsIn(dc, static_cast<int>(room.right)));
  SelectObject(dc, old);
  ReleaseDC(caption, dc);
  SetWindowTextW(caption, shown.c_str());
}

bool CProjectView::ApplyTypedLocation(const std::u16string& text) {
  // A folder that is not there is said by the look-in controls, which
  // keep the focus in the combo and the current folder as it was.
  if (text.empty() || !SelectLocation(this, true, text)) {
    vorn::SetFocus(lookIn);
    return false;
  }
  RefreshAll();
  return true;
}

void CProjectView::ApplyLookInSelection() {
  // When the selection leads to no change of place, nothing is loaded again.
  if (!OnSelectionChanged()) return;
  RefreshAll();
}

void CProjectView::ApplyPendingEdits(bool report) {
  // Applying an edit reloads the list and can move the focus, and both lead back to this method.
  // The flag makes those inner calls return at once. It is shared and not a member.
  static bool applying = false;
  if (applying || !initialized) return;
  applying = true;
  std::u16string selected;
  GetSelectedText(selected);
  const std::u16string typed = WindowTextOf(lookIn);
  // Text that matches the selected entry or the current folder, in whatever letter case, is not a
  // new location. One kind of edit is handled per call, in this order: location, also-look-in
  // list, patterns.
  if (!typed.empty() && !EqualNoCase(typed, selected) && !EqualNoCase(typed, GetCurrentDirectoryName())) {
    if (report) ApplyTypedLocation(typed);
    else if (SelectLocation(this, false, typed)) RefreshAll();
  } else if (alsoLookIn && WindowTextOf(alsoLookIn) != GetSetState().path) {
    ApplyAlsoLookInText();
  } else {
    ApplyOtherFilesText();
  }
  applying = false;
}

void CProjectView::ApplyAlsoLookInText() {
  const std::u16string text = WindowTextOf(alsoLookIn);
  WriteSettingString(u"CommandSettings", u"PATH", text);
  // The setting is applied before RefreshAll, which builds the search path from it and puts its
  // text back into the edit if the two differ.
  ApplyTextCommandSetting(u"PATH", text, u"");
  SendMessageW(alsoLookIn, EM_SETMODIFY, 0, 0);
  RefreshAll();
}

void CProjectView::AddAlsoLookInFolder(const std::u16string& folder, bool replaceAll) {
  std::u16string text = WindowTextOf(alsoLookIn);
  if (!text.empty() && !replaceAll) {
    // A separator is added only when the list does not end in one: "c:\a" and "c:\a;" both become
    // "c:\a;d:\b" when d:\b is added. A list of 250 characters and a folder of 20 would make 271,
    // more than the limit of 259, so the folder alone remains.
    if (!text.ends_with(u';') && !text.ends_with(u',')) text += u';';
    text += folder;
  }
  // An empty or wholly selected list, or one that would grow too long,
  // becomes the folder alone.
  if (text.empty() || replaceAll || text.size() > kFolderTextLimit) text = folder;
  SetWindowTextW(alsoLookIn, text.c_str());
  SendMessageW(alsoLookIn, EM_SETMODIFY, 1, 0);
  ApplyAlsoLookInText();
}

void CProjectView::OnAddFolderButton() {
  const std::u16string text = WindowTextOf(alsoLookIn);
  DWORD start = 0, end = 0;
  SendMessageW(alsoLookIn, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // A selection over the whole text counts as a wish to replace it. In "c:\a;d:\b", nine
  // characters long, a selection from 0 to 9 replaces the list, while one from 0 to 4 lets the
  // folder be added.
  const bool replaceAll = text.empty() || (start == 0 && end >= text.size());
  std::u16string folder;
  if (!text.empty()) {
    // The dialog opens at the first folder of the list, taken in its expanded form, or with no
    // start folder when the list is empty.
    const std::vector<std::u16string> folders = SplitSearchPath(ExpandAlsoLookInPath(text));
    if (!folders.empty()) folder = folders.front();
  }
  if (!BrowseForFolder(folder, hwnd) || folder.empty()) return;
  AddAlsoLookInFolder(folder, replaceAll);
}

void CProjectView::OnLookInChosen() {
  // While the list is still dropped the choice is not taken here; FocusControl, OnEnterKey and
  // OnEscapeKey close the list and apply the entry themselves.
  if (combo.SendMessage(CB_GETDROPPEDSTATE)) return;
  ApplyLookInSelection();
}

void CProjectView::OnLookInLostFocus() { ApplyPendingEdits(false); }
void CProjectView::OnEditLostFocus() { ApplyPendingEdits(false); }

void CProjectView::OnLookInBrowse() {
  if (BrowseForDirectory(this)) RefreshAll();
}

int CProjectView::FocusedControl() const {
  HWND focus = vorn::GetFocus();
  if (!focus) return 0;
  // The keyboard focus of the look-in box normally sits in its inner edit, so a child of the combo
  // counts as the combo itself.
  if (focus == lookIn || vorn::GetParent(focus) == lookIn) return kFocusLookIn;
  if (focus == files.hwnd) return kFocusList;
  if (focus == tabs) return kFocusTabs;
  if (focus == otherEdit) return kFocusPatterns;
  if (focus == alsoLookIn) return kFocusAlsoLookIn;
  if (focus == addFolder) return kFocusAddFolder;
  if (focus == vorn::GetDlgItem(hwnd, kLookInBrowse)) return kFocusBrowse;
  return 0;
}

// A control of -1 means the one that has the focus. A move of 0 goes straight to the control,
// while a positive or negative one goes to its neighbour after or before it in tab order.
void CProjectView::FocusControl(int control, int move) {
  if (control == -1) control = FocusedControl();
  if (control == kFocusLookInEdit) control = kFocusLookIn;
  // A dropped look-in list closes, and its entry is applied.
  if (control == kFocusLookIn && combo.SendMessage(CB_GETDROPPEDSTATE)) {
    combo.SendMessage(CB_SHOWDROPDOWN, 0);
    ApplyLookInSelection();
  }
  const bool selected = model.GetSelectedItem() != nullptr;
  // The list takes no focus without a selected item, so the look-in box stands in for it, both as
  // the target and as the start of a move.
  if (control == kFocusList && !selected) control = kFocusLookIn;
  int target = control == 0 ? kFocusLookIn : control;
  if (move != 0)
    target = NextFocusControl(target, move > 0, model.searchPathOn, SelectedTab() == kOtherType, selected);
  const std::pair<int, HWND> windows[] = {
      {kFocusLookIn, lookIn}, {kFocusBrowse, vorn::GetDlgItem(hwnd, kLookInBrowse)}, {kFocusAlsoLookIn, alsoLookIn},
      {kFocusAddFolder, addFolder}, {kFocusTabs, tabs}, {kFocusPatterns, otherEdit}, {kFocusList, files.hwnd}};
  HWND window = nullptr;
  for (const auto& [id, w] : windows)
    if (id == target) window = w;
  if (!window) return;
  if (move != 0) {
    // Moving by Tab selects the whole text, as in a dialog. A direct focus change, such as the one
    // on activation, leaves the user's selection alone.
    if (target == kFocusPatterns || target == kFocusAlsoLookIn) SendMessageW(window, EM_SETSEL, 0, -1);
    if (target == kFocusLookIn) combo.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
  }
  vorn::SetFocus(window);
}

void CProjectView::OnNextControl() { FocusControl(-1, 1); }
void CProjectView::OnPreviousControl() { FocusControl(-1, -1); }

bool CProjectView::HandleMnemonic(char16_t key) {
  const int control = MnemonicControl(key, model.searchPathOn, SelectedTab() == kOtherType);
  if (control == 0) return false;
  FocusControl(control, 0);
  // FocusControl selects text only for moves, so a jump by Alt and letter selects it here.
  if (control == kFocusPatterns || control == kFocusAlsoLookIn)
    SendMessageW(control == kFocusPatterns ? otherEdit : alsoLookIn, EM_SETSEL, 0, -1);
  return true;
}

LRESULT CProjectView::OnChildSysChar(WPARAM key, LPARAM) { return HandleMnemonic(static_cast<char16_t>(key)) ? 1 : 0; }

LRESULT CProjectView::OnChildSetFocusBegin(WPARAM control, LPARAM) {
  OnChildFocusBegin(static_cast<int>(control));
  return 0;
}

LRESULT CProjectView::OnChildSetFocusEnd(WPARAM control, LPARAM) {
  OnChildFocusEnd(static_cast<int>(control));
  return 0;
}

void CProjectView::OnChildFocusBegin(int) {}

void CProjectView::OnChildFocusEnd(int control) {
  // Recorded as the box itself, so that OnActivateView later returns the focus to the combo and
  // the help lookup sees one id for both windows.
  if (control == kFocusLookInEdit) control = kFocusLookIn;
  lastFocused = control;
  const CProjectFileItem* item = model.GetSelectedItem();
  const ControlHelp help = HelpOfControl(control, SelectedTab(), item ? item->type : 0);
  if (help.statusString != 0)
    if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ShowStatusText(ResourceString(static_cast<unsigned>(help.statusString)));
}

void CProjectView::OnHelpCommand() {
  const CProjectFileItem* item = model.GetSelectedItem();
  InvokeHelp(1, static_cast<ULONG_PTR>(HelpOfControl(FocusedControl(), SelectedTab(), item ? item->type : 0).helpContext));
}

void CProjectView::OnPropertiesKey() {
  // With the focus on the list the key opens the item's properties, elsewhere the navigator's
  // options. It is sent as a command, so it takes the same route as the menu entries.
  SendMessage(WM_COMMAND, FocusedControl() == kFocusList ? 2205 : 2204, 0);
}

// Edit > Clear deletes the selected file while the list has the focus;
// elsewhere it is the focused control's.
bool CProjectView::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (id == kEditClear && FocusedControl() == kFocusList) {
    if (code == kUpdateCommandCode) {
      // A probe only asks whether the command has a handler here, so it is answered without
      // enabling or deleting anything.
      if (call.probe) return true;
      if (call.update) call.update->Enable(model.CanDeleteSelected());
      return true;
    }
    if (code == 0) {
      if (!call.probe) OnDeleteRecycle();
      return true;
    }
  }
  return CView::OnCmdMsg(id, code, call);
}

// The context-menu key: the selected item's menu while the list has the focus.
void CProjectView::OnContextMenuKey() {
  if (FocusedControl() == kFocusList) files.ShowItemMenu();
}

void CProjectView::OnItemPropertiesFromMenu() { SendMessage(WM_COMMAND, 2205, 0); }

void CProjectView::OnDefaultPatterns() {
  SetWindowTextW(otherEdit, DefaultOtherFilesPatterns().c_str());
  ApplyOtherFilesText();
  // The all tab and the Other tab stay as they are; from another type's tab the view switches to
  // Other, where the patterns can be seen.
  if (SelectedTab() != 0 && SelectedTab() != kOtherType) SelectTab(kOtherType);
}

void CProjectView::OnUpdateDefaultPatterns(CommandUpdate* update) {
  update->Enable(!IsDefaultOtherFilesText(WindowTextOf(otherEdit)));
}

void CProjectView::OnUpdateSortOrder(CommandUpdate* update) {
  // The ids follow the values of SortOrder: 2422 - 2421 = 1 is kSortType. The icon commands count
  // from 2425 in the same way, so 2427 is kDetails. Menu ids and enum values must keep the same
  // order.
  update->SetCheck(static_cast<int>(update->id) - 2421 == model.fileSort ? 1 : 0);
}

void CProjectView::OnUpdateIconType(CommandUpdate* update) {
  update->SetCheck(static_cast<int>(update->id) - 2425 == model.iconType ? 1 : 0);
}

// The navigator's options: the lists are filled again when the search path
// option changed, drawn again when the extensions option changed.
void CProjectView::OnPropertiesCommand() {
  auto run = RegisteredNavigatorDialogs().properties;
  if (!run) RaiseNotAvailable(u"navigator properties dialog");
  bool showExtensions = model.showFileExtensions;
  // The dialog changes the search path setting itself, so its old value has to be read beforehand
  // to notice a change. The extensions option comes back through the argument instead.
  const bool searchPathWas = GetNavigatorSearchPath() != 0;
  if (!run(hwnd, showExtensions)) return;
  const bool searchPath = GetNavigatorSearchPath() != 0;
  const bool extensionsChanged = showExtensions != model.showFileExtensions;
  model.showFileExtensions = showExtensions;
  if (searchPath != searchPathWas) {
    // Set before the row is shown or hidden, because the layout reads it. The full refresh also
    // repaints the names, so a change of the extensions option needs nothing more in this branch.
    model.searchPathOn = searchPath;
    ShowAlsoLookInRow(searchPath);
    RefreshAll();
  } else if (extensionsChanged) {
    RebuildAndPaint();
  }
}

namespace {

// A packed DOS date and time as the navigator's details show them.
std::u16string DosDateText(uint16_t date) {
  char text[16];
  // The day lies in bits 0 to 4, the month in bits 5 to 8 and the years since 1980 above them. The
  // value 23151 gives 45, 3 and 15, shown as 03/15/2025.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", (date >> 5) & 15, date & 31, (date >> 9) + 1980);
  return Utf8ToUtf16(text);
}
std::u16string DosTimeText(uint16_t time) {
  char text[16];
  // Seconds are packed in steps of two, hence the doubling. The value 29642 gives hour 14, minute
  // 30 and 10 steps, shown as 14:30:20.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time >> 11, (time >> 5) & 63, (time & 31) * 2);
  return Utf8ToUtf16(text);
}

}  // namespace

void CProjectView::OnItemPropertiesCommand() {
  auto run = RegisteredNavigatorDialogs().itemProperties;
  if (!run) RaiseNotAvailable(u"navigator item properties dialog");
  const CProjectFileItem* item = model.GetSelectedItem();
  // A new item stands for no existing file, so it has no facts to show.
  if (!item || item->IsNewItem()) return;
  NavigatorItemFacts facts;
  facts.iconIndex = NavigatorType(item->type).image;
  facts.typeDescription = std::u16string(ResourceString(static_cast<unsigned>(NavigatorType(item->type).labelId)));
  facts.path = item->path;
  facts.dateText = DosDateText(item->date);
  facts.timeText = DosTimeText(item->time);
  std::u16string size = Utf8ToUtf16(std::to_string(item->size));
  InsertThousandsSeparators(size);
  facts.sizeText = size;
  facts.attributes = item->attributes;
  run(hwnd, facts);
}

// Sorts and paints what the types already hold, without reading folders or the database. It is
// enough for a change of sort order, icons or tab; anything that changes which files exist needs
// RefreshAll.
void CProjectView::RebuildAndPaint() {
  model.RebuildList(SelectedTab());
  files.PaintList();
}

void CProjectView::ApplyOtherFilesText() {
  if (!otherEdit) return;
  const std::u16string text = WindowTextOf(otherEdit);
  // A change of letter case alone is no new pattern list and causes no reload.
  if (UpperText(text) == UpperText(GetOtherFilesPatterns())) return;
  SendMessageW(otherEdit, EM_SETMODIFY, 0, 0);
  // Stored before RefreshAll, whose own ApplyPendingEdits would otherwise find the same difference
  // again and reload a second time.
  SetOtherFilesPatterns(text);
  RefreshAll();
}

void CProjectView::RefreshAll() {
  // Typed text goes first, since the lines below write the stored values back into the controls
  // and would overwrite it.
  ApplyPendingEdits(false);
  if (alsoLookIn && WindowTextOf(alsoLookIn) != GetSetState().path) SetWindowTextW(alsoLookIn, GetSetState().path.c_str());
  model.database = CurrentNavigatorDatabase();
  model.UpdateSearchPath();
  model.ReloadFiles();
  // OnTabChanged sets the caption itself. On an unchanged tab the caption is still renewed,
  // because it can name the database, which may be another one now.
  if (shownTab != SelectedTab()) OnTabChanged();
  else SetCaption(SelectedTab() == kOtherType ? std::u16string(ResourceString(kOtherLabel))
                                              : TypeCaptionText(SelectedTab()));
  FillLookIn();
  files.PaintList();
}

void CProjectView::RequestRefresh(bool idle, bool keepFocus) {
  // Set before the test, so a request that cannot run now is kept for OnPlaceChanged, OnSizeView
  // or OnActivateView to pick up.
  model.refreshPending = true;
  const bool now = idle ? IdleRefreshRunsNow(Shown(), IsAtCommandLevel(), SelectedTab())
                        : RefreshRunsNow(Shown(), IsAtCommandLevel());
  if (!now) return;
  HWND focus = keepFocus ? vorn::GetFocus() : nullptr;
  // Must run while the pending flag is still set; with the flag cleared it would return early for
  // an unchanged tab.
  OnTabChanged();
  model.refreshPending = false;
  RefreshAll();
  // The refresh runs other code in between, so the window that had the focus may be gone by now.
  if (focus && IsWindow(focus)) vorn::SetFocus(focus);
}

void CProjectView::OnTabSelected(NMHDR*, LRESULT* result) {
  // The patterns are taken in before the tab changes, because OnTabChanged writes the stored ones
  // over the edit on entering the Other tab. If this already caused a refresh, the new tab is
  // shown and the next call has nothing left to do.
  ApplyOtherFilesText();
  OnTabChanged();
  *result = 0;
}

void CProjectView::OnSortOrder(UINT id) {
  model.fileSort = static_cast<int>(id) - 2421;
  SetNavigatorFileSort(model.fileSort);
  RebuildAndPaint();
}

void CProjectView::OnIconType(UINT id) {
  model.iconType = static_cast<int>(id) - 2425;
  SetNavigatorIconType(model.iconType);
  files.IconTypeChanged();
  RebuildAndPaint();
}

void CProjectView::OnRefreshCommand() { RefreshAll(); }
void CProjectView::OnDesignCommand() { model.RunSelectedItem(false); }
void CProjectView::OnRunCommand() { model.RunSelectedItem(true); }

void CProjectView::OnEnterKey() {
  switch (FocusedControl()) {
    case kFocusList: model.RunSelectedItem(true); return;
    case kFocusBrowse: OnLookInBrowse(); return;
    case kFocusAddFolder: OnAddFolderButton(); return;
    case kFocusLookIn:
      if (combo.SendMessage(CB_GETDROPPEDSTATE)) {
        combo.SendMessage(CB_SHOWDROPDOWN, 0);
        ApplyLookInSelection();
        return;
      }
      break;
    default: break;
  }
  // Enter is an explicit request, so a folder that is not there is reported here, unlike when the
  // focus merely leaves the box.
  ApplyPendingEdits(true);
}

void CProjectView::OnEscapeKey() {
  switch (FocusedControl()) {
    case kFocusAlsoLookIn: SetWindowTextW(alsoLookIn, GetSetState().path.c_str()); return;
    case kFocusPatterns: SetWindowTextW(otherEdit, GetOtherFilesPatterns().c_str()); return;
    case kFocusLookIn:
      if (combo.SendMessage(CB_GETDROPPEDSTATE)) {
        combo.SendMessage(CB_SHOWDROPDOWN, 0);
        ApplyLookInSelection();
      } else {
        // The remembered entry again; the current folder stays.
        RestoreSelection();
      }
      return;
    default: return;
  }
}

void CProjectView::OnDeleteRecycle() {
  // The test is repeated here because a command can arrive without its menu entry having been
  // updated. The list is painted again only when the file really went.
  if (model.CanDeleteSelected() && model.DeleteSelectedFile(true)) RebuildAndPaint();
}

void CProjectView::OnDeleteNoRecycle() {
  if (model.CanDeleteSelected() && model.DeleteSelectedFile(false)) RebuildAndPaint();
}

void CProjectView::OnItemCommand(UINT id) { model.RunItemCommand(static_cast<int>(id)); }
void CProjectView::OnUpdateRun(CommandUpdate* update) { update->Enable(model.CanRunSelected()); }
void CProjectView::OnUpdateDesign(CommandUpdate* update) { update->Enable(model.CanDesignSelected()); }
void CProjectView::OnUpdateDelete(CommandUpdate* update) { update->Enable(model.CanDeleteSelected()); }

// ---- opening and the services

bool ShowNavigator() {
  if (CProjectView* view = NavigatorView()) {
    HWND frame = vorn::GetParent(view->hwnd);
    if (frame && IsIconic(frame)) vorn::ShowWindow(frame, SW_RESTORE);
    // The child frame is activated through its parent, the MDI client window. An open navigator is
    // brought forward this way and no second one is made.
    if (HWND client = frame ? vorn::GetParent(frame) : nullptr)
      SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame), 0);
    return true;
  }
  CWinApp* app = CurrentWinApp();
  if (!app) return false;
  for (CommandTarget* target : app->documentTemplates) {
    auto* t = dynamic_cast<CDocTemplate*>(target);
    // Opening without a path makes an empty document with its frame and view. False is returned
    // when that fails or when no template has the id.
    if (t && t->resourceId == kNavigatorTemplate) return t->OpenDocumentFile(nullptr) != nullptr;
  }
  return false;
}

namespace {

struct NavigatorServices : INavigatorServices {
  void RefreshNavigator() override {
    if (CProjectView* view = NavigatorView()) view->RequestRefresh(false, true);
  }
  void RefreshNavigatorIfIdle() override {
    if (CProjectView* view = NavigatorView()) view->RequestRefresh(true, false);
  }
  void NotifyNavigatorFileChanged(std::u16string_view) override {
    // A session of its own (a form's or a Session object's) is not the one listed.
    if (NavigatorView() && !data::HasOwnWorkAreaSet(data::CurrentSessionSlot())) RefreshNavigatorIfIdle();
  }
  void RepaintNavigatorFile(std::u16string_view path) override {
    CProjectView* view = NavigatorView();
    if (!view) return;
    if (!(view->Shown() && IsAtCommandLevel())) {
      // The single repaint is not kept for later; it becomes a full refresh once the navigator can
      // be seen and no program runs.
      view->model.refreshPending = true;
      return;
    }
    // The list picture is painted again (the in-use look) where it was.
    for (const CProjectFileItem* item : view->model.DisplayList())
      if (UpperText(item->path) == UpperText(path)) {
        // Taken before the repaint, so that the list can be scrolled back to where the user had
        // it.
        const int top = view->files.topPixel;
        view->RebuildAndPaint();
        view->files.ScrollTo(top);
        // RebuildAndPaint has rebuilt the very list this loop walks through, so the loop must end
        // here and may not take another step.
        return;
      }
  }
  std::u16string SelectedNavigatorPath() override {
    CProjectView* view = NavigatorView();
    return view ? view->model.GetSelectedPath() : std::u16string();
  }
  bool DeleteListedFile(std::u16string_view path, bool isFile, bool isCompiledSource, bool isServerTable,
                        bool recycle) override {
    return DeleteNavigatorFile(path, isFile, isCompiledSource, isServerTable, recycle);
  }
};

}  // namespace

void RegisterNavigator() {
  // The registration keeps only a pointer, so the object is static and stays valid after this
  // function returns.
  static NavigatorServices services;
  RegisterNavigatorServices(&services);
  RegisterTemplateClasses(kNavigatorTemplate, VORN_RUNTIME_CLASS(CProjectDoc), VORN_RUNTIME_CLASS(CProjectWnd),
                           VORN_RUNTIME_CLASS(CProjectView));
  TheFrameWiring().showNavigator = ShowNavigator;
}

}  // namespace vorn::navigator
