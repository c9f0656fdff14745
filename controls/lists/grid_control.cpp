/*
 * Implements the grid control that forms place and programs drive: a window that shows a rowset's
 * rows, edits their cells and answers property calls. Most property methods take a value and a
 * `set` flag, store the value when `set` is true, and answer the value now in force. What the
 * form's author chose is kept in the control's own members, apart from the base grid's working
 * state, because editing is held back until the form runs and a frozen column's name may arrive
 * before the columns do. Columns live in the grid source, while a separate array holds the objects
 * that programs see for them. Colour and font changes reach the columns through the source's
 * ApplyColumnFonts, and focus messages decide when an edit is committed and which events fire.
 */
#include "controls/lists/grid_control.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <type_traits>

#include "controls/fonts/default_fonts.h"
#include "controls/fonts/font_object.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/array_object.h"
#include "data/objects/field_object.h"
#include "data/objects/rowset_object.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_colors.h"
#include "forms/core/control_input.h"
#include "forms/core/form_interfaces.h"
#include "forms/core/form_window_base.h"
#include "forms/core/metrics.h"
#include "forms/services/inspector.h"
#include "grid/column_objects.h"
#include "grid/rowset_grid_source.h"
#include "host/framework/command_ids.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr DWORD kGridStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP;
// A cell editor's control changed its font.
constexpr UINT kMessageEditorFontChanged = 0x0FC2;
// The form designer's question after a selection click; this answer says
// the grid put what was clicked into the inspector itself.
constexpr UINT kMessageDesignClick = 0x0FC3;
// InspectClickedColumn has to succeed for this answer to be given; otherwise the question is
// answered with 0.
constexpr LRESULT kAnswerKeepInspector = 56;
constexpr unsigned kFontDialogTitle = 30061;

// A text that does not parse as a colour gives the system's window colour, so the caller gets a
// usable colour and no error from here.
COLORREF ColorOfName(std::u16string_view text) {
  const std::optional<uint32_t> color = ParseColorName(text, true);
  return color ? static_cast<COLORREF>(*color) : GetSysColor(COLOR_WINDOW);
}

}  // namespace

// The factory hands back a new grid for the container and name id; the constructor does the rest,
// including tying the control to this same class info.
const ControlClassInfo kGridInfo = {
    u"Grid", u"GRID::GRID", kKindGrid,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanGrid(container, nameId);
    },
};

CPellanGrid::CPellanGrid(IControlContainer* container, int32_t nameId)
    : CPellanGrid(container, nameId, kGridInfo, u"BGrid", kClassGrid) {}

// The class info, window class and language class are parameters, so another kind of grid can
// reuse this whole setup. languageClass_ is set in the initialiser list because GetLanguageObject
// reads it further down in this body.
CPellanGrid::CPellanGrid(IControlContainer* container, int32_t nameId, const ControlClassInfo& info,
                         const char16_t* windowClass, int languageClass)
    : CPellanPanelObject(container, this), languageClass_(languageClass) {
  kind_ = info.kind;
  className = windowClass;
  style = kGridStyle;
  exStyle = WS_EX_CLIENTEDGE;
  registerClassName = info.className;
  ConstructControl(this, container, nameId, info);
  SetText(u"");
  // One character unit high, kept in the form's metric cut to whole units.
  const int pixels = container ? container->CharUnitHeight() : 25;
  // The row height is set in pixels, while cellHeight_ holds the same height in the form's metric
  // for CellHeight to answer. Without a container the row is 25 pixels high and the property reads
  // 1.
  SetRowHeight(pixels);
  cellHeightMetric_ = container ? container->Metric() : 0;
  cellHeight_ = container ? std::trunc(container->ConvertY(kMetricChars, cellHeightMetric_, 1.0)) : 1.0;
  SetDefaultSize();
  // The language object comes first because both the source and the column array are made with it.
  ISupports* object = GetLanguageObject();
  source_ = NewRowsetGridSource(object);
  AttachSource(source_, 3, 1, 1, 1);
  // The setting is remembered before editing is switched off for a form under design. Taken after
  // that line, it would record the temporary false as the author's choice, and the running form
  // would not be editable.
  allowEditingSet_ = GetAllowEditing();
  if (!FormIsRunning()) CGrid::SetAllowEditing(false);
  columnsObject_ = NewColumnObjectArray(object);
  // The default colours go through the property methods, so the stored text and the colour in use
  // agree from the start. They come after the source is attached because some of them also apply
  // the change to its columns.
  BgColor(u"gray", true);
  ColorNormal(u"WindowText/Window", true);
  ColorHighLight(u"", true);
  HeadingColorNormal(u"WindowText/BtnFace", true);
  ColorRowSelect(u"HighLightText/HighLight", true);
}

