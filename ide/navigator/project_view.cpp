#include "ide/navigator/project_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/document_templates.h"
#include "app/file_actions.h"
#include "app/frame_window.h"
#include "app/frame_wiring.h"
#include "data/workarea/data_sessions.h"
#include "engine/builtins/file_functions.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/services/navigator.h"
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
#include "ide/navigator/navigator_database.h"
#include "platform/char_services.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn::navigator {

VORN_IMPLEMENT_DYNCREATE(CProjectDoc, CDocument)
VORN_IMPLEMENT_DYNCREATE(CProjectWnd, CSystemMDIChildWnd)
VORN_IMPLEMENT_DYNCREATE(CProjectView, CView)

namespace {

constexpr UINT kNavigatorTemplate = 1104;
constexpr unsigned kCaption = 31260, kAllTab = 31266, kLocalTables = 31303, kTablesCaption = 32124,
                   kAllWithTables = 32125, kAllFiles = 32126, kOtherLabel = 32127, kUntitled = 32129;
constexpr unsigned kHeaderName = 32140, kOpenAsText = 32144, kCompileEntry = 32145, kDebugEntry = 32146;
// The text of run-time error 210, "Directory not found".
constexpr unsigned kFolderMissing = 10210;
constexpr int kPatternsEditLimit = 300;

CProjectView* theNavigator = nullptr;

HWND MakeChild(const char16_t* className, DWORD style, HWND parent, int id, const char16_t* text = u"") {
  return CreateWindowExW(0, className, text, WS_CHILD | style, 0, 0, 10, 10, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

void MoveWindowTo(HWND window, int x, int y, int width, int height) {
  vorn::MoveWindow(window, x, y, width, height, true);
}

std::u16string WindowTextOf(HWND window) {
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Whether a text is at most `room` pixels wide in the device context's font.
TextFits FitsIn(HDC dc, int room) {
  return [dc, room](std::u16string_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx <= room;
  };
}

// The colour of an item's marker, by its image (until the image strips
// are drawn).
COLORREF MarkerColour(int image) {
  static const COLORREF colours[] = {0x00A05000, 0x000080C0, 0x00C08000, 0x00008000, 0x00808000,
                                     0x000000C0, 0x00800080, 0x00606060};
  return colours[static_cast<unsigned>(image) % std::size(colours)];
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
  static const std::u16string title(ResourceString(kCaption));
  create.lpszName = title.c_str();
  const SettingRect place = GetNavigatorPosition();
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
  if (GetNavigatorMaximized()) create.style |= WS_MAXIMIZE;
  else if (GetNavigatorMinimized()) create.style |= WS_MINIMIZE;
  return CSystemMDIChildWnd::PreCreateWindow(create);
}

LRESULT CProjectWnd::OnCloseNavigator(WPARAM wParam, LPARAM lParam) {
  SetNavigatorMaximized(IsZoomed(hwnd) ? 1 : 0);
  SetNavigatorMinimized(IsIconic(hwnd) ? 1 : 0);
  if (!IsZoomed(hwnd) && !IsIconic(hwnd)) {
    const RECT place = PlaceInParent(hwnd);
    SetNavigatorPosition(SettingRect{place.left, place.top, place.right, place.bottom});
  }
  // Open again at the next start only when the environment ended with it open.
  SetNavigatorOpen(EnvironmentEnding() ? 1 : 0);
  return CFrameWnd::OnClose(wParam, lParam);
}

LRESULT CProjectWnd::OnEraseFrameBackground(WPARAM, LPARAM) { return 1; }

// Restored or resized: a refresh that waited runs now.
LRESULT CProjectWnd::OnPlaceChanged(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (view && !IsIconic(hwnd)) view->RunPendingRefresh();
  return result;
}

// ---- the file list

const MessageMapEntry CProjectFilesWindow::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CProjectFilesWindow::OnPaintList),
    VORN_MESSAGE(WM_ERASEBKGND, CProjectFilesWindow::OnEraseList),
    VORN_MESSAGE(WM_KEYDOWN, CProjectFilesWindow::OnKeyDownList),
    VORN_MESSAGE(WM_CHAR, CProjectFilesWindow::OnCharList),
    VORN_MESSAGE(WM_LBUTTONDOWN, CProjectFilesWindow::OnLeftDown),
    VORN_MESSAGE(WM_MOUSEMOVE, CProjectFilesWindow::OnMouseMoveList),
    VORN_MESSAGE(WM_LBUTTONUP, CProjectFilesWindow::OnLeftUp),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CProjectFilesWindow::OnLeftDoubleClick),
    VORN_MESSAGE(WM_RBUTTONUP, CProjectFilesWindow::OnRightUp),
    VORN_MESSAGE(WM_SETFOCUS, CProjectFilesWindow::OnFocusChange),
    VORN_MESSAGE(WM_KILLFOCUS, CProjectFilesWindow::OnFocusChange),
};
const MessageMap CProjectFilesWindow::messageMap{"CProjectFilesWindow", &CWnd::messageMap,
                                                 CProjectFilesWindow::messageEntries};

void CProjectFilesWindow::LayOut() {
  RECT client{};
  GetClientRect(&client);
  const int width = std::max<int>(1, client.right);
  const CNavigatorModel& model = view->model;
  const int L = view->lineHeight, W = view->wideName;
  switch (model.iconType) {
    case kLargeIcons: cellWidth = W; cellHeight = L + 35; break;
    case kDetails: cellWidth = width; cellHeight = std::max(L, 16); break;
    default: cellWidth = W + 19; cellHeight = std::max(L, 16); break;
  }
  columns = std::max(1, width / std::max(1, cellWidth));
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, view->font);
  int x = 0, y = 0, rowHeight = 0;
  for (CProjectFileItem* item : model.DisplayList()) {
    const std::u16string shown = item->IsNewItem() ? std::u16string(ResourceString(kUntitled))
                                 : model.showFileExtensions ? item->name : NameWithoutExtension(item->name);
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    int textWidth = model.iconType == kLargeIcons ? item->MaxLineWidth([dc](std::u16string_view t) {
      SIZE s{};
      GetTextExtentPoint32W(dc, t.data(), static_cast<int>(t.size()), &s);
      return static_cast<int>(s.cx);
    })
                                                  : static_cast<int>(size.cx) + 19;
    textWidth = std::max(textWidth, cellWidth);
    if (model.iconType == kDetails) textWidth = cellWidth;
    item->span = std::max(1, (textWidth + cellWidth - 1) / cellWidth);
    const int lines = model.iconType == kLargeIcons ? item->lines : 1;
    // A new row when the item does not fit in what is left of this one.
    if (x > 0 && x + item->span * cellWidth > width) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    item->x = x;
    item->y = y;
    item->width = std::min(textWidth, width - x);
    item->height = lines * L;
    rowHeight = std::max(rowHeight, cellHeight + (lines - 1) * L);
    x += item->span * cellWidth;
  }
  listHeight = y + rowHeight;
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
}

