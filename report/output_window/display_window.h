// CDisplayWindow: the character-cell window that shows ?, ??, LIST and
// DISPLAY when they go to the screen, and in which INKEY() and WAIT wait for
// a key. It keeps a grid of cells (a character and a colour pair of palette
// indexes each), scrolls like a terminal when output passes its last row,
// paints the grid in any font (proportional ones too), lets the user select
// a rectangle of cells with the mouse and copy it, and shows a caret while
// it waits for a key. The frame makes one as the program's output window;
// the form window derives from it and uses it without a grid.
//
// The grid is one line of columns x rows cells, row after row, never more
// than 32767 cells: storing runs across row ends, only writing scrolls.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/mdi_child.h"
#include "host/os/gdi_types.h"
#include "report/output/output_window.h"

namespace vorn {

struct ISupports;
struct INotify;

// A colour pair: palette indexes of the output colour table.
struct ColorPair {
  uint8_t foreground = 0, background = 0;
  bool operator==(const ColorPair&) const = default;
};
// Seven pairs: the first is the colour of text and of empty space, the
// second that of selected text.
using ColorRecord = std::array<ColorPair, 7>;
// Black text on white, selections light grey on black.
extern const ColorRecord DefaultColorRecord;
// The pair (0xFF, 0xFF) of the callers: the record's first pair.
inline constexpr ColorPair kRecordPair{0xFF, 0xFF};
inline constexpr int kMaxGridCells = 32767;

// What the output window needs of the application: its message queue (the
// type-ahead queue, whose loops serve stuffed keys first), the insert mode,
// the pop-up menus and the idle work. The application registers its own at
// start-up; until then the window layer's queue serves.
struct DisplayWindowServices {
  virtual ~DisplayWindowServices() = default;
  // Waits for a message; false when the application is ending.
  virtual bool GetMessage(MSG* msg);
  virtual bool PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT flags);
  // Translates and dispatches a message taken from the queue.
  virtual void TranslateKeyMessage(MSG* msg);
  // The queue's modifier bits of the last key (Shift 1, Ctrl 2, Alt 4).
  virtual int KeyModifiers();
  // The application's insert mode turned over.
  virtual void ToggleInsertMode();
  virtual void DispatchQueued() {}
  // The output window's own pop-up menu (other windows show the active
  // document template's).
  virtual void ShowPopupMenuPacked(UINT menuId, POINT screenPoint, HWND owner);
  virtual void RunIdle() {}
  // The command window: a wait takes the focus back from it.
  virtual HWND CommandWindow() { return nullptr; }
  // The "More" pause of a listing that filled the window: 1 goes on, 0
  // ends the listing; -1 without a pause of the application's own, and the
  // window shows its prompt on its last row and waits for a key.
  virtual int ShowMorePause() { return -1; }
};
DisplayWindowServices& GetDisplayWindowServices();
void RegisterDisplayWindowServices(DisplayWindowServices* services);  // null: the default

// The source editor's side of a modal edit: set while it waits.
struct ModalEditor {
  bool waiting = false;
};

class CDisplayWindow : public CSystemMDIChildWnd, public IOutputWindow {
  VORN_MESSAGE_MAP()

 public:
  // The output window: a grid of (rowsEnd - top) rows and (columnsEnd -
  // left) columns; the window spans the cells (left, top) to (right,
  // bottom), enlarged by its caption and frame. Without withBuffer there is
  // no grid. No cursor: the I-beam; no icon: icon 1102.
  CDisplayWindow(DWORD exStyle, DWORD style, CWnd* parentView, const std::u16string& title, bool isMdiChild, int top,
                 int left, int bottom, int right, int rowsEnd, int columnsEnd, char16_t fill,
                 const ColorRecord& colours, HBRUSH classBrush, bool withBuffer, HCURSOR cursor, HICON icon);
  // For derived windows: no window and no grid yet.
  CDisplayWindow();
  ~CDisplayWindow() override;