// The order matters: the window goes first, then the bookmarks, then the column array, and the
// source last, since the others may still refer to it. destroying_ is set before anything else so
// that a Release coming back from one of these parts cannot start a second destruction.
CPellanGrid::~CPellanGrid() {
  destroying_ = true;
  printJob_.reset();
  if (hwnd) DestroyWindow();
  // Every bookmark goes back while the source still stands.
  ReleaseRowBookmarks();
  topBookmark.Reset();
  bottomBookmark.Reset();
  topDetails.Reset();
  bottomDetails.Reset();
  if (source_) {
    // The saved detail bookmarks belong to the source, so it frees them itself, before its list of
    // detail rowsets is cleared.
    if (GridBookmarkList* saved = source_->GetSavedDetailBookmarks()) source_->FreeBookmarks(saved);
    source_->ClearList(&detailRowsets);
  }
  // The exchange empties the member before Release runs, so code called back during the release
  // finds null and not a pointer to an object on its way out.
  if (columnsObject_) std::exchange(columnsObject_, nullptr)->Release();
  if (source_) std::exchange(source_, nullptr)->Release();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

uint32_t CPellanGrid::Release() {
  // Releases made while the control's parts go do nothing.
  if (destroying_) return 1;
  // Outside destruction the panel object's own counting applies unchanged.
  return CPellanPanelObject::Release();
}

// The grid, its properties and both font property sets are answered by this same object. The
// source is a separate object and is answered only while it exists.
ISupports* CPellanGrid::QueryInterface(int id) {
  switch (id) {
    case kIidGrid:
    case kIidGridProps:
    case kIidGridFontProps:
    case kIidHeadingFontProps:
      return static_cast<CPellanPanelObject*>(this);
    case kIidGridSource:
      return source_ ? static_cast<CSupports*>(source_) : nullptr;
    case kIidControlClipEdit: {
      // The form's edit commands reach the current column's editor, while
      // cells are edited rather than rows selected.
      if (!allowEditingSet_ || rowSelect || multiSelect || !source_) return nullptr;
      // The current column number counts from 1 and the source's columns from 0. The max keeps a
      // number of 0 from turning into a huge index when it is converted to size_t: 0 and 1 both
      // ask for column 0, and 3 asks for column 2.
      CGridSourceColumn* column =
          source_->Column(static_cast<size_t>(std::max(0, GetCurrentColumnNumber() - 1)));
      ICellEdit* editor = column ? column->GetCellEditor() : nullptr;
      CWnd* window = editor ? editor->GetEditorWindow() : nullptr;
      return window ? QueryWndInterface(window, kIidControlClipEdit) : nullptr;
    }
    default:
      return CPellanPanelObject::QueryInterface(id);
  }
}

ISupports* CPellanGrid::GetLanguageObject() { return MakeLanguageObject(languageClass_); }

// Whatever border the panel object chose, the plain line is taken off and the sunken client edge
// put back, so the grid keeps its one kind of frame. The answer is still the panel object's.
uint32_t CPellanGrid::ApplyBorderStyleBits() {
  const uint32_t answer = CPellanPanelObject::ApplyBorderStyleBits();
  style &= ~WS_BORDER;
  exStyle |= WS_EX_CLIENTEDGE;
  return answer;
}

// Twelve character units wide and four high, measured from the current left and top corner: with
// units of 8 by 20 pixels the grid is 96 by 80. Without a container the rectangle stays as it was.
void CPellanGrid::SetDefaultSize() {
  IControlContainer* container = Container();
  if (!container) return;
  pixelRect_.right = pixelRect_.left + 12 * container->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + 4 * container->CharUnitHeight();
}

// Can be called again on a grid that already has its window: the editing flag is then brought up
// to date and nothing else happens.
void CPellanGrid::CreateWindowIfNeeded() {
  // Editing reaches the grid only while its form runs.
  CGrid::SetAllowEditing(FormIsRunning() && allowEditingSet_);
  if (hwnd) return;
  CPellanPanelObject::CreateWindowIfNeeded();
  if (!hwnd) return;
  // The frozen column applies to the new window; a name that marks no
  // column (the columns came after it) is let go quietly.
  if (!frozenColumn_.empty() && source_ && !source_->MarkColumnByField(frozenColumn_.c_str()) &&
      source_->ColumnCount() > 0)
    frozenColumn_.clear();
  // Freezing is switched by whether a name is left after the check above. While the source has no
  // columns yet, the name is kept and freezing stays on.
  SetFrozenColumn(!frozenColumn_.empty());
  Invalidate(true);
}

// Does nothing until the window is there and ready, so a caller may ask for it at any time.
void CPellanGrid::Relayout() {
  if (!hwnd || !windowReady) return;
  RelayoutAndRepaint(true);
}

// The grid's own window and any window below it count as inside, including a cell editor. The
// focus handling relies on this to tell a move between cells from leaving the control.
bool CPellanGrid::InsideGrid(HWND window) const {
  return window && hwnd && (window == hwnd || IsChild(hwnd, window));
}

// Events reach the language object only while the form runs. A code other than 4, 5 or 46 is
// dropped.
void CPellanGrid::FireOwnEvent(int event) {
  ISupports* object = LanguageObject();
  if (!object || !FormIsRunning()) return;
  switch (event) {
    case 4: FireEvent4(object); break;
    case 5: FireEvent5(object); break;
    case 46: FireEvent(object, 46, {}); break;
    default: break;
  }
}

LRESULT CPellanGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Undo, cut, copy and paste go to the open editor's window. They count as handled even when no
    // cell is being edited, so they do not travel on to the base grid.
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      if (id == kEditUndo || id == kEditCut || id == kEditCopy || id == kEditPaste) {
        if (allowEditingSet_ && !SelectMode() && Editing() && EditorWindow())
          ::vorn::SendMessageW(EditorWindow(), WM_COMMAND, wParam, 0);
        return 0;
      }
      break;
    }
    case WM_SETFOCUS: {
      // A focus that had no window to come from (the editor's window went
      // while a key or click moved the cell) never left the grid.
      HWND previous = reinterpret_cast<HWND>(wParam);
      // A null previous window, or one that no longer exists, is not taken as coming from outside.
      // Event 4 would otherwise fire again on a mere move between cells.
      const bool fromOutside = previous && IsWindow(previous) && !InsideGrid(previous);
      // An editor that was already open before the grid first got the focus is announced now,
      // once. The flag is cleared before the call so that a focus change caused by the event does
      // not repeat it.
      if (firstFocusPending && FormIsRunning()) {
        firstFocusPending = false;
        if (Editing()) OnCellEditorShown();
      }
      // The base procedure may pass the focus on to the cell editor, so the question of who has it
      // can only be asked after this call.
      const LRESULT result = CGrid::WindowProc(message, wParam, lParam);
      // The editor took the focus over: the grid's own procedure stays
      // silent then, and the grid says it got the focus.
      HWND focus = ::vorn::GetFocus();
      if (fromOutside && focus && focus != hwnd && InsideGrid(focus)) FireOwnEvent(4);
      return result;
    }
    // Event 4 on activation and 5 on deactivation; the message then still goes to the base grid
    // for its usual handling.
    case WM_NCACTIVATE:
      FireOwnEvent(wParam ? 4 : 5);
      break;
    case WM_LBUTTONDOWN:
      // While the form is designed a click selects nothing yet.
      if (!FormIsRunning()) return 0;
      break;
    // Only a form under design can answer that the inspector was filled; a running form gets 0
    // without a look at the click.
    case kMessageDesignClick:
      return !FormIsRunning() && InspectClickedColumn() ? kAnswerKeepInspector : 0;
    case kMessageEditorFontChanged:
      RelayoutAndRepaint(true);
      return 0;
    // Sent for a child window, so only a focus coming from a window outside the grid counts as the
    // grid getting it. Going from one cell editor to another fires nothing.
    case kMessageChildGotFocus: {
      HWND previous = reinterpret_cast<HWND>(wParam);
      if (previous && IsWindow(previous) && !InsideGrid(previous)) FireOwnEvent(4);
      return 0;
    }
    case kMessageChildLostFocus: {
      HWND next = reinterpret_cast<HWND>(wParam);
      // A message box a commit shows takes the focus: no second commit.
      if (focusChangeDepth > 0) return 0;
      // The depth stays raised until the guard goes out of scope, which covers the commit and the
      // events after it. A further focus loss in that time meets the check above and returns at
      // once.
      GridFlagGuard<int> depth(focusChangeDepth, focusChangeDepth + 1);
      // Nothing is committed when the focus goes to no window or stays inside the grid. On a real
      // departure the cell is committed first, then the editor's own lost-focus event fires, then
      // the grid's.
      if (next && !InsideGrid(next)) {
        CommitCellEdit();
        OnCellEditEnded();
        FireOwnEvent(5);
      }
      return 0;
    }
    default: break;
  }
  return CGrid::WindowProc(message, wParam, lParam);
}

