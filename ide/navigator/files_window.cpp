/*
 * Lays out, paints and handles input for the navigator's file list, whose items come from the
 * view's model. PaintList lays the items out in list coordinates and draws them all, unselected,
 * into one bitmap; OnPaintList then only copies the visible part and draws the selected item over
 * it. Scrolling therefore changes just topPixel, and a new selection needs no new bitmap. A change
 * of the items, the font or the icon type must go through PaintList again before positions and
 * picture agree. Keys and mouse end in MoveSelection or in a call of the model, while menu
 * commands are sent to the view. The details header is a second bitmap, painted in the window
 * frame above the client area.
 */
#include "ide/navigator/files_window.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/frame_window.h"
#include "engine/objects/window_utilities.h"
#include "host/framework/dc.h"
#include "host/framework/gdi_object.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "ide/navigator/project_view.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "resources/strings.h"

namespace vorn::navigator {

namespace {

// kHeaderName is the first of four consecutive ids: BuildHeaderBitmap adds 1, 2 and 3 to it for
// the size, date and time titles.
constexpr unsigned kUntitled = 32129, kHeaderName = 32140, kListCut = 30150, kNavigatorCaption = 31260;
constexpr unsigned kOpenAsText = 32144, kCompileEntry = 32145, kDebugEntry = 32146;
constexpr UINT kSmallImages = 501, kLargeImages = 500, kDropCursor = 20;
// Pixels of this colour in the image strips count as transparent when DrawTransparentBitmap draws
// them.
constexpr COLORREF kMaskColour = RGB(128, 0, 128);
// The size of one picture in its strip. The small strip holds its pictures side by side, the large
// one has them one below the other.
constexpr int kSmallImage = 16, kLargeImageWidth = 40, kLargeImageHeight = 33;
// The text starts past the picture: 19 leaves 3 pixels after a small picture of 16, and 35 leaves
// 2 below a large one of 33.
constexpr int kTextIndent = 19, kLargeTextOffset = 35, kHeaderHeight = 20;

// A static inside a function is built on first use, so the check can be set at any point of the
// program's start.
ListBitmapCheck& BitmapCheck() {
  static ListBitmapCheck check;
  return check;
}

// Whether a text is at most `room` pixels wide in the device context's font.
TextFits FitsInRoom(HDC dc, int room) {
  // The returned function keeps the device context's handle, so call it only while that context
  // lives and has the font selected that the text will be drawn in.
  return [dc, room](std::u16string_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx <= room;
  };
}

int ListTextWidth(HDC dc, std::u16string_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return static_cast<int>(size.cx);
}

// The image strips, loaded on first use and kept for the program's life
// (every navigator draws from the same two pictures).
CBitmap* ImageStrip(bool large) {
  // `tried` is set before the load, so a strip that cannot be loaded is asked for once and not
  // again for each item painted. The result is then null and the items are drawn without pictures.
  static CBitmap strips[2];
  static bool tried[2] = {false, false};
  const int which = large ? 1 : 0;
  if (!tried[which]) {
    tried[which] = true;
    strips[which].LoadBitmap(CurrentResourceHandle(), large ? kLargeImages : kSmallImages);
  }
  return strips[which].handle ? &strips[which] : nullptr;
}

// The image strip drawn once over the window colour, in a memory context of
// its own, so that an item's picture is one copy.
struct ComposedStrip {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  // The bitmap the context was created with. It has to be selected back before `bitmap` can be
  // deleted.
  HGDIOBJ previous = nullptr;
  COLORREF background = 0;
};

// Returns the context holding the composed strip, or null when the strip or a GDI object could not
// be had. The context stays owned by the cache here; callers copy from it and must not delete it.
HDC ComposedImages(HDC like, bool large) {
  static ComposedStrip strips[2];
  ComposedStrip& strip = strips[large ? 1 : 0];
  const COLORREF background = GetSysColor(COLOR_WINDOW);
  // The window colour is part of the picture, so a change of the system colours makes the strip be
  // composed again on the next paint.
  if (strip.dc && strip.background == background) return strip.dc;
  CBitmap* source = ImageStrip(large);
  if (!source) return nullptr;
  BITMAP facts{};
  GetObjectW(source->handle, sizeof facts, &facts);
  if (!strip.dc) strip.dc = CreateCompatibleDC(like);
  // GDI does not delete a bitmap that is still selected into a device context, so the old one is
  // taken out first.
  if (strip.bitmap) {
    SelectObject(strip.dc, strip.previous);
    DeleteObject(strip.bitmap);
  }
  // Compatible with `like`, not with strip.dc: a new memory context holds a monochrome bitmap, and
  // one made to match it would have no colours. PaintList has its list bitmap selected before it
  // paints items for the same reason.
  strip.bitmap = CreateCompatibleBitmap(like, facts.bmWidth, facts.bmHeight);
  if (!strip.dc || !strip.bitmap) return nullptr;
  strip.previous = SelectObject(strip.dc, strip.bitmap);
  CDC target;
  target.Attach(strip.dc);
  DrawTransparentBitmap(&target, source, background, kMaskColour, 0, 0, facts.bmWidth, facts.bmHeight, 0, 0, false);
  target.Detach();
  strip.background = background;
  return strip.dc;
}

// LayOut measures with this text and PaintItem draws it, so both must use it for the widths to
// fit. New items have the resource text whatever the extension setting is; wrapped large-icon
// names are drawn from nameLines instead.
std::u16string ListShownName(const CNavigatorModel& model, const CProjectFileItem& item) {
  if (item.IsNewItem()) return std::u16string(ResourceString(kUntitled));
  return model.showFileExtensions ? item.name : NameWithoutExtension(item.name);
}

// The window under a screen point that takes dropped files, itself or up
// its parents; null for none.
HWND WindowTakingFilesAt(POINT screen) {
  // The parents are asked too, because the window directly under the pointer is often a child of
  // the one that registered for files.
  for (HWND w = WindowFromPoint(screen); w; w = vorn::GetParent(w))
    if (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) return w;
  return nullptr;
}

HCURSOR DropCursor() {
  static HCURSOR cursor = LoadCursorW(CurrentResourceHandle(), MAKEINTRESOURCEW(kDropCursor));
  return cursor ? cursor : LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
}

}  // namespace

// Installs a function that may refuse a bitmap size before Windows is asked for it; an empty
// function lifts the limit. PaintList asks it for a kept bitmap as well as for a new one.
void SetListBitmapCheck(ListBitmapCheck check) { BitmapCheck() = std::move(check); }

const MessageMapEntry CProjectFilesWindow::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CProjectFilesWindow::OnPaintList),
    VORN_MESSAGE(WM_ERASEBKGND, CProjectFilesWindow::OnEraseList),
    VORN_MESSAGE(WM_KEYDOWN, CProjectFilesWindow::OnKeyDownList),
    VORN_MESSAGE(WM_SYSKEYDOWN, CProjectFilesWindow::OnSysKeyDownList),
    VORN_MESSAGE(WM_CHAR, CProjectFilesWindow::OnCharList),
    VORN_MESSAGE(WM_SYSCHAR, CProjectFilesWindow::OnSysCharList),
    VORN_MESSAGE(WM_LBUTTONDOWN, CProjectFilesWindow::OnLeftDown),
    VORN_MESSAGE(WM_MOUSEMOVE, CProjectFilesWindow::OnMouseMoveList),
    VORN_MESSAGE(WM_LBUTTONUP, CProjectFilesWindow::OnLeftUp),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CProjectFilesWindow::OnLeftDoubleClick),
    VORN_MESSAGE(WM_RBUTTONUP, CProjectFilesWindow::OnRightUp),
    VORN_MESSAGE(WM_SETFOCUS, CProjectFilesWindow::OnSetFocusList),
    VORN_MESSAGE(WM_KILLFOCUS, CProjectFilesWindow::OnKillFocusList),
    VORN_MESSAGE(WM_VSCROLL, CProjectFilesWindow::OnVerticalScroll),
    VORN_MESSAGE(WM_NCCALCSIZE, CProjectFilesWindow::OnNonClientSize),
    VORN_MESSAGE(WM_NCPAINT, CProjectFilesWindow::OnNonClientPaint),
    VORN_MESSAGE(WM_SIZE, CProjectFilesWindow::OnSizeList),
};
// Messages without an entry above go on to the map of CWnd.
const MessageMap CProjectFilesWindow::messageMap{"CProjectFilesWindow", &CWnd::messageMap,
                                                 CProjectFilesWindow::messageEntries};