  // The operations added by the class, in their slot order.
  virtual void ScrollText(int rows, int columns);
  virtual void GetTextOrigin(POINT* origin);
  virtual void OnNotify(uint32_t code, uint32_t flags);
  virtual void PaintText(HDC dc, HFONT font, const RECT& client, const RECT& update, int offsetX, int offsetY);
  virtual bool WantsBufferResize(int width, int height);
  virtual void ResizeBuffer(int columns, int rows);
  using CWnd::OnNotify;

  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Output (IOutputWindow): the text at the cursor in the pair (0xFFFF: the
  // record's first); flags 0x40 expand tabs and ring bells, 0x01 ends at
  // column 0, 0x02 on the next row, 0x04 counts the screen lines.
  void WriteText(const char16_t* text, uint32_t flags, int count, uint16_t colourPair) override;
  void MoveCursor(int row, int column) override;
  // mode -1: no horizontal scrolling; -2 (from writing): back to the left edge.
  void MoveCursor(int row, int column, int mode);
  int CursorRow() override { return cursorRow_; }
  int CursorColumn() override { return cursorColumn_; }
  // CLEAR: the grid blank in the first pair and the cursor home (ClearScreen
  // does it without the echo).
  void Clear() override;
  void ClearScreen();
  bool WaitKey() override;
  int VisibleRows() override { return visibleRows_; }
  // The prompt over the cursor's row of the grid while the key is awaited;
  // the row's cells come back afterwards.
  bool MorePause(std::u16string_view prompt) override;

  // fill 0xFFFF keeps the fill character; kRecordPair is the first pair.
  void Clear(char16_t fill, ColorPair pair);
  // rows > 0 scrolls the text up (the new bottom rows keep their colours),
  // rows <= 0 down by -rows (the new top rows blank in the first pair).
  void ScrollUp(int rows);
  // Cells from (row, column) on, across row ends, up to the end of the
  // grid; flag 0x100 only counts. The cells stored.
  int StoreCells(int row, int column, const char16_t* text, ColorPair pair, uint32_t flags, int count);
  int TextWidthOfCells(HDC dc, const char16_t* text, int count) const;
  // mode 0: the first column starting at or right of x; 1: the last
  // starting at or left of x; 2: the nearest column start.
  int HitTestColumn(const char16_t* text, int count, int x, int mode, HDC dc) const;
  void PositionCaret(int row, int column);
  // flags 1: a mouse press ends the wait with the stroke 1. The key
  // stroke, or 0 when the wait (milliseconds; 0 for none) ran out.
  uint32_t WaitKey(uint32_t waitMilliseconds, uint32_t flags);
  void RecalcTextMetrics(bool recalcView);
  static HFONT GetAttachedFont(CWnd* window);
  void SetFont(HFONT font);  // the font of the window's text (not owned)
  void AttachNotifier(ISupports* object);
  void DetachNotifier();
  void EnsureVisible(int row, int firstColumn, int lastColumn);

  void ExtendSelection(int x, int y);
  void ClearSelection();
  void CopySelection();
  bool HasSelection() const { return anchorRow_ != -1; }

  // One message of the program's queue dispatched; false at the end of the application.
  bool PumpOneMessage();
  void RunEditorModalLoop(ModalEditor& editor);

  // What a program and the tests read.
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  char16_t CellText(int row, int column) const { return text_[Cell(row, column)]; }
  ColorPair CellColours(int row, int column) const { return colours_[Cell(row, column)]; }
  std::u16string RowText(int row) const;
  int LineHeight() const { return lineHeight_; }
  int CharWidth() const { return charWidth_; }
  int ColumnWidth() const { return proportional_ ? narrowWidth_ : charWidth_; }
  bool Proportional() const { return proportional_; }
  bool HasGrid() const { return !noBuffer_; }
  int ScrollOffsetX() const { return offsetX_; }
  int ScrollOffsetY() const { return offsetY_; }
  uint32_t LastKeyStroke() const { return lastStroke_; }
  const ColorRecord& Colours() const { return colours; }
  char16_t FillCharacter() const { return fill_; }

  ColorRecord colours = DefaultColorRecord;
  // Where the screen device's output goes as well (the headless frame's
  // standard output); the waits and the cursor stay this window's.
  IOutputWindow* echo = nullptr;

 protected:
  LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
  LRESULT OnSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
  LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
  LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
  LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);

  bool noBuffer_ = true;  // no grid: the default procedure paints
  bool isMdiChild_ = false;

 private:
  size_t Cell(int row, int column) const { return static_cast<size_t>(row) * columns_ + column; }
  ColorPair Resolve(ColorPair pair) const { return pair == kRecordPair ? colours[0] : pair; }
  void StoreRun(const char16_t* text, int count, ColorPair pair, uint32_t flags);
  int ColumnX(HDC dc, int row, int column) const;
  void InvalidateRows(int firstRow, int lastRow, int firstColumn);
  void SetSelectionColours(bool select);
  void UpdateScrollBars();
  int VisibleColumns() const;
  void ScrollOffsets(int newX, int newY);
  void ScrollPixels(int newX, int newY);
  void StopAutoScroll();
  static uint32_t NotifyCallback(uintptr_t self, ISupports* sender, uint32_t code);

  bool proportional_ = false;
  int lineHeight_ = 1, charWidth_ = 1, narrowWidth_ = 1;
  int cursorRow_ = 0, cursorColumn_ = 0;
  int anchorColumn_ = 0, anchorRow_ = -1, endColumn_ = 0, endRow_ = 0;
  UINT_PTR timerId_ = 0;
  BYTE charSet_ = 0;
  BYTE doubleByte_ = 0;
  int columns_ = 0, rows_ = 0;
  int offsetX_ = 0, offsetY_ = 0;
  int visibleRows_ = 1;
  int clientWidth_ = 2, clientHeight_ = 0;
  std::vector<char16_t> text_;
  std::vector<ColorPair> colours_;
  std::vector<ColorPair> saved_;  // the colours under the selection while there is one
  RECT accumulated_{};
  char16_t fill_ = u' ';
  uint32_t notifierCookie_ = 0;
  INotify* notifier_ = nullptr;
  bool resizing_ = false;
  // The bars the window was made with (-1 until its first size): only
  // those are shown and hidden as the grid needs them.
  LONG madeWithBars_ = -1;
  bool firstFill_ = true;
  uint32_t created_ = 0;
  bool keyAccepted_ = false;
  // Set while WaitKey takes the focus: an MDI child that waits does not
  // take the activation from the document in front.
  bool focusForWait_ = false;
  bool readInput_ = false;
  int inputStartColumn_ = 0, inputStartX_ = 0;
  // The selection's mouse state: captured, and the auto-scroll directions.
  bool capturing_ = false;
  bool scrollUp_ = false, scrollDown_ = false, scrollLeft_ = false, scrollRight_ = false;
  uint32_t lastStroke_ = 0;
  HFONT font_ = nullptr;
};

// The frame's output window: the edit-copy command copies its selection.
class CAugmentedDisplayWindow : public CDisplayWindow {
  VORN_MESSAGE_MAP()

 public:
  using CDisplayWindow::CDisplayWindow;

 private:
  void OnEditCopy();
  void OnUpdateEditCopy(CommandUpdate* update);
};

}  // namespace vorn