int CProjectFilesWindow::ItemAt(int x, int y) const {
  const auto& list = view->model.DisplayList();
  for (size_t i = 0; i < list.size(); ++i) {
    const CProjectFileItem& item = *list[i];
    const int bottom = item.y + cellHeight + (view->model.iconType == kLargeIcons ? (item.lines - 1) * view->lineHeight : 0);
    if (x >= item.x && x < item.x + item.span * cellWidth && y >= item.y && y < bottom) return static_cast<int>(i);
  }
  return -1;
}

LRESULT CProjectFilesWindow::OnEraseList(WPARAM, LPARAM) { return 1; }

LRESULT CProjectFilesWindow::OnPaintList(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client{};
  GetClientRect(&client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ old = SelectObject(dc, view->font);
  SetBkMode(dc, TRANSPARENT);
  const CNavigatorModel& model = view->model;
  const auto& list = model.DisplayList();
  const int selected = model.Selection();
  const bool focused = vorn::GetFocus() == hwnd;
  const int L = view->lineHeight, C = view->charWidth, W = view->wideName;
  for (size_t i = 0; i < list.size(); ++i) {
    const CProjectFileItem& item = *list[i];
    const bool large = model.iconType == kLargeIcons;
    RECT text{item.x + (large ? 0 : 19), item.y + (large ? 35 : 0), item.x + item.width,
              item.y + (large ? 35 : 0) + item.height};
    // The marker stands where the item's picture goes.
    HBRUSH marker = CreateSolidBrush(MarkerColour(CNavigatorModel::ItemImageIndex(item)));
    RECT picture = large ? RECT{item.x + (cellWidth - 32) / 2, item.y + 2, item.x + (cellWidth - 32) / 2 + 32, item.y + 32}
                         : RECT{item.x + 2, item.y + (cellHeight - 12) / 2, item.x + 14, item.y + (cellHeight - 12) / 2 + 12};
    FillRect(dc, &picture, marker);
    DeleteObject(marker);
    const bool isSelected = static_cast<int>(i) == selected;
    if (isSelected) {
      // Without the focus the selection is framed in the highlight colour.
      FillRect(dc, &text, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      if (!focused) FrameRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    SetTextColor(dc, GetSysColor(isSelected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    std::u16string shown = item.IsNewItem() ? std::u16string(ResourceString(kUntitled))
                           : model.showFileExtensions ? item.name : NameWithoutExtension(item.name);
    if (large && !item.IsNewItem() && !item.nameLines.empty()) {
      for (size_t line = 0; line < item.nameLines.size(); ++line) {
        RECT row{text.left, text.top + static_cast<int>(line) * L, text.right, text.top + static_cast<int>(line + 1) * L};
        std::u16string part = item.nameLines[line];
        if (!model.showFileExtensions && line + 1 == item.nameLines.size()) part = NameWithoutExtension(part);
        DrawTextW(dc, part.c_str(), static_cast<int>(part.size()), &row, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
      }
    } else if (model.iconType == kDetails) {
      RECT name = text;
      name.right = std::min<LONG>(text.right, W + 19);
      shown = ShortenListName(shown, FitsIn(dc, static_cast<int>(name.right - name.left)));
      DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &name, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
      if (!item.IsNewItem() && !item.serverTable) {
        const std::u16string columnsText[3] = {NavigatorSizeText(item.size), NavigatorDateText(item.date),
                                               NavigatorTimeText(item.time, TimeConventionsOfLocale())};
        const int widths[3] = {12 * C, 12 * C, 10 * C};
        int left = W + 19;
        for (int c = 0; c < 3; ++c) {
          RECT cell{left, text.top, left + widths[c], text.bottom};
          DrawTextW(dc, columnsText[c].c_str(), static_cast<int>(columnsText[c].size()), &cell,
                    DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
          left += widths[c] + C + 2;
        }
      }
    } else {
      DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
                (large ? DT_CENTER : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (isSelected && focused) DrawFocusRect(dc, &text);
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &paint);
  return 0;
}

void CProjectFilesWindow::MoveSelection(int index) {
  const int count = static_cast<int>(view->model.DisplayList().size());
  if (count == 0) return;
  view->model.SetSelection(std::clamp(index, 0, count - 1));
  Invalidate(false);
}

LRESULT CProjectFilesWindow::OnKeyDownList(WPARAM key, LPARAM) {
  CNavigatorModel& model = view->model;
  const auto& list = model.DisplayList();
  const int selected = model.Selection();
  // The item in the row above or below that starts nearest the column.
  auto vertical = [&](int direction) {
    if (selected < 0 || static_cast<size_t>(selected) >= list.size()) return 0;
    const CProjectFileItem& from = *list[static_cast<size_t>(selected)];
    int best = selected, bestRow = -1;
    for (size_t i = 0; i < list.size(); ++i) {
      const CProjectFileItem& item = *list[i];
      if (direction > 0 ? item.y <= from.y : item.y >= from.y) continue;
      if (bestRow != -1 && (direction > 0 ? item.y > bestRow : item.y < bestRow)) continue;
      if (bestRow != item.y || std::abs(item.x - from.x) < std::abs(list[static_cast<size_t>(best)]->x - from.x)) {
        if (bestRow != item.y || item.x <= from.x) best = static_cast<int>(i);
        bestRow = item.y;
      }
    }
    return best;
  };
  switch (key) {
    case VK_LEFT: MoveSelection(selected - 1); return 0;
    case VK_RIGHT: MoveSelection(selected + 1); return 0;
    case VK_UP: MoveSelection(vertical(-1)); return 0;
    case VK_DOWN: MoveSelection(vertical(1)); return 0;
    case VK_HOME: MoveSelection(0); return 0;
    case VK_END: MoveSelection(static_cast<int>(list.size()) - 1); return 0;
    case VK_SPACE: ShowItemMenu(); return 0;
    case VK_RETURN: model.RunSelectedItem(true); return 0;
    case VK_DELETE:
      // Nothing selected, or a file in use: nothing to delete.
      if (model.CanDeleteSelected() && model.DeleteSelectedFile(true)) view->RebuildAndPaint();
      return 0;
    default: return Default();
  }
}

LRESULT CProjectFilesWindow::OnCharList(WPARAM character, LPARAM) {
  if (character <= u' ') return Default();
  const auto& list = view->model.DisplayList();
  if (list.empty()) return 0;
  const std::u16string typed(1, static_cast<char16_t>(character));
  const std::u16string lower = LowerText(typed), upper = UpperText(typed);
  const int count = static_cast<int>(list.size());
  const int from = view->model.Selection();
  for (int step = 1; step <= count; ++step) {
    const CProjectFileItem& item = *list[static_cast<size_t>((from + step) % count)];
    if (item.name.starts_with(lower) || item.name.starts_with(upper)) {
      MoveSelection((from + step) % count);
      break;
    }
  }
  return 0;
}

LRESULT CProjectFilesWindow::OnLeftDown(WPARAM, LPARAM position) {
  SetFocus();
  const int index = ItemAt(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
  if (index >= 0) MoveSelection(index);
  leftPressed_ = true;
  return 0;
}

namespace {
// The window under a screen point that takes dropped files, itself or up
// its parents; null for none.
HWND AcceptingWindowAt(POINT screen) {
  for (HWND w = WindowFromPoint(screen); w; w = vorn::GetParent(w))
    if (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) return w;
  return nullptr;
}
}  // namespace

LRESULT CProjectFilesWindow::OnMouseMoveList(WPARAM, LPARAM position) {
  const POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (leftPressed_ && !dragging_) {
    // A press on an item that moves starts a drag of the item's file.
    draggedItem_ = ItemAt(at.x, at.y);
    const CProjectFileItem* item =
        draggedItem_ >= 0 ? view->model.DisplayList()[static_cast<size_t>(draggedItem_)] : nullptr;
    if (!item || item->IsNewItem() || item->IsDatabaseTableName()) {
      leftPressed_ = false;
      return 0;
    }
    dragging_ = true;
    SetCapture(hwnd);
  }
  if (dragging_) {
    POINT screen = at;
    ClientToScreen(hwnd, &screen);
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(AcceptingWindowAt(screen) ? IDC_ARROW : IDC_NO)));
  }
  return 0;
}

LRESULT CProjectFilesWindow::OnLeftUp(WPARAM, LPARAM position) {
  const bool wasDragging = dragging_;
  leftPressed_ = dragging_ = false;
  if (!wasDragging) return 0;
  ReleaseCapture();
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
  const auto& list = view->model.DisplayList();
  if (draggedItem_ < 0 || static_cast<size_t>(draggedItem_) >= list.size()) return 0;
  POINT screen{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  ClientToScreen(hwnd, &screen);
  // Dropped on a window that takes files (nothing happens on any other):
  // the names go in the wide form, so that none is lost to a code page.
  if (AcceptingWindowAt(screen)) InjectDropFiles(screen, {list[static_cast<size_t>(draggedItem_)]->path});
  return 0;
}

LRESULT CProjectFilesWindow::OnLeftDoubleClick(WPARAM, LPARAM position) {
  const int index = ItemAt(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
  if (index < 0) return 0;
  MoveSelection(index);
  const CProjectFileItem* item = view->model.GetSelectedItem();
  // A class source or control file is designed; everything else runs.
  view->model.RunSelectedItem(!(item && item->type == kOtherType && item->subtype == 15));
  return 0;
}

LRESULT CProjectFilesWindow::OnRightUp(WPARAM, LPARAM position) {
  const int index = ItemAt(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
  if (index < 0) return 0;
  MoveSelection(index);
  ShowItemMenu();
  return 0;
}

LRESULT CProjectFilesWindow::OnFocusChange(WPARAM, LPARAM) {
  if (GetCurrentMessage() && GetCurrentMessage()->message == WM_KILLFOCUS) {
    if (dragging_) ReleaseCapture();
    leftPressed_ = dragging_ = false;
  }
  Invalidate(false);
  return Default();
}

void CProjectFilesWindow::ShowItemMenu() {
  CNavigatorModel& model = view->model;
  const CProjectFileItem* item = model.GetSelectedItem();
  if (!item) return;
  const ItemMenu menu = model.ItemMenuOf(*item);
  HMENU popup = CreatePopupMenu();
  // The type's verbs first, then what the kind adds.
  const NavigatorTypeRow& row = NavigatorType(item->type);
  if (item->IsNewItem()) {
    AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(model.DefaultVerbCommand(true)), u"&New");
  } else {
    if (row.runCommand != kNoCommand && model.CanRunSelected())
      AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(model.DefaultVerbCommand(true)), u"&Run");
    if (row.designCommand != kNoCommand && model.CanDesignSelected())
      AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(model.DefaultVerbCommand(false)), u"&Design");
  }
  if (menu.openAsText) {
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_STRING, kCommandOpenAsText, std::u16string(ResourceString(kOpenAsText)).c_str());
    if (menu.compile) AppendMenuW(popup, MF_STRING, kCommandCompile, std::u16string(ResourceString(kCompileEntry)).c_str());
    if (menu.debug) AppendMenuW(popup, MF_STRING, kCommandDebug, std::u16string(ResourceString(kDebugEntry)).c_str());
  }
  if (!item->IsNewItem()) {
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_STRING, kCommandDeleteRecycle, u"De&lete");
  }
  POINT at{item->x, item->y + cellHeight};
  ClientToScreen(hwnd, &at);
  const int chosen = TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, hwnd, nullptr);
  DestroyMenu(popup);
  if (chosen == kCommandDeleteRecycle) {
    if (model.CanDeleteSelected() && model.DeleteSelectedFile(true)) view->RebuildAndPaint();
  } else if (chosen > 0) {
    model.RunItemCommand(chosen);
  }
}

// ---- the view

const MessageMapEntry CProjectView::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CProjectView::OnSizeView),
    VORN_MESSAGE(WM_ERASEBKGND, CProjectView::OnEraseViewBackground),
    VORN_MESSAGE(WM_DESTROY, CProjectView::OnDestroyView),
    VORN_NOTIFY(TCN_SELCHANGE, kTabControl, CProjectView::OnTabSelected),
    VORN_COMMAND_RANGE(2421, 2424, CProjectView::OnSortOrder),
    VORN_COMMAND_RANGE(2425, 2427, CProjectView::OnIconType),
    VORN_COMMAND(2434, CProjectView::OnRefreshCommand),
    VORN_COMMAND(2450, CProjectView::OnDesignCommand),
    VORN_UPDATE(2450, CProjectView::OnUpdateDesign),
    VORN_COMMAND(2452, CProjectView::OnRunCommand),
    VORN_UPDATE(2452, CProjectView::OnUpdateRun),
    VORN_COMMAND(2327, CProjectView::OnEnterKey),
    VORN_COMMAND(2325, CProjectView::OnNextControl),
    VORN_COMMAND(2326, CProjectView::OnPreviousControl),
    VORN_COMMAND(2204, CProjectView::OnPropertiesCommand),
    VORN_COMMAND(2205, CProjectView::OnItemPropertiesCommand),
    VORN_COMMAND(2332, CProjectView::OnEscapeKey),
    VORN_COMMAND(4421, CProjectView::OnDeleteRecycle),
    VORN_UPDATE(4421, CProjectView::OnUpdateDelete),
    VORN_COMMAND(4425, CProjectView::OnDeleteNoRecycle),
    VORN_COMMAND_RANGE(4400, 4420, CProjectView::OnItemCommand),
    VORN_COMMAND_RANGE(4422, 4424, CProjectView::OnItemCommand),
    VORN_COMMAND_RANGE(4426, 4549, CProjectView::OnItemCommand),
    VORN_COMMAND(2451, CProjectView::OnItemCommand),
    VORN_COMMAND_RANGE(2453, 2489, CProjectView::OnItemCommand),
};
const MessageMap CProjectView::messageMap{"CProjectView", &CView::messageMap, CProjectView::messageEntries};

CProjectView::CProjectView() {
  // The view holds the default work-area set while it lives.
  data::AddRefWorkAreaSet(0);
  model.runner = [](FileKind kind, int action, const std::u16string& path) {
    CWinApp* app = CurrentWinApp();
    RunFileAction(app && app->mainWindow ? app->mainWindow->hwnd : nullptr, kind, action, path);
  };
}

CProjectView::~CProjectView() {
  if (theNavigator == this) theNavigator = nullptr;
}

bool CProjectView::Shown() const {
  HWND frame = vorn::GetParent(hwnd);
  return hwnd && vorn::IsWindowVisible(hwnd) && !(frame && IsIconic(frame));
}

int CProjectView::SelectedTab() const {
  return tabs ? static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) : 0;
}

void CProjectView::SelectTab(int tab) {
  SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(std::clamp(tab, 0, kTabCount - 1)), 0);
  OnTabChanged();
}

void CProjectView::CreateControls() {
  font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  charWidth = std::max<int>(1, metrics.tmAveCharWidth);
  SIZE wide{};
  const std::u16string sample = u" Wwwwwwww.wwww ";
  GetTextExtentPoint32W(dc, sample.c_str(), static_cast<int>(sample.size()), &wide);
  wideName = wide.cx;
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  model.wrapLimit = wideName - wideName / 8;
  model.width = [this](std::u16string_view text) {
    HDC measure = GetDC(hwnd);
    HGDIOBJ previous = SelectObject(measure, font);
    SIZE size{};
    GetTextExtentPoint32W(measure, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(measure, previous);
    ReleaseDC(hwnd, measure);
    return static_cast<int>(size.cx);
  };
  lookIn = MakeChild(u"ComboBox", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL, hwnd, kLookInCombo);
  tabs = MakeChild(WC_TABCONTROLW, WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | TCS_FIXEDWIDTH, hwnd, kTabControl);
  caption = MakeChild(u"Static", WS_VISIBLE | SS_LEFTNOWORDWRAP, tabs, -1);
  otherEdit = MakeChild(u"Edit", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, tabs, kOtherFilesEdit);
  files.view = this;
  const bool made = lookIn && tabs && caption && otherEdit &&
                    files.CreateEx(WS_EX_CLIENTEDGE,
                                   FrameworkWindowClassWith("VornNavigatorList", LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)),
                                                            nullptr, nullptr),
                                   u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, RECT{0, 0, 10, 10},
                                   CWnd::FromHandle(tabs), kFilesWindow);
  if (!made) {
    DestroyWindow();
    RaiseError(107);
  }
  for (HWND control : {lookIn, tabs, caption, otherEdit, files.hwnd})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  SendMessageW(otherEdit, EM_SETLIMITTEXT, kPatternsEditLimit, 0);
  SendMessageW(lookIn, CB_LIMITTEXT, 259, 0);
  SetWindowTextW(otherEdit, GetOtherFilesPatterns().c_str());
}

