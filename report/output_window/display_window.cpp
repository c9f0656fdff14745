/*
 * Keeps a text window as a grid of characters and colour pairs and paints it on demand. WriteText
 * cuts text into runs, StoreRun and StoreCells put them in the grid and invalidate the rows, and
 * OnPaint draws the cells through PaintText. The pixel offsets offsetX_ and offsetY_ tie grid to
 * view for painting, scroll bars, mouse selection and caret. Font metrics come first, since
 * positions are multiplied and divided by them. WaitKey runs its own message loop and gets a key
 * from OnKeyDown through lastStroke_ and keyAccepted_. With noBuffer_ set there is no grid, and
 * painting and scrolling go to default handling.
 */
#include "report/output_window/display_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/builtins/key_labels.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/print_commands.h"
#include "engine/objects/supports.h"
#include "engine/objects/window_objects.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "host/framework/command_ids.h"
#include "host/framework/win_app.h"
#include "host/os/clipboard.h"
#include "host/os/clock.h"
#include "host/os/codepage.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/global_memory.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/menus.h"
#include "host/os/modal_answers.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "report/output/font_column_width.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// kStoreFlags covers bits 7 to 11, so kFlagMeasureOnly (bit 8) passes from StoreRun on to
// StoreCells. The four low flags are used up by WriteText and StoreRun and are masked off there.
constexpr uint32_t kFlagToColumnZero = 0x01, kFlagNextRow = 0x02, kFlagCountLines = 0x04, kFlagTabsAndBells = 0x40,
                   kFlagMeasureOnly = 0x100, kStoreFlags = 0xF80;
constexpr UINT kOutputWindowIcon = 1102;
constexpr UINT kOutputPopupMenu = 1200;
constexpr unsigned kTextSelectionTooLarge = 20513;
constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT kAutoScrollMilliseconds = 50;
// Output forces a repaint of its window at most this often (shared by every
// output window: the time of the last one).
constexpr DWORD kForcedUpdateMilliseconds = 150;
// 27 is 16 + 8 + 2 + 1, so it contains the bit that NotifyCallback tests as kNotifyGoesAway.
constexpr uint32_t kNotifyCode = 27;
constexpr uint32_t kNotifyGoesAway = 2;
constexpr int kNotifyInterface = 19;
// WaitKey's answer for a mouse press. A key stroke holds its modifiers from bit 8 up and the key
// in the low byte.
constexpr uint32_t kMouseStroke = 1;
// Marks a WaitKey answer that carries a character instead of a key. KeyModifierBits gives at most
// 7, so such a key stroke stays below 0x800 and cannot be mistaken for one.
constexpr uint32_t kCharacterStroke = 0x3000;
constexpr int32_t kDeadKey = -32001;
// A copy of this many characters or more is refused: 65534 still goes through, 65535 does not.
constexpr size_t kMaxCopiedCharacters = 0xFFFF;
constexpr UINT kNonClientRightButtonDown = 0x00A4;

// One time for the whole program: a forced repaint of one output window also delays the next one
// of another.
DWORD& LastForcedUpdate() {
  static DWORD when = 0;
  return when;
}

DisplayWindowServices& DefaultServices() {
  static DisplayWindowServices services;
  return services;
}

// A borrowed pointer, null until something is registered; nothing here deletes it.
DisplayWindowServices*& RegisteredServices() {
  static DisplayWindowServices* services = nullptr;
  return services;
}

// Cells hold palette indices, not colours. The table is read while painting, so a changed table
// shows at the next repaint with the grid untouched.
COLORREF PaletteColour(uint8_t index) { return OutputColorTable().colors[index]; }

// The window class for a cursor, brush and icon (one class each combination).
LPCWSTR DisplayWindowClass(HCURSOR cursor, HBRUSH brush, HICON icon) {
  return FrameworkWindowClassWith("VornDisplayWindow", cursor, brush, icon);
}

bool DoubleByteSystem() { return IsDoubleByteCodePage(GetACP()); }

// The kind is kept apart from the handle because SetWndStockFont takes the kind, while the
// fallbacks need the font itself.
int StockOutputFontKind() { return DoubleByteSystem() ? SYSTEM_FIXED_FONT : ANSI_FIXED_FONT; }

// A stock object belongs to the system, so nobody has to delete it.
HFONT StockOutputFont() { return static_cast<HFONT>(GetStockObject(StockOutputFontKind())); }

// GetKeyState is negative while a key is down. Shift is 1, Ctrl 2 and Alt 4, so Ctrl+Shift gives
// 3. Shifted left by 8 in a stroke, Alt becomes the 0x400 that WaitKey tests.
int KeyModifierBits() {
  int bits = 0;
  if (GetKeyState(VK_SHIFT) < 0) bits |= 1;
  if (GetKeyState(VK_CONTROL) < 0) bits |= 2;
  if (GetKeyState(VK_MENU) < 0) bits |= 4;
  return bits;
}

}  // namespace

// Each pair holds two palette indices. Entry 0 is for ordinary text and blank cells, and entry 1
// is laid over selected cells by SetSelectionColours.
const ColorRecord DefaultColorRecord{{{0, 15}, {7, 0}, {0, 15}, {0, 15}, {0, 15}, {0, 7}, {0, 7}}};

// ---- the application's services, and the window layer's defaults

bool DisplayWindowServices::GetMessage(MSG* msg) { return GetMessageW(msg, nullptr, 0, 0) > 0; }

bool DisplayWindowServices::PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT flags) {
  return PeekMessageW(msg, window, first, last, flags) != 0;
}

// Dispatches as well as translates. WaitKey depends on that: the dispatch is what brings
// WM_KEYDOWN to OnKeyDown. Translation goes first so that the character message is queued behind
// the key.
void DisplayWindowServices::TranslateKeyMessage(MSG* msg) {
  TranslateMessage(msg);
  DispatchMessageW(msg);
}

int DisplayWindowServices::KeyModifiers() { return KeyModifierBits(); }

void DisplayWindowServices::ToggleInsertMode() { SetApplicationInsertMode(!ApplicationInsertMode()); }

// A popup cannot be loaded on its own as the top of a menu resource, so the bar is loaded and its
// first submenu shown. TrackPopupMenu returns after the menu has closed, so the bar can then be
// destroyed, and its submenu goes with it.
void DisplayWindowServices::ShowPopupMenuPacked(UINT menuId, POINT screenPoint, HWND owner) {
  HMENU bar = LoadMenuW(CurrentResourceHandle(), MAKEINTRESOURCEW(menuId));
  if (!bar) return;
  if (HMENU popup = GetSubMenu(bar, 0)) TrackPopupMenu(popup, 0, screenPoint.x, screenPoint.y, 0, owner, nullptr);
  DestroyMenu(bar);
}

DisplayWindowServices& GetDisplayWindowServices() {
  DisplayWindowServices* services = RegisteredServices();
  return services ? *services : DefaultServices();
}

// Null brings back the default services. WaitKey holds one reference for its whole loop, so a
// registered object has to outlive a wait that is under way.
void RegisterDisplayWindowServices(DisplayWindowServices* services) { RegisteredServices() = services; }

// ---- construction

const MessageMapEntry CDisplayWindow::messageEntries[] = {
    VORN_MESSAGE(WM_CONTEXTMENU, CDisplayWindow::OnContextMenu),
    VORN_MESSAGE(WM_SIZE, CDisplayWindow::OnSize),
    VORN_MESSAGE(WM_PAINT, CDisplayWindow::OnPaint),
    VORN_MESSAGE(WM_VSCROLL, CDisplayWindow::OnVScroll),
    VORN_MESSAGE(WM_HSCROLL, CDisplayWindow::OnHScroll),
    VORN_MESSAGE(WM_MOUSEMOVE, CDisplayWindow::OnMouseMove),
    VORN_MESSAGE(WM_LBUTTONDOWN, CDisplayWindow::OnLButtonDown),
    VORN_MESSAGE(WM_LBUTTONUP, CDisplayWindow::OnLButtonUp),
    VORN_MESSAGE(WM_TIMER, CDisplayWindow::OnTimer),
    VORN_MESSAGE(WM_ERASEBKGND, CDisplayWindow::OnEraseBkgnd),
    VORN_MESSAGE(WM_KEYDOWN, CDisplayWindow::OnKeyDown),
    VORN_MESSAGE(WM_SETFONT, CDisplayWindow::OnSetFont),
    VORN_MESSAGE(WM_GETFONT, CDisplayWindow::OnGetFont),
    VORN_MESSAGE(WM_SETFOCUS, CDisplayWindow::OnSetFocus),
};
// A message without an entry here is looked up in the base map of CSystemMDIChildWnd.
const MessageMap CDisplayWindow::messageMap{"CDisplayWindow", &CSystemMDIChildWnd::messageMap,
                                            CDisplayWindow::messageEntries};

