// One column of the rowset grid source: its field, heading text, width,
// editor type and the row cache it shares.
#include <algorithm>

#include "data/objects/field_object.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "grid/rowset_grid_source.h"

namespace vorn {

namespace {

// The control kinds of the designer's rule for a field, and the editor
// type each gives a grid column.
constexpr int kKindEntryField = 6, kKindCheckBox = 13, kKindSpinBox = 14, kKindEditor = 15;
constexpr int kKindChooseByField = 69;

int ControlKindForField(const data::CFieldProps& field) {
  const uint32_t flags = TypeFlags(field.valueType);
  if (flags & kFlagLogical) return kKindCheckBox;
  if (flags & kFlagMemo) return kKindEditor;
  if (flags & (kFlagNumeric | kFlagDate)) return kKindSpinBox;
  return kKindEntryField;
}

int EditorTypeForKind(int kind) {
  switch (kind) {
    case 11: return 4;
    case kKindCheckBox: return 2;
    case kKindSpinBox: return 3;
    case kKindEditor: return 5;
    default: return 1;
  }
}

// The characters a field's value shows in, for the column's width.
int DisplayWidthOf(const data::CFieldProps& field, int kind) {
  if (kind == kKindCheckBox) return 3;
  const uint32_t flags = TypeFlags(field.valueType);
  if (flags & kFlagDate) return 10;
  if (flags & kFlagMemo) return 10;
  return std::max(1, field.length);
}

bool MemoOrCharacter(const data::CFieldProps& field) {
  return (TypeFlags(field.valueType) & (kFlagMemo | kFlagCharacter)) != 0;
}

}  // namespace

CGridSourceColumn::CGridSourceColumn(CRowsetGridSource* owner, int position) : index(position), source(owner) {}

CGridSourceColumn::~CGridSourceColumn() {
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
  headingText = bound->fieldName;
  int kind = controlKind;
  if (kind == kKindChooseByField) kind = ControlKindForField(*bound);
  int chosen = EditorTypeForKind(kind);
  if (kind == kKindEditor && source->Grid() && source->Grid()->GetDefaultMemoEditor() == 1) chosen = 1;
  displayWidth = DisplayWidthOf(*bound, kind);
  // A column keeps the editor it has: only a column without one takes the
  // field's.
  if (editorType == 0) editorType = chosen;
  width = 10 * std::max(static_cast<int>(headingText.size()), displayWidth);
  rowset = bound->rowset;
  UseCache(source->CacheFor(rowset, this));
}

bool CGridSourceColumn::SetDataLinkFromEditor(int) {
  RaiseErrorArg(198, std::u16string_view(u"editorControl"));
  return false;
}

ISupports* CGridSourceColumn::GetDataLink() { return field ? field->dispatch : nullptr; }

ISupports* CGridSourceColumn::GetEditorControl() {
  RaiseErrorArg(198, std::u16string_view(u"editorControl"));
  return nullptr;
}

ISupports* CGridSourceColumn::GetHeadingControl() {
  RaiseErrorArg(198, std::u16string_view(u"headingControl"));
  return nullptr;
}

void CGridSourceColumn::SetEditorType(int type) {
  if (type < 0 || type > 5) RaiseError(192);
  if (type == 5 && field && !MemoOrCharacter(*field)) RaiseError(46);
  editorType = type;
  if (field && source->Grid()) source->Grid()->ReloadRows();
}

void CGridSourceColumn::SetWidth(int pixels) {
  width = pixels;
  NotifyChanged();
}

IGridSource* CGridSourceColumn::GetSource() { return source; }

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