void CProjectView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  if (initialized) return;
  theNavigator = this;
  if (auto* frame = dynamic_cast<CProjectWnd*>(GetParentFrame())) {
    frame->view = this;
    frame->SetWindowText(std::u16string(ResourceString(kCaption)));
  }
  model.ReadSettings();
  CreateControls();
  model.database = CurrentNavigatorDatabase();
  model.UpdateSearchPath();
  std::u16string label(ResourceString(kAllTab));
  TCITEMW entry{TCIF_TEXT, 0, 0, label.data(), 0, 0, 0};
  SendMessageW(tabs, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&entry));
  model.ReloadFiles();
  for (int t = 1; t <= kTypeCount; ++t) {
    std::u16string text(ResourceString(static_cast<unsigned>(NavigatorType(t).labelId)));
    TCITEMW typeEntry{TCIF_TEXT, 0, 0, text.data(), 0, 0, 0};
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(t), reinterpret_cast<LPARAM>(&typeEntry));
  }
  FillLookIn();
  RECT client{};
  GetClientRect(&client);
  LayOutControls(client.right, client.bottom);
  SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(std::clamp(GetNavigatorCurrentTab(), 0, kTabCount - 1)), 0);
  shownTab = -1;
  OnTabChanged();
  initialized = true;
}

