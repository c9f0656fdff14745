// The project control activated in a window of its host, headless: the
// frame with the splitter, the tree, the tabs and the list as real windows
// that show what the views hold and take what the user does (presses,
// double clicks, tabs, dropped files, drags out with their cursors), the
// connection point of its events, and the property page.
#include <cstdlib>
#include <cstring>
#include <functional>

#include "host/os/dialogs.h"
#include "host/os/drag_drop.h"
#include "host/os/input.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/profile.h"
#include "host/os/ole_control.h"
#include "host/os/snapshot.h"
#include "host/os/tree_view.h"
#include "host/os/window_lookup.h"
#include "host/os/window_tree.h"
#include "projectcontrol/project_control.h"
#include "tests/projectcontrol/project_control_fixture.h"

namespace vorn::project {
namespace {

LRESULT PlainWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Global because a window procedure has no access to the fixture. Nothing empties it, so the test
// that reads it counts on finding it empty at its start.
std::vector<std::u16string> g_dropped;
LRESULT DropTarget(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_DROPFILES) return DefWindowProcW(hwnd, message, wParam, lParam);
  const HDROP drop = reinterpret_cast<HDROP>(wParam);
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  for (UINT i = 0; i < DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
    char16_t name[260];
    DragQueryFileW(drop, i, name, 260);
    g_dropped.push_back(name);
  }
  // The drop's memory goes here, so the names have to be copied out before.
  DragFinish(drop);
  return 0;
}

// Searches depth first: a child is compared before its own children, and those before its next
// sibling. The first window of exactly that class wins, and null means there is none at any depth.
HWND FindChild(HWND parent, const char16_t* className) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char16_t name[64] = {};
    GetClassNameW(child, name, 64);
    if (std::u16string_view(name) == className) return child;
    if (HWND deeper = FindChild(child, className)) return deeper;
  }
  return nullptr;
}

// Asks the tree window itself, not the control's views, so that the tests can compare the two. The
// state mask limits the answer to the bold bit.
std::string ItemText(HWND tree, HTREEITEM item, bool* bold) {
  char16_t text[260] = {};
  TVITEMW record{};
  record.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_STATE;
  record.hItem = item;
  record.pszText = text;
  record.cchTextMax = 260;
  record.stateMask = TVIS_BOLD;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record));
  *bold = record.state & TVIS_BOLD;
  return Utf16ToUtf8(text);
}

