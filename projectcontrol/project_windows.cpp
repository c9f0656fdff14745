// The project control's windows (project_windows.h) and the frame that
// makes them (CProjectFrameWnd, project_views.h).
//
//   control window "VornProjectControl"
//     frame "VornProjectFrame" (the whole client area)
//       splitter "VornProjectSplitter": one row, two columns
//         column 0: "SysTreeView32"  (the tree view)
//         column 1: "SysTabControl32" (the tab view)
//                     "SysListView32" (the list pane)
//                     "VornProjectContainer" (the viewers' pane)
//                       "VornProjectViewer" (one a viewer shown)
//
// The tree, tab and list controls keep their own window procedures; the
// views take over the messages they act on (presses that select, drags of
// files out, dropped files, the focus, the tab pane's place) and pass the
// rest on. Notices of the controls go up to the frame, which hands them to
// the views.
#include "projectcontrol/project_windows.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "host/os/dialogs.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/list_view.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/ole_control.h"
#include "host/os/tree_view.h"
#include "host/os/window_tree.h"
#include "projectcontrol/project_paths.h"
#include "projectcontrol/project_text.h"
#include "projectcontrol/project_views.h"

namespace vorn::project {

namespace {

// FrameOf compares window class names with this one to find the frame, so a window of this class
// must carry a CProjectFrameWnd pointer, or zero, in its user data.
constexpr const char16_t* kFrameClass = u"VornProjectFrame";
constexpr const char16_t* kSplitterClass = u"VornProjectSplitter";
constexpr const char16_t* kContainerClass = u"VornProjectContainer";
constexpr const char16_t* kViewerClass = u"VornProjectViewer";
constexpr int kSplitterBar = 6;   // pixels between the two columns
constexpr int kMinimumTree = 20;  // the narrowest tree column
// The distance must be exceeded on one axis: from a press at (10,10) a move to (14,14) is still a
// click, while (15,10) starts a drag.
constexpr int kDragDistance = 4;  // pixels the mouse moves before a drag starts
constexpr LONG kFirstPaneId = 0xE900;

// The procedures the three controls had before TakeOver. Windows of one system class start with
// the same procedure, so one variable per class serves however many frames are made.
WNDPROC g_treeProc = nullptr, g_tabProc = nullptr, g_listProc = nullptr;

// Walks up the parents from `window`, itself included, to the nearest frame window; from the list
// pane that is list, tab control, splitter, frame. The answer is null outside a frame and also
// once OnWindowsDestroyed has cleared the user data, so callers must test it.
CProjectFrameWnd* FrameOf(HWND window) {
  for (HWND at = window; at; at = GetParent(at)) {
    char16_t name[40] = {};
    GetClassNameW(at, name, 40);
    if (std::u16string_view(name) == kFrameClass)
      return reinterpret_cast<CProjectFrameWnd*>(GetWindowLongPtrW(at, GWLP_USERDATA));
  }
  return nullptr;
}

// The halves are sign-extended because a window holding the capture gets negative coordinates when
// the mouse is left of or above it: a low word of 0xFFFB must read as -5, not 65531.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
               static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}

// ---- pictures ----

// A picture drawn on a 16-pixel grid; the 32-pixel one doubles each pixel.
// Magenta is the transparent colour.
constexpr uint32_t kClear = 0xFF00FF, kBlack = 0x000000, kWhite = 0xFFFFFF, kFolder = 0xE8C040,
                   kFolderDark = 0xB08820, kFolderLight = 0xF8E090;
using Picture = std::vector<uint32_t>;  // 16 x 16

// Right and bottom are exclusive, so Fill(p, 1, 3, 7, 5, c) paints columns 1 to 6 of rows 3 and 4.
// Nothing is clipped: callers must stay within 0 to 16, and an empty range paints nothing.
void Fill(Picture& p, int left, int top, int right, int bottom, uint32_t colour) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) p[static_cast<size_t>(y * 16 + x)] = colour;
}

