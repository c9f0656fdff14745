// The grid source over a rowset of the data layer: CRowsetGridSource turns
// the grid's requests into rowset moves and field reads through its columns
// (CGridSourceColumn, one per field or per column a program defines), and
// the rowset's notices into calls on the grid's IGrid. Every walk of the
// grid is a batch: the rowset's events are suspended and the row it stood on
// (with its pending changes) comes back at the end. Bookmarks handed to the
// grid are heap copies of the engine's bookmark records. The source holds a
// counted reference to the rowset it shows and leaves the rowset's notify
// list before anything else of it goes. Each column's cell editor paints
// its cells and edits the current one; a value the editor's validation
// refuses is no commit, and an error of the rowset while a value is stored
// is reported and refuses the commit too.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/engine/data_objects.h"
#include "grid/cell_edit.h"
#include "grid/entry_cell_edit.h"
#include "grid/grid.h"
#include "grid/rowset_cache.h"

namespace vorn {

class RuntimeError;
class CRowsetGridSource;

// One column of a rowset source.
class CGridSourceColumn : public IGridSourceColumn {
 public:
  CGridSourceColumn(CRowsetGridSource* source, int index);
  ~CGridSourceColumn() override;
  CGridSourceColumn(const CGridSourceColumn&) = delete;
  CGridSourceColumn& operator=(const CGridSourceColumn&) = delete;

  // ---- IGridSourceColumn
  void NotifyChanged() override;
  ICellEdit* GetCellEditor() override { return editor.get(); }
  ICellEdit* GetCellEditorAgain() override { return editor.get(); }
  void SetDataLink(ISupports* field, int controlKind) override;
  bool SetDataLinkFromEditor(ISupports* grid) override;
  ISupports* GetDataLink() override;
  ISupports* GetEditorControl() override;
  ISupports* GetHeadingControl() override;
  void SetEditorType(int type) override;
  int GetEditorType() override { return editorType; }
  void SetWidth(int pixels) override;
  int GetWidth() override { return width; }
  void SetColumnObject(ISupports* object) override { columnObject = object; }
  ISupports* GetColumnObject() override { return columnObject; }
  IGridSource* GetSource() override;
  void ReloadEditor() override;

  // The field's display text at the row the rowset stands on (mode 0 and a
  // row: the cache brings the rowset there first).
  std::u16string CellText(int mode, int row);
  // Makes the editor of the column's type (the editor factory's; a type
  // without an editor of its own gets the entry field); it gets the grid.
  void CreateEditor();
  // The editor and heading controls take what the column set as their baseline.
  void MarkControlsBaseline();
  // Takes a counted reference to `cache` over (null: forgets its own).
  void UseCache(CRowsetCache* cache);