CProjectFilesWindow::~CProjectFilesWindow() {
  FreeListBitmap();
  if (headerBitmap_) DeleteObject(headerBitmap_);
}

// Also clears the size, so that no size outlives the bitmap it describes. PaintList calls it
// before it makes a picture of another size.
void CProjectFilesWindow::FreeListBitmap() {
  if (listBitmap_) DeleteObject(listBitmap_);
  listBitmap_ = nullptr;
  bitmapWidth_ = bitmapHeight_ = 0;
}

// ---- layout

int CProjectFilesWindow::LayOut(int width) {
  // Places every item of the display list from left to right in rows and returns the height of the
  // whole list. The positions are list coordinates: topPixel is not taken off here but in
  // ItemTextRect and when painting. Needs an existing window and the view's current font and
  // measures.
  width = std::max(1, width);
  const CNavigatorModel& model = view->model;
  const int L = view->lineHeight, W = view->wideName;
  const bool large = model.iconType == kLargeIcons, details = model.iconType == kDetails;
  if (large) {
    cellWidth = W;
    cellHeight = L + kLargeTextOffset;
  } else {
    // In details view a cell is as wide as the list, so each item takes a row of its own.
    cellWidth = details ? width : W + kTextIndent;
    cellHeight = std::max(L, 16);
  }
  columns = std::max(1, width / std::max(1, cellWidth));
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, view->font);
  const TextWidth measure = [dc](std::u16string_view t) { return ListTextWidth(dc, t); };
  int x = 0, y = 0, rowHeight = 0;
  for (CProjectFileItem* item : model.DisplayList()) {
    int textWidth = large && !item->IsNewItem() ? item->MaxLineWidth(measure)
                                                : ListTextWidth(dc, ListShownName(model, *item)) + (large ? 0 : kTextIndent);
    textWidth = details ? cellWidth : std::max(textWidth, cellWidth);
    // Rounded up to whole cells, so that the items after a long name still start on the column
    // grid. With cells of 100 pixels a text of 150 gives (150 + 99) / 100 = 2 cells.
    item->span = std::max(1, (textWidth + cellWidth - 1) / cellWidth);
    const int lines = large && !item->IsNewItem() ? std::max(1, item->lines) : 1;
    // A new row when the item does not fit in what is left of this one.
    if (x > 0 && x + item->span * cellWidth > width) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    item->x = x;
    // A name longer than the window starts a row and is cut there: with 320 pixels of room at x =
    // 0, a text of 500 gets a width of 320. It never falls below one cell, even in a narrower
    // window.
    item->y = y;
    // Cut to the room left in the row.
    item->width = std::min(textWidth, std::max(cellWidth, width - x));
    item->height = lines * L;
    // The tallest item sets the row's height. In large icons with L = 16 the cell is 51 high, and
    // a name of three lines makes the row 51 + 2 * 16 = 83.
    rowHeight = std::max(rowHeight, cellHeight + (lines - 1) * L);
    x += item->span * cellWidth;
  }
  // The old font goes back before the context is released, as the font belongs to the view.
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return y + rowHeight;
}

