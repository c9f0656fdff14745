/*
 * Runs a list box as a grid with one data column, fed either by the control's own list of texts or
 * by the rowset behind a field object. Setting the data source parses a keyword text or takes a
 * field object, fills or swaps the source, and AfterFill then brings row count, order and current
 * row into step. The pointer source names the feed in use; row bookmarks belong to that feed, so
 * they are released before it is exchanged. Type-ahead and posted values find a row number and
 * hand it to CurSel, and OnCurrentCellChanged turns a move into the selection event. In the text
 * list a bookmark is simply the row number cast to the bookmark type.
 */
#include "controls/lists/list_box.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "controls/combo/list_members.h"
#include "controls/combo/list_source_text.h"
#include "controls/simple/tab_sources.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "grid/grid_bookmarks.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "platform/char_services.h"
#include "engine/interp/value_text.h"
#include "engine/objects/array_object.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_colors.h"
#include "forms/core/data_link.h"
#include "forms/core/form_window_services.h"
#include "grid/rowset_grid_source.h"
#include "host/framework/gdi_object.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr DWORD kListBoxStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP;  // 0x44030000
// Elements past this count are left out of the list without an error: an array of 9000 shows its
// first 8100.
constexpr int32_t kArrayRowLimit = 8100;
constexpr unsigned kTextName = 20029;        // "name": what "array" and "field" lack
constexpr unsigned kTextArrayObject = 20134;  // the array an "array" source must give
constexpr int32_t kEventSelChange = 46;

}  // namespace

const ControlClassInfo kListBoxInfo = {
    u"ListBox", u"LISTBOX::LISTBOX", kKindListBox,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanDBListBox(container, nameId);
    },
};

// The text source is created and attached here, so strings_ can be used without a null check until
// the destructor deletes it. Later source changes only switch away from it and back.
CPellanDBListBox::CPellanDBListBox(IControlContainer* container, int32_t nameId)
    : CPellanPanelObject(container, this) {
  kind_ = kKindListBox;
  className = u"BGrid";
  style = kListBoxStyle;
  exStyle = WS_EX_CLIENTEDGE;
  registerClassName = u"ListBox";
  ConstructControl(this, container, nameId, kListBoxInfo);
  SetText(u"");
  if (container) SetRowHeight(container->CharUnitHeight());
  SetDefaultSize();
  strings_ = new CStringGridSource(this);
  AttachSource(strings_, 2, 1, 1, 0);
  strings_->AttachGrid(this);
  SetAllowRowSizing(true);
  SetAllowRowMoving(false);
  SetAllowColumnSizing(false);
  SetAllowColumnMoving(false);
  CGrid::SetAllowEditing(false);
  SetAllowAddRows(false);
  hasRowLines = hasColumnLines = hasColumnHeadings = hasIndicator = hasVScrollHintText = integralHeight = false;
  rowSelect = true;
  multiSelect = false;
  SetOwnerMark(1);
  dataSourceValue_.SetString(std::u16string_view(u""));
  ColorNormal(u"WindowText/Window", true);
  ColorHighLight(u"HighLightText/HighLight", true);
}