// Draws a one-pixel border just inside the rectangle that Fill would paint with the same
// arguments, so a Fill followed by a Frame gives an outlined shape.
void Frame(Picture& p, int left, int top, int right, int bottom, uint32_t colour) {
  Fill(p, left, top, right, top + 1, colour);
  Fill(p, left, bottom - 1, right, bottom, colour);
  Fill(p, left, top, left + 1, bottom, colour);
  Fill(p, right - 1, top, right, bottom, colour);
}

Picture ClosedFolder() {
  Picture p(256, kClear);
  Fill(p, 1, 3, 7, 5, kFolderDark);
  Fill(p, 1, 5, 15, 14, kFolder);
  Frame(p, 1, 5, 15, 14, kFolderDark);
  return p;
}

Picture OpenFolder() {
  Picture p = ClosedFolder();
  // The lighter front flap is painted over the closed folder and reaches column 15, one further
  // right than the folder's body.
  Fill(p, 3, 8, 16, 14, kFolderLight);
  Frame(p, 3, 8, 16, 14, kFolderDark);
  return p;
}

Picture BlankDocument() {
  Picture p(256, kClear);
  Fill(p, 3, 1, 13, 15, kWhite);
  Frame(p, 3, 1, 13, 15, kBlack);
  // The order matters: the corner is first cleared to the transparent colour, which also removes
  // the border there, and the two black strokes then close the outline along the fold.
  Fill(p, 10, 1, 13, 4, kClear);  // the folded corner
  Fill(p, 10, 1, 11, 4, kBlack);
  Fill(p, 10, 3, 13, 4, kBlack);
  return p;
}

enum class Mark { Lines, Window, Grid, Picture, Bar };

// The pictures of file kinds: a document with the kind's mark in its colour.
struct FileKindPicture {
  // The texts are split and compared by MatchesExtensions, so a new kind needs only a new row
  // here, unless it also wants a new Mark.
  const char* extensions;  // ";"-separated, compared without case
  Mark mark;
  uint32_t colour;
};
// clang-format off
const FileKindPicture kFileKinds[] = {
    // extensions                           mark            colour
    {"wfm;wfo;cfm;cfo",                     Mark::Window,   0x2060C0},  // forms
    {"rep;reo;rpt;lab;lbo;crp;cro",         Mark::Bar,      0xC03020},  // reports and labels
    {"prg;pro;cc;h;mnu;mno;pop;poo",        Mark::Lines,    0x208040},  // programs and menus
    {"dbf;db;dmd;dmo;qbe;qbo;sql;cat",      Mark::Grid,     0x806000},  // tables and queries
    {"bmp;ico;gif;jpg;jpeg;png;pcx;tif",    Mark::Picture,  0x8030A0},  // pictures
    {"exe;dll",                             Mark::Window,   0x404040},  // built files
};
// clang-format on

Picture FileKind(std::string_view extension) {
  Picture p = BlankDocument();
  const FileKindPicture* kind = nullptr;
  // The loop does not stop at a match, so a later row would win over an earlier one. No extension
  // stands in two rows now, which leaves the order of the rows free.
  for (const FileKindPicture& k : kFileKinds)
    if (MatchesExtensions(extension, k.extensions)) kind = &k;
  // An extension without a row keeps the plain document picture.
  if (!kind) return p;
  const uint32_t c = kind->colour;
  switch (kind->mark) {
    case Mark::Lines:
      // Gives lines at rows 5, 7, 9 and 11 with alternating lengths: 5 % 4 and 9 % 4 are 1, so
      // those rows run to column 10, while rows 7 and 11 stop at column 8.
      for (int y = 5; y <= 12; y += 2) Fill(p, 5, y, y % 4 == 1 ? 11 : 9, y + 1, c);
      break;
    case Mark::Window:
      Frame(p, 5, 5, 12, 13, c);
      Fill(p, 5, 5, 12, 7, c);
      break;
    case Mark::Grid:
      Frame(p, 5, 5, 12, 13, c);
      Fill(p, 5, 8, 12, 9, c);
      Fill(p, 8, 5, 9, 13, c);
      break;
    case Mark::Picture:
      Fill(p, 5, 6, 12, 13, 0x80C0F0);
      // Stacks shrinking bars into a hill: i = 0 covers columns 6 to 11 of row 12, i = 1 columns 7
      // to 10 from row 11, i = 2 columns 8 and 9 from row 10. For i = 3 the range is 9 to 9, which
      // paints nothing.
      for (int i = 0; i < 4; ++i) Fill(p, 6 + i, 12 - i, 12 - i, 13, c);
      break;
    case Mark::Bar:
      Fill(p, 5, 5, 12, 7, c);
      for (int y = 9; y <= 12; y += 2) Fill(p, 5, y, 11, y + 1, kBlack);
      break;
  }
  return p;
}