// The window's font is its Font object's, which starts as the fixed stock
// font; a change of that object reaches the window as WM_SETFONT.
CDisplayWindow::CDisplayWindow() : created_(GetTickCount()) {
  // font_ has to be set before RecalcTextMetrics measures it. With no window yet that call only
  // measures, which gives the other constructor, delegating to this one, the cell size it needs.
  HFONT attached = SetWndStockFont(this, StockOutputFontKind());
  font_ = attached ? attached : StockOutputFont();
  doubleByte_ = DoubleByteSystem() ? 1 : 0;
  RecalcTextMetrics(false);
}

// The edges are given in cells and turned into pixels with the measured font: with a charWidth_ of
// 8, left 5 and right 45 give x 40 and a client width of 320. rowsEnd and columnsEnd set the size
// of the grid, which may be larger than the area shown.
CDisplayWindow::CDisplayWindow(DWORD exStyle, DWORD style, CWnd* parentView, const std::u16string& windowTitle,
                               bool isMdiChild, int top, int left, int bottom, int right, int rowsEnd, int columnsEnd,
                               char16_t fill, const ColorRecord& record, HBRUSH classBrush, bool withBuffer,
                               HCURSOR cursor, HICON icon)
    : CDisplayWindow() {
  isMdiChild_ = isMdiChild;
  fill_ = fill;
  colours = record;
  if (withBuffer) {
    columns_ = std::max(1, columnsEnd - left);
    // Rows are given up before columns, one at a time, until the grid fits in kMaxGridCells.
    rows_ = std::max(1, rowsEnd - top);
    while (rows_ > 1 && columns_ * rows_ > kMaxGridCells) --rows_;
    // With a single row left the width alone may still pass the limit, so it is cut as well.
    columns_ = std::min(columns_, kMaxGridCells);
    text_.assign(static_cast<size_t>(columns_) * rows_, fill_);
    colours_.assign(text_.size(), colours[0]);
    noBuffer_ = false;
  }
  // A first value, before the window has a client area to measure; it never exceeds the rows of
  // the grid.
  visibleRows_ = std::max(1, std::min(rows_, bottom - top));
  int x = left * charWidth_, y = top * lineHeight_;
  int width = (right - left) * charWidth_, height = (bottom - top) * lineHeight_;
  // WS_CAPTION is made of two style bits, one of them WS_BORDER. Comparing with the whole mask
  // keeps a window that has just a border from being given room for a title bar.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    width += 2 * GetSystemMetrics(SM_CXBORDER);
    height += GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYCAPTION);
  }
  if (style & WS_THICKFRAME) {
    width += 2 * GetSystemMetrics(SM_CXBORDER) + 2 * GetSystemMetrics(SM_CXFRAME);
    height += 2 * GetSystemMetrics(SM_CYFRAME);
  }
  // A caller that passes no cursor or icon gets the text beam and the output window's own icon.
  // This comes before the class is chosen, because the class depends on both.
  if (!cursor) cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM));
  if (!icon) icon = LoadIconW(CurrentResourceHandle(), MAKEINTRESOURCEW(kOutputWindowIcon));
  LPCWSTR className = DisplayWindowClass(cursor, classBrush, icon);
  title = windowTitle;
  if (isMdiChild) {
    CWnd* frame = parentView;
    auto* mdiFrame = dynamic_cast<CMDIFrameWnd*>(frame);
    // Without an MDI frame that has its client window no child can be made. The object then stays
    // without a window, and the grid can still be written, since the drawing steps test hwnd.
    if (!mdiFrame || !mdiFrame->mdiClient) return;
    MDICREATESTRUCTW mdi{className, title.c_str(), CurrentResourceHandle(), x, y, width, height, style, 0};
    // The window is created inside SendMessageW, so this object is in scope while the new window
    // receives its first messages.
    FrameworkCreation creation(this);
    SendMessageW(mdiFrame->mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdi));
  } else {
    const RECT rect{x, y, x + width, y + height};
    CreateEx(exStyle, className, title.c_str(), style, rect, parentView, 0);
  }
  // Measures again now that there is a window: this hands the font to it and grows the grid to
  // cover the client area.
  if (hwnd) RecalcTextMetrics(true);
}

// The notifier holds this object's address as its callback argument, so it is detached before the
// object goes. The current output window is cleared too, or later output would go to a dead
// object. The cast makes the comparison one of IOutputWindow addresses.
CDisplayWindow::~CDisplayWindow() {
  DetachNotifier();
  ForgetWndObjects(this);
  if (CurrentOutputWindow() == static_cast<IOutputWindow*>(this)) CurrentOutputWindow() = nullptr;
  StopAutoScroll();
}

// ---- the virtual operations

void CDisplayWindow::ScrollText(int rows, int columns) {
  // Positive counts move the view down and right, so the pixels move up and left. SW_INVALIDATE
  // marks the uncovered strip for painting.
  if (!hwnd) return;
  ScrollWindowEx(hwnd, -columns * charWidth_, -rows * lineHeight_, nullptr, nullptr, nullptr, nullptr,
                 SW_INVALIDATE);
}

void CDisplayWindow::GetTextOrigin(POINT* origin) { *origin = POINT{0, 0}; }

// A hook for derived windows, called by NotifyCallback; here a notification changes nothing.
void CDisplayWindow::OnNotify(uint32_t, uint32_t) {}

// False means the grid does not follow the window's size. OnSize still grows a grid that is too
// small to fill the view.
bool CDisplayWindow::WantsBufferResize(int, int) { return false; }

// Keeps the top left part of the old grid and fills the rest: going from 80 x 25 to 100 x 20 keeps
// 80 columns of the first 20 rows. A negative size starts from the cell limit. Text and colours
// always end with the same number of cells, columns_ times rows_.
void CDisplayWindow::ResizeBuffer(int columns, int rows) {
  if (noBuffer_) return;
  if (columns < 0) columns = kMaxGridCells;
  if (rows < 0) rows = kMaxGridCells;
  columns = std::clamp(columns, 1, kMaxGridCells);
  rows = std::max(rows, 1);
  while (rows > 1 && columns * rows > kMaxGridCells) --rows;
  if (columns == columns_ && rows == rows_) return;
  const size_t cells = static_cast<size_t>(columns) * rows;
  std::vector<char16_t> text(cells, fill_);
  std::vector<ColorPair> pairs(cells, colours[0]);
  const int keptRows = std::min(rows, rows_);
  // With an unchanged width the cells lie in the same order, so the kept rows are copied in one
  // piece. Otherwise each row starts at a different place in the new grid and is copied alone.
  if (columns == columns_) {
    std::copy_n(text_.begin(), static_cast<size_t>(keptRows) * columns, text.begin());
    std::copy_n(colours_.begin(), static_cast<size_t>(keptRows) * columns, pairs.begin());
  } else {
    const int keptColumns = std::min(columns, columns_);
    for (int row = 0; row < keptRows; ++row) {
      std::copy_n(text_.begin() + Cell(row, 0), keptColumns, text.begin() + static_cast<size_t>(row) * columns);
      std::copy_n(colours_.begin() + Cell(row, 0), keptColumns, pairs.begin() + static_cast<size_t>(row) * columns);
    }
  }
  // The saved colours under a selection follow the cells that stay in the
  // grid; the selection is cut to the new grid.
  if (!saved_.empty()) {
    std::vector<ColorPair> saved(cells, colours[0]);
    const int keptColumns = std::min(columns, columns_);
    for (int row = 0; row < keptRows; ++row)
      std::copy_n(saved_.begin() + Cell(row, 0), keptColumns, saved.begin() + static_cast<size_t>(row) * columns);
    saved_ = std::move(saved);
    anchorRow_ = std::min(anchorRow_, rows - 1);
    endRow_ = std::min(endRow_, rows - 1);
    // A selection column is a border between cells, so it may equal the number of columns. A row
    // is an index and has to stay one below the number of rows.
    anchorColumn_ = std::min(anchorColumn_, columns);
    endColumn_ = std::min(endColumn_, columns);
  }
  // The members change after the copying is done, because Cell() places rows by the old width
  // until columns_ is set.
  text_ = std::move(text);
  colours_ = std::move(pairs);
  columns_ = columns;
  rows_ = rows;
  cursorRow_ = std::min(cursorRow_, rows_ - 1);
}