// Teardown runs from the outside in: the window goes first, then the bookmarks while their source
// still exists, then the sources and the field object, and the language object is unlinked last.
CPellanDBListBox::~CPellanDBListBox() {
  // Set before anything else, so that a Release arriving during the teardown is answered by the
  // override below and does not reach the base class's count.
  destroying_ = true;
  if (hwnd) DestroyWindow();
  ReleaseRowBookmarks();
  topBookmark.Reset();
  bottomBookmark.Reset();
  // This pointer only borrows strings_ or rowsetSource_, both of which are freed below, so it is
  // cleared before either goes.
  source = nullptr;
  if (columnsObject_) std::exchange(columnsObject_, nullptr)->Release();
  if (rowsetSource_) std::exchange(rowsetSource_, nullptr)->Release();
  if (fieldObject_) std::exchange(fieldObject_, nullptr)->Release();
  delete std::exchange(strings_, nullptr);
  dataSourceValue_.Release();
  selection_.Release();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

// During destruction this answers 1 without touching the count; otherwise the base class does the
// counting.
uint32_t CPellanDBListBox::Release() {
  if (destroying_) return 1;
  return CPellanPanelObject::Release();
}

ISupports* CPellanDBListBox::QueryInterface(int id) {
  switch (id) {
    case kIidListBoxProps: return static_cast<IListBoxProps*>(this);
    case kIidSelf: return static_cast<CPellanPanelObject*>(this);
    case kIidGrid: return static_cast<CPellanPanelObject*>(this);
    default: return CPellanPanelObject::QueryInterface(id);
  }
}

ISupports* CPellanDBListBox::GetLanguageObject() { return MakeLanguageObject(kClassListBox); }

// The base class applies the border setting and its answer is passed on, but the style bits are
// then forced back: a list box keeps its sunken client edge and has neither a plain border nor a
// dialog frame.
uint32_t CPellanDBListBox::ApplyBorderStyleBits() {
  const uint32_t answer = CPellanPanelObject::ApplyBorderStyleBits();
  style &= ~WS_BORDER;
  exStyle = (exStyle | WS_EX_CLIENTEDGE) & ~WS_EX_DLGMODALFRAME;
  return answer;
}

// Eight character widths by four character heights, measured from the present top left corner.
// With units of 8 by 16 pixels that is 64 by 64. Without a container there are no units, and the
// rectangle stays as it is.
void CPellanDBListBox::SetDefaultSize() {
  IControlContainer* container = Container();
  if (!container) return;
  pixelRect_.right = pixelRect_.left + 8 * container->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + 4 * container->CharUnitHeight();
}

void CPellanDBListBox::CreateWindowIfNeeded() {
  if (hwnd) return;
  // The text source learns its column width before the window is created, since the grid may ask
  // for it while the window comes up.
  strings_->SetColumnWidth(pixelRect_.right - pixelRect_.left);
  ShowHorizontalScrollBar(false);
  horizontalBarAutomatic = false;
  // The item current when the window comes is no change of the selection.
  lastReportedRow_ = strings_->Current();
  CPellanPanelObject::CreateWindowIfNeeded();
  if (!hwnd) return;
  ApplyBackgroundAgain();
}

void CPellanDBListBox::DrawContent(HDC dc, bool) {
  RECT area{};
  // Without a window, the control's own rectangle is moved to the origin, so the rows are laid out
  // from 0,0 in both cases.
  if (hwnd) GetClientRect(&area);
  else area = {0, 0, pixelRect_.right - pixelRect_.left, pixelRect_.bottom - pixelRect_.top};
  // The rows are laid out in screen pixels: a printer's page scales them.
  PaintIntoAtDeviceScale(dc, area, false);
}

LRESULT CPellanDBListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The one data column follows the client width. The text source, the column's width and its
    // right edge have to change together, or layout and painting would disagree; the message then
    // goes on to the grid.
    case WM_SIZE: {
      const int width = LOWORD(lParam);
      strings_->SetColumnWidth(width);
      if (columns.size() > 1) {
        columns[1]->width = width;
        columns[1]->rect.right = columns[1]->rect.left + width;
      }
      break;
    }
    case WM_LBUTTONDOWN:
      // While the form is not running the click is swallowed here, so the grid does not act on it.
      if (!FormIsRunning()) return 0;
      break;
    case WM_KEYDOWN:
      // Enter is kept from the grid's own key handling. The character message that follows it ends
      // in TypeAhead, which ignores it as out of range.
      if (wParam == VK_RETURN) return 0;
      break;
    case WM_CHAR:
      // Typed characters search the list and go no further, so the grid never sees them as cell
      // input.
      TypeAhead(static_cast<char16_t>(wParam));
      return 0;
    case WM_MOUSEMOVE:
      // Goes straight to the window base class and passes over the grid's own mouse-move handling.
      return CWnd::WindowProc(message, wParam, lParam);
    default: break;
  }
  return CGrid::WindowProc(message, wParam, lParam);
}

// ---- the grid's hooks

void CPellanDBListBox::OnCurrentCellChanged() {
  // In a single-select text list, a repeated report of the same row is dropped: setting row 3
  // twice fires one event. The row is remembered even when the form is not running, so that move
  // is not reported later. Multi-select lists and field rows fire on every call.
  if (!multiSelect && ShowsStrings()) {
    const int row = strings_->Current();
    if (row == lastReportedRow_) return;
    lastReportedRow_ = row;
  }
  if (ISupports* object = LanguageObject(); object && FormIsRunning()) FireEvent(object, kEventSelChange, {});
}