// Appends the picture to an image list whose images must be 16 * scale pixels square. The list
// gives out indexes in the order of these calls, and the tree and list items name their pictures
// by such an index.
void AddPicture(HIMAGELIST list, const Picture& picture, int scale) {
  if (!list) return;
  const int side = 16 * scale;
  std::vector<BYTE> bits(static_cast<size_t>(side * side * 4));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Integer division repeats each source pixel scale times both ways: at scale 2, x = 9 and y
      // = 5 read row 2, column 4, which is element 36.
      const uint32_t c = picture[static_cast<size_t>((y / scale) * 16 + x / scale)];
      BYTE* at = &bits[static_cast<size_t>((y * side + x) * 4)];
      // A 32-bit bitmap stores blue, green, red and a fourth byte, which stays 0 here. The colours
      // are written as 0xRRGGBB, so the lowest byte goes first.
      at[0] = static_cast<BYTE>(c);
      at[1] = static_cast<BYTE>(c >> 8);
      at[2] = static_cast<BYTE>(c >> 16);
    }
  HBITMAP bitmap = CreateBitmap(side, side, 1, 32, bits.data());
  // Pixels that equal this colour exactly become transparent, so it has to stay the same colour as
  // kClear. The image list keeps its own copy, which is why the bitmap is deleted right after.
  ImageList_AddMasked(list, bitmap, RGB(255, 0, 255));
  DeleteObject(bitmap);
}

// ---- dragging files out ----

struct DragState {
  // `pending` means that the button went down on a file, `dragging` that the mouse has since moved
  // far enough. BeginPossibleDrag sets the first, TrackDrag the second, and EndDrag clears both.
  bool pending = false, dragging = false;
  POINT start{};
  const TreeItem* item = nullptr;
};
// One state serves the tree and the list of every frame, since there is only one mouse to drag
// with.
DragState g_drag;

// Both panes call this on a left press. The state is reset first, so a press on a folder or on
// empty space also drops what an earlier press left behind, and the following moves then go to the
// control as usual.
void BeginPossibleDrag(const TreeItem* item, POINT at) {
  g_drag = DragState{};
  if (item && item->entry->IsFile()) {
    g_drag.pending = true;
    g_drag.start = at;
    g_drag.item = item;
  }
}

// Moves of a pressed mouse: past a few pixels the drag begins; while it
// runs, the cursor tells whether the window under it takes dropped files.
bool TrackDrag(HWND window, POINT at) {
  if (g_drag.pending && !g_drag.dragging &&
      (std::abs(at.x - g_drag.start.x) > kDragDistance || std::abs(at.y - g_drag.start.y) > kDragDistance)) {
    g_drag.dragging = true;
    // The source window stops accepting files while the drag runs, so the cursor shows no drop
    // over it and the files cannot land where they came from. EndDrag switches this on again.
    DragAcceptFiles(window, 0);
    // With the capture, moves and the release of the button reach this window even when the mouse
    // is over another one.
    SetCapture(window);
  }
  if (!g_drag.dragging) return false;
  POINT screen = at;
  ClientToScreen(window, &screen);
  HWND under = WindowFromPoint(screen);
  // DragAcceptFiles sets and clears exactly this extended style, so the test works for windows of
  // other programs too.
  const bool accepts = under && (GetWindowLongW(under, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(accepts ? IDC_ARROW : IDC_NO))));
  return true;
}

