// The rowset grid source: binding, batches, moves, bookmarks, painting and
// the rowset's notices.
#include "grid/rowset_grid_source.h"

#include "forms/core/form_window_base.h"

#include <algorithm>

#include "data/engine/vxe_rowset.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/rowset_object.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "forms/core/form_window_base.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/system_info.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"
#include "platform/text_api.h"
#include "resources/strings.h"

namespace vorn {

namespace {

using data::CDbBookmark;
using data::CRowset;

CDbBookmark* MarkOf(GridBookmark bookmark) { return static_cast<CDbBookmark*>(bookmark); }

}  // namespace

// Handles an error by the application's error action: 2 and 3 write it to the log, 4 shows a
// message box, 5 does both, and other values do nothing. Until the application is ready the action
// counts as 2, so an early error is logged without a box.
void ReportRowsetSourceError(const RuntimeError& error) {
  const std::u16string message = ErrorMessageText(error.number, error.argument);
  IApplicationServices& app = App();
  const int action = app.Ready() ? app.ErrorAction() : 2;
  if (action == 2 || action == 3 || action == 5)
    WriteErrorLog(error.number, message, ErrorDateTimeText(), app.ExeName(), u"", u"", 0);
  if (action == 4 || action == 5) app.MessageBox(message, std::u16string(ResourceString(20070)), kMbIconExclamation);
}

namespace {

void DrawCellText(HDC dc, const std::u16string& text, RECT rect, COLORREF color) {
  // The text starts two pixels in. A cell two pixels wide or less has no room left and draws
  // nothing, while the clip below still reaches back to the cell's own left edge.
  rect.left += 2;
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, color);
  // Saved after the mode and colour were changed, so RestoreDC takes away just the clip. The old
  // colour and mode have to be put back by hand after it.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, rect.left - 2, rect.top, rect.right, rect.bottom);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  RestoreDC(dc, saved);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

}  // namespace

CRowsetGridSource* NewRowsetGridSource(ISupports* owner) { return new CRowsetGridSource(owner); }

CRowsetGridSource::CRowsetGridSource(ISupports* owner) : owner_(owner) { notifiee_.owner = this; }

CRowsetGridSource::~CRowsetGridSource() {
  // No notice may reach a source that is going.
  DetachFromRowset();
  columns_.clear();
}

ISupports* CRowsetGridSource::QueryInterface(int id) {
  switch (id) {
    case kIidRowSetNotifiee: return &notifiee_;
    case kIidGridSource: return static_cast<CSupports*>(this);
    default: return nullptr;
  }
}

// Saves the present state before setting the flag, so pairs can nest. The outer push stores false
// and the inner one true; the inner PopIgnore therefore leaves notices ignored, and the outer one
// lets them in again.
void CRowsetGridSource::PushIgnore() {
  noticeStack_.push_back((modeFlags_ & kIgnoreNotices) != 0);
  modeFlags_ |= kIgnoreNotices;
}

void CRowsetGridSource::PopIgnore() {
  if (noticeStack_.empty()) return;
  const bool was = noticeStack_.back();
  noticeStack_.pop_back();
  modeFlags_ = was ? (modeFlags_ | kIgnoreNotices) : (modeFlags_ & ~kIgnoreNotices);
}

// rowsetOpen_ follows the opened and closed notices as well as AttachRowset. After a closed notice
// the source counts as closed even if the rowset itself still says it is open.
bool CRowsetGridSource::Open() const { return rowset_ && rowset_->IsOpen() && rowsetOpen_; }

// Undoes a binding, and does nothing harmful when there is none. The notifiee is taken off the
// rowset while the pointer is still good, and the reference goes last because it may be the one
// that keeps the rowset alive.
void CRowsetGridSource::DetachFromRowset() {
  countCache_ = -1;
  FreeBookmarks(&savedDetails_);
  savedRow_.reset();
  if (rowset_) rowset_->Unadvise(&notifiee_);
  rowset_ = nullptr;
  // The member is emptied before Release, so code that runs during the release and comes back here
  // finds nothing to release a second time.
  if (ISupports* old = std::exchange(rowsetObject_, nullptr)) old->Release();
}

// ---- binding

void CRowsetGridSource::AttachRowset(ISupports* object) {
  if (!object) {
    DetachFromRowset();
    columns_.clear();
    return;
  }
  CRowset* rowset = data::RowsetOf(object);
  // Checked before anything changes: an object that is no rowset leaves the old binding as it was.
  if (!rowset) RaiseError(60);
  if (rowset != rowset_) {
    // The new object is held before the old one is let go, in case the old one was what kept it
    // alive.
    object->AddRef();
    DetachFromRowset();
    rowsetObject_ = object;
    rowset_ = rowset;
    rowset_->Advise(&notifiee_, false);
  }
  // Runs for a rowset that was already attached too: it is not advised twice, but its open state,
  // count and columns are taken afresh.
  rowsetOpen_ = rowset_->IsOpen();
  countCache_ = -1;
  if (grid_) {
    // One column with a columnObject is enough to keep the whole set, which then just gets new
    // caches. Without one, the columns are thrown away and built again from the fields.
    const bool programColumns =
        std::any_of(columns_.begin(), columns_.end(), [](const auto& c) { return c->columnObject != nullptr; });
    if (!programColumns) {
      columns_.clear();
      BuildColumnsFromFields();
    } else {
      // RebindColumns tells the grid the column count itself, hence the early return.
      RebindColumns();
      return;
    }
    TellGridColumnCount();
    grid_->RefreshCurrentRow();
  }
}

// Adds to columns_ without clearing it, so callers clear the list first or come here when it is
// empty. A rowset that is not open leaves the columns and columnsAutomatic_ untouched.
void CRowsetGridSource::BuildColumnsFromFields() {
  if (!rowset_ || !rowset_->IsOpen()) return;
  data::CObjectArray* fields = data::ObjectArrayOf(rowset_->fields);
  if (!fields) return;
  // While this stands, Notify and ApplyColumnFonts return early, so half-built columns are not
  // used to answer a notice or a change of style.
  IgnoreNotices quiet(*this);
  for (int32_t i = 0; i < fields->Count(); ++i) {
    data::CFieldProps* field = data::FieldOfObject(fields->ItemAt(i));
    // A work-area field reference is no value a cell shows.
    if (!field || field->valueType == kTypeCalculatedField) continue;
    auto column = std::make_unique<CGridSourceColumn>(this, static_cast<int>(columns_.size()));
    columns_.push_back(std::move(column));
    columns_.back()->SetDataLink(field->GetDispatch(), 69);
  }
  // Marks the set as replaceable: the first AddColumn after this drops it instead of adding to it.
  columnsAutomatic_ = true;
}

void CRowsetGridSource::TellGridColumnCount() {
  if (grid_) grid_->SetColumnCount(static_cast<int>(columns_.size()));
}

void CRowsetGridSource::AttachGrid(IGrid* grid) {
  grid_ = grid;
  // Done before the loop below, so that columns built here also get their editors and headings
  // attached to the window.
  if (columns_.empty() && rowset_) BuildColumnsFromFields();
  if (CWnd* window = GridWindow())
    for (auto& c : columns_) {
      if (!c->editor) c->CreateEditor();
      c->editor->AttachToGrid(window);
      c->heading.AttachToGrid(window);
    }
  modeFlags_ |= kGridAttached;
  TellGridColumnCount();
}

// Finds the cache another column already uses for this rowset, or makes one. Sharing matters
// because the cache counts where the rowset stands: with two caches, a seek through one would
// leave the other's current row wrong. The shared cache gets one more reference for the asking
// column.
CRowsetCache* CRowsetGridSource::CacheFor(CRowset* rowset, const CGridSourceColumn* asking) {
  for (const auto& c : columns_)
    if (c.get() != asking && c->cache && c->rowset == rowset) {
      c->cache->AddRef();
      return c->cache;
    }
  // A rowset without a native side starts with the count not known, -1.
  const int32_t count = rowset && rowset->Native() ? rowset->Native()->CountWithoutWalk() : -1;
  return new CRowsetCache(count);
}

// Replaces the columns by one for each item of the list. An object that is no array leaves no
// columns at all. The set no longer counts as automatic, so a later AddColumn adds to it.
void CRowsetGridSource::SetColumns(ISupports* fields) {
  data::CObjectArray* list = data::ObjectArrayOf(fields);
  IgnoreNotices quiet(*this);
  columns_.clear();
  if (list) {
    for (int32_t i = 0; i < list->Count(); ++i) {
      columns_.push_back(std::make_unique<CGridSourceColumn>(this, static_cast<int>(columns_.size())));
      columns_.back()->SetDataLink(list->ItemAt(i), 69);
    }
  }
  columnsAutomatic_ = false;
  TellGridColumnCount();
}

void CRowsetGridSource::RebindColumns() {
  IgnoreNotices quiet(*this);
  // All columns let go of their caches before the first new one is asked for. In a single pass
  // CacheFor would find the old cache in a column not yet reached and hand it on, with its old row
  // numbers.
  for (auto& c : columns_) c->UseCache(nullptr);
  for (auto& c : columns_)
    if (c->field) c->UseCache(CacheFor(c->rowset, c.get()));
  TellGridColumnCount();
}

void CRowsetGridSource::RemoveAllColumns() { columns_.clear(); }

void CRowsetGridSource::RemoveColumn(int index) {
  if (index < 0 || index >= static_cast<int>(columns_.size())) return;
  columns_.erase(columns_.begin() + index);
  // Each column carries its own position, so the ones behind the gap are numbered again: with
  // column 1 of 0, 1, 2 gone, the old 2 becomes 1.
  for (size_t k = 0; k < columns_.size(); ++k) columns_[k]->index = static_cast<int>(k);
}

IGridSourceColumn* CRowsetGridSource::MoveColumn(int from, int to) {
  const int n = static_cast<int>(columns_.size());
  if (from < 0 || from >= n) return nullptr;
  // `to` is the place the column has after the move. Moving A from 0 to 2 in A B C D first leaves
  // B C D, and inserting at 2 gives B C A D, so no correction for the removed entry is needed.
  to = std::clamp(to, 0, n - 1);
  auto moved = std::move(columns_[static_cast<size_t>(from)]);
  columns_.erase(columns_.begin() + from);
  columns_.insert(columns_.begin() + to, std::move(moved));
  for (size_t k = 0; k < columns_.size(); ++k) columns_[k]->index = static_cast<int>(k);
  return columns_[static_cast<size_t>(to)].get();
}

IGridSourceColumn* CRowsetGridSource::InsertColumn(int index) {
  // Here the upper limit is the size itself, one more than in MoveColumn, so that a column can be
  // put behind the last one.
  index = std::clamp(index, 0, static_cast<int>(columns_.size()));
  columns_.insert(columns_.begin() + index, std::make_unique<CGridSourceColumn>(this, index));
  for (size_t k = 0; k < columns_.size(); ++k) columns_[k]->index = static_cast<int>(k);
  return columns_[static_cast<size_t>(index)].get();
}

IGridSourceColumn* CRowsetGridSource::AddColumn() {
  // The first column added by hand replaces the ones built from the fields; the flag is then off,
  // so the next calls append.
  if (columnsAutomatic_) columns_.clear();
  columnsAutomatic_ = false;
  columns_.push_back(std::make_unique<CGridSourceColumn>(this, static_cast<int>(columns_.size())));
  TellGridColumnCount();
  return columns_.back().get();
}

IGridSourceColumn* CRowsetGridSource::GetColumn(int index) {
  return index >= 0 && index < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(index)].get() : nullptr;
}