void CProjectView::FillLookIn() {
  SendMessageW(lookIn, CB_RESETCONTENT, 0, 0);
  const std::u16string folder = GetCurrentDirectoryName();
  SendMessageW(lookIn, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(folder.c_str()));
  SendMessageW(lookIn, CB_SETCURSEL, 0, 0);
  SetWindowTextW(lookIn, folder.c_str());
}

void CProjectView::LayOutControls(int cx, int cy) {
  const int C = charWidth, h = std::max(18, lineHeight + 4);
  const int top = 3 * C + h + 6;
  const int lookInWidth = std::max(40, cx - 2 * C - 4);
  MoveWindowTo(lookIn, C + 2, 7, lookInWidth, h + 4);
  // The combo's edit follows its width, beside the drop-down button.
  if (HWND edit = GetWindow(lookIn, GW_CHILD)) {
    RECT face{};
    vorn::GetClientRect(edit, &face);
    MoveWindowTo(edit, 0, 0, std::max(10, lookInWidth - GetSystemMetrics(SM_CXVSCROLL)), std::max<int>(face.bottom, h));
  }
  const int tabRight = cx - C - 2, tabBottom = cy - C - 2;
  MoveWindowTo(tabs, C + 2, top, std::max(40, tabRight - C - 2), std::max(60, tabBottom - top));
  RECT tabRect{};
  vorn::GetClientRect(tabs, &tabRect);
  const bool other = SelectedTab() == kOtherType;
  const std::u16string label(ResourceString(kOtherLabel));
  int labelWidth = 0;
  if (other) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    labelWidth = size.cx + C + 2;
  }
  const int innerRight = tabRect.right - C - 2;
  MoveWindowTo(caption, C + 2, 30, other ? labelWidth : std::max(40, innerRight - C - 2), h);
  MoveWindowTo(otherEdit, C + 2 + labelWidth, 28, std::max(40, innerRight - C - 2 - labelWidth), h + 4);
  files.MoveWindow(C + 2, 39 + h, std::max(20, innerRight - C - 2), std::max(20, tabRect.bottom - 39 - h - C - 2));
  if (!captionText.empty()) SetCaption(captionText);
}