  ISupports* columnObject = nullptr;  // not counted
  CRowsetCache* cache = nullptr;      // counted
  int index;
  int displayWidth = 0;
  int editorType = 0;
  int width = 0;
  bool mark = false;
  uint8_t fieldType = 0;
  data::CFieldProps* field = nullptr;  // its language object counted
  data::CRowset* rowset = nullptr;     // the field's rowset (not counted)
  std::u16string headingText;
  CRowsetGridSource* source;
  std::unique_ptr<CCellEditor> editor;
  CEntryFieldCellEdit heading{true};
};

class CRowsetGridSource : public IGridSource, public CSupports {
 public:
  explicit CRowsetGridSource(ISupports* owner);
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  // ---- IGridSource, in slot order
  bool HasCurrentRow() override;
  bool GetCurrentRowNumber(int* row) override;
  bool GetRowCount(int* count) override;
  bool PaintsCells() override { return true; }
  bool GetCellText(int mode, int row, int column, std::u16string* text) override;
  void GetCurrentCellText(int column, std::u16string* text) override;
  void PaintCell(int mode, int row, int column, HDC dc, int left, int top, int right, int bottom) override;
  void PaintRow(int mode, int row, const int* columns, const RECT* rects, int count, HDC dc) override;
  void PaintNewRow(const int* columns, const RECT* rects, int count, HDC dc) override;
  HWND OpenCellEditor(int column, int row, int left, int top, int right, int bottom, CWnd* grid, int clickX,
                      int clickY, bool newRow, bool forwardClick) override;
  int CancelCellEdit() override;
  int CommitCellEdit() override;
  void MoveCellEditor(const RECT& cell) override;
  void RefreshCellEditor() override;
  bool IsAtEnd() override;
  bool IsAtStart() override;
  void AppendRow() override;
  void AbandonRow() override;
  void SaveRow() override;
  int GetColumnWidth(int column) override;
  void AttachRowset(ISupports* rowset) override;
  ISupports* GetRowset() override { return rowsetObject_; }
  void BeginBatch() override;
  void EndBatch() override;
  bool PaintsRows() override { return true; }
  bool IsRowModified() override;
  bool MoveRow(int direction) override;
  bool GoToRowNumber(int row) override;
  GridBookmark GetBookmark() override;
  bool GoToBookmark(GridBookmark bookmark) override;
  bool BookmarksEqual(GridBookmark a, GridBookmark b) override;
  void FreeBookmark(GridBookmark bookmark) override;
  bool IsAtFirstRow() override;
  bool IsAtLastRow() override;
  bool IsAtSavedRow() override;
  void AttachGrid(IGrid* grid) override;
  HBRUSH GetCellBrush(int column, COLORREF* color) override;
  HBRUSH GetHeadingBrush(int column, COLORREF* color) override;
  HBRUSH GetEditorBrush(int column) override;
  void SetBackgroundColor(COLORREF) override {}
  void SetColumns(ISupports* fields) override;
  void RebindColumns() override;
  void RemoveAllColumns() override;
  void RemoveColumn(int index) override;
  IGridSourceColumn* MoveColumn(int from, int to) override;
  IGridSourceColumn* InsertColumn(int index) override;
  IGridSourceColumn* AddColumn() override;
  IGridSourceColumn* GetColumn(int index) override;
  ISupports* GetOwner() override { return owner_; }
  IGridSourceColumn* MarkColumnByField(const char16_t* field) override;
  int GetMarkedColumnIndex() override;
  void HeadingMouse(int column, UINT message, WPARAM keys) override;
  bool IsActive() override;
  bool OrderChangedSince(GridBookmark bookmark) override;
  bool HasWorkArea() override;
  bool HasLinkedDetails() override;
  void CollectDetailRowsets(GridRowsetList* list) override;
  void ClearList(GridRowsetList* list) override { list->clear(); }
  void CollectBookmarks(const GridRowsetList& rowsets, GridBookmarkList* bookmarks) override;
  void RestoreDetailPositions(const GridRowsetList& rowsets, const GridBookmarkList& bookmarks) override;
  void FreeBookmarks(GridBookmarkList* bookmarks) override;
  bool DetailRowEquals(ISupports* rowset, GridBookmark a, GridBookmark b) override;
  bool DetailRowsEqual(const GridRowsetList& rowsets, const GridBookmarkList& a, const GridBookmarkList& b) override;
  GridBookmarkList* GetSavedDetailBookmarks() override { return &savedDetails_; }
  void ApplyColumnFonts(int changes) override;
  void RefreshEditorColumns() override;
  void SetEditorButtonValue(int row, int column, int, int, int, int, const CVar* value) override;
  bool IsEditorColumn(int column) override;
  void SetEditorButtonState(int row, int column, int value) override;

  // The rowset's notices (IRowSetNotifiee).
  bool Notify(ISupports* sender, int event, int argument, int count);