// Turns the grid's column number, which starts at 1, into a column. GetColumn takes a position
// from 0 instead, so number 3 is the same column as position 2. Number 0 and numbers past the end
// give null, which callers must check.
CGridSourceColumn* CRowsetGridSource::ColumnOfNumber(int column) const {
  return column >= 1 && column <= static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(column - 1)].get()
                                                                     : nullptr;
}

IGridSourceColumn* CRowsetGridSource::MarkColumnByField(const char16_t* name) {
  IGridSourceColumn* found = nullptr;
  for (auto& c : columns_) {
    // Every column's mark is written, so marks of an earlier call go away and a null or empty name
    // clears them all. Case does not matter. If several columns show the field all are marked, and
    // the first is returned.
    c->mark = name && *name && c->field && UniLstrcmpi(c->field->fieldName.c_str(), name) == 0;
    if (c->mark && !found) found = c.get();
  }
  return found;
}

int CRowsetGridSource::GetMarkedColumnIndex() {
  for (size_t k = 0; k < columns_.size(); ++k)
    if (columns_[k]->mark) return static_cast<int>(k);
  return -1;
}

void CRowsetGridSource::HeadingMouse(int column, UINT message, WPARAM keys) {
  if (CGridSourceColumn* c = ColumnOfNumber(column)) c->heading.OnHeadingMouse(message, 0, 0, keys);
}