// A design click on a column that a GridColumn object stands for shows
// that object in the shown inspector, in place of the grid.
bool CPellanGrid::InspectClickedColumn() {
  // False at any stage means the designer goes on as usual, for instance when the inspector is
  // hidden, the click misses the data columns or the column has no object.
  if (!hwnd || !source || !InspectorShown()) return false;
  POINT p{};
  ::vorn::GetCursorPos(&p);
  ::vorn::ScreenToClient(hwnd, &p);
  // Cells and headings both count. The column must lie at or after the first data column, which
  // leaves out the ones before it, and the laid-out column's 1-based source number is turned into
  // the source's 0-based index.
  const Hit hit = HitTest(p.x, p.y);
  if ((hit.zone != HitZone::Cell && hit.zone != HitZone::Heading) || hit.column < FirstDataColumn() ||
      hit.column >= static_cast<int>(Columns().size()))
    return false;
  IGridSourceColumn* column = source->GetColumn(Columns()[static_cast<size_t>(hit.column)]->sourceColumn - 1);
  ISupports* object = column ? column->GetColumnObject() : nullptr;
  IPropertiesTool* tool = object ? GetPropertiesTool() : nullptr;
  if (!tool) return false;
  tool->InspectFor(object, dynamic_cast<IDesignSurface*>(FormWindow()), 1);
  return true;
}

// ---- hooks