// Gives the centre of a rectangle packed as a mouse message carries it: {0, 0, 100, 20} becomes x
// 50, y 10.
LPARAM Point(const RECT& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Hosts the control in a real window and reads its child windows through their messages. The texts
// built by TreeWindow, Tabs and Rows are what the tests compare, and input is sent straight to the
// child windows.
class ProjectWindowsTest : public ProjectControlTest {
 protected:
  void SetUp() override {
    ProjectControlTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // lines below would go on with a control that may not be there.
    if (HasFatalFailure()) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PlainWindow;
    wc.lpszClassName = u"ProjectHostWindow";
    // The result is not looked at: SetUp runs for each test, and an earlier one in the same
    // process may have registered the class already.
    RegisterClassExW(&wc);
    host_ = CreateWindowExW(0, u"ProjectHostWindow", u"Host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 360, nullptr, nullptr,
                            nullptr, nullptr);
    // The reference obtained here is held until TearDown releases it.
    ASSERT_EQ(control_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object_)), S_OK);
    const RECT place{0, 0, 640, 360};
    // Activation creates the control's windows inside host_, so the searches below can only come
    // after it.
    ASSERT_EQ(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, host_, &place), S_OK);
    tree_ = FindChild(host_, u"SysTreeView32");
    tabs_ = FindChild(host_, u"SysTabControl32");
    list_ = FindChild(host_, u"SysListView32");
    ASSERT_TRUE(tree_ && tabs_ && list_);
  }
  // Google Test runs this even when SetUp failed halfway, hence the null checks. The control's
  // reference and the host window go before the base fixture is taken down.
  void TearDown() override {
    if (object_) object_->Release();
    if (host_) DestroyWindow(host_);
    ProjectControlTest::TearDown();
  }
  // The tree window's items as the views describe theirs: two blanks a
  // level, "*" for a bold item.
  std::string TreeWindow() {
    std::string out;
    // A std::function because the lambda calls itself for the children. A bold Main.prg one level
    // down is written as two blanks, "*Main.prg" and a line end.
    std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM item, int depth) {
      for (; item; item = reinterpret_cast<HTREEITEM>(
                       SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        bool bold = false;
        const std::string text = ItemText(tree_, item, &bold);
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + (bold ? "*" : "") + text + "\n";
        walk(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))),
             depth + 1);
      }
    };
    walk(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_ROOT, 0)), 0);
    return out;
  }
  // Returns the first item in tree order whose text is exactly the one wanted, or null. Bold is
  // not part of the text, so "Main.prg" also finds the main file. Once found is set, the loops at
  // every level end.
  HTREEITEM FindItem(const std::string& wanted) {
    HTREEITEM found = nullptr;
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
      for (; item && !found; item = reinterpret_cast<HTREEITEM>(
                                 SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        bool bold = false;
        if (ItemText(tree_, item, &bold) == wanted) found = item;
        walk(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))));
      }
    };
    walk(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    return found;
  }
  // The 1 asks for the rectangle of the text alone, not of the whole row, so its centre lies on
  // the label. The item has to be visible, as Win32 gives no rectangle for one under a collapsed
  // parent.
  RECT ItemRect(HTREEITEM item) {
    RECT r{};
    std::memcpy(&r, &item, sizeof item);  // the item goes in, its rectangle comes out
    SendMessageW(tree_, TVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // A press and release of the left button on the tree item.
  void Click(const std::string& text) {
    HTREEITEM item = FindItem(text);
    ASSERT_NE(item, nullptr) << text;
    // The rectangle is in the tree's client coordinates, which are also what the button messages
    // carry.
    const LPARAM at = Point(ItemRect(item));
    SendMessageW(tree_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(tree_, WM_LBUTTONUP, 0, at);
  }
  // Writes each tab followed by a blank, the current one in brackets, as in "[List View] ". No
  // tabs give an empty string.
  std::string Tabs() {
    std::string out;
    const int count = static_cast<int>(SendMessageW(tabs_, TCM_GETITEMCOUNT, 0, 0));
    const int current = static_cast<int>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
    for (int i = 0; i < count; ++i) {
      char16_t text[64] = {};
      TCITEMW tab{};
      tab.mask = TCIF_TEXT;
      tab.pszText = text;
      tab.cchTextMax = 64;
      SendMessageW(tabs_, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
      out += (i == current ? "[" : "") + Utf16ToUtf8(text) + (i == current ? "] " : " ");
    }
    return out;
  }
  // The list window's rows, each with its further columns after " | ".
  std::string Rows() {
    std::string out;
    const int count = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
    // Read from the window's style on each call, since a test may switch the view between two
    // calls. Only the details view has further columns to ask for.
    const bool details = (GetWindowLongW(list_, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT;
    for (int row = 0; row < count; ++row) {
      for (int column = 0; column < (details ? 3 : 1); ++column) {
        char16_t text[128] = {};
        LVITEMW item{};
        // The message takes the row from wParam but the column from this field.
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = 128;
        SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        out += (column ? " | " : "") + Utf16ToUtf8(text);
      }
      out += "\n";
    }
    return out;
  }
  // Looked up once in SetUp and not owned. They no longer name live windows after the control is
  // closed, so a test that closes it has to search from host_ again.
  HWND host_ = nullptr, tree_ = nullptr, tabs_ = nullptr, list_ = nullptr;
  IOleObject* object_ = nullptr;
};

// The steps build on each other: each one works with the selection and view type left by the one
// before.
TEST_F(ProjectWindowsTest, TheWindowsShowTheProjectAndTakeTheUsersChoices) {
  // The control is active by now, so the width of 200 checked below has to be taken up after this
  // write, not at activation.
  WritePrivateProfileStringW(u"ProjectExplorer", u"SliderPosition", u"200", u"C:\\vorn.ini");
  // The two digits after each name come back as the second and third columns of the details view:
  // "Lib\Util.prg,1,0" shows as True and False.
  OpenStock("Main.prg,0,0\nForms\\Cust.wfm,0,1\nLib\\Util.prg,1,0\nNotes.txt,0,0\n");
  Put(u"MainProjectFileName", u"C:\\Work\\Inv\\Main.prg");
  // The tree window holds what the tree view holds, the main file in bold.
  std::string views = Views();
  std::string expected;
  // Only the lines before "tabs:" describe the tree; what follows belongs to the other views.
  for (size_t at = 0; at < views.find("tabs:");) {
    const size_t end = views.find('\n', at);
    std::string line = views.substr(at, end - at);
    // The views' text can hold ">" marks, which TreeWindow does not write, so they are taken out
    // before the comparison.
    line.erase(std::remove(line.begin(), line.end(), '>'), line.end());
    expected += line + "\n";
    at = end + 1;
  }
  EXPECT_EQ(TreeWindow(), expected);
  EXPECT_NE(expected.find("*Main.prg"), std::string::npos) << expected;
  RECT treeArea{};
  GetWindowRect(tree_, &treeArea);
  EXPECT_EQ(treeArea.right - treeArea.left, 200);

  // A folder shows its list under "List View"; in details mode the three columns.
  Click("Programs");
  EXPECT_EQ(Tabs(), "[List View] ");
  EXPECT_EQ(Rows(), "Lib\\Util.prg\nMain.prg\n");
  Put(u"ListViewType", 3);
  EXPECT_EQ(Rows(), "Lib\\Util.prg | True | False\nMain.prg | False | False\n");
  EXPECT_TRUE(Bool(u"CanChangeListViewType"));

  // Rows the user selects are the selected files once the list has the focus.
  SetFocus(list_);
  // Rows count from 0, so row 1 is Main.prg, listed after Lib\Util.prg. The mask confines the
  // change to the selected bit.
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED;
  state.state = LVIS_SELECTED;
  SendMessageW(list_, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  EXPECT_EQ(List(u"GetSelectedFileNames"), std::vector<std::string>{"C:\\Work\\Inv\\Main.prg"});
  EXPECT_TRUE(Bool(u"CanSetSelectedAsMainProjectFile"));

  // A file shows no tabs without viewers; a folder's row double-clicked opens it.
  Click("Notes.txt");
  EXPECT_EQ(Tabs(), "");
  EXPECT_FALSE(IsWindowVisible(list_));
  EXPECT_EQ(List(u"GetSelectedFileNames"), std::vector<std::string>{"C:\\Work\\Inv\\Notes.txt"});
  Click("Project");
  // For a folder that holds folders, the same three columns show other things: here the name, the
  // extensions and "Standard".
  EXPECT_NE(Rows().find("Forms | wfm;wfo | Standard\n"), std::string::npos) << Rows();
  RECT row{};
  // The rectangle carries a request in: left names the part of the row wanted, and the message
  // overwrites it with the answer.
  row.left = LVIR_BOUNDS;
  SendMessageW(list_, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  SendMessageW(list_, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(row));
  // Row 0 was the one double-clicked, so this also shows that Forms is the first folder of the
  // list.
  EXPECT_EQ(Text(u"SelectedFolderName"), "Forms");
  EXPECT_EQ(Rows(), "Forms\\Cust.wfm | False | True\n");
  // Runs only when the variable names a file. The queue is emptied first so that pending paints
  // are in the picture.
  if (const char* picture = std::getenv("VORN_PROJECT_PICTURE")) {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
    SaveWindowPng(host_, picture);
  }

  // The host's new place reaches the frame; a right press selects without more.
  IOleInPlaceObject* placed = nullptr;
  ASSERT_EQ(control_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&placed)), S_OK);
  const RECT smaller{0, 0, 400, 300};
  // The same rectangle serves as place and as clipping area, so nothing of the frame is cut off.
  placed->SetObjectRects(&smaller, &smaller);
  RECT frame{};
  GetWindowRect(FindChild(host_, u"VornProjectFrame"), &frame);
  // Sizes are compared rather than positions because GetWindowRect answers in screen coordinates.
  EXPECT_EQ(frame.right - frame.left, 400);
  EXPECT_EQ(frame.bottom - frame.top, 300);
  HTREEITEM main = FindItem("Main.prg");
  // The button is pressed but not released: the selection has to change on the press alone.
  SendMessageW(tree_, WM_RBUTTONDOWN, MK_RBUTTON, Point(ItemRect(main)));
  EXPECT_EQ(List(u"GetSelectedFileNamesAsTitle"), std::vector<std::string>{"Main.prg"});
  // The window goes with Close; the views keep the project.
  EXPECT_EQ(object_->Close(OLECLOSE_NOSAVE), S_OK);
  // Searched for again from the host, since tree_ still holds the old handle.
  EXPECT_EQ(FindChild(host_, u"SysTreeView32"), nullptr);
  EXPECT_EQ(List(u"GetSelectedFileNames"), std::vector<std::string>{"C:\\Work\\Inv\\Main.prg"});
  placed->Release();
}

TEST_F(ProjectWindowsTest, TheSplitterBarSetsTheTreesWidth) {
  OpenStock("Main.prg,0,0\n");
  HWND splitter = FindChild(host_, u"VornProjectSplitter");
  ASSERT_NE(splitter, nullptr);
  // From 240 pixels, the bar pressed 3 pixels into it and dragged 60 to the right.
  SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(243, 100));
  // The bar keeps the 3 pixels between its edge and the press: 303 - 3 gives the width of 300
  // expected below.
  SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(303, 100));
  SendMessageW(splitter, WM_LBUTTONUP, 0, MAKELPARAM(303, 100));
  RECT tree{}, tabs{};
  GetWindowRect(tree_, &tree);
  GetWindowRect(tabs_, &tabs);
  EXPECT_EQ(tree.right - tree.left, 300);
  // Strictly greater, because the bar itself needs room between the tree and the tabs.
  EXPECT_GT(tabs.left, tree.right);
  // Dragged past the left edge it keeps its smallest width; the width goes to the settings.
  SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(303, 100));
  // Without a limit this would give 2 - 3 = -1; the width stops at 20 instead.
  SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 100));
  SendMessageW(splitter, WM_LBUTTONUP, 0, MAKELPARAM(2, 100));
  // The document is closed before the settings are read, and the value expected there is the
  // limited width, not the one dragged to.
  EXPECT_TRUE(Bool(u"CloseDocument"));
  char16_t value[32];
  GetPrivateProfileStringW(u"ProjectExplorer", u"SliderPosition", u"", value, 32, u"C:\\vorn.ini");
  EXPECT_EQ(std::u16string(value), u"20");
}