LRESULT CProjectView::OnSizeView(WPARAM type, LPARAM size) {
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
  if (initialized) SetNavigatorCurrentTab(std::max(0, shownTab));
  data::ReleaseWorkAreaSet(0, false);
  if (theNavigator == this) theNavigator = nullptr;
  return CView::OnDestroy(wParam, lParam);
}

void CProjectView::OnActivateView(bool activate, CView* activated, CView* deactivated) {
  CView::OnActivateView(activate, activated, deactivated);
  if (!initialized) return;
  if (!activate) {
    ApplyOtherFilesText();
    return;
  }
  RunPendingRefresh();
}

void CProjectView::RunPendingRefresh() {
  if (!initialized || !model.refreshPending || !Shown()) return;
  OnTabChanged();
  RefreshAll();
}

std::u16string CProjectView::TypeCaptionText(int tab) const {
  std::u16string databaseText;
  if (model.database && !model.database->name.empty()) {
    std::u16string driver = model.database->driverKind == 1 ? std::u16string(ResourceString(kLocalTables))
                                                            : model.database->driverName;
    if (model.database->driverKind != 1 && !driver.empty() && driver.find(u' ') == std::u16string::npos)
      driver[0] = UpperText(driver.substr(0, 1))[0];
    databaseText = FormatString(kTablesCaption, {model.database->name + u" (" + driver + u")"});
  }
  if (tab == kTablesType && !databaseText.empty()) return databaseText;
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
  LayOutControls(client.right, client.bottom);
  RebuildAndPaint();
}

