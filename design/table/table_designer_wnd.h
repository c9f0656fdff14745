// The table designer's window: the MDI child (CTableDesignerWnd) around
// its view (CTableDesignerView), which holds the field list
// (CFieldsListBox: one owner-drawn row per field, the column titles in a
// strip of its own non-client area, resizing columns and dragging rows
// and columns with the mouse) and the five in-place editors of the
// current cell. The document's field grid holds the cells' rules; the
// window shows what it holds and hands it the keys, the typed characters,
// the clicks and the commands. The frame prints the structure page by page.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/mdi_child.h"
#include "engine/objects/highlight_frame.h"
#include "forms/core/form_interfaces.h"
#include "host/framework/standard_controls.h"
#include "host/framework/view.h"

namespace vorn {

class CTableDesignerDoc;
class CTableDesignerView;

// The name and the two number editors (controls 14, 15 and 16).
class CFieldEdit final : public CEdit {
  VORN_MESSAGE_MAP()

 public:
  CTableDesignerView* view = nullptr;
  int kind = 0;
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

 private:
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnChar(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKillFocus(WPARAM, LPARAM);
};

// The type and index combos (controls 17 and 18): drop-down lists whose
// items carry the type's position in the driver's list or the index mode.
class CFieldTypeIndexCombo final : public CComboBox {
  VORN_MESSAGE_MAP()

 public:
  CTableDesignerView* view = nullptr;
  int kind = 0;
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

 private:
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnSysKeyDown(WPARAM, LPARAM);
  LRESULT OnChar(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKillFocus(WPARAM, LPARAM);
};

class CFieldsListBox final : public CListBox {
  VORN_MESSAGE_MAP()

 public:
  CTableDesignerView* view = nullptr;
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  // Whether the number column offers a row drag at all (more than one
  // row, an editable designer that may move rows).
  bool RowDragAllowed() const;
  bool Dragging() const { return rowDrag_ || columnDrag_ || resizeColumn_ >= 0; }
  // The marching frame around the dragged row or column (null: none).
  CHighLights* DragFrame() { return dragFrame_.hwnd ? &dragFrame_ : nullptr; }

 private:
  LRESULT OnNcCalcSize(WPARAM, LPARAM);
  LRESULT OnNcHitTest(WPARAM, LPARAM);
  LRESULT OnNcPaint(WPARAM, LPARAM);
  LRESULT OnLButtonDown(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
  LRESULT OnLButtonUp(WPARAM, LPARAM);
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnChar(WPARAM, LPARAM) { return 0; }
  LRESULT OnCtlColor(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM);
  LRESULT OnSetCursor(WPARAM, LPARAM);
  // The inverted line that follows the pointer while a column is sized
  // (drawn again at the same place it goes).
  void InvertResizeLine(int x);
  // The frame shown around what is dragged now, or taken away.
  void FrameDragged();
  void DropDragFrame();

  int resizeColumn_ = -1;  // position whose right edge is dragged
  int resizeLineX_ = -1;   // where the inverted line is, -1 none
  int rowDragArmed_ = -1, columnDragArmed_ = -1;
  bool rowDrag_ = false, columnDrag_ = false, tracking_ = false;
  int draggedColumn_ = -1;
  HCURSOR cursor_ = nullptr;
  CHighLights dragFrame_;
};

class CTableDesignerView final : public CView {
  VORN_MESSAGE_MAP()

 public:
  static constexpr UINT kListId = 100;
  static constexpr int kMinColumnWidth = 7;

  explicit CTableDesignerView(CTableDesignerDoc* doc);
  CTableDesignerDoc* Document() const { return doc_; }
  void Detach() { doc_ = nullptr; }
  bool CreateGrid(CWnd* frame);

  // Everything shown again from the grid: the rows, the current editor
  // with its text and the frame's title.
  void Refresh(bool focus);
  // The keys of the grid (Tab, Enter, the arrows and pages); false when
  // the key is not one of them.
  bool HandleKey(unsigned key, bool shift, bool ctrl);
  // A typed character into the current editor (the grid's rules apply).
  void TypeCharacter(char16_t c);
  // The combo's choice applied to the grid (type position or index mode).
  void ComboChosen(int kind, int value);
  // A click on a cell (row below the rows: table mode); in a name the
  // caret goes to the character nearest to the click.
  void ClickCell(int row, int x);
  // The editor's caret or selection becomes the grid's, where typing goes.
  void TakeEditorSelection();
  bool RowEditable(int row) const;