void CPellanGrid::TabToCell() {
  // With cuaTab_ on, Tab leaves the grid for the next control, or the previous one while Shift is
  // held, and the cell does not move. With it off, the base grid's Tab moves between cells.
  if (cuaTab_) {
    FocusNext(this, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return;
  }
  CGrid::TabToCell();
}

// The editor controls are of the column classes, whose onGotFocus and
// onLostFocus are the grid's to fire (6 and 7) as an editor opens on a cell
// and closes.
void CPellanGrid::OnCellEditorShown() {
  // Nothing fires while the form is designed or without a source, nor for a column that has no
  // editor control.
  if (!FormIsRunning() || !source_) return;
  if (CGridSourceColumn* column = source_->Column(static_cast<size_t>(std::max(0, GetCurrentColumnNumber() - 1))))
    if (ISupports* editor = column->GetEditorControl()) FireEvent6(editor);
}

void CPellanGrid::OnCellEditEnded() {
  // Unlike the opening event, this one also needs a rowset, so closing an editor after the data
  // link has gone fires nothing.
  if (!FormIsRunning() || !source_ || !source_->GetRowset()) return;
  if (CGridSourceColumn* column = source_->Column(static_cast<size_t>(std::max(0, GetCurrentColumnNumber() - 1))))
    if (ISupports* editor = column->GetEditorControl()) FireEvent7(editor);
}

void CPellanGrid::OnCurrentCellChanged() { FireOwnEvent(46); }

// Only asks: the form validates through ValidateAndCommit afterwards, and a
// commit here would show a refusal twice.
bool CPellanGrid::HasPendingEdit() { return Editing() && source_ && source_->EditIsModified(); }

// The answer is the commit's own: false tells the form that the edit was not accepted.
bool CPellanGrid::ValidateAndCommit() { return CommitCellEdit(); }

void CPellanGrid::GiveUpPendingEdit() {
  // Undoes only an open edit; with no cell being edited the call changes nothing.
  if (Editing() && source_) UndoCellEdit();
}

// The grid pages through its rows itself, and a memo editor keeps Tab.
bool CPellanGrid::WantsKey(UINT key) {
  // Page Up and Page Down are claimed even without data. Tab is claimed only when the current
  // column's editor is of type 5, the memo editor, and then only while a rowset is attached.
  if (key == VK_PRIOR || key == VK_NEXT) return true;
  if (key != VK_TAB || !source_ || !source_->GetRowset()) return false;
  CGridSourceColumn* column = source_->Column(static_cast<size_t>(std::max(0, GetCurrentColumnNumber() - 1)));
  return column && column->GetEditorType() == 5;
}

// The grid paints in screen pixels: the device's pixels per inch scale them
// onto a printer's page.
void CPellanGrid::DrawContent(HDC dc, bool) {
  if (!source_ || !dc) return;
  RECT area{};
  // Without a window the area comes from the control's stored rectangle, moved to start at 0,0, so
  // a grid that has never been shown can still be drawn.
  if (hwnd) GetClientRect(&area);
  else area = {0, 0, pixelRect_.right - pixelRect_.left, pixelRect_.bottom - pixelRect_.top};
  PaintIntoAtDeviceScale(dc, area, true);
}

// ---- operations beyond the members

ISupports* CPellanGrid::AddColumnForField(ISupports* field, int32_t kind, std::u16string_view name) {
  if (!source_) return nullptr;
  // Taken before the column is added, the count is the index the new column will have, which is
  // the one to remove if the link fails.
  const int index = static_cast<int>(source_->ColumnCount());
  IGridSourceColumn* column = source_->AddColumn();
  try {
    // A field that cannot be linked raises an error. The half-made column is removed first and the
    // same error passed on, so the caller finds the grid with the columns it had before.
    column->SetDataLink(field, kind);
  } catch (const RuntimeError&) {
    source_->RemoveColumn(index);
    throw;
  }
  ISupports* object = NewColumnProps(column, name, nullptr);
  column->SetColumnObject(object);
  if (CColumnObjectArray* array = ColumnArrayOf(columnsObject_)) array->AddNamed(name, object);
  object->Release();  // the array holds it
  // The pointer returned is lent: the column array keeps the object alive, and the caller must not
  // release it.
  return object;
}

// The answer is null when there is no window, no rowset or no selection mode. In row selection it
// is one bookmark, or null when no row is selected; in multiple selection it is an array of
// bookmarks.
void CPellanGrid::SelectedRows(CVar& out) {
  out.Release();
  out.SetFixedString(kTypeNull, 0);
  data::CRowset* rowset = source_ ? source_->Rowset() : nullptr;
  if (!hwnd || !rowset || !(multiSelect || rowSelect)) return;
  // Row selection without multiple selection takes at most the first selected row, whatever the
  // count says.
  const size_t count = multiSelect ? SelectedRowCount() : std::min<size_t>(SelectedRowCount(), 1);
  std::vector<ISupports*> marks;
  {
    // The rowset visits each row for its bookmark and comes back.
    GridBatch batch(source_);
    for (size_t k = 0; k < count; ++k) {
      // A selected row that can no longer be reached is skipped, so the array may be shorter than
      // the selection: of five rows with one gone, four bookmarks come back.
      ISupports* mark = source_->GoToBookmark(SelectedRowAt(k)) ? data::NewRowsetBookmark(rowset) : nullptr;
      if (mark) marks.push_back(mark);
    }
  }
  if (!multiSelect) {
    if (!marks.empty()) {
      out.SetBookmark(marks[0]);
      marks[0]->Release();
    }
    return;
  }
  const int32_t size = static_cast<int32_t>(marks.size());
  ISupports* array = NewArrayObject(1, &size);
  out.SetObject(array);
  array->Release();
  CFixedArray* cells = ArrayOf(out);
  for (int32_t k = 0; k < size; ++k) {
    if (CVar* cell = cells ? cells->ElementAddress(k + 1) : nullptr) {
      cell->Release();
      cell->SetBookmark(marks[static_cast<size_t>(k)]);
    }
    // Each mark was created in this method, so its reference is given up here whether or not a
    // cell took it.
    marks[static_cast<size_t>(k)]->Release();
  }
}

// Builds an array of one row per source column and two across: the name of the rowset's parent and
// the name of the field. A column without a field keeps its row with two empty texts, so row
// numbers still match column numbers. Without any column the answer is null.
void CPellanGrid::ColumnFieldNames(CVar& out) {
  out.Release();
  out.SetFixedString(kTypeNull, 0);
  if (!source_ || source_->ColumnCount() == 0) return;
  const int32_t rows = static_cast<int32_t>(source_->ColumnCount());
  const int32_t sizes[2] = {2, rows};  // the last dimension first
  ISupports* array = NewArrayObject(2, sizes);
  out.SetObject(array);
  array->Release();
  CFixedArray* cells = ArrayOf(out);
  if (!cells) return;
  for (int32_t r = 0; r < rows; ++r) {
    CGridSourceColumn* column = source_->Column(static_cast<size_t>(r));
    std::u16string query, field;
    if (column && column->field) {
      field = column->field->fieldName;
      if (column->rowset && column->rowset->parent) {
        CVar name{};
        name.MakeEmpty();
        // A parent that has no name, or whose name is not text, leaves the first entry empty and
        // raises nothing from here.
        if (GetMemberByName(column->rowset->parent, u"name", name) && name.Is(kFlagCharacter)) query = ValueToText(name);
        name.Release();
      }
    }
    // Elements are numbered from 1, row by row: row r fills elements 2r+1 and 2r+2. For the second
    // column r is 1, so the parent's name goes to element 3 and the field's name to element 4.
    if (CVar* cell = cells->ElementAddress(2 * r + 1)) {
      cell->Release();
      cell->SetString(std::u16string_view(query));
    }
    if (CVar* cell = cells->ElementAddress(2 * r + 2)) {
      cell->Release();
      cell->SetString(std::u16string_view(field));
    }
  }
}

// Grid columns count from 1. A number below 1, one past the source's last column, or a column that
// has no object in the array gives null.
ISupports* CPellanGrid::ColumnObjectAt(int32_t gridColumn) {
  if (!source_ || gridColumn < 1) return nullptr;
  // Laid out, the grid column shows the source column it names; before
  // that, grid columns are source columns.
  const size_t k = static_cast<size_t>(gridColumn);
  const int shown = k < columns.size() && columns[k]->sourceColumn > 0 ? columns[k]->sourceColumn : gridColumn;
  if (shown > static_cast<int>(source_->ColumnCount())) return nullptr;
  IGridSourceColumn* column = source_->GetColumn(shown - 1);
  CColumnObjectArray* array = ColumnArrayOf(columnsObject_);
  return column && array ? array->ObjectOfColumn(column) : nullptr;
}

void CPellanGrid::ReloadFromProgram() {
  // While a new row is shown the call is passed over, and the rows are not read again.
  if (!NewRowShown()) ReloadRows();
}

// ---- properties

std::u16string CPellanGrid::BgColor(const std::u16string& value, bool set) {
  // An empty text stands for gray and is stored as such. The text is stored even when ColorOfName
  // had to fall back to the window colour, so the property reads back what was given.
  if (set) {
    const std::u16string text = value.empty() ? u"gray" : value;
    SetBackgroundColor(ColorOfName(text));
    bgColor_ = text;
  }
  return bgColor_;
}

double CPellanGrid::CellHeight(double value, bool set) {
  IControlContainer* container = Container();
  const int metric = container ? container->Metric() : 0;
  if (set) {
    // The limit is checked in pixels, not in the form's metric. If a character unit is 20 pixels,
    // a height of 2 becomes 40 and is taken, while 30 becomes 600, raises 164 and leaves the old
    // height.
    const double pixels = container ? container->ConvertY(metric, kMetricPixels, value) : value;
    if (pixels < 0 || pixels > 500) {
      RaiseError(164);
      return cellHeight_;
    }
    // The value is kept exactly as given, with the metric it was given in; only the row height in
    // pixels is rounded. Reading it back therefore shows no rounding loss.
    cellHeight_ = value;
    cellHeightMetric_ = metric;
    SetRowHeight(static_cast<int>(std::lround(pixels)));
  } else if (container && metric != cellHeightMetric_) {
    // When the form's metric has changed since the value was stored, the value is converted at the
    // next read, and the new metric is noted so the conversion happens once.
    cellHeight_ = container->ConvertY(cellHeightMetric_, metric, cellHeight_);
    cellHeightMetric_ = metric;
  }
  return cellHeight_;
}

int32_t CPellanGrid::GridLineWidth(int32_t value, bool set) {
  if (set) {
    // Widths from 0 to 100 are taken. Any other raises 164 and leaves the line width as it is.
    if (value < 0 || value > 100) {
      RaiseError(164);
      return GetGridLineWidth();
    }
    SetGridLineWidth(value);
  }
  return GetGridLineWidth();
}

int32_t CPellanGrid::DragScrollRate(int32_t value, bool set) {
  if (set) {
    // Rates from 0 to 5000 are taken, with both ends included.
    if (value < 0 || value > 5000) {
      RaiseError(164);
      return GetDragScrollRate();
    }
    SetDragScrollRate(value);
  }
  return GetDragScrollRate();
}

int32_t CPellanGrid::ColumnCount(int32_t value, bool set) {
  // With a rowset attached the data decides the columns, so a set is ignored without an error and
  // the answer is the actual count.
  if (set && !(source_ && source_->GetRowset())) SetColumnCount(value);
  return GetColumnCount();
}

int32_t CPellanGrid::RowCount(int32_t value, bool set) {
  // The same rule as for ColumnCount: the row count can be set only while no rowset is attached.
  if (set && !(source_ && source_->GetRowset())) SetRowCount(value);
  return GetRowCount();
}

// One method serves several of the base grid's flags: the caller passes a pointer to the member,
// and the comparisons below choose the work a change needs. Setting a flag to the value it already
// has does nothing.
bool CPellanGrid::LayoutFlag(bool CGrid::*flag, bool value, bool set) {
  if (set && this->*flag != value) {
    this->*flag = value;
    if (flag == &CGrid::hasIndicator || flag == &CGrid::hasColumnHeadings) {
      if (windowReady) {
        if (flag == &CGrid::hasIndicator) indicatorWnd.ShowWindow(value ? SW_SHOW : SW_HIDE);
        else headingWnd.ShowWindow(value ? SW_SHOW : SW_HIDE);
        RECT client{};
        GetClientRect(&client);
        // Column 0 is the indicator column, and its width falls to 0 when the indicator is hidden.
        // The data columns are laid out after it, so its width and right edge must be right before
        // BuildDataColumns runs.
        columns[0]->width = hasIndicator && source_ ? source_->GetColumnWidth(0) : 0;
        columns[0]->rect.right = columns[0]->rect.left + columns[0]->width;
        BuildDataColumns(false);
        PlaceChildWindows(client.right, client.bottom);
        Invalidate(true);
      }
    } else if (flag == &CGrid::hasRowLines || flag == &CGrid::hasColumnLines || flag == &CGrid::integralHeight) {
      RefreshCurrentRow();
      if (windowReady) {
        RepaintRows();
        Invalidate(false);
      }
    }
  }
  return this->*flag;
}

bool CPellanGrid::RowSelect(bool value, bool set) {
  if (set && value != rowSelect) {
    const bool wasEditing = Editing();
    // The editor's window goes: a focus it had stays in the grid.
    const bool editorFocused = wasEditing && hwnd && ::vorn::GetFocus() && ::vorn::GetFocus() != hwnd &&
                               InsideGrid(::vorn::GetFocus());
    // The editor is closed while rowSelect still has its old value, and the mode changes only
    // afterwards.
    if (windowReady && wasEditing) EndCellEdit();
    rowSelect = value;
    if (windowReady) {
      // Going into row selection from an open edit refreshes the current row as after a move.
      // Leaving it with no edit open places an editor on the current column again.
      if (wasEditing && value) AfterMove(true, false);
      else if (!wasEditing && !value) PlaceCellEditor(currentColumn);
    }
    // If the editor had the focus and its closing sent the focus out of the grid, the grid's own
    // window takes it back.
    if (editorFocused && hwnd && !InsideGrid(::vorn::GetFocus())) ::vorn::SetFocus(hwnd);
  }
  return rowSelect;
}

// 0 rows sizing, 1 row moving, 2 column sizing, 3 column moving, 4 adding rows.
bool CPellanGrid::AllowFlag(int which, bool value, bool set) {
  if (set) {
    switch (which) {
      case 0: SetAllowRowSizing(value); break;
      case 1: SetAllowRowMoving(value); break;
      case 2: SetAllowColumnSizing(value); break;
      case 3: SetAllowColumnMoving(value); break;
      default: SetAllowAddRows(value); break;
    }
  }
  // The answer is read back from the base grid after a set, so it shows what the grid accepted and
  // not just the value passed in.
  switch (which) {
    case 0: return GetAllowRowSizing();
    case 1: return GetAllowRowMoving();
    case 2: return GetAllowColumnSizing();
    case 3: return GetAllowColumnMoving();
    default: return GetAllowAddRows();
  }
}

bool CPellanGrid::AllowEditingProperty(bool value, bool set) {
  if (set) {
    // While the form is designed only the choice is recorded; CreateWindowIfNeeded hands it to the
    // base grid once the form runs.
    allowEditingSet_ = value;
    if (FormIsRunning()) CGrid::SetAllowEditing(value);
  }
  return allowEditingSet_;
}

ISupports* CPellanGrid::DataLink(ISupports* value, bool set) {
  if (set && source_) {
    RefreshEditorColumns();
    // Both are noted before the new rowset is attached, because attaching can change the column
    // count, and the comparison further down needs the old one.
    const int count = GetColumnCount();
    const bool laidOut = windowReady;
    // The old rowset's bookmarks go before another rowset comes.
    if (laidOut && value != source_->GetRowset()) {
      ReleaseRowBookmarks();
      topBookmark.Reset();
      bottomBookmark.Reset();
    }
    source_->AttachRowset(value);
    // Linking nothing also empties the column array and sets the column count to 0, so no column
    // objects of the old data remain in the grid.
    if (!value) {
      MakeEmptyColumns();
      SetColumnCount(0);
    }
    if (laidOut) {
      // Data columns are rebuilt only when their number changed. The rowset's current row then
      // becomes the top row, and the relayout comes last so that it draws the new data.
      if (GetColumnCount() != count) BuildDataColumns(false);
      {
        GridBatch batch(source_);
        TakeCurrentAsTop();
      }
      Relayout();
    }
  }
  return source_ ? source_->GetRowset() : nullptr;
}

void CPellanGrid::MakeEmptyColumns() {
  // The old array is released, not emptied, so a program that still holds it keeps its contents.
  // The caller looks after the column count.
  if (columnsObject_) columnsObject_->Release();
  columnsObject_ = NewColumnObjectArray(LanguageObject());
}

int32_t CPellanGrid::ScrollBarMode(bool vertical, int32_t value, bool set) {
  int32_t& mode = vertical ? vScrollMode_ : hScrollMode_;
  if (set) {
    // The modes, as the switch below treats them: 0 hidden, 1 shown, 2 automatic, 3 shown but
    // disabled.
    if (value < 0 || value > 3) {
      RaiseError(164);
      return mode;
    }
    const int32_t before = mode;
    CWnd& bar = vertical ? vScrollBar : hScrollBar;
    // Only mode 3 disables the bar, so it is enabled again on the way out of that mode; otherwise
    // a bar set from 3 to 1 would be visible but dead.
    if (before == 3 && bar.hwnd) ::vorn::EnableWindow(bar.hwnd, kTrue);
    bool& automatic = vertical ? verticalBarAutomatic : horizontalBarAutomatic;
    auto show = [&](bool on) {
      if (vertical) ShowVerticalScrollBar(on);
      else ShowHorizontalScrollBar(on);
    };
    switch (value) {
      case 0: automatic = false; show(false); break;
      case 1: automatic = false; show(true); break;
      case 2: automatic = true; break;
      default:
        automatic = false;
        show(true);
        if (bar.hwnd) ::vorn::EnableWindow(bar.hwnd, kFalse);
        break;
    }
    mode = value;
    // Hiding a bar, or leaving the hidden mode, changes the room left for the cells, so the child
    // windows are placed again. For the vertical bar, mode 1 does this as well.
    const bool relayout = value == 0 || before == 0 || (vertical && value == 1);
    if (relayout && windowReady) {
      RECT client{};
      GetClientRect(&client);
      PlaceChildWindows(client.right, client.bottom);
      Invalidate(true);
    }
  }
  return mode;
}

bool CPellanGrid::CuaTab(bool value, bool set) {
  if (set) cuaTab_ = value;
  return cuaTab_;
}

int32_t CPellanGrid::LockedColumns(int32_t value, bool set) {
  if (set) {
    // Once the window exists the count may not exceed the grid's columns. Before that only a
    // negative number is refused, since the columns may still be to come.
    if (value < 0 || (hwnd && value > GetColumnCount())) {
      RaiseError(164);
      return GetLockedColumns();
    }
    SetLockedColumns(value);
  }
  return GetLockedColumns();
}

// A name that marks no column raises 25 when there are columns to search, and the earlier column
// is marked again first, so the old freeze stays in force. With no columns yet the name is
// accepted and checked again when the window is created. An empty name ends the freeze.
std::u16string CPellanGrid::FrozenColumn(const std::u16string& value, bool set) {
  if (set && source_) {
    const std::u16string name = value;
    IGridSourceColumn* marked = source_->MarkColumnByField(name.c_str());
    if (!name.empty()) {
      if (source_->ColumnCount() > 0 && !marked) {
        source_->MarkColumnByField(frozenColumn_.c_str());
        RaiseErrorArg(25, std::u16string_view(name));
        return frozenColumn_;
      }
      SetFrozenColumn(true);
      frozenColumn_ = name;
    } else {
      SetFrozenColumn(false);
      frozenColumn_.clear();
    }
  }
  return frozenColumn_;
}

std::u16string CPellanGrid::ColorRowSelect(const std::u16string& value, bool set) {
  if (set) {
    // An empty text is stored but leaves the colours in use as they were, as there is no pair to
    // parse.
    if (!value.empty()) {
      uint32_t text = 0, back = 0;
      ParseColorPair(value, text, back);
      SetRowSelectColors(static_cast<COLORREF>(text), static_cast<COLORREF>(back));
    }
    colorRowSelect_ = value;
  }
  return colorRowSelect_;
}

int32_t CPellanGrid::DefaultMemoEditor(int32_t value, bool set) {
  if (set) {
    // Only 0 and 1 are taken. Another value raises 192, not the 164 of the range checks, and the
    // setting stays.
    if (value != 0 && value != 1) {
      RaiseError(192);
      return GetDefaultMemoEditor();
    }
    SetDefaultMemoEditor(value);
  }
  return GetDefaultMemoEditor();
}

std::u16string CPellanGrid::ColorNormal(const std::u16string& value, bool set) {
  if (set) {
    SetColorNormal(*this, value);
    if (source_) source_->ApplyColumnFonts(kStyleColorNormal);
  }
  return colorNormal;
}

std::u16string CPellanGrid::ColorHighLight(const std::u16string& value, bool set) {
  if (set) {
    // The parsed pair is not used here: the text is what is stored, and the columns take their
    // colours from it. Parsing comes before the store, so an error raised there leaves the old
    // text in place.
    if (!value.empty()) {
      uint32_t text = 0, back = 0;
      ParseColorPair(value, text, back);
    }
    colorHighLight_ = value;
    if (source_) source_->ApplyColumnFonts(128);
  }
  return colorHighLight_;
}

std::u16string CPellanGrid::HeadingColorNormal(const std::u16string& value, bool set) {
  if (set) {
    // Handled like the highlight colours: parsed first, then stored as text and applied to the
    // columns. An empty text skips the parsing.
    if (!value.empty()) {
      uint32_t text = 0, back = 0;
      ParseColorPair(value, text, back);
    }
    headingColorNormal_ = value;
    if (source_) source_->ApplyColumnFonts(0x4000);
  }
  return headingColorNormal_;
}

// Starts from the control's own font. For a heading, the name and size replace it only when they
// were set, but the four styles always come from the heading's settings: a bold grid whose heading
// bold is off has plain headings.
GridFontSetting CPellanGrid::GridFont(bool heading) {
  GridFontSetting font;
  if (auto* own = QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(this), kIidFontProps)) {
    font.name = own->FontName(u"", false);
    font.size = own->FontSize(0, false);
    font.bold = own->FontBold(false, false);
    font.italic = own->FontItalic(false, false);
    font.underline = own->FontUnderline(false, false);
    font.strikeout = own->FontStrikeout(false, false);
  }
  if (!heading) return font;
  if (!headingFontName_.empty()) font.name = headingFontName_;
  if (headingFontSize_ > 0) font.size = headingFontSize_;
  font.bold = headingStyles_[0];
  font.italic = headingStyles_[1];
  font.underline = headingStyles_[2];
  font.strikeout = headingStyles_[3];
  return font;
}