void CPellanDBListBox::FillBackground(HDC dc, const RECT& rect) {
  // A true answer means the area has already been filled with the container's colour; the grid's
  // fill would cover it, so it is skipped.
  if (transparent && PaintBehindRow(dc, rect)) return;
  CGrid::FillBackground(dc, rect);
}

void CPellanDBListBox::FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush) {
  if (transparent && PaintBehindRow(dc, rect)) return;
  CGrid::FillWithBrush(dc, rect, brush);
}

// ---- painting a row of the string source

HFONT CPellanDBListBox::RowFont() {
  CFont* font = GetFont();
  return font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
}

std::u16string CPellanDBListBox::RowColors(bool highlighted) { return highlighted ? colorHighLight_ : colorNormal; }

// Imitates transparency by filling with the container's background colour. It answers false, with
// nothing painted, when the control is opaque, and the callers then use the grid's own fill.
bool CPellanDBListBox::PaintBehindRow(HDC dc, const RECT& rect) {
  if (!transparent) return false;
  HBRUSH brush = CreateSolidBrush(ContainerBackgroundColor(*this));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  return true;
}

// ---- dataSource

void CPellanDBListBox::DataSource(CVar& cell, bool set) {
  // The new value is stored only after the source has accepted it, so an error raised on the way
  // leaves the former dataSourceValue_ in place. Reading and setting both end by giving the caller
  // its own copy of the stored value.
  if (set) {
    if (cell.Is(kFlagCharacter)) {
      const std::u16string text(cell.View());
      FillFromText(text);
      dataSourceValue_.Release();
      dataSourceValue_.MakeEmpty();
      dataSourceValue_.SetString(std::u16string_view(text));
    } else {
      // A value that is neither text nor an object counts as no object: the list goes back to its
      // text source. An object that is no field raises 388 before anything is changed.
      ISupports* object = cell.type == kTypeObject ? cell.GetObject() : nullptr;
      if (object && !data::FieldOfObject(object)) ThrowRuntimeError(388);
      const int32_t previous = sourceKind_;
      ShowField(object);
      sourceKind_ = object ? kListSourceField : kListSourceNone;
      AfterFill(previous);
      dataSourceValue_.Release();
      dataSourceValue_.MakeEmpty();
      if (object) dataSourceValue_.SetObject(object);
      else dataSourceValue_.SetString(std::u16string_view(u""));
    }
  }
  cell.Release();
  cell.MakeEmpty();
  cell.MakeOwnedCopy(dataSourceValue_);
}