  // ---- the columns (positions 0 to 5 show the kinds in `order_`) ----
  int RowHeight() const { return rowHeight_; }
  int ColumnCount() const { return 6; }
  int KindAt(int position) const { return order_[static_cast<size_t>(position)]; }
  int ColumnLeft(int position) const;
  int ColumnWidth(int position) const;
  // The column position under x, -1 right of the last.
  int ColumnAtX(int x) const;
  // The position whose right edge is within the resize band around x, -1 none.
  int ResizeEdgeAt(int x) const;
  // A column's right edge dragged to x: at least 7 pixels wide.
  void ResizeColumn(int position, int x);
  // Swaps the columns at two positions (neither 0).
  void SwapColumns(int a, int b);
  // The row under y of the list's client area (clamped to the last row;
  // -1 below the rows).
  int RowAtY(int y, bool clamp) const;
  // Moves the field at `from` one row toward `to`; the moved field stays current.
  bool DragRowToward(int from, int to);
  int VisibleRows() const;
  void Layout();
  void DrawHeader(HDC dc, int width);
  HFONT Font() const { return font_; }
  CFieldsListBox& List() { return list_; }
  // The status text a focused cell shows (strings 31324 to 31329).
  void ShowCellHelp(int kind, bool on);
  // The view's commands (save, add, insert, delete, go to a field, the
  // index dialogs, the Tab step) and the status pane of the field.
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  // The frame the editors and the list route their commands through.
  bool RouteToFrame(UINT id, int code, HandlerCall& call);

 private:
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM);
  LRESULT OnMeasureItem(WPARAM, LPARAM);
  LRESULT OnListColor(WPARAM, LPARAM);
  LRESULT OnDrawItem(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKeyDown(WPARAM, LPARAM);
  void DrawRow(HDC dc, int row, const RECT& item);
  void FillCombos();
  void PlaceEditor(bool focus);
  CWnd* EditorOf(int kind);

  CTableDesignerDoc* doc_;
  CFieldsListBox list_;
  CFieldEdit name_, width_, decimals_;
  CFieldTypeIndexCombo type_, index_;
  std::array<int, 6> order_{0, 1, 2, 3, 4, 5};
  std::array<int, 6> widths_{};
  HFONT font_ = nullptr, boldFont_ = nullptr;
  int rowHeight_ = 20;
  int shownKind_ = -1;
  int caretX_ = -1;  // where the last click landed in the name's text, -1 none
  bool refreshing_ = false;
};

// The frame is the designer's design surface: the inspector follows it
// while it is active, shows the current field (the table in table mode),
// and what it writes into a field comes back into the grid.
class CTableDesignerWnd final : public CSystemMDIChildWnd, public IDesignSurface {
  VORN_MESSAGE_MAP()

 public:
  // 69 the design surface, 118 the frame itself.
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return 1; }   // the window's life is its own
  uint32_t Release() override { return 1; }
  // ---- IDesignSurface ----
  ISupports* SurfaceObject() override;                          // 0, 1: the structure object
  std::u16string& FileNameBuffer() override;                    // 2: the display name
  void SetModified(bool modified) override;                     // 3: the inspector wrote
  ISupports* InspectedObject() override;                        // 4
  void SelectObject(ISupports* object, int flag) override;      // 5
  void ApplyAnchor(ISupports*, int, SIZE, RECT*) override {}    // 6
  RECT SurfaceWindowRect() override;                            // 7
  int IsFormSurface() override { return 0; }                    // 8
  int IsTableSurface() override { return 1; }                   // 9
  CDocTemplate* SurfaceTemplate(int which) override;            // 10-12
  int SourceFileKind() override { return 30; }                  // 13: a table
  bool RouteCommand(UINT id) override;                          // 14
  void CollectQueries(std::u16string_view, std::vector<ISupports*>&, std::vector<std::u16string>*) override {}
  std::u16string RelativeToFolder(std::u16string_view path) override { return std::u16string(path); }
  bool SaveSource() override { return false; }
  void ActivateDesignWindow() override { MDIActivate(); }      // 18
  ISupports* GetKeptObject() override { return kept_; }         // 19
  void SetKeptObject(ISupports* object) override;               // 20
  // The shown inspector shows what the grid's current cell is on (again
  // when the field changed); while the inspector is writing, afterwards.
  void UpdateInspector(bool force);

  // The window of a document just opened: 500 x 300 pixels, its left at
  // half of (the main window's width - 500), its top at 0. Null without a
  // main frame (a program without windows).
  static CTableDesignerWnd* Create(CTableDesignerDoc* doc);
  CTableDesignerView& View() { return view_; }
  // The document goes (closing): the window closes without asking.
  void DocumentClosed();
  bool IsDesignWindow() const override { return true; }

  // Printing: the title at the top, string 31560 and the page at the
  // bottom, a header of columns 1 to 5 and one line per field.
  void BeginPrinting(HDC dc, CTZWPrintInfo& info) override;
  void PrepareDC(HDC dc, CTZWPrintInfo& info) override;
  void PrintPage(HDC dc, CTZWPrintInfo& info) override;

 protected:
  void PostNcDestroy() override;
  void OnActivationChange(bool active, CWnd* next) override;

 private:
  explicit CTableDesignerWnd(CTableDesignerDoc* doc) : view_(doc) {}
  ~CTableDesignerWnd() override;
  LRESULT OnClose(WPARAM, LPARAM);
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnSetFocusFrame(WPARAM, LPARAM);
  LRESULT OnRunTable(WPARAM, LPARAM);
  LRESULT OnInspectorRefresh(WPARAM, LPARAM);

  CTableDesignerView view_;
  ISupports* kept_ = nullptr;  // counted
  std::u16string fileName_;
  bool inspectorWriting_ = false, inspectorRefreshPosted_ = false;
  int printRow_ = 0, printSlice_ = 0, printPage_ = 1;
};

}  // namespace vorn