bool CRowsetGridSource::IsEditorColumn(int column) {
  CGridSourceColumn* c = ColumnOfNumber(column);
  return c && c->editorType == 5;
}

// The button part of the open editor of `column`, if it has one.
IGridEditorButton* CRowsetGridSource::EditorButtonOf(int column) const {
  CGridSourceColumn* c = ColumnOfNumber(column);
  // Only the column whose editor was last opened qualifies, and that editor must be linked to
  // data.
  if (!c || !c->editor || column != currentColumn_ || !c->editor->IsDataLinked()) return nullptr;
  return QueryAs<IGridEditorButton>(c->editor.get(), kIidGridEditorButton);
}

void CRowsetGridSource::SetEditorButtonValue(int, int column, int, int, int, int, const CVar* value) {
  if (IGridEditorButton* button = EditorButtonOf(column)) button->ButtonClicked(value);
}

void CRowsetGridSource::SetEditorButtonState(int, int column, int value) {
  // A popup is left alone unless the rowset is in its edit or append state.
  if (!Open() || (rowset_->state != data::kStateEdit && rowset_->state != data::kStateAppend)) return;
  if (IGridEditorButton* button = EditorButtonOf(column)) button->ClosePopupEditor(value != 0);
}

void CRowsetGridSource::RefreshEditorColumns() {
  for (const auto& c : columns_) {
    if (c->editorType != 5 || !c->editor) continue;
    // Cleared before the edit ends: should ending it ask for a commit, CommitCellEdit finds the
    // current editor unmodified and stores nothing.
    c->editor->SetModified(false);
    c->editor->EndEdit();
    c->editor->ClosePopup();
  }
}

// ---- reading and painting

bool CRowsetGridSource::GetCellText(int mode, int row, int column, std::u16string* text) {
  CGridSourceColumn* c = ColumnOfNumber(column);
  if (!c) return false;
  // Row 0 is the heading, which can be read without a bound rowset; data rows start at 1.
  if (row == 0) {
    c->heading.GetValueText(text);
    return true;
  }
  if (!Bound()) return false;
  *text = c->CellText(mode, row);
  return true;
}

void CRowsetGridSource::GetCurrentCellText(int column, std::u16string* text) {
  CGridSourceColumn* c = ColumnOfNumber(column);
  if (c && Bound()) *text = c->CellText(kGridRowModeCurrent, 0);
}

// Paints one cell of the row the rowset stands on, or as the mode directs for a column without an
// editor. rowset_ is used here without a test, so callers check Bound first. The selected flag is
// a bit on top of the row mode and is masked off before CellText sees it.
void CRowsetGridSource::PaintColumnCell(CGridSourceColumn& column, int mode, HDC dc, const RECT& rect) {
  ICellEdit* editor = column.editor.get();
  if (!editor) {
    const COLORREF color = (mode & kGridRowModeSelected) && grid_ ? grid_->GetRowSelectTextColor()
                                                                  : GetSysColor(COLOR_WINDOWTEXT);
    DrawCellText(dc, column.CellText(mode & ~kGridRowModeSelected, 0), rect, color);
    return;
  }
  // A linked column has no value to show past the end of the set, so the cell is left unpainted.
  if (!column.field || rowset_->endOfSet) return;
  if ((mode & kGridRowModeSelected) && grid_) {
    // A row of the selection paints in the selection's colours.
    const COLORREF text = editor->GetCellTextColor(), back = editor->GetCellBackColor();
    if (grid_->GetListStyle())
      editor->SetCellColors(editor->GetHighlightTextColor(), editor->GetHighlightBackColor());
    else
      editor->SetCellColors(grid_->GetRowSelectTextColor(), grid_->GetRowSelectBackColor());
    editor->PaintCell(dc, rect);
    editor->SetCellColors(text, back);
    return;
  }
  editor->PaintCell(dc, rect);
}