  // ---- what the columns and the tests read
  IGrid* Grid() const { return grid_; }
  // The grid's window, which the editors' windows are children of.
  CWnd* GridWindow() const;
  data::CRowset* Rowset() const { return rowset_; }
  bool IgnoringNotices() const { return (modeFlags_ & kIgnoreNotices) != 0; }
  int ModeFlags() const { return modeFlags_; }
  size_t ColumnCount() const { return columns_.size(); }
  // Whether the open editor holds a value the user changed and nothing has
  // committed yet.
  bool EditIsModified() const;
  // Bookmarks handed out and not given back yet.
  int LiveBookmarks() const { return liveBookmarks_; }
  CGridSourceColumn* Column(size_t k) const { return k < columns_.size() ? columns_[k].get() : nullptr; }
  // The cache a column bound to a field of `rowset` shares, or a new one:
  // a counted reference for the caller.
  CRowsetCache* CacheFor(data::CRowset* rowset, const CGridSourceColumn* asking);

  // Mode flags.
  static constexpr int kAppending = 0x01, kFilterMode = 0x02, kLocateMode = 0x04, kIgnoreNotices = 0x08,
                       kBackStopped = 0x20, kForwardStopped = 0x40, kGridAttached = 0x80;

 private:
  ~CRowsetGridSource() override;
  struct NotifieePart final : data::IRowSetNotifiee {
    CRowsetGridSource* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    bool Notify(ISupports* sender, int code, int a, int b) override { return owner->Notify(sender, code, a, b); }
  };
  // Mode bit 3 pushed and set for a scope, popped on every way out.
  class IgnoreNotices {
   public:
    explicit IgnoreNotices(CRowsetGridSource& source) : source_(source) { source_.PushIgnore(); }
    ~IgnoreNotices() { source_.PopIgnore(); }
    IgnoreNotices(const IgnoreNotices&) = delete;
    IgnoreNotices& operator=(const IgnoreNotices&) = delete;

   private:
    CRowsetGridSource& source_;
  };
  void PushIgnore();
  void PopIgnore();
  void DetachFromRowset();
  void BuildColumnsFromFields();
  void TellGridColumnCount();
  bool Bound() const { return rowset_ != nullptr; }
  bool Open() const;
  CGridSourceColumn* ColumnOfNumber(int column) const;
  void PaintColumnCell(CGridSourceColumn& column, int mode, HDC dc, const RECT& rect);
  ICellEdit* CurrentEditor() const;
  IGridEditorButton* EditorButtonOf(int column) const;
  bool CallRowMethod(const char16_t* name);
  int HandleNotice(int event, int count);
  void EndMode(int event);

  NotifieePart notifiee_;
  IGrid* grid_ = nullptr;
  ISupports* owner_;
  int currentColumn_ = 1;
  int currentEditRow_ = 0;
  ISupports* rowsetObject_ = nullptr;  // counted
  data::CRowset* rowset_ = nullptr;
  int modeFlags_ = 0;
  bool rowsetOpen_ = true;
  bool columnsAutomatic_ = true;
  std::vector<bool> noticeStack_;
  std::vector<std::unique_ptr<CGridSourceColumn>> columns_;
  // The row of the outermost open batch (null: the rowset stood on no row).
  std::unique_ptr<data::CDbBookmark> savedRow_;
  int batchDepth_ = 0;
  std::vector<bool> batchKinds_;  // per open batch: whether it suspended anything
  data::CRowset* suspendedRowset_ = nullptr;
  bool savedAtEnd_ = false;
  GridBookmarkList savedDetails_;
  int liveBookmarks_ = 0;
  bool committing_ = false;
  int32_t countCache_ = -1;  // the exact count, -1 not known
};

// A failure the grid cannot give back to a program, told through the error
// report: the error log or the error box, as the ErrorAction setting says.
void ReportRowsetSourceError(const RuntimeError& error);

// A new rowset source for an owner (the control; not counted); the
// caller's reference.
CRowsetGridSource* NewRowsetGridSource(ISupports* owner);

}  // namespace vorn