std::u16string CPellanGrid::FontNameProperty(const std::u16string& value, bool set) {
  auto* font = QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(this), kIidFontProps);
  if (!font) return {};
  const std::u16string name = font->FontName(value, set);
  // A new font name applies all six font attributes to the columns, not the name alone, and
  // CellFontChanged follows once they have it.
  if (set && source_) source_->ApplyColumnFonts(kStyleFontName | kStyleFontSize | kStyleFontBold |
                                                kStyleFontItalic | kStyleFontUnderline | kStyleFontStrikeout);
  if (set) CellFontChanged();
  return name;
}

double CPellanGrid::FontSizeProperty(double value, bool set) {
  auto* font = QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(this), kIidFontProps);
  if (!font) return 0;
  if (set) {
    font->FontSize(value, true);
    if (source_) source_->ApplyColumnFonts(kStyleFontSize);
    CellFontChanged();
  }
  // The size is read back from the font object, so the answer is what it holds after the set.
  return font->FontSize(0, false);
}

bool CPellanGrid::FontStyleProperty(int slot, bool value, bool set) {
  auto* font = QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(this), kIidFontProps);
  if (!font) return false;
  switch (slot) {
    case 2: value = font->FontBold(value, set); break;
    case 3: value = font->FontStrikeout(value, set); break;
    case 4: value = font->FontUnderline(value, set); break;
    default: value = font->FontItalic(value, set); break;
  }
  static constexpr int kChange[] = {kStyleFontBold, kStyleFontStrikeout, kStyleFontUnderline, kStyleFontItalic};
  // The table follows the slot order of the switch above: slot 4 is index 2, underline. The clamp
  // makes a slot outside 2 to 5 use a neighbouring entry and not read past the table.
  if (set && source_) source_->ApplyColumnFonts(kChange[std::clamp(slot, 2, 5) - 2]);
  if (set) CellFontChanged();
  return value;
}