// An MDI child needs the default handling of its base class, which differs from that of an
// ordinary window.
LRESULT CDisplayWindow::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (isMdiChild_) return CSystemMDIChildWnd::DefWindowProc(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// ---- the font

// An output window's font follows its Font object (WM_SETFONT); another
// window answers its Font object's font.
HFONT CDisplayWindow::GetAttachedFont(CWnd* window) {
  if (auto* display = dynamic_cast<CDisplayWindow*>(window)) return display->font_;
  if (HFONT attached = WndFontHandle(window)) return attached;
  return StockOutputFont();
}

// Null goes back to the stock font. The handle is used but not owned: nothing here deletes a font
// that is replaced.
void CDisplayWindow::SetFont(HFONT font) {
  font_ = font ? font : StockOutputFont();
  RecalcTextMetrics(true);
}

void CDisplayWindow::RecalcTextMetrics(bool recalcView) {
  TEXTMETRICW metrics{};
  // Fills `metrics` as well, so it has to run before the lines that read them. The widths and the
  // height are kept at 1 or more because they are used as divisors throughout.
  narrowWidth_ = std::max(1, FontColumnWidth(font_, &metrics));
  lineHeight_ = std::max<int>(1, metrics.tmHeight);
  charWidth_ = std::max<int>(1, metrics.tmAveCharWidth);
  {
    // A null window gives a context that does not depend on hwnd, so measuring also works during
    // construction.
    FontContext screen(nullptr, font_);
    SIZE nine{};
    GetTextExtentPoint32W(screen.dc(), u"9", 1, &nine);
    // A cell is as wide as the average character or the digit 9, whichever is wider: an average of
    // 7 and a 9 of 8 pixels give 8. If FontColumnWidth answered 7 for that font, it counts as
    // proportional.
    charWidth_ = std::max<int>(charWidth_, nine.cx);
  }
  charSet_ = metrics.tmCharSet;
  proportional_ = charWidth_ != narrowWidth_;
  if (hwnd) {
    // While resizing_ is set, OnSetFont passes the message on. Otherwise a WM_SETFONT arriving
    // here would call SetFont and so this method again.
    resizing_ = true;
    DefWindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(font_), 1);
    resizing_ = false;
  }
  // The offsets were multiples of the old cell size and mean nothing in the new one, so the view
  // returns to the top left.
  offsetX_ = offsetY_ = 0;
  if (recalcView && hwnd) {
    const int visibleColumns = VisibleColumns();
    visibleRows_ = std::max(1, clientHeight_ / lineHeight_);
    // A smaller font shows more cells, so the grid may have to grow; it is never made narrower or
    // shorter here on purpose.
    if (!noBuffer_ && (columns_ < visibleColumns || rows_ < visibleRows_))
      ResizeBuffer(std::max(columns_, visibleColumns), std::max(rows_, visibleRows_));
    // At the cell limit ResizeBuffer may give fewer rows than asked for, so the visible rows are
    // cut to those that exist.
    if (!noBuffer_) visibleRows_ = std::min(visibleRows_, rows_);
    if (IsWindowVisible()) Invalidate(false);
  }
}

// Rounds up, so a column that is partly in view counts: with columns of 8 pixels, a width of 80
// gives 10 and a width of 81 gives 11.
int CDisplayWindow::VisibleColumns() const { return (clientWidth_ - 1) / ColumnWidth() + 1; }

// ---- the grid

std::u16string CDisplayWindow::RowText(int row) const {
  // A row outside the grid gives an empty string; a row inside it comes at full width, trailing
  // fill included.
  if (noBuffer_ || row < 0 || row >= rows_) return {};
  return std::u16string(text_.begin() + Cell(row, 0), text_.begin() + Cell(row, 0) + columns_);
}

// A fill of 0xFFFF keeps the present fill character. The pair is resolved before the comparison,
// because StoreCells puts resolved pairs in the cells.
void CDisplayWindow::Clear(char16_t fill, ColorPair pair) {
  if (noBuffer_) return;
  if (fill != 0xFFFF) fill_ = fill;
  pair = Resolve(pair);
  // Only a grid that already holds nothing but the fill in the pair is left
  // as it is (no repaint); the first cell alone says nothing of the rest.
  const bool filled = std::all_of(text_.begin(), text_.end(), [&](char16_t c) { return c == fill_; }) &&
                      std::all_of(colours_.begin(), colours_.end(), [&](ColorPair c) { return c == pair; });
  if (firstFill_ || !filled) {
    // The saved colours belong to the old contents. If they were kept, ending the selection would
    // put them back on cleared cells.
    if (!saved_.empty()) {
      saved_.clear();
      anchorRow_ = -1;
    }
    std::fill(text_.begin(), text_.end(), fill_);
    std::fill(colours_.begin(), colours_.end(), pair);
    if (hwnd) {
      if (visibleRows_ < rows_) SetScrollPos(hwnd, SB_VERT, offsetY_ / lineHeight_, 1);
      Invalidate(false);
    }
  }
  // The first call always fills and repaints, even if the new grid already looks empty; later
  // calls may be skipped.
  firstFill_ = false;
}

// The echo window is cleared here and not in ClearScreen, which therefore empties this window
// alone.
void CDisplayWindow::Clear() {
  if (echo) echo->Clear();
  ClearScreen();
}

// Keeps the fill character and moves the cursor home. Mode 0 with column 0 also brings the view
// back to the left edge.
void CDisplayWindow::ClearScreen() {
  Clear(0xFFFF, kRecordPair);
  MoveCursor(0, 0, 0);
}

// Stores along the grid from the given cell, running on into the following rows, and returns how
// many cells fitted. In an 80 x 25 grid, 30 characters at row 24, column 70 start at cell 1990 of
// 2000, so 10 are stored and 10 is returned; the caller deals with the other 20.
int CDisplayWindow::StoreCells(int row, int column, const char16_t* text, ColorPair pair, uint32_t flags, int count) {
  if (noBuffer_ || row < 0 || column < 0 || count <= 0) return 0;
  const long long start = static_cast<long long>(row) * columns_ + column;
  const long long available = static_cast<long long>(text_.size()) - start;
  if (available <= 0) return 0;
  count = static_cast<int>(std::min<long long>(count, available));
  // The count is answered without touching a cell, so StoreRun still moves the cursor as if the
  // text had been written.
  if (flags & kFlagMeasureOnly) return count;
  std::copy_n(text, count, text_.begin() + start);
  std::fill_n(colours_.begin() + start, count, Resolve(pair));
  if (hwnd) {
    const int firstRow = static_cast<int>(start / columns_);
    const int lastRow = static_cast<int>((start + count - 1) / columns_);
    // Text within one row is repainted from its first column on. Text over several rows needs the
    // later rows from their start, so the whole rows are taken.
    InvalidateRows(firstRow, lastRow, firstRow == lastRow ? static_cast<int>(start % columns_) : 0);
  }
  return count;
}

// The area runs to the right edge and not just to the last changed cell: in a proportional font a
// changed character moves those after it. No erase is asked for, since PaintText fills the
// background itself.
void CDisplayWindow::InvalidateRows(int firstRow, int lastRow, int firstColumn) {
  int left = 0;
  if (firstColumn > 0) {
    FontContext context(hwnd, font_);
    left = ColumnX(context.dc(), firstRow, firstColumn);
  }
  const RECT area{std::max(0, left), firstRow * lineHeight_ - offsetY_, std::max(clientWidth_, 2) + 2,
                  (lastRow + 1) * lineHeight_ - offsetY_};
  vorn::InvalidateRect(hwnd, &area, 0);
}

// Measures the text before the column instead of multiplying, because characters and tabs differ
// in width. The result is relative to the view and may be negative.
int CDisplayWindow::ColumnX(HDC dc, int row, int column) const {
  return TextWidthOfCells(dc, text_.data() + Cell(row, 0), column) - offsetX_;
}

// Stores a run at the cursor and scrolls when the grid is full. In the 80 x 25 example the first
// 10 characters fill the last row, the grid moves up one row, and the other 20 start at column 0
// of the new bottom row.
void CDisplayWindow::StoreRun(const char16_t* text, int count, ColorPair pair, uint32_t flags) {
  while (count > 0) {
    const int stored = StoreCells(cursorRow_, cursorColumn_, text, pair, flags & kStoreFlags, count);
    cursorColumn_ += stored;
    text += stored;
    count -= stored;
    if (count == 0) break;
    // The run reached the end of the grid: the rest goes to the new bottom
    // row, in the first pair.
    ScrollUp(1);
    if (flags & kFlagCountLines) CountConsoleLine();
    cursorRow_ = rows_ - 1;
    cursorColumn_ = 0;
    pair = colours[0];
  }
  // Turns a column past the width into rows: column 70 plus 30 characters in 80 columns gives 100,
  // which becomes column 20 of the next row. A column equal to the width stays, so a line that
  // exactly fills its row does not gain an empty one when its line end follows.
  while (cursorColumn_ > columns_) {
    cursorColumn_ -= columns_;
    ++cursorRow_;
    if (flags & kFlagCountLines) CountConsoleLine();
  }
}