bool EndDrag(HWND window, POINT at) {
  // The state is copied and then reset before anything else, so it is clear on every way out.
  // After a plain click the answer is false and the control's own procedure still gets the button
  // message.
  const bool dragging = g_drag.dragging;
  const TreeItem* item = g_drag.item;
  g_drag = DragState{};
  if (!dragging) return false;
  ReleaseCapture();
  SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(IDC_ARROW))));
  POINT screen = at;
  ClientToScreen(window, &screen);
  if (CProjectFrameWnd* frame = FrameOf(window)) frame->tree.DragFilesOut(item, screen);
  // Comes after DragFilesOut on purpose: until the drop has been decided, the source must not
  // count as a window that takes files.
  DragAcceptFiles(window, 1);
  return true;
}

void TakeDroppedFiles(HWND window, HDROP drop) {
  std::vector<std::string> names;
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    char16_t name[261] = {};
    DragQueryFileW(drop, i, name, 261);
    names.push_back(ToNarrow(name));
  }
  // Frees the memory of the drop, so it must follow the last query; DropFiles works on the copied
  // names.
  DragFinish(drop);
  if (CProjectFrameWnd* frame = FrameOf(window)) frame->tree.DropFiles(names);
}

// What the tree and the list do alike: files dragged out and dropped in, and
// the focus that tells which of them the selection sets read. True when the
// message is taken.
bool FilePaneMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool isTree) {
  switch (message) {
    // The button is tested on each move, so a move with the button up never starts or continues a
    // drag.
    case WM_MOUSEMOVE: return (wParam & MK_LBUTTON) && TrackDrag(hwnd, PointOf(lParam));
    case WM_LBUTTONUP: return EndDrag(hwnd, PointOf(lParam));
    case WM_DROPFILES: TakeDroppedFiles(hwnd, reinterpret_cast<HDROP>(wParam)); return true;
    case WM_SETFOCUS:
      if (CProjectFrameWnd* frame = FrameOf(hwnd)) frame->tree.hasFocus = isTree;
      // Only takes note of the focus; the control must still handle the message itself.
      return false;
    default: return false;
  }
}

// ---- the tree control taken over ----

TreeItem* TreeItemAt(HWND tree, POINT at, UINT* where) {
  TVHITTESTINFO hit{};
  hit.pt = at;
  SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (where) *where = hit.flags;
  // Only the icon and the label count as the item. A press on the expand button or the indent
  // yields null, so it neither selects nor starts a drag and the control handles it alone.
  if (!hit.hItem || !(hit.flags & TVHT_ONITEM)) return nullptr;
  TVITEMW item{};
  item.mask = TVIF_HANDLE | TVIF_PARAM;
  item.hItem = hit.hItem;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return reinterpret_cast<TreeItem*>(item.lParam);
}

LRESULT TreeProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CProjectFrameWnd* frame = FrameOf(hwnd);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      // A press on an item selects it; the right button does nothing more.
      TreeItem* item = TreeItemAt(hwnd, PointOf(lParam), nullptr);
      // The selection is changed before a drag can begin, because DragFilesOut sends the selected
      // files. An item that is already selected is skipped, so the tabs and the pane are not
      // refreshed for nothing.
      if (item && frame && frame->tree.GetSelectedItem() != item) frame->tree.SelectItem(item);
      if (message == WM_RBUTTONDOWN) return 0;
      BeginPossibleDrag(item, PointOf(lParam));
      break;
    }
    default: break;
  }
  if (FilePaneMessage(hwnd, message, wParam, lParam, true)) return 0;
  return CallWindowProcW(g_treeProc, hwnd, message, wParam, lParam);
}