void CPellanDBListBox::FillFromText(std::u16string_view text) {
  // Each keyword first checks its argument, and the kind is recorded only once that has passed.
  // Keywords other than a field then share the tail below: attach the text source, clear it, fill
  // it, and bring the grid into step.
  const ListSourceText parsed = ParseListSourceText(text);
  const bool argument = parsed.hasArgument && !parsed.argument.empty();
  const int32_t previous = sourceKind_;
  switch (parsed.keyword) {
    case ListKeyword::kNone:
      sourceKind_ = kListSourceNone;
      return;
    case ListKeyword::kArray: {
      if (!argument) ThrowRuntimeError(67, ResourceString(kTextName));
      CVar evaluated{};
      EvaluateArraySource(u"ARRAY " + parsed.argument, evaluated);
      ValueCell().Release();
      ValueCell().MakeEmpty();
      // The evaluated value is kept in the control's value cell, because FillRows reads the array
      // from there after the local variable has been released.
      ValueCell().SetObject(evaluated.GetObject());
      evaluated.Release();
      sourceKind_ = kListSourceArray;
      break;
    }
    case ListKeyword::kFileName:
      fileMask_ = argument ? parsed.argument : u"*.*";
      sourceKind_ = kListSourceFiles;
      break;
    case ListKeyword::kField: {
      if (!argument) ThrowRuntimeError(67, ResourceString(kTextName));
      const uint32_t reference = ParseFieldReference(parsed.argument, kFieldRefNeedsField);
      if (reference == kFieldRefFailed) {
        // The error number left by the parser is preferred; 63 serves only when it set none.
        const unsigned n = Errors().current ? Errors().current : 63;
        ThrowRuntimeError(n, Errors().sharedArgument);
      }
      // The reference packs two numbers: the upper 16 bits are the work area and the lower 16 the
      // field. 0x00030002 is passed on as 3 and 2.
      ISupports* object = NewWorkAreaFieldObject(static_cast<int32_t>(reference >> 16),
                                                 static_cast<uint16_t>(reference & 0xFFFF));
      if (!object) ThrowRuntimeError(40, parsed.argument);
      // The hold keeps the object alive to the end of this block, so the reference from its
      // creation can be dropped at once. ShowField takes its own, and if it throws, the hold still
      // lets go.
      ObjectHold hold(object);
      object->Release();
      ShowField(object);
      sourceKind_ = kListSourceField;
      break;
    }
    case ListKeyword::kStructure:
      if (argument) ThrowRuntimeError(63, text);
      sourceKind_ = kListSourceStructure;
      break;
    case ListKeyword::kTables:
      if (argument) ThrowRuntimeError(63, text);
      sourceKind_ = kListSourceTables;
      break;
    case ListKeyword::kList:
      if (!argument) ThrowRuntimeError(63, text);
      listArgument_ = parsed.argument;
      sourceKind_ = kListBoxSourceList;
      break;
    case ListKeyword::kUnknown:
      ThrowRuntimeError(63, text);
  }
  if (sourceKind_ != kListSourceField) UseStringSource();
  strings_->Clear();
  // A failed fill may come after the old rows were cleared. AfterFill runs in that case too, so
  // the grid's row count matches what the source now holds before the error travels on.
  try {
    FillRows();
  } catch (...) {
    AfterFill(previous);
    throw;
  }
  AfterFill(previous);
}

void CPellanDBListBox::FillRows() {
  switch (sourceKind_) {
    case kListSourceFiles:
      for (std::u16string& name : ListPlainFiles(fileMask_)) strings_->AddItem(std::move(name));
      break;
    case kListSourceStructure: {
      data::CWorkAreaContext& set = data::CurrentWorkAreaSet();
      if (!SelectedAreaHasTable()) data::GetTableDriver(set.Selected());  // raises 34
      for (std::u16string& name : SelectedTableFieldTexts()) strings_->AddItem(std::move(name));
      break;
    }
    case kListSourceArray: {
      CFixedArray* array = ValueCell().type == kTypeObject ? ArrayOf(ValueCell()) : nullptr;
      if (!array) ThrowRuntimeError(kErrorTypeMismatch, ResourceString(kTextArrayObject));
      const int32_t count = std::min(array->Count(), kArrayRowLimit);
      // Array elements are numbered from 1, and a position with no element gives no row.
      for (int32_t i = 1; i <= count; ++i)
        if (const CVar* element = array->ElementAddress(i)) strings_->AddItem(ValueToText(*element));
      break;
    }
    default: break;  // tables and lists stay empty; a field's rows are its rowset's
  }
}

void CPellanDBListBox::AfterFill(int32_t) {
  // The count and the sort order must be ready before the reload, because the grid reads its rows
  // through them.
  if (ShowsStrings()) {
    SetRowCount(strings_->Count());
    strings_->BuildOrder(sorted_);
    if (windowReady) ReloadFromSource();
  }
  // Setting the current row to itself looks idle, but it empties the old selection, selects the
  // row again and repaints. The separate repaint below is therefore needed only when this step was
  // skipped.
  const int32_t current = CurSel(0, false);
  bool repainted = false;
  if (current >= 0 && ShowsStrings() && strings_->Count() > 0 && hwnd) {
    CurSel(current, true);
    repainted = true;
  }
  if (!repainted && hwnd) ApplyBackgroundAgain();
}

// ---- sources

void CPellanDBListBox::SwapSource(IGridSource* next) {
  // Asking for the source already attached does nothing, which lets UseStringSource be called
  // freely. Otherwise the bookmarks are released while the source that issued them is still
  // attached, and an existing window is rebuilt for the new one.
  if (source == next) return;
  ReleaseRowBookmarks();
  topBookmark.Reset();
  bottomBookmark.Reset();
  AttachSource(next, 2, 1, 1, 0);
  next->AttachGrid(this);
  if (hwnd) RecreateWindow();
}