// Passes the text to the echo window as it came, then stores it run by run between line ends, tabs
// and bells. The cursor flags are applied after the text, so an empty text with kFlagNextRow still
// moves to the next row.
void CDisplayWindow::WriteText(const char16_t* text, uint32_t flags, int count, uint16_t colourPair) {
  if (echo) echo->WriteText(text, flags, count, colourPair);
  if (noBuffer_) return;
  // The low byte is the pair's first member and the high byte its second: 0x0700 gives {0, 7}.
  const ColorPair pair = colourPair == kCurrentColours
                             ? colours[0]
                             : Resolve(ColorPair{static_cast<uint8_t>(colourPair & 0xFF),
                                                 static_cast<uint8_t>(colourPair >> 8)});
  int at = 0;
  while (at < count) {
    int end = at;
    // Without kFlagTabsAndBells a tab or a bell is stored as a cell like any other character.
    // TextWidthOfCells still gives a stored tab the width up to its tab stop.
    while (end < count && text[end] != u'\n' && text[end] != u'\r' &&
           !((flags & kFlagTabsAndBells) && (text[end] == u'\t' || text[end] == 7)))
      ++end;
    StoreRun(text + at, end - at, pair, flags);
    at = end;
    // Line ends in the text act as on a terminal: a carriage return goes to
    // the row's start, a line feed ends the line (a paged listing's line is
    // counted before the next row starts).
    if (at < count && (text[at] == u'\n' || text[at] == u'\r')) {
      const bool lineFeed = text[at] == u'\n';
      if (lineFeed && (flags & kFlagCountLines)) CountConsoleLine();
      // The three-argument form does not echo; the echo window already has the whole text. Past
      // the last row it scrolls the grid, and mode -2 shows the left edge.
      MoveCursor(cursorRow_ + (lineFeed ? 1 : 0), 0, -2);
      ++at;
      continue;
    }
    while ((flags & kFlagTabsAndBells) && at < count && (text[at] == u'\t' || text[at] == 7)) {
      if (text[at] == u'\t') {
        // A tab moves the cursor and stores nothing, so the cells it passes over keep their
        // contents.
        cursorColumn_ = static_cast<int>(NextTabStop(cursorColumn_));
        while (cursorColumn_ > columns_) {
          cursorColumn_ -= columns_;
          ++cursorRow_;
        }
      } else {
        MessageBeep(0);
      }
      ++at;
    }
  }
  // A text that ended its line with a line feed is not moved on once more.
  const bool endedLine = count > 0 && text[count - 1] == u'\n';
  if ((flags & kFlagToColumnZero) && !endedLine) cursorColumn_ = 0;
  if ((flags & kFlagNextRow) && !endedLine) ++cursorRow_;
  // cursorRow_ may stand one past the grid by now; this call scrolls and brings it back. In 25
  // rows, row 25 scrolls by one and becomes row 24.
  MoveCursor(cursorRow_, cursorColumn_, -2);
  // Long output may go on without a message loop that would paint it, so a repaint is forced now
  // and then. In between, the invalidated rows just add up, which keeps many short writes from
  // painting each time.
  if (hwnd && TicksSince(LastForcedUpdate()) > kForcedUpdateMilliseconds) {
    LastForcedUpdate() = GetTickCount();
    UpdateWindow();
  }
}

// A positive n moves the text up and a negative one down, by at most the whole grid. The cursor is
// left alone, so callers set it themselves.
void CDisplayWindow::ScrollUp(int n) {
  if (noBuffer_) return;
  n = std::clamp(n, -rows_, rows_);
  const size_t moved = static_cast<size_t>(std::abs(n)) * columns_;
  if (n > 0) {
    std::copy(text_.begin() + moved, text_.end(), text_.begin());
    std::copy(colours_.begin() + moved, colours_.end(), colours_.begin());
    std::fill(text_.end() - moved, text_.end(), fill_);
  } else if (n < 0) {
    // The target overlaps the source at a higher place, so the copy has to run from the end; a
    // forward copy would overwrite cells before reading them.
    std::copy_backward(text_.begin(), text_.end() - moved, text_.end());
    std::copy_backward(colours_.begin(), colours_.end() - moved, colours_.end());
    std::fill_n(text_.begin(), moved, fill_);
    std::fill_n(colours_.begin(), moved, colours[0]);
  }
  if (hwnd) Invalidate(false);
}

// The form other code calls: it moves the echo window's cursor too. Mode -1 leaves the horizontal
// scroll position as it is.
void CDisplayWindow::MoveCursor(int row, int column) {
  if (echo) echo->MoveCursor(row, column);
  MoveCursor(row, column, -1);
}

// Negative positions become 0, and a row past the end scrolls the grid: row 27 of 25 scrolls by 3
// and becomes row 24. Mode -2 shows the left edge, -1 leaves the horizontal view alone, and 0 or
// more brings the columns from `column` to `mode` into view.
void CDisplayWindow::MoveCursor(int row, int column, int mode) {
  row = std::max(row, 0);
  column = std::max(column, 0);
  if (!noBuffer_ && row >= rows_) {
    ScrollUp(row - rows_ + 1);
    row = rows_ - 1;
  }
  cursorRow_ = row;
  cursorColumn_ = column;
  SetColumnShown(column);
  if (mode == -2)
    EnsureVisible(row, 0, 0);
  else
    EnsureVisible(row, column, mode);
}

// Scrolls as little as is needed. With 20 visible rows starting at row 0, row 24 makes row 5 the
// first, so that rows 5 to 24 show. A lastColumn of -1 leaves the horizontal offset unchanged.
void CDisplayWindow::EnsureVisible(int row, int firstColumn, int lastColumn) {
  if (!hwnd || noBuffer_) return;
  int newY = offsetY_;
  const int firstRow = offsetY_ / lineHeight_;
  if (row < firstRow)
    newY = row * lineHeight_;
  else if (row > firstRow + visibleRows_ - 1)
    newY = (row - visibleRows_ + 1) * lineHeight_;
  int newX = offsetX_;
  if (lastColumn != -1) {
    if (firstColumn == 0 && lastColumn == 0) {
      newX = 0;
    } else {
      // Rounds down, unlike VisibleColumns(): a column that is partly cut off does not count as
      // visible here.
      const int visibleColumns = std::max(1, (clientWidth_ - 1) / ColumnWidth());
      const int firstVisible = offsetX_ / charWidth_;
      const int last = std::max(firstColumn, lastColumn);
      if (firstColumn < firstVisible)
        newX = firstColumn * charWidth_;
      else if (last >= firstVisible + visibleColumns)
        newX = (last - visibleColumns + 1) * charWidth_;
    }
  }
  ScrollOffsets(newX, newY);
}

// Returns early when nothing moves, so writing to a row already in view causes no full repaint.
// The upper limit is left to the callers.
void CDisplayWindow::ScrollOffsets(int newX, int newY) {
  newX = std::max(newX, 0);
  newY = std::max(newY, 0);
  if (newX == offsetX_ && newY == offsetY_) return;
  offsetX_ = newX;
  offsetY_ = newY;
  UpdateScrollBars();
  Invalidate(false);
}

// The bars count rows and columns while the offsets are pixels, hence the divisions.
void CDisplayWindow::UpdateScrollBars() {
  if (!hwnd) return;
  SetScrollPos(hwnd, SB_VERT, offsetY_ / lineHeight_, 1);
  SetScrollPos(hwnd, SB_HORZ, offsetX_ / charWidth_, 1);
}

// Measures the pieces between tabs and moves each tab to the next stop, counted from the start of
// `text`. So `text` has to begin at the start of a row, or the stops would fall elsewhere.
int CDisplayWindow::TextWidthOfCells(HDC dc, const char16_t* text, int count) const {
  int width = 0, start = 0;
  SIZE size{};
  for (int i = 0; i < count; ++i) {
    if (text[i] != u'\t') continue;
    // An empty piece, as between two tabs in a row, is skipped.
    if (i > start && GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text + start), i - start, &size))
      width += size.cx;
    // NextTabStop counts in columns: with a charWidth_ of 8, a width of 20 goes in as 2.5, and the
    // stop it answers is turned back into pixels.
    width = static_cast<int>(std::lround(NextTabStop(static_cast<double>(width) / charWidth_) * charWidth_));
    start = i + 1;
  }
  if (count > start && GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text + start), count - start, &size))
    width += size.cx;
  return width;
}

