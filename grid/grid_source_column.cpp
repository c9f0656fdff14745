// One column of the rowset grid source: its field, heading text, width,
// editor type and the row cache it shares.
#include <algorithm>

#include "data/objects/field_object.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/value_text.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_base.h"
#include "forms/core/field_controls.h"
#include "grid/cell_editor_factory.h"
#include "grid/column_objects.h"
#include "grid/rowset_grid_source.h"

namespace vorn {

namespace {

// The control kind that lets the field's type choose.
constexpr int kKindChooseByField = kKindNone;

// The characters a field's value shows in, for the column's width.
int DisplayWidthOf(const data::CFieldProps& field, int kind) {
  if (kind == kKindCheckBox) return 3;
  const uint32_t flags = TypeFlags(field.valueType);
  if (flags & kFlagDate) return 10;
  if (flags & kFlagMemo) return 10;
  return std::max(1, field.length);
}

// The spin buttons' square before the column knows its grid's rows.
constexpr int kSpinButtonRoom = 17;

bool MemoOrCharacter(const data::CFieldProps& field) {
  return (TypeFlags(field.valueType) & (kFlagMemo | kFlagCharacter)) != 0;
}

// What the column sets on its editor and heading controls is the column's
// own doing: the controls start their sets of assigned members from there,
// so a saved design writes only what a program or the designer changed.
void MarkBaseline(ISupports* control) {
  IBDispatch* container = control ? GetMemberContainer(control) : nullptr;
  if (IMemberContainerOps* ops = container ? container->AsOps() : nullptr) ops->MarkBaseline(0);
}

}  // namespace

void CGridSourceColumn::MarkControlsBaseline() {
  if (editor) MarkBaseline(editor->LanguageObject());
  MarkBaseline(heading.LanguageObject());
}

CGridSourceColumn::CGridSourceColumn(CRowsetGridSource* owner, int position) : index(position), source(owner) {
  heading.FollowGrid(owner->GetOwner());
  heading.SetColumn(this);
}

CGridSourceColumn::~CGridSourceColumn() {
  // A GridColumn a program still holds answers as one without a column.
  if (IColumnProps* props = ColumnPropsOf(columnObject)) props->ForgetColumn();
  editor.reset();
  UseCache(nullptr);
  if (field && field->dispatch) field->dispatch->Release();
}

void CGridSourceColumn::UseCache(CRowsetCache* shared) {
  if (cache) cache->Release();
  cache = shared;
}

void CGridSourceColumn::NotifyChanged() {
  if (!source->IgnoringNotices() && source->Grid()) source->Grid()->RelayoutAndRepaint(true);
}

void CGridSourceColumn::SetDataLink(ISupports* object, int controlKind) {
  data::CFieldProps* bound = data::FieldOfObject(object);
  if (!bound || !bound->rowset) RaiseError(388);
  if (editorType == 5 && !MemoOrCharacter(*bound)) RaiseError(46);
  ISupports* dispatch = bound->GetDispatch();
  dispatch->AddRef();
  if (field && field->dispatch) field->dispatch->Release();
  field = bound;
  fieldType = bound->valueType;
  headingText = FieldCaptionText(bound->fieldName);
  heading.SetValueString(headingText);
  int kind = controlKind;
  if (kind == kKindChooseByField) {
    FieldKindQuery query{bound->valueType, bound->readOnly, bound->lookupRowset != nullptr};
    SetBlobKind(query, bound->logicalSubType);
    kind = ControlKindForField(query);
  }
  int chosen = ControlIdToCellEditorType(kind);
  if (kind == kKindEditor && source->Grid() && source->Grid()->GetDefaultMemoEditor() == 1) chosen = 1;
  displayWidth = DisplayWidthOf(*bound, kind);
  // A column keeps the editor it has: only a column without one takes the
  // field's.
  if (!editor) {
    if (editorType == 0) editorType = chosen;
    CreateEditor();
  }
  editor->SetDataLink(dispatch);
  width = 10 * std::max(static_cast<int>(headingText.size()), displayWidth);
  // A spin box keeps a square at the right of its cell for its buttons, as
  // high as the row at most: the column is that much wider, so that the
  // digits keep the room their width was measured for.
  if (editorType == 3 && HasCellEditorType(3)) width += source->Grid() ? source->Grid()->GetRowHeight() : kSpinButtonRoom;
  rowset = bound->rowset;
  UseCache(source->CacheFor(rowset, this));
  MarkControlsBaseline();
}

void CGridSourceColumn::CreateEditor() {
  editor = MakeCellEditor(editorType);
  editor->SetColumn(this);
  editor->FollowGrid(source->GetOwner());
  if (CWnd* grid = source->GridWindow()) {
    editor->AttachToGrid(grid);
    heading.AttachToGrid(grid);
  }
  MarkControlsBaseline();
}

bool CGridSourceColumn::SetDataLinkFromEditor(ISupports* grid) {
  if (!editor) CreateEditor();
  ISupports* picked = GetDataLink();
  if (!editor->PickDataLink(grid, picked) || !picked) return false;
  SetDataLink(picked, kKindChooseByField);
  NotifyChanged();
  return true;
}

ISupports* CGridSourceColumn::GetDataLink() { return field ? field->dispatch : nullptr; }

ISupports* CGridSourceColumn::GetEditorControl() {
  if (!editor) CreateEditor();
  return editor->LanguageObject();
}

ISupports* CGridSourceColumn::GetHeadingControl() { return heading.LanguageObject(); }

void CGridSourceColumn::SetEditorType(int type) {
  if (type < 0 || type > 5) RaiseError(192);
  if (type == 5 && field && !MemoOrCharacter(*field)) RaiseError(46);
  const int previous = editorType;
  editorType = type;
  CreateEditor();
  if (!field) return;
  try {
    editor->SetDataLink(field->dispatch);
  } catch (const RuntimeError&) {
    editorType = previous;
    CreateEditor();
    editor->SetDataLink(field->dispatch);
    throw;
  }
  MarkControlsBaseline();
  if (source->Grid()) source->Grid()->ReloadRows();
}

void CGridSourceColumn::SetWidth(int pixels) {
  width = pixels;
  NotifyChanged();
}

IGridSource* CGridSourceColumn::GetSource() { return source; }

void CGridSourceColumn::ReloadEditor() {
  if (!field || !editor) return;
  try {
    editor->SetDataLink(field->dispatch);
  } catch (const RuntimeError& e) {
    ReportRowsetSourceError(e);
  }
}

std::u16string CGridSourceColumn::CellText(int mode, int row) {
  if (!field || !rowset) return {};
  if (mode == kGridRowModeFind && cache) cache->Seek(row - 1, rowset);
  if (rowset->endOfSet) return {};
  CVar value;
  value.MakeEmpty();
  field->GetValue(value, false);
  std::u16string text = ValueToText(value);
  value.Release();
  return text;
}

}  // namespace vorn