// Null when there is no grid or when the grid is not a window; AttachGrid then makes no editors.
CWnd* CRowsetGridSource::GridWindow() const { return dynamic_cast<CWnd*>(grid_); }

ICellEdit* CRowsetGridSource::CurrentEditor() const {
  CGridSourceColumn* c = ColumnOfNumber(currentColumn_);
  return c ? c->editor.get() : nullptr;
}

void CRowsetGridSource::PaintCell(int mode, int row, int column, HDC dc, int left, int top, int right, int bottom) {
  CGridSourceColumn* c = ColumnOfNumber(column);
  if (!c) return;
  const RECT rect{left, top, right, bottom};
  if (row == 0) {
    c->heading.SuspendEditor();
    c->heading.PaintHeading(dc, rect);
    c->heading.ResumeEditor();
    return;
  }
  if (!Bound()) return;
  // Grid rows count from 1 and cache rows from 0, so grid row 1 is cache row 0. Only the find mode
  // moves the rowset; in other modes the caller has it on the row already.
  if ((mode & ~kGridRowModeSelected) == kGridRowModeFind && c->cache) c->cache->Seek(row - 1, rowset_);
  if (c->editor) c->editor->SuspendEditor();
  PaintColumnCell(*c, mode, dc, rect);
  if (c->editor) c->editor->ResumeEditor();
}

void CRowsetGridSource::PaintRow(int mode, int, const int* columns, const RECT* rects, int count, HDC dc) {
  // The rowset must stand on the row to paint, as no seek is made here.
  if (!Bound() || rowset_->endOfSet) return;
  for (int i = 0; i < count; ++i)
    if (CGridSourceColumn* c = ColumnOfNumber(columns[i])) PaintColumnCell(*c, mode, dc, rects[i]);
}

void CRowsetGridSource::PaintNewRow(const int* columns, const RECT* rects, int count, HDC dc) {
  // Unlike PaintRow this goes on past the end of the set. Columns without an editor still draw
  // their text there, while PaintColumnCell leaves out those with one.
  if (!Bound()) return;
  for (int i = 0; i < count; ++i)
    if (CGridSourceColumn* c = ColumnOfNumber(columns[i])) PaintColumnCell(*c, kGridRowModeCurrent, dc, rects[i]);
}

void CRowsetGridSource::ApplyColumnFonts(int changes) {
  if (IgnoringNotices()) return;
  for (const auto& column : columns_) {
    if (column->editor) column->editor->ApplyGridStyle(changes);
    column->heading.ApplyGridStyle(changes);
  }
}

namespace {

// The brush of a colour, none for "no colour".
HBRUSH BrushOfColour(COLORREF wanted, COLORREF* color) {
  *color = wanted;
  // The colour is handed back even when there is no brush, so the caller can tell "no colour" from
  // it.
  return wanted == kCellNoColor ? nullptr : GetCachedSolidBrush(wanted);
}

}  // namespace

// A column's cells are filled in its editor's background, so that an editor
// that does not fill its own display (a spin box) shows the row's colour.
HBRUSH CRowsetGridSource::GetCellBrush(int column, COLORREF* color) {
  CGridSourceColumn* c = ColumnOfNumber(column);
  return BrushOfColour(c && c->editor ? c->editor->GetCellBackColor() : kCellNoColor, color);
}

HBRUSH CRowsetGridSource::GetHeadingBrush(int column, COLORREF* color) {
  CGridSourceColumn* c = ColumnOfNumber(column);
  return BrushOfColour(c ? c->heading.GetCellBackColor() : kCellNoColor, color);
}

HBRUSH CRowsetGridSource::GetEditorBrush(int column) {
  CGridSourceColumn* c = ColumnOfNumber(column);
  COLORREF color = kCellNoColor;
  return BrushOfColour(c && c->editor ? c->editor->GetHighlightBackColor() : kCellNoColor, &color);
}

// ---- editing

HWND CRowsetGridSource::OpenCellEditor(int column, int row, int left, int top, int right, int bottom, CWnd* grid,
                                       int clickX, int clickY, bool, bool forwardClick) {
  CGridSourceColumn* c = ColumnOfNumber(column);
  if (!c) return nullptr;
  // Editors are made on demand, so a column added before the grid had a window gets its editor
  // here.
  if (!c->editor) c->CreateEditor();
  ICellEdit* editor = c->editor.get();
  if (editor->IsDataLinked() && Bound()) {
    try {
      // A linked editor loads its value before it is shown. A failed read is reported and the
      // editor opens all the same.
      editor->ReloadValue();
    } catch (const RuntimeError& e) {
      ReportRowsetSourceError(e);
    }
  }
  if (editor->BeginEdit(grid, left, top, right, bottom)) {
    // An editor without a data link has not been loaded above, so it gets the cell's text once the
    // edit has begun.
    if (!editor->IsDataLinked()) editor->SetValueText(c->CellText(kGridRowModeCurrent, 0));
    // A zero in either coordinate is taken to mean that no click opened the editor.
    if (clickX == 0 || clickY == 0) {
      editor->SetSelection(0, -1);
    } else if (forwardClick && editor->ForwardsClick()) {
      CWnd* window = editor->GetEditorWindow();
      POINT p{clickX, clickY};
      if (grid && window && window->hwnd) {
        // The click arrives in the grid's coordinates, but CharFromPoint and the mouse message
        // need the editor window's. The button press is sent on so the editor acts on the click
        // that opened it.
        MapWindowPoints(grid->hwnd, window->hwnd, &p, 1);
        const int n = editor->CharFromPoint(p.x, p.y);
        editor->SetSelection(n, n);
        window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
      }
    }
    // Set only once the edit has begun: CurrentEditor and EditorButtonOf go by this column, so a
    // failed start must not turn them to another editor.
    currentColumn_ = column;
    currentEditRow_ = row;
  }
  CWnd* window = editor->GetEditorWindow();
  return window ? window->hwnd : nullptr;
}