// ---- the list control taken over ----

LRESULT ListProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CProjectFrameWnd* frame = FrameOf(hwnd);
  switch (message) {
    case WM_LBUTTONDOWN: {
      LVHITTESTINFO hit{};
      hit.pt = PointOf(lParam);
      const int row = static_cast<int>(SendMessageW(hwnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      // The hit test answers -1 beside the rows. A row's position in the window is its index in
      // `rows`, so the index is also checked against that vector before it is used.
      const bool onRow = frame && row >= 0 && static_cast<size_t>(row) < frame->list.rows.size();
      BeginPossibleDrag(onRow ? frame->list.rows[static_cast<size_t>(row)].item : nullptr, hit.pt);
      break;
    }
    default: break;
  }
  if (FilePaneMessage(hwnd, message, wParam, lParam, false)) return 0;
  return CallWindowProcW(g_listProc, hwnd, message, wParam, lParam);
}

// ---- the tab control taken over ----

LRESULT TabProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // The control's own procedure must run first: PlacePane places the pane in the display area,
      // which depends on the size the control has just taken.
      const LRESULT done = CallWindowProcW(g_tabProc, hwnd, message, wParam, lParam);
      if (CProjectFrameWnd* frame = FrameOf(hwnd)) frame->tabs.PlacePane();
      return done;
    }
    case WM_NOTIFY:  // from the list pane: the frame takes it
      // The list pane is a child of the tab control, so its notices arrive here. The two parents
      // up are the splitter and the frame, where OnFrameNotify compares the sender with the list's
      // window.
      if (HWND frame = GetParent(GetParent(hwnd))) return SendMessageW(frame, message, wParam, lParam);
      return 0;
    case WM_DRAWITEM: return 1;  // owner-drawn tabs draw nothing
    default: break;
  }
  return CallWindowProcW(g_tabProc, hwnd, message, wParam, lParam);
}

// ---- the splitter ----

struct SplitterDrag {
  bool active = false;
  // Distance from the tree's width to the press, kept so that the bar does not jump: with a width
  // of 240 and a press at 243 it is 3, and a move to 300 gives a width of 297.
  int offset = 0;
};
SplitterDrag g_split;