void CProjectView::SetCaption(const std::u16string& text) {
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
  std::u16string folder;
  if (text.empty() || !CheckDirectory(text, folder) || ChangeCurrentDirectory(folder) != 0) {
    // The folder is not there: said, and the combo keeps the focus.
    CWinApp* app = CurrentWinApp();
    MessageBoxW(app && app->mainWindow ? app->mainWindow->hwnd : hwnd,
                (std::u16string(ResourceString(kFolderMissing)) + u": " + text).c_str(),
                std::u16string(ResourceString(kCaption)).c_str(), MB_OK | MB_ICONEXCLAMATION);
    vorn::SetFocus(lookIn);
    return false;
  }
  RefreshAll();
  return true;
}

int CProjectView::FocusedControl() const {
  HWND focus = vorn::GetFocus();
  if (!focus) return 0;
  if (focus == lookIn || vorn::GetParent(focus) == lookIn) return kFocusLookIn;
  if (focus == files.hwnd) return kFocusList;
  if (focus == tabs) return kFocusTabs;
  if (focus == otherEdit) return kFocusPatterns;
  return 0;
}

void CProjectView::FocusControl(int control, int move) {
  if (control == -1) control = FocusedControl();
  if (control == kFocusLookInEdit) control = kFocusLookIn;
  const bool selected = model.GetSelectedItem() != nullptr;
  if (control == kFocusList && !selected) control = kFocusLookIn;
  int target = control;
  // The controls not made yet (the browse button, the also-look-in row)
  // are passed over.
  for (int step = 0; move != 0 && step < 8; ++step) {
    target = NextFocusControl(target, move > 0, model.searchPathOn, SelectedTab() == kOtherType, selected);
    if (target == kFocusLookIn || target == kFocusTabs || target == kFocusPatterns || target == kFocusList) break;
  }
  HWND window = target == kFocusLookIn ? lookIn : target == kFocusTabs ? tabs
                : target == kFocusPatterns ? otherEdit : target == kFocusList ? files.hwnd : nullptr;
  if (!window) return;
  if (target == kFocusPatterns) SendMessageW(otherEdit, EM_SETSEL, 0, -1);
  vorn::SetFocus(window);
}