bool CRowsetGridSource::EditIsModified() const {
  ICellEdit* editor = CurrentEditor();
  return editor && editor->IsModified();
}

// Tries to store the open edit. It gives 0 when no editor is open or nothing was changed, and
// kGridEditRefused when the value fails validation or the rowset raises an error. Notify uses the
// refusal to hold back the rowset's action.
int CRowsetGridSource::CommitCellEdit() {
  ICellEdit* editor = CurrentEditor();
  if (!editor || !editor->IsModified()) return 0;
  if (!Bound()) return 1;
  // The refusal's message takes the focus from the editor, which asks for
  // a commit again: that one waits for the first.
  if (committing_) return kGridEditRefused;
  GridFlagGuard<bool> committing(committing_, true);
  try {
    const bool accepted = editor->ValidateValue();
    // Comes before the refusal returns, so the editor is told of the focus change whether or not
    // its value was accepted.
    if (grid_ && grid_->InFocusChange()) editor->SetValidating(true);
    if (!accepted) return kGridEditRefused;
    CVar value;
    value.MakeEmpty();
    editor->GetValue(value);
    value.Release();
    if (rowset_->endOfSet) App().MessageBox(ResourceString(10065), u"", kMbIconExclamation);
  } catch (const RuntimeError& e) {
    // A write the rowset refused is no stored value: the edit stays open
    // and the user is told.
    ReportRowsetSourceError(e);
    return kGridEditRefused;
  }
  // Reached only without a refusal. After a refusal the modified flag stays set, so the next
  // commit tries the same edit again.
  editor->SetModified(false);
  return 1;
}

int CRowsetGridSource::CancelCellEdit() {
  if (ICellEdit* editor = CurrentEditor()) {
    // With the flag off, a commit asked for while the edit ends has nothing to store.
    editor->SetModified(false);
    editor->EndEdit();
  }
  return 0;
}

void CRowsetGridSource::MoveCellEditor(const RECT& cell) {
  if (ICellEdit* editor = CurrentEditor()) editor->SetEditorRect(cell.left, cell.top, cell.right, cell.bottom);
}

void CRowsetGridSource::RefreshCellEditor() {
  CGridSourceColumn* c = ColumnOfNumber(currentColumn_);
  // Without a field or a current row there is nothing to reload, and the editor keeps what it
  // shows.
  if (!c || !c->editor || !c->field || !Open() || rowset_->endOfSet) return;
  try {
    c->editor->ReloadValue();
  } catch (const RuntimeError& e) {
    ReportRowsetSourceError(e);
  }
}

// ---- rows

bool CRowsetGridSource::HasCurrentRow() { return Open() && !rowset_->endOfSet; }

bool CRowsetGridSource::GetCurrentRowNumber(int* row) {
  if (!HasCurrentRow()) return false;
  const int32_t n = rowset_->StatusRecordNumber();
  // A number of 0 or less means no usable row number, and `*row` is left as it was.
  if (n <= 0) return false;
  *row = n;
  return true;
}

bool CRowsetGridSource::GetRowCount(int* count) {
  // Only a count that needs no walk, in the table's own order, where row
  // numbers are record numbers: otherwise the grid scrolls without one.
  // The engine's exact count reads every record's deleted mark, so it is
  // kept until a notice says rows may have come or gone.
  if (!Open() || !rowset_->Native() || !rowset_->indexName.empty()) return false;
  // A negative cache means "not known". A count that comes back negative is asked for again next
  // time, while 0 is kept, though it still answers false below.
  if (countCache_ < 0) countCache_ = rowset_->Native()->CountWithoutWalk();
  if (countCache_ <= 0) return false;
  *count = countCache_;
  return true;
}

// The rowset has one flag for standing off the set, whichever end it left by, so both questions
// test the same thing. A source that is not open counts as being at both ends.
bool CRowsetGridSource::IsAtEnd() { return !Open() || rowset_->endOfSet; }
bool CRowsetGridSource::IsAtStart() { return !Open() || rowset_->endOfSet; }
bool CRowsetGridSource::IsRowModified() { return Open() && rowset_->modified; }
bool CRowsetGridSource::IsActive() { return Open(); }

// Runs a row action by name. A routine of that name on the rowset's object goes first and takes
// the place of the built-in action; otherwise the name picks one. Any name but beginAppend and
// abandon falls through to Save, so callers must pass one of the three.
bool CRowsetGridSource::CallRowMethod(const char16_t* name) {
  if (!Bound()) return false;
  countCache_ = -1;  // a row may come or go
  const int32_t nameId = NameTableInternSz(name);
  if (rowset_->dispatch && HasRoutineMember(rowset_->dispatch, nameId)) {
    CVar result;
    result.MakeEmpty();
    CallMember(rowset_->dispatch, nameId, true, 0, nullptr, result);
    // Only a logical false means no. A routine that returns a number, a string or logical true has
    // agreed.
    const bool answer = !(result.type == kTypeLogical && result.Int() == 0);
    result.Release();
    return answer;
  }
  const std::u16string_view which(name);
  if (which == u"beginAppend") return rowset_->BeginAppend();
  if (which == u"abandon") return rowset_->Abandon();
  return rowset_->Save();
}

void CRowsetGridSource::AppendRow() { CallRowMethod(u"beginAppend"); }

void CRowsetGridSource::AbandonRow() {
  // Cleared before the call: an abandoned notice sent during it then makes EndMode repaint the
  // current row instead of calling EndAppendRow.
  modeFlags_ &= ~kAppending;
  CallRowMethod(u"abandon");
}