void CPellanDBListBox::UseStringSource() {
  SwapSource(strings_);
  // Only the field object is let go here. The rowset source and the column list stay allocated
  // until the next ShowField or the destructor.
  if (fieldObject_) std::exchange(fieldObject_, nullptr)->Release();
}

void CPellanDBListBox::ShowField(ISupports* object) {
  // Shows a field's rows by building a fresh rowset source over a column list that holds just this
  // field. A null object means going back to the text list.
  if (!object) {
    UseStringSource();
    return;
  }
  data::CFieldProps* field = data::FieldOfObject(object);
  if (!field || !field->rowset) ThrowRuntimeError(388);
  SetListStyle(true);
  if (ShowsStrings()) {
    ReleaseRowBookmarks();
    topBookmark.Reset();
    bottomBookmark.Reset();
  }
  // The new reference is taken before the old one is dropped. If the same field is set again,
  // releasing first could destroy the object about to be stored.
  object->AddRef();
  if (fieldObject_) fieldObject_->Release();
  fieldObject_ = object;
  ISupports* fields = data::NewObjectArray(LanguageObject(), 0, 0);
  if (data::CObjectArray* list = data::ObjectArrayOf(fields)) {
    object->AddRef();
    list->AddNamed(field->fieldName, object, false);
  }
  if (columnsObject_) columnsObject_->Release();
  columnsObject_ = fields;
  // The old rowset source may still be the attached one, so its bookmarks are released and source
  // is pointed at strings_ before it is freed.
  if (rowsetSource_) {
    ReleaseRowBookmarks();
    topBookmark.Reset();
    bottomBookmark.Reset();
    source = strings_;
    rowsetSource_->Release();
  }
  rowsetSource_ = NewRowsetGridSource(LanguageObject());
  rowsetSource_->AttachRowset(static_cast<CSupports*>(field->rowset));
  rowsetSource_->SetColumns(fields);
  source = nullptr;
  SwapSource(rowsetSource_);
}

// ---- IListBoxProps

bool CPellanDBListBox::Multiple(bool value, bool set) {
  if (set) {
    multiSelect = value;
    // Whole-row selection and multiple selection exclude each other, so the two flags are switched
    // together.
    rowSelect = !value;
  }
  return multiSelect;
}

bool CPellanDBListBox::Sorted(bool value, bool set) {
  if (set) {
    sorted_ = value;
    // A field's rows keep the order of their rowset. The flag is still stored and takes effect the
    // next time texts are filled in.
    if (ShowsStrings()) {
      strings_->BuildOrder(sorted_);
      if (windowReady) ReloadFromSource();
      if (hwnd) ApplyBackgroundAgain();
    }
  }
  return sorted_;
}

// Setting always answers -1; only reading gives a row number, or -1 when there is no source or no
// current row.
int32_t CPellanDBListBox::CurSel(int32_t value, bool set) {
  if (set) {
    if (ShowsStrings()) {
      if (strings_->Count() == 0) return -1;
      // The number itself serves as the bookmark. With 3 items, setting 5 leaves no current row
      // and an empty selection, yet still goes on to the repaint and the event check. An empty
      // list returns earlier and fires nothing.
      strings_->GoToBookmark(reinterpret_cast<GridBookmark>(static_cast<intptr_t>(value)));
      EmptySelection();
      // A number past the items leaves no current item and nothing selected.
      if (value >= 1 && value <= strings_->Count())
        SelectRow(reinterpret_cast<GridBookmark>(static_cast<intptr_t>(value)));
      if (hwnd) ApplyBackgroundAgain();
      OnCurrentCellChanged();
    } else if (source) {
      selectionFresh = false;
      source->GoToRowNumber(value);
    }
    return -1;
  }
  int row = -1;
  if (!source || !source->GetCurrentRowNumber(&row)) return -1;
  return row;
}

bool CPellanDBListBox::Enabled(bool value, bool set) {
  if (set) {
    SetEnabledBit(value);
    if (hwnd) {
      ::vorn::EnableWindow(hwnd, value);
      ApplyBackgroundAgain();
    }
  }
  return IsEnabledBit();
}