int CPellanGrid::FontBuilder(ISupports* object) {
  auto* font = QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(this), kIidFontProps);
  // A cancelled dialog, or a control without font properties, gives 0 and leaves the columns
  // untouched.
  if (!font || !font->ChooseFontBuilder(object)) return 0;
  if (source_) source_->ApplyColumnFonts(kStyleFontName | kStyleFontSize | kStyleFontBold | kStyleFontItalic |
                                         kStyleFontUnderline | kStyleFontStrikeout);
  CellFontChanged();
  return 1;
}

int CPellanGrid::HeadingFontBuilder(ISupports* object) {
  FontDialogRunner run = GetFontDialogRunner();
  if (!run) RaiseNotAvailable(u"ChooseFontDialog");
  const GridFontSetting current = GridFont(true);
  LOGFONTW log{};
  // At most one character less than the buffer holds is copied. The structure starts zeroed, so
  // even a name that is cut short keeps its terminating null.
  std::copy_n(current.name.begin(), std::min(current.name.size(), std::size(log.lfFaceName) - 1), log.lfFaceName);
  log.lfWeight = current.bold ? FW_BOLD : FW_NORMAL;
  log.lfItalic = current.italic ? 1 : 0;
  log.lfUnderline = current.underline ? 1 : 0;
  log.lfStrikeOut = current.strikeout ? 1 : 0;
  // Stays 0 unless the dialog fills it in; the heading size is then left unchanged further down.
  int pointSize = 0;
  const std::u16string title(ResourceString(kFontDialogTitle));
  if (!run(&log, title.c_str(), &pointSize)) return 0;
  // Through the members, so that a designer records them; the grid's own
  // setters otherwise.
  const auto put = [&](const char16_t* member, auto value, auto&& direct) {
    CVar cell{};
    if constexpr (std::is_same_v<decltype(value), bool>) cell.SetLogical(value);
    else if constexpr (std::is_same_v<decltype(value), double>) cell.SetDouble(value);
    else cell.SetString(value);
    // The member is set by name on the caller's object when there is one. If there is none, or it
    // does not take the member, the grid's own setter is called instead.
    if (!object || !SetMemberByName(object, member, cell)) direct();
    cell.Release();
  };
  const std::u16string face(log.lfFaceName);
  put(u"headingFontName", face, [&] { HeadingFontName(face, true); });
  if (pointSize > 0)
    put(u"headingFontSize", static_cast<double>(pointSize), [&] { HeadingFontSize(pointSize, true); });
  // A weight of 600 or more counts as bold, so semibold becomes bold and medium, at 500, does not.
  // The order is that of HeadingFontStyle's `which`.
  const bool styles[] = {log.lfWeight >= 600, log.lfItalic != 0, log.lfUnderline != 0, log.lfStrikeOut != 0};
  static constexpr const char16_t* kStyleMembers[] = {u"headingFontBold", u"headingFontItalic",
                                                      u"headingFontUnderline", u"headingFontStrikeout"};
  for (int k = 0; k < 4; ++k) put(kStyleMembers[k], styles[k], [&] { HeadingFontStyle(k, styles[k], true); });
  return 1;
}