void CRowsetGridSource::SaveRow() {
  // Cleared first for the same reason: EndMode then does not resync the grid on the saved notice.
  modeFlags_ &= ~kAppending;
  CallRowMethod(u"save");
}

int CRowsetGridSource::GetColumnWidth(int column) {
  // Column 0 is none of the source's columns and has a fixed width. Unknown columns, and all
  // others while nothing is bound, get 100.
  if (column == 0) return 20;
  if (!Bound()) return 100;
  CGridSourceColumn* c = ColumnOfNumber(column);
  return c ? c->width : 100;
}

// For a single step the result says whether the rowset still stands on a row. The jumps to the
// first and last row give false though the move was made, so that answer is no sign of failure.
bool CRowsetGridSource::MoveRow(int direction) {
  if (!Open()) return false;
  switch (direction) {
    case kGridMoveNext: rowset_->Next(1); return !rowset_->endOfSet;
    case kGridMovePrevious: rowset_->Next(-1); return !rowset_->endOfSet;
    case kGridMoveFirst: rowset_->First(); return false;
    case kGridMoveLast: rowset_->Last(); return false;
    default: return false;
  }
}

bool CRowsetGridSource::GoToRowNumber(int row) {
  // With nothing bound there is no row to miss, and the answer is true.
  if (!Bound()) return true;
  try {
    return rowset_->Goto(row) && !rowset_->endOfSet;
  } catch (const RuntimeError& e) {
    ReportRowsetSourceError(e);
    return false;
  }
}

GridBookmark CRowsetGridSource::GetBookmark() {
  if (!Open()) return nullptr;
  auto mark = std::make_unique<CDbBookmark>();
  if (!data::TakeRowsetMark(rowset_, *mark)) return nullptr;
  ++liveBookmarks_;
  // The caller owns the bookmark from here on and gives it back through FreeBookmark, which keeps
  // liveBookmarks_ in step.
  return mark.release();
}

bool CRowsetGridSource::GoToBookmark(GridBookmark bookmark) {
  if (!bookmark || !Open()) return false;
  try {
    return data::GoToRowsetMark(rowset_, *MarkOf(bookmark));
  } catch (const RuntimeError& e) {
    ReportRowsetSourceError(e);
    return false;
  }
}

bool CRowsetGridSource::BookmarksEqual(GridBookmark a, GridBookmark b) {
  if (!a || !b || !Open() || !rowset_->Native()) return false;
  return rowset_->Native()->CompareBookmarks(*MarkOf(a), MarkOf(b)) == 0;
}

void CRowsetGridSource::FreeBookmark(GridBookmark bookmark) {
  // Null is allowed, since CollectBookmarks leaves null entries in its lists.
  if (!bookmark) return;
  --liveBookmarks_;
  delete MarkOf(bookmark);
}

bool CRowsetGridSource::IsAtFirstRow() {
  // Without a native side neither end is reported, and a navigated notice with count 0 then just
  // refreshes the current row.
  return HasCurrentRow() && rowset_->Native() && !rowset_->Native()->HasNeighbour(-1);
}

bool CRowsetGridSource::IsAtLastRow() {
  return HasCurrentRow() && rowset_->Native() && !rowset_->Native()->HasNeighbour(1);
}

bool CRowsetGridSource::IsAtSavedRow() {
  if (!Open() || !rowset_->Native()) return false;
  // No saved row means BeginBatch could not take a bookmark. The place is then the same only if
  // the rowset stood past the end at that time and does so now.
  if (!savedRow_) return savedAtEnd_ && rowset_->endOfSet;
  if (rowset_->endOfSet) return false;
  // Null in place of the second bookmark compares with the row the rowset stands on now.
  return rowset_->Native()->CompareBookmarks(*savedRow_, nullptr) == 0;
}

bool CRowsetGridSource::OrderChangedSince(GridBookmark bookmark) {
  if (!Open()) return false;
  if (!bookmark) return true;
  const CDbBookmark& mark = *MarkOf(bookmark);
  const std::u16string& now = rowset_->indexName;
  // A bookmark taken under index NAME still fits when the index is now called name, but not under
  // another index or none. One taken without an index stops fitting as soon as there is one.
  if (mark.ordered) return now.empty() || UniLstrcmpi(now.c_str(), mark.indexName.c_str()) != 0;
  return !now.empty();
}

// ---- batches

void CRowsetGridSource::BeginBatch() {
  if (!Open()) {
    // An empty batch still pairs with its EndBatch.
    noticeStack_.push_back((modeFlags_ & kIgnoreNotices) != 0);
    modeFlags_ |= kIgnoreNotices;
    ++batchDepth_;
    // Tells the matching EndBatch that nothing was suspended, so it leaves editors and events
    // alone even if the rowset has opened meanwhile.
    batchKinds_.push_back(false);
    return;
  }
  for (auto& c : columns_)
    if (c->editor) c->editor->SuspendEditor();
  PushIgnore();
  ++batchDepth_;
  batchKinds_.push_back(true);
  // A batch inside another keeps the position the outer one saved and does not suspend the events
  // again.
  if (batchDepth_ > 1 && suspendedRowset_) return;
  auto mark = std::make_unique<CDbBookmark>();
  // Noted apart from the bookmark, because a rowset past its last row may have no row to take one
  // of.
  savedAtEnd_ = rowset_->endOfSet;
  savedRow_ = data::TakeRowsetMark(rowset_, *mark) ? std::move(mark) : nullptr;
  if (HasLinkedDetails() && grid_) {
    GridRowsetList* list = grid_->GetDetailRowsets();
    // The list belongs to the grid and is filled just once. The old bookmarks are freed first, as
    // savedDetails_ holds bare pointers that would otherwise be lost.
    if (list->empty()) CollectDetailRowsets(list);
    FreeBookmarks(&savedDetails_);
    CollectBookmarks(*list, &savedDetails_);
  }
  rowset_->SuspendEvents();
  suspendedRowset_ = rowset_;
}