int32_t CPellanDBListBox::ItemCount() {
  int count = 0;
  return source && source->GetRowCount(&count) ? count : 0;
}

// Reads the field at the row where the rowset stands now, so callers must move there first. A
// missing field or a closed rowset gives an empty text.
std::u16string CPellanDBListBox::FieldValueText() {
  data::CFieldProps* field = fieldObject_ ? data::FieldOfObject(fieldObject_) : nullptr;
  if (!field || !field->rowset || !field->rowset->IsOpen()) return {};
  CVar value{};
  field->GetValue(value, false);
  std::u16string text = ValueToText(value);
  value.Release();
  return text;
}

// Read-only: an attempt to set it raises 282. A text list gives its current text, while a field
// gives its own value in its own type, provided the rowset is open and not past its end.
void CPellanDBListBox::Value(CVar& cell, bool set) {
  if (set) ThrowRuntimeError(282, u"Value");
  cell.Release();
  cell.MakeEmpty();
  if (ShowsStrings()) {
    const std::u16string* text = strings_->CurrentText();
    cell.SetString(text ? std::u16string_view(*text) : std::u16string_view(u""));
    return;
  }
  data::CFieldProps* field = fieldObject_ ? data::FieldOfObject(fieldObject_) : nullptr;
  if (field && field->rowset && field->rowset->IsOpen() && !field->rowset->endOfSet) {
    field->GetValue(cell, false);
    return;
  }
  cell.SetString(std::u16string_view(u""));
}

// Without a window the result is left untouched. A single-select list answers with its current
// value whatever the argument. A multi-select list gathers the selected texts: with no argument it
// returns them as an array, with a row number it returns that row's text if the row is selected.
// With rows 2 and 5 selected, asking for 5 gives its text and asking for 3 gives an empty text.
void CPellanDBListBox::Selected(CVar& result, uint32_t argc, CVar* const* args) {
  if (argc > 1) ThrowRuntimeError(59, u"1");
  if (!hwnd) return;
  if (!multiSelect) {
    Value(result, false);
    return;
  }
  const int32_t wanted = argc == 1 ? static_cast<int32_t>(args[0]->ToDouble()) : 0;
  const int32_t none = 0;
  ISupports* array = NewArrayObject(1, &none);
  selection_.Release();
  selection_.MakeEmpty();
  selection_.SetObject(array);
  // selection_ holds the array from here on, so the reference from its creation is given up.
  array->Release();
  CFixedArray* elements = ArrayOf(selection_);
  std::u16string found;
  // A field's rows are visited by their bookmarks; the rowset comes back
  // to where it stood.
  std::optional<GridBatch> batch;
  if (!ShowsStrings() && source) batch.emplace(source);
  for (size_t k = 0; k < SelectedRowCount(); ++k) {
    std::u16string text;
    int row = 0;
    if (ShowsStrings()) {
      row = static_cast<int>(reinterpret_cast<intptr_t>(SelectedRowAt(k)));
      const std::u16string* shown = strings_->RowText(row);
      // A selected number that no longer has a row behind it is passed over.
      if (!shown) continue;
      text = *shown;
    } else {
      if (!source || !source->GoToBookmark(SelectedRowAt(k))) continue;
      source->GetCurrentRowNumber(&row);
      text = FieldValueText();
    }
    CVar item{};
    item.SetString(std::u16string_view(text));
    elements->Add(item);
    item.Release();
    // The search stops at the wanted row, so after such a call selection_ holds only the texts up
    // to and including that one.
    if (wanted && row == wanted) {
      found = text;
      break;
    }
  }
  batch.reset();
  result.Release();
  result.MakeEmpty();
  if (argc == 1) result.SetString(std::u16string_view(found));
  else result.MakeOwnedCopy(selection_);
}

int32_t CPellanDBListBox::DataSourceBuilder(ISupports* object) { return RunListDataSourceBuilder(object); }

bool CPellanDBListBox::Transparent(bool value, bool set) {
  if (set) {
    transparent = value;
    if (hwnd) ApplyBackgroundAgain();
  }
  return transparent;
}

// ---- colours