// The rectangle of the item's text in client coordinates, without its picture. It moves with
// topPixel, so PaintItem has to undo that for drawing into the bitmap.
RECT CProjectFilesWindow::ItemTextRect(const CProjectFileItem& item) const {
  const bool large = view->model.iconType == kLargeIcons;
  const int left = item.x + (large ? 0 : kTextIndent), top = item.y + (large ? kLargeTextOffset : 0) - topPixel;
  return RECT{left, top, item.x + item.width, top + item.height};
}

// The index of the item at a client point, or -1. The whole span of cells counts, picture and
// blank room included, not only the text.
int CProjectFilesWindow::ItemAt(int x, int y) const {
  const auto& list = view->model.DisplayList();
  y += topPixel;
  for (size_t i = 0; i < list.size(); ++i) {
    const CProjectFileItem& item = *list[i];
    const int bottom = item.y + cellHeight + (view->model.iconType == kLargeIcons ? (item.lines - 1) * view->lineHeight : 0);
    if (x >= item.x && x < item.x + item.span * cellWidth && y >= item.y && y < bottom) return static_cast<int>(i);
  }
  return -1;
}

// ---- painting

void CProjectFilesWindow::PaintItem(HDC dc, const CProjectFileItem& item, int dy, bool selected, bool focused) {
  // Called in two ways: by PaintList for every item, unselected and with dy 0, into the list
  // bitmap; and by OnPaintList for the selected item, with dy = -topPixel, straight onto the
  // window over the copied picture.
  const CNavigatorModel& model = view->model;
  const bool large = model.iconType == kLargeIcons, details = model.iconType == kDetails;
  const int L = view->lineHeight, C = view->charWidth, W = view->wideName;
  // New items and database tables are not looked up, having no file of their own to be in use.
  const bool inUse = !item.IsNewItem() && !item.IsDatabaseTableName() && IsFileInUse(item.path);
  HFONT font = view->font;
  if (inUse && view->italicFont) font = view->italicFont;
  HGDIOBJ old = SelectObject(dc, font);
  RECT text = ItemTextRect(item);
  // Turns the text back into list coordinates, then moves it by dy. An item at y = 300 with
  // topPixel 120 comes out at 180 when drawn on the window (dy = -120), and at 300 in the bitmap,
  // where topPixel and dy are 0.
  OffsetRect(&text, 0, topPixel + dy);
  if (!selected) {
    // The picture, on the window colour, into the list picture only: a
    // file in use gets its hatch drawn for it, every other item is copied
    // from the strip composed once on the window colour.
    const int image = CNavigatorModel::ItemImageIndex(item);
    // Large pictures are centred in the first cell: with a cell of 100 pixels, (100 - 40) / 2 = 30
    // from the left. Small ones stay at the left and are centred in height.
    const int left = large ? item.x + (cellWidth - kLargeImageWidth) / 2 : item.x;
    const int top = large ? item.y + dy : item.y + dy + (cellHeight - kSmallImage) / 2;
    const int width = large ? kLargeImageWidth : kSmallImage, height = large ? kLargeImageHeight : kSmallImage;
    // Picture 3 lies at x = 48 in the small strip and at y = 99 in the large one.
    const int sourceX = large ? 0 : image * kSmallImage, sourceY = large ? image * kLargeImageHeight : 0;
    if (inUse && large) {
      if (CBitmap* strip = ImageStrip(true)) {
        CDC target;
        target.Attach(dc);
        DrawTransparentBitmap(&target, strip, GetSysColor(COLOR_WINDOW), kMaskColour, left, top, width, height,
                              sourceX, sourceY, true);
        target.Detach();
      }
    } else if (HDC composed = ComposedImages(dc, large)) {
      BitBlt(dc, left, top, width, height, composed, sourceX, sourceY, SRCCOPY);
    }
  } else {
    // Without the focus the selection is framed in the highlight colour.
    FillRect(dc, &text, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (!focused) FrameRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  std::u16string shown = ListShownName(model, item);
  if (large && !item.IsNewItem() && !item.nameLines.empty()) {
    for (size_t line = 0; line < item.nameLines.size(); ++line) {
      RECT row{text.left, text.top + static_cast<int>(line) * L, text.right, text.top + static_cast<int>(line + 1) * L};
      std::u16string part = item.nameLines[line];
      // The extension stands at the end of the name, so only the last line can lose it.
      if (!model.showFileExtensions && line + 1 == item.nameLines.size()) part = NameWithoutExtension(part);
      DrawTextW(dc, part.c_str(), static_cast<int>(part.size()), &row, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  } else if (details) {
    RECT name = text;
    name.right = std::min<LONG>(text.right, W + kTextIndent);
    // The name is shortened to its column so that it does not run into the size.
    shown = ShortenListName(shown, FitsInRoom(dc, static_cast<int>(name.right - name.left)));
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &name, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    // New items and server tables have no size, date and time to show, so these columns stay
    // blank.
    if (!item.IsNewItem() && !item.serverTable) {
      const std::u16string columnsText[3] = {NavigatorSizeText(item.size), NavigatorDateText(item.date),
                                             NavigatorTimeText(item.time, TimeConventionsOfLocale())};
      const int widths[3] = {12 * C, 12 * C, 10 * C};
      int left = W + kTextIndent;
      for (int c = 0; c < 3; ++c) {
        RECT cell{left, text.top, left + widths[c], text.bottom};
        DrawTextW(dc, columnsText[c].c_str(), static_cast<int>(columnsText[c].size()), &cell,
                  DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
        // The gap of C + 2 must match BuildHeaderBitmap, or the titles no longer stand over their
        // columns. With C = 8 the size starts at W + 19, the date 96 + 10 = 106 further at W +
        // 125, and the time at W + 231.
        left += widths[c] + C + 2;
      }
    }
  } else {
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
              (large ? DT_CENTER : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (selected && focused) DrawFocusRect(dc, &text);
  SelectObject(dc, old);
}

// Rebuilds everything the window shows from the model: layout, scroll bar, bitmap, and whether the
// window is enabled. It scrolls back to the top. Call it after the model's list has changed; for a
// new selection alone Invalidate is enough.
void CProjectFilesWindow::PaintList() {
  if (!hwnd) return;
  CNavigatorModel& model = view->model;
  RECT client{};
  GetClientRect(&client);
  // The width without the bar first; the bar when the list is higher.
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  // The client width lacks the bar while one is shown, so it is added back. Starting each time
  // from the full width lets a list that has become short lose its bar again.
  const int fullWidth = client.right + (scrollBarShown ? barWidth : 0);
  int width = fullWidth;
  listHeight = LayOut(width);
  const bool needsBar = listHeight > client.bottom;
  if (needsBar) {
    width = std::max(1, fullWidth - barWidth);
    // The narrower width can move items to new rows, so positions and height are worked out a
    // second time.
    listHeight = LayOut(width);
  }
  // Only on a change, since showing or hiding the bar alters the client area and sends the window
  // further messages.
  if (needsBar != scrollBarShown) {
    scrollBarShown = needsBar;
    ShowScrollBar(hwnd, SB_VERT, needsBar);
  }
  topPixel = 0;
  if (needsBar) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, listHeight,
                    static_cast<UINT>(std::max<LONG>(1, client.bottom)), 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, true);
  }
  // The picture of the whole list (the last one again when it has the
  // size); a list too high for one is cut in halves until its picture can
  // be made, or emptied.
  const bool sameSize = listBitmap_ && bitmapWidth_ == width && bitmapHeight_ == std::max(1, listHeight) &&
                        (!BitmapCheck() || BitmapCheck()(width, bitmapHeight_));
  if (!sameSize) FreeListBitmap();
  listWasCut = false;
  HDC windowDc = GetDC(hwnd);
  // Each failed turn keeps the first half of the items and lays them out again, so 1000 items
  // become 500, then 250. When one item is left, or a list that already fits the window still gets
  // no bitmap, the list is emptied, which ends the loop.
  while (!listBitmap_ && !model.DisplayList().empty()) {
    const int height = std::max(1, listHeight);
    const ListBitmapCheck& check = BitmapCheck();
    if (!check || check(width, height)) listBitmap_ = CreateCompatibleBitmap(windowDc, width, height);
    if (listBitmap_) {
      bitmapWidth_ = width;
      bitmapHeight_ = height;
      break;
    }
    listWasCut = true;
    const size_t count = model.DisplayList().size();
    if (count <= 1 || listHeight <= client.bottom) {
      model.KeepFirstItems(0);
      listHeight = 0;
      break;
    }
    model.KeepFirstItems(count / 2);
    listHeight = LayOut(width);
  }
  if (listBitmap_) {
    HDC memory = CreateCompatibleDC(windowDc);
    HGDIOBJ oldBitmap = SelectObject(memory, listBitmap_);
    RECT all{0, 0, bitmapWidth_, bitmapHeight_};
    FillRect(memory, &all, GetSysColorBrush(COLOR_WINDOW));
    // All items are drawn unselected: the selection and the focus then change without touching the
    // bitmap.
    for (const CProjectFileItem* item : model.DisplayList()) PaintItem(memory, *item, 0, false, false);
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    ++paints;
  }
  ReleaseDC(hwnd, windowDc);
  const bool empty = model.DisplayList().empty();
  // The focus must leave before the window is disabled below, or the keyboard would stay with a
  // window that takes no input.
  if (empty && vorn::GetFocus() == hwnd) vorn::SetFocus(view->tabs);
  EnableWindow(!empty);
  Invalidate(false);
  if (empty) UpdateWindow();
  // The message comes last because its box runs a message loop in which this window can be
  // painted; by now the list, the bitmap and the bar are settled.
  if (listWasCut) {
    CWinApp* app = CurrentWinApp();
    MessageBoxW(app && app->mainWindow ? app->mainWindow->hwnd : hwnd, std::u16string(ResourceString(kListCut)).c_str(),
                std::u16string(ResourceString(kNavigatorCaption)).c_str(), MB_OK | MB_ICONEXCLAMATION);
  }
}

// Says that the background is done. OnPaintList covers the whole client area itself, and erasing
// first would make the list flicker.
LRESULT CProjectFilesWindow::OnEraseList(WPARAM, LPARAM) { return 1; }

LRESULT CProjectFilesWindow::OnPaintList(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client{};
  GetClientRect(&client);
  const CNavigatorModel& model = view->model;
  if (listBitmap_ && !model.DisplayList().empty()) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, listBitmap_);
    // Copies the rows from topPixel on. With a bitmap 500 high, topPixel 120 and a client height
    // of 450, 380 rows are copied and the fill below covers the remaining 70.
    BitBlt(dc, 0, 0, std::min<int>(client.right, bitmapWidth_), std::min<int>(client.bottom, bitmapHeight_ - topPixel),
           memory, 0, topPixel, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    // What the picture does not cover.
    RECT right{bitmapWidth_, 0, client.right, client.bottom}, below{0, bitmapHeight_ - topPixel, client.right, client.bottom};
    if (right.left < right.right) FillRect(dc, &right, GetSysColorBrush(COLOR_WINDOW));
    if (below.top < below.bottom) FillRect(dc, &below, GetSysColorBrush(COLOR_WINDOW));
    const int selected = model.Selection();
    // The selection can be -1 for none, so the index is tested before use. Focus is asked for at
    // painting time, which is why the focus handlers need only invalidate.
    if (selected >= 0 && static_cast<size_t>(selected) < model.DisplayList().size())
      PaintItem(dc, *model.DisplayList()[static_cast<size_t>(selected)], -topPixel, true, vorn::GetFocus() == hwnd);
  } else {
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  }
  EndPaint(hwnd, &paint);
  return 0;
}

// ---- the details header

void CProjectFilesWindow::BuildHeaderBitmap() {
  // Draws the titles once for the current font and width; OnNonClientPaint only copies the result.
  // The bitmap is as wide as the whole window, frame included, and is cropped when copied.
  if (!hwnd) return;
  RECT window{};
  GetWindowRect(&window);
  const int width = std::max<int>(1, window.right - window.left);
  if (headerBitmap_) DeleteObject(headerBitmap_);
  HDC windowDc = GetDC(hwnd);
  headerBitmap_ = CreateCompatibleBitmap(windowDc, width, kHeaderHeight);
  headerWidth_ = width;
  // Without a bitmap the header's room is kept but nothing is drawn in it, as OnNonClientPaint
  // returns early.
  if (!headerBitmap_) {
    ReleaseDC(hwnd, windowDc);
    return;
  }
  HDC memory = CreateCompatibleDC(windowDc);
  HGDIOBJ oldBitmap = SelectObject(memory, headerBitmap_);
  RECT all{0, 0, width, kHeaderHeight};
  FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
  {
    CDC target;
    target.Attach(memory);
    DrawShadowHLine(&target, 0, kHeaderHeight - 1, width, kHeaderHeight);
    target.Detach();
  }
  HGDIOBJ oldFont = SelectObject(memory, view->font);
  SetBkMode(memory, TRANSPARENT);
  SetTextColor(memory, GetSysColor(COLOR_BTNTEXT));
  const int C = view->charWidth, W = view->wideName;
  struct Title { unsigned id; int left, right; UINT align; };
  // The same steps as in PaintItem's details columns; change both together.
  const int size = W + kTextIndent, date = size + 12 * C + C + 2, time = date + 12 * C + C + 2;
  const Title titles[] = {{kHeaderName, kTextIndent, W + kTextIndent, DT_LEFT},
                          {kHeaderName + 1, size, size + 12 * C, DT_RIGHT},
                          {kHeaderName + 2, date, date + 12 * C, DT_RIGHT},
                          {kHeaderName + 3, time, time + 10 * C, DT_RIGHT}};
  for (const Title& title : titles) {
    const std::u16string text(ResourceString(title.id));
    RECT r{title.left, 1, title.right, kHeaderHeight - 2};
    DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &r, title.align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(memory, oldFont);
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd, windowDc);
}

void CProjectFilesWindow::IconTypeChanged() {
  const bool details = view->model.iconType == kDetails;
  // Built before the frame changes below, because that change makes the window paint its frame,
  // and with it this bitmap.
  if (details) BuildHeaderBitmap();
  if (details != detailsFrame_) {
    detailsFrame_ = details;
    // Nothing moves: SWP_FRAMECHANGED just makes Windows ask for the client area again.
    // OnNonClientSize reads detailsFrame_ during this call, so the flag has to be set first.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
}

LRESULT CProjectFilesWindow::OnNonClientSize(WPARAM, LPARAM rect) {
  // The default handling first takes off the borders and the scroll bar; the header is cut from
  // what is left.
  const LRESULT result = Default();
  // The header takes the client area's top.
  if (detailsFrame_ && rect) {
    // The message carries either a plain RECT or a structure that begins with one, so this cast
    // fits both forms.
    RECT* r = reinterpret_cast<RECT*>(rect);
    // Limited to the bottom, so that a window lower than the header gets an empty client area and
    // not a negative one.
    r->top = std::min<LONG>(r->bottom, r->top + kHeaderHeight);
  }
  return result;
}

LRESULT CProjectFilesWindow::OnNonClientPaint(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (!detailsFrame_ || !headerBitmap_) return result;
  RECT window{}, client{};
  GetWindowRect(&window);
  GetClientRect(&client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // Window coordinates, as the context covers the whole window. With the window at y = 100 and the
  // client area at 122, the header goes to 122 - 100 - 20 = 2, just inside a border of 2.
  const int left = origin.x - window.left, top = origin.y - window.top - kHeaderHeight;
  HDC dc = GetWindowDC(hwnd);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, headerBitmap_);
  // The header also runs over the scroll bar, which the client width does not include.
  BitBlt(dc, left, top, std::min<int>(headerWidth_, client.right + (scrollBarShown ? GetSystemMetrics(SM_CXVSCROLL) : 0)),
         kHeaderHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(hwnd, dc);
  return result;
}

LRESULT CProjectFilesWindow::OnSizeList(WPARAM, LPARAM size) {
  const LRESULT result = Default();
  if (detailsFrame_ && LOWORD(size) + 40 != headerWidth_) {
    BuildHeaderBitmap();
    // The header lies outside the client area, so the frame has to be redrawn too.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  }
  return result;
}

// ---- scrolling

void CProjectFilesWindow::ScrollTo(int position) {
  // The one place that changes the scroll position after PaintList. Callers may pass any number:
  // with a list of 900 and a client height of 300 it is held to 0 to 600, and to 0 when there is
  // no bar.
  RECT client{};
  GetClientRect(&client);
  position = std::clamp(position, 0, std::max(0, listHeight - static_cast<int>(client.bottom)));
  if (!scrollBarShown) position = 0;
  if (position == topPixel) return;
  // Positive when scrolling up, which moves the picture down.
  const int dy = topPixel - position;
  topPixel = position;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
  SetScrollInfo(hwnd, SB_VERT, &info, true);
  // Moves the pixels already on the window and leaves only the uncovered strip to paint.
  // UpdateWindow paints it at once from the bitmap, using the new topPixel.
  ScrollWindow(hwnd, 0, dy, nullptr, nullptr);
  UpdateWindow();
}

// Scrolls as little as needed and not at all for an item already in view. An index outside the
// list is ignored.
void CProjectFilesWindow::ScrollIntoView(int index) {
  const auto& list = view->model.DisplayList();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
  const CProjectFileItem& item = *list[static_cast<size_t>(index)];
  RECT client{};
  GetClientRect(&client);
  const int offset = view->model.iconType == kLargeIcons ? kLargeTextOffset : 0;
  // In large icons item.height covers only the lines of the name, so the picture's room above them
  // is added.
  const int bottom = item.y + offset + item.height + 1;
  // An item above the view goes to its top, one below to its bottom: a bottom of 517 in a client
  // height of 300 scrolls to 217.
  if (item.y < topPixel) ScrollTo(item.y);
  else if (bottom > topPixel + client.bottom) ScrollTo(bottom - client.bottom);
}

LRESULT CProjectFilesWindow::OnVerticalScroll(WPARAM request, LPARAM) {
  RECT client{};
  GetClientRect(&client);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, SB_VERT, &info);
  int position = topPixel;
  switch (LOWORD(request)) {
    case SB_LINEUP: position -= cellHeight; break;
    case SB_LINEDOWN: position += cellHeight; break;
    case SB_PAGEUP: position -= client.bottom; break;
    case SB_PAGEDOWN: position += client.bottom; break;
    case SB_THUMBPOSITION:
    // The message itself has only 16 bits for the position; nTrackPos has all 32, so lists higher
    // than 65535 pixels can be dragged through.
    case SB_THUMBTRACK: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    // Beyond the last valid position, but ScrollTo limits it, as it does the steps above.
    case SB_BOTTOM: position = listHeight; break;
    default: return 0;
  }
  ScrollTo(position);
  return 0;
}

// ---- keys

void CProjectFilesWindow::MoveSelection(int index) {
  const int count = static_cast<int>(view->model.DisplayList().size());
  // Needed before the clamp, whose upper limit would be -1 for an empty list.
  if (count == 0) return;
  // The limits let the key handlers pass selected - 1 or + 1 unchecked: at either end the
  // selection stays, and from -1 (none) both Left and Right arrive at the first item.
  index = std::clamp(index, 0, count - 1);
  view->model.SetSelection(index);
  ScrollIntoView(index);
  Invalidate(false);
}

int CProjectFilesWindow::RowStep(int selected, int direction) const {
  const auto& list = view->model.DisplayList();
  // With nothing selected the step leads to the first item.
  if (selected < 0 || static_cast<size_t>(selected) >= list.size()) return 0;
  const CProjectFileItem& from = *list[static_cast<size_t>(selected)];
  // The nearest row above or below; in it the item that starts at the
  // column, else the last one before it, else the row's first.
  int row = -1;
  for (const CProjectFileItem* item : list)
    if (direction > 0 ? item->y > from.y && (row == -1 || item->y < row) : item->y < from.y && (row == -1 || item->y > row))
      row = item->y;
  // No row in that direction: the selection stays, which also ends a page step at the list's edge.
  if (row == -1) return selected;
  int best = -1, first = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->y != row) continue;
    if (first == -1) first = static_cast<int>(i);
    // Items of a row come in order of x, so the last match is the nearest at or before the column.
    // Going down from x = 100 to a row with items at 0 and 200 gives the one at 0.
    if (list[i]->x <= from.x) best = static_cast<int>(i);
  }
  return best >= 0 ? best : first;
}

LRESULT CProjectFilesWindow::OnKeyDownList(WPARAM key, LPARAM) {
  CNavigatorModel& model = view->model;
  const auto& list = model.DisplayList();
  const int selected = model.Selection();
  // Page Up and Down: a row at a time, as many rows as the window shows.
  auto page = [&](int direction) {
    RECT client{};
    GetClientRect(&client);
    // With a client height of 300 and cells of 16 this is 18 rows. It is at least 1, so the page
    // keys move even in a very low window.
    const int rows = std::max(1, static_cast<int>(client.bottom) / std::max(1, cellHeight));
    int at = selected;
    for (int r = 0; r < rows; ++r) at = RowStep(at, direction);
    return at;
  };
  switch (key) {
    case VK_LEFT: MoveSelection(selected - 1); return 0;
    case VK_RIGHT: MoveSelection(selected + 1); return 0;
    case VK_UP: MoveSelection(RowStep(selected, -1)); return 0;
    case VK_DOWN: MoveSelection(RowStep(selected, 1)); return 0;
    case VK_PRIOR: MoveSelection(page(-1)); return 0;
    case VK_NEXT: MoveSelection(page(1)); return 0;
    case VK_HOME: MoveSelection(0); return 0;
    // On an empty list this passes -1, which MoveSelection ignores.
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

// Alt+Enter: the selected file's properties.
LRESULT CProjectFilesWindow::OnSysKeyDownList(WPARAM key, LPARAM) {
  if (key != VK_RETURN) return Default();
  const CProjectFileItem* item = view->model.GetSelectedItem();
  if (item && !item->IsNewItem()) view->SendMessage(WM_COMMAND, kCommandItemProperties, 0);
  // The key counts as handled even when there is nothing to show properties for.
  return 0;
}

LRESULT CProjectFilesWindow::OnSysCharList(WPARAM character, LPARAM) {
  // Alt with a letter is offered to the view first, as the mnemonics belong to its controls.
  if (view->HandleMnemonic(static_cast<char16_t>(character))) return 0;
  return Default();
}

LRESULT CProjectFilesWindow::OnCharList(WPARAM character, LPARAM) {
  // Space and the control characters do not search; the keys that produce them are dealt with in
  // OnKeyDownList.
  if (character <= u' ') return Default();
  const auto& list = view->model.DisplayList();
  if (list.empty()) return 0;
  const std::u16string typed(1, static_cast<char16_t>(character));
  const std::u16string lower = LowerText(typed), upper = UpperText(typed);
  const int count = static_cast<int>(list.size());
  const int from = view->model.Selection();
  // Begins after the selection and goes round to it last, so typing a letter again steps through
  // the names that start with it. With 5 items and item 3 selected the order is 4, 0, 1, 2, 3;
  // with none selected (-1) it starts at 0.
  for (int step = 1; step <= count; ++step) {
    const CProjectFileItem& item = *list[static_cast<size_t>((from + step) % count)];
    if (item.name.starts_with(lower) || item.name.starts_with(upper)) {
      MoveSelection((from + step) % count);
      break;
    }
  }
  return 0;
}

// ---- the mouse and dragging

LRESULT CProjectFilesWindow::OnLeftDown(WPARAM, LPARAM position) {
  SetFocus();
  // The casts to short keep the sign: while the mouse is captured, points left of or above the
  // window have negative coordinates.
  const int index = ItemAt(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
  if (index >= 0) MoveSelection(index);
  leftPressed_ = true;
  return 0;
}

LRESULT CProjectFilesWindow::OnMouseMoveList(WPARAM, LPARAM position) {
  const POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (leftPressed_ && !dragging_) {
    // A press on an item that moves starts a drag of the item's file.
    draggedItem_ = ItemAt(at.x, at.y);
    const CProjectFileItem* item =
        draggedItem_ >= 0 ? view->model.DisplayList()[static_cast<size_t>(draggedItem_)] : nullptr;
    if (!item || item->IsNewItem() || item->IsDatabaseTableName()) {
      // Forgets the press, so that one begun on empty room, a new item or a database table does
      // not become a drag when the pointer later crosses a file.
      leftPressed_ = false;
      return 0;
    }
    dragging_ = true;
    // With the capture, moves and the release reach this window even when the pointer is over
    // another one, which a drop needs.
    SetCapture(hwnd);
  }
  if (dragging_) {
    POINT screen = at;
    ClientToScreen(hwnd, &screen);
    SetCursor(WindowTakingFilesAt(screen) ? DropCursor() : LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_NO)));
  }
  return 0;
}

LRESULT CProjectFilesWindow::OnLeftUp(WPARAM, LPARAM position) {
  const bool wasDragging = dragging_;
  // Cleared before the capture is released and before the drop, so that nothing those calls set
  // off finds a drag still running.
  leftPressed_ = dragging_ = false;
  if (!wasDragging) return 0;
  ReleaseCapture();
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
  const auto& list = view->model.DisplayList();
  // The index dates from the start of the drag, so it is checked against the list as it is now.
  if (draggedItem_ < 0 || static_cast<size_t>(draggedItem_) >= list.size()) return 0;
  POINT screen{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  ClientToScreen(hwnd, &screen);
  // Dropped on a window that takes files (nothing happens on any other):
  // the names go in the wide form, so that none is lost to a code page.
  if (WindowTakingFilesAt(screen)) InjectDropFiles(screen, {list[static_cast<size_t>(draggedItem_)]->path});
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
  // The menu is built for the selected item, so the item under the pointer is selected first.
  MoveSelection(index);
  ShowItemMenu();
  return 0;
}

LRESULT CProjectFilesWindow::OnSetFocusList(WPARAM, LPARAM) {
  view->OnChildFocusBegin(kFocusList);
  // Repaints the selection, which is filled with the focus and only framed without it.
  Invalidate(false);
  const LRESULT result = Default();
  view->OnChildFocusEnd(kFocusList);
  return result;
}

LRESULT CProjectFilesWindow::OnKillFocusList(WPARAM, LPARAM) {
  // Losing the focus ends a drag without a drop; the later button release then does nothing.
  if (dragging_) ReleaseCapture();
  leftPressed_ = dragging_ = false;
  Invalidate(false);
  return Default();
}

// ---- the item menu

HMENU BuildNavigatorItemMenu(const CNavigatorModel& model, const CProjectFileItem& item, HMENU* loaded) {
  // Returns the popup to show, or null. It is part of the menu stored in `loaded`, which the
  // caller must destroy, and destroying that one frees the popup too.
  const ItemMenu menu = model.ItemMenuOf(item);
  *loaded = LoadMenuW(CurrentResourceHandle(), MAKEINTRESOURCEW(menu.menu));
  HMENU popup = *loaded ? GetSubMenu(*loaded, 0) : nullptr;
  if (!popup || !menu.openAsText) return popup;
  // Open as Text (and Compile and Debug) where the first separator is,
  // after a separator of their own when the menu has more than three
  // entries; at the top without a separator.
  const int count = GetMenuItemCount(popup);
  int at = 0;
  bool found = false;
  for (int i = 0; i < count && !found; ++i)
    if (GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
      at = i;
      found = true;
    }
  // `at` moves on with each insertion, which keeps the order. For two entries, a separator and a
  // third entry after it (4 in all), the new separator goes to 2 and Open as Text to 3, and the
  // old separator ends up at 4. With Compile and Debug it ends up at 7.
  if (count > 3) InsertMenuW(popup, static_cast<UINT>(at++), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  InsertMenuW(popup, static_cast<UINT>(at++), MF_BYPOSITION | MF_STRING, kCommandOpenAsText,
              std::u16string(ResourceString(kOpenAsText)).c_str());
  if (menu.compile || menu.debug) {
    InsertMenuW(popup, static_cast<UINT>(at++), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    if (menu.compile)
      InsertMenuW(popup, static_cast<UINT>(at++), MF_BYPOSITION | MF_STRING, kCommandCompile,
                  std::u16string(ResourceString(kCompileEntry)).c_str());
    if (menu.debug)
      InsertMenuW(popup, static_cast<UINT>(at++), MF_BYPOSITION | MF_STRING, kCommandDebug,
                  std::u16string(ResourceString(kDebugEntry)).c_str());
  }
  return popup;
}

void CProjectFilesWindow::ShowItemMenu() {
  CNavigatorModel& model = view->model;
  const CProjectFileItem* item = model.GetSelectedItem();
  if (!item) return;
  HMENU loaded = nullptr;
  HMENU popup = BuildNavigatorItemMenu(model, *item, &loaded);
  // A menu that cannot be loaded shows nothing.
  if (!popup) {
    if (loaded) DestroyMenu(loaded);
    return;
  }
  // Taken before the menu runs. The item is not used after that, as the list may be rebuilt by
  // then.
  const RECT text = ItemTextRect(*item);
  POINT at{text.left, text.bottom};
  ClientToScreen(hwnd, &at);
  CWinApp* app = CurrentWinApp();
  HWND owner = app && app->mainWindow ? app->mainWindow->hwnd : hwnd;
  // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed, so no
  // command reaches the owner by itself.
  const int chosen = TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr);
  DestroyMenu(loaded);
  // The command comes back through the view, as the frame would route it.
  if (chosen > 0) view->SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

}  // namespace vorn::navigator