void CProjectView::OnNextControl() { FocusControl(-1, 1); }
void CProjectView::OnPreviousControl() { FocusControl(-1, -1); }

// The navigator's options: the lists are filled again when the search path
// option changed, drawn again when the extensions option changed.
void CProjectView::OnPropertiesCommand() {
  auto run = RegisteredNavigatorDialogs().properties;
  if (!run) RaiseNotAvailable(u"navigator properties dialog");
  bool showExtensions = model.showFileExtensions;
  const bool searchPathWas = GetNavigatorSearchPath() != 0;
  if (!run(hwnd, showExtensions)) return;
  const bool searchPath = GetNavigatorSearchPath() != 0;
  if (searchPath != searchPathWas) {
    model.searchPathOn = searchPath;
    model.UpdateSearchPath();
    model.ReloadFiles();
  }
  if (searchPath != searchPathWas || showExtensions != model.showFileExtensions) {
    model.showFileExtensions = showExtensions;
    RebuildAndPaint();
  }
}

namespace {

// A packed DOS date and time as the navigator's details show them.
std::u16string DosDateText(uint16_t date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", (date >> 5) & 15, date & 31, (date >> 9) + 1980);
  return Utf8ToUtf16(text);
}
std::u16string DosTimeText(uint16_t time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time >> 11, (time >> 5) & 63, (time & 31) * 2);
  return Utf8ToUtf16(text);
}

}  // namespace