std::u16string CPellanDBListBox::ColorNormal(const std::u16string& text, bool set) {
  if (set) {
    SetColorNormal(*this, text);
    uint32_t foreground = 0, background = 0;
    ParseColorPair(colorNormal, foreground, background);
    // The grid keeps a background colour of its own, so the parsed background has to be handed to
    // it whenever the colour text changes.
    CGrid::SetBackgroundColor(static_cast<COLORREF>(background));
  }
  return colorNormal;
}

std::u16string CPellanDBListBox::ColorHighLight(const std::u16string& text, bool set) {
  // An empty text is ignored and the present highlight colours stay. Other text is checked before
  // it is stored. The grid's highlight takes just the background half; RowColors hands out the
  // whole pair.
  if (set && !text.empty()) {
    CheckColorText(text);
    colorHighLight_ = text;
    uint32_t foreground = 0, background = 0;
    ParseColorPair(colorHighLight_, foreground, background);
    highlightColor = static_cast<COLORREF>(background);
    ApplyBackgroundAgain();
  }
  return colorHighLight_;
}

// ---- type-ahead

void CPellanDBListBox::TypeAhead(char16_t character) {
  const char16_t upper = CharToUpper(character);
  // Only characters from ! to ~ search, after conversion to upper case, so a typed a looks for A.
  // Space, Enter, control characters and letters beyond that range do nothing.
  if (upper < u'!' || upper > u'~') return;
  if (ShowsStrings()) {
    // Rows count from 1, so 0 means nothing was found and the current row stays.
    if (const int row = strings_->FindByFirstCharacter(upper)) CurSel(row, true);
    return;
  }
  const int row = FindFieldRow([upper](const std::u16string& text) {
    return !text.empty() && CharToUpper(text[0]) == upper;
  });
  if (row) CurSel(row, true);
}

// Selects the row whose text equals the posted one, trailing spaces aside. If the current value
// already matches, nothing moves; this matters with duplicates, for with equal texts in rows 2 and
// 5 and row 5 current, a search from the top would jump to 2. A text that matches no row changes
// nothing.
void CPellanDBListBox::SetValueFromPostedText(std::u16string_view posted) {
  auto trimmed = [](std::u16string_view text) {
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    return text;
  };
  const std::u16string_view wanted = trimmed(posted);
  CVar current{};
  Value(current, false);
  const bool already = current.Is(kFlagCharacter) && trimmed(current.View()) == wanted;
  current.Release();
  if (already) return;
  int row = 0;
  if (ShowsStrings()) {
    for (int r = 1; r <= strings_->Count() && !row; ++r)
      if (const std::u16string* text = strings_->RowText(r); text && trimmed(*text) == wanted) row = r;
  } else {
    row = FindFieldRow([&](const std::u16string& text) { return trimmed(text) == wanted; });
  }
  if (row) CurSel(row, true);
}

// The walk leaves the rowset where it stood.
int CPellanDBListBox::FindFieldRow(const std::function<bool(const std::u16string&)>& matches) {
  // Looks for the next match after the current row and wraps round to the top. With row 2 current
  // and matches in rows 1 and 4, row 1 is remembered, row 2 is passed and 4 is returned; with a
  // match in row 1 alone, the walk reaches the end and returns 1. No match, or no field attached,
  // gives 0.
  if (!rowsetSource_ || source != rowsetSource_ || !fieldObject_) return 0;
  int current = 0;
  rowsetSource_->GetCurrentRowNumber(&current);
  GridBatch batch(rowsetSource_);
  rowsetSource_->MoveRow(kGridMoveFirst);
  if (rowsetSource_->IsAtEnd()) return 0;
  int first = 0;
  // With no current row there is nothing to pass, so the first match from the top is taken at
  // once.
  bool passedCurrent = current <= 0;
  do {
    int row = 0;
    if (!rowsetSource_->GetCurrentRowNumber(&row)) break;
    const std::u16string text = FieldValueText();
    if (matches(text)) {
      // The current row itself is returned only when it is the first match and no later row
      // matches, so repeating a letter steps through the rows that share it.
      if (passedCurrent && row != current) return row;
      if (!first) first = row;
    }
    if (row == current) passedCurrent = true;
  } while (rowsetSource_->MoveRow(kGridMoveNext));
  return first;
}

}  // namespace vorn