LRESULT SplitterProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* frame = reinterpret_cast<CProjectFrameWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_SIZE:
      if (frame) frame->LayOut();
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(IDC_SIZEWE))));
      return 1;
    case WM_LBUTTONDOWN:
      if (!frame) return 0;
      g_split.active = true;
      g_split.offset = PointOf(lParam).x - frame->tree.width;
      SetCapture(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      if (g_split.active && frame) {
        RECT client{};
        GetClientRect(hwnd, &client);
        // The inner std::max keeps the upper bound from falling below the lower one, which
        // std::clamp requires. A client width of 600 allows 20 to 594; a width of 10 would give an
        // upper bound of 4 and is raised to 20.
        frame->tree.width =
            std::clamp(static_cast<int>(PointOf(lParam).x - g_split.offset), kMinimumTree,
                       std::max(kMinimumTree, static_cast<int>(client.right) - kSplitterBar));
        frame->LayOut();
      }
      return 0;
    case WM_LBUTTONUP:
      if (g_split.active) ReleaseCapture();
      g_split.active = false;
      return 0;
    case WM_NOTIFY:
    // The tree and the tab control are children of the splitter, so their notices come here first
    // and are handed on to the frame.
    case WM_COMMAND: return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// ---- the frame ----

LRESULT OnFrameNotify(CProjectFrameWnd& frame, const NMHDR& header) {
  // The sender decides which larger structure the header belongs to; the casts hold because each
  // of those structures begins with its NMHDR.
  if (header.hwndFrom == frame.tree.hwnd) {
    const auto& news = reinterpret_cast<const NMTREEVIEWW&>(header);
    if (header.code == TVN_SELCHANGEDW)
      frame.tree.OnSelectionChanged(reinterpret_cast<TreeItem*>(news.itemNew.lParam));
    else if (header.code == TVN_ITEMEXPANDEDW)
      frame.tree.OnItemExpanded(reinterpret_cast<TreeItem*>(news.itemNew.lParam), news.action == TVE_EXPAND);
  } else if (header.hwndFrom == frame.tabs.hwnd && header.code == TCN_SELCHANGE) {
    frame.tabs.OnTabChange(static_cast<int>(SendMessageW(frame.tabs.hwnd, TCM_GETCURSEL, 0, 0)));
  } else if (header.hwndFrom == frame.list.hwnd) {
    const auto& news = reinterpret_cast<const NMLISTVIEW&>(header);
    // Keeps the `selected` flags of the rows in step with the window. The bounds check also drops
    // notices for index -1 and those that come while the window holds more items than `rows`.
    std::vector<ListRow>& rows = frame.list.rows;
    if (header.code == LVN_ITEMCHANGED && (news.uChanged & LVIF_STATE) && news.iItem >= 0 &&
        static_cast<size_t>(news.iItem) < rows.size())
      rows[static_cast<size_t>(news.iItem)].selected = (news.uNewState & LVIS_SELECTED) != 0;
    else if (header.code == NM_DBLCLK && news.iItem >= 0)
      frame.list.OnDoubleClick(static_cast<size_t>(news.iItem));
  }
  return 0;
}

LRESULT FrameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* frame = reinterpret_cast<CProjectFrameWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_SIZE:
      // The frame pointer is set only after CreateWindowExW returns, and the splitter is made
      // later still, so size messages during creation find one of them null and are passed over.
      if (frame && frame->splitter)
        MoveWindow(frame->splitter, 0, 0, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)), 1);
      return 0;
    case WM_NOTIFY: return frame ? OnFrameNotify(*frame, *reinterpret_cast<const NMHDR*>(lParam)) : 0;
    case WM_DESTROY:
      // With the host's window that holds the control, or by the control.
      if (frame) frame->OnWindowsDestroyed();
      return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// The container pane: every viewer's window covers it.
LRESULT ContainerProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      MoveWindow(child, 0, 0, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)), 1);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A viewer's window: the control in it follows its size.
LRESULT ViewerProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    if (HWND control = GetWindow(hwnd, GW_CHILD))
      MoveWindow(control, 0, 0, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)), 1);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A failed registration is not reported here; it shows when CreateWindowExW for that class returns
// null.
void RegisterClassOf(const char16_t* name, WNDPROC procedure) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = procedure;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(IDC_ARROW)));
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

// Returns the procedure that was replaced. The caller must keep it, since the new procedure passes
// on the messages it does not take.
WNDPROC TakeOver(HWND window, WNDPROC procedure) {
  return reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

}  // namespace

namespace {

void RegisterViewWindowClasses() {
  // The static initializer runs once per process, so both callers, RegisterProjectWindowClasses
  // and CProjectFrameWnd::Create, can call this freely and in either order.
  static const bool registered = [] {
    InitCommonControls();
    RegisterClassOf(kFrameClass, FrameProcedure);
    RegisterClassOf(kSplitterClass, SplitterProcedure);
    RegisterClassOf(kContainerClass, ContainerProcedure);
    RegisterClassOf(kViewerClass, ViewerProcedure);
    return true;
  }();
  (void)registered;
}

}  // namespace

void RegisterProjectWindowClasses(WNDPROC controlProcedure) {
  RegisterViewWindowClasses();
  // The control's class gets the procedure of the first call; a later call with another procedure
  // changes nothing.
  static const bool registered = [&] {
    RegisterClassOf(kControlWindowClass, controlProcedure);
    return true;
  }();
  (void)registered;
}