void CProjectView::OnItemPropertiesCommand() {
  auto run = RegisteredNavigatorDialogs().itemProperties;
  if (!run) RaiseNotAvailable(u"navigator item properties dialog");
  const CProjectFileItem* item = model.GetSelectedItem();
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

void CProjectView::RebuildAndPaint() {
  model.RebuildList(SelectedTab());
  files.LayOut();
  files.EnableWindow(!model.DisplayList().empty());
  files.Invalidate(false);
}

void CProjectView::ApplyOtherFilesText() {
  if (!otherEdit) return;
  const std::u16string text = WindowTextOf(otherEdit);
  if (UpperText(text) == UpperText(GetOtherFilesPatterns())) return;
  SendMessageW(otherEdit, EM_SETMODIFY, 0, 0);
  SetOtherFilesPatterns(text);
  RefreshAll();
}

void CProjectView::RefreshAll() {
  model.database = CurrentNavigatorDatabase();
  model.UpdateSearchPath();
  model.ReloadFiles();
  if (shownTab != SelectedTab()) OnTabChanged();
  else SetCaption(SelectedTab() == kOtherType ? std::u16string(ResourceString(kOtherLabel))
                                              : TypeCaptionText(SelectedTab()));
  FillLookIn();
  files.LayOut();
  files.EnableWindow(!model.DisplayList().empty());
  files.Invalidate(false);
}

void CProjectView::RequestRefresh(bool idle, bool keepFocus) {
  model.refreshPending = true;
  const bool now = idle ? IdleRefreshRunsNow(Shown(), IsAtCommandLevel(), SelectedTab())
                        : RefreshRunsNow(Shown(), IsAtCommandLevel());
  if (!now) return;
  HWND focus = keepFocus ? vorn::GetFocus() : nullptr;
  OnTabChanged();
  model.refreshPending = false;
  RefreshAll();
  if (focus && IsWindow(focus)) vorn::SetFocus(focus);
}

void CProjectView::OnTabSelected(NMHDR*, LRESULT* result) {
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
  RebuildAndPaint();
}

void CProjectView::OnRefreshCommand() { RefreshAll(); }
void CProjectView::OnDesignCommand() { model.RunSelectedItem(false); }
void CProjectView::OnRunCommand() { model.RunSelectedItem(true); }

void CProjectView::OnEnterKey() {
  HWND focus = vorn::GetFocus();
  if (focus == files.hwnd) model.RunSelectedItem(true);
  else if (focus == lookIn || vorn::GetParent(focus) == lookIn) ApplyTypedLocation(WindowTextOf(lookIn));
  else ApplyOtherFilesText();
}

void CProjectView::OnEscapeKey() {
  HWND focus = vorn::GetFocus();
  if (focus == otherEdit) SetWindowTextW(otherEdit, GetOtherFilesPatterns().c_str());
  else if (focus == lookIn || vorn::GetParent(focus) == lookIn) FillLookIn();
}

void CProjectView::OnDeleteRecycle() {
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
    if (HWND client = frame ? vorn::GetParent(frame) : nullptr)
      SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame), 0);
    return true;
  }
  CWinApp* app = CurrentWinApp();
  if (!app) return false;
  for (CommandTarget* target : app->documentTemplates) {
    auto* t = dynamic_cast<CDocTemplate*>(target);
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
      view->model.refreshPending = true;
      return;
    }
    for (const CProjectFileItem* item : view->model.DisplayList())
      if (UpperText(item->path) == UpperText(path)) {
        view->files.Invalidate(false);
        return;
      }
  }
  std::u16string SelectedNavigatorPath() override {
    CProjectView* view = NavigatorView();
    return view ? view->model.GetSelectedPath() : std::u16string();
  }
};

}  // namespace

void RegisterNavigator() {
  static NavigatorServices services;
  RegisterNavigatorServices(&services);
  RegisterTemplateClasses(kNavigatorTemplate, VORN_RUNTIME_CLASS(CProjectDoc), VORN_RUNTIME_CLASS(CProjectWnd),
                           VORN_RUNTIME_CLASS(CProjectView));
  TheFrameWiring().showNavigator = ShowNavigator;
}

}  // namespace vorn::navigator