// Finds a column from a pixel position. With 8-pixel cells and x at 20, the borders around it are
// 16 and 24. Mode 0 answers 3, the first border at or right of x; mode 1 answers 2, the cell that
// contains x; any other mode picks the nearer border, here 2 because a tie goes left, and 3 for x
// at 21.
int CDisplayWindow::HitTestColumn(const char16_t* text, int count, int x, int mode, HDC dc) const {
  count = std::max(count, 0);
  // A first guess from the average width, which the loops then correct. It keeps them short, since
  // each step measures the row from its start.
  int column = std::clamp(x / charWidth_, 0, count);
  while (column > 0 && TextWidthOfCells(dc, text, column) > x) --column;
  while (column < count && TextWidthOfCells(dc, text, column) < x) ++column;
  // Now the start of `column` is at or right of x, the one before left of it.
  while (column > 0 && TextWidthOfCells(dc, text, column - 1) >= x) --column;
  const int at = TextWidthOfCells(dc, text, column);
  if (mode == 0) return column;
  if (at == x || column == 0) return column;
  if (mode == 1) return column - 1;
  if (at < x) return column;  // past the end of the text
  const int before = TextWidthOfCells(dc, text, column - 1);
  return x - before <= at - x ? column - 1 : column;
}

// ---- painting

void CDisplayWindow::PaintText(HDC dc, HFONT font, const RECT& client, const RECT& updateArea, int offsetX,
                               int offsetY) {
  // A device with two colours gets white paper. The count is also tested to be positive, because
  // NUMCOLORS is -1 on devices with more than 8 bits per pixel.
  const COLORREF background = GetDeviceCaps(dc, NUMCOLORS) > 0 && GetDeviceCaps(dc, NUMCOLORS) <= 2
                                  ? RGB(255, 255, 255)
                                  : PaletteColour(colours[0].background);
  HBRUSH brush = CreateSolidBrush(background);
  if (noBuffer_) {
    if (fill_ == u' ') FillRect(dc, &updateArea, brush);
    DeleteObject(brush);
    return;
  }
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT update = updateArea;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // Slanted glyphs can reach past their cell, so a strip as wide as the overhang is filled at each
  // side of the area.
  if (metrics.tmItalic && metrics.tmOverhang > 0) {
    RECT strip{update.left, update.top, update.left + metrics.tmOverhang, update.bottom};
    FillRect(dc, &strip, brush);
    strip = RECT{update.right - metrics.tmOverhang, update.top, update.right, update.bottom};
    FillRect(dc, &strip, brush);
  }
  // The area is widened to whole rows, which works because offsetY_ moves in whole rows. With
  // 16-pixel rows, an area from 20 to 50 becomes 16 to 64.
  update.top = update.top / lineHeight_ * lineHeight_;
  const int alignedBottom = update.bottom / lineHeight_ * lineHeight_;
  update.bottom = alignedBottom < update.bottom && alignedBottom + lineHeight_ <= client.bottom + lineHeight_
                      ? alignedBottom + lineHeight_
                      : alignedBottom;
  // May equal rows_ when the area lies below the text. Then rowCount is 0, the loop is skipped and
  // the fill after it covers the area.
  const int firstRow = std::clamp(static_cast<int>((update.top + offsetY) / lineHeight_), 0, rows_);
  const int rowCount = std::min(static_cast<int>((update.bottom - update.top) / lineHeight_) + 1, rows_ - firstRow);
  int y = firstRow * lineHeight_ - offsetY;
  for (int row = firstRow; row < firstRow + rowCount; ++row, y += lineHeight_) {
    const char16_t* rowText = text_.data() + Cell(row, 0);
    const ColorPair* rowColours = colours_.data() + Cell(row, 0);
    // Mode 1 takes the cell the left edge cuts and mode 0 the border at or past the right edge, so
    // cells partly inside the area are drawn whole.
    const int first = HitTestColumn(rowText, columns_, update.left + offsetX, 1, dc);
    const int last = HitTestColumn(rowText, columns_, update.right + offsetX, 0, dc);
    int x = TextWidthOfCells(dc, rowText, first) - offsetX;
    // The row's background first in one fill: runs on that background then
    // draw only their glyphs, blanks nothing at all.
    const RECT line{update.left, y, update.right, y + lineHeight_};
    FillRect(dc, &line, brush);
    // Draws neighbouring cells of the same pair in one call. `last` is not included.
    for (int column = first; column < last;) {
      int end = column + 1;
      while (end < last && rowColours[end] == rowColours[column]) ++end;
      // The difference of two widths from the row's start, not the width of the run alone: a tab
      // in the run ends at a stop counted from the start of the row.
      const int width = TextWidthOfCells(dc, rowText, end) - TextWidthOfCells(dc, rowText, column);
      const COLORREF runBackground = PaletteColour(rowColours[column].background);
      const bool onBrush = runBackground == background;
      const bool blank = onBrush && std::all_of(rowText + column, rowText + end, [](char16_t c) { return c == u' '; });
      // A blank run on another background is still drawn, because ETO_OPAQUE is what paints that
      // background.
      if (!blank) {
        SetTextColor(dc, PaletteColour(rowColours[column].foreground));
        SetBkColor(dc, runBackground);
        SetBkMode(dc, onBrush ? TRANSPARENT : OPAQUE);
        const RECT cell{x, y, x + width, y + lineHeight_};
        ExtTextOutW(dc, x, y, onBrush ? 0 : ETO_OPAQUE, &cell, reinterpret_cast<LPCWSTR>(rowText + column),
                    static_cast<UINT>(end - column), nullptr);
      }
      // Moves on for skipped runs too, or the text after a blank run would be drawn too far left.
      x += width;
      column = end;
    }
  }
  // The grid ended above the end of the area; what lies under the last row is filled down to the
  // bottom of the client area.
  if (y < update.bottom) {
    const RECT below{update.left, std::max<LONG>(y, update.top), update.right, std::max<LONG>(update.bottom, client.bottom)};
    FillRect(dc, &below, brush);
  }
  // The brush and the previous font are settled before returning: the context belongs to the
  // caller, and the font should not stay selected in it.
  SelectObject(dc, oldFont);
  DeleteObject(brush);
}

LRESULT CDisplayWindow::OnPaint(WPARAM, LPARAM) {
  if (noBuffer_) return Default();
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  // UnionRect ignores an empty rectangle, so after the reset below the next paint starts with just
  // its own area.
  UnionRect(&accumulated_, &accumulated_, &ps.rcPaint);
  RECT client{};
  GetClientRect(&client);
  PaintText(dc, GetAttachedFont(this), client, accumulated_, offsetX_, offsetY_);
  accumulated_ = RECT{};
  EndPaint(hwnd, &ps);
  return 0;
}

// Tells the system the background is done. PaintText fills each row itself, and an erase before it
// would make the text flicker.
LRESULT CDisplayWindow::OnEraseBkgnd(WPARAM, LPARAM) {
  if (noBuffer_) return Default();
  return 1;
}

// The flag is set just around the SetFocus call in WaitKey. The default handling of an MDI child
// activates it when it gets the focus, which a wait does not want.
LRESULT CDisplayWindow::OnSetFocus(WPARAM, LPARAM) {
  if (focusForWait_) return 0;
  return Default();
}

// The font the text is drawn in (the stock output font until one is set).
LRESULT CDisplayWindow::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(font_); }

// Inside RecalcTextMetrics the message is meant for default handling; at other times it sets the
// font, and that repaints a visible window whatever the redraw argument says.
LRESULT CDisplayWindow::OnSetFont(WPARAM wParam, LPARAM) {
  if (resizing_) return Default();
  SetFont(reinterpret_cast<HFONT>(wParam));
  return 0;
}

// ---- size and scrolling