// Makes a viewer window that fills `parent` and activates the control in it. Null means only that
// the window could not be made; when the control has no IOleObject or its activation fails, the
// window is returned all the same.
HWND ShowControlInNewWindow(IDispatch* control, HWND parent) {
  RECT area{};
  GetClientRect(parent, &area);
  HWND host = CreateWindowExW(0, kViewerClass, u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                              area.right, area.bottom, parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(-1)),
                              nullptr, nullptr);
  if (!host) return nullptr;
  IOleObject* object = nullptr;
  if (SUCCEEDED(control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object))) && object) {
    const RECT place{0, 0, area.right, area.bottom};
    object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, host, &place);
    object->Release();
  }
  return host;
}

// Adds one picture to both lists, so an index means the same picture in either size. Images 0 to 2
// are fixed and ignore the extension; from 3 on it decides the picture.
void AddProjectImage(HIMAGELIST small, HIMAGELIST large, int image, std::string_view extension) {
  const Picture picture = image == 0   ? ClosedFolder()
                          : image == 1 ? OpenFolder()
                          : image == 2 ? BlankDocument()
                                       : FileKind(extension);
  AddPicture(small, picture, 1);
  AddPicture(large, picture, 2);
}

// ---- the frame's windows ----

bool CProjectFrameWnd::Create(HWND parent, const RECT& place) {
  // A second call leaves the existing windows as they are and does not move them to `place`.
  if (hwnd) return true;
  RegisterViewWindowClasses();
  const int width = place.right - place.left, height = place.bottom - place.top;
  hwnd = CreateWindowExW(0, kFrameClass, u"ProjectFrameWnd", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place.left,
                         place.top, width, height, parent, nullptr, nullptr, nullptr);
  if (!hwnd) return false;
  // Must come before the child windows are made, because their messages look up the frame through
  // this pointer.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  splitter = CreateWindowExW(0, kSplitterClass, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                             hwnd, reinterpret_cast<HMENU>(static_cast<intptr_t>(kFirstPaneId)), nullptr, nullptr);
  if (splitter) SetWindowLongPtrW(splitter, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  tree.hwnd = splitter ? CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, u"",
                                         WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                             TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                         0, 0, 0, 0, splitter,
                                         reinterpret_cast<HMENU>(static_cast<intptr_t>(kFirstPaneId)), nullptr, nullptr)
                       : nullptr;
  tabs.hwnd = splitter ? CreateWindowExW(0, WC_TABCONTROLW, u"",
                                         WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN | TCS_FOCUSNEVER, 0, 0, 0,
                                         0, splitter, reinterpret_cast<HMENU>(static_cast<intptr_t>(kFirstPaneId + 1)),
                                         nullptr, nullptr)
                       : nullptr;
  if (tabs.hwnd) {
    // The list and the container are created without WS_VISIBLE, unlike the tree and the tab
    // control, as only one of the two panes shows at a time.
    list.hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, u"",
                                WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL |
                                    LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_AUTOARRANGE | LVS_NOSORTHEADER,
                                0, 0, 0, 0, tabs.hwnd, reinterpret_cast<HMENU>(static_cast<intptr_t>(-1)), nullptr,
                                nullptr);
    tabs.container = CreateWindowExW(0, kContainerClass, u"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0,
                                     0, tabs.hwnd, reinterpret_cast<HMENU>(static_cast<intptr_t>(-1)), nullptr,
                                     nullptr);
  }
  // One test covers every failure above, since a missing parent leaves its children null.
  // DestroyWindows takes down the frame with whatever was made in it and resets the handles, so
  // Create can be tried again.
  if (!tree.hwnd || !tabs.hwnd || !list.hwnd || !tabs.container) {
    DestroyWindows();
    return false;
  }
  SendMessageW(tabs.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  g_treeProc = TakeOver(tree.hwnd, TreeProcedure);
  g_tabProc = TakeOver(tabs.hwnd, TabProcedure);
  g_listProc = TakeOver(list.hwnd, ListProcedure);
  DragAcceptFiles(tree.hwnd, 1);
  DragAcceptFiles(list.hwnd, 1);

  smallImages = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 8, 8);
  largeImages = ImageList_Create(32, 32, ILC_COLOR24 | ILC_MASK, 8, 8);
  // The three fixed pictures take indexes 0 to 2, and EnsureImage continues from there.
  for (int i = 0; i < 3; ++i) AddProjectImage(smallImages, largeImages, i, {});
  SendMessageW(tree.hwnd, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(smallImages));
  SendMessageW(list.hwnd, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(smallImages));
  SendMessageW(list.hwnd, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(largeImages));

  LayOut();
  // What the views already hold shows in the new windows.
  tree.ShowAllItems();
  // The remembered names belong to no tab in the new window, so the list is emptied before
  // UpdateTabs fills it again.
  tabs.tabs.clear();
  tabs.UpdateTabs();
  tabs.PlacePane();
  if (tabs.showsList && tree.GetSelectedItem()) list.FillList(tree.GetSelectedItem());
  return true;
}