TEST_F(ProjectWindowsTest, FilesDroppedOnTheTreeAndDraggedOutOfIt) {
  OpenStock("Main.prg,0,0\n");
  // Dropped on the tree window from outside: a name that is no file name is refused.
  testing::internal::CaptureStderr();
  RECT area{};
  GetWindowRect(tree_, &area);
  // A screen position, 10 pixels inside the tree. InjectDropFiles returns the window that the drop
  // went to, which has to be the tree.
  const POINT inside{area.left + 10, area.top + 10};
  ASSERT_EQ(InjectDropFiles(inside, {u":Sales:Customers", u"C:\\Data\\Cust.dbf"}), tree_);
  // The drop waits in the queue, so it has to be dispatched before its effects can be checked.
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot add that item"), std::string::npos);
  // The refused name comes first in the drop, so this also shows that a refusal does not stop the
  // names after it.
  EXPECT_EQ(List(u"GetFileNames"), (std::vector<std::string>{"C:\\Work\\Inv\\Main.prg", "C:\\Data\\Cust.dbf"}));
  EXPECT_NE(FindItem("Cust.dbf"), nullptr) << TreeWindow();

  // Dragged out: the cursor says no over a window that takes no files, and
  // the file goes to one that does.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DropTarget;
  wc.lpszClassName = u"ProjectWindowsDropTarget";
  RegisterClassExW(&wc);
  // Both targets lie to the right of the 640 pixel wide host and share one class; only
  // WS_EX_ACCEPTFILES tells them apart. This one covers y 0 to 100, the plain one y 200 to 300.
  HWND files = CreateWindowExW(WS_EX_ACCEPTFILES, u"ProjectWindowsDropTarget", u"", WS_POPUP | WS_VISIBLE, 700, 0,
                               100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND plain = CreateWindowExW(0, u"ProjectWindowsDropTarget", u"", WS_POPUP | WS_VISIBLE, 700, 200, 100, 100,
                               nullptr, nullptr, nullptr, nullptr);
  // Mouse messages carry client coordinates of the window they go to, so screen points are
  // converted for the tree, even those far outside it.
  const auto client = [&](int x, int y) {
    POINT p{x, y};
    ScreenToClient(tree_, &p);
    return MAKELPARAM(p.x, p.y);
  };
  // A folder is not dragged.
  SendMessageW(tree_, WM_LBUTTONDOWN, MK_LBUTTON, Point(ItemRect(FindItem("Programs"))));
  SendMessageW(tree_, WM_MOUSEMOVE, MK_LBUTTON, client(750, 50));
  SendMessageW(tree_, WM_LBUTTONUP, 0, client(750, 50));
  // The folder was released over the window that takes files, so an empty list means no drag
  // began, not that the target refused.
  EXPECT_TRUE(g_dropped.empty());
  SendMessageW(tree_, WM_LBUTTONDOWN, MK_LBUTTON, Point(ItemRect(FindItem("Main.prg"))));
  SendMessageW(tree_, WM_MOUSEMOVE, MK_LBUTTON, client(750, 250));
  // Comparing handles works because the system's own cursors are shared: loading one again gives
  // the same handle.
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(IDC_NO))));
  SendMessageW(tree_, WM_MOUSEMOVE, MK_LBUTTON, client(750, 50));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(IDC_ARROW))));
  SendMessageW(tree_, WM_LBUTTONUP, 0, client(750, 50));
  // No messages are dispatched in between, so the file has to reach the target within the button's
  // release.
  EXPECT_EQ(g_dropped, std::vector<std::u16string>{u"C:\\Work\\Inv\\Main.prg"});
  EXPECT_TRUE(GetWindowLongW(tree_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  DestroyWindow(files);
  DestroyWindow(plain);
}

// A sink of `_DProjectEvents` that records the events and sets KeyAscii to 0.
class EventSink final : public IDispatch {
 public:
  // Answers only for IUnknown and IDispatch, not for the events' own identifier. Any other request
  // sets the pointer to null, as COM requires.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    *out = iid == IID_IUnknown || iid == IID_IDispatch ? this : nullptr;
    if (*out) AddRef();
    return *out ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  // Only counts and never deletes, because the test keeps the sink on its stack.
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, char16_t**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Notes every event in order of arrival, then handles two of them. The type is checked before
  // KeyAscii is written, since the pointer is only a 16-bit integer's address for that type.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    heard.push_back(id);
    if (id == -603 && params->cArgs == 1 && params->rgvarg[0].vt == (VT_BYREF | VT_I2))
      *static_cast<int16_t*>(params->rgvarg[0].byref) = 0;
    // IDispatch passes arguments in reverse order, so the last of the four entries is the first
    // argument, the button.
    if (id == -607 && params->cArgs == 4) button = params->rgvarg[3].iVal;
    return S_OK;
  }
  // Starts at 1 for the test's own hold, so a connected sink stands at 2.
  ULONG refs = 1;
  std::vector<DISPID> heard;
  int button = 0;
};