LRESULT CDisplayWindow::OnSize(WPARAM wParam, LPARAM lParam) {
  const int width = LOWORD(lParam), height = HIWORD(lParam);
  // Showing or hiding a bar sends another WM_SIZE from within this one; resizing_ makes that one
  // do nothing. A minimized window has no useful size, so the old one is kept.
  if (wParam != SIZE_MINIMIZED && !resizing_) {
    // Two pixels are left free, and the result is never below 2, so at least one column always
    // comes out of the division.
    clientWidth_ = width < 4 ? 2 : width - 2;
    clientHeight_ = height;
    const int columnWidth = ColumnWidth();
    if (WantsBufferResize(width, height))
      ResizeBuffer((clientWidth_ - 1) / columnWidth + 1, std::max(1, clientHeight_ / lineHeight_));
    if (!noBuffer_) {
      // The bars are decided on the area the window has without the bars it
      // shows and hides, so that those shown now do not count against the
      // next decision.
      const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
      const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
      // Taken once, at the first size that gets here (negative means not yet taken), because
      // ShowScrollBar later changes the same style bits.
      if (madeWithBars_ < 0) madeWithBars_ = style & (WS_HSCROLL | WS_VSCROLL);
      const bool ownsVertical = madeWithBars_ & WS_VSCROLL, ownsHorizontal = madeWithBars_ & WS_HSCROLL;
      // Adds back a bar that is showing now: a client width of 300 beside a 17-pixel bar counts as
      // 317.
      const int fullWidth = width + (ownsVertical && (style & WS_VSCROLL) ? barWidth : 0);
      const int fullHeight = height + (ownsHorizontal && (style & WS_HSCROLL) ? barHeight : 0);
      bool vertical = rows_ * lineHeight_ > fullHeight;
      bool horizontal = columns_ * charWidth_ > fullWidth - (vertical ? barWidth : 0);
      // Each bar takes room from the other. 25 rows of 16 pixels need 400 and fit in 410, but a
      // horizontal bar of 17 leaves 393, so the vertical one is needed after all.
      if (!vertical && horizontal) vertical = rows_ * lineHeight_ > fullHeight - barHeight;
      if (ownsVertical || ownsHorizontal) {
        const int shownWidth = fullWidth - (ownsVertical && vertical ? barWidth : 0);
        // The nested WM_SIZE is ignored, so the client size after the bars have changed is worked
        // out here.
        clientWidth_ = shownWidth < 4 ? 2 : shownWidth - 2;
        clientHeight_ = fullHeight - (ownsHorizontal && horizontal ? barHeight : 0);
      }
      const int columnsShown = std::max(1, (fullWidth - 2 - (vertical ? barWidth : 0)) / columnWidth + 1);
      int rowsShown = std::max(1, (fullHeight - (horizontal ? barHeight : 0)) / lineHeight_);
      if (columns_ < columnsShown || rows_ < rowsShown)
        ResizeBuffer(std::max(columns_, columnsShown), std::max(rows_, rowsShown));
      // ResizeBuffer may stop at the cell limit, so the visible rows cannot be taken to be as many
      // as the window has room for.
      visibleRows_ = std::min(rowsShown, rows_);
      resizing_ = true;
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_RANGE | SIF_POS;
      info.nMax = horizontal ? columns_ - columnsShown : 0;
      const int maxX = std::max(0, info.nMax) * charWidth_;
      const int maxY = std::max(0, rows_ - visibleRows_) * lineHeight_;
      const int oldX = offsetX_, oldY = offsetY_;
      // A larger window can leave the old offset past the new end, so it is pulled back: with 100
      // rows and 20 visible, the first row is at most 80. An axis that needs no bar returns to 0.
      offsetX_ = horizontal ? std::min(offsetX_, maxX) : 0;
      offsetY_ = vertical ? std::min(offsetY_, maxY) : 0;
      info.nPos = offsetX_ / charWidth_;
      SetScrollInfo(hwnd, SB_HORZ, &info, 1);
      info.nMax = vertical ? rows_ - 1 : 0;
      info.nPos = offsetY_ / lineHeight_;
      SetScrollInfo(hwnd, SB_VERT, &info, 1);
      // A bar that is not needed is not shown: an empty range alone would
      // leave a dead bar on the window.
      if (ownsHorizontal) ShowScrollBar(hwnd, SB_HORZ, horizontal ? kTrue : kFalse);
      if (ownsVertical) ShowScrollBar(hwnd, SB_VERT, vertical ? kTrue : kFalse);
      resizing_ = false;
      if (oldX != offsetX_ || oldY != offsetY_)
        ScrollText((offsetY_ - oldY) / lineHeight_, (offsetX_ - oldX) / charWidth_);
    }
  }
  // Default handling has to see the size of an MDI child, as the system keeps its maximized state
  // there.
  if (isMdiChild_) return Default();
  return 0;
}

namespace {

// The scroll position a bar's code asks for, in lines or columns; none for
// a code that does not scroll.
std::optional<int> ScrolledPosition(WPARAM wParam, int position, int page) {
  // Serves both bars, since the left and right codes have the same values as the up and down ones.
  // The answer may lie outside the range; the callers limit it.
  switch (LOWORD(wParam)) {
    case SB_LINEUP: return position - 1;
    case SB_LINEDOWN: return position + 1;
    case SB_PAGEUP: return position - page;
    case SB_PAGEDOWN: return position + page;
    // The position comes in 16 bits. The code sent on releasing the thumb needs no case, because
    // the view has followed the thumb already.
    case SB_THUMBTRACK: return HIWORD(wParam);
    default: return std::nullopt;
  }
}

}  // namespace

LRESULT CDisplayWindow::OnVScroll(WPARAM wParam, LPARAM) {
  if (noBuffer_) return Default();
  // A page is one row less than the view, so one row stays in sight: 25 visible rows move by 24.
  const std::optional<int> lines = ScrolledPosition(wParam, offsetY_ / lineHeight_, std::max(1, visibleRows_ - 1));
  if (!lines) return 0;
  ScrollPixels(offsetX_, std::clamp(*lines * lineHeight_, 0, std::max(0, rows_ - visibleRows_) * lineHeight_));
  return 0;
}

LRESULT CDisplayWindow::OnHScroll(WPARAM wParam, LPARAM) {
  if (noBuffer_) return Default();
  const std::optional<int> columns = ScrolledPosition(wParam, offsetX_ / charWidth_, 10);
  if (!columns) return 0;
  // The last position still fills the view with columns, counting one that is partly visible.
  const int maxColumns = std::max(0, columns_ - (clientWidth_ - 1) / ColumnWidth() - 1);
  ScrollPixels(std::clamp(*columns, 0, maxColumns) * charWidth_, offsetY_);
  return 0;
}

// The view moves to the offsets: the bars follow, the pixels scroll.
void CDisplayWindow::ScrollPixels(int newX, int newY) {
  // Takes offsets the callers have already limited. They are stored before the window scrolls, so
  // that the painting that follows uses the new ones.
  const int dx = newX - offsetX_, dy = newY - offsetY_;
  if (dx == 0 && dy == 0) return;
  offsetX_ = newX;
  offsetY_ = newY;
  UpdateScrollBars();
  ScrollWindowEx(hwnd, -dx, -dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  Invalidate(false);
}

// ---- selection

void CDisplayWindow::SetSelectionColours(bool select) {
  // Selecting saves each cell's own pair and lays the selection pair over it; the other way puts
  // it back. The two have to alternate: selecting twice over the same cells would save the
  // selection pair as their own.
  if (saved_.empty() || anchorRow_ < 0) return;
  const int top = std::min(anchorRow_, endRow_), bottom = std::min(std::max(anchorRow_, endRow_), rows_ - 1);
  // The selection is a block, not running text. An anchor at row 2, column 10 and an end at row 4,
  // column 5 cover columns 5 to 9 of rows 2 to 4.
  const int left = std::min(anchorColumn_, endColumn_), right = std::min(std::max(anchorColumn_, endColumn_), columns_);
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column < right; ++column) {
      const size_t cell = Cell(row, column);
      if (select) {
        saved_[cell] = colours_[cell];
        colours_[cell] = colours[1];
      } else {
        colours_[cell] = saved_[cell];
      }
    }
  if (hwnd && top <= bottom) InvalidateRows(top, bottom, 0);
}

// x and y are pixels in the whole text, with the scroll offsets already added; -1 leaves that axis
// where it is. The first call after ClearSelection sets the anchor and selects no cell yet.
void CDisplayWindow::ExtendSelection(int x, int y) {
  if (noBuffer_) return;
  int row = y == -1 ? endRow_ : y / lineHeight_;
  if (row < 0 || row >= rows_) return;
  int column = endColumn_;
  if (x != -1) {
    FontContext context(hwnd, font_);
    column = HitTestColumn(text_.data() + Cell(row, 0), columns_, x, 2, context.dc());
  }
  // An empty saved_ is the sign that no selection has begun.
  if (saved_.empty()) {
    saved_.assign(colours_.size(), colours[0]);
    anchorRow_ = endRow_ = row;
    anchorColumn_ = endColumn_ = column;
    return;
  }
  if (row == endRow_ && column == endColumn_) return;
  // The old block is restored while the end is still the old one; moving the end first would
  // restore the wrong cells.
  SetSelectionColours(false);
  endRow_ = row;
  endColumn_ = column;
  SetSelectionColours(true);
}

void CDisplayWindow::ClearSelection() {
  // Has to come before saved_ is emptied, since SetSelectionColours does nothing without the saved
  // colours. With no selection the whole call has no effect.
  SetSelectionColours(false);
  saved_.clear();
  anchorRow_ = -1;
}