void CProjectFrameWnd::EnsureImage(int image, std::string_view extension) {
  if (!smallImages) return;
  // Indexes must be filled without gaps. With three images present, a call for image 5 adds 3 and
  // 4 without an extension and then 5 with the one given. An image that already exists is not
  // drawn again, whatever the extension. Without windows there are no lists and the call does
  // nothing.
  for (int next = ImageList_GetImageCount(smallImages); next <= image; ++next)
    AddProjectImage(smallImages, largeImages, next, next == image ? extension : std::string_view());
}

void CProjectFrameWnd::LayOut() {
  if (!splitter) return;
  RECT client{};
  GetClientRect(splitter, &client);
  // The local name hides the member `tree`, hence the `this->` below. The floor applies only to
  // the layout; the stored width is not changed.
  const int tree = std::max(kMinimumTree, this->tree.width);
  if (this->tree.hwnd) MoveWindow(this->tree.hwnd, 0, 0, tree, client.bottom, 1);
  if (tabs.hwnd)
    MoveWindow(tabs.hwnd, tree + kSplitterBar, 0, std::max(0, static_cast<int>(client.right) - tree - kSplitterBar),
               client.bottom, 1);
}

void CProjectFrameWnd::DestroyWindows() {
  // DestroyWindow sends WM_DESTROY, whose handler already calls OnWindowsDestroyed and sets `hwnd`
  // to null. The call below then returns at once; it does the work only when the window was
  // already gone.
  if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
  OnWindowsDestroyed();
}

void CProjectFrameWnd::OnWindowsDestroyed() {
  if (!hwnd) return;
  // The frame gets WM_DESTROY before its children are destroyed. With the pointer cleared, their
  // last messages find no frame through FrameOf and do not reach the views any more.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  // The viewers' windows went with the container.
  for (const auto& viewer : doc_.Viewers()) {
    viewer->host = nullptr;
    viewer->Hide();
  }
  hwnd = splitter = nullptr;
  tree.hwnd = tabs.hwnd = tabs.container = list.hwnd = nullptr;
  // The handles are void once the tree window is gone, but the items themselves stay, so a later
  // Create can show the same tree again through ShowAllItems.
  tree.ForEachItem([](TreeItem* item) {
    item->handle = nullptr;
    return true;
  });
  // The frame owns both lists: a tree control does not destroy the list it was given, and
  // LVS_SHAREIMAGELISTS tells the list control to leave them alone too. After a failed Create they
  // are still null.
  if (smallImages) ImageList_Destroy(smallImages);
  if (largeImages) ImageList_Destroy(largeImages);
  smallImages = largeImages = nullptr;
}

}  // namespace vorn::project