TEST_F(ProjectWindowsTest, EventsOfTheControlsOwnWindowReachTheSinks) {
  IConnectionPointContainer* container = nullptr;
  ASSERT_EQ(control_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
  IConnectionPoint* point = nullptr;
  // The connection point is found by the events' identifier alone; plain IDispatch does not stand
  // in for it.
  EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, &point), CONNECT_E_NOCONNECTION);
  ASSERT_EQ(container->FindConnectionPoint(DIID__DProjectEvents, &point), S_OK);
  EventSink sink;
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
  EXPECT_EQ(sink.refs, 2u);
  // The events come from this window, which lies underneath the frame, so the test sends its
  // messages to it directly.
  HWND own = FindChild(host_, u"VornProjectControl");
  ASSERT_NE(own, nullptr);
  // The frame covers the control's window: the views raise nothing.
  SendMessageW(tree_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(sink.heard.empty());
  SendMessageW(own, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(own, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  SendMessageW(own, WM_CHAR, 'a', 0);
  // In the order sent: the double click, the right button's release and the character.
  EXPECT_EQ(sink.heard, (std::vector<DISPID>{-601, -607, -603}));
  EXPECT_EQ(sink.button, 2);
  EXPECT_EQ(point->Unadvise(cookie), S_OK);
  // A cookie is good for one disconnection; using it again is an error and must not release the
  // sink twice.
  EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
  // The sink is about to leave the stack, so the control may hold no reference to it any longer.
  EXPECT_EQ(sink.refs, 1u);
  SendMessageW(own, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(sink.heard.size(), 3u);
  point->Release();
  container->Release();
}

TEST_F(ProjectWindowsTest, ThePropertiesVerbShowsThePage) {
  ISpecifyPropertyPages* pages = nullptr;
  ASSERT_EQ(control_->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(&pages)), S_OK);
  CAUUID ids{};
  ASSERT_EQ(pages->GetPages(&ids), S_OK);
  ASSERT_EQ(ids.cElems, 1u);
  EXPECT_EQ(ids.pElems[0], CLSID_ProjectPropPage);
  // GetPages allocates the array and the caller has to free it, after the last look at its
  // elements.
  CoTaskMemFree(ids.pElems);
  pages->Release();
  const std::string page = PropertyPageTemplate();
  const std::optional<DialogTemplate> parsed = ParseDialogTemplate(page.data(), page.size());
  // Fatal on failure, because the checks below read through the optional.
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->cx, 250);
  EXPECT_EQ(parsed->cy, 62);
  EXPECT_EQ(parsed->face, u"MS Sans Serif");
  ASSERT_EQ(parsed->items.size(), 1u);
  EXPECT_EQ(parsed->items[0].x, 7);
  EXPECT_EQ(parsed->items[0].y, 25);
  EXPECT_EQ(parsed->items[0].cx, 229);
  EXPECT_EQ(parsed->items[0].cy, 16);
  // The page is a modal dialog and would wait for a user, so its answer has to be queued before
  // the verb runs.
  PushModalAnswer(u"dialog 1");
  EXPECT_EQ(object_->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, host_, nullptr), S_OK);
  // An unknown verb is refused without showing anything, so no answer is queued for it.
  EXPECT_EQ(object_->DoVerb(42, nullptr, nullptr, 0, host_, nullptr), OLEOBJ_E_NOVERBS);
}

}  // namespace
}  // namespace vorn::project