void CRowsetGridSource::EndBatch() {
  if (batchDepth_ <= 0) return;
  --batchDepth_;
  const bool effective = batchKinds_.back();
  batchKinds_.pop_back();
  if (effective && batchDepth_ == 0 && suspendedRowset_) {
    // Emptied before the events resume, so a batch begun by something they set off saves its
    // position and suspends afresh.
    CRowset* rowset = std::exchange(suspendedRowset_, nullptr);
    try {
      // A rowset that stood past its last row goes back there.
      if (savedAtEnd_ && !rowset->endOfSet && rowset->IsOpen()) {
        // One step beyond the last row is the end of the set. Both moves come before ResumeEvents,
        // while events are still held back.
        rowset->Last();
        rowset->Next(1);
      }
      rowset->ResumeEvents(true);
    } catch (const RuntimeError& e) {
      ReportRowsetSourceError(e);
    }
  }
  // Notices sent while the events resumed above are still ignored. Notify nevertheless drops the
  // cached count for them and still handles a detach.
  PopIgnore();
  if (effective)
    for (auto& c : columns_)
      if (c->editor) c->editor->ResumeEditor();
}

// ---- details

bool CRowsetGridSource::HasWorkArea() { return rowset_ && rowset_->workArea != data::kNoWorkArea; }

bool CRowsetGridSource::HasLinkedDetails() { return rowset_ && !rowset_->Details().empty(); }

void CRowsetGridSource::CollectDetailRowsets(GridRowsetList* list) {
  if (!rowset_) return;
  std::vector<CRowset*> details;
  rowset_->CollectDetails(details);
  // The entries are bare pointers; no reference is taken here.
  for (CRowset* d : details) list->push_back(static_cast<CSupports*>(d));
}

namespace {
CRowset* DetailOf(ISupports* entry) { return entry ? data::RowsetOf(entry) : nullptr; }
}  // namespace

void CRowsetGridSource::CollectBookmarks(const GridRowsetList& rowsets, GridBookmarkList* bookmarks) {
  for (ISupports* entry : rowsets) {
    auto mark = std::make_unique<CDbBookmark>();
    const bool taken = data::TakeRowsetMark(DetailOf(entry), *mark);
    if (taken) ++liveBookmarks_;
    // A failed bookmark still gets a null entry, so that entry k belongs to rowset k.
    // RestoreDetailPositions and DetailRowsEqual depend on that pairing.
    bookmarks->push_back(taken ? mark.release() : nullptr);
  }
}

void CRowsetGridSource::RestoreDetailPositions(const GridRowsetList& rowsets, const GridBookmarkList& bookmarks) {
  for (size_t k = 0; k < rowsets.size() && k < bookmarks.size(); ++k) {
    CRowset* detail = DetailOf(rowsets[k]);
    if (!detail || !bookmarks[k]) continue;
    // Caught inside the loop, so one detail that cannot go back does not keep the rest from their
    // rows.
    try {
      data::GoToRowsetMark(detail, *MarkOf(bookmarks[k]));
    } catch (const RuntimeError& e) {
      ReportRowsetSourceError(e);
    }
  }
}

void CRowsetGridSource::FreeBookmarks(GridBookmarkList* bookmarks) {
  for (GridBookmark b : *bookmarks) FreeBookmark(b);
  bookmarks->clear();
}

bool CRowsetGridSource::DetailRowEquals(ISupports* rowset, GridBookmark a, GridBookmark b) {
  CRowset* detail = DetailOf(rowset);
  if (!detail || !detail->Native() || !a) return false;
  // A null `b` stands for the row the detail is on now; a null `a` has already answered false.
  return detail->Native()->CompareBookmarks(*MarkOf(a), b ? MarkOf(b) : nullptr) == 0;
}

bool CRowsetGridSource::DetailRowsEqual(const GridRowsetList& rowsets, const GridBookmarkList& a,
                                        const GridBookmarkList& b) {
  // A missing or null bookmark in `a` counts as a difference, and so does a list that is too
  // short. With no rowsets at all the answer is true.
  for (size_t k = 0; k < rowsets.size(); ++k)
    if (k >= a.size() || k >= b.size() || !DetailRowEquals(rowsets[k], a[k], b[k])) return false;
  return true;
}

// ---- notices

bool CRowsetGridSource::Notify(ISupports*, int event, int, int count) {
  // A notice of anything but a move may change the number of rows (the
  // requests before an action change nothing yet).
  if (event > data::kActionApplyFilter && event != data::kNoticeNavigated && event != data::kNoticeLocated && event != data::kNoticeEdited &&
      event != data::kNoticeDetailNavigation)
    countCache_ = -1;
  // Handled before the check for ignored notices below: the pointer to the rowset has to go even
  // in the middle of a batch.
  if (event == data::kNoticeDetach) {
    // The rowset goes: nothing of it stays behind, not even this source in
    // its notify list.
    if (rowset_) rowset_->Unadvise(&notifiee_);
    // Cleared before the grid is called, so anything it asks while dropping its rows finds the
    // source not open. FreeBookmark needs no rowset and still works.
    rowset_ = nullptr;
    savedRow_.reset();
    FreeBookmarks(&savedDetails_);
    // The grid gives its bookmarks back and shows no rows.
    if (grid_) {
      grid_->DropRowState();
      grid_->SetColumnCount(-1);
    }
    if (ISupports* old = std::exchange(rowsetObject_, nullptr)) old->Release();
    columns_.clear();
    return true;
  }
  if (!rowset_ || IgnoringNotices() || !grid_) return true;
  IgnoreNotices handling(*this);
  // These events ask leave before an action, and false stops it. The open edit is committed first:
  // a refused value holds back the action, except that an append goes ahead anyway. An abandon
  // commits nothing, since the edit is to be thrown away.
  if (event <= data::kActionApplyFilter) {
    if (event == data::kActionAbandon) return true;
    const int committed = CommitCellEdit();
    if (event == data::kActionAppend) return true;
    return committed != kGridEditRefused;
  }
  // Closing skips EndMode, whose calls refresh or resync rows that a closed rowset can no longer
  // give. HandleNotice drops the grid's rows instead.
  if (event != data::kNoticeClosed) EndMode(event);
  HandleNotice(event, count);
  return true;
}