void CDisplayWindow::CopySelection() {
  if (!HasSelection()) return;
  const int top = std::min(anchorRow_, endRow_), bottom = std::min(std::max(anchorRow_, endRow_), rows_ - 1);
  const int left = std::min(anchorColumn_, endColumn_), right = std::min(std::max(anchorColumn_, endColumn_), columns_);
  std::u16string text;
  for (int row = top; row <= bottom; ++row) {
    if (row > top) text += u"\r\n";
    std::u16string line(text_.begin() + Cell(row, left), text_.begin() + Cell(row, right));
    // For a row of blanks find_last_not_of answers npos, and npos + 1 is 0, so the whole line is
    // erased and an empty one is copied.
    line.erase(line.find_last_not_of(u' ') + 1);
    text += line;
  }
  // The selection ends here, so it is gone even if the text turns out too long or the clipboard
  // cannot be opened.
  ClearSelection();
  if (text.size() >= kMaxCopiedCharacters) {
    const std::u16string message(ResourceString(kTextSelectionTooLarge));
    MessageBoxW(hwnd, message.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The clipboard format follows the character set of the font, and the bytes are converted with
  // the code page that goes with it.
  const UINT format = charSet_ == OEM_CHARSET ? CF_OEMTEXT : CF_TEXT;
  const UINT codePage = format == CF_OEMTEXT ? GetOEMCP() : GetACP();
  std::string bytes(text.size() * 2 + 1, '\0');
  const int length = WideCharToMultiByte(codePage, 0, reinterpret_cast<LPCWSTR>(text.c_str()),
                                         static_cast<int>(text.size()), bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, nullptr);
  // A failed conversion answers 0, which leaves an empty text.
  bytes.resize(static_cast<size_t>(std::max(length, 0)));
  // The clipboard takes movable memory, and its text formats end with a zero, hence the extra
  // byte.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
  if (!memory) {
    MessageBeep(0);
    return;
  }
  auto* block = static_cast<char*>(GlobalLock(memory));
  std::memcpy(block, bytes.c_str(), bytes.size() + 1);
  GlobalUnlock(memory);
  if (OpenClipboard(hwnd)) {
    EmptyClipboard();
    // Once this succeeds the block belongs to the system and must not be freed here. When the
    // clipboard cannot be opened it is still ours and is freed below.
    SetClipboardData(format, memory);
    CloseClipboard();
  } else {
    GlobalFree(memory);
  }
}

LRESULT CDisplayWindow::OnLButtonDown(WPARAM, LPARAM lParam) {
  if (noBuffer_) return Default();
  // Set before OnMouseMove is called, which ignores moves without it. That call sets the anchor of
  // the new selection at the point of the press.
  capturing_ = true;
  SetCapture(hwnd);
  ClearSelection();
  return OnMouseMove(MK_LBUTTON, lParam);
}

LRESULT CDisplayWindow::OnMouseMove(WPARAM, LPARAM lParam) {
  if (!capturing_) return Default();
  // Captured moves also come from outside the window, where coordinates are negative: -5 arrives
  // as 0xFFFB and needs the signed 16-bit cast.
  const int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
  scrollUp_ = y < 0;
  scrollDown_ = y >= visibleRows_ * lineHeight_;
  scrollLeft_ = x < 0;
  scrollRight_ = x >= clientWidth_;
  if (scrollUp_ || scrollDown_ || scrollLeft_ || scrollRight_) {
    // Started once per stay outside: further moves out there do not restart it, which would put
    // off its ticks.
    if (!timerId_) timerId_ = SetTimer(kAutoScrollTimer, kAutoScrollMilliseconds);
  } else {
    StopAutoScroll();
  }
  const bool insideX = x >= 0 && x < clientWidth_, insideY = y >= 0 && y < visibleRows_ * lineHeight_;
  // An axis that is outside passes -1 and keeps its end; OnTimer moves it along as the text
  // scrolls.
  ExtendSelection(insideX ? x + offsetX_ : -1, insideY ? y + offsetY_ : -1);
  return 0;
}

LRESULT CDisplayWindow::OnTimer(WPARAM wParam, LPARAM) {
  if (wParam != kAutoScrollTimer) return Default();
  // A tick still queued when the button went up scrolls nothing.
  if (!capturing_) return 0;
  const int firstRow = offsetY_ / lineHeight_;
  if (scrollUp_ && offsetY_ > 0) {
    // Scrolls first, so that offsetY_ below already names the row that has come into view.
    OnVScroll(SB_LINEUP, 0);
    ExtendSelection(-1, offsetY_);
  } else if (scrollDown_ && firstRow + visibleRows_ < rows_) {
    OnVScroll(SB_LINEDOWN, 0);
    ExtendSelection(-1, offsetY_ + (visibleRows_ - 1) * lineHeight_);
  }
  if (scrollLeft_ && offsetX_ > 0) {
    OnHScroll(SB_LINEUP, 0);
    ExtendSelection(offsetX_, -1);
  } else if (scrollRight_) {
    // Needs no test for the end: OnHScroll limits the position, and ScrollPixels does nothing when
    // it stays the same.
    OnHScroll(SB_LINEDOWN, 0);
    ExtendSelection(offsetX_ + clientWidth_ - 1, -1);
  }
  return 0;
}

LRESULT CDisplayWindow::OnLButtonUp(WPARAM, LPARAM lParam) {
  if (!capturing_) return Default();
  const int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
  const bool insideX = x >= 0 && x < clientWidth_, insideY = y >= 0 && y < visibleRows_ * lineHeight_;
  // Takes in the point of release before the capture ends, as the last move may have been
  // somewhere else.
  ExtendSelection(insideX ? x + offsetX_ : -1, insideY ? y + offsetY_ : -1);
  capturing_ = false;
  ReleaseCapture();
  StopAutoScroll();
  // A click without a drag has selected no cell, so the empty selection is dropped.
  if (anchorRow_ == endRow_ && anchorColumn_ == endColumn_) ClearSelection();
  return 0;
}

// A timerId_ of 0 means no timer runs, so repeated calls do nothing.
void CDisplayWindow::StopAutoScroll() {
  if (timerId_ && hwnd) KillTimer(timerId_);
  timerId_ = 0;
}

LRESULT CDisplayWindow::OnContextMenu(WPARAM, LPARAM lParam) {
  // Screen coordinates, which are negative on a monitor left of or above the main one.
  const POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  if (CurrentOutputWindow() == static_cast<IOutputWindow*>(this))
    GetDisplayWindowServices().ShowPopupMenuPacked(kOutputPopupMenu, at, hwnd);
  else if (PopupHook hook = ContextMenuShown())
    hook(false, at.x, at.y);  // the active document template's
  return 0;
}

// ---- keys

LRESULT CDisplayWindow::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  const int key = static_cast<int>(wParam);
  const bool ctrlTab = key == VK_TAB && GetKeyState(VK_CONTROL) < 0;
  // Alt combinations, Ctrl+Tab and the shift keys by themselves are not taken as strokes and go to
  // default handling.
  if (GetKeyState(VK_MENU) >= 0 && !ctrlTab && key != VK_SHIFT && key != VK_CONTROL && key != VK_CAPITAL) {
    if (key == VK_INSERT) GetDisplayWindowServices().ToggleInsertMode();
    // The modifiers go above the key's low byte: with KeyModifierBits, Ctrl+C gives 2 and 0x43, so
    // 0x243. WaitKey reads this once keyAccepted_ is set.
    lastStroke_ = static_cast<uint32_t>((GetDisplayWindowServices().KeyModifiers() << 8) | (key & 0xFF));
    keyAccepted_ = true;
  }
  (void)lParam;
  return Default();
}

// The column may equal columns_, which puts the caret behind the last cell. While input is read,
// the place is also remembered as the start of the input.
void CDisplayWindow::PositionCaret(int row, int column) {
  if (!hwnd || noBuffer_) return;
  FontContext context(hwnd, font_);
  const int x = ColumnX(context.dc(), std::clamp(row, 0, rows_ - 1), std::clamp(column, 0, columns_));
  const int y = row * lineHeight_ - offsetY_ + 1;
  SetCaretPos(x, y);
  if (readInput_) {
    inputStartX_ = x;
    inputStartColumn_ = column;
  }
}

// Returns 0 when there is no window, the time is up or the program is quitting, kMouseStroke for a
// mouse press, kCharacterStroke plus a character, or else modifiers and key. A wait of 0 has no
// time limit. Bit 0 of flags lets a press end the wait while this window has the focus.
uint32_t CDisplayWindow::WaitKey(uint32_t waitMilliseconds, uint32_t flags) {
  if (!hwnd) return 0;
  DisplayWindowServices& services = GetDisplayWindowServices();
  // An MDI child waits shown, and gives the activation back afterwards to
  // the child that had it.
  HWND client = isMdiChild_ ? vorn::GetParent(hwnd) : nullptr;
  // Asked before the focus moves, so the answer is the child that was active when the wait began.
  HWND activeChild = client ? reinterpret_cast<HWND>(vorn::SendMessageW(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
  if (isMdiChild_ && !IsWindowVisible()) ShowWindow(SW_SHOWNOACTIVATE);
  HWND remembered = vorn::GetFocus();
  focusForWait_ = isMdiChild_;
  SetFocus();
  focusForWait_ = false;
  keyAccepted_ = false;
  const bool focused = vorn::GetFocus() == hwnd;
  if (focused) {
    // There is one caret for each message queue, so it is made just when the focus really arrived
    // here. It starts hidden and shows if the cursor setting is on.
    CreateCaret(hwnd, nullptr, 2, lineHeight_);
    PositionCaret(cursorRow_, cursorColumn_);
    if (GetSetState().switches[kSetCursor]) ShowCaret(hwnd);
  }
  const DWORD start = GetTickCount();
  uint32_t stroke = 0;
  bool afterDeadKey = false, ended = false;
  while (!ended) {
    MSG msg{};
    bool have;
    if (waitMilliseconds == 0) {
      have = services.GetMessage(&msg);
      if (!have) break;
    } else {
      have = services.PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    }
    if (have) {
      const bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                         msg.message == WM_MBUTTONDOWN;
      const bool anyPress = press || msg.message == WM_NCLBUTTONDOWN || msg.message == kNonClientRightButtonDown;
      // The press that ends the wait has left the queue and is not dispatched, so it does not also
      // start a selection.
      if (focused && (flags & 1) && press) {
        stroke = kMouseStroke;
        break;
      }
      if (!focused && !readInput_ && anyPress) {
        stroke = kMouseStroke;
        break;
      }
      // The character after a dead key is the combined one: 0xE9 is returned as 0x30E9. It has to
      // be taken from WM_CHAR, because the key stroke alone does not tell the accent.
      if (afterDeadKey && msg.message == WM_CHAR) {
        stroke = kCharacterStroke | static_cast<uint32_t>(msg.wParam & 0xFFF);
        break;
      }
      if (!focused && readInput_) {
        if (msg.message == WM_CHAR && (msg.wParam == 13 || msg.wParam == 27)) {
          stroke = kCharacterStroke | static_cast<uint32_t>(msg.wParam);
          break;
        }
      }
      // Cleared before the dispatch, so that a true value afterwards comes from this very message.
      keyAccepted_ = false;
      services.TranslateKeyMessage(&msg);
      // The key went to another window, so OnKeyDown here never saw it, and the stroke is put
      // together in the same form.
      if (!focused && !readInput_ && msg.message == WM_KEYDOWN && !keyAccepted_) {
        lastStroke_ = static_cast<uint32_t>((services.KeyModifiers() << 8) | (msg.wParam & 0xFF));
        keyAccepted_ = true;
      }
      if (HWND command = services.CommandWindow(); command && vorn::GetFocus() == command) SetFocus();
      if (keyAccepted_) {
        if (KeyStrokeToKeyCode(lastStroke_) == kDeadKey) {
          afterDeadKey = true;
          keyAccepted_ = false;
        } else {
          stroke = lastStroke_;
          ended = true;
        }
      }
    } else {
      const DWORD passed = TicksSince(start);
      if (passed >= waitMilliseconds) break;
      // Sleeps in short steps to notice new messages soon, and never past the end of the wait.
      Sleep(std::min<DWORD>(10, waitMilliseconds - passed));
    }
    // Also checked after a message, or a steady stream of them would keep the wait from ending.
    if (waitMilliseconds != 0 && TicksSince(start) >= waitMilliseconds && !ended) break;
  }
  if (focused) DestroyCaret();
  if (stroke != 0 && stroke != kMouseStroke && (stroke & 0xF000) != kCharacterStroke) {
    // The character the key made would reach the program a second time.
    MSG typed{};
    // Bit 0x400 is Alt, and with Alt held the character comes as WM_SYSCHAR.
    const UINT character = (stroke & 0x400) ? WM_SYSCHAR : WM_CHAR;
    services.PeekMessage(&typed, nullptr, character, character, PM_REMOVE);
    if ((stroke & 0xFF) == VK_SPACE) services.DispatchQueued();
  }
  if (remembered && remembered != hwnd && vorn::IsWindow(remembered)) {
    if (activeChild && activeChild != hwnd && vorn::IsWindow(activeChild) &&
        (remembered == activeChild || vorn::IsChild(activeChild, remembered)))
      vorn::SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(activeChild), 0);
    // Comes after the activation, which can move the focus itself.
    vorn::SetFocus(remembered);
  }
  return stroke;
}

bool CDisplayWindow::WaitKey() {
  constexpr int32_t kEscapeKey = 27;
  // Any stroke other than Escape means go on.
  return KeyStrokeToKeyCode(WaitKey(0, 0)) != kEscapeKey;
}

bool CDisplayWindow::MorePause(std::u16string_view prompt) {
  // 0 or more is a final answer, with 0 for stop. A negative one means the services showed
  // nothing, and the prompt is put in the grid.
  if (const int answer = GetDisplayWindowServices().ShowMorePause(); answer >= 0) return answer != 0;
  if (noBuffer_ || rows_ <= 0 || columns_ <= 0) return WaitKey();
  const int row = std::clamp(cursorRow_, 0, rows_ - 1);
  const auto first = static_cast<std::ptrdiff_t>(Cell(row, 0));
  // The row is copied first, because the prompt covers all of it and the listing has to look
  // untouched afterwards.
  const std::vector<char16_t> text(text_.begin() + first, text_.begin() + first + columns_);
  const std::vector<ColorPair> pairs(colours_.begin() + first, colours_.begin() + first + columns_);
  std::u16string shown(prompt.substr(0, static_cast<size_t>(columns_)));
  // Padded to the full width so that nothing of the old row shows beside the prompt: 12 characters
  // in 80 columns get 68 fill characters.
  shown.resize(static_cast<size_t>(columns_), fill_);
  StoreCells(row, 0, shown.data(), colours[0], 0, columns_);
  // Brings the prompt to the screen before the wait starts.
  if (hwnd) UpdateWindow();
  const bool goOn = WaitKey();
  std::copy(text.begin(), text.end(), text_.begin() + first);
  std::copy(pairs.begin(), pairs.end(), colours_.begin() + first);
  if (hwnd) InvalidateRows(row, row, 0);
  return goOn;
}

// ---- modal waits and notifications

bool CDisplayWindow::PumpOneMessage() {
  // False when the services' GetMessage gives nothing more, which for the default one means quit
  // or an error; callers then leave their loop.
  DisplayWindowServices& services = GetDisplayWindowServices();
  MSG msg{};
  if (!services.GetMessage(&msg)) return false;
  services.TranslateKeyMessage(&msg);
  return true;
}

// Runs until something handled in the loop clears editor.waiting. If the messages end first, the
// loop stops with the flag still set, which lets a caller tell the two apart.
void CDisplayWindow::RunEditorModalLoop(ModalEditor& editor) {
  editor.waiting = true;
  while (editor.waiting) {
    if (!PumpOneMessage()) break;
    GetDisplayWindowServices().RunIdle();
  }
}

uint32_t CDisplayWindow::NotifyCallback(uintptr_t self, ISupports*, uint32_t code) {
  // `self` is the address AttachNotifier passed to Advise. OnNotify runs before the detaching, so
  // a derived window still has its notifier while it handles the last notification.
  auto* window = reinterpret_cast<CDisplayWindow*>(self);
  window->OnNotify(code, code);
  if (code & kNotifyGoesAway) window->DetachNotifier();
  return 0;
}

// Holds one notifier at a time, so the old one is let go first. An object without the interface
// leaves the window with none.
void CDisplayWindow::AttachNotifier(ISupports* object) {
  DetachNotifier();
  auto* notify = QueryAs<INotify>(object, kNotifyInterface);
  if (!notify) return;
  notifier_ = notify;
  notifierCookie_ = notify->Advise(kNotifyCode, &CDisplayWindow::NotifyCallback, 0, 0,
                                   reinterpret_cast<uintptr_t>(this));
}

// The members are cleared so that a second call, as from the destructor after the object went
// away, does not unadvise again.
void CDisplayWindow::DetachNotifier() {
  if (notifier_) notifier_->Unadvise(notifierCookie_);
  notifier_ = nullptr;
  notifierCookie_ = 0;
}

// ---- the frame's output window

const MessageMapEntry CAugmentedDisplayWindow::messageEntries[] = {
    VORN_COMMAND(kEditCopy, CAugmentedDisplayWindow::OnEditCopy),
    VORN_UPDATE(kEditCopy, CAugmentedDisplayWindow::OnUpdateEditCopy),
};
// Adds the copy command; messages without an entry here are looked up in the map of
// CDisplayWindow.
const MessageMap CAugmentedDisplayWindow::messageMap{"CAugmentedDisplayWindow", &CDisplayWindow::messageMap,
                                                     CAugmentedDisplayWindow::messageEntries};

void CAugmentedDisplayWindow::OnEditCopy() { CopySelection(); }

// Keeps the command disabled while nothing is selected; CopySelection makes the same test itself.
void CAugmentedDisplayWindow::OnUpdateEditCopy(CommandUpdate* update) { update->Enable(HasSelection()); }

}  // namespace vorn