std::u16string CPellanGrid::HeadingFontName(const std::u16string& value, bool set) {
  if (set) {
    headingFontName_ = value;
    // This mask contains the size bit 0x200 and the four style bits that the heading setters below
    // use singly, so a new name applies those attributes again too.
    if (source_) source_->ApplyColumnFonts(0x3F00);
  }
  return headingFontName_;
}

double CPellanGrid::HeadingFontSize(double value, bool set) {
  if (set) {
    // Zero is refused as well as negative sizes, because 0 in the member means that no size has
    // been set.
    if (value <= 0) {
      RaiseError(164);
      return headingFontSize_;
    }
    headingFontSize_ = value;
    if (source_) source_->ApplyColumnFonts(0x200);
  }
  // Until a size is set the headings use the control's font: that is the
  // size they show, and a saved design that writes it back must be taken.
  return headingFontSize_ > 0 ? headingFontSize_ : FontSizeProperty(0, false);
}

// 0 bold, 1 italic, 2 underline, 3 strikeout.
bool CPellanGrid::HeadingFontStyle(int which, bool value, bool set) {
  // This order differs from that of FontStyleProperty, whose slots run bold, strikeout, underline,
  // italic. `which` indexes both arrays without a check, so it must be from 0 to 3.
  static constexpr int kChange[] = {0x400, 0x800, 0x1000, 0x2000};
  if (set) {
    headingStyles_[which] = value;
    if (source_) source_->ApplyColumnFonts(kChange[which]);
  }
  return headingStyles_[which];
}

}  // namespace vorn