// Finishes the mode an earlier notice started, before HandleNotice deals with the new one. An
// append lasts through refresh and appended notices. Filter and locate modes end here, so one that
// HandleNotice sets lasts until the next notice to get this far.
void CRowsetGridSource::EndMode(int event) {
  if (modeFlags_ & kAppending) {
    if (event == data::kNoticeAbandoned) {
      modeFlags_ &= ~kAppending;
      grid_->EndAppendRow();
    } else if (event != data::kNoticeRefresh && event != data::kNoticeAppended) {
      // The flag stays up during the resync and is cleared after it; the argument tells the grid
      // whether the new row was saved.
      grid_->ResyncToSource(event == data::kNoticeSaved);
      modeFlags_ &= ~kAppending;
    }
  } else if (event == data::kNoticeAbandoned) {
    grid_->RepaintCurrentRow();
  } else if (modeFlags_ & (kFilterMode | kLocateMode)) {
    grid_->RefreshCurrentRow();
  }
  modeFlags_ &= ~(kFilterMode | kLocateMode);
}

// Turns a notice into calls on the grid. Notify has checked grid_ and rowset_, which are used here
// without a test.
int CRowsetGridSource::HandleNotice(int event, int count) {
  switch (event) {
    case data::kNoticeOpened:
      grid_->SetCellChangePending(true);
      // Set first, since Open answers false until then and the relayout below reads through it.
      // Columns are built before RebindColumns so that new ones get caches too.
      rowsetOpen_ = true;
      if (columns_.empty()) BuildColumnsFromFields();
      RebindColumns();
      grid_->RelayoutAndRefocus();
      break;
    case data::kNoticeClosed:
      rowsetOpen_ = false;
      grid_->DropRowState();
      break;
    case data::kNoticeAppended:
      grid_->SetCellChangePending(true);
      modeFlags_ |= kAppending;
      modeFlags_ &= ~(kBackStopped | kForwardStopped);
      grid_->BeginAppendRow();
      break;
    case data::kNoticeNavigated:
      grid_->SetCellChangePending(true);
      if (count == 1 || count == -1) {
        // A step off the end leaves the grid's row where it was. From the last row, count 1 ends
        // past the set and sets kForwardStopped; count -1 then comes back to that same row, so the
        // flag is cleared and RowMovedUp is not called.
        const int stopped = count == 1 ? kForwardStopped : kBackStopped;
        const int other = count == 1 ? kBackStopped : kForwardStopped;
        if (rowset_->endOfSet) {
          modeFlags_ |= stopped;
        } else if (modeFlags_ & other) {
          modeFlags_ &= ~other;  // the step back from the end of the set
        } else if (count == 1) {
          grid_->RowMovedDown();
        } else {
          grid_->RowMovedUp();
        }
      } else if (count > 1) {
        modeFlags_ &= ~kForwardStopped;
        grid_->RefreshCurrentRow();
      } else if (count < -1) {
        if (rowset_->endOfSet) {
          modeFlags_ |= kBackStopped;
        } else {
          // The direction holds just for this refresh and is set back to 0 after it.
          grid_->SetMoveDirection(-1);
          modeFlags_ &= ~kForwardStopped;
          grid_->RefreshCurrentRow();
          grid_->SetMoveDirection(0);
        }
      } else if (IsAtFirstRow()) {
        // A count of 0 gives no direction, so the place decides. In a set of one row both tests
        // would hold, and this one wins.
        modeFlags_ &= ~(kBackStopped | kForwardStopped);
        grid_->ReloadFromSource();
      } else if (IsAtLastRow()) {
        modeFlags_ &= ~(kBackStopped | kForwardStopped);
        grid_->RefreshRows();
      } else {
        modeFlags_ &= ~kForwardStopped;
        grid_->RefreshCurrentRow();
      }
      break;
    case data::kNoticeSaved:
      if (ICellEdit* editor = CurrentEditor()) editor->SetModified(false);
      grid_->RepaintCurrentRow();
      modeFlags_ &= ~kAppending;
      break;
    case data::kNoticeLocated:
      modeFlags_ |= kLocateMode;
      grid_->RepaintCurrentRow();
      break;
    case data::kNoticeFiltered:
      modeFlags_ |= kFilterMode;
      grid_->RepaintCurrentRow();
      break;
    case data::kNoticeFilterCleared:
      grid_->ReloadRows();
      break;
    case data::kNoticeSetChanged:
    case data::kNoticeRefresh:
      // A reload is put off while a row is being appended, as the grid still shows the new row.
      if (!(modeFlags_ & kAppending)) grid_->ReloadRows();
      break;
    case data::kNoticeDetailNavigation:
      grid_->ReloadDetails();
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace vorn
